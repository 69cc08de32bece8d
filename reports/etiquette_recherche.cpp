/*
 * Builds the text lines that explain why a person matched a search, and reads the packed lists
 * behind the person-sheet reports. Lignes_Recherche picks the source from the marker: birth and
 * death data, marriages, or keyword rows with the notes as a last resort. The helpers append to
 * one shared vector, and what it already holds decides whether an empty keyword adds a line and
 * whether the notes are read. The kinship functions work on box numbers, which index parallel
 * lists, and turn them into record numbers only to read a person.
 */
#include "reports/etiquette_recherche.h"

#include <algorithm>
#include <array>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "common/rtf_text.h"
#include "platform/strings.h"

namespace {

constexpr int32_t kMsgMariage = 642;
constexpr int32_t kMsgNaissance = 754;
constexpr int32_t kMsgDeces = 755;
constexpr int32_t kMaxUnions = 200;
constexpr int32_t kMsgFilsDe = 764, kMsgFilleDe = 765, kMsgEnfantDe = 766, kMsgEtDe = 769;

// Day and month, year and place, each trimmed, one blank between them, the
// whole trimmed: a missing part leaves no blank at the ends.
std::string Date_Lieu(const std::string& jour, const std::string& annee, const std::string& lieu) {
  // Only the ends are trimmed, so a missing year between a day and a place leaves both blanks.
  return vb::Trim(vb::Trim(jour) + " " + vb::Trim(annee) + " " + vb::Trim(lieu));
}

// A birth or death line, when its day, year or place is known.
void Ligne_Vie(std::vector<std::string>& l, int32_t message, const std::string& jour, const std::string& annee,
               const std::string& lieu) {
  if (const std::string t = Date_Lieu(jour, annee, lieu); !t.empty()) l.push_back(Lire_Message(message) + " : " + t);
}

void Ligne_Naissance(std::vector<std::string>& l, int32_t p) {
  Ligne_Vie(l, kMsgNaissance, Lire_JourNaissance(p), Lire_AnneeNaissance(p), Lire_LieuNaissance(p));
}

void Ligne_Deces(std::vector<std::string>& l, int32_t p) {
  Ligne_Vie(l, kMsgDeces, Lire_JourDeces(p), Lire_AnneeDeces(p), Lire_LieuDeces(p));
}

// The keyword line of the first keyword position whose marker is `marque`,
// from the keyword data in `table`; none when no position has that marker,
// an empty line when the keyword holds nothing.
void Ligne_MotCle(std::vector<std::string>& l, const std::string (&marqueurs)[11], const std::string (&codes)[11],
                  const TableMotsCles& table, const std::string& marque) {
  // Positions run from 1 to 10; element 0 of these arrays is not used.
  for (size_t i = 1; i <= 10; ++i) {
    if (marqueurs[i] != marque) continue;
    // Stands in when the table is shorter than the marker's position, so that the keyword counts
    // as empty.
    static const std::array<std::string, 4> vide;
    const std::array<std::string, 4>& d = i < table.size() ? table[i] : vide;
    if (d[1].empty() && d[2].empty() && d[3].empty()) {
      // The empty line is added only as the first one: an empty person keyword followed by a
      // filled union gives "" and the union's line, while further empty unions add nothing.
      if (l.empty()) l.emplace_back();
    } else {
      l.push_back(Convertir_CodeLibelle(codes[i]) + " : " + vb::Trim(Traduire_Date(d[1])) + " " + vb::Trim(d[2]) +
                  " " + vb::Trim(d[3]));
    }
    return;
  }
}

// The last line of the person's notes holding the marker and the searched
// text; "" found nothing.
bool Ligne_Notes(std::string& ligne, int32_t p, const std::string& marque, const std::string& motCle,
                 const std::string& cherche) {
  std::string t = Convertir_RtfTexte(Lire_TexteComplet(p));
  const std::string code = Convertir_LibelleCode(motCle);
  const std::string cible = marque + cherche;
  bool trouve = false;
  // Each pass removes the text up to the end of the matching line, so the loop ends and the last
  // match is the one kept in ligne.
  for (;;) {
    // The position found in the folded copy is used in t itself, so folding must keep the length.
    // The target is not folded here: cherche has to come in the folded form, such as "PARIS".
    const size_t pos = Normaliser_Majuscules(t).find(cible);
    if (pos == std::string::npos) break;
    // At pos 0 there is no earlier line end, and pos - 1 would wrap round to search the whole
    // text.
    const size_t debut = pos == 0 ? std::string::npos : t.rfind('\n', pos - 1);
    if (debut != std::string::npos) t.erase(0, debut + 1);
    const size_t lf = t.find('\n');
    std::string l = t.substr(0, lf);
    t = lf == std::string::npos ? "" : t.substr(lf + 1);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // Removes every occurrence of the marker in the line, not just the one that matched.
    if (!marque.empty()) std::erase(l, marque[0]);
    if (l.starts_with(code)) l = vb::Trim(l.substr(code.size()));
    ligne = Decoder_Cle(l);
    trouve = true;
  }
  return trouve;
}

}  // namespace

std::vector<std::string> Lignes_Recherche(int32_t p, const std::string& marque, const std::string& motCle,
                                          const std::string& cherche) {
  std::vector<std::string> l;
  // Ligne_Notes relies on this too: with an empty marker and an empty search its target would be
  // found for ever, even in an exhausted text.
  if (marque.empty()) return l;
  if (marque == "|" || marque == "\xB6") {
    Ligne_Naissance(l, p);
    Ligne_Deces(l, p);
  } else if (marque == "$") {
    Ligne_Naissance(l, p);
  } else if (marque == "~") {
    Ligne_Deces(l, p);
  } else if (marque == "@") {
    for (int32_t u = 1; u <= kMaxUnions; ++u) {
      const int32_t m = Union_Personne(p, u);
      // The first 0 ends the person's unions; kMaxUnions only bounds the loop.
      if (m == 0) break;
      const std::string lieu = Lire_LieuMariage(m), annee = Lire_AnneeDebutMariage(m);
      if (!lieu.empty() || !annee.empty() || !Lire_JourMariageCode(m).empty())
        l.push_back(Lire_Message(kMsgMariage) + " : " + Date_Lieu(Lire_JourMariage(m), annee, lieu));
    }
  } else {
    TableMotsCles table;
    Lire_MotsClesPersonne(p, table);
    Ligne_MotCle(l, CodesDonneesIndividu, LibellesDonneesIndividu, table, marque);
    for (int32_t u = 1; u <= kMaxUnions; ++u) {
      const int32_t m = Union_Personne(p, u);
      if (m == 0) break;
      Lire_MotsClesMariage(m, table);
      Ligne_MotCle(l, CodesDonneesMariage, LibellesDonneesMariage, table, marque);
    }
    std::string ligne;
    // A single empty line is a placeholder left by a keyword without data, so the notes may
    // replace it. When they hold no match it stays.
    if ((l.empty() || (l.size() == 1 && l[0].empty())) && Ligne_Notes(ligne, p, marque, motCle, cherche))
      l.assign(1, ligne);
  }
  return l;
}

std::string Legende_Entree(const std::string& ligne) {
  // Moves the separator from before each segment to after it: "#A#B" becomes "A#B#".
  return (ligne.starts_with('#') ? ligne.substr(1) : ligne) + "#";
}

int32_t Element_Liste(const std::string& liste, int32_t n) {
  // Element n ends at byte n * 4, so the third needs at least 12 bytes. The product is taken in
  // size_t so that a large n cannot overflow.
  if (n < 1 || static_cast<size_t>(n) * 4 > liste.size()) return 0;
  return Decoder_Long(std::string_view(liste).substr(static_cast<size_t>(n - 1) * 4, 4));
}

int32_t Numero_Liste(const std::string& liste, int32_t n) {
  if (n < 1 || n > Nombre_NumerosListe(liste)) return 0;
  return Lire_NumeroListe(liste, n);
}

std::vector<int32_t> Entrees_Parente(const std::string& VisuNiveaux, const std::string& VisuOrdre,
                                     const std::string& VisuRangees) {
  std::vector<int32_t> entrees;
  const int32_t rangees = Nombre_Numeros(VisuRangees);
  int32_t debut = 0;
  for (int32_t c = 1; c <= rangees; ++c) {
    const int32_t n = Element_Liste(VisuRangees, c);
    // debut counts the boxes used by earlier rows. With row sizes 1 and 2, row 1 takes position 1
    // and keeps it at level 2, and row 2 takes positions 2 and 3 and keeps those at level 1.
    for (int32_t i = debut + 1; i <= debut + n; ++i) {
      const int32_t k = Element_Liste(VisuOrdre, i);
      // A position outside VisuOrdre gives k = 0, whose level reads as 0 and never matches, since
      // the lowest level asked for is 1.
      if (static_cast<int16_t>(Element_Liste(VisuNiveaux, k)) == rangees - c + 1) entrees.push_back(k);
    }
    debut += n;
  }
  return entrees;
}

std::string Entete_Parente(const std::string& VisuPersonnes, const std::string& VisuLiens1,
                           const std::string& VisuLiens2, int32_t k) {
  // The links hold box numbers, not record numbers: each goes through VisuPersonnes before a name
  // is read.
  const int32_t a = Element_Liste(VisuLiens1, k);
  if (a == 0) return "";
  const std::string sexe = Lire_Sexe(Numero_Liste(VisuPersonnes, k));
  const int32_t msg = sexe == "H" ? kMsgFilsDe : sexe == "F" ? kMsgFilleDe : kMsgEnfantDe;
  std::string entete = Remplacer_Param1(Lire_Message(msg), Nom_Personne(Numero_Liste(VisuPersonnes, a)));
  if (const int32_t b = Element_Liste(VisuLiens2, k); b != 0)
    entete += Remplacer_Param1(Lire_Message(kMsgEtDe) + "&1", Nom_Personne(Numero_Liste(VisuPersonnes, b)));
  return entete;
}
