/*
 * Checks how settings are taken over from INI files, both at the first start and when a base is
 * opened. The tests build an Edition99, write an INI text with Ini, run Demarrer or
 * Lire_ReglagesBase, then compare two results: the global variables now in force and the texts in
 * the store, read through Lire and Section. The last test builds its folder by hand instead,
 * because Edition99 would install the takeover that it wants the record layer to bring. The
 * globals and InI1 outlive a test, so the base tests first set them to known values with
 * ValeursEnCours.
 */
#include "legacy/reglages.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "base/event_types.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/settings_takeover.h"
#include "common/folding.h"
#include "legacy/ini.h"
#include "legacy/record_layer_tvd.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "testing/test_folder.h"

namespace {

using Paires = std::vector<std::pair<std::string, std::string>>;
using Textes = std::vector<std::string>;

// A key that is not in the store reads as "", so an expected "" below means that nothing was
// stored or that the stored text is empty.
std::string Lire(const std::string& cle) { return vb::GetSetting(kAppReglages, kSectionDefaut, cle); }
Paires Section(const std::string& section) { return vb::GetAllSettings(kAppReglages, section); }
// The keys stay in the order the store gives them, so a comparison with a list checks the order as
// well as the content.
Textes Cles(const std::string& section) {
  Textes cles;
  for (const auto& [cle, valeur] : Section(section)) cles.push_back(cle);
  return cles;
}
// Slots count from 1 and the first empty one ends the list, so a part standing after an empty slot
// would not show up here.
Textes Parties() {
  Textes parties;
  for (int i = 1; i <= 10 && !AffichageNom[i].empty(); ++i) parties.push_back(AffichageNom[i]);
  return parties;
}
// Column 0 holds the type and the columns after it its roles, each behind two blanks. The first
// empty cell ends the line, and the bound on c covers a line whose last column is filled.
Textes Ligne(int t) {
  Textes ligne;
  for (int c = 0; c <= TableTypes::kDerniereColonne && !TableTypesEvenements(c, t).empty(); ++c)
    ligne.push_back(TableTypesEvenements(c, t));
  return ligne;
}

// The earlier edition at its start: its own folder and store, the INI files'
// folder inside it (named by TELVORA_INI_DIR), the takeover installed, and
// a program folder that holds the French catalogue, which the first run
// opens (the role labels of the INI files are read through it).
struct Edition99 {
  // Declared first, so the folder exists before windows is derived from it, and is destroyed last,
  // after the destructor has put the environment back.
  testing_support::TestFolder dossier;
  RepriseReglages* avant;
  std::string windows;
  // Without a value when the variable was not set at all, which the destructor must tell from a
  // variable set to an empty text.
  std::optional<std::string> programme;
  Edition99() : avant(Installer_RepriseReglages(&legacy::Reprise_Ini())), windows(dossier.File("Windows")) {
    vb::MkDir(windows);
    ::setenv("TELVORA_INI_DIR", vb::OsPath(windows).c_str(), 1);
    // Copied into a string before the setenv below, which may invalidate the pointer that getenv
    // returned.
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) programme = v;
    // The variable names a folder, so the catalogue's parent folder is passed on and not the file
    // itself.
    const std::filesystem::path francais = vb::OsPath(testing_support::FrenchCataloguePath());
    ::setenv("TELVORA_PROGRAM_DIR", francais.parent_path().c_str(), 1);
  }
  // Puts back the takeover and the program folder found at construction, so an Edition99 made
  // inside another's lifetime unwinds in order. The INI folder variable is removed, not restored:
  // an outer Edition99 must have done its starts before the inner one ends.
  ~Edition99() {
    Installer_RepriseReglages(avant);
    ::unsetenv("TELVORA_INI_DIR");
    if (programme)
      ::setenv("TELVORA_PROGRAM_DIR", programme->c_str(), 1);
    else
      ::unsetenv("TELVORA_PROGRAM_DIR");
    // InI1 would otherwise go on naming a file in a folder that is about to go.
    legacy::InI1.clear();
  }
  std::string Fichier(const std::string& nom) const { return vb::JoinPath(windows, nom); }
  // The default name is the one Charger_Reglages asks for. Fichier_IniGeneral spells it
  // "Telvora.ini", and both reach this file because the names are matched without regard to case.
  void Ini(const std::string& texte, const std::string& nom = "telvora.ini") const {
    testing_support::WriteFile(Fichier(nom), texte);
  }
  // The main window's load, then the store as it is on the disk.
  void Demarrer() const {
    legacy::Charger_Reglages();
    // Drops what the store holds in memory, so that the checks see only what really reached the
    // file.
    vb::ReloadSettingsStore();
  }
};

// The whole store's file (UTF-8), the test's folder written as "<d>".
std::string Magasin(const testing_support::TestFolder& dossier) {
  // Two runs work in two different folders, so their stores can be compared only once the folder's
  // path has been replaced by the same mark.
  return vb::Replace(testing_support::ReadFile(vb::JoinPath(vb::ConfigFolder(), "settings.json")),
                     vb::OsPath(dossier.Path()).string(), "<d>");
}

// The first block records what the current edition's reader writes with no takeover in force. Its
// folder ends with the block, so the second run also begins with an empty store, and the two files
// must be equal.
TEST(Reprise99, SansFichierIniLePremierLancementEcritCeluiDeLEditionCourante) {
  std::string courant;
  {
    testing_support::TestFolder dossier;
    Lire_Reglages();
    courant = Magasin(dossier);
  }
  Edition99 e;
  e.Demarrer();
  EXPECT_EQ(legacy::InI1, e.Fichier("telvora.ini"));
  EXPECT_EQ(Magasin(e.dossier), courant);
  EXPECT_EQ(Lire("Affichage Nom"), "NUMB/FNAM/BIRN/");
  // A default number is stored with a blank in front, whereas a value from an INI file is stored
  // as it was read; the tests use this to tell the two apart.
  EXPECT_EQ(Lire("Couleur Fond"), " 16711808");
  EXPECT_EQ(Lire("Affichage Nom/Prénom"), "");
  EXPECT_EQ(IndicateurNouvelleBase, "2");
  EXPECT_EQ(IndicateurImport, "2");
  EXPECT_EQ(TableTypesEvenements.Derniere(), 26);
}

// One entry out of range, here 1e9, makes the whole tool bar fall back on the default, in the
// variable and in the store. The three good entries before it are not kept.
TEST(Reprise99, UneBarreDOutilsHorsDeSesBornesEstRepriseParDefaut) {
  Edition99 e;
  e.Ini("[Defaut]\r\nIcones=1,2,3,1e9\r\n");
  e.Demarrer();
  const std::string defaut = "0,1,2,3,4,10,99,11,12,13,14,8,99,28,29,99,15,16,99,17,18,99,22,23,24";
  EXPECT_EQ(Icones, defaut);
  EXPECT_EQ(Lire("Icones"), defaut);
}

// The store receives the text of the INI line, while the variable receives its converted value. So
// 99999 is stored as it stands though the variable stops at 32767, and "&HFF" stays text in the
// store but gives 255.
TEST(Reprise99, LesValeursDeDefautSontEcritesTellesQuElles) {
  Edition99 e;
  e.Ini(
      "[Defaut]\r\n"
      "Couleur Fond=255\r\n"
      "Nom Police 10=Times\r\n"
      "Nom Police 1=Arial\r\n"
      "Maximum Recherche Parenté=99999\r\n"
      "Couleur Cadre Homme=&HFF\r\n"
      "Couleur Police Homme=rouge\r\n"
      "Taille Police 2=  9.5 \r\n"
      "Dégradé=0\r\n"
      "Barre de menus=1\r\n"
      "Fichier Communes=C:\\TELVORA\\FRANCE.TVX\r\n"
      "Fréquence Sauvegarde=5\r\n"
      "Mot clé Nom=1\r\n"
      "Icones=0,1,99,2\r\n");
  e.Demarrer();
  struct Cas {
    const char* cle;
    const char* stocke;
  };
  // "Arial" for "Nom Police 2" is the default, as no line begins with that key. The file's own
  // "Nom Police 1=Arial" is never reached, because "Nom Police 10=Times" stands before it and
  // answers the same key.
  const Cas cas[] = {
      {"Couleur Fond", "255"},
      {"Couleur Cadre Femme", " 65535"},  // absent: the default number text
      {"Nom Police 1", "Times"},          // the first line that starts with the key
      {"Nom Police 2", "Arial"},
      {"Maximum Recherche Parenté", "99999"},
      {"Couleur Cadre Homme", "&HFF"},
      {"Couleur Police Homme", "rouge"},
      {"Taille Police 1", " 12"},
      {"Taille Police 2", "9.5"},
      {"Dégradé", "0"},
      {"Barre de menus", "1"},
      {"Fichier Communes", "C:\\TELVORA\\FRANCE.TVX"},
      {"Généanet", ""},
      {"Fréquence Sauvegarde", "5"},
      {"Mot clé Prénom", "0"},
      {"Mot clé Nom", "1"},
      {"Icones", "0,1,99,2"},
  };
  for (const Cas& c : cas) {
    // This value depends on the working folder, so the table cannot hold it as a constant and
    // carries "" in its place.
    if (std::string(c.cle) == "Généanet") EXPECT_EQ(Lire(c.cle), vb::JoinPath(DossierTravail, "geneanet"));
    else EXPECT_EQ(Lire(c.cle), c.stocke) << c.cle;
  }
  EXPECT_EQ(CouleurFond, 255);
  EXPECT_EQ(CouleurCadreFemme, 65535);
  EXPECT_EQ(PoliceNiveau[1], "Times");
  EXPECT_EQ(MaximumRechercheParente, 32767);  // held within an Integer
  EXPECT_EQ(CouleurCadreHomme, 255);
  // A text that is not a number gives 0 in the variable, yet the store keeps "rouge".
  EXPECT_EQ(CouleurPoliceHomme, 0);
  EXPECT_EQ(TaillePoliceNiveau[2], 9.5f);
  EXPECT_EQ(Degrade, "0");
  EXPECT_EQ(BarreMenus, "1");
  EXPECT_EQ(FrequenceSauvegarde, 5);
  EXPECT_EQ(MotCleNom, "1");
  EXPECT_EQ(Icones, "0,1,99,2");
  // At the next start the stored values are read as the current edition reads them.
  Lire_Reglages();
  EXPECT_EQ(CouleurFond, 255);
  EXPECT_EQ(PoliceNiveau[1], "Times");
}

// A help file ending in ".hlp", in capitals or not, is replaced by the program's own ".chm" file.
// One that already ends in ".chm" is kept, and a missing line gives the program's file too.
TEST(Reprise99, UnFichierDAideAncienDevientCeluiDuProgramme) {
  struct Cas {
    const char* ligne;
    std::string aide;
  };
  const Cas cas[] = {
      {"Aide=C:\\TELVORA\\TELVORA.HLP\r\n", vb::ProgramFile() + ".chm"},
      {"Aide=c:\\telvora\\aide.Hlp\r\n", vb::ProgramFile() + ".chm"},
      {"Aide=/usr/share/doc/telvora/aide.chm\r\n", "/usr/share/doc/telvora/aide.chm"},
      {"", vb::ProgramFile() + ".chm"},
  };
  for (const Cas& c : cas) {
    // Made anew for each case: values are taken over only on a first run, so a second start in the
    // same store would ignore the new INI text.
    Edition99 e;
    e.Ini(std::string("[Defaut]\r\n").append(c.ligne));
    e.Demarrer();
    EXPECT_EQ(Lire("Aide"), c.aide) << c.ligne;
    EXPECT_EQ(FichierAide, c.aide) << c.ligne;
  }
}

TEST(Reprise99, LAffichageDuNomSuitLesDeuxOptions) {
  struct Cas {
    const char* lignes;
    const char* affichage;
    const char* nouvelleBase;
    const char* import;
  };
  // The first option sets the order: "1" puts BIRN before FNAM, "3" adds FATN at the end, and its
  // absence counts as "2". The second, when "1", puts OFNM right after FNAM. So "3" with "1" gives
  // NUMB/FNAM/OFNM/BIRN/FATN/.
  const Cas cas[] = {
      {"Affichage Nom/Prénom=1\r\nAffichage tous Prénoms=1\r\n", "NUMB/BIRN/FNAM/OFNM/", "1", "1"},
      {"Affichage Nom/Prénom=1\r\n", "NUMB/BIRN/FNAM/", "1", "2"},
      {"Affichage Nom/Prénom=3\r\nAffichage tous Prénoms=1\r\n", "NUMB/FNAM/OFNM/BIRN/FATN/", "3", "1"},
      {"Affichage Nom/Prénom=3\r\nAffichage tous Prénoms=2\r\n", "NUMB/FNAM/BIRN/FATN/", "3", "2"},
      {"Affichage tous Prénoms=1\r\n", "NUMB/FNAM/OFNM/BIRN/", "2", "1"},
      {"Affichage Nom/Prénom=12\r\n", "NUMB/BIRN/FNAM/", "1", "2"},  // its first character
      {"", "NUMB/FNAM/BIRN/", "2", "2"},
      // Given, it is written as read and the options do not change it.
      {"Affichage Nom/Prénom=3\r\nAffichage Nom=BIRN/FNAM/NUMB/\r\n", "BIRN/FNAM/NUMB/", "3", "2"},
  };
  for (const Cas& c : cas) {
    Edition99 e;
    e.Ini(std::string("[Defaut]\r\n").append(c.lignes));
    e.Demarrer();
    EXPECT_EQ(Lire("Affichage Nom"), c.affichage) << c.lignes;
    // Joined again from the parts in memory, so this checks the variable where the line before
    // checks the store.
    EXPECT_EQ(JoindreAffichageNom(), c.affichage) << c.lignes;
    // Both options live on in these two variables, even when a given "Affichage Nom" keeps them
    // from shaping the display.
    EXPECT_EQ(IndicateurNouvelleBase, c.nouvelleBase) << c.lignes;
    EXPECT_EQ(IndicateurImport, c.import) << c.lignes;
    // The two options are not stored.
    EXPECT_EQ(Lire("Affichage Nom/Prénom"), "");
    EXPECT_EQ(Lire("Affichage tous Prénoms"), "");
  }
}

// Twelve parts are given. The variable has room for ten and drops E and F, while the store keeps
// the whole text.
TEST(Reprise99, UnAffichageDuNomDonneGardeSesDixPremieresParties) {
  Edition99 e;
  e.Ini("[Defaut]\r\nAffichage Nom=NUMB/FNAM/BIRN/OFNM/FATN/MOTN/A/B/C/D/E/F/\r\n");
  e.Demarrer();
  EXPECT_EQ(Parties(), (Textes{"NUMB", "FNAM", "BIRN", "OFNM", "FATN", "MOTN", "A", "B", "C", "D"}));
  EXPECT_EQ(Lire("Affichage Nom"), "NUMB/FNAM/BIRN/OFNM/FATN/MOTN/A/B/C/D/E/F/");
  // A second edition with its own folder and store, so that its start is again a first run.
  Edition99 f;
  f.Ini("[Defaut]\r\nAffichage Nom=NUMB/BIRN\r\n");  // a last part without "/" counts
  f.Demarrer();
  EXPECT_EQ(Parties(), (Textes{"NUMB", "BIRN"}));
}

// Reading goes by number and stops at the first gap, so "Particule 4" is ignored because there is
// no 3. The two figures after a particle are its name and first name flags; "van" has none and
// gets 1 for both.
TEST(Reprise99, LesParticulesVontJusquALaPremiereAbsente) {
  Edition99 e;
  e.Ini("[Defaut]\r\nParticule 1=de 1 0\r\nParticule 2=van\r\nParticule 4=von 1 0\r\n");
  e.Demarrer();
  // Entry 0 is unused in the three tables, hence the leading "" and 0.
  EXPECT_EQ(Particules, (Textes{"", "de", "van"}));
  EXPECT_EQ(ParticulesNom, (std::vector<int16_t>{0, 1, 1}));
  EXPECT_EQ(ParticulesPrenom, (std::vector<int16_t>{0, 0, 1}));
  EXPECT_EQ(Section("Particule"), (Paires{{"de", "1 0"}, {"van", "1 1"}}));
  Lire_Reglages();  // read back at the next start
  EXPECT_EQ(Particules, (Textes{"", "de", "van"}));
  EXPECT_EQ(ParticulesPrenom, (std::vector<int16_t>{0, 0, 1}));
}

// With no "Particule 1" the reading stops at once, so "van" is not taken and the default table is
// written. It has 41 particles, which makes 42 entries with the unused entry 0.
TEST(Reprise99, SansParticule1LaTableParDefaut) {
  Edition99 e;
  e.Ini("[Defaut]\r\nParticule 2=van\r\n");
  e.Demarrer();
  EXPECT_EQ(Section("Particule").size(), 41u);
  EXPECT_EQ(Particules.size(), 42u);
}

// Types and roles are written to the store in two places: the types as keys of "Liste Evénements",
// and the roles of each type as keys of its own section.
TEST(Reprise99, LesTypesDEvenementsDeLaSectionEvenements) {
  Edition99 e;
  e.Ini(
      "[Defaut]\r\n"
      "[Evénements]\r\n"
      "BIRT=/CHIL/FATH/MOTH/\r\n"
      "DEAT=/DEAD/Témoin/\r\n"  // a role written as its label
      "BAPM=CHIL/GODF/\r\n"     // without its first "/": the first character is lost
      "CENS=\r\n"
      "\r\n"
      "Fête=/MAIN/\r\n"
      "[Graphisme]\r\n");
  e.Demarrer();
  // The empty line adds no type, whereas "CENS=" counts as one without roles.
  ASSERT_EQ(TableTypesEvenements.Derniere(), 5);
  EXPECT_EQ(Ligne(1), (Textes{"BIRT", "  CHIL", "  FATH", "  MOTH"}));
  EXPECT_EQ(Ligne(2), (Textes{"DEAT", "  DEAD", "  WITN"}));
  // Roles looks for a "/" from the second character on. In "CHIL/GODF/" it finds the fifth and
  // takes what lies between the first character and it, "HIL"; the rest, "/GODF/", then reads
  // normally.
  EXPECT_EQ(Ligne(3), (Textes{"BAPM", "  HIL", "  GODF"}));
  EXPECT_EQ(Ligne(4), (Textes{"CENS"}));
  EXPECT_EQ(Ligne(5), (Textes{"Fête", "  MAIN"}));
  EXPECT_EQ(Section("Liste Evénements"), (Paires{{"BIRT", ""}, {"DEAT", ""}, {"BAPM", ""}, {"CENS", ""}, {"Fête", ""}}));
  EXPECT_EQ(Section("Evénements\\BIRT"), (Paires{{"CHIL", ""}, {"FATH", ""}, {"MOTH", ""}}));
  EXPECT_EQ(Section("Evénements\\DEAT"), (Paires{{"DEAD", ""}, {"WITN", ""}}));
  EXPECT_EQ(Section("Evénements\\BAPM"), (Paires{{"HIL", ""}, {"GODF", ""}}));
  EXPECT_TRUE(Section("Evénements\\CENS").empty());
  // Read back at the next start: the same entries.
  Lire_Reglages();
  ASSERT_EQ(TableTypesEvenements.Derniere(), 5);
  EXPECT_EQ(Ligne(1), (Textes{"BIRT", "  CHIL", "  FATH", "  MOTH"}));
  EXPECT_EQ(Ligne(2), (Textes{"DEAT", "  DEAD", "  WITN"}));
}

// The line gives 23 roles, R1 to R23. Columns 1 to 20 take the first twenty, and the store
// receives the same twenty, so R21 to R23 are lost in both.
TEST(Reprise99, UnTypeGardeSesVingtPremiersRoles) {
  Edition99 e;
  std::string roles = "/";
  for (int i = 1; i <= 23; ++i) roles += "R" + std::to_string(i) + "/";
  e.Ini("[Evénements]\r\nMARR=" + roles + "\r\n");
  e.Demarrer();
  ASSERT_EQ(TableTypesEvenements.Derniere(), 1);
  EXPECT_EQ(TableTypesEvenements(20, 1), "  R20");
  EXPECT_EQ(Section("Evénements\\MARR").size(), 20u);
  EXPECT_EQ(Section("Evénements\\MARR").back().first, "R20");
}

TEST(Reprise99, QuandLaSectionEvenementsManqueOuEstMauvaiseLesTypesParDefaut) {
  struct Cas {
    const char* nom;
    const char* ini;
    int types;
  };
  // An empty section counts as found and leaves no type. A line without "=" spoils the whole
  // section, BIRT included, and a lone "[" spoils the list of sections. The name must match
  // exactly, case included.
  const Cas cas[] = {
      {"vide", "[Evénements]\r\n[Defaut]\r\n", 0},
      {"une ligne sans =", "[Evénements]\r\nBIRT=/CHIL/\r\nDEAT\r\n", 26},
      {"un [ seul", "[Evénements]\r\nBIRT=/CHIL/\r\n[\r\n", 26},
      {"autre casse", "[evénements]\r\nBIRT=/CHIL/\r\n", 26},
      {"nom plus long", "[Evénements2]\r\nBIRT=/CHIL/\r\n", 26},
      {"absente", "[Defaut]\r\nAide=a.chm\r\n", 26},
  };
  for (const Cas& c : cas) {
    Edition99 e;
    e.Ini(c.ini);
    e.Demarrer();
    EXPECT_EQ(TableTypesEvenements.Derniere(), c.types) << c.nom;
    EXPECT_EQ(Section("Liste Evénements").size(), static_cast<size_t>(c.types)) << c.nom;
  }
  // An empty section: no type for this run; the next start writes the defaults.
  Edition99 e;
  e.Ini("[Evénements]\r\n");
  e.Demarrer();
  EXPECT_EQ(TableTypesEvenements.Derniere(), 0);
  Lire_Reglages();
  EXPECT_EQ(TableTypesEvenements.Derniere(), 26);
}

TEST(Reprise99, UneSectionRubriqueLaisseDeCoteLaListeParDefaut) {
  struct Cas {
    const char* ini;
    Textes listes;
  };
  // A default list is left out when a section name contains "Rubrique " and its category anywhere.
  // "[Mes Rubrique RELA]" thus leaves out RELA, while "[rubrique titl]" leaves out nothing because
  // case counts.
  const Cas cas[] = {
      {"[Rubrique TITL anciens]\r\nKING=\r\n", {"RELA", "EVEN"}},
      {"[rubrique titl]\r\n", {"TITL", "RELA", "EVEN"}},
      {"[Mes Rubrique RELA]\r\n[Rubrique EVEN]\r\n", {"TITL"}},
      {"[Rubrique TITL]\r\n[\r\n", {"TITL", "RELA", "EVEN"}},  // no section list: all three
  };
  for (const Cas& c : cas) {
    Edition99 e;
    e.Ini(c.ini);
    e.Demarrer();
    EXPECT_EQ(Cles("Liste Rubriques"), c.listes) << c.ini;
    for (const char* categorie : {"TITL", "RELA", "EVEN"}) {
      const bool ecrite = std::find(c.listes.begin(), c.listes.end(), categorie) != c.listes.end();
      // A list left out must be missing from "Liste Rubriques" and must have no section of its own
      // either.
      EXPECT_EQ(Section(std::string("Rubrique ") + categorie).empty(), !ecrite) << c.ini << categorie;
    }
  }
}

TEST(Reprise99, LesFormatsDImagesPrennentLesValeursDeGraphisme) {
  Edition99 e;
  e.Ini("[Graphisme]\r\nBMP=mspaint.exe\r\nTIF=gimp\r\n");
  e.Demarrer();
  const Paires graphisme = Section("Graphisme");
  // An assertion, since the checks below index the list and could not go on with a shorter one.
  // All 19 formats are stored, those without a line, like DIB, with an empty value.
  ASSERT_EQ(graphisme.size(), 19u);
  EXPECT_EQ(graphisme[0], (std::pair<std::string, std::string>{"BMP", "mspaint.exe"}));
  EXPECT_EQ(graphisme[1], (std::pair<std::string, std::string>{"DIB", ""}));
  EXPECT_EQ(graphisme[17], (std::pair<std::string, std::string>{"TIF", "gimp"}));
}

// Lines may end in a bare line feed, and the accented section name is still found. In the text
// below, the letter after each last escape is not a hexadecimal digit; one that was would be read
// as part of the escape.
TEST(Reprise99, UnFichierIniEnUtf8TrouveSesSections) {
  Edition99 e;
  // Written by an editor of this system: UTF-8 without a mark.
  e.Ini("[Defaut]\nNom Police 1=Gar\xC3\xA7on\n[Ev\xC3\xA9nements]\nBIRT=/CHIL/\n");
  e.Demarrer();
  EXPECT_EQ(Lire("Nom Police 1"), "Garçon");
  EXPECT_EQ(TableTypesEvenements.Derniere(), 1);
}

TEST(Reprise99, LesNomsDesFichiersIniIgnorentLaCasse) {
  Edition99 e;
  e.Ini("[Defaut]\r\nCouleur Fond=7\r\n", "TELVORA.INI");
  e.Demarrer();
  EXPECT_EQ(Lire("Couleur Fond"), "7");
}

// The second start finds settings in the store, so the INI file, changed to 8 meanwhile, is not
// read for them.
TEST(Reprise99, UnLancementSuivantNeReprendRien) {
  Edition99 e;
  e.Ini("[Defaut]\r\nCouleur Fond=7\r\n");
  e.Demarrer();
  e.Ini("[Defaut]\r\nCouleur Fond=8\r\n");
  e.Demarrer();
  EXPECT_EQ(Lire("Couleur Fond"), "7");
  EXPECT_EQ(CouleurFond, 7);
}

// ---- a base without settings of its own ----------------------------------------

const std::string kBase = "/d/Arbre/Arbre.tvd";

// Values left in force by the start or the base open before.
void ValeursEnCours() {
  // These values differ from the defaults that the tests expect, so a value that was reset can be
  // told from one that was kept.
  CouleurFond = 11;
  Degrade = "0";
  CouleurCadreHomme = 12;
  CouleurPoliceFemme = 13;
  MaximumRechercheParente = 14;
  PoliceNiveau[2] = "Courier";
  TaillePoliceNiveau[3] = 15;
  NombreCasesNiveau[4] = 16;
  ProportionnelNiveau[1] = "0";
  TypePresentation = 4;
  PersonneAffichee = 17;
  DeCujus1 = 18;
  DeCujus2 = 19;
  ConversionNom = "1";
  ConversionPrenom = "2";
  ConversionLieu = "1";
  NomImage = "fond.bmp";
  IndicateurNouvelleBase = "3";
  IndicateurImport = "1";
  // Emptied first, since only slot 1 is set afterwards and older parts would otherwise follow it.
  AffichageNom.fill({});
  AffichageNom[1] = "NUMB";
  Auteur = "Marie";
  Adresse[8] = "France";
  TypesDocument = {"", "Acte"};
}

TEST(Reprise99Base, SansFichierIniCeQuiAppartientALaBaseRepartEtLeResteDemeure) {
  Edition99 e;
  e.Demarrer();
  const std::string avant = Magasin(e.dossier);
  // Set after the start, which fills the same variables and would overwrite them.
  ValeursEnCours();
  Lire_ReglagesBase(kBase);
  // The spelling shows who chose the file: opening the base names it "Telvora.ini", whereas the
  // start had left "telvora.ini".
  EXPECT_EQ(legacy::InI1, e.Fichier("Telvora.ini"));
  EXPECT_EQ(TypePresentation, 2);
  EXPECT_EQ(PersonneAffichee, 1);
  EXPECT_EQ(DeCujus1, 0);
  EXPECT_EQ(DeCujus2, 0);
  EXPECT_EQ(Parties(), (Textes{"FNAM", "BIRN"}));
  EXPECT_EQ(ConversionNom, "");
  EXPECT_EQ(ConversionPrenom, "");
  EXPECT_EQ(NomImage, "");
  EXPECT_EQ(Auteur, "");
  EXPECT_EQ(Adresse[8], "");
  // Only the unused entry 0 is left, which means no document type.
  EXPECT_EQ(TypesDocument.size(), 1u);
  // Kept.
  EXPECT_EQ(CouleurFond, 11);
  EXPECT_EQ(Degrade, "0");
  EXPECT_EQ(CouleurCadreHomme, 12);
  EXPECT_EQ(CouleurPoliceFemme, 13);
  EXPECT_EQ(MaximumRechercheParente, 14);
  EXPECT_EQ(PoliceNiveau[2], "Courier");
  EXPECT_EQ(TaillePoliceNiveau[3], 15.0f);
  EXPECT_EQ(NombreCasesNiveau[4], 16);
  EXPECT_EQ(ProportionnelNiveau[1], "0");
  EXPECT_EQ(ConversionLieu, "1");
  EXPECT_EQ(IndicateurNouvelleBase, "3");
  EXPECT_EQ(IndicateurImport, "1");
  // Nothing written.
  vb::ReloadSettingsStore();
  EXPECT_EQ(Magasin(e.dossier), avant);
}

TEST(Reprise99Base, LaSectionDuFichierGeneralNommeeParLeCheminDeLaBase) {
  Edition99 e;
  e.Demarrer();
  // Several longer keys stand before shorter ones on purpose. "Adresse 10=Lyon" answers "Adresse
  // 1", as a line answers every key it begins with, while "De Cujus 2" is kept from answering "De
  // Cujus". The document types stop at the missing 3, so "Carte" is not read.
  e.Ini(
      "[Defaut]\r\nCouleur Fond=1\r\n"
      "[/d/Arbre/Arbre.tvd]\r\n"
      "Couleur Fond=255\r\n"
      "Dégradé=oui\r\n"
      "Type Présentation=0\r\n"
      "Nom Police 10=Times\r\n"
      "Nom Police 1=Arial\r\n"
      "Taille Police 2=99999\r\n"
      "Nombre Cases 3=70000\r\n"
      "Personne en cours=42\r\n"
      "De Cujus 2=8\r\n"
      "De Cujus=3\r\n"
      "Conversion nom=1\r\n"
      "Conversion lieu=2\r\n"
      "Nom Image=C:\\fond.bmp\r\n"
      "Affichage Nom/Prénom=1x\r\n"
      "Affichage Nom=BIRN\r\n"
      "Auteur=Jean Dupont\r\n"
      "Adresse 10=Lyon\r\n"
      "Adresse 1=1 rue Haute\r\n"
      "Type Document 1=Acte\r\n"
      "Type Document 2=Photo\r\n"
      "Type Document 4=Carte\r\n");
  ValeursEnCours();
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(legacy::InI1, e.Fichier("Telvora.ini"));
  EXPECT_EQ(CouleurFond, 255);
  EXPECT_EQ(Degrade, "1");
  EXPECT_EQ(TypePresentation, 0);  // as given, where the store's reader makes it 2
  EXPECT_EQ(PoliceNiveau[1], "Times");
  EXPECT_EQ(PoliceNiveau[2], "Courier");
  EXPECT_EQ(TaillePoliceNiveau[2], 99999.0f);
  EXPECT_EQ(NombreCasesNiveau[3], 32767);  // held within an Integer
  EXPECT_EQ(PersonneAffichee, 42);
  EXPECT_EQ(DeCujus1, 3);  // not the line of "De Cujus 2" before it
  EXPECT_EQ(DeCujus2, 8);
  EXPECT_EQ(ConversionNom, "1");
  EXPECT_EQ(ConversionPrenom, "");
  EXPECT_EQ(ConversionLieu, "1");  // not read
  EXPECT_EQ(NomImage, "C:\\fond.bmp");
  EXPECT_EQ(IndicateurNouvelleBase, "1");
  // Left from ValeursEnCours, as the section has no line for this option.
  EXPECT_EQ(IndicateurImport, "1");
  EXPECT_EQ(Parties(), (Textes{"FNAM", "BIRN"}));  // no "/"
  EXPECT_EQ(Auteur, "Jean Dupont");
  EXPECT_EQ(Adresse[1], "Lyon");
  EXPECT_EQ(Adresse[2], "");
  EXPECT_EQ(TypesDocument, (Textes{"", "Acte", "Photo"}));
  // The values are in force only; opening the base does not write them under its section of the
  // store.
  EXPECT_TRUE(Section(kBase).empty());
}

// A negative presentation type is taken over as the default: the earlier
// edition's header holds none. Any other stays as given.
TEST(Reprise99Base, UnTypeDePresentationNegatifEstReprisParDefaut) {
  // The value -40000 lies below the range of an int16_t and must still end as the default, not as
  // some other number.
  struct Cas {
    const char* valeur;
    int16_t attendu;
  } const cas[] = {{"-1", 2}, {"-40000", 2}, {"3", 3}, {"7", 7}, {"0", 0}};
  for (const Cas& c : cas) {
    Edition99 e;
    e.Demarrer();
    e.Ini(std::string("[/d/Arbre/Arbre.tvd]\r\nPersonne en cours=4\r\nType Présentation=").append(c.valeur).append("\r\n"));
    ValeursEnCours();
    Lire_ReglagesBase(kBase);
    EXPECT_EQ(TypePresentation, c.attendu) << c.valeur;
  }
}

TEST(Reprise99Base, LeFichierDeLaBaseEtSaSectionCoupeeAvantLeNomDeLaBase) {
  Edition99 e;
  e.Demarrer();
  vb::MkDir(e.Fichier("TELVORA"));
  e.Ini("[/d/Arbre/Arbre.tvd]\r\nCouleur Fond=255\r\nPersonne en cours=9\r\n");
  // Its section is "/d/", not "/d/Arbre/": the path before the first "Arbre".
  e.Ini("[/d/Arbre/]\r\nPersonne en cours=5\r\nCouleur Fond=1\r\n", "TELVORA/arbre.INI");
  ValeursEnCours();
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(legacy::InI1, e.Fichier("Telvora.ini"));  // the general file's section
  EXPECT_EQ(PersonneAffichee, 9);
  EXPECT_EQ(CouleurFond, 255);

  e.Ini("[/d/]\r\nPersonne en cours=5\r\nAuteur=Moi\r\n", "TELVORA/arbre.INI");
  // Set again because the first opening changed them: the check on 11 below would otherwise meet
  // the 255 taken from the general file.
  ValeursEnCours();
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(legacy::InI1, e.Fichier("TELVORA/arbre.INI"));
  EXPECT_EQ(PersonneAffichee, 5);
  EXPECT_EQ(Auteur, "Moi");
  EXPECT_EQ(CouleurFond, 11);  // absent there: the general file is not consulted
  EXPECT_EQ(TypePresentation, 2);
}

TEST(Reprise99Base, UnFichierDeBaseCacheOuUnDossierNeComptentPas) {
  Edition99 e;
  e.Demarrer();
  vb::MkDir(e.Fichier("Telvora"));
  vb::MkDir(e.Fichier("Telvora/Arbre.ini"));  // a folder of that name
  e.Ini("[/d/Arbre/Arbre.tvd]\r\nPersonne en cours=9\r\n");
  ValeursEnCours();
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(legacy::InI1, e.Fichier("Telvora.ini"));
  EXPECT_EQ(PersonneAffichee, 9);
  // A base named ".tvd" has the hidden file ".ini".
  e.Ini("[/d/]\r\nPersonne en cours=5\r\n", "Telvora/.ini");
  e.Ini("[/d/.tvd]\r\nPersonne en cours=6\r\n");
  Lire_ReglagesBase("/d/.tvd");
  EXPECT_EQ(legacy::InI1, e.Fichier("Telvora.ini"));
  // Person 6 comes from the general file; 5 would mean that the hidden file had been read.
  EXPECT_EQ(PersonneAffichee, 6);
}

// A person stored for the base is enough for the store's reader to be used alone: the INI section
// and its colour 255 are ignored, and InI1 does not change.
TEST(Reprise99Base, UneBaseQuiASaPersonneEnCoursEstLueDuMagasin) {
  Edition99 e;
  e.Demarrer();
  e.Ini("[/d/Arbre/Arbre.tvd]\r\nCouleur Fond=255\r\nPersonne en cours=9\r\n");
  vb::SaveSetting(kAppReglages, kBase, "Personne en cours", " 3");
  vb::SaveSetting(kAppReglages, kBase, "Type Présentation", " 0");
  ValeursEnCours();
  Lire_ReglagesBase(kBase);
  EXPECT_EQ(PersonneAffichee, 3);
  EXPECT_EQ(TypePresentation, 2);  // the store's reader
  EXPECT_EQ(CouleurFond, 16711808);  // its default, as the current edition reads it
  EXPECT_EQ(legacy::InI1, e.Fichier("telvora.ini"));  // as the start left it

  // "Type Présentation" alone does not make settings of its own.
  const std::string autre = "/d/Autre/Autre.tvd";
  vb::SaveSetting(kAppReglages, autre, "Type Présentation", " 3");
  e.Ini("[/d/Autre/Autre.tvd]\r\nPersonne en cours=4\r\n");
  Lire_ReglagesBase(autre);
  EXPECT_EQ(PersonneAffichee, 4);
  // Neither the stored 3 nor a value of the INI section, which has no such line: the default.
  EXPECT_EQ(TypePresentation, 2);
}

TEST(Reprise99Base, LesFichiersIniNommentLeDossierDesIni) {
  Edition99 e;
  EXPECT_EQ(legacy::Fichier_IniGeneral(), e.Fichier("Telvora.ini"));
  EXPECT_EQ(legacy::Fichier_IniBase("/d/Arbre/Arbre.tvd"), e.Fichier("Telvora/Arbre.ini"));
  // Either slash ends the folder part, and four characters are cut whatever the extension's case.
  EXPECT_EQ(legacy::Fichier_IniBase("C:\\Bases\\Dupont.TVD"), e.Fichier("Telvora/Dupont.ini"));
  EXPECT_EQ(legacy::Fichier_IniBase("Dupont.tvd"), e.Fichier("Telvora/Dupont.ini"));
  ::setenv("TELVORA_INI_DIR", e.dossier.File("absent").c_str(), 1);
  // No folder: no INI path, rather than one read from the current folder.
  EXPECT_EQ(legacy::Fichier_IniGeneral(), "");
  EXPECT_EQ(legacy::Fichier_IniBase("/d/Arbre/Arbre.tvd"), "");
  ValeursEnCours();
  Lire_ReglagesBase(kBase);  // every value counts as absent
  EXPECT_EQ(PersonneAffichee, 1);
  EXPECT_EQ(CouleurFond, 11);
}

// The settings readers of the installed record layer: the earlier edition's
// takes the INI file over by itself, the current edition's never does, and
// neither leaves a takeover installed behind it.
TEST(Reprise99, LesLecteursDeLaCoucheInstalleeReprennentLesIniDeLEditionAnterieure) {
  struct Cas {
    RecordLayer* couche;
    const char* couleur;
  };
  // Each layer starts from its own empty folder with the same INI text, so the stored colour shows
  // whether the file was read: the default with its leading blank, or 255 as written.
  for (const Cas& cas : {Cas{&Tv2RecordLayer(), " 16711808"}, Cas{&legacy::Tvd_RecordLayer(), "255"}}) {
    testing_support::TestFolder dossier;
    const std::string windows = dossier.File("Windows");
    vb::MkDir(windows);
    ::setenv("TELVORA_INI_DIR", vb::OsPath(windows).c_str(), 1);
    testing_support::WriteFile(vb::JoinPath(windows, "telvora.ini"), "[Defaut]\r\nCouleur Fond=255\r\n");
    RecordLayer* avant = InstallRecordLayer(cas.couche);
    Records().Lire_Reglages();
    InstallRecordLayer(avant);
    vb::ReloadSettingsStore();
    EXPECT_EQ(Lire("Couleur Fond"), cas.couleur);
    EXPECT_EQ(Reprise_Reglages(), nullptr);
    ::unsetenv("TELVORA_INI_DIR");
    legacy::InI1.clear();
  }
}

}  // namespace
