/*
 * Builds the short texts and the sibling list that go into a person's sheet from the stored
 * unions, children, events, dates and keywords. Nothing is written or cached here. The list
 * readers return 0 past the end, so the walks over a person's lists stop at the first 0 or after
 * kMaxListeFiche entries. Two results rest on global tables that must be filled beforehand:
 * DonneesMotsCles for the keyword lines, and the numbering tables of the two reference persons for
 * the numbers.
 */
#include "base/person_sheet.h"

#include "base/base_file.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "platform/strings.h"

namespace {

const std::string kLettresUnions = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

std::string Lettre_Union(int32_t k) {
  return k >= 1 && k <= static_cast<int32_t>(kLettresUnions.size()) ? kLettresUnions.substr(static_cast<size_t>(k - 1), 1)
                                                                   : "";
}

std::string Qualificatif_Union(const std::string& jourCode) {
  const std::string q = jourCode.substr(0, 3);
  if (q == "BEF" || q == "BET") return Convertir_CodeLibelle("BEF") + " ";
  if (q == "AFT") return Convertir_CodeLibelle("AFT") + " ";
  if (q == "ABT" || q == "EST" || q == "CAL") return Convertir_CodeLibelle("ABT") + " ";
  return "";
}

std::string Lettre_Enfant(int32_t p, int32_t c) {
  const int32_t pere = Lire_Pere(c), mere = Lire_Mere(c);
  const bool homme = Lire_Sexe(p) == "H";
  for (int32_t j = 1; j <= kMaxListeFiche; ++j) {
    const int32_t m = Union_Personne(p, j);
    if (m == 0) break;
    // Whoever is not "H" is taken as the wife, so the husband is compared. Two zeros also match: a
    // child without a mother gets the letter of a union without a wife.
    if (homme ? Lire_Epouse(m) == mere : Lire_Epoux(m) == pere)
      return Union_Personne(p, 2) != 0 ? Lettre_Union(j) : "";
  }
  return pere != 0 && mere != 0 ? "\xA5" : "?";  // ¥
}

std::string Numeros_References(int32_t p) {
  std::string n;
  auto ajouter = [&](const std::vector<int32_t>& numeros, const std::vector<int32_t>& ascendants,
                     const std::vector<std::string>& descendants, const char* ouvre, const char* ferme) {
    if (p < 0 || static_cast<size_t>(p) >= numeros.size()) return;
    // The sign picks the table: 5 reads ascendants[5], -3 reads descendants[3], and 0 gives
    // nothing. The bounds checks let empty or shorter tables pass as "no number".
    const int32_t e = numeros[static_cast<size_t>(p)];
    if (e >= 1 && static_cast<size_t>(e) < ascendants.size())
      n += ouvre + std::to_string(ascendants[static_cast<size_t>(e)]) + ferme;
    else if (e <= -1 && static_cast<size_t>(-e) < descendants.size())
      n += ouvre + descendants[static_cast<size_t>(-e)] + ferme;
  };
  ajouter(NumerosDeCujus1, AscendantsDeCujus1, DescendantsDeCujus1, "[", "] ");
  ajouter(NumerosDeCujus2, AscendantsDeCujus2, DescendantsDeCujus2, "{", "} ");
  return n;
}

std::vector<std::pair<std::string, std::string>> Lignes_MotsCles(const std::string (&codes)[11],
                                                                  const std::string (&libelles)[11],
                                                                  const std::string (&affichage)[11]) {
  std::vector<std::pair<std::string, std::string>> lignes;
  for (size_t k = 1; k <= 10 && k < DonneesMotsCles.size(); ++k) {
    if (codes[k].empty() || codes[k] == " ") break;
    const auto& donnee = DonneesMotsCles[k];
    if (donnee[1].empty() && donnee[2].empty() && donnee[3].empty()) continue;
    std::string valeur;
    if (affichage[k] == "1") {
      // The outer Trim drops the blank left over when the day or the year is empty.
      const std::string t = vb::Trim(Traduire_Date(donnee[1]) + " " + vb::Trim(donnee[2]));
      valeur = Nommer_JourSemaine(t) + t;
    }
    // The place after the date, or alone without one.
    if (!donnee[3].empty()) valeur += (valeur.empty() ? "" : " ") + donnee[3];
    lignes.emplace_back(Convertir_CodeLibelle(libelles[k]), valeur);
  }
  return lignes;
}

std::string Role_Participant(int32_t p, int32_t e) {
  for (int32_t j = 1; j <= kMaxListeFiche; ++j) {
    const int32_t f = Evenement_Personne(p, j);
    if (f == 0) break;
    // The role belongs to the pair, so it is read by the position j in p's list, not by the event
    // number.
    if (f == e) return Libelle_RoleEvenement(p, j);
  }
  return "";
}

std::vector<Frere> Liste_Fratrie(int32_t p) {
  std::vector<Frere> fratrie;
  const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
  for (int32_t k = 1; pere != 0 && k <= kMaxListeFiche; ++k) {
    const int32_t c = Enfant_Personne(pere, k);
    if (c == 0) break;
    fratrie.push_back({c, "P"});
  }
  for (int32_t k = 1; mere != 0 && k <= kMaxListeFiche; ++k) {
    const int32_t c = Enfant_Personne(mere, k);
    if (c == 0) break;
    bool connu = false;
    for (Frere& f : fratrie)
      if (f.personne == c) {
        f.sorte.clear();
        connu = true;
        break;
      }
    if (connu) continue;
    fratrie.push_back({c, "M"});
    const std::string cle = Cle_AnneeNaissance(c);
    // The new entry moves up from the end past strictly greater keys: after "1848" and "1852", a
    // "1850" swaps once and stops. Equal keys stay ahead of it, and the father's children keep
    // their relative order.
    for (size_t i = fratrie.size() - 1; i > 0 && Cle_AnneeNaissance(fratrie[i - 1].personne) > cle; --i)
      std::swap(fratrie[i - 1], fratrie[i]);
  }
  return fratrie;
}
