/*
 * Builds the report line that tells where the person of one search entry stands among the
 * ancestors or descendants. The public functions pick a direction and a text or HTML form;
 * Ligne_Asc and Ligne_Desc join the entry's own occurrence with the further ones recorded for the
 * same person, sort them and append segments, whose relation part comes from Relation. Entries are
 * read by number, so a search must have run first.
 */
#include "genealogy/lignes_asc_desc.h"

#include <algorithm>
#include <vector>

#include "base/display_names.h"
#include "base/record_layer.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"

namespace {

constexpr int32_t kMsgNumero = 759, kMsgGeneration = 760, kMsgPere = 761, kMsgMere = 762, kMsgFils = 764,
                  kMsgFille = 765, kMsgEnfant = 766, kMsgOccurrences = 917;

struct Occurrence {
  int16_t generation;
  int32_t lien, numero;
};

// The relation text with its "&1" as the link person's name, or as a link
// to that person in a page.
std::string Relation(int32_t message, int32_t lien, bool html) {
  const std::string texte = Lire_Message(message);
  if (!html) return Remplacer_Param1(texte, Nom_PersonneSeul(lien));
  const std::string n = std::to_string(lien);
  const std::string debut = ModeSite == 1 ? "<A HREF=\"i" + n + ".htm\" TARGET=\"M\">" : "<A HREF=\"#i" + n + "\">";
  return Remplacer_Param1(texte, debut + Cnvt_HtmlPage(Nom_PersonneSeul(lien)) + "</A>");
}

std::string Ligne_Asc(int32_t k, bool html) {
  const int32_t p = Lire_EntreePersonne(k);
  const int32_t message = Lire_Sexe(p) == "H" ? kMsgPere : kMsgMere;
  std::vector<Occurrence> occurrences{{Lire_EntreeGeneration(k), Lire_EntreeLien(k), Lire_EntreeNumero(k)}};
  for (const SuiteAscDesc& s : Lire_SuitesPersonne(p)) occurrences.push_back({s.Generation, s.Lien, s.Numero});
  std::stable_sort(occurrences.begin(), occurrences.end(), [](const Occurrence& a, const Occurrence& b) {
    return a.generation != b.generation ? a.generation < b.generation : a.numero < b.numero;
  });
  const std::string generation = Lire_Message(kMsgGeneration), numero = Lire_Message(kMsgNumero);
  auto texte = [html](const std::string& t) { return html ? Cnvt_HtmlPage(t) : t; };
  std::string ligne;
  for (size_t i = 0; i < occurrences.size(); ++i) {
    const Occurrence& o = occurrences[i];
    // Only the neighbour in sorted order is compared. Numbers 20 and 24 through one child give "20
    // ... 24" in one segment, but a 22 through another child sorts between them and 24 then opens
    // a segment of its own.
    if (i > 0 && o.generation == occurrences[i - 1].generation && o.lien == occurrences[i - 1].lien) {
      if (o.numero != 0) ligne += " " + texte(std::to_string(o.numero));
      continue;
    }
    // The one-character string is built by count, because a "\0" literal would convert to an empty
    // string.
    ligne += html ? std::string(1, '\0') : std::string("#");
    ligne += texte(generation + std::to_string(o.generation)) + " - " + texte(numero + std::to_string(o.numero));
    if (o.generation > 30) ligne += "+";
    ligne += " - " + Relation(message, o.lien, html);
  }
  return ligne;
}

std::string Ligne_Desc(int32_t k, bool html) {
  const int32_t p = Lire_EntreePersonne(k);
  const std::string sexe = Lire_Sexe(p);
  const int32_t message = sexe == "H" ? kMsgFils : sexe == "F" ? kMsgFille : kMsgEnfant;
  const Occurrence propre{Lire_EntreeGeneration(k), Lire_EntreeLien(k), Lire_EntreeNumero(k)};
  // The entry's own occurrence comes last, unless a further one repeats its
  // parent and generation; c counts the two and the repeats.
  std::vector<Occurrence> occurrences;
  int32_t c = 1;
  for (const SuiteAscDesc& s : Lire_SuitesPersonne(p)) {
    occurrences.push_back({s.Generation, s.Lien, s.Numero});
    if (s.Lien == propre.lien && s.Generation == propre.generation) ++c;
  }
  // Without a repeat c is still 1 and the entry's own occurrence is added. With one repeat c is 2
  // and the repeat stands for both, under its own label.
  if (c == 1) occurrences.push_back(propre);
  std::stable_sort(occurrences.begin(), occurrences.end(), [](const Occurrence& a, const Occurrence& b) {
    if (a.generation != b.generation) return a.generation < b.generation;
    // The raw labels are compared, not the numbers that stand for them. As a byte, the soft hyphen
    // 0xAD sorts above the digits while "-" sorts below them, so replacing it before the sort
    // could change the order.
    return Libelle_Descendant(a.numero) < Libelle_Descendant(b.numero);
  });
  const std::string generation = Lire_Message(kMsgGeneration);
  const std::string compte = c > 1 ? std::to_string(c) + " " + Lire_Message(kMsgOccurrences) : std::string();
  std::string ligne;
  for (const Occurrence& o : occurrences) {
    const std::string g = generation + std::to_string(o.generation);
    ligne += html ? std::string(1, '\0') + Cnvt_HtmlPage(g) : "#" + g;
    ligne += " - " + Libelle_Affiche(Libelle_Descendant(o.numero)) + " - " + Relation(message, o.lien, html);
    // The count goes on each segment of the line, also on those with another parent or generation.
    if (c > 1) ligne += " - " + (html ? Cnvt_HtmlPage(compte) : compte);
  }
  return ligne;
}

}  // namespace

std::string Libelle_Affiche(const std::string& libelle) {
  std::string s = libelle;
  std::replace(s.begin(), s.end(), '\xAD', '-');
  return s;
}

std::string Ligne_Ascendant(const int32_t& k) { return Ligne_Asc(k, false); }
std::string HTM_LigneAscendant(const int32_t& k) { return Ligne_Asc(k, true); }
std::string Ligne_Descendant(const int32_t& k) { return Ligne_Desc(k, false); }
std::string HTM_LigneDescendant(const int32_t& k) { return Ligne_Desc(k, true); }
