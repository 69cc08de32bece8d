#include "platform/settings.h"

#include <list>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace vb {
namespace {

// Named items in first-written order, found without regard to case through
// an index on the upper-case name: look-ups, additions and deletions cost the
// same whatever the number of items.
template <class T>
class Named {
 public:
  using Items = std::list<std::pair<std::string, T>>;

  Named() = default;
  Named(Named&&) = default;
  Named& operator=(Named&&) = default;
  Named(const Named&) = delete;  // the index points into the list
  Named& operator=(const Named&) = delete;

  T* Find(const std::string& name) {
    auto it = index_.find(UCase(name));
    return it == index_.end() ? nullptr : &it->second->second;
  }
  T& FindOrAdd(const std::string& name) {
    std::string folded = UCase(name);
    auto it = index_.find(folded);
    if (it != index_.end()) return it->second->second;
    items_.emplace_back(name, T{});
    index_.emplace(std::move(folded), std::prev(items_.end()));
    return items_.back().second;
  }
  bool Erase(const std::string& name) {
    auto it = index_.find(UCase(name));
    if (it == index_.end()) return false;
    items_.erase(it->second);
    index_.erase(it);
    return true;
  }
  const Items& items() const { return items_; }

 private:
  Items items_;
  std::unordered_map<std::string, typename Items::iterator> index_;
};

// application -> section -> key -> value; every name and value in Windows-1252.
using Section = Named<std::string>;
using Application = Named<Section>;
using Root = Named<Application>;

struct Store {
  bool loaded = false;
  std::string file;
  Root root;
  int batchDepth = 0;
  bool dirty = false;
};

Store& TheStore() {
  static Store s;
  return s;
}

std::string StoreFile() { return JoinPath(ConfigFolder(), "settings.json"); }

// Reads the file straight into the store, one event at a time and without
// recursion. Anything but objects of applications holding objects of sections
// holding text values stops it: such a file is not the store's.
class Reader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit Reader(Root& root) : root_(root) {}

  bool start_object(std::size_t) override {
    switch (depth_++) {
      case 0: return true;
      case 1: app_ = &root_.FindOrAdd(key_); return true;
      case 2: section_ = &app_->FindOrAdd(key_); return true;
      default: return false;
    }
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    key_ = cp1252::FromUtf8(k);
    return true;
  }
  bool string(string_t& v) override {
    if (depth_ != 3) return false;
    section_->FindOrAdd(key_) = cp1252::FromUtf8(v);
    return true;
  }
  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  bool number_integer(number_integer_t) override { return false; }
  bool number_unsigned(number_unsigned_t) override { return false; }
  bool number_float(number_float_t, const string_t&) override { return false; }
  bool binary(binary_t&) override { return false; }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  Root& root_;
  Application* app_ = nullptr;
  Section* section_ = nullptr;
  std::string key_;
  int depth_ = 0;
};

void Load(Store& s) {
  std::string file = StoreFile();
  if (s.loaded && s.file == file) return;
  s.loaded = true;
  s.file = file;
  s.root = Root{};
  if (!FileExists(file)) return;
  bool sound = false;
  try {
    std::string text = ReadAll(file);
    Reader reader(s.root);
    sound = nlohmann::json::sax_parse(text, &reader);
  } catch (const std::exception&) {
  }
  if (sound) return;
  // A damaged store starts empty; the damaged file is kept beside it.
  s.root = Root{};
  try {
    Name(file, file + ".damaged");
  } catch (const RuntimeError&) {
  }
}

void AppendQuoted(std::string& out, const std::string& text) {
  out += nlohmann::json(cp1252::ToUtf8(text)).dump();
}

std::string Serialize(const Root& root) {
  std::string out = "{";
  const char* sep = "\n";
  for (const auto& [appName, app] : root.items()) {
    out += sep;
    out += " ";
    AppendQuoted(out, appName);
    out += ": {";
    const char* sep2 = "\n";
    for (const auto& [sectionName, section] : app.items()) {
      out += sep2;
      out += "  ";
      AppendQuoted(out, sectionName);
      out += ": {";
      const char* sep3 = "\n";
      for (const auto& [key, value] : section.items()) {
        out += sep3;
        out += "   ";
        AppendQuoted(out, key);
        out += ": ";
        AppendQuoted(out, value);
        sep3 = ",\n";
      }
      out += section.items().empty() ? "}" : "\n  }";
      sep2 = ",\n";
    }
    out += app.items().empty() ? "}" : "\n }";
    sep = ",\n";
  }
  out += root.items().empty() ? "}" : "\n}";
  return out;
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
  AtomicReplace(s.file, Serialize(s.root));
}

}  // namespace

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& def) {
  Store& s = TheStore();
  Load(s);
  Application* a = s.root.Find(app);
  Section* sec = a ? a->Find(section) : nullptr;
  std::string* v = sec ? sec->Find(key) : nullptr;
  return v ? *v : def;
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
  // An empty key is the section's unnamed value.
  if (app.empty() || section.empty()) Raise(ErrInvalidCall);
  Store& s = TheStore();
  Load(s);
  Section& sec = s.root.FindOrAdd(app).FindOrAdd(section);
  if (std::string* v = sec.Find(key)) {
    if (*v == value) return;  // the same value again leaves the file as it is
    *v = value;
  } else {
    sec.FindOrAdd(key) = value;
  }
  Write(s);
}

void DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
  Store& s = TheStore();
  Load(s);
  Application* a = s.root.Find(app);
  if (!a) return;
  bool erased = false;
  if (key.empty()) {
    erased = a->Erase(section);
  } else if (Section* sec = a->Find(section)) {
    erased = sec->Erase(key);
  }
  if (erased) Write(s);
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& app,
                                                                const std::string& section) {
  std::vector<std::pair<std::string, std::string>> out;
  Store& s = TheStore();
  Load(s);
  Application* a = s.root.Find(app);
  Section* sec = a ? a->Find(section) : nullptr;
  if (!sec) return out;
  out.reserve(sec->items().size());
  for (const auto& item : sec->items()) out.push_back(item);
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
  s.root = Root{};
}

}  // namespace vb
