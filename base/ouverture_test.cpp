/*
 * Checks how a base is created, opened, saved, closed and refused, along with the path and
 * recent-base helpers around that. The fixture tests share one pattern: create a base through the
 * fixture, close it so that its state is on disk, change globals, settings or bytes, then open
 * again and look at globals, notifications, counters or the raw file. Opening and closing act on
 * global state such as CheminBase and BaseOuverte, so the order of the steps matters. The tests at
 * the end need no open base and work on plain strings and a MenuHistorique value.
 */
#include "base/ouverture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "base/keywords.h"
#include "base/messages_base.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "common/packed.h"
#include "base/settings_general.h"
#include "base/person_texts.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "testing/scripted_messages.h"

using testing_support::BaseDeTest;

namespace {

class Ouvertures : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test goes on without its message
  // catalogue.
  void SetUp() override { ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath())); }
  BaseDeTest base;
};

// Counts or collects the notifications, so a test can check both what was sent and how often.
// Number and caption of a reference person are joined: 1 with "[...]" is kept as "1[...]".
struct Enregistreur : BaseNotifications {
  void CaptionChanged(const std::string& c) override { titres.push_back(c); }
  void RecentBasesChanged() override { ++recents; }
  void ReferencePersonCaption(int r, const std::string& c) override { references.push_back(std::to_string(r) + c); }
  void PersonHistoryCleared() override { ++historiques; }
  std::vector<std::string> titres, references;
  int recents = 0, historiques = 0;
};

TEST_F(Ouvertures, ASavedBaseOpensWithItsStateAndNotifications) {
  Enregistreur vue;
  // The receiver returned here is put back at the end, because `vue` is a local that dies with the
  // test.
  BaseNotifications* avant = SetBaseNotifications(&vue);
  ASSERT_TRUE(base.Creer());
  EXPECT_EQ(vue.references, (std::vector<std::string>{"1[...]", "2{...}"}));
  CodesDonneesIndividu[4] = "#";  // a marker that no definition has
  LibellesDonneesIndividu[4] = "ANCIEN";
  CodesDonneesIndividu[5] = " ";
  // Emptied labels must come back from their definitions on opening, while slot 4, whose code
  // matches no definition, must keep "ANCIEN".
  LibellesDonneesIndividu[1] = LibellesDonneesIndividu[2] = "";
  Fermer_Base();
  EXPECT_EQ(vue.recents, 1);
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(BaseModifiee, " ");
  // The whole list is compared: creation, closing and opening together may send one caption, no
  // more.
  EXPECT_EQ(vue.titres, std::vector<std::string>{CheminBase});
  EXPECT_EQ(vue.historiques, 1);
  EXPECT_EQ(LibellesDonneesIndividu[1], "OCCU");
  EXPECT_EQ(LibellesDonneesIndividu[2], "CHR");
  EXPECT_EQ(LibellesDonneesIndividu[4], "ANCIEN");
  EXPECT_EQ(LibellesDonneesMariage[1], "DIV");
  EXPECT_EQ(Lire_Indice(3), "$BIRT");
  for (CarteBlocs* c : {&CartePersonnes, &CarteMariages, &CarteIndex, &CarteTriPersonnes}) EXPECT_EQ(c->Agrandie, " ");
  SetBaseNotifications(avant);
}

TEST_F(Ouvertures, TheChartLayoutOfTheBaseGivesTheGenerations) {
  struct Vue : BaseNotifications {
    // Packs both numbers into one int for comparison: 4 and 2 give 4 * 10 + 2 = 42.
    void ChartGenerations(int16_t a, int16_t d) override { generations.push_back(a * 10 + d); }
    std::vector<int> generations;
  } vue;
  BaseNotifications* avant = SetBaseNotifications(&vue);
  ASSERT_TRUE(base.Creer());
  Fermer_Base();
  ASSERT_TRUE(Ouvrir_Base());  // a base's first layout is 2
  Fermer_Base();
  // Set after the close, since closing saves the base's own settings and could overwrite this
  // value.
  vb::SaveSetting("Telvora", CheminBase, "Type Présentation", " 3");
  ASSERT_TRUE(Ouvrir_Base());
  // Two entries for two openings: the creation before them must send none.
  EXPECT_EQ(vue.generations, (std::vector<int>{42, 63}));
  SetBaseNotifications(avant);
}

TEST_F(Ouvertures, SavingTwiceWithoutChangeWritesNothing) {
  ASSERT_TRUE(base.Creer());
  Ecrire_Sexe(BaseDeTest::Nouvelle_Personne(), "H");
  ASSERT_TRUE(Enregistrer_Base());
  std::string apres = base.Octets();
  // The baseline is taken after the first save, which has a real change to write.
  int64_t ecritures = Statistiques_Base().ecritures;
  ASSERT_TRUE(Enregistrer_Base());
  ASSERT_TRUE(Enregistrer_Base());
  // Equal bytes alone would not prove the point, as rewriting the same content leaves the file
  // identical; the write count shows it.
  EXPECT_EQ(Statistiques_Base().ecritures, ecritures);
  EXPECT_TRUE(base.Octets() == apres);
  EXPECT_EQ(BaseOuverte, "1");
  int32_t n = 1;
  EXPECT_EQ(Lire_Sexe(n), "H");  // the caches stayed
}

TEST_F(Ouvertures, ClosingAfterOnlyReadingLeavesTheSettingsFileAlone) {
  ASSERT_TRUE(base.Creer());
  for (int i = 0; i < 3; ++i) {
    int32_t n = BaseDeTest::Nouvelle_Personne();
    Personne::Ecrire_Identite(n, "Martin;Jean" + std::to_string(n));
  }
  Fermer_Base();
  // Once opened and closed, the settings are those the base reads back.
  ASSERT_TRUE(Ouvrir_Base());
  Fermer_Base();
  const std::string fichier = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  // Inode and modification time in nanoseconds reveal a file that was replaced or rewritten, even
  // with the same content.
  auto etat = [&fichier] {
    struct stat st {};
    EXPECT_EQ(::stat(vb::OsPath(fichier).c_str(), &st), 0);
    return std::make_pair(st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);
  };
  const auto avant = etat();
  const std::string octets = vb::ReadAll(fichier);
  ASSERT_TRUE(Ouvrir_Base());
  // Reading fills the caches, which must not count as a change at the close that follows.
  for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) EXPECT_EQ(Personne::Lire_Prenom(n), "Jean" + std::to_string(n));
  Fermer_Base();
  EXPECT_EQ(etat(), avant);
  EXPECT_EQ(vb::ReadAll(fichier), octets);
}

TEST_F(Ouvertures, OpeningReadsOnlyHeaderDirectoryAndMaps) {
  ASSERT_TRUE(base.Creer());
  while (NumeroMaxPersonne < 1000) Ecrire_Sexe(BaseDeTest::Nouvelle_Personne(), "H");
  Fermer_Base();
  // Reset after the close, so that the counters hold the work of the opening alone.
  Statistiques_Base() = {};
  ASSERT_TRUE(Ouvrir_Base());
  // The header (checked, then read), the directory, the person order map,
  // the person map and each keyword definition once: no person block.
  EXPECT_EQ(Statistiques_Base().lectures, 5 + NombreMotsCles);
  // With 1000 persons this leaves less than two bytes for each, so reading data per person would
  // break the bound.
  EXPECT_LT(Statistiques_Base().octetsLus, 2000);
}

// Each file is refused with the reason given, and stays as it was.
TEST_F(Ouvertures, AFileThatIsNotABaseIsRefusedUntouched) {
  ASSERT_TRUE(base.Creer());
  Ecrire_Sexe(BaseDeTest::Nouvelle_Personne(), "H");
  Fermer_Base();
  const std::string bonne = base.Octets();
  // Overwrites bytes of a copy of the good file without changing its length. Positions count from
  // 1: position 31 with a four-byte long replaces offsets 30 to 33.
  auto avec = [&](size_t position, const std::string& octets) {
    std::string f = bonne;
    f.replace(position - 1, octets.size(), octets);
    return f;
  };
  struct Cas { const char* nom; std::string octets; int32_t raison; };
  // Apart from the text, empty and cut files, each case spoils one value of a valid base. The base
  // holds one person, so a sorted count of 2 is too many. "bloc" follows the map address stored at
  // position 73 (offset 72) and spoils the first entry of that map.
  const Cas cas[] = {
      {"texte", "Ceci n'est pas une base.\r\n", kMsgBaseTropCourte},
      {"vide", "", kMsgBaseTropCourte},
      {"coupee", bonne.substr(0, 3000), kMsgFinBaseHorsFichier},
      {"fin nulle", avec(31, Coder_Long(0)), kMsgFinBaseHorsFichier},
      {"compte negatif", avec(39, std::string("\xFF\xFF\xFF\xFF", 4)), kMsgComptesIncoherents},
      {"plus de tries que de personnes", avec(35, Coder_Long(2)), kMsgComptesIncoherents},
      {"mots cles", avec(49, Coder_Entier(51)), kMsgComptesIncoherents},
      {"repertoire", avec(104, Coder_Long(99999)), kMsgTableHorsBase},
      {"carte", avec(73, Coder_Long(static_cast<int32_t>(bonne.size()) - 1)), kMsgTableHorsBase},
      {"bloc", avec(Decoder_Long(bonne.substr(72, 4)), Coder_Long(static_cast<int32_t>(bonne.size()))), kMsgTableHorsBase},
  };
  for (const Cas& c : cas) {
    // The path is chosen before the bytes are written, because they go to CheminBase.
    base.Choisir(std::string(c.nom) + ".tv2");
    testing_support::WriteFile(CheminBase, c.octets);
    testing_support::ScriptedMessages messages;
    messages.ExpectMsgBox("M" + std::to_string(kMsgPasUneBase) + " " + CheminBase + " M" + std::to_string(c.raison));
    EXPECT_FALSE(Ouvrir_Base()) << c.nom;
    EXPECT_EQ(BaseOuverte, "") << c.nom;
    EXPECT_TRUE(base.Octets() == c.octets) << c.nom;
    // A refusal must come before a checkpoint starts, or a journal would be left beside a file
    // that is no base.
    EXPECT_FALSE(vb::FileExists(CheminJournal)) << c.nom;
  }
}

TEST_F(Ouvertures, AMissingBaseIsNotCreated) {
  base.Choisir("Absente.tv2");
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("M" + std::to_string(kMsgBaseIntrouvable));
  EXPECT_FALSE(Ouvrir_Base());
  EXPECT_FALSE(vb::FileExists(CheminBase));
}

TEST_F(Ouvertures, CreatingOverAFileEmptiesItAndDropsItsJournal) {
  // Far longer than a new base, so leftover bytes would show in the size checked below.
  testing_support::WriteFile(CheminBase, std::string(20000, 'a'));
  testing_support::WriteFile(CheminJournal, Coder_Long(1) + std::string(1000, 'j'));
  ASSERT_TRUE(base.Creer());
  EXPECT_FALSE(vb::FileExists(CheminJournal));
  Fermer_Base();
  EXPECT_EQ(base.Octets().size(), 1144u);
  ASSERT_TRUE(Ouvrir_Base());
  // Positions count from 1, so the end position equals the file size.
  EXPECT_EQ(FinBase, 1144);
}

TEST(Chemin_Journal, ReplacesTheExtension) {
  EXPECT_EQ(Ouverture::Chemin_Journal("/a/Dupont.tv2"), "/a/Dupont.log");
  // A dot in a folder name is no extension: here ".log" is appended instead of cutting at "/a.b".
  EXPECT_EQ(Ouverture::Chemin_Journal("/a.b/Dupont"), "/a.b/Dupont.log");
}

TEST(Nom_Court, FileNameWithoutFolderAndExtension) {
  EXPECT_EQ(Nom_Court("/home/u/Arbres/Dupont.tv2"), "Dupont");
  EXPECT_EQ(Nom_Court("C:\\Arbres\\Dupont.tv2"), "Dupont");
  // A path without any folder separator gives an empty name, not "Dupont".
  EXPECT_EQ(Nom_Court("Dupont.tv2"), "");
}

// The recent-bases list after closing a base, from a given list.
TEST(BasesRecentes, ClosingPutsTheBaseFirst) {
  // Turns the menu into one string: a hidden entry gets "-" before its caption, and "|" ends the
  // string when the separator shows. A alone gives "A,-,-,-,-,|".
  auto liste = [](const MenuHistorique& h) {
    std::string s;
    for (const auto& e : h.elements) s += (e.Visible ? "" : "-") + e.Caption + ",";
    return s + (h.separateurVisible ? "|" : "");
  };
  auto depuis = [](std::initializer_list<const char*> noms) {
    MenuHistorique h;
    int n = 0;
    for (const char* nom : noms) {
      std::string chemin = std::string("/b/") + nom + ".tv2";
      h.elements[n++] = {chemin, nom, true};
    }
    h.separateurVisible = n > 0;
    return h;
  };
  // `change` is the expected return value: false when the closed base was already first and the
  // list stays as it is.
  struct Cas { std::initializer_list<const char*> avant; const char* fermee; bool change; const char* apres; };
  // An entry from the middle moves up without leaving a duplicate (D), and a new one pushes the
  // last out of the five places (F drops E).
  const Cas cas[] = {
      {{}, "A", true, "A,-,-,-,-,|"},
      {{"A", "B"}, "A", false, "A,B,-,-,-,|"},
      {{"A", "B"}, "C", true, "C,A,B,-,-,|"},
      {{"A", "B", "C", "D", "E"}, "D", true, "D,A,B,C,E,|"},
      {{"A", "B", "C", "D", "E"}, "F", true, "F,A,B,C,D,|"},
  };
  for (const Cas& c : cas) {
    MenuHistorique h = depuis(c.avant);
    EXPECT_EQ(Placer_EnTete(h, std::string("/b/") + c.fermee + ".tv2"), c.change) << c.fermee;
    EXPECT_EQ(liste(h), c.apres) << c.fermee;
  }
}

TEST(BasesRecentes, ClosingSavesTheListUnlessTheBaseWasFirst) {
  testing_support::TestFolder dossier;
  MenuHistorique h;
  h.elements[0] = {"/b/A.tv2", "A", true};
  h.elements[1] = {"/b/B.tv2", "B", true};
  // B moves from second to first, so the saved order must be the reverse of the one set up above.
  Placer_EnTete(h, "/b/B.tv2");
  Sauver_Historique(h);
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 0"), "/b/B.tv2");
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 1"), "/b/A.tv2");
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 2"), "");
}

}  // namespace
