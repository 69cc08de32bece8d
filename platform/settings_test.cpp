/*
 * Drives the settings store through its public functions and, for damaged or handmade stores, by
 * writing settings.json directly. The store is one object for the whole process, so each test
 * works in a TestFolder, and ReloadSettingsStore drops what is in memory. That call reads nothing
 * itself: the next look-up loads the file and, if it is damaged, sets it aside. Checks on the disk
 * or on TakeSetAsideSettingsFile therefore come after a look-up.
 */
#include "platform/settings.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "testing/test_folder.h"

namespace {

using testing_support::TestFolder;

TEST(Settings, KeysKeepTheirFirstWrittenOrderAndIgnoreCase) {
  TestFolder dir;
  vb::SaveSetting("Telvora", "Defaut", "Zeta", "1");
  vb::SaveSetting("Telvora", "Defaut", "Alpha", "2");
  vb::SaveSetting("Telvora", "Defaut", "mid", "3");
  vb::SaveSetting("Telvora", "DEFAUT", "ALPHA", "20");  // same section, same key
  auto all = vb::GetAllSettings("Telvora", "defaut");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], (std::pair<std::string, std::string>("Zeta", "1")));
  // Saving under ALPHA replaced the value only: the item keeps its place and the spelling it was
  // first written with.
  EXPECT_EQ(all[1], (std::pair<std::string, std::string>("Alpha", "20")));
  EXPECT_EQ(all[2].first, "mid");
  EXPECT_EQ(vb::GetSetting("telvora", "Defaut", "alpha"), "20");
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "absent", "def"), "def");
}

TEST(Settings, SectionNamesAreKeptWhole) {
  TestFolder dir;
  std::string base = "/home/marie/Généalogie/famille.tv2";
  vb::SaveSetting("Telvora", base, "PersonneAffichee", "12");
  vb::SaveSetting("Telvora", "Evénements\\BIRT", "1", "CHIL");
  // This name is the beginning of the base's path, but a slash makes no hierarchy: the two are
  // unrelated sections.
  vb::SaveSetting("Telvora", "/home/marie", "x", "other");
  EXPECT_EQ(vb::GetSetting("Telvora", base, "PersonneAffichee"), "12");
  EXPECT_EQ(vb::GetSetting("Telvora", "Evénements\\BIRT", "1"), "CHIL");
  EXPECT_EQ(vb::GetSetting("Telvora", "/home/marie/Généalogie", "PersonneAffichee"), "");
  // It survives a reload from the file.
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting("Telvora", base, "PersonneAffichee"), "12");
  // Accented letters fold too: É and é have the same upper case in the table that the index hashes
  // and compares with.
  EXPECT_EQ(vb::GetAllSettings("Telvora", "EVÉNEMENTS\\birt").size(), 1u);
}

TEST(Settings, DeleteKeyOrSection) {
  TestFolder dir;
  vb::SaveSetting("Telvora", "S", "a", "1");
  vb::SaveSetting("Telvora", "S", "b", "2");
  vb::DeleteSetting("Telvora", "S", "A");
  EXPECT_EQ(vb::GetAllSettings("Telvora", "S").size(), 1u);
  // Nothing is erased here, so nothing is written either; the next call leaves the key out and so
  // erases the whole section.
  vb::DeleteSetting("Telvora", "S", "nothing");
  vb::DeleteSetting("Telvora", "S");
  EXPECT_TRUE(vb::GetAllSettings("Telvora", "S").empty());
  vb::DeleteSetting("Telvora", "none");
  // The unnamed value is kept and listed like the others; an empty key
  // deletes the section.
  vb::SaveSetting("Telvora", "Rubrique ", "", "");
  // The blank at the end of the section name is part of it and must survive the file.
  vb::SaveSetting("Telvora", "Rubrique ", "KING", "");
  vb::ReloadSettingsStore();
  using Values = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(vb::GetAllSettings("Telvora", "Rubrique "), (Values{{"", ""}, {"KING", ""}}));
  vb::DeleteSetting("Telvora", "Rubrique ", "");
  EXPECT_TRUE(vb::GetAllSettings("Telvora", "Rubrique ").empty());
  // A key deleted then written again goes to the end.
  vb::SaveSetting("Telvora", "T", "x", "1");
  vb::SaveSetting("Telvora", "T", "y", "2");
  // Erasing takes the item out of the list, so the save that follows appends a new one instead of
  // replacing a value in place.
  vb::DeleteSetting("Telvora", "T", "x");
  vb::SaveSetting("Telvora", "T", "x", "3");
  auto all = vb::GetAllSettings("Telvora", "T");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].first, "y");
}

// A section found once is found again by the same names without a new
// look-up: it must not outlive its deletion, a reread of the file or a
// change of folder.
TEST(Settings, TheLastSectionFoundFollowsDeletionsRereadsAndFolders) {
  TestFolder dir;
  vb::SaveSetting("Telvora", "/b/A.tvd", "k", "1");
  EXPECT_EQ(vb::GetSetting("Telvora", "/b/A.tvd", "k"), "1");
  // The store still points at this section from the look-up above. DeleteSetting must forget that
  // pointer, or the next look-up would use an erased list item.
  vb::DeleteSetting("Telvora", "/b/A.tvd");
  EXPECT_EQ(vb::GetSetting("Telvora", "/b/A.tvd", "k", "absent"), "absent");
  vb::SaveSetting("Telvora", "/b/A.tvd", "k", "2");
  // These spellings differ from the remembered names, which are compared exactly, so the look-up
  // goes through the index and must reach the same section.
  EXPECT_EQ(vb::GetSetting("Telvora", "/B/a.TVD", "K"), "2");
  EXPECT_EQ(vb::GetAllSettings("Telvora", "/b/A.tvd").size(), 1u);

  const std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  vb::AtomicReplace(file, R"({"Telvora": {"/b/A.tvd": {"k": "3"}}})");
  // The folder has not changed, so without this call the store in memory would go on answering
  // "2".
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting("Telvora", "/b/A.tvd", "k"), "3");

  // Another folder is another store; a batch keeps the store it began with.
  const std::string premier = vb::ConfigFolder();
  const std::string autre = dir.File("autre");
  vb::MkDir(autre);
  {
    vb::SettingsBatch batch;
    ::setenv("TELVORA_CONFIG_DIR", vb::OsPath(autre).c_str(), 1);
    // The batch loaded the store when it began, and while it lives Load returns before asking for
    // the folder: the new variable has no effect yet.
    EXPECT_EQ(vb::GetSetting("Telvora", "/b/A.tvd", "k"), "3");
  }
  EXPECT_EQ(vb::ConfigFolder(), autre);
  // With the batch over, this look-up sees another folder, forgets the remembered section and
  // starts from an empty store.
  EXPECT_EQ(vb::GetSetting("Telvora", "/b/A.tvd", "k", "absent"), "absent");
  vb::SaveSetting("Telvora", "/b/A.tvd", "k", "4");
  ::setenv("TELVORA_CONFIG_DIR", vb::OsPath(premier).c_str(), 1);
  // Coming back rereads the first folder's file. It still holds "3", so the "4" went to the other
  // folder.
  EXPECT_EQ(vb::GetSetting("Telvora", "/b/A.tvd", "k"), "3");
}

TEST(Settings, BatchWritesOnce) {
  TestFolder dir;
  std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  {
    vb::SettingsBatch batch;
    vb::SaveSetting("Telvora", "Defaut", "a", "1");
    // Within a batch a save only marks the store as changed; the file is written when the batch
    // ends.
    EXPECT_FALSE(vb::FileExists(file));
  }
  EXPECT_TRUE(vb::FileExists(file));
  // Without the reload the value would come from memory and prove nothing about the file.
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "a"), "1");
}

TEST(Settings, SavingTheSameValueAgainLeavesTheFileAlone) {
  TestFolder dir;
  std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  vb::SaveSetting("Telvora", "Defaut", "Historique 0", "/b/A.tv2");
  // Marked, so that any rewrite shows even within the same second.
  vb::AtomicReplace(file, vb::ReadAll(file) + " ");
  vb::ReloadSettingsStore();
  // The added blank is valid JSON, so the store loads as sound, but Serialize ends at the closing
  // brace: any rewrite would lose the blank.
  const std::string avant = vb::ReadAll(file);
  vb::SaveSetting("Telvora", "DEFAUT", "historique 0", "/b/A.tv2");
  { vb::SettingsBatch batch; vb::SaveSetting("Telvora", "Defaut", "Historique 0", "/b/A.tv2"); }
  // Both saves found an equal value and returned before Write, so the batch was not marked as
  // changed and wrote nothing at its end.
  EXPECT_EQ(vb::ReadAll(file), avant);
  vb::SaveSetting("Telvora", "Defaut", "Historique 0", "/b/B.tv2");
  EXPECT_NE(vb::ReadAll(file), avant);
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 0"), "/b/B.tv2");
}

TEST(Settings, AKilledWriterLeavesTheLastCompleteStore) {
  TestFolder dir;
  vb::SaveSetting("Telvora", "Defaut", "Langue", "Français");
  std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  // A child writes settings in a loop and is killed at some point of it.
  for (int round = 0; round < 5; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The loop has no exit: the child ends only by the signal and never runs the rest of the
      // test.
      for (int i = 0;; ++i) vb::SaveSetting("Telvora", "Defaut", "k" + std::to_string(i % 50), std::string(2000, 'x'));
    }
    // The wait grows from 20 to 48 ms over the five rounds, so that the kill falls at different
    // moments.
    usleep(20000 + round * 7000);
    kill(pid, SIGKILL);
    int status;
    // The child must be gone before the file is read, so that nothing else is writing to the
    // folder.
    waitpid(pid, &status, 0);
    // The parent has its own copy of the store, which the child's saves do not touch; only a
    // reload shows what is on the disk.
    vb::ReloadSettingsStore();
    EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Langue"), "Français") << "round " << round;
    // A store cut in the middle would fail to parse and be set aside under this name.
    EXPECT_FALSE(vb::FileExists(file + ".damaged"));
  }
}

TEST(Settings, ADamagedStoreStartsEmptyAndIsKept) {
  TestFolder dir;
  std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  testing_support::WriteFile(file, "{ not json");
  vb::ReloadSettingsStore();
  // This look-up does the loading and the setting aside, so it must come before the check on the
  // file.
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Langue", "none"), "none");
  EXPECT_TRUE(vb::FileExists(file + ".damaged"));
}

// Files that parse but are not application -> sections -> keys -> texts are
// set aside as damaged, like unreadable ones; the store then works as new.
TEST(Settings, AFileOfAnotherShapeIsSetAsideAndTheStoreWorks) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a section that is a number", R"({"Telvora": {"Defaut": 5}})"},
      {"a section that is a text", R"({"Telvora": {"Defaut": "x"}})"},
      {"a section that is an array", R"({"Telvora": {"Defaut": ["a"]}})"},
      {"the application is a number", R"({"Telvora": 5})"},
      {"the application is an array", R"({"Telvora": []})"},
      {"a value that is a number", R"({"Telvora": {"Defaut": {"Langue": 5}}})"},
      {"a value that is null", R"({"Telvora": {"Defaut": {"Langue": null}}})"},
      {"a value that is an object", R"({"Telvora": {"Defaut": {"Langue": {}}}})"},
      {"the whole file is an array", R"([])"},
      {"the whole file is a text", R"("Telvora")"},
      {"an empty file", ""},
      {"100000 nested arrays", std::string(100000, '[') + std::string(100000, ']')},
      {"100000 nested objects",
       [] {
         // The outer three objects have the store's shape (the file, an application k, a section
         // k). From the fourth on they are only counted as skipped, so the depth costs no stack.
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "{\"k\":";
         s += "\"v\"";
         s += std::string(100000, '}');
         return s;
       }()},
  };
  for (const auto& [what, text] : cases) {
    // A new folder for each case: in a shared one the name ending in .damaged would be taken and
    // the next file would go to .damaged-2.
    TestFolder dir;
    std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
    testing_support::WriteFile(file, text);
    vb::ReloadSettingsStore();
    EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Langue", "none"), "none") << what;
    EXPECT_TRUE(vb::FileExists(file + ".damaged")) << what;
    EXPECT_EQ(vb::ReadAll(file + ".damaged"), text) << what;
    // The damaged file has been moved away, so this save must be able to make the application, the
    // section and the file anew.
    EXPECT_NO_THROW(vb::SaveSetting("Telvora", "Defaut", "Langue", "Français")) << what;
    EXPECT_NO_THROW(vb::DeleteSetting("Telvora", "Defaut", "Autre")) << what;
    vb::ReloadSettingsStore();
    EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Langue"), "Français") << what;
  }
}

// Every byte of Windows-1252 in names and values comes back from the file,
// the file being JSON in UTF-8 that any reader takes.
TEST(Settings, EveryByteComesBackFromTheFile) {
  TestFolder dir;
  std::string every;
  // Byte 0 is left out. The others take AppendQuoted through its escapes and both UTF-8 lengths: é
  // (E9) becomes C3 A9, and € (80) becomes E2 82 AC.
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  vb::SaveSetting("Telvora", every, every, every + every);
  vb::SaveSetting("Telvora", "Defaut", "Vide", "");
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting("Telvora", every, every), every + every);
  // The default stands in for an absent key only; a stored empty text is returned as it is.
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Vide", "absent"), "");
  EXPECT_EQ(vb::TakeSetAsideSettingsFile(), "");
  // A plain parse that does not go through the store's own Reader, so an error made alike in
  // writing and reading would show.
  const auto lu = nlohmann::json::parse(vb::ReadAll(vb::JoinPath(vb::ConfigFolder(), "settings.json")));
  EXPECT_EQ(lu["Telvora"][cp1252::ToUtf8(every)][cp1252::ToUtf8(every)], cp1252::ToUtf8(every + every));
}

// Damage costs only what is damaged: every value of the store's shape read
// before a syntax error, or beside values of another kind, is kept; the file
// is set aside whole, said once, and the store is written anew.
TEST(Settings, ADamagedStoreKeepsEveryValueOfItsShape) {
  struct Cas {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, std::string>> kept;  // of the section Defaut
  };
  // Stops after a comma, inside the section, so that each case supplies the rest of the text.
  const std::string debut = R"({"Telvora": {"Defaut": {"Langue": "Français", )";
  // A text inside a skipped container is lost with it, such as "i" in "g". In the file cut short,
  // Travail has no closing quote, so its value never reaches the store.
  const Cas cases[] = {
      {"a number among the texts", debut + R"("Fréquence Sauvegarde": 15, "Travail": "/home/m"}}})",
       {{"Langue", "Français"}, {"Travail", "/home/m"}}},
      {"values of every other kind",
       debut + R"("a": true, "b": null, "c": 1.5, "d": ["x", {"e": "f"}], "g": {"h": "i"}, "Travail": "/t"},)"
               R"( "Evénements\BIRT": 7}, "Autre": [1]})",
       {{"Langue", "Français"}, {"Travail", "/t"}}},
      {"a file cut short", debut + R"("Travail": "/home/m)", {{"Langue", "Français"}}},
      {"garbage after the store", debut + R"("Travail": "/t"}}} et la suite)", {{"Langue", "Français"}, {"Travail", "/t"}}},
  };
  for (const Cas& c : cases) {
    TestFolder dir;
    const std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
    // The file is UTF-8, while names and values in the program are Windows-1252.
    const std::string text = cp1252::ToUtf8(c.text);
    testing_support::WriteFile(file, text);
    vb::ReloadSettingsStore();
    EXPECT_EQ(vb::GetAllSettings("Telvora", "Defaut"), c.kept) << c.what;
    // The name is handed over once and cleared. Reloading clears it too, so it must be taken after
    // the look-up and before the next reload.
    EXPECT_EQ(vb::TakeSetAsideSettingsFile(), file + ".damaged") << c.what;
    EXPECT_EQ(vb::TakeSetAsideSettingsFile(), "") << c.what;
    EXPECT_EQ(vb::ReadAll(file + ".damaged"), text) << c.what;
    // What was kept is on the disk, and the store is sound again.
    vb::ReloadSettingsStore();
    EXPECT_EQ(vb::GetAllSettings("Telvora", "Defaut"), c.kept) << c.what;
    EXPECT_EQ(vb::TakeSetAsideSettingsFile(), "") << c.what;
  }
}

TEST(Settings, ASecondDamagedStoreIsSetAsideBesideTheFirst) {
  TestFolder dir;
  const std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  // Each text breaks at the digit, where a name should stand, so nothing is kept and no new
  // settings.json is written in its place.
  for (const char* text : {"{ 1", "{ 2", "{ 3"}) {
    testing_support::WriteFile(file, text);
    vb::ReloadSettingsStore();
    // Each file needs its look-up: this is what moves it aside before the next round writes to the
    // same name.
    EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Langue", "none"), "none");
  }
  // The first free name is taken: .damaged, then -2, then -3. Only the last is told, as each
  // reload forgot the one before.
  EXPECT_EQ(vb::TakeSetAsideSettingsFile(), file + ".damaged-3");
  EXPECT_EQ(vb::ReadAll(file + ".damaged"), "{ 1");
  EXPECT_EQ(vb::ReadAll(file + ".damaged-2"), "{ 2");
  EXPECT_EQ(vb::ReadAll(file + ".damaged-3"), "{ 3");
}

TEST(Settings, AStoreOfTheRightShapeWrittenByHandIsRead) {
  TestFolder dir;
  std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  // Empty applications and sections have the right shape, so they do not count as damage.
  testing_support::WriteFile(file, cp1252::ToUtf8(R"({"Telvora": {"Defaut": {"Langue": "Français", "B": ""},)"
                                                     R"( "Vide": {}}, "Autre": {}})"));
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting("Telvora", "defaut", "LANGUE"), "Français");
  EXPECT_EQ(vb::GetAllSettings("Telvora", "Defaut").size(), 2u);
  EXPECT_FALSE(vb::FileExists(file + ".damaged"));
  vb::SaveSetting("Telvora", "Vide", "k", "1");
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting("Telvora", "Vide", "k"), "1");
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "B", "absent"), "");
}

TEST(Settings, ManyKeysAreKeptInOrderAndFoundWithoutRegardToCase) {
  TestFolder dir;
  const int n = 100000;
  {
    // Without the batch each of the 100000 saves would write the whole store again.
    vb::SettingsBatch batch;
    for (int i = 0; i < n; ++i) vb::SaveSetting("Telvora", "Grand", "Clé" + std::to_string(i), std::to_string(i));
  }
  vb::ReloadSettingsStore();
  // The index is rebuilt as the file is read, so this also checks folding on names that came from
  // the disk.
  EXPECT_EQ(vb::GetSetting("Telvora", "GRAND", "CLÉ77777"), "77777");
  vb::DeleteSetting("Telvora", "Grand", "clé5");
  auto all = vb::GetAllSettings("Telvora", "Grand");
  ASSERT_EQ(all.size(), static_cast<size_t>(n - 1));
  // With Clé5 gone, the later keys move up by one: position 5 now holds Clé6, and the last is
  // still Clé99999.
  EXPECT_EQ(all[5].first, "Clé6");
  EXPECT_EQ(all.back().second, std::to_string(n - 1));
}

}  // namespace
