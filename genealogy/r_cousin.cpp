#include "genealogy/r_cousin.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/marriages.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/folding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/runtime.h"

namespace r_cousin {

namespace {

constexpr int32_t kUnionsMax = 200;
const std::string kFois = "\xD7";  // ×

std::string Nombre(int64_t n) { return std::to_string(n); }

}  // namespace

Collecte::Collecte(int32_t maximum)
    : marques_(static_cast<size_t>(std::max(maximum, 0)) + 1, ' '),
      fiches_(1),
      chainesPere_(marques_.size()),
      chainesMere_(marques_.size()),
      maillons_(1),
      derniereOrigine_(1, 0),
      etats_(marques_.size()),
      vus_(marques_.size(), 0),
      familles_(maximum) {}

void Collecte::Marquer_Ascendants(int32_t personne, int niveaux, char marque) {
  // Marking '1' the window of a person of the kept masks when nothing in it
  // is marked '1' yet and every line from the person to one of its persons
  // has the same length: the walk then marks each of them at its first
  // meeting, with all the generations it has, and stops nowhere before the
  // window's edge.
  const Garde g = marque == '1' ? Masques_Gardes(personne, niveaux) : Garde{};
  if (g.masques && g.groupe < irreguliers_.size() && (irreguliers_[g.groupe] & g.bit) == 0) {
    bool libre = true;
    for (size_t p = 0; p < marques_.size() && libre; ++p) libre = (g.masques[p] & g.bit) == 0 || marques_[p] != '1';
    if (libre) {
      for (size_t p = 0; p < marques_.size(); ++p)
        if ((g.masques[p] & g.bit) != 0) marques_[p] = '1';
      return;
    }
  }
  Marquer(personne, niveaux, marque);
}

void Collecte::Marquer(int32_t personne, int niveaux, char marque) {
  if (!Valide(personne)) return;
  char& m = marques_[static_cast<size_t>(personne)];
  if ((m == '2' && marque == '2') || m == '1') return;
  m = marque;
  if (niveaux <= 1) return;
  const int32_t pere = familles_.Pere(personne), mere = familles_.Mere(personne);
  if (pere != 0) Marquer(pere, niveaux - 1, marque);
  if (mere != 0) Marquer(mere, niveaux - 1, marque);
}

Collecte::Garde Collecte::Masques_Gardes(int32_t personne, int niveaux) const {
  const auto k = static_cast<size_t>(std::find(listeMasques_.begin(), listeMasques_.end(), personne) - listeMasques_.begin());
  if (k < listeMasques_.size() && niveaux == niveauxMasques_ && k / 64 < masques_.size())
    return {masques_[k / 64].data(), k / 64, uint64_t{1} << (k % 64)};
  return {};
}

void Collecte::Remarquer_Ascendants(int32_t personne, int niveaux) {
  // The re-marking reaches the window of the person: for a person of the
  // list of the kept masks, the persons of its bit.
  if (const Garde g = Masques_Gardes(personne, niveaux); g.masques) {
    for (size_t p = 0; p < marques_.size(); ++p)
      if ((g.masques[p] & g.bit) != 0) marques_[p] = '2';
    return;
  }
  ++tourRemarque_;
  Remarquer(personne, niveaux);
}

void Collecte::Remarquer(int32_t personne, int niveaux) {
  if (!Valide(personne)) return;
  const auto i = static_cast<size_t>(personne);
  marques_[i] = '2';
  // Only the per-person analysis re-marks: sized on first use.
  if (remarques_.empty()) remarques_.resize(marques_.size());
  // Walked again in this re-marking with no more generations, it marks
  // nothing new.
  Remarque& r = remarques_[i];
  if (r.tour == tourRemarque_ && r.niveaux >= niveaux) return;
  r = {tourRemarque_, niveaux};
  if (niveaux < 2) return;
  const int32_t pere = familles_.Pere(personne), mere = familles_.Mere(personne);
  if (pere != 0) Remarquer(pere, niveaux - 1);
  if (mere != 0) Remarquer(mere, niveaux - 1);
}

void Collecte::Nouvelle_Collecte() {
  for (size_t i = 1; i < maillons_.size(); ++i)
    chainesPere_[static_cast<size_t>(maillons_[i].pere)] = chainesMere_[static_cast<size_t>(maillons_[i].mere)] = Chaine{};
  for (size_t i = 1; i < fiches_.size(); ++i) {
    fiches_[i].Personnes.clear();
    listesLibres_.push_back(std::move(fiches_[i].Personnes));
  }
  fiches_.resize(1);
  maillons_.resize(1);
  derniereOrigine_.resize(1);
  ajouts_.clear();
  // The marks may have changed: every decision is made again, and the walks
  // already done no longer tell what a walk would find.
  ++collecte_;
  fichesPersonnes_.clear();
  autresLiens_.clear();
  ordrePrecedent_.swap(ordre_);
  ordre_.clear();
}

const std::vector<FicheCousinage>& Collecte::Cousinages() {
  if (!ajouts_.empty()) {
    std::vector<int32_t> nombres(fiches_.size(), 0);
    for (const auto& [fiche, origine] : ajouts_) ++nombres[static_cast<size_t>(fiche)];
    for (size_t i = 1; i < fiches_.size(); ++i)
      if (nombres[i] != 0) fiches_[i].Personnes.reserve(fiches_[i].Personnes.size() + static_cast<size_t>(nombres[i]));
    for (const auto& [fiche, origine] : ajouts_) fiches_[static_cast<size_t>(fiche)].Personnes.push_back(origine);
    ajouts_.clear();
  }
  return fiches_;
}

void Collecte::Tester_Parent(int32_t parent, int32_t autre, bool pere, bool& branche, bool& autres) {
  autres = false;
  branche = false;
  if (!Valide(parent)) return;
  uint32_t& test = etats_[static_cast<size_t>(parent)].test;
  if (test / 4 != static_cast<uint32_t>(collecte_)) {
    const FamillesLues::ListeEnfants enfants = familles_.Enfants(parent);
    int nbMarques = 0;
    bool unUn = false;
    for (int32_t c : enfants) {
      const char m = Marque(c);
      if (m == '1' || m == '2') ++nbMarques;
      if (m == '1') unUn = true;
    }
    test = static_cast<uint32_t>(collecte_) * 4 + (enfants.size() < 2 ? kSeul : unUn && nbMarques >= 2 ? kBranche : 0);
  }
  if ((test & kSeul) != 0) {
    autres = true;
    return;
  }
  if ((test & kBranche) == 0) return;
  branche = true;
  autres = familles_.Autre_Parent(parent, pere) != autre;
}

Collecte::Decision& Collecte::Decider(int32_t personne) {
  Decision& d = etats_[static_cast<size_t>(personne)].decision;
  if (d.calculee) return d;
  d.calculee = true;
  const int32_t pere = familles_.Pere(personne), mere = familles_.Mere(personne);
  // What the parents' own walks read is fetched together rather than one
  // after another, when the walks before did not ask for it already.
  Demander_Parents(pere, mere);
  bool branchePere = false, brancheMere = false, autresPere = false, autresMere = false;
  if (Marque(pere) == '1') Tester_Parent(pere, mere, true, branchePere, autresPere);
  if (Marque(mere) == '1') Tester_Parent(mere, pere, false, brancheMere, autresMere);
  d.fiche = branchePere || brancheMere;
  d.pere = d.mere = true;
  if (branchePere && brancheMere) {
    if (autresPere && autresMere) d.separes = true;
    else if (autresPere) d.mere = false;
    else if (autresMere) d.pere = false;
  } else if (branchePere) {
    d.mere = false;
  } else if (brancheMere) {
    d.pere = false;
  }
  return d;
}

int32_t Collecte::Chercher_Exact(int32_t pere, int32_t mere, int32_t depuis) const {
  // Through the records of the father, or of the mother alone.
  if (pere != 0) {
    for (int32_t i = chainesPere_[static_cast<size_t>(pere)].premier; i != 0;
         i = maillons_[static_cast<size_t>(i)].suivantPere)
      if (i >= depuis && maillons_[static_cast<size_t>(i)].mere == mere) return i;
    return 0;
  }
  for (int32_t i = chainesMere_[static_cast<size_t>(mere)].premier; i != 0;
       i = maillons_[static_cast<size_t>(i)].suivantMere)
    if (i >= depuis && maillons_[static_cast<size_t>(i)].pere == 0) return i;
  return 0;
}

int32_t Collecte::Chercher_Separe(int32_t pere, int32_t mere) const {
  const int32_t i = chainesPere_[static_cast<size_t>(pere)].premier, j = chainesMere_[static_cast<size_t>(mere)].premier;
  return i == 0 || (j != 0 && j < i) ? j : i;
}

void Collecte::Ajouter_Personne(int32_t fiche, int32_t origine) {
  // The collections of one origin come one after another: an origin already
  // listed is the last one.
  int32_t& derniere = derniereOrigine_[static_cast<size_t>(fiche)];
  if (derniere == origine) return;
  derniere = origine;
  ajouts_.emplace_back(fiche, origine);
}

int& Collecte::Debut(int32_t personne, int32_t lien) {
  Etat& e = etats_[static_cast<size_t>(personne)];
  if (e.collecte != collecte_) {
    e = Etat{collecte_, lien, std::numeric_limits<int>::min(), e.test, {}};
    return e.debut;
  }
  if (e.lien == lien) return e.debut;
  return autresLiens_.try_emplace(Couple(personne, lien), std::numeric_limits<int>::min()).first->second;
}

void Collecte::Lier(int32_t fiche, int32_t cible) {
  if (fiche == 0) return;
  auto& liens = fiches_[static_cast<size_t>(fiche)].Liens;
  if (std::find(liens.begin(), liens.end(), cible) != liens.end()) return;
  for (int32_t& l : liens)
    if (l == 0) {
      l = cible;
      return;
    }
}

int32_t Collecte::Ajouter_Fiche(int32_t pere, int32_t mere) {
  const auto i = static_cast<int32_t>(fiches_.size());
  FicheCousinage f;
  f.Pere = pere;
  f.Mere = mere;
  if (!listesLibres_.empty()) {
    f.Personnes = std::move(listesLibres_.back());
    listesLibres_.pop_back();
  }
  fiches_.push_back(std::move(f));
  // Its persons are added after the walk, its maker first.
  derniereOrigine_.push_back(0);
  maillons_.push_back({pere, mere, 0, 0});
  const auto enchainer = [&](Chaine& c, int32_t Maillon::*suivant) {
    if (c.dernier == 0) c.premier = i;
    else maillons_[static_cast<size_t>(c.dernier)].*suivant = i;
    c.dernier = i;
  };
  enchainer(chainesPere_[static_cast<size_t>(pere)], &Maillon::suivantPere);
  enchainer(chainesMere_[static_cast<size_t>(mere)], &Maillon::suivantMere);
  return i;
}

void Collecte::Collecter_Couples(int32_t personne, int niveaux, int32_t origine, int32_t lien) {
  if (!Valide(personne)) return;
  Parcourir(personne, niveaux, lien);
  Ajouter_Origine(personne, niveaux, origine);
}

const std::vector<std::pair<int32_t, int>>& Collecte::Atteints(int32_t personne, int niveaux) {
  // Breadth first: each person first met at its fewest generations above,
  // with the most generations left.
  ++tourVus_;
  file_.clear();
  file_.emplace_back(personne, niveaux);
  vus_[static_cast<size_t>(personne)] = tourVus_;
  for (size_t k = 0; k < file_.size(); ++k) {
    const auto [p, n] = file_[k];
    if (n <= 1) continue;
    for (const int32_t parent : {familles_.Pere(p), familles_.Mere(p)}) {
      if (!Valide(parent)) continue;
      int32_t& vu = vus_[static_cast<size_t>(parent)];
      if (vu == tourVus_) continue;
      vu = tourVus_;
      file_.emplace_back(parent, n - 1);
    }
  }
  return file_;
}

void Collecte::Ajouter_Origine(int32_t personne, int niveaux, int32_t origine) {
  for (const auto& [p, n] : Atteints(personne, niveaux)) {
    const Etat& e = etats_[static_cast<size_t>(p)];
    const Decision& d = e.decision;
    if (e.collecte != collecte_ || !d.fiche) continue;
    Ajouter_Personne(d.premiere, origine);
    if (d.separes) Ajouter_Personne(d.reste, origine);
  }
}

const std::vector<uint64_t>& Collecte::Masques(const std::vector<int32_t>& personnes, int niveaux, size_t debut) {
  // Kept masks hold at most this many words in all.
  constexpr size_t kBudget = size_t{1} << 22;
  if (personnes != listeMasques_ || niveaux != niveauxMasques_) {
    listeMasques_ = personnes;
    niveauxMasques_ = niveaux;
    masques_.clear();
    irreguliers_.clear();
  }
  const size_t groupe = debut / 64;
  if (groupe < masques_.size()) return masques_[groupe];
  const bool garder = groupe == masques_.size() && (groupe + 1) * marques_.size() <= kBudget;
  // Made apart and kept once whole: a read of the base that fails on the
  // way leaves no group of masks half made.
  std::vector<uint64_t>& masques = masquesNonGardes_;
  masques.assign(marques_.size(), 0);
  // The walks of the 64 persons breadth first all at once, a generation
  // after the other: the bits that reach a person first at a generation
  // are passed on together to its parents at the next one, so that a
  // person is met once for each generation at which new bits reach it
  // rather than once for each window that holds it.
  // A bit that reaches a person it reached at an earlier generation tells
  // lines of two lengths in its window.
  nouveaux_.assign(marques_.size(), 0);
  std::vector<int32_t>& suivants = suivantsMasques_;
  suivants.clear();
  uint64_t irreguliers = 0;
  const auto atteindre = [&](int32_t p, uint64_t bits) {
    const auto i = static_cast<size_t>(p);
    irreguliers |= bits & masques[i] & ~nouveaux_[i];
    const uint64_t ajout = bits & ~masques[i];
    if (ajout == 0) return;
    if (nouveaux_[i] == 0) suivants.push_back(p);
    nouveaux_[i] |= ajout;
    masques[i] |= ajout;
  };
  for (size_t k = debut; k < std::min(personnes.size(), debut + 64); ++k)
    if (Valide(personnes[k])) atteindre(personnes[k], uint64_t{1} << (k - debut));
  for (int n = niveaux; !suivants.empty(); --n) {
    generationMasques_.clear();
    for (const int32_t p : suivants) {
      generationMasques_.emplace_back(p, nouveaux_[static_cast<size_t>(p)]);
      nouveaux_[static_cast<size_t>(p)] = 0;
    }
    suivants.clear();
    if (n <= 1) break;
    for (const auto& [p, bits] : generationMasques_)
      for (const int32_t parent : {familles_.Pere(p), familles_.Mere(p)})
        if (Valide(parent)) atteindre(parent, bits);
  }
  if (!garder) return masques;
  masques_.push_back(std::move(masques));
  irreguliers_.push_back(irreguliers);
  return masques_.back();
}

void Collecte::Lire_Familles(const std::vector<int32_t>& personnes, int niveaux) {
  familles_.Lire_Ascendants(personnes, niveaux, atteintsLus_);
  listeLue_ = personnes;
  niveauxLus_ = niveaux;
}

void Collecte::Collecter_Liste(const std::vector<int32_t>& personnes, int niveaux,
                               const std::function<void(int32_t)>& suivante) {
  if (personnes != listeMasques_ || niveaux != niveauxMasques_) {
    // The first collection of a list reads the families of its persons'
    // windows: the parents of each person walked, and the children of each
    // of those parents marked '1', which its decision tests. They are read
    // here first in the order of the base.
    if (personnes != listeLue_ || niveaux != niveauxLus_) Lire_Familles(personnes, niveaux);
    std::vector<bool> testes(marques_.size(), false);
    for (const int32_t p : atteintsLus_)
      for (const int32_t parent : {familles_.Pere(p), familles_.Mere(p)})
        if (Marque(parent) == '1') testes[static_cast<size_t>(parent)] = true;
    familles_.Lire_Enfants(testes);
    // With no collection before it, its walks take as their order ahead the
    // one a walk of the lines alone gives.
    if (ordrePrecedent_.empty()) {
      std::vector<int> debuts(marques_.size(), std::numeric_limits<int>::min());
      for (const int32_t p : personnes) Prevoir(p, niveaux, debuts);
    }
    atteintsLus_ = {};
    listeLue_ = {};
  }
  for (const int32_t p : personnes) {
    if (suivante) suivante(p);
    if (Valide(p)) Parcourir(p, niveaux, 0);
  }
  // Ajouter_Origine after each walk adds a listed person to the records of
  // the persons its walk reaches, a person's records being found or made at
  // its first walk: each record gets the listed persons whose window holds
  // a person that stands for it, in the order of the list. What earlier
  // collections of this one left to add goes first.
  Cousinages();
  for (size_t debut = 0; debut < personnes.size(); debut += 64) {
    const std::vector<uint64_t>& masques = Masques(personnes, niveaux, debut);
    parFiche_.assign(fiches_.size(), 0);
    // The persons' masks are far apart: each is asked for a few persons
    // ahead.
    constexpr size_t kAvance = 16;
    for (size_t k = 0; k < fichesPersonnes_.size(); ++k) {
      if (k + kAvance < fichesPersonnes_.size())
        __builtin_prefetch(&masques[static_cast<size_t>(fichesPersonnes_[k + kAvance].personne)]);
      const auto& [premiere, reste, p] = fichesPersonnes_[k];
      parFiche_[static_cast<size_t>(premiere)] |= masques[static_cast<size_t>(p)];
      parFiche_[static_cast<size_t>(reste)] |= masques[static_cast<size_t>(p)];
    }
    for (size_t i = 1; i < fiches_.size(); ++i) {
      uint64_t m = parFiche_[i];
      if (m == 0) continue;
      std::vector<int32_t>& v = fiches_[i].Personnes;
      const size_t taille = v.size() + static_cast<size_t>(std::popcount(m));
      if (v.capacity() < taille) v.reserve(std::max(taille, 2 * v.capacity()));
      int32_t& derniere = derniereOrigine_[i];
      for (; m != 0; m &= m - 1) {
        const int32_t origine = personnes[debut + static_cast<size_t>(std::countr_zero(m))];
        if (origine == derniere) continue;
        v.push_back(origine);
        derniere = origine;
      }
    }
  }
}

void Collecte::Demander_Parents(int32_t pere, int32_t mere) {
  if (Valide(pere)) {
    familles_.Preparer(pere);
    __builtin_prefetch(&chainesPere_[static_cast<size_t>(pere)]);
    __builtin_prefetch(&etats_[static_cast<size_t>(pere)]);
  }
  if (Valide(mere)) {
    familles_.Preparer(mere);
    __builtin_prefetch(&chainesMere_[static_cast<size_t>(mere)]);
    __builtin_prefetch(&etats_[static_cast<size_t>(mere)]);
  }
}

void Collecte::Anticiper(size_t pas) {
  // In two steps: 16 walks ahead a person's state and parents, its parents'
  // states, families and chains, and 8 walks ahead those parents' children,
  // which their families tell.
  constexpr size_t kEtats = 16, kEnfants = 8;
  const std::vector<Pas>& o = ordrePrecedent_;
  if (pas + kEtats < o.size()) {
    const auto [p, pere, mere] = o[pas + kEtats];
    familles_.Preparer_Parents(p);
    __builtin_prefetch(&etats_[static_cast<size_t>(p)]);
    Demander_Parents(pere, mere);
  }
  if (pas + kEnfants < o.size()) {
    const auto [p, pere, mere] = o[pas + kEnfants];
    if (Valide(pere)) familles_.Preparer_Enfants(pere);
    if (Valide(mere)) familles_.Preparer_Enfants(mere);
  }
}

void Collecte::Prevoir(int32_t personne, int niveaux, std::vector<int>& debuts) {
  if (!Valide(personne)) return;
  int& debut = debuts[static_cast<size_t>(personne)];
  if (debut >= niveaux) return;
  debut = niveaux;
  const int32_t pere = familles_.Pere(personne), mere = familles_.Mere(personne);
  ordrePrecedent_.push_back({personne, pere, mere});
  if (niveaux <= 1) return;
  if (pere != 0) Prevoir(pere, niveaux - 1, debuts);
  if (mere != 0) Prevoir(mere, niveaux - 1, debuts);
}

void Collecte::Parcourir(int32_t personne, int niveaux, int32_t lien) {
  if (!Valide(personne)) return;
  {
    int& debut = Debut(personne, lien);
    if (debut >= niveaux) return;
    debut = niveaux;
  }
  Anticiper(ordre_.size());
  const bool premiereFois = !etats_[static_cast<size_t>(personne)].decision.calculee;
  Decision& d = Decider(personne);
  const int32_t perePersonne = familles_.Pere(personne), merePersonne = familles_.Mere(personne);
  ordre_.push_back({personne, perePersonne, merePersonne});
  int32_t pere = d.pere ? perePersonne : 0, mere = d.mere ? merePersonne : 0, lienPere = lien, lienMere = lien;
  if (d.fiche) {
    bool separes = d.separes, trouve = false;
    int32_t depuis = 1;
    if (separes) {
      if (d.premiere == 0) d.premiere = Chercher_Separe(pere, mere);
      if (const int32_t i = d.premiere) {
        if (lien != 0) Lier(lien, i);
        if (maillons_[static_cast<size_t>(i)].pere == pere) {
          pere = 0;
          lienPere = i;
        } else {
          mere = 0;
          lienMere = i;
        }
        separes = false;
        depuis = i + 1;
      }
    }
    int32_t& trouvee = d.separes ? d.reste : d.premiere;
    if (!separes) {
      if (trouvee == 0) trouvee = Chercher_Exact(pere, mere, depuis);
      if (const int32_t i = trouvee) {
        if (lien != 0) Lier(lien, i);
        // Only a parent the record stands for passes it on to its lines, as
        // for a new record.
        if (pere != 0) lienPere = i;
        if (mere != 0) lienMere = i;
        trouve = true;
      }
    }
    if (!trouve) {
      // The records made are the ones the look-ups find from now on.
      if (separes) {
        const int32_t i = Ajouter_Fiche(pere, 0);
        if (lien != 0) Lier(lien, i);
        lienPere = i;
        const int32_t j = Ajouter_Fiche(0, mere);
        if (lien != 0) Lier(lien, j);
        lienMere = j;
        d.premiere = i;
        d.reste = j;
      } else {
        const int32_t i = Ajouter_Fiche(pere, mere);
        if (lien != 0) Lier(lien, i);
        if (pere != 0) lienPere = i;
        if (mere != 0) lienMere = i;
        trouvee = i;
      }
    }
    // Its records, found or made at its first walk, stay its records.
    if (premiereFois) fichesPersonnes_.push_back({d.premiere, d.separes ? d.reste : 0, personne});
  }
  if (niveaux <= 1) return;
  if (perePersonne != 0) Parcourir(perePersonne, niveaux - 1, lienPere);
  if (merePersonne != 0) Parcourir(merePersonne, niveaux - 1, lienMere);
}

namespace {

// The union lines of a record's ancestor, and the first marriage place met.
void Lignes_Unions(int32_t pere, int32_t mere, Noms& nom, std::vector<std::string>& lignes, std::string& lieu) {
  const bool couple = pere != 0 && mere != 0;
  const int32_t seul = pere != 0 ? pere : mere;
  for (int32_t j = 1; j <= kUnionsMax; ++j) {
    const int32_t m = Union_Personne(seul, j);
    if (m == 0) break;
    if (couple && Lire_Epouse(m) != mere) continue;
    // DateLieu_Mariage with the place read once.
    const std::string lieuUnion = Lire_LieuMariage(m);
    if (lieu.empty()) lieu = lieuUnion;
    const std::string dateLieu =
        Texte_DateLieu(Lire_JourMariageCode(m), Lire_JourMariage(m), Lire_AnneeDebutMariage(m), lieuUnion, true);
    if (couple) {
      const std::string t = kFois + dateLieu;
      if (t > kFois + " ") lignes.push_back(t);
      continue;
    }
    lignes.push_back(kFois + Nombre(j) + ") ");
    lignes.back().append(nom(pere != 0 ? Lire_Epouse(m) : Lire_Epoux(m)));
    if (dateLieu > "  ") lignes.push_back(dateLieu);
  }
}

uint64_t Cle_Couple(int32_t pere, int32_t mere) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(pere)) << 32) | static_cast<uint32_t>(mere);
}

void Remplacer(std::string& s, const std::string& de, const std::string& par) {
  for (size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + par.size())) s.replace(i, de.size(), par);
}

std::string Cle_Lieu(std::string lieu) {
  if (const size_t q = lieu.find('?'); q != std::string::npos) lieu[q] = ' ';
  const size_t debut = lieu.find_first_not_of(' '), fin = lieu.find_last_not_of(' ');
  lieu = debut == std::string::npos ? "" : lieu.substr(debut, fin - debut + 1);
  std::string cle = Normaliser_Majuscules(lieu);
  for (char& c : cle)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return cle;
}

// Each line of the ancestor text: the father's and the mother's names,
// then the union lines.
template <typename F>
void Pour_LignesAscendants(const FicheCousinage& f, Noms& nom, F&& ligne) {
  if (f.Pere != 0) ligne(nom(f.Pere));
  if (f.Mere != 0) ligne(nom(f.Mere));
  for (const std::string& l : nom.Unions_De(f.Pere, f.Mere).lignes) ligne(l);
}

TextesFiche Textes(const std::vector<FicheCousinage>& fiches, int32_t i, Noms& nom) {
  const FicheCousinage& f = fiches.at(static_cast<size_t>(i));
  TextesFiche t;
  if (f.Pere != 0) t.cle.append(Nombre(f.Pere)).append("#");
  if (f.Mere != 0) t.cle.append(Nombre(f.Mere)).append("#");
  const std::string& lieu = nom.Unions_De(f.Pere, f.Mere).lieu;
  Pour_LignesAscendants(f, nom, [&](std::string_view l) {
    t.ascendants.append(l).append("\r\n");
    t.ascendantsHtml.append(l).append("<br>");
  });
  size_t longueur = 0;
  for (int32_t p : f.Personnes) longueur += nom(p).size() + 2;
  t.descendants.reserve(longueur);
  for (int32_t p : f.Personnes) {
    t.cle.append(Nombre(p)).append("#");
    t.descendants.append(nom(p)).append("\r\n");
  }
  for (int32_t l : f.Liens) {
    if (l == 0) continue;
    const FicheCousinage& parent = fiches.at(static_cast<size_t>(l));
    t.parents += "* ";
    if (parent.Pere != 0) t.parents.append(nom(parent.Pere)).append("\r\n");
    if (parent.Mere != 0) t.parents.append(nom(parent.Mere)).append("\r\n");
  }
  t.cleLieu = Cle_Lieu(lieu);
  t.nombre = Nombre(static_cast<int64_t>(f.Personnes.size()));
  // Thousands of records keep their texts: no room left over by the
  // appends.
  for (std::string* texte : {&t.cle, &t.ascendants, &t.ascendantsHtml, &t.parents}) texte->shrink_to_fit();
  return t;
}

}  // namespace

std::string_view Noms::operator()(int32_t p) {
  if (p < 0 || p > NumeroMaxPersonne) {
    autre_ = Nom_DatesVie(p);
    return autre_;
  }
  const auto i = static_cast<size_t>(p);
  if (indices_.size() <= i) indices_.resize(static_cast<size_t>(NumeroMaxPersonne) + 1, 0);
  int32_t& k = indices_[i];
  if (k == 0) {
    // Nom_DatesVie without reading each person's keyword data for the
    // name when no part of it is a keyword.
    const std::string nom = Nom_PersonneSeul(p), annees = Annees_Vie(p);
    const size_t taille = nom.size() + annees.size();
    if (blocs_.empty() || blocs_.back().capacity() - blocs_.back().size() < taille) {
      constexpr size_t kBloc = size_t{64} << 10;
      blocs_.emplace_back().reserve(std::max(kBloc, taille));
    }
    std::string& bloc = blocs_.back();
    const size_t debut = bloc.size();
    bloc.append(nom).append(annees);
    noms_.push_back(std::string_view(bloc).substr(debut, taille));
    k = static_cast<int32_t>(noms_.size());
  }
  return noms_[static_cast<size_t>(k) - 1];
}

void Noms::Lire_EnOrdre(const std::vector<int32_t>& personnes) {
  // Each once, those read already left out, and those outside the base,
  // never kept.
  if (indices_.size() <= static_cast<size_t>(NumeroMaxPersonne))
    indices_.resize(static_cast<size_t>(NumeroMaxPersonne) + 1, 0);
  std::vector<bool> lire(indices_.size(), false);
  for (const int32_t p : personnes)
    if (p >= 0 && static_cast<size_t>(p) < lire.size() && indices_[static_cast<size_t>(p)] == 0)
      lire[static_cast<size_t>(p)] = true;
  for (size_t p = 0; p < lire.size(); ++p)
    if (lire[p]) (*this)(static_cast<int32_t>(p));
}

const Noms::Unions& Noms::Unions_De(int32_t pere, int32_t mere) {
  const auto [it, nouveau] = unions_.try_emplace(Cle_Couple(pere, mere));
  if (nouveau) Lignes_Unions(pere, mere, *this, it->second.lignes, it->second.lieu);
  return it->second;
}

void Noms::Lire_UnionsEnOrdre(std::vector<std::pair<int32_t, int32_t>> fiches) {
  // By the person whose unions are walked: the father, or the mother alone.
  fiches.erase(std::remove_if(fiches.begin(), fiches.end(),
                              [&](const auto& f) { return unions_.count(Cle_Couple(f.first, f.second)) != 0; }),
               fiches.end());
  const auto seul = [](const std::pair<int32_t, int32_t>& f) { return f.first != 0 ? f.first : f.second; };
  std::sort(fiches.begin(), fiches.end(),
            [&](const auto& a, const auto& b) { return std::make_pair(seul(a), a) < std::make_pair(seul(b), b); });
  for (const auto& [pere, mere] : fiches)
    if (pere != 0 || mere != 0) Unions_De(pere, mere);
}

void Lire_Textes(const std::vector<FicheCousinage>& fiches, Noms& noms) {
  std::vector<int32_t> personnes;
  std::vector<std::pair<int32_t, int32_t>> ancetres;
  for (size_t i = 1; i < fiches.size(); ++i) {
    const FicheCousinage& f = fiches[i];
    if (f.Personnes.size() < 2) continue;
    for (int32_t p : {f.Pere, f.Mere})
      if (p != 0) personnes.push_back(p);
    personnes.insert(personnes.end(), f.Personnes.begin(), f.Personnes.end());
    for (int32_t l : f.Liens) {
      if (l == 0) continue;
      const FicheCousinage& parent = fiches[static_cast<size_t>(l)];
      for (int32_t p : {parent.Pere, parent.Mere})
        if (p != 0) personnes.push_back(p);
    }
    ancetres.emplace_back(f.Pere, f.Mere);
  }
  noms.Lire_EnOrdre(personnes);
  noms.Lire_UnionsEnOrdre(std::move(ancetres));
}

TextesFiche Textes_Fiche(const std::vector<FicheCousinage>& fiches, int32_t i) {
  Noms nom;
  return Textes(fiches, i, nom);
}

TextesFiche Textes_Fiche(const std::vector<FicheCousinage>& fiches, int32_t i, Noms& noms) {
  return Textes(fiches, i, noms);
}

Analyse Analyser_Ascendance(const std::vector<PersonneListee>& liste, int generations,
                            const std::function<void(int32_t)>& personne_suivante) {
  Collecte c(NumeroMaxPersonne);
  std::vector<int32_t> personnes;
  for (const PersonneListee& l : liste) personnes.push_back(l.personne);
  c.Lire_Familles(personnes, generations);
  bool selection = false;
  for (const PersonneListee& l : liste)
    if (l.marquee) {
      c.Marquer_Ascendants(l.personne, generations, '1');
      selection = true;
    }
  for (const PersonneListee& l : liste) {
    if (!selection) c.Marquer_Ascendants(l.personne, generations, '1');
    else if (!l.marquee) c.Marquer_Ascendants(l.personne, generations, '2');
  }
  c.Collecter_Liste(personnes, generations, personne_suivante);
  Analyse a;
  for (const PersonneListee& l : liste)
    if (l.marquee || !selection) a.tag += Nombre(l.personne) + "/";
  const auto& fiches = c.Cousinages();
  Noms nom;
  Lire_Textes(fiches, nom);
  a.lignes.reserve(fiches.size());
  for (size_t i = 1; i < fiches.size(); ++i)
    if (fiches[i].Personnes.size() >= 2)
      a.lignes.push_back({static_cast<int32_t>(i), fiches[i].Personnes, Textes(fiches, static_cast<int32_t>(i), nom)});
  return a;
}

std::string Parents_Html(const TextesFiche& t) {
  if (t.parents.empty()) return {};
  std::string html = "<ul><li>" + t.parents.substr(2) + "</li></ul>";
  Remplacer(html, "\r\n", "<br>");
  Remplacer(html, "* ", "</li><li>");
  return html;
}

std::string Texte_Cousinage(const Analyse& analyse) {
  std::string s;
  for (const LigneCousinage& l : analyse.lignes)
    s.append(Nombre(l.index))
        .append(";")
        .append(l.textes.ascendantsHtml)
        .append(";")
        .append(l.textes.nombre)
        .append(";")
        .append(Parents_Html(l.textes))
        .append(";")
        .append(l.textes.cleLieu)
        .append("\r\n");
  return s;
}

std::string Texte_LienCousinage(const Analyse& analyse) {
  std::string s;
  for (const LigneCousinage& l : analyse.lignes)
    for (int32_t p : l.personnes) s += Nombre(l.index) + ";" + Nombre(p) + "\r\n";
  return s;
}

void Ecrire_Fichiers(const Analyse& analyse) {
  const std::pair<const char*, std::string> fichiers[] = {{"Cousinage.txt", Texte_Cousinage(analyse)},
                                                          {"LienCousinage.txt", Texte_LienCousinage(analyse)}};
  for (const auto& [nom, texte] : fichiers) {
    try {
      vb::AtomicReplace(vb::JoinPath(DossierTravail, nom), texte);
    } catch (const vb::RuntimeError&) {
      vb::Raise(vb::ErrPathFileAccess);
    }
  }
}

}  // namespace r_cousin
