// The demo base: a fictional family over five generations, written through
// the store's own procedures over the installed record layer, with the
// record numbers of its lists packed as the running edition packs them.
#include "tools/base_demo.h"

#include <map>
#include <string>
#include <utility>

#include "base/base_file.h"
#include "base/event_creation.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/index.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/folding.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace {


struct PersonneDemo {
  const char* identite;  // surname;first name
  const char* sexe;
  int32_t pere, mere;  // numbers in this table, 0 for none
  const char* naissance;
  const char* deces;
};

// Persons 1 to 40. Generation 1 was born about 1840, generation 5 about 1960;
// the persons without parents married into the family.
constexpr PersonneDemo kFamille[] = {
    {"MARTIN;Jean-Baptiste", "H", 0, 0, "1838", "1901"},  // 1
    {"LEFEBVRE;Marie", "F", 0, 0, "1842", "1910"},  // 2
    {"DUBOIS;Pierre", "H", 0, 0, "1840", "1895"},  // 3
    {"MOREAU;Jeanne", "F", 0, 0, "1845", "1920"},  // 4
    {"MARTIN;Louis", "H", 1, 2, "1866", "1930"},  // 5
    {"MARTIN;Augustine", "F", 1, 2, "1868", "1944"},  // 6
    {"MARTIN;Émile", "H", 1, 2, "1871", "1915"},  // 7
    {"DUBOIS;Céline", "F", 3, 4, "1870", "1951"},  // 8
    {"DUBOIS;François", "H", 3, 4, "1873", "1916"},  // 9
    {"GIRARD;Eugénie", "F", 0, 0, "1869", "1938"},  // 10
    {"BERTRAND;Joseph", "H", 0, 0, "1865", "1929"},  // 11
    {"ROUSSEAU;Marguerite", "F", 0, 0, "1874", "1960"},  // 12
    {"MARTIN;Henri", "H", 5, 10, "1892", "1965"},  // 13
    {"MARTIN;Lucienne", "F", 5, 10, "1895", "1979"},  // 14
    {"BERTRAND;Marcel", "H", 11, 6, "1890", "1918"},  // 15
    {"BERTRAND;Germaine", "F", 11, 6, "1893", "1970"},  // 16
    {"MARTIN;René", "H", 7, 8, "1896", "1974"},  // 17
    {"MARTIN;Hélène", "F", 7, 8, "1899", "1986"},  // 18
    {"DUBOIS;André", "H", 9, 12, "1898", "1960"},  // 19
    {"FAURE;Madeleine", "F", 0, 0, "1896", "1981"},  // 20
    {"LAMBERT;Georges", "H", 0, 0, "1894", "1962"},  // 21
    {"CHEVALIER;Yvonne", "F", 0, 0, "1900", "1990"},  // 22
    {"MARTIN;Jacques", "H", 13, 20, "1921", "1998"},  // 23
    {"MARTIN;Odette", "F", 13, 20, "1924", "2010"},  // 24
    {"LAMBERT;Roger", "H", 21, 14, "1920", "1944"},  // 25
    {"LAMBERT;Simone", "F", 21, 14, "1923", "2005"},  // 26
    {"MARTIN;Michel", "H", 17, 22, "1925", "2001"},  // 27
    {"MARTIN;Françoise", "F", 17, 22, "1928", "2015"},  // 28
    {"DUBOIS;Bernard", "H", 19, 18, "1927", "1999"},  // 29
    {"PERRIN;Colette", "F", 0, 0, "1926", "2012"},  // 30
    {"ROUX;Monique", "F", 0, 0, "1929", "2019"},  // 31
    {"GARNIER;Robert", "H", 0, 0, "1922", "1993"},  // 32
    {"MARTIN;Philippe", "H", 23, 30, "1950", ""},  // 33
    {"MARTIN;Sylvie", "F", 23, 30, "1953", ""},  // 34
    {"MARTIN;Thierry", "H", 27, 31, "1955", ""},  // 35
    {"MARTIN;Véronique", "F", 27, 31, "1958", "2020"},  // 36
    {"GARNIER;Alain", "H", 32, 24, "1949", ""},  // 37
    {"GARNIER;Brigitte", "F", 32, 24, "1952", ""},  // 38
    {"DUBOIS;Claude", "H", 29, 0, "1957", ""},  // 39
    {"GARNIER;Nathalie", "F", 32, 26, "1960", ""},  // 40
};

// Birth and death places, taken in turn by the persons of the table.
constexpr const char* kLieux[] = {"Lyon", "Besançon", "Saint-Étienne", "Dijon", "Chalon-sur-Saône",
                                  "Mâcon", "Bourg-en-Bresse", "Villefranche-sur-Saône"};

// Day and month of birth (and of death) of person n: spread over the year.
std::string JourMois(int32_t n, int decalage) {
  return std::to_string(1 + (n * 7 + decalage) % 28) + "/" + std::to_string(1 + (n * 5 + decalage) % 12);
}

// A marked word of line 1: the marker, then the value with "." for each blank.
std::string Mot(const char* marqueur, const std::string& valeur) {
  return valeur.empty() ? std::string() : std::string(marqueur) + vb::Replace(valeur, " ", ".");
}

const char* const kMetiers[] = {"Cultivateur", "Tisserand", "Instituteur", "Couturière", "Meunier", "Forgeron"};

const char* const kNotes[] = {
    "Cultivateur au hameau des Granges, il reprit la ferme de son père en 1866.",
    "Institutrice à l'école communale pendant trente ans.",
    "Mobilisé en août 1914 au 60e régiment d'infanterie, cité à l'ordre de la brigade.",
    "Tient un carnet de famille où sont notés les baptêmes et les mariages de ses enfants.",
};

int32_t JourDe(const std::string& jourMois, const char* annee) {
  auto parts = vb::Split(jourMois, "/");
  return vb::DayNumber(std::stoi(annee), std::stoi(parts[1]), std::stoi(parts[0]));
}

}  // namespace

void Remplir_BaseDemo() {
  // The event types and their roles, as the program reads them at start-up:
  // the persons take part in their events with those roles.
  Lire_ListeEvenements();
  // The marker of the occupation keyword of a new base.
  std::string occupation;
  for (int k = 1; k <= 10; ++k)
    if (LibellesDonneesIndividu[k] == "OCCU") occupation = CodesDonneesIndividu[k];
  for (const PersonneDemo& p : kFamille) {
    const int32_t n = ++NumeroMaxPersonne;
    Maj_DebordementPersonnes(n - 1);
    const bool decede = *p.deces != 0;
    const std::string naissance = JourMois(n, 0), deces = decede ? JourMois(n, 3) : std::string();
    Ecrire_Identite(n, std::string(p.identite) + ";;" + naissance + ";" + deces);
    Ecrire_Sexe(n, p.sexe);
    Ecrire_Pere(n, p.pere);
    Ecrire_Mere(n, p.mere);
    Ecrire_AnneeNaissance(n, p.naissance);
    Ecrire_AnneeDeces(n, p.deces);
    if (p.pere) Maj_EnfantsPersonne(p.pere, n, "A");
    if (p.mere) Maj_EnfantsPersonne(p.mere, n, "A");
    auto noms = vb::Split(p.identite, ";");
    const std::string lieuNaissance = kLieux[n % 8], lieuDeces = decede ? kLieux[(n + 3) % 8] : "";
    std::string ligne1 = Mot("|", noms[0]);
    for (const std::string& mot : {Mot("¶", noms[1]), Mot("$", lieuNaissance), Mot("~", lieuDeces)})
      if (!mot.empty()) ligne1 += " " + mot;
    std::string texte = ligne1;
    // An occupation for the adults, on the occupation keyword's line.
    if (!occupation.empty() && std::stoi(p.naissance) < 1900)
      texte += "\r\nOCCU " + occupation + Coder_Cle(kMetiers[n % 6]);
    if (n % 10 == 1) texte += "\r\n" + std::string(kNotes[(n / 10) % 4]);
    Ecrire_TextePersonne(n, texte);
    // The person takes its place in the order of names.
    Maj_TriPersonnes(Calculer_RangInsertion(n), n, "A");
    ++NbPersonnesTriees;
    TriPersonnesModifie = "1";
    Creer_EvenementPersonne(n, "BIRT", JourDe(naissance, p.naissance), lieuNaissance);
    if (decede) Creer_EvenementPersonne(n, "DEAT", JourDe(deces, p.deces), lieuDeces);
  }
  // Each father and mother of a child are a couple, married the year before
  // their first child was born, on a day and in a place of their own.
  struct UnionDemo {
    int32_t m;
    int32_t jour;
    const char* lieu;
  };
  std::map<std::pair<int32_t, int32_t>, UnionDemo> unions;
  for (const PersonneDemo& p : kFamille) {
    if (!p.pere || !p.mere || unions.count({p.pere, p.mere})) continue;
    const int32_t m = ++NumeroMaxMariage;
    const std::string annee = std::to_string(std::stoi(p.naissance) - 1), jourMois = JourMois(p.pere + p.mere, 5);
    const char* lieu = kLieux[(p.pere + p.mere) % 8];
    unions[{p.pere, p.mere}] = {m, JourDe(jourMois, annee.c_str()), lieu};
    Ecrire_Epoux(m, p.pere);
    Ecrire_Epouse(m, p.mere);
    Ecrire_AnneeDebutMariage(m, annee);
    Ecrire_TexteMariage(m, jourMois + " " + Mot("@", lieu));
    Maj_UnionsPersonne(p.pere, m, "A");
    Maj_UnionsPersonne(p.mere, m, "A");
  }
  // A few godparents, as links.
  for (int32_t n : {1, 11, 21}) Maj_LiensPersonne(n, n + 4, "Parrain", "A");
  // A marriage event for each union, on the union's date and in its place.
  for (const auto& [couple, u] : unions) Creer_EvenementMariage(u.m, "MARR", u.jour, u.lieu);
  // The index of surnames over the person texts.
  Construire_Index("|");
}
