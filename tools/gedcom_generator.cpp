#include "tools/gedcom_generator.h"

#include <random>

namespace gedcom_gen {

namespace {

const char* const kNoms[] = {"Martin", "Lef\xC3\xA8vre", "B\xC3\xA9rard", "Dupont", "Mo\xC3\xABl", "Fran\xC3\xA7ois",
                             "Garnier", "Le Goff", "M\xC3\xBCller", "Roux", "No\xC3\xABl", "Chev\xC3\xA9"};
const char* const kPrenomsH[] = {"Jean", "Andr\xC3\xA9", "J\xC3\xA9r\xC3\xB4me", "Pierre", "Fran\xC3\xA7ois", "Ga\xC3\xABl",
                                 "Louis", "Ren\xC3\xA9"};
const char* const kPrenomsF[] = {"H\xC3\xA9l\xC3\xA8ne", "Marie", "Zo\xC3\xA9", "Ang\xC3\xA8le", "C\xC3\xA9line",
                                 "Jeanne", "In\xC3\xA8s", "Rose"};
const char* const kLieux[] = {"Saint-\xC3\x89tienne", "Lyon", "Besan\xC3\xA7on", "Orl\xC3\xA9" "ans", "Paris",
                              "N\xC3\xAEmes", "Brest", "Agen"};
const char* const kMetiers[] = {"Boulanger", "Cultivateur", "Ma\xC3\xA7on", "Tisserand", "Notaire", "Meunier"};
const char* const kMois[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

class Ecrivain {
 public:
  void L(const std::string& l) {
    t += l;
    t += '\n';
  }
  std::string t;
};

}  // namespace

Fichier Generer(const Taille& taille) {
  std::mt19937 alea(taille.graine);
  auto tirer = [&](int n) { return static_cast<int>(alea() % static_cast<uint32_t>(n)); };
  Fichier f;
  const int P = taille.personnes, F = std::min(taille.familles, P / 2);
  f.personnes.resize(static_cast<size_t>(P));
  f.familles.resize(static_cast<size_t>(F));
  // Family k (from 1) has persons 2k - 1 and 2k as spouses; one family in 25
  // lacks a spouse, one in 40 has one spouse and a marriage; the persons
  // after the spouses are the children, spread over the families.
  for (int k = 1; k <= F; ++k) {
    Famille& fa = f.familles[static_cast<size_t>(k - 1)];
    fa.mari = 2 * k - 1;
    fa.femme = 2 * k;
    if (k % 25 == 0) fa.femme = 0;
    else if (k % 40 == 0) fa.mari = 0;
    fa.unionAttendue = (fa.mari && fa.femme) || k % 40 == 0;
    f.unions += fa.unionAttendue ? 1 : 0;
  }
  for (int c = 2 * F + 1; c <= P; ++c) {
    if (F == 0) break;
    const int k = (c - 2 * F - 1) % F + 1;
    f.familles[static_cast<size_t>(k - 1)].enfants.push_back(c);
  }
  for (int n = 1; n <= P; ++n) {
    Personne& p = f.personnes[static_cast<size_t>(n - 1)];
    const bool homme = n <= 2 * F ? n % 2 == 1 : tirer(2) == 0;
    p.sexe = n % 17 == 0 && n > 2 * F ? 'I' : homme ? 'H' : 'F';
    p.nom = kNoms[tirer(12)];
    p.prenom = homme ? kPrenomsH[tirer(8)] : kPrenomsF[tirer(8)];
    if (n % 9 != 0) p.anneeNaissance = std::to_string(1700 + tirer(250));
  }
  for (const Famille& fa : f.familles) {
    for (int c : fa.enfants) {
      Personne& p = f.personnes[static_cast<size_t>(c - 1)];
      p.pere = fa.mari;
      p.mere = fa.femme;
      if (fa.mari) p.nom = f.personnes[static_cast<size_t>(fa.mari - 1)].nom;
    }
  }
  // Spouses take their sex from the family.
  for (const Famille& fa : f.familles) {
    if (fa.mari) f.personnes[static_cast<size_t>(fa.mari - 1)].sexe = 'H';
    if (fa.femme) f.personnes[static_cast<size_t>(fa.femme - 1)].sexe = 'F';
  }

  Ecrivain e;
  if (taille.marque) e.t = "\xEF\xBB\xBF";
  e.L("0 HEAD");
  e.L("1 SOUR AUTRE_LOGICIEL");
  e.L("2 VERS 7.0.2");
  e.L("2 NAME Autre logiciel de g\xC3\xA9n\xC3\xA9" "alogie");
  e.L("1 DEST ANY");
  e.L("1 DATE 3 JAN 2024");
  e.L("2 TIME 18:04:11");
  e.L("1 SUBM @U1@");
  e.L("1 FILE famille.ged");
  e.L("1 GEDC");
  e.L("2 VERS 5.5.1");
  e.L("2 FORM LINEAGE-LINKED");
  e.L("1 CHAR UTF-8");
  e.L("1 LANG French");
  f.documents = 1;
  const auto chan = [&] {
    e.L("1 CHAN");
    e.L("2 DATE " + std::to_string(1 + tirer(28)) + " " + kMois[tirer(12)] + " 2023");
    e.L("3 TIME " + std::to_string(10 + tirer(10)) + ":22:31");
  };
  const auto date = [&](int annee) {
    return std::to_string(1 + tirer(28)) + " " + kMois[tirer(12)] + " " + std::to_string(annee);
  };
  const auto lieu = [&] { return std::string(kLieux[tirer(8)]) + ", France"; };
  const auto citation = [&](int niveau) {
    if (taille.sources == 0) return;
    e.L(std::to_string(niveau) + " SOUR @S" + std::to_string(1 + tirer(taille.sources)) + "@");
    e.L(std::to_string(niveau + 1) + " PAGE Acte n\xC2\xB0" + std::to_string(1 + tirer(300)));
    e.L(std::to_string(niveau + 1) + " QUAY " + std::to_string(tirer(4)));
  };
  for (int n = 1; n <= P; ++n) {
    const Personne& p = f.personnes[static_cast<size_t>(n - 1)];
    e.L("0 @I" + std::to_string(n) + "@ INDI");
    e.L("1 NAME " + p.prenom + " /" + p.nom + "/");
    e.L("2 GIVN " + p.prenom);
    e.L("2 SURN " + p.nom);
    e.L("1 SEX " + std::string(p.sexe == 'H' ? "M" : p.sexe == 'F' ? "F" : "U"));
    if (p.sexe == 'F' && n % 4 == 0) {
      e.L("1 NAME " + p.prenom + " /" + kNoms[tirer(12)] + "/");
      e.L("2 TYPE married");
    }
    if (!p.anneeNaissance.empty()) {
      e.L("1 BIRT");
      e.L("2 DATE " + date(std::stoi(p.anneeNaissance)));
      e.L("2 PLAC " + lieu());
      citation(2);
    }
    if (n % 3 == 0) {
      e.L("1 CHR");
      e.L("2 DATE " + date(1700 + tirer(250)));
    }
    if (n % 2 == 0) e.L("1 OCCU " + std::string(kMetiers[tirer(6)]));
    if (n % 5 == 0) {
      e.L("1 RESI");
      e.L("2 PLAC " + lieu());
    }
    if (n % 50 == 0) {
      e.L("1 EVEN");
      e.L("2 TYPE Service militaire");
      e.L("2 DATE " + std::to_string(1800 + tirer(100)));
    }
    if (n % 3 == 1) {
      e.L("1 DEAT");
      e.L("2 DATE ABT " + std::to_string(1760 + tirer(250)));
      e.L("2 PLAC " + lieu());
      e.L("1 BURI");
      e.L("2 PLAC " + lieu());
    }
    if (n % 6 == 0) {
      // A note cut inside words, as most programs cut them.
      e.L("1 NOTE Il v\xC3\xA9" "cut \xC3\xA0 " + std::string(kLieux[tirer(8)]) + " une grande par");
      e.L("2 CONC tie de sa vie, puis s'install");
      e.L("2 CONC a pr\xC3\xA8s de la rivi\xC3\xA8re.");
      e.L("2 CONT Sa maison existe encore.");
    }
    if (taille.notes > 0 && n % 10 == 0) e.L("1 NOTE @N" + std::to_string(1 + tirer(taille.notes)) + "@");
    e.L("1 _UID " + std::to_string(alea()) + std::to_string(alea()));
    if (n <= 2 * F) e.L("1 FAMS @F" + std::to_string((n + 1) / 2) + "@");
    if (p.pere || p.mere) e.L("1 FAMC @F" + std::to_string((n - 2 * F - 1) % F + 1) + "@");
    chan();
  }
  for (int k = 1; k <= F; ++k) {
    const Famille& fa = f.familles[static_cast<size_t>(k - 1)];
    e.L("0 @F" + std::to_string(k) + "@ FAM");
    if (fa.mari) e.L("1 HUSB @I" + std::to_string(fa.mari) + "@");
    if (fa.femme) e.L("1 WIFE @I" + std::to_string(fa.femme) + "@");
    for (int c : fa.enfants) e.L("1 CHIL @I" + std::to_string(c) + "@");
    if (fa.unionAttendue) {
      e.L("1 MARR");
      e.L("2 DATE " + date(1720 + tirer(250)));
      e.L("2 PLAC " + lieu());
      citation(2);
    }
    if (fa.mari && fa.femme && k % 7 == 0) e.L("1 _STAT Mari\xC3\xA9s");
    chan();
  }
  for (int s = 1; s <= taille.sources; ++s) {
    e.L("0 @S" + std::to_string(s) + "@ SOUR");
    e.L("1 TITL Registre paroissial de " + std::string(kLieux[s % 8]) + " " + std::to_string(s));
    e.L("1 AUTH Cur\xC3\xA9 de la paroisse");
    e.L("1 REPO @R1@");
    e.L("1 DATA");
    e.L("2 EVEN BIRT, MARR, DEAT");
    e.L("3 DATE FROM 1700 TO 1790");
    e.L("3 PLAC " + std::string(kLieux[s % 8]));
    chan();
  }
  f.evenements = taille.sources;
  for (int n = 1; n <= taille.notes; ++n) {
    e.L("0 @N" + std::to_string(n) + "@ NOTE Note partag\xC3\xA9" "e num\xC3\xA9ro " + std::to_string(n) +
        " sur la fam");
    e.L("1 CONC ille du village");
    e.L("1 CONT deuxi\xC3\xA8me ligne");
  }
  f.documents += taille.notes;
  e.L("0 @R1@ REPO");
  e.L("1 NAME Archives d\xC3\xA9partementales");
  e.L("0 @O1@ OBJE");
  e.L("1 FILE photos/portrait.jpg");
  e.L("2 FORM jpg");
  e.L("0 @U1@ SUBM");
  e.L("1 NAME G\xC3\xA9n\xC3\xA9" "alogiste amateur");
  e.L("1 ADDR 1 rue des \xC3\x89" "coles");
  e.L("2 CONT 75001 Paris");
  e.L("0 TRLR");
  f.octets = std::move(e.t);
  return f;
}

}  // namespace gedcom_gen
