/*
 * Finds the ancestors or descendants shared by a list of persons, by passes of growing depth.
 * Chercher_Communs drives the passes; MarquesCommuns walks the families and holds one mark per
 * person. Marks carry over from one listed person to the next, while the memory of lines already
 * walked serves one person only. Candidats must run between the first and the second person, and
 * Garder_Communs after each later one.
 */
#include "genealogy/parente.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/record_layer.h"

namespace parente {

namespace {

// One bit of a uint64_t per depth, 0 to 63. A shift by 64 or more is undefined, so deeper walks
// are remembered through plusLong_ alone.
constexpr int kRestesSuivis = 64;

}  // namespace

MarquesCommuns::MarquesCommuns(int32_t maximum) : familles_(maximum) {
  const auto n = static_cast<size_t>(std::max(maximum, 0)) + 1;
  marques_.assign(n, ' ');
  tour_.assign(n, 0);
  restes_.assign(n, 0);
  plusLong_.assign(n, -1);
}

void MarquesCommuns::Effacer() { std::fill(marques_.begin(), marques_.end(), ' '); }

void MarquesCommuns::Candidats() {
  for (char& m : marques_)
    if (m == '1') m = '2';
}

void MarquesCommuns::Poser_Candidat(int32_t p) {
  if (Valide(p)) marques_[static_cast<size_t>(p)] = '2';
}

void MarquesCommuns::Garder_Communs() {
  for (char& m : marques_) m = m == '3' ? '2' : ' ';
}

// A new number makes the walks stored for the previous person stale without clearing the arrays;
// Visiter resets a slot when it first meets it. Otherwise the next person would skip lines the
// previous one had walked, and candidates on them would be lost.
void MarquesCommuns::Nouveau_Marquage() {
  if (++marquage_ == 0) {
    std::fill(tour_.begin(), tour_.end(), 0);
    marquage_ = 1;
  }
}

bool MarquesCommuns::Visiter(int32_t p, int profondeur, int32_t& compteur, bool drapeau) {
  char& m = marques_[static_cast<size_t>(p)];
  if (m == '2') {
    m = '3';
    ++compteur;
  } else if (m == ' ') {
    m = '1';
  }
  const auto i = static_cast<size_t>(p);
  if (tour_[i] != marquage_) {
    tour_[i] = marquage_;
    restes_[i] = 0;
    plusLong_[i] = -1;
  }
  const bool suivi = profondeur < kRestesSuivis;
  const uint64_t bit = suivi ? uint64_t{1} << profondeur : 0;
  const bool memeReste = suivi && (restes_[i] & bit) != 0;
  // A longer walk has marked all that a shorter one reaches, but may have left the flag clear.
  // Walked with 5 generations left, a line that ends 3 above sets nothing; with 2 left it stops at
  // a person who has a parent, and sets it.
  const bool couvert = plusLong_[i] >= profondeur && (!drapeau || AscendantsAuDela);
  if (memeReste || couvert) return false;
  restes_[i] |= bit;
  plusLong_[i] = static_cast<int16_t>(std::max<int>(plusLong_[i], std::min(profondeur, 32767)));
  return true;
}

void MarquesCommuns::Ascendants(int32_t p, int profondeur) {
  if (!Visiter(p, profondeur, NbCommunsAsc, true)) return;
  const int32_t pere = familles_.Pere(p), mere = familles_.Mere(p);
  if (profondeur == 0) {
    if (Valide(pere) || Valide(mere)) AscendantsAuDela = true;
    return;
  }
  if (Valide(pere)) Ascendants(pere, profondeur - 1);
  if (Valide(mere)) Ascendants(mere, profondeur - 1);
}

void MarquesCommuns::Descendants(int32_t p, int profondeur) {
  if (!Visiter(p, profondeur, NbCommunsDesc, false) || profondeur == 0) return;
  // The cache may grow during the walk below: the list is copied.
  const FamillesLues::ListeEnfants lus = familles_.Enfants(p);
  const std::vector<int32_t> enfants(lus.begin(), lus.end());
  for (int32_t enfant : enfants)
    if (Valide(enfant)) Descendants(enfant, profondeur - 1);
}

void MarquesCommuns::Marquer_Ascendants(int32_t personne, int profondeur) {
  if (!Valide(personne)) return;
  Nouveau_Marquage();
  // A negative depth marks the person alone, and never reaches the shift in Visiter.
  Ascendants(personne, std::max(profondeur, 0));
}

void MarquesCommuns::Marquer_Descendants(int32_t personne, int profondeur) {
  if (!Valide(personne)) return;
  Nouveau_Marquage();
  Descendants(personne, std::max(profondeur, 0));
}

Resultat Chercher_Communs(const std::vector<int32_t>& liste, int generations, Sens sens,
                          const std::function<void(int)>& debut_passe, const std::function<bool()>& continuer) {
  Resultat r;
  if (liste.empty()) return r;
  int32_t maximum = 0;
  for (int32_t p : liste) maximum = std::max(maximum, p);
  MarquesCommuns marques(std::max(maximum, NumeroMaxPersonne));
  const bool asc = sens == Sens::Ascendants;
  for (int d = 1; d <= generations - 1; ++d) {
    r.passe = d;
    if (debut_passe) debut_passe(d);
    marques.Effacer();
    marques.AscendantsAuDela = false;
    for (size_t k = 0; k < liste.size(); ++k) {
      if (k == 1) marques.Candidats();
      marques.NbCommunsAsc = marques.NbCommunsDesc = 0;
      if (continuer && !continuer()) {
        r.fin = Resultat::Arrete;
        return r;
      }
      if (asc) marques.Marquer_Ascendants(liste[k], d);
      else marques.Marquer_Descendants(liste[k], d);
      if (k == 0) continue;
      // Later persons cannot bring candidates back. The flag then covers only the persons walked
      // so far, which is enough: if none of them has deeper ancestors, a deeper pass would give
      // them the same marks.
      if (marques.NbCommunsAsc == 0 && marques.NbCommunsDesc == 0) break;
      marques.Garder_Communs();
    }
    // The counters restart for each person, so these are the last one's: the candidates that
    // survived the whole list. A list of one has no candidates and finds nothing.
    const int32_t trouves = asc ? marques.NbCommunsAsc : marques.NbCommunsDesc;
    if (trouves != 0) {
      r.fin = Resultat::Trouve;
      for (int32_t p : liste)
        if (p > 0 && p <= marques.Maximum()) marques.Poser_Candidat(p);
      for (int32_t i = 1; i <= marques.Maximum(); ++i)
        if (marques.Marque(i) == '2') r.personnes.push_back(i);
      return r;
    }
    // Descendant walks do not set the flag, so that search runs to its last pass.
    if (asc && !marques.AscendantsAuDela) return r;
  }
  return r;
}

}  // namespace parente
