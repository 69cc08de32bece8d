#include "platform/settings.h"

#include <nlohmann/json.hpp>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace vb {
namespace {

using Json = nlohmann::ordered_json;

// In memory: application -> section -> key -> value, in first-written order.
struct Store {
  bool loaded = false;
  std::string file;
  Json root = Json::object();
  int batchDepth = 0;
  bool dirty = false;
};

Store& TheStore() {
  static Store s;
  return s;
}

std::string StoreFile() { return JoinPath(ConfigFolder(), "settings.json"); }

void Load(Store& s) {
  std::string file = StoreFile();
  if (s.loaded && s.file == file) return;
  s.loaded = true;
  s.file = file;
  s.root = Json::object();
  if (!FileExists(file)) return;
  try {
    Json j = Json::parse(ReadAll(file));
    if (j.is_object()) s.root = std::move(j);
  } catch (const std::exception&) {
    // A damaged store starts empty; the damaged file is kept beside it.
    try {
      Name(file, file + ".damaged");
    } catch (const RuntimeError&) {
    }
  }
}

void Write(Store& s) {
  if (s.batchDepth > 0) {
    s.dirty = true;
    return;
  }
  s.dirty = false;
  std::string folder = ConfigFolder();
  std::error_code ec;
  std::filesystem::create_directories(OsPath(folder), ec);
  AtomicReplace(s.file, s.root.dump(1));
}

// Finds a member of an object without regard to case; returns end() if absent.
Json::iterator FindText(Json& obj, const std::string& nameUtf8) {
  std::string wanted = cp1252::FromUtf8(nameUtf8);
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (EqualsText(cp1252::FromUtf8(it.key()), wanted)) return it;
  return obj.end();
}

Json* Find(Json& obj, const std::string& name) {
  if (!obj.is_object()) return nullptr;
  auto it = FindText(obj, cp1252::ToUtf8(name));
  return it == obj.end() ? nullptr : &it.value();
}

Json& FindOrAdd(Json& obj, const std::string& name) {
  if (Json* j = Find(obj, name)) return *j;
  obj[cp1252::ToUtf8(name)] = Json::object();
  return obj[cp1252::ToUtf8(name)];
}

}  // namespace

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& def) {
  Store& s = TheStore();
  Load(s);
  Json* a = Find(s.root, app);
  if (!a) return def;
  Json* sec = Find(*a, section);
  if (!sec) return def;
  Json* v = Find(*sec, key);
  if (!v || !v->is_string()) return def;
  return cp1252::FromUtf8(v->get<std::string>());
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
  if (app.empty() || section.empty() || key.empty()) Raise(ErrInvalidCall);
  Store& s = TheStore();
  Load(s);
  Json& sec = FindOrAdd(FindOrAdd(s.root, app), section);
  if (Json* v = Find(sec, key)) *v = cp1252::ToUtf8(value);
  else sec[cp1252::ToUtf8(key)] = cp1252::ToUtf8(value);
  Write(s);
}

void DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
  Store& s = TheStore();
  Load(s);
  Json* a = Find(s.root, app);
  if (!a) return;
  auto sit = FindText(*a, cp1252::ToUtf8(section));
  if (sit == a->end()) return;
  if (key.empty()) {
    a->erase(sit.key());
  } else {
    auto kit = FindText(sit.value(), cp1252::ToUtf8(key));
    if (kit == sit.value().end()) return;
    sit.value().erase(kit.key());
  }
  Write(s);
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& app,
                                                                const std::string& section) {
  std::vector<std::pair<std::string, std::string>> out;
  Store& s = TheStore();
  Load(s);
  Json* a = Find(s.root, app);
  if (!a) return out;
  Json* sec = Find(*a, section);
  if (!sec || !sec->is_object()) return out;
  for (auto it = sec->begin(); it != sec->end(); ++it)
    if (it.value().is_string())
      out.emplace_back(cp1252::FromUtf8(it.key()), cp1252::FromUtf8(it.value().get<std::string>()));
  return out;
}

SettingsBatch::SettingsBatch() {
  Store& s = TheStore();
  Load(s);
  ++s.batchDepth;
}

SettingsBatch::~SettingsBatch() {
  Store& s = TheStore();
  if (--s.batchDepth == 0 && s.dirty) {
    try {
      Write(s);
    } catch (...) {
    }
  }
}

void ReloadSettingsStore() {
  Store& s = TheStore();
  s.loaded = false;
  s.root = Json::object();
}

}  // namespace vb
