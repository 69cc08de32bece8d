// Each test works in a folder of its own, with its own settings store.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Creates an empty folder for the test and points the settings store and
// the user data folder inside it. The process's current folder is another
// empty folder inside it, "courant", and the test fails when a file is left
// there. The folder is removed when the object ends.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  // Windows-1252 path of the folder, and of a file inside it.
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const;

 private:
  std::string path_;
  std::string previousDir_;
  std::string current_;  // the current folder, "courant" inside
};

// While it lives, no file of the process can grow past `octets` bytes: a
// write beyond fails as it would on a full disk, for the super-user too
// (unlike a folder without write rights).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long octets);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  long long previous_;
  void (*previousHandler_)(int);
};

// The test catalogue (message n reads "M<n> &1 &2") and the French catalogue.
std::string TestCataloguePath();
std::string FrenchCataloguePath();

// Writes bytes to a file (Windows-1252 path).
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// The files of a folder and of its subfolders, as Windows-1252 paths, sorted.
std::vector<std::string> FilesUnder(const std::string& folder);

}  // namespace testing_support
