#include "platform/settings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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
  vb::SaveSetting("Telvora", "/home/marie", "x", "other");
  EXPECT_EQ(vb::GetSetting("Telvora", base, "PersonneAffichee"), "12");
  EXPECT_EQ(vb::GetSetting("Telvora", "Evénements\\BIRT", "1"), "CHIL");
  EXPECT_EQ(vb::GetSetting("Telvora", "/home/marie/Généalogie", "PersonneAffichee"), "");
  // It survives a reload from the file.
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting("Telvora", base, "PersonneAffichee"), "12");
  EXPECT_EQ(vb::GetAllSettings("Telvora", "EVÉNEMENTS\\birt").size(), 1u);
}

TEST(Settings, DeleteKeyOrSection) {
  TestFolder dir;
  vb::SaveSetting("Telvora", "S", "a", "1");
  vb::SaveSetting("Telvora", "S", "b", "2");
  vb::DeleteSetting("Telvora", "S", "A");
  EXPECT_EQ(vb::GetAllSettings("Telvora", "S").size(), 1u);
  vb::DeleteSetting("Telvora", "S", "nothing");
  vb::DeleteSetting("Telvora", "S");
  EXPECT_TRUE(vb::GetAllSettings("Telvora", "S").empty());
  vb::DeleteSetting("Telvora", "none");
  // A key deleted then written again goes to the end.
  vb::SaveSetting("Telvora", "T", "x", "1");
  vb::SaveSetting("Telvora", "T", "y", "2");
  vb::DeleteSetting("Telvora", "T", "x");
  vb::SaveSetting("Telvora", "T", "x", "3");
  auto all = vb::GetAllSettings("Telvora", "T");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].first, "y");
}

TEST(Settings, BatchWritesOnce) {
  TestFolder dir;
  std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  {
    vb::SettingsBatch batch;
    vb::SaveSetting("Telvora", "Defaut", "a", "1");
    EXPECT_FALSE(vb::FileExists(file));
  }
  EXPECT_TRUE(vb::FileExists(file));
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "a"), "1");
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
      for (int i = 0;; ++i) vb::SaveSetting("Telvora", "Defaut", "k" + std::to_string(i % 50), std::string(2000, 'x'));
    }
    usleep(20000 + round * 7000);
    kill(pid, SIGKILL);
    int status;
    waitpid(pid, &status, 0);
    vb::ReloadSettingsStore();
    EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Langue"), "Français") << "round " << round;
    EXPECT_FALSE(vb::FileExists(file + ".damaged"));
  }
}

TEST(Settings, ADamagedStoreStartsEmptyAndIsKept) {
  TestFolder dir;
  std::string file = vb::JoinPath(vb::ConfigFolder(), "settings.json");
  testing_support::WriteFile(file, "{ not json");
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Langue", "none"), "none");
  EXPECT_TRUE(vb::FileExists(file + ".damaged"));
}

}  // namespace
