/*
 * Runs the general settings through a settings store, from the first start to the save on exit.
 * Most tests put raw texts in the store with Ecrire, call Lire_Reglages and check the global
 * variables; others change the globals, call Sauver_Reglages and read the store back. Configure
 * supplies a store already filled by a first run. ReloadSettingsStore stands between writing and
 * checking where the test is about what reached the disk. The globals outlast a test, so several
 * tests set them to a known state first or put them back afterwards.
 */
#include "base/settings_general.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "base/event_types.h"
#include "base/notifications.h"
#include "base/settings_base.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

using Paires = std::vector<std::pair<std::string, std::string>>;

// Gives the raw text of the store, not the global variable read from it, so a number keeps its
// leading space here, as in " 60".
std::string Lire(const std::string& cle) { return vb::GetSetting(kAppReglages, kSectionDefaut, cle); }
void Ecrire(const std::string& cle, const std::string& valeur) {
  vb::SaveSetting(kAppReglages, kSectionDefaut, cle, valeur);
}
// The pairs come in stored order, so comparing two sections also compares the order of their keys.
Paires Section(const std::string& section) { return vb::GetAllSettings(kAppReglages, section); }
std::vector<std::string> Cles(const std::string& section) {
  std::vector<std::string> cles;
  for (const auto& [cle, valeur] : Section(section)) cles.push_back(cle);
  return cles;
}
// Entries count from 1, and the first empty one ends the list; ten is the most this helper looks
// at.
std::vector<std::string> Parties() {
  std::vector<std::string> parties;
  for (int i = 1; i <= 10 && !AffichageNom[i].empty(); ++i) parties.push_back(AffichageNom[i]);
  return parties;
}

// A store as the first start leaves it, read again as at a later start.
struct Configure {
  // As a member it is built before the constructor body runs, so the folder is there when
  // Lire_Reglages writes the first values.
  testing_support::TestFolder dossier;
  Configure() {
    Lire_Reglages();
    vb::ReloadSettingsStore();
  }
};

TEST(ReglagesGeneraux, LePremierLancementEcritChaqueValeurParDefaut) {
  testing_support::TestFolder dossier;
  // Both variables start from values other than the defaults expected below, so a result left over
  // from an earlier test cannot pass.
  CouleurCadreIndetermine = 0;
  ExportDocuments = 0;
  Lire_Reglages();
  vb::ReloadSettingsStore();  // what is on the disk

  // Numbers such as " 60" carry the leading space that TexteNombre puts before a positive value.
  // The backup frequency is the odd one: "15" on the first run, but " 20" once the exit has saved
  // it.
  const Paires attendus = {
      {"Langue", "Français"},
      {"Travail", vb::JoinPath(vb::UserDataFolder(), "Temp")},
      {"Aide", vb::ProgramFile() + ".chm"},
      {"Fichier Communes", vb::JoinPath(vb::UserDataFolder(), "Temp/France.tvx")},
      {"Généanet", vb::JoinPath(vb::UserDataFolder(), "Temp/geneanet")},
      {"Couleur Fond", " 16711808"},
      {"Dégradé", "1"},
      {"Couleur Cadre Homme", " 16776960"},
      {"Couleur Cadre Femme", " 65535"},
      {"Couleur Cadre Indéterminé", " 12632256"},
      {"Couleur Police Homme", " 4194304"},
      {"Couleur Police Femme", " 255"},
      {"Couleur Police Indéterminé", " 0"},
      {"Maximum Recherche Parenté", " 10"},
      {"Nom Police 1", "Arial"},
      {"Nom Police 2", "Arial"},
      {"Nom Police 3", "Arial"},
      {"Nom Police 4", "Arial"},
      {"Taille Police 1", " 12"},
      {"Taille Police 2", " 8"},
      {"Taille Police 3", " 8"},
      {"Taille Police 4", " 8"},
      {"Nombre Cases 1", " 8"},
      {"Nombre Cases 2", " 32"},
      {"Nombre Cases 3", " 48"},
      {"Nombre Cases 4", " 60"},
      {"Proportionnel 1", "1"},
      {"Proportionnel 2", "1"},
      {"Proportionnel 3", "1"},
      {"Proportionnel 4", "1"},
      {"Assistant", "0"},
      {"Barre de menus", "0"},
      {"Barre de fenêtres", "1"},
      {"Affichage Nom", "NUMB/FNAM/BIRN/"},
      {"Fréquence Sauvegarde", "15"},
      {"Mot clé Prénom", "0"},
      {"Mot clé Nom", "0"},
      {"Icones", "0,1,2,3,4,10,99,11,12,13,14,8,99,28,29,99,15,16,99,17,18,99,22,23,24"},
  };
  EXPECT_EQ(Section(kSectionDefaut), attendus);
  EXPECT_TRUE(vb::DirExists(DossierTravail));

  // The variables hold what was written.
  EXPECT_EQ(Langue, "Français");
  EXPECT_EQ(CouleurFond, 16711808);
  EXPECT_EQ(CouleurCadreIndetermine, 12632256);
  EXPECT_EQ(CouleurPoliceHomme, 4194304);
  EXPECT_EQ(MaximumRechercheParente, 10);
  EXPECT_EQ(PoliceNiveau[4], "Arial");
  EXPECT_EQ(TaillePoliceNiveau[1], 12.0f);
  EXPECT_EQ(NombreCasesNiveau[4], 60);
  EXPECT_EQ(BarreFenetres, "1");
  // The stored text "NUMB/FNAM/BIRN/" gives three parts; its last slash does not open a fourth,
  // empty one.
  EXPECT_EQ(Parties(), (std::vector<std::string>{"NUMB", "FNAM", "BIRN"}));
  EXPECT_EQ(FrequenceSauvegarde, 15);
  EXPECT_EQ(ExportDocuments, 1);
  EXPECT_EQ(TypesDocument.size(), 1u);
  EXPECT_EQ(TableTypesEvenements.Derniere(), 26);
  EXPECT_EQ(Chemin_Catalogue(), vb::JoinPath(vb::ProgramFolder(), "Français.mes"));

  const Paires particules = Section("Particule");
  ASSERT_EQ(particules.size(), 41u);
  // Slot 0 of the list in memory is an empty entry, so 41 stored particles make 42, and stored
  // pair i is found at i + 1.
  ASSERT_EQ(Particules.size(), 42u);
  // The first digit is the flag for surnames and the second the flag for first names: "1 0" counts
  // in ParticulesNom only.
  EXPECT_EQ(particules[0], (std::pair<std::string, std::string>{"af", "1 0"}));
  EXPECT_EQ(particules[12], (std::pair<std::string, std::string>{"II", "0 1"}));
  EXPECT_EQ(particules[17], (std::pair<std::string, std::string>{"la", "1 1"}));
  EXPECT_EQ(particules[40], (std::pair<std::string, std::string>{"zu", "1 0"}));
  for (size_t i = 0; i < particules.size(); ++i) EXPECT_EQ(Particules[i + 1], particules[i].first);
  EXPECT_EQ(ParticulesPrenom[20], 1);  // le
  EXPECT_EQ(ParticulesNom[24], 0);     // VI

  EXPECT_EQ(Cles("Liste Rubriques"), (std::vector<std::string>{"TITL", "RELA", "EVEN"}));
  EXPECT_EQ(Section("Rubrique TITL").size(), 10u);
  EXPECT_EQ(Section("Rubrique RELA").size(), 31u);
  EXPECT_EQ(Section("Rubrique EVEN").size(), 29u);
  EXPECT_EQ(Section("Rubrique EVEN").back(), (std::pair<std::string, std::string>{"GRAD", ""}));
  const std::vector<std::string> graphisme = Cles("Graphisme");
  ASSERT_EQ(graphisme.size(), 19u);
  EXPECT_EQ(graphisme.front(), "BMP");
  EXPECT_EQ(graphisme.back(), "WPG");
}

TEST(ReglagesGeneraux, UnLancementSuivantRelitLesValeursEcrites) {
  Configure c;
  Ecrire("Nombre Cases 4", " 60");
  Ecrire("Couleur Fond", "-5");
  Ecrire("Taille Police 2", " 9.5");
  Ecrire("Dégradé", "oui");
  Ecrire("Icones", "0,99,1");
  // Cleared so that the 60 checked below can only come from the store.
  NombreCasesNiveau[4] = 0;
  Lire_Reglages();
  EXPECT_EQ(NombreCasesNiveau[4], 60);
  EXPECT_EQ(FrequenceSauvegarde, 15);
  EXPECT_EQ(CouleurFond, -5);
  EXPECT_EQ(TaillePoliceNiveau[2], 9.5f);
  EXPECT_EQ(Degrade, "oui");  // taken as stored
  EXPECT_EQ(Icones, "0,99,1");
  EXPECT_EQ(Parties(), (std::vector<std::string>{"NUMB", "FNAM", "BIRN"}));
}

TEST(ReglagesGeneraux, UneBarreDOutilsHorsDeSesBornesSeLitParDefaut) {
  Configure c;
  const std::string defaut = "0,1,2,3,4,10,99,11,12,13,14,8,99,28,29,99,15,16,99,17,18,99,22,23,24";
  // Each list holds a number that does not fit in 16 signed bits, such as 32768, one above the
  // largest. One is enough to drop the whole list: "1,2,3,1e9" gives the default, not "1,2,3".
  for (const char* icones : {"99999", "1e400", "32768", "1,2,3,1e9", "0,-40000"}) {
    Ecrire("Icones", icones);
    Lire_Reglages();
    EXPECT_EQ(Icones, defaut) << icones;
  }
  // Within its bounds it is read as stored, what no button names included.
  for (const char* icones : {"0,99,1", "", "7,36,-1,100", "2.4,abc"}) {
    Ecrire("Icones", icones);
    Lire_Reglages();
    EXPECT_EQ(Icones, icones);
  }
}

TEST(ReglagesGeneraux, LesNombresSeLisentAvecIndulgence) {
  struct Cas {
    const char* texte;
    int16_t entier;
  };
  // Reading takes the number at the start and ignores the rest, so "12 cases" gives 12 and "abc"
  // gives 0. Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Values out of range
  // stop at the nearest bound, as 99999 does at 32767.
  const Cas cas[] = {{" 60", 60}, {"60", 60},  {"-7", -7},       {"12 cases", 12}, {"abc", 0},
                     {"", 0},     {"2.5", 2},  {"3.5", 4},       {" -2.5", -2},    {"99999", 32767},
                     {"-99999", -32768}};
  for (const Cas& c : cas) EXPECT_EQ(LireEntier(c.texte), c.entier) << c.texte;
  // The same clamping applies at 32 bits, where the bound is 2147483647.
  EXPECT_EQ(LireLong("99999999999"), 2147483647);
  EXPECT_EQ(LireReel(" 8.25"), 8.25f);
  // A positive number gets a space where a negative one has its sign.
  EXPECT_EQ(TexteNombre(60), " 60");
  EXPECT_EQ(TexteNombre(-3), "-3");
}

TEST(ReglagesGeneraux, UneCleAbsenteSeLitVideOuZero) {
  // Langue stays in the store: without it Lire_Reglages would write the defaults again and hide
  // the missing keys.
  Configure c;
  vb::DeleteSetting(kAppReglages, kSectionDefaut, "Couleur Cadre Femme");
  vb::DeleteSetting(kAppReglages, kSectionDefaut, "Nom Police 2");
  vb::DeleteSetting(kAppReglages, kSectionDefaut, "Fréquence Sauvegarde");
  // Without a key the call removes the whole section. It is not refilled at the next reading,
  // unlike the list of event types.
  vb::DeleteSetting(kAppReglages, "Particule");
  Lire_Reglages();
  EXPECT_EQ(CouleurCadreFemme, 0);
  EXPECT_EQ(PoliceNiveau[2], "");
  EXPECT_EQ(FrequenceSauvegarde, 0);
  // What remains is the empty slot 0, which the flag lists have too.
  EXPECT_EQ(Particules.size(), 1u);
  EXPECT_EQ(ParticulesNom.size(), 1u);
}

TEST(ReglagesGeneraux, LeCatalogueEstCeluiDeLaLangue) {
  Configure c;
  const std::string programme = c.dossier.File("programme");
  vb::MkDir(programme);
  vb::FileCopy(testing_support::TestCataloguePath(), vb::JoinPath(programme, "English.mes"));
  vb::FileCopy(testing_support::FrenchCataloguePath(), vb::JoinPath(programme, "Français.mes"));
  const char* avant = getenv("TELVORA_PROGRAM_DIR");
  // Copied because the pointer from getenv may no longer hold the old value after setenv.
  const std::string ancien = avant ? avant : "";
  setenv("TELVORA_PROGRAM_DIR", vb::OsPath(programme).c_str(), 1);

  Ecrire("Langue", "English");
  Lire_Reglages();
  EXPECT_EQ(Langue, "English");
  EXPECT_EQ(Chemin_Catalogue(), vb::JoinPath(programme, "English.mes"));
  // Reading a message shows that the catalogue was really opened, beyond its path being chosen.
  EXPECT_EQ(Lire_Message(12), "M12 &1 &2");

  // A language whose catalogue is missing still gets the French texts.
  Ecrire("Langue", "Klingon");
  Lire_Reglages();
  // The chosen language is kept as the user's setting; only the catalogue falls back.
  EXPECT_EQ(Langue, "Klingon");
  EXPECT_EQ(Chemin_Catalogue(), vb::JoinPath(programme, "Français.mes"));

  // A variable that was not set before is removed again, since an empty one is not the same as
  // none.
  if (avant) setenv("TELVORA_PROGRAM_DIR", ancien.c_str(), 1);
  else unsetenv("TELVORA_PROGRAM_DIR");
  // The catalogue chosen last lies in this test's folder, so the tests that follow get the usual
  // French one back.
  Ouvrir_Catalogue(testing_support::FrenchCataloguePath());
}

TEST(ReglagesGeneraux, UnFichierDAideAncienOuAbsentEstRemplace) {
  const std::string chm = vb::ProgramFile() + ".chm";
  struct Cas {
    const char* stocke;
    std::string attendu;
  };
  // The .hlp extension counts in either case. The name guide.chm is kept although the test creates
  // no such file.
  const Cas cas[] = {{"old.HLP", chm}, {"x.hlp", chm}, {"", chm}, {"guide.chm", "guide.chm"}};
  for (const Cas& k : cas) {
    Configure c;
    Ecrire("Aide", k.stocke);
    Lire_Reglages();
    EXPECT_EQ(FichierAide, k.attendu) << k.stocke;
    // The replacement is written to the store during the reading itself, without waiting for the
    // exit.
    EXPECT_EQ(Lire("Aide"), k.attendu) << k.stocke;
  }
}

TEST(ReglagesGeneraux, SansDossierDeTravailLeDossierParDefautEstPrisEtRetenu) {
  Configure c;
  vb::DeleteSetting(kAppReglages, kSectionDefaut, "Travail");
  // The first run in Configure created this folder; with it gone, the reading has to create it
  // again.
  std::filesystem::remove_all(vb::OsPath(DossierTravailParDefaut()));
  Lire_Reglages();
  EXPECT_EQ(DossierTravail, vb::JoinPath(vb::UserDataFolder(), "Temp"));
  EXPECT_EQ(Lire("Travail"), DossierTravail);
  EXPECT_TRUE(vb::DirExists(DossierTravail));
}

TEST(ReglagesGeneraux, UnDossierDeTravailOuRienNePeutSEcrireEstRemplace) {
  Configure c;
  const std::string fichier = c.dossier.File("fichier");
  testing_support::WriteFile(fichier, "x");
  struct Cas {
    std::string dossier;
    bool garde;
  };
  // Only the existing folder is kept. The second path lies below an ordinary file, where no folder
  // can be made; the third was never created, and the last is empty.
  const Cas cas[] = {{c.dossier.Path(), true}, {vb::JoinPath(fichier, "sous"), false},
                     {c.dossier.File("absent"), false}, {"", false}};
  for (const Cas& k : cas) {
    // A marker that differs from every expected folder: if it is still stored afterwards, the
    // check wrote nothing, and only a replacement may overwrite it.
    Ecrire("Travail", "ancien");
    DossierTravail = k.dossier;
    Verifier_DossierTravail();
    const std::string attendu = k.garde ? k.dossier : DossierTravailParDefaut();
    EXPECT_EQ(DossierTravail, attendu) << k.dossier;
    EXPECT_EQ(Lire("Travail"), k.garde ? "ancien" : attendu) << k.dossier;
    // Whatever the outcome, no trial file may stay behind in the folder finally used.
    EXPECT_FALSE(vb::FileExists(vb::JoinPath(DossierTravail, "x.tmp")));
  }
}

TEST(ReglagesGeneraux, AffichageDuNom) {
  struct Cas {
    const char* stocke;
    std::vector<std::string> parties;
  };
  // "NUMB" alone is read as the pair FNAM and BIRN. The closing slash is optional, and an empty
  // text gives no part. Of the twelve parts in the last case, the ten that Parties looks at are
  // checked.
  const Cas cas[] = {
      {"NUMB", {"FNAM", "BIRN"}},
      {"FNAM/BIRN", {"FNAM", "BIRN"}},
      {"FNAM/BIRN/", {"FNAM", "BIRN"}},
      {"", {}},
      {"NUMB/FNAM/BIRN/OFNM", {"NUMB", "FNAM", "BIRN", "OFNM"}},
      {"A/B/C/D/E/F/G/H/I/J/K/L/", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
  };
  for (const Cas& k : cas) {
    Configure c;
    Ecrire("Affichage Nom", k.stocke);
    Lire_Reglages();
    EXPECT_EQ(Parties(), k.parties) << k.stocke;
  }
}

TEST(ReglagesGeneraux, LesParticulesEtLeursDrapeaux) {
  Configure c;
  vb::DeleteSetting(kAppReglages, "Particule");
  vb::SaveSetting(kAppReglages, "Particule", "de", "1 0");
  vb::SaveSetting(kAppReglages, "Particule", "le", "1 1");
  // A single digit serves for both flags, so von gets 1 and 1, while the empty text of XV gives 0
  // and 0.
  vb::SaveSetting(kAppReglages, "Particule", "von", "1");
  vb::SaveSetting(kAppReglages, "Particule", "XV", "");
  Lire_Reglages();
  EXPECT_EQ(Particules, (std::vector<std::string>{"", "de", "le", "von", "XV"}));
  EXPECT_EQ(ParticulesNom, (std::vector<int16_t>{0, 1, 1, 1, 0}));
  EXPECT_EQ(ParticulesPrenom, (std::vector<int16_t>{0, 0, 1, 1, 0}));
}

TEST(ReglagesGeneraux, LesClesDeNomSuiventLesParticulesLues) {
  Configure c;
  vb::DeleteSetting(kAppReglages, "Particule");
  vb::SaveSetting(kAppReglages, "Particule", "van", "1 0");
  // This option is "0" after a first run; the keys below are computed with it on.
  Ecrire("Mot clé Nom", "1");
  Lire_Reglages();
  EXPECT_EQ(Calculer_CleNom("van Dyck"), "Dyck.(van)");
  // With van as the only particle left, "de" is an ordinary word: the words keep their order and
  // points replace the spaces, where "van Dyck" moves its particle behind the name.
  EXPECT_EQ(Calculer_CleNom("de la Tour"), "de.la.Tour");
}

TEST(ReglagesGeneraux, ALaSortieLaSectionDesParticulesEgaleLaListe) {
  // The three fields are the section before the start, the list in memory at the exit with its
  // empty slot 0, and the section expected afterwards.
  struct Cas {
    Paires stockees;
    std::vector<std::string> memoire;
    Paires attendues;
  };
  const Cas cas[] = {
      // A particle added (du) and one taken out (la).
      {{{"de", "1 0"}, {"la", "1 1"}}, {"", "de", "du"}, {{"de", "1 0"}, {"du", "1 0"}}},
      // The stored order differs from the list (letters of either case):
      // every particle of the list stays.
      {{{"de", "1 0"}, {"II", "1 0"}}, {"", "II", "de"}, {{"II", "1 0"}, {"de", "1 0"}}},
      {{{"d", "1 0"}, {"IV", "1 0"}, {"la", "1 0"}},
       {"", "d", "du", "IV", "la"},
       {{"d", "1 0"}, {"du", "1 0"}, {"IV", "1 0"}, {"la", "1 0"}}},
      // A change of case is kept.
      {{{"van", "1 0"}}, {"", "Van"}, {{"Van", "1 0"}}},
      {{{"van", "1 0"}}, {""}, {}},
  };
  for (const Cas& k : cas) {
    Configure c;
    vb::DeleteSetting(kAppReglages, "Particule");
    for (const auto& [cle, valeur] : k.stockees) vb::SaveSetting(kAppReglages, "Particule", cle, valeur);
    Lire_Reglages();
    Particules = k.memoire;
    // The flag lists run parallel to Particules and must have its length. Filled with 1 and 0,
    // they make each saved particle read "1 0".
    ParticulesNom.assign(Particules.size(), 1);
    ParticulesPrenom.assign(Particules.size(), 0);
    Sauver_Reglages();
    vb::ReloadSettingsStore();
    // Order counts here: the section ends up in the order of the list, so "de", "II" in the store
    // becomes "II", "de".
    EXPECT_EQ(Section("Particule"), k.attendues) << k.memoire.size();
  }
}

TEST(ReglagesGeneraux, LaSortieNEcritQueCeQuiChangeEnCoursDeRoute) {
  Configure c;
  Lire_Reglages();
  Langue = "English";
  FichierAide = "guide.chm";
  Assistant = "1";
  BarreMenus = "1";
  BarreFenetres = "0";
  FrequenceSauvegarde = 20;
  Icones = "1,2";
  CouleurFond = 7;         // written by the settings window, not here
  NombreCasesNiveau[1] = 3;
  // Blanking an entry of the event table in memory must not reach the store, whose list still
  // begins with CHR below.
  TableTypesEvenements(0, 1) = "";
  Sauver_Reglages();
  vb::ReloadSettingsStore();
  EXPECT_EQ(Lire("Langue"), "English");
  EXPECT_EQ(Lire("Aide"), "guide.chm");
  EXPECT_EQ(Lire("Assistant"), "1");
  EXPECT_EQ(Lire("Barre de menus"), "1");
  EXPECT_EQ(Lire("Barre de fenêtres"), "0");
  EXPECT_EQ(Lire("Fréquence Sauvegarde"), " 20");
  EXPECT_EQ(Lire("Icones"), "1,2");
  EXPECT_EQ(Lire("Couleur Fond"), " 16711808");
  EXPECT_EQ(Lire("Nombre Cases 1"), " 8");
  EXPECT_EQ(Cles("Liste Evénements").front(), "CHR");
  EXPECT_EQ(Section("Particule").size(), 41u);
}

TEST(ReglagesGeneraux, LesBasesRecentes) {
  Configure c;
  Ecrire("Historique 0", "/home/marie/Bases/Dupont.tv2");
  Ecrire("Historique 2", "/x.tv2");
  Ecrire("Historique 3", "sans-dossier.tv2");
  Ecrire("Historique 4", "/a/b.c");
  // The list is global, so it is emptied before entries are checked for what this reading put
  // there.
  HistoriqueBases = {};
  // Slot 1 has no stored path; the caption shows that the reading leaves such an entry alone.
  HistoriqueBases.elements[1].Caption = "intact";
  struct Menu : BaseNotifications {
    void RecentBasesChanged() override { ++fois; }
    int fois = 0;
  } menu;
  // Installed around the reading only and taken out again at once, because menu is a local object.
  BaseNotifications* avant = SetBaseNotifications(&menu);
  Lire_Reglages();
  SetBaseNotifications(avant);
  // One notification covers the whole list, not one for each entry.
  EXPECT_EQ(menu.fois, 1);
  const auto& e = HistoriqueBases.elements;
  EXPECT_TRUE(HistoriqueBases.separateurVisible);
  EXPECT_EQ(e[0].Tag, "/home/marie/Bases/Dupont.tv2");
  // The caption is the file name without its folder and extension.
  EXPECT_EQ(e[0].Caption, "Dupont");
  EXPECT_TRUE(e[0].Visible);
  EXPECT_EQ(e[1].Caption, "intact");
  EXPECT_FALSE(e[1].Visible);
  EXPECT_EQ(e[2].Caption, "x");
  EXPECT_TRUE(e[2].Visible);
  EXPECT_EQ(e[3].Tag, "sans-dossier.tv2");
  // A path without a folder keeps its Tag but is not shown.
  EXPECT_FALSE(e[3].Visible);
  // The short name "b.c" leaves an empty caption, yet the entry stays visible.
  EXPECT_EQ(e[4].Caption, "");
  EXPECT_TRUE(e[4].Visible);

  // Without a most recent base the separator stays hidden.
  Configure d;
  Ecrire("Historique 1", "/y.tv2");
  HistoriqueBases = {};
  Lire_Reglages();
  EXPECT_FALSE(HistoriqueBases.separateurVisible);
  EXPECT_TRUE(HistoriqueBases.elements[1].Visible);

  // Each edition lists only the bases it opens: the other's are left out.
  for (const Edition edition : {Edition::Telvora2001, Edition::Telvora99}) {
    Configure e;
    Choisir_Edition(edition);
    Ecrire("Historique 0", "/g/Famille.tvd");
    // The capitals check that the extension is compared without regard to case.
    Ecrire("Historique 1", "/g/Famille.TV2");
    HistoriqueBases = {};
    Lire_Reglages();
    const bool courante = edition == Edition::Telvora2001;
    EXPECT_EQ(HistoriqueBases.elements[0].Visible, !courante);
    EXPECT_EQ(HistoriqueBases.elements[1].Visible, courante);
    EXPECT_EQ(HistoriqueBases.elements[courante ? 1 : 0].Caption, "Famille");
  }
  // The chosen edition outlasts the test, so the current one is set again.
  Choisir_Edition(Edition::Telvora2001);
}

// A store with one number among its texts keeps the texts: the recent
// bases, the folders and the options come back, and the user is told once.
TEST(ReglagesGeneraux, DesReglagesEndommagesGardentCeQuiSePeutLire) {
  Configure c;
  Ecrire("Historique 0", "/home/marie/Bases/Dupont.tv2");
  Ecrire("Icones", "0,99,1");
  const std::string fichier = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  std::string texte = vb::ReadAll(fichier);
  // The new member goes in just before this key; the assertion stops the test if the key is not
  // found, as there would be no place to insert it.
  const size_t icones = texte.find("\"Icones\": ");
  ASSERT_NE(icones, std::string::npos);
  // The 30 has no quotes, which makes it a JSON number among texts. The two escaped bytes are the
  // é in UTF-8.
  texte.insert(icones, "\"Fr\xC3\xA9quence Sauvegarde\": 30, ");
  testing_support::WriteFile(fichier, texte);
  vb::ReloadSettingsStore();
  testing_support::ScriptedMessages messages;
  // Expected before the reading, which shows the message; the prompt has to name the copy of the
  // damaged file.
  messages.ExpectMsgBox(fichier + ".damaged");
  HistoriqueBases = {};
  Lire_Reglages();
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(Langue, "Français");
  EXPECT_EQ(Icones, "0,99,1");
  EXPECT_EQ(HistoriqueBases.elements[0].Tag, "/home/marie/Bases/Dupont.tv2");
  EXPECT_EQ(DossierTravail, vb::JoinPath(vb::UserDataFolder(), "Temp"));
  // The copy keeps the damaged file exactly as it was, the number included.
  EXPECT_EQ(vb::ReadAll(fichier + ".damaged"), texte);
  // The next start finds a sound store and says nothing.
  vb::ReloadSettingsStore();
  Lire_Reglages();
  // Still one prompt after two readings, since messages has been counting from the first.
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 1u);
  EXPECT_EQ(HistoriqueBases.elements[0].Tag, "/home/marie/Bases/Dupont.tv2");
}

TEST(ReglagesGeneraux, UneListeDEvenementsAbsenteEstRecreee) {
  Configure c;
  // Langue is still there, so this is no first run: the reading restores the missing list by
  // itself, in memory and in the store.
  vb::DeleteSetting(kAppReglages, "Liste Evénements");
  Lire_Reglages();
  EXPECT_EQ(TableTypesEvenements.Derniere(), 26);
  EXPECT_EQ(Cles("Liste Evénements").size(), 26u);
}

TEST(ReglagesGeneraux, SansLangueUnLancementRecrivantLesValeursParDefaut) {
  Configure c;
  Ecrire("Couleur Fond", " 1");
  Ecrire("Historique 0", "/b/Base.tv2");
  // A missing Langue is what marks a first run, so the changed colour goes back to its default.
  vb::DeleteSetting(kAppReglages, kSectionDefaut, "Langue");
  HistoriqueBases = {};
  Lire_Reglages();
  EXPECT_EQ(Lire("Couleur Fond"), " 16711808");
  EXPECT_EQ(Lire("Langue"), "Français");
  EXPECT_EQ(Lire("Historique 0"), "/b/Base.tv2");
  // The recent base keeps its place in the store, but a first run does not load it into the list.
  EXPECT_FALSE(HistoriqueBases.elements[0].Visible);
}

// The chart layout's font, for the layouts the table has and no other.
TEST(ReglagesGeneraux, LaPoliceDeLaPresentationNExisteQuePourLesTypesDuTableau) {
  const auto avant = PoliceNiveau;
  const int16_t type = TypePresentation;
  // Each slot gets a different name, so the font returned tells which index was used.
  for (size_t i = 0; i < PoliceNiveau.size(); ++i) PoliceNiveau[i] = "Police " + std::to_string(i);
  const struct {
    int16_t type;
    // Layouts 0 to 4 have a font. Any other value, negative or far too large, has to give an empty
    // name instead of reaching outside the table.
    const char* police;
  } cas[] = {{1, "Police 1"}, {4, "Police 4"}, {0, "Police 0"}, {5, ""}, {7, ""}, {-1, ""}, {32767, ""}};
  for (const auto& c : cas) {
    TypePresentation = c.type;
    EXPECT_EQ(Police_Presentation(), c.police) << c.type;
  }
  // No Configure is used here, so both globals are put back by hand.
  TypePresentation = type;
  PoliceNiveau = avant;
}

}  // namespace
