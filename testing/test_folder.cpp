#include "testing/test_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace fs = std::filesystem;

namespace testing_support {

TestFolder::TestFolder() {
  // TELVORA_TEST_FOLDER_NAME puts a name of its own in the folder's (an
  // accent and a blank, for a run of the outputs in such a folder).
  const char* nom = std::getenv("TELVORA_TEST_FOLDER_NAME");
  std::string tmpl = (fs::temp_directory_path() / ("telvora-test-" + std::string(nom ? nom : "") + "XXXXXX")).string();
  char* made = ::mkdtemp(tmpl.data());
  if (!made) std::abort();
  path_ = vb::ProgramPath(fs::path(made));
  previousDir_ = fs::current_path().string();
  fs::create_directories(fs::path(made) / "config");
  fs::create_directories(fs::path(made) / "data");
  ::setenv("TELVORA_CONFIG_DIR", (fs::path(made) / "config").c_str(), 1);
  ::setenv("TELVORA_DATA_DIR", (fs::path(made) / "data").c_str(), 1);
  vb::ReloadSettingsStore();
  // The program's current folder is a folder of its own, which must stay
  // empty: the program reads and writes no file relative to it.
  current_ = (fs::path(made) / "courant").string();
  fs::create_directories(current_);
  fs::current_path(current_);
}

TestFolder::~TestFolder() {
  std::error_code ec;
  std::string laisses;
  for (const fs::directory_entry& e : fs::directory_iterator(current_, ec)) laisses += " " + e.path().filename().string();
  if (!laisses.empty()) ADD_FAILURE() << "files left in the current folder:" << laisses;
  fs::current_path(previousDir_, ec);
  if (!std::getenv("TELVORA_KEEP_TEST_DIR")) fs::remove_all(vb::OsPath(path_), ec);
  vb::ReloadSettingsStore();
}

std::string TestFolder::File(const std::string& name) const { return vb::JoinPath(path_, name); }

std::string TestCataloguePath() {
  fs::path exe = fs::read_symlink("/proc/self/exe");
  return vb::ProgramPath(exe.parent_path() / "Test.mes");
}

std::string FrenchCataloguePath() {
  const std::string dans = vb::JoinPath(vb::ProgramFolder(), "Français.mes");
  if (vb::FileExists(dans)) return dans;
  // Run without the test runner's program folder: the build's bin/ beside
  // the tests' own folder.
  fs::path exe = fs::read_symlink("/proc/self/exe");
  return vb::JoinPath(vb::ProgramPath(exe.parent_path().parent_path() / "bin"), "Français.mes");
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(vb::OsPath(path), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(vb::OsPath(path), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> FilesUnder(const std::string& folder) {
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(vb::OsPath(folder)))
    if (e.is_regular_file()) files.push_back(vb::ProgramPath(e.path()));
  std::sort(files.begin(), files.end());
  return files;
}

FileSizeLimit::FileSizeLimit(long long octets) {
  // Without this the kernel ends the process at the first write past the limit.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit r{};
  ::getrlimit(RLIMIT_FSIZE, &r);
  previous_ = static_cast<long long>(r.rlim_cur);
  r.rlim_cur = static_cast<rlim_t>(octets);
  ::setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit r{};
  ::getrlimit(RLIMIT_FSIZE, &r);
  r.rlim_cur = static_cast<rlim_t>(previous_);
  ::setrlimit(RLIMIT_FSIZE, &r);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace testing_support
