#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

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
  // Into the caller's bytes: what there is, the rest left as it was.
  char octets[6] = {'-', '-', '-', '-', '-', '-'};
  EXPECT_EQ(f.Read(2, octets, 3), 3u);
  EXPECT_EQ(f.Read(9, octets + 3, 3), 2u);
  EXPECT_EQ(std::string(octets, 6), std::string("Bxy\0Z-", 6));
  EXPECT_EQ(f.Read(11, octets, 6), 0u);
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

// Reads come from a mapping of the file: each of these writes must be seen
// by the next read of the same bytes, wherever the write lands.
TEST(BinaryFile, ReadsSeeEveryWrite) {
  TestFolder dir;
  vb::BinaryFile f;
  f.Open(dir.File("base.bin"));
  EXPECT_EQ(f.GetAvailable(1, 10), "");
  std::string model(200000, '\0');
  for (size_t i = 0; i < model.size(); ++i) model[i] = static_cast<char>('a' + i % 26);
  f.Put(1, model);
  EXPECT_EQ(f.Get(1, model.size()), model);  // maps the file
  struct Write { int64_t position; std::string bytes; } writes[] = {
      {1, "HEAD"},                              // in place at the start
      {65535, "across"},                        // across a 64 KB boundary
      {199998, "end+grow"},                     // over the end, growing the file
      {200006 + 5, "gap"},                      // past the end, leaving zeros between
      {3 * 1024 * 1024, "far beyond the map"},  // beyond what the mapping spans
  };
  for (const Write& w : writes) {
    f.Put(w.position, w.bytes);
    size_t end = static_cast<size_t>(w.position - 1) + w.bytes.size();
    if (model.size() < end) model.resize(end, '\0');
    model.replace(static_cast<size_t>(w.position - 1), w.bytes.size(), w.bytes);
    EXPECT_EQ(f.Get(w.position, w.bytes.size()), w.bytes) << w.bytes;
    EXPECT_EQ(f.GetAvailable(1, model.size() + 100), model) << w.bytes;
    EXPECT_EQ(f.Lof(), static_cast<int64_t>(model.size()));
  }
  EXPECT_EQ(f.Get(200006, 8), std::string(5, '\0') + "gap");
  // A shorter file reads short at its new end, and grows again.
  f.Truncate(70000);
  EXPECT_EQ(f.GetAvailable(69995, 100), model.substr(69994, 6));
  EXPECT_EQ(f.Get(69999, 4), model.substr(69998, 2) + std::string(2, '\0'));
  f.Put(70001, "Z");
  EXPECT_EQ(f.GetAvailable(69999, 10), model.substr(69998, 2) + "Z");
  f.Close();
  EXPECT_EQ(ReadFile(dir.File("base.bin")), model.substr(0, 70000) + "Z");
}

TEST(BinaryFile, FindsAByteUpToTheEndOrTheLimit) {
  TestFolder dir;
  std::string bytes(70000, 'x');
  bytes.append("#tail#");
  WriteFile(dir.File("t.bin"), bytes);
  vb::BinaryFile f;
  f.Open(dir.File("t.bin"), vb::BinaryFile::Mode::ReadOnly);
  struct Case { int64_t position; size_t limit; int64_t found; } cases[] = {
      {1, 100000, 70001},      // across pages
      {70001, 1, 70001},       // the first byte
      {70002, 100, 70006},     // the next one
      {1, 70000, 0},           // not within the limit
      {70007, 10, 0},          // at the end of the file
      {500000, 10, 0},         // past the end
  };
  for (const Case& c : cases) EXPECT_EQ(f.Find(c.position, '#', c.limit), c.found) << c.position << " " << c.limit;
}

TEST(BinaryFile, HeldAppendsReachTheFileBeforeAnythingElseSeesIt) {
  TestFolder dir;
  const std::string chemin = dir.File("base.bin");
  vb::BinaryFile f;
  f.Open(chemin);
  f.Put(1, "HEADER");
  f.HoldAppends(16);
  f.Put(7, "abc");
  f.Put(10, "def");
  EXPECT_EQ(ReadFile(chemin), "HEADER") << "held in memory";
  // A read before them leaves them held; a read that reaches them writes them.
  EXPECT_EQ(f.Get(1, 6), "HEADER");
  EXPECT_EQ(ReadFile(chemin), "HEADER");
  EXPECT_EQ(f.Get(5, 4), "ERab");
  EXPECT_EQ(ReadFile(chemin), "HEADERabcdef");
  // A write elsewhere goes after them, in the order of the writes.
  f.Put(13, "ghi");
  f.Put(1, "h");
  EXPECT_EQ(ReadFile(chemin), "hEADERabcdefghi");
  // Full: written in one go; Find and Lof see what is held.
  f.Put(16, std::string(15, 'x'));
  EXPECT_EQ(ReadFile(chemin), "hEADERabcdefghi");
  f.Put(31, "yy");
  EXPECT_EQ(ReadFile(chemin).size(), 30u);
  EXPECT_EQ(f.Find(1, 'y', 100), 31);
  f.Put(33, "z");
  EXPECT_EQ(f.Lof(), 33);
  f.Put(34, "!");
  f.Close();
  EXPECT_EQ(ReadFile(chemin), "hEADERabcdefghi" + std::string(15, 'x') + "yyz!");
  // Dropped: never written; 0 writes what is held and holds no more.
  f.Open(chemin);
  f.HoldAppends(8);
  f.Put(35, "lost");
  f.DropHeldAppends();
  f.Put(35, "kept");
  f.HoldAppends(0);
  EXPECT_EQ(ReadFile(chemin).substr(34), "kept");
  f.Put(39, "+");
  EXPECT_EQ(ReadFile(chemin).substr(34), "kept+");
}

TEST(BinaryFile, SeesWhatAnotherProgramDidToTheFile) {
  TestFolder dir;
  std::string path = dir.File("partage.bin");
  WriteFile(path, std::string(100000, 'a'));
  vb::BinaryFile f;
  f.Open(path, vb::BinaryFile::Mode::ReadOnly);
  EXPECT_EQ(f.Get(99999, 2), "aa");
  vb::BinaryFile other;
  other.Open(path);
  other.Put(100001, "grown");
  EXPECT_EQ(f.GetAvailable(99999, 20), "aagrown");
  // Cut short behind its back: the mapped pages past the new end are gone,
  // and a read there gives zeros or ends at the end rather than bringing the
  // program down.
  other.Truncate(10);
  std::string cut = f.GetAvailable(5, 10);
  EXPECT_EQ(cut.substr(0, 6), "aaaaaa");
  EXPECT_EQ(cut.find_first_not_of('\0', 6), std::string::npos);
  EXPECT_EQ(f.Get(50000, 3), std::string(3, '\0'));
  EXPECT_EQ(f.Find(1, 'g', 200000), 0);
}

// Read and Find take a shorter way inside what the file is known to hold
// and the mapping spans: in each state of the file they give what Get and a
// byte search of Get's bytes give, at the edges of those spans.
TEST(BinaryFile, ReadAndFindAgreeWithGetInEveryStateOfTheFile) {
  TestFolder dir;
  const std::string chemin = dir.File("etats.bin");
  std::string model(70000, '\0');
  for (size_t i = 0; i < model.size(); ++i) model[i] = static_cast<char>('a' + i % 26);
  model[69990] = '#';
  WriteFile(chemin, model);
  vb::BinaryFile f;
  f.Open(chemin);
  vb::BinaryFile other;
  other.Open(chemin);
  // `taille`: the bytes the file holds with what is held (Lof would write
  // the held bytes).
  const auto verifier = [&](const std::string& etat, int64_t taille) {
    const int64_t positions[] = {1, 2, 4096, 69985, 69990, taille - 3, taille, taille + 1, taille + 50};
    const size_t longueurs[] = {0, 1, 7, 12, 100, 5000};
    for (int64_t p : positions)
      for (size_t n : longueurs) {
        if (p < 1) continue;
        // A peek writes nothing held and asks nothing: it goes before the
        // read, which is the one that meets the held bytes. A prefetch
        // changes nothing.
        std::string vu(n, '-');
        const bool peek = f.Peek(p, vu.data(), n);
        f.Prefetch(p);
        std::string lu(n, '-');
        const size_t compte = f.Read(p, lu.data(), n);
        const std::string attendu = f.GetAvailable(p, n);
        if (peek) {
          EXPECT_EQ(vu, attendu) << etat << " " << p << " " << n;
        }
        EXPECT_EQ(lu.substr(0, compte), attendu) << etat << " " << p << " " << n;
        EXPECT_EQ(lu.substr(compte), std::string(n - compte, '-')) << etat << " " << p << " " << n;
        const size_t diese = attendu.find('#');
        EXPECT_EQ(f.Find(p, '#', n), diese == std::string::npos ? 0 : p + static_cast<int64_t>(diese))
            << etat << " " << p << " " << n;
      }
  };
  EXPECT_EQ(f.Get(1, 4), "abcd");  // maps the file
  verifier("mapped", 70000);
  f.HoldAppends(64);
  f.Put(70001, "held#bytes");
  std::string vu(10, '-');
  EXPECT_FALSE(f.Peek(70001, vu.data(), vu.size())) << "held bytes are not in the file yet";
  EXPECT_EQ(other.GetAvailable(70001, 10), "") << "a peek writes nothing held";
  verifier("with held appends", 70010);
  f.HoldAppends(0);
  other.Put(70011, "grown by another#");
  verifier("grown by another", 70027);
  // Cut behind its back, before the size is asked again: both read what the
  // pages still show, or nothing where no page is left.
  const auto sans_taille = [&](int64_t p, const std::string& etat) {
    std::string lu(20, '-');
    const size_t compte = f.Read(p, lu.data(), lu.size());
    EXPECT_EQ(lu.substr(0, compte), f.GetAvailable(p, 20)) << etat;
  };
  other.Truncate(69995);
  sans_taille(69990, "cut, same page");
  verifier("cut by another", 69995);
  f.Put(80000, "#far");
  verifier("grown with a gap", 80003);
  other.Truncate(10);
  sans_taille(50000, "cut, no page left");
  sans_taille(5, "cut, first page");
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
    // Read again as views into the bytes.
    r.OpenView(c.bytes);
    got.clear();
    std::string_view view;
    while (r.ReadLine(view)) got.emplace_back(view);
    EXPECT_EQ(got, c.lines) << "views of " << c.bytes.size() << " bytes";
  }
}

// Lines of every mix of ends, long and short, read as a plain split reads them.
TEST(LineReader, CrLfOnlyKeepsALoneCrOrLfInItsLine) {
  struct Case { std::string bytes; std::vector<std::string> lines; } cases[] = {
      {"a\r\nb\nc\rd\r\n", {"a", "b\nc\rd"}},
      {"a\r\r\n\n\r\n", {"a\r", "\n"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n", {"a\n"}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) {
    vb::LineReader r;
    r.OpenView(c.bytes);
    r.CrLfOnly();
    std::vector<std::string> got;
    std::string_view view;
    while (r.ReadLine(view)) got.emplace_back(view);
    EXPECT_EQ(got, c.lines) << "input of " << c.bytes.size() << " bytes";
  }
}

TEST(LineReader, AnyMixOfLineEndsReadsAsASplitAtEachEnd) {
  std::mt19937 random(3);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % (round < 250 ? 40 : 5000));
    for (int i = 0; i < length; ++i) {
      const unsigned r = random() % 10;
      bytes += r == 0 ? '\r' : r == 1 ? '\n' : r == 2 ? '\0' : static_cast<char>('a' + r);
    }
    std::vector<std::string> expected;
    size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < bytes.size()) {
      size_t j = i;
      while (j < bytes.size() && bytes[j] != '\r' && bytes[j] != '\n') ++j;
      expected.push_back(bytes.substr(i, j - i));
      if (j < bytes.size() && j + 1 < bytes.size() && (bytes[j + 1] == '\r' || bytes[j + 1] == '\n') &&
          bytes[j + 1] != bytes[j])
        ++j;
      i = j + 1;
    }
    vb::LineReader r;
    r.OpenView(bytes);
    std::vector<std::string> got;
    std::string_view view;
    while (r.ReadLine(view)) got.emplace_back(view);
    ASSERT_EQ(got, expected) << round;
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

TEST(PieceWriter, WritesEndOnWholePiecesAndTheRestGoesAtTheClose) {
  TestFolder dir;
  const std::string path = dir.File("page.htm");
  WriteFile(path, std::string(100, 'v'));  // an earlier file is emptied
  vb::PieceWriter w(16);
  w.Open(path);
  EXPECT_EQ(ReadFile(path), "");
  w.Write("0123456789");
  EXPECT_EQ(ReadFile(path), "") << "less than a piece is held";
  w.Print("abcdefghijklmnopqrstuvwxy");  // 37 bytes in all
  EXPECT_EQ(ReadFile(path), "0123456789abcdefghijklmnopqrstuv");
  w.Write(std::string(40, 'z'));  // 77 in all
  EXPECT_EQ(ReadFile(path).size(), 64u);
  w.Close();
  const std::string all = "0123456789abcdefghijklmnopqrstuvwxy\r\n" + std::string(40, 'z');
  EXPECT_EQ(ReadFile(path), all);
  // Abandoned, what was held still reaches the file; a full disk raises
  // the file error and leaves the writer closed.
  w.Open(path);
  w.Print("<HTML>");
  w.Abandon();
  EXPECT_EQ(ReadFile(path), "<HTML>\r\n");
  w.Open("/dev/full");
  w.Write("x");
  EXPECT_NE(ErrorOf([&] { w.Write(std::string(20, 'y')); }), 0);
  EXPECT_FALSE(w.IsOpen());
  EXPECT_EQ(ErrorOf([&] { w.Write("x"); }), vb::ErrBadFileNameOrNumber);
}

TEST(RenameOver, AChildKilledAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
  // Where the child replacing the file is killed: while it writes the new
  // file beside the target, or once a step of RenameOver is done.
  struct Cas {
    bool pendantEcriture;
    vb::ReplaceStep etape;
    bool nouveau;  // the name gives the new file afterwards
  };
  const Cas cas[] = {
      {true, vb::ReplaceStep::Flushed, false},
      {false, vb::ReplaceStep::Flushed, false},
      {false, vb::ReplaceStep::Renamed, true},
      {false, vb::ReplaceStep::FolderFlushed, true},
  };
  // Large enough to take many writes, so that a half-written file shows.
  const std::string ancien(300000, 'a');
  std::string nouveau;
  for (int i = 0; nouveau.size() < 500000; ++i) nouveau += "ligne " + std::to_string(i) + "\r\n";
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.pendantEcriture ? -1 : static_cast<int>(c.etape));
    TestFolder dir;
    const std::string cible = dir.File("Famille é.tv2");
    WriteFile(cible, ancien);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      if (c.pendantEcriture) {
        vb::TextWriter w;
        w.Open(cible, false, true);
        w.Write(std::string_view(nouveau).substr(0, nouveau.size() / 2));
        ::raise(SIGKILL);
      }
      const std::string beside = vb::PathBeside(cible);
      WriteFile(beside, nouveau);
      static vb::ReplaceStep arret;
      arret = c.etape;
      vb::SetReplaceStepWatcher([](vb::ReplaceStep e) {
        if (e == arret) ::raise(SIGKILL);
      });
      vb::RenameOver(beside, cible);
      ::_exit(0);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL);
    ASSERT_TRUE(vb::FileExists(cible));
    EXPECT_TRUE(ReadFile(cible) == (c.nouveau ? nouveau : ancien));
  }
}

TEST(RenameOver, AFailureLeavesTheTargetAndTheWrittenFile) {
  TestFolder dir;
  const std::string cible = dir.File("base.tv2");
  WriteFile(cible, "ancien");
  // Missing written file: error 53, the target untouched.
  EXPECT_EQ(ErrorOf([&] { vb::RenameOver(dir.File("absent"), cible); }), 53);
  EXPECT_EQ(ReadFile(cible), "ancien");
  // A folder stands under the name: it is never deleted to make room.
  vb::MkDir(dir.File("dossier"));
  const std::string ecrit = vb::PathBeside(dir.File("dossier"));
  WriteFile(ecrit, "nouveau");
  EXPECT_NE(ErrorOf([&] { vb::RenameOver(ecrit, dir.File("dossier")); }), 0);
  EXPECT_TRUE(vb::DirExists(dir.File("dossier")));
  EXPECT_EQ(ReadFile(ecrit), "nouveau");
  // A good one: the new bytes under the name, nothing left beside.
  const std::string beside = vb::PathBeside(cible);
  EXPECT_NE(beside, vb::PathBeside(cible));
  WriteFile(beside, "nouveau");
  vb::RenameOver(beside, cible);
  EXPECT_EQ(ReadFile(cible), "nouveau");
  EXPECT_FALSE(vb::FileExists(beside));
}

// A write past the size the system allows the file (a full disk, a file
// too big) is error 61 from every writer, and an atomic writer leaves
// the old file as it was.
TEST(Files, AWritePastTheAllowedSizeIsADiskFull) {
  TestFolder dir;
  const std::string cible = dir.File("cible.txt");
  const std::string gros(20000, 'x');
  struct Cas {
    const char* nom;
    std::function<void()> ecrire;
  } const cas[] = {
      {"BinaryFile", [&] {
         vb::BinaryFile f;
         f.Open(cible);
         f.Put(1, gros);
       }},
      {"TextWriter", [&] {
         vb::TextWriter w;
         w.Open(cible);
         w.Print(gros);
         w.Close();
       }},
      {"TextWriter atomic", [&] {
         vb::TextWriter w;
         w.Open(cible, false, true);
         w.Print(gros);
         w.Close();
       }},
      {"PieceWriter", [&] {
         vb::PieceWriter w(4096);
         w.Open(cible);
         w.Print(gros);
         w.Close();
       }},
      {"AtomicReplace", [&] { vb::AtomicReplace(cible, gros); }},
  };
  for (const Cas& c : cas) {
    WriteFile(cible, "ancien");
    int erreur = 0;
    {
      testing_support::FileSizeLimit plein(8192);
      erreur = ErrorOf(c.ecrire);
    }
    EXPECT_EQ(erreur, vb::ErrDiskFull) << c.nom;
    if (std::string(c.nom).find("tomic") != std::string::npos) EXPECT_EQ(ReadFile(cible), "ancien") << c.nom;
  }
}

// A writer whose caller goes on after a failed write (a line left out)
// still fails at Close: the atomic one leaves the old file, nothing beside.
TEST(TextWriter, AFailedWriteFailsTheCloseEvenWhenLaterWritesSucceed) {
  TestFolder dir;
  const std::string cible = dir.File("liste.txt");
  for (const bool atomique : {true, false}) {
    WriteFile(cible, "ancien");
    vb::TextWriter w;
    w.Open(cible, false, atomique);
    {
      testing_support::FileSizeLimit plein(4096);
      EXPECT_EQ(ErrorOf([&] { w.Print(std::string(20000, 'x')); }), vb::ErrDiskFull) << atomique;
    }
    w.Print("la suite");
    EXPECT_EQ(ErrorOf([&] { w.Close(); }), vb::ErrDiskFull) << atomique;
    EXPECT_FALSE(w.IsOpen());
    if (atomique) {
      EXPECT_TRUE(ReadFile(cible) == "ancien");
      EXPECT_EQ(testing_support::FilesUnder(dir.Path()).size(), 1u);
    }
  }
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

TEST(FileOps, ReadAllGivesEveryByteOfSmallAndLargeFiles) {
  TestFolder dossier;
  for (size_t taille : {size_t{0}, size_t{1}, size_t{65537}, (size_t{21} << 20) + 12345}) {
    std::string octets(taille, '\0');
    for (size_t i = 0; i < taille; ++i) octets[i] = static_cast<char>((i * 7919) >> 3);
    const std::string chemin = dossier.File("f" + std::to_string(taille));
    WriteFile(chemin, octets);
    EXPECT_TRUE(vb::ReadAll(chemin) == octets) << taille;
  }
}

TEST(LineReader, BytesKeptByTheCallerAreReadWithoutACopyAsOftenAsWanted) {
  const std::string octets = "\xEF\xBB\xBFun\r\ndeux\nfin";
  for (int passe = 0; passe < 2; ++passe) {
    vb::LineReader lecteur;
    lecteur.OpenView(octets);
    std::string l, lues;
    while (lecteur.ReadLine(l)) lues += l + "|";
    EXPECT_EQ(lues, "un|deux|fin|");
  }
}
