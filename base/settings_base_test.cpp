/*
 * Exercises the reading and saving of one base's own settings, which live in a store section named
 * by the full path of the base. The tests put texts straight into the store, call
 * Lire_ReglagesBase to load the program-wide variables, or change those variables and call
 * Sauver_ReglagesBase, then check the other side. Since the variables are globals that keep their
 * values between calls, tests often give them stale values first, so that a passing check proves
 * they were really set. The last test goes through creating, closing and reopening a base instead
 * of calling the two functions directly.
 */
#include "base/settings_base.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "platform/settings.h"
#include "testing/test_folder.h"

namespace {

using Paires = std::vector<std::pair<std::string, std::string>>;

const std::string kBase = "/home/marie/Bases/Dupont.tv2";

std::string Lire(const std::string& cle) { return vb::GetSetting(kAppReglages, kBase, cle); }
// Goes to the store only; the variables change at the next Lire_ReglagesBase.
void Ecrire(const std::string& cle, const std::string& valeur) {
  vb::SaveSetting(kAppReglages, kBase, cle, valeur);
}
// Keeps the order in which the store returns the keys, which the vector comparison in the first
// test depends on.
std::vector<std::string> Cles(const std::string& section) {
  std::vector<std::string> cles;
  for (const auto& [cle, valeur] : vb::GetAllSettings(kAppReglages, section)) cles.push_back(cle);
  return cles;
}
// Skips element 0 and stops at the first empty element, the same rule as JoindreAffichageNom, so
// anything after a gap is not seen.
std::vector<std::string> Parties() {
  std::vector<std::string> parties;
  for (int i = 1; i <= 10 && !AffichageNom[i].empty(); ++i) parties.push_back(AffichageNom[i]);
  return parties;
}

// The general settings of a configured store are in force; the base at kBase
// has a section of its own with "Type Présentation" 2.
struct Reglages {
  // As a member it is constructed before the constructor body, so the folder exists when
  // Lire_Reglages runs.
  testing_support::TestFolder dossier;
  explicit Reglages(bool sectionDeLaBase = true) {
    Lire_Reglages();
    // The blank in front is how a non-negative number is stored; see TexteNombre.
    if (sectionDeLaBase) Ecrire("Type Présentation", " 2");
  }
};

TEST(ReglagesBase, UneBaseSansReglagesGardeLesValeursGeneralesSaufCeQuiLuiAppartient) {
  Reglages r(false);
  // Stored as 42 while the variable is set to 99 below: the expected 42 can only come from the
  // general section of the store, not from the value in force.
  vb::SaveSetting(kAppReglages, kSectionDefaut, "Couleur Fond", " 42");
  // What the base open before left in force.
  TypePresentation = 4;
  PersonneAffichee = 7;
  DeCujus1 = 5;
  DeCujus2 = 6;
  CouleurFond = 99;
  CouleurCadreFemme = 1234;
  NombreCasesNiveau[4] = 33;
  TaillePoliceNiveau[1] = 11;
  AffichageNom[3] = "NUMB";
  Auteur = "Marie";
  ConversionNom = "1";
  TypesDocument = {"", "Acte"};

  Lire_ReglagesBase(kBase);
  EXPECT_EQ(TypePresentation, 2);
  EXPECT_EQ(PersonneAffichee, 1);
  EXPECT_EQ(DeCujus1, 0);
  EXPECT_EQ(DeCujus2, 0);
  // Replaces the whole display: the "NUMB" put in element 3 must be gone too, not just the first
  // two elements overwritten.
  EXPECT_EQ(Parties(), (std::vector<std::string>{"FNAM", "BIRN"}));
  EXPECT_EQ(CouleurFond, 42);  // the general background colour
  EXPECT_EQ(CouleurCadreFemme, 1234);
  EXPECT_EQ(NombreCasesNiveau[4], 33);
  EXPECT_EQ(TaillePoliceNiveau[1], 11.0f);
  EXPECT_EQ(Auteur, "Marie");
  EXPECT_EQ(ConversionNom, "1");
  EXPECT_EQ(TypesDocument, (std::vector<std::string>{"", "Acte"}));
  EXPECT_TRUE(Cles(kBase).empty());  // reading writes nothing

  // Emptied so that "Auteur" must be missing from the keys expected below; empty or zero values
  // such as "De Cujus" leave no key either.
  Auteur.clear();
  Sauver_ReglagesBase(kBase);
  vb::ReloadSettingsStore();
  const std::vector<std::string> attendues = {
      "Couleur Fond", "Dégradé", "Couleur Cadre Homme", "Couleur Cadre Femme",
      "Couleur Cadre Indéterminé", "Couleur Police Homme", "Couleur Police Femme",
      "Couleur Police Indéterminé", "Maximum Recherche Parenté", "Type Présentation",
      "Nom Police 1", "Nom Police 2", "Nom Police 3", "Nom Police 4", "Taille Police 1",
      "Taille Police 2", "Taille Police 3", "Taille Police 4", "Nombre Cases 1", "Nombre Cases 2",
      "Nombre Cases 3", "Nombre Cases 4", "Proportionnel 1", "Proportionnel 2",
      "Proportionnel 3", "Proportionnel 4", "Personne en cours", "Affichage Nom",
      "Conversion nom", "Conversion prénom", "Conversion lieu", "Type Document 1"};
  EXPECT_EQ(Cles(kBase), attendues);
  EXPECT_EQ(Lire("Type Présentation"), " 2");
  EXPECT_EQ(Lire("Personne en cours"), " 1");
  EXPECT_EQ(Lire("Couleur Fond"), " 42");
  EXPECT_EQ(Lire("Taille Police 1"), " 11");
  EXPECT_EQ(Lire("Affichage Nom"), "FNAM/BIRN/");
  EXPECT_EQ(Lire("Type Document 1"), "Acte");
}

// Once a section exists, a key it lacks takes the reading default of the section, unlike the
// previous test, where a base without a section keeps the values in force.
TEST(ReglagesBase, CeQueLaSectionTientEstLuAvecSesValeursParDefaut) {
  Reglages r;
  Ecrire("Type Présentation", " 3");
  Ecrire("Couleur Police Femme", " 128");
  Ecrire("Taille Police 3", " 9.5");
  Ecrire("Personne en cours", " 250");
  Ecrire("De Cujus", " 12");
  Ecrire("Conversion lieu", "2");
  Ecrire("Nom Image", "/images/fond.jpg");
  Ecrire("Auteur", "Marie Dupont");
  Ecrire("Adresse 2", "12 rue des Lilas");
  CouleurPoliceFemme = 0;
  NombreCasesNiveau[4] = 0;
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(TypePresentation, 3);
  EXPECT_EQ(CouleurPoliceFemme, 128);
  EXPECT_EQ(TaillePoliceNiveau[3], 9.5f);
  EXPECT_EQ(TaillePoliceNiveau[1], 8.0f);  // absent: its default here
  // The first-run value of the general settings is 60, so 64 shows that a separate default applies
  // here.
  EXPECT_EQ(NombreCasesNiveau[4], 64);
  EXPECT_EQ(CouleurCadreIndetermine, 12632256);
  EXPECT_EQ(PoliceNiveau[2], "Arial");
  EXPECT_EQ(PersonneAffichee, 250);
  EXPECT_EQ(DeCujus1, 12);
  EXPECT_EQ(DeCujus2, 0);
  EXPECT_EQ(ConversionLieu, "2");
  EXPECT_EQ(ConversionNom, "");
  EXPECT_EQ(NomImage, "/images/fond.jpg");
  EXPECT_EQ(Auteur, "Marie Dupont");
  // Addresses may have gaps: number 2 is read although number 1 is absent, whereas document types
  // stop at the first gap.
  EXPECT_EQ(Adresse[1], "");
  EXPECT_EQ(Adresse[2], "12 rue des Lilas");
  EXPECT_EQ(Parties(), (std::vector<std::string>{"FNAM", "BIRN"}));
}

TEST(ReglagesBase, PresentationEtDegrade) {
  struct Cas {
    const char* presentation;
    const char* degrade;  // nullptr: absent
    int16_t typePresentation;
    const char* attendu;
  };
  // Zero, negative and non-numeric layouts become 2, while 7 is kept although the font tables end
  // at 4. Only the exact text "0" turns the gradient off: "oui", an absent key and even " 0" with
  // its blank all give "1".
  const Cas cas[] = {
      {" 3", "oui", 3, "1"}, {" 4", "0", 4, "0"},       {" 1", nullptr, 1, "1"},
      {"abc", " 0", 2, "1"}, {" 0", "1", 2, "1"},
      // A negative type, as a damaged store gives it; one of another layout stays.
      {"-1", nullptr, 2, "1"}, {"-40000", nullptr, 2, "1"}, {" 7", nullptr, 7, "1"},
  };
  for (const Cas& k : cas) {
    // Built anew for each case, so that a "Dégradé" written by one case is not there for a case
    // that expects it absent.
    Reglages r;
    Ecrire("Type Présentation", k.presentation);
    if (k.degrade) Ecrire("Dégradé", k.degrade);
    Lire_ReglagesBase(kBase);
    EXPECT_EQ(TypePresentation, k.typePresentation) << k.presentation;
    EXPECT_EQ(Degrade, k.attendu) << k.presentation;
  }
}

TEST(ReglagesBase, AffichageDuNom) {
  struct Cas {
    const char* stocke;
    std::vector<std::string> parties;
  };
  // A single part without "/" is kept as it is, where LireAffichageNom would replace it with FNAM
  // and BIRN. A key stored empty gives no parts at all, whereas an absent key gives the default
  // FNAM and BIRN.
  const Cas cas[] = {
      {"NUMB/FNAM/BIRN/", {"NUMB", "FNAM", "BIRN"}},
      {"FNAM/BIRN", {"FNAM", "BIRN"}},
      {"NUMB", {"NUMB"}},
      {"", {}},
  };
  for (const Cas& k : cas) {
    Reglages r;
    Ecrire("Affichage Nom", k.stocke);
    Lire_ReglagesBase(kBase);
    EXPECT_EQ(Parties(), k.parties) << k.stocke;
  }
}

TEST(ReglagesBase, LesTypesDeDocumentSArretentAuPremierManquant) {
  Reglages r;
  Ecrire("Type Document 1", "Acte");
  Ecrire("Type Document 2", "Photo");
  Ecrire("Type Document 4", "Carte");
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(TypesDocument, (std::vector<std::string>{"", "Acte", "Photo"}));

  Sauver_ReglagesBase(kBase);
  EXPECT_EQ(Lire("Type Document 3"), "");
  // Number 4 lies beyond the gap at 3, so saving two types leaves it alone; in the next test 4 and
  // 5 directly follow the saved types and are erased.
  EXPECT_EQ(Lire("Type Document 4"), "Carte");
}

TEST(ReglagesBase, LesTypesDeDocumentEnTropSontEffaces) {
  Reglages r;
  for (int n = 1; n <= 5; ++n) Ecrire("Type Document " + std::to_string(n), "T" + std::to_string(n));
  Lire_ReglagesBase(kBase);
  TypesDocument = {"", "Acte", "Photo", "Carte"};
  Sauver_ReglagesBase(kBase);
  vb::ReloadSettingsStore();
  EXPECT_EQ(Lire("Type Document 1"), "Acte");
  EXPECT_EQ(Lire("Type Document 3"), "Carte");
  EXPECT_EQ(Lire("Type Document 4"), "");
  EXPECT_EQ(Lire("Type Document 5"), "");
  // Reading again proves that the old T4 and T5 do not come back behind the shortened list.
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(TypesDocument, (std::vector<std::string>{"", "Acte", "Photo", "Carte"}));
}

TEST(ReglagesBase, UneValeurEffaceeNeRevientPasALOuvertureSuivante) {
  Reglages r;
  Ecrire("De Cujus", " 12");
  Ecrire("De Cujus 2", " 13");
  Ecrire("Nom Image", "/images/fond.jpg");
  Ecrire("Auteur", "Marie");
  Ecrire("Adresse 3", "Paris");
  Lire_ReglagesBase(kBase);
  DeCujus1 = 0;
  DeCujus2 = 0;
  NomImage.clear();
  Auteur.clear();
  Adresse[3].clear();
  Sauver_ReglagesBase(kBase);
  vb::ReloadSettingsStore();
  const std::vector<std::string> cles = Cles(kBase);
  // Looks for the keys themselves, because Lire gives "" for an absent key as well as for an empty
  // one.
  for (const char* cle : {"De Cujus", "De Cujus 2", "Nom Image", "Auteur", "Adresse 3"})
    EXPECT_EQ(std::find(cles.begin(), cles.end(), cle), cles.end()) << cle;

  // Stale values again: the absent keys must reset the variables to 0 and "", not leave them
  // untouched.
  DeCujus1 = 9;
  NomImage = "x";
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(DeCujus1, 0);
  EXPECT_EQ(DeCujus2, 0);
  EXPECT_EQ(NomImage, "");
}

TEST(ReglagesBase, CeQuiEstEcritALaFermetureSeRelitALOuverture) {
  Reglages r;
  Lire_ReglagesBase(kBase);
  CouleurFond = -1;
  Degrade = "0";
  TypePresentation = 4;
  TaillePoliceNiveau[2] = 10.5f;
  // 8.3 has no exact binary form. TexteReel writes 7 significant digits, giving " 8.3" rather than
  // 8.30000019, and reading that text yields the same float.
  TaillePoliceNiveau[3] = 8.3f;
  NombreCasesNiveau[3] = 20;
  ProportionnelNiveau[4] = "0";
  PersonneAffichee = 1500;
  DeCujus2 = 77;
  AffichageNom = {"", "BIRN", "FNAM", "FATN"};
  ConversionPrenom = "2";
  Adresse[8] = "France";
  Sauver_ReglagesBase(kBase);
  EXPECT_EQ(Lire("Taille Police 3"), " 8.3");
  EXPECT_EQ(Lire("De Cujus 2"), " 77");
  EXPECT_EQ(Lire("Affichage Nom"), "BIRN/FNAM/FATN/");

  // Every variable checked below is first given another value, so the expected ones can only come
  // from the store.
  CouleurFond = 0;
  Degrade = "1";
  TypePresentation = 1;
  TaillePoliceNiveau = {};
  NombreCasesNiveau = {};
  ProportionnelNiveau = {};
  PersonneAffichee = 0;
  DeCujus2 = 0;
  AffichageNom = {};
  ConversionPrenom.clear();
  Adresse[8].clear();
  vb::ReloadSettingsStore();
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(CouleurFond, -1);
  EXPECT_EQ(Degrade, "0");
  EXPECT_EQ(TypePresentation, 4);
  EXPECT_EQ(TaillePoliceNiveau[2], 10.5f);
  EXPECT_EQ(TaillePoliceNiveau[3], 8.3f);
  EXPECT_EQ(NombreCasesNiveau[3], 20);
  EXPECT_EQ(ProportionnelNiveau[4], "0");
  EXPECT_EQ(PersonneAffichee, 1500);
  EXPECT_EQ(DeCujus2, 77);
  EXPECT_EQ(Parties(), (std::vector<std::string>{"BIRN", "FNAM", "FATN"}));
  EXPECT_EQ(ConversionPrenom, "2");
  EXPECT_EQ(Adresse[8], "France");
}

// The section name is the full path, so equal file names do not collide. The first read of b must
// give 2 although 3 is still in force from a, and the alternating reads at the end show that
// neither save touched the other section.
TEST(ReglagesBase, DeuxBasesDuMemeNomDansDeuxDossiersOntChacuneLesLeurs) {
  Reglages r(false);
  const std::string a = "/bases/a/Dupont.tv2", b = "/bases/b/Dupont.tv2";
  Lire_ReglagesBase(a);
  TypePresentation = 3;
  Sauver_ReglagesBase(a);
  Lire_ReglagesBase(b);
  EXPECT_EQ(TypePresentation, 2);
  TypePresentation = 1;
  Sauver_ReglagesBase(b);
  Lire_ReglagesBase(a);
  EXPECT_EQ(TypePresentation, 3);
  Lire_ReglagesBase(b);
  EXPECT_EQ(TypePresentation, 1);
}

TEST(ReglagesBase, UneBaseNouvellePuisRouverteGardeSesReglages) {
  testing_support::BaseDeTest base("Martin.tv2");
  Lire_Reglages();
  // Has to follow Lire_Reglages, which opens the catalogue of the stored language and would
  // otherwise replace this one.
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  TypePresentation = 4;
  PersonneAffichee = 9;
  ASSERT_TRUE(base.Creer());
  EXPECT_EQ(TypePresentation, 2);
  EXPECT_EQ(PersonneAffichee, 1);
  EXPECT_EQ(DeCujus1, 0);
  EXPECT_EQ(Parties(), (std::vector<std::string>{"FNAM", "BIRN"}));

  TypePresentation = 3;
  DeCujus2 = 1;
  TypesDocument = {"", "Acte de naissance"};
  // Closing is what writes the section here; no explicit save is made, and the two checks below
  // read the store directly to show it.
  Fermer_Base();
  EXPECT_EQ(vb::GetSetting(kAppReglages, CheminBase, "Type Présentation"), " 3");
  EXPECT_EQ(vb::GetSetting(kAppReglages, CheminBase, "De Cujus 2"), " 1");

  TypePresentation = 1;
  DeCujus2 = 0;
  TypesDocument = {""};
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(TypePresentation, 3);
  EXPECT_EQ(DeCujus2, 1);
  EXPECT_EQ(TypesDocument, (std::vector<std::string>{"", "Acte de naissance"}));
  // Puts the French catalogue in place of the test one, as the open catalogue is shared by the
  // whole program.
  Ouvrir_Catalogue(testing_support::FrenchCataloguePath());
}

}  // namespace
