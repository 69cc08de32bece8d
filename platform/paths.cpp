/*
 * Works out the program's, the user's and the current folder from the environment and the file
 * system. For the program, settings and data folders, a variable of the program's own wins over
 * the usual place. ConfigFolder alone remembers its result, one per thread, and checks it against
 * the environment at each call.
 */
#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace vb {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Home() {
  std::string h = Env("HOME");
  return h.empty() ? std::string("/tmp") : h;
}

}  // namespace

std::string ProgramFile() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // A link that cannot be read gives an empty name, not an exception.
  return ec ? std::string() : ProgramPath(exe);
}

std::string ProgramFolder() {
  std::string over = Env("TELVORA_PROGRAM_DIR");
  if (!over.empty()) return ProgramPath(over);
  return ProgramPath(OsPath(ProgramFile()).parent_path());
}

std::string ConfigFolder() {
  // The settings store asks at every look-up: the folder is made again only
  // when a variable it comes from has changed.
  struct Made {
    std::string over, xdg, home, folder;
    bool done = false;
  };
  thread_local Made made;
  // Unset and empty count as the same value, just as Env returns them, so no string has to be
  // built to compare.
  auto same = [](const char* value, const std::string& before) { return value ? before == value : before.empty(); };
  const char* over = std::getenv("TELVORA_CONFIG_DIR");
  if (made.done && same(over, made.over)) {
    if (!made.over.empty()) return made.folder;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Here the override is known to be empty. HOME matters only when XDG_CONFIG_HOME is empty too,
    // so a change of HOME alone does not discard a folder made from XDG_CONFIG_HOME.
    if (same(xdg, made.xdg) && (!made.xdg.empty() || same(std::getenv("HOME"), made.home))) return made.folder;
  }
  made.over = Env("TELVORA_CONFIG_DIR");
  made.xdg = Env("XDG_CONFIG_HOME");
  made.home = Env("HOME");
  if (!made.over.empty()) {
    made.folder = ProgramPath(made.over);
  } else {
    std::string base = made.xdg;
    if (base.empty()) base = Home() + "/.config";
    made.folder = ProgramPath(fs::path(base) / "Telvora");
  }
  made.done = true;
  return made.folder;
}

std::string UserDataFolder() {
  std::string over = Env("TELVORA_DATA_DIR");
  if (!over.empty()) return ProgramPath(over);
  std::string base = Env("XDG_DATA_HOME");
  if (base.empty()) base = Home() + "/.local/share";
  return ProgramPath(fs::path(base) / "Telvora");
}

std::string CurDir() {
  std::error_code ec;
  return ProgramPath(fs::current_path(ec));
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // Either separator at the end is accepted: "a/" and "b" give "a/b".
  if (folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

}  // namespace vb
