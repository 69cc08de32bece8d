#include "platform/files.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "testing/test_folder.h"

namespace {

using testing_support::ReadFile;
using testing_support::TestFolder;
using testing_support::WriteFile;

int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(BinaryFile, PositionsCountFromOne) {
  TestFolder dir;
  vb::BinaryFile f;
  f.Open(dir.File("base.bin"));
  f.Put(1, "ABCD");
  f.Put(3, "xy");
  EXPECT_EQ(f.Get(1, 4), "ABxy");
  EXPECT_EQ(f.Lof(), 4);
  // Past the end: a write grows the file with NULs, a read gives NULs.
  f.Put(10, "Z");
  EXPECT_EQ(f.Lof(), 10);
  EXPECT_EQ(f.Get(4, 7), std::string("y\0\0\0\0\0Z", 7));
  EXPECT_EQ(f.Get(20, 3), std::string(3, '\0'));
  EXPECT_EQ(f.GetAvailable(9, 5), std::string("\0Z", 2));
  f.Flush();
  f.Close();
  EXPECT_EQ(ReadFile(dir.File("base.bin")), std::string("ABxy\0\0\0\0\0Z", 10));
}

TEST(BinaryFile, Errors) {
  TestFolder dir;
  vb::BinaryFile f;
  EXPECT_EQ(ErrorOf([&] { f.Open(dir.File("absent.bin"), vb::BinaryFile::Mode::ReadOnly); }), 53);
  EXPECT_EQ(ErrorOf([&] { f.Open(dir.File("absent.bin"), vb::BinaryFile::Mode::ReadWrite, false); }), 53);
  EXPECT_FALSE(vb::FileExists(dir.File("absent.bin")));
  EXPECT_EQ(ErrorOf([&] { f.Open(dir.File("no/such/folder/x.bin")); }), 76);
  f.Open(dir.File("x.bin"));
  EXPECT_EQ(ErrorOf([&] { f.Open(dir.File("x.bin")); }), 55);
  EXPECT_EQ(ErrorOf([&] { f.Get(0, 1); }), 52);
}

TEST(BinaryFile, AccentedPathsReachTheDisk) {
  TestFolder dir;
  std::string path = dir.File("Généalogie é.tv2");
  vb::BinaryFile f;
  f.Open(path);
  f.Put(1, "x");
  f.Close();
  EXPECT_TRUE(vb::FileExists(path));
  auto names = vb::DirList(dir.File("*.TV2"));
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "Généalogie é.tv2");
}

TEST(LineReader, EveryLineEnd) {
  struct Case { std::string bytes; std::vector<std::string> lines; } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\rb\n\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\xEF\xBB\xBF" "first\r\n", {"first"}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) {
    vb::LineReader r;
    r.OpenBytes(c.bytes);
    std::vector<std::string> got;
    std::string line;
    while (r.ReadLine(line)) got.push_back(line);
    EXPECT_EQ(got, c.lines) << "input of " << c.bytes.size() << " bytes";
  }
}

TEST(TextWriter, LinesEndWithCrLfAndAtomicReplaceKeepsTheOldFileUntilClose) {
  TestFolder dir;
  std::string path = dir.File("liste.txt");
  WriteFile(path, "old");
  {
    vb::TextWriter w;
    w.Open(path, false, true);
    w.Print("un");
    w.Print("deux");
    EXPECT_EQ(ReadFile(path), "old");
    w.Close();
  }
  EXPECT_EQ(ReadFile(path), "un\r\ndeux\r\n");
  {
    // Never closed: the old file stays and no temporary is left behind.
    vb::TextWriter w;
    w.Open(path, false, true);
    w.Print("perdu");
  }
  EXPECT_EQ(ReadFile(path), "un\r\ndeux\r\n");
  EXPECT_EQ(vb::DirList(dir.File("*")).size(), 1u);
}

TEST(FileOps, KillNameCopyDir) {
  TestFolder dir;
  WriteFile(dir.File("a.tv2"), "A");
  WriteFile(dir.File("b.log"), "B");
  vb::FileCopy(dir.File("a.tv2"), dir.File("a.sav"));
  EXPECT_EQ(ReadFile(dir.File("a.sav")), "A");
  EXPECT_EQ(ErrorOf([&] { vb::Name(dir.File("a.sav"), dir.File("b.log")); }), 58);
  vb::Name(dir.File("a.sav"), dir.File("c.sav"));
  EXPECT_FALSE(vb::FileExists(dir.File("a.sav")));
  EXPECT_EQ(vb::Dir(dir.File("*.sav")), "c.sav");
  EXPECT_EQ(vb::Dir(), "");
  vb::Kill(dir.File("c.sav"));
  EXPECT_EQ(ErrorOf([&] { vb::Kill(dir.File("c.sav")); }), 53);
  EXPECT_EQ(ErrorOf([&] { vb::FileCopy(dir.File("none"), dir.File("x")); }), 53);
  vb::MkDir(dir.File("sous"));
  EXPECT_TRUE(vb::DirExists(dir.File("sous")));
  EXPECT_EQ(ErrorOf([&] { vb::MkDir(dir.File("sous")); }), 75);
  EXPECT_EQ(vb::FileLen(dir.File("a.tv2")), 1);
}

TEST(FileOps, Patterns) {
  EXPECT_TRUE(vb::MatchesPattern("Français.mes", "*.mes"));
  EXPECT_TRUE(vb::MatchesPattern("english.MES", "*.mes"));
  EXPECT_FALSE(vb::MatchesPattern("a.mesx", "*.mes"));
  EXPECT_TRUE(vb::MatchesPattern("Crittest.tmp", "Crit*.tmp"));
  EXPECT_TRUE(vb::MatchesPattern("abc", "a?c"));
  EXPECT_TRUE(vb::MatchesPattern("README", "*.*"));
}

}  // namespace
