#include "platform/settings.h"

#include <array>
#include <list>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace vb {
namespace {

// UCaseChar of every byte.
const std::array<unsigned char, 256>& Upper() {
  static const std::array<unsigned char, 256> upper = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = static_cast<unsigned char>(UCaseChar(static_cast<char>(b)));
    return t;
  }();
  return upper;
}

// Hash and equality of names without regard to case, alike for the index's
// upper-case names and for names as given, so that a look-up folds the name
// as it goes rather than in a copy.
struct FoldedHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const noexcept {
    const auto& upper = Upper();
    size_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) h = (h ^ upper[static_cast<unsigned char>(c)]) * 1099511628211ull;
    return h;
  }
};
struct FoldedEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    const auto& upper = Upper();
    for (size_t i = 0; i < a.size(); ++i)
      if (upper[static_cast<unsigned char>(a[i])] != upper[static_cast<unsigned char>(b[i])]) return false;
    return true;
  }
};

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

  T* Find(std::string_view name) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  T& FindOrAdd(const std::string& name) {
    if (T* found = Find(name)) return *found;
    items_.emplace_back(name, T{});
    index_.emplace(UCase(name), std::prev(items_.end()));
    return items_.back().second;
  }
  bool Erase(std::string_view name) {
    auto it = index_.find(name);
    if (it == index_.end()) return false;
    items_.erase(it->second);
    index_.erase(it);
    return true;
  }
  const Items& items() const { return items_; }

 private:
  Items items_;
  std::unordered_map<std::string, typename Items::iterator, FoldedHash, FoldedEqual> index_;
};

// application -> section -> key -> value; every name and value in Windows-1252.
using Section = Named<std::string>;
using Application = Named<Section>;
using Root = Named<Application>;

struct Store {
  bool loaded = false;
  std::string folder;  // ConfigFolder() when the file was read
  std::string file;
  Root root;
  int batchDepth = 0;
  bool dirty = false;
  // The section of the last look-up by the names it was asked by, found
  // again without hashing them (a base's settings are read and saved one
  // after the other); null when forgotten. A section stays where it is in
  // its list until it is erased or the store read again.
  std::string lastApp, lastSection;
  Section* last = nullptr;
  std::string setAside;  // where a damaged store was set aside, until told
};

Store& TheStore() {
  static Store s;
  return s;
}

// Reads the file straight into the store, one event at a time and without
// recursion. What has the store's shape (objects of applications holding
// objects of sections holding text values) is kept; anything else (a number,
// an array, a section that is a text, an object inside a section) is passed
// by whole, and marks the file as damaged, as a syntax error does, which
// ends the reading with what came before it kept.
class Reader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit Reader(Root& root) : root_(root) {}

  bool damaged() const { return damaged_; }

  bool start_object(std::size_t) override {
    if (skipped_ > 0 || depth_ >= 3) return Skip();
    switch (depth_++) {
      case 1: app_ = &root_.FindOrAdd(key_); break;
      case 2: section_ = &app_->FindOrAdd(key_); break;
    }
    return true;
  }
  bool end_object() override {
    if (skipped_ > 0) --skipped_;
    else --depth_;
    return true;
  }
  bool start_array(std::size_t) override { return Skip(); }
  bool end_array() override {
    --skipped_;
    return true;
  }
  bool key(string_t& k) override {
    if (skipped_ == 0) key_ = cp1252::FromUtf8(k);
    return true;
  }
  bool string(string_t& v) override {
    if (skipped_ > 0 || depth_ != 3) return Other();
    section_->FindOrAdd(key_) = cp1252::FromUtf8(v);
    return true;
  }
  bool null() override { return Other(); }
  bool boolean(bool) override { return Other(); }
  bool number_integer(number_integer_t) override { return Other(); }
  bool number_unsigned(number_unsigned_t) override { return Other(); }
  bool number_float(number_float_t, const string_t&) override { return Other(); }
  bool binary(binary_t&) override { return Other(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    damaged_ = true;
    return false;
  }

 private:
  // A container that is not of the store's shape, passed by with all it holds.
  bool Skip() {
    ++skipped_;
    damaged_ = true;
    return true;
  }
  // A single value that is not of the store's shape.
  bool Other() {
    if (skipped_ == 0) damaged_ = true;
    return true;
  }

  Root& root_;
  Application* app_ = nullptr;
  Section* section_ = nullptr;
  std::string key_;
  int depth_ = 0;
  int skipped_ = 0;  // the containers being passed by that are open
  bool damaged_ = false;
};

std::string Serialize(const Root& root);

// A name beside `file` that no file has yet.
std::string SetAsideName(const std::string& file) {
  std::string name = file + ".damaged";
  for (int i = 2; FileExists(name); ++i) name = file + ".damaged-" + std::to_string(i);
  return name;
}

void Load(Store& s) {
  // Every look-up comes here. A batch keeps the store it began with;
  // otherwise the store is read again when its folder has changed.
  if (s.loaded && s.batchDepth > 0) return;
  std::string folder = ConfigFolder();
  if (s.loaded && s.folder == folder) return;
  std::string file = JoinPath(folder, "settings.json");
  s.last = nullptr;
  s.loaded = true;
  s.folder = std::move(folder);
  s.file = file;
  s.root = Root{};
  if (!FileExists(file)) return;
  bool damaged = true;
  try {
    std::string text = ReadAll(file);
    Reader reader(s.root);
    nlohmann::json::sax_parse(text, &reader);
    damaged = reader.damaged();
  } catch (const std::exception&) {
  }
  if (!damaged) return;
  // The damaged file is set aside whole; what could be read of it becomes
  // the store.
  try {
    const std::string aside = SetAsideName(file);
    Name(file, aside);
    s.setAside = aside;
    if (!s.root.items().empty()) AtomicReplace(file, Serialize(s.root));
  } catch (const RuntimeError&) {
  }
}

// Appends `text` as a JSON string in UTF-8, in one pass and without copies
// of the text: a value of many megabytes costs the time of its bytes.
void AppendQuoted(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) {
      const char32_t u = cp1252::ToUnicode(b);
      if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
      } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      }
      out += static_cast<char>(0x80 | (u & 0x3F));
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20) {
          out += "\\u00";
          out += kHex[b >> 4];
          out += kHex[b & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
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

// The section `section` of `app`, null when absent; with `add`, made when
// absent.
Section* FindSection(Store& s, const std::string& app, const std::string& section, bool add) {
  if (s.last && s.lastApp == app && s.lastSection == section) return s.last;
  Section* sec = nullptr;
  if (add) {
    sec = &s.root.FindOrAdd(app).FindOrAdd(section);
  } else if (Application* a = s.root.Find(app)) {
    sec = a->Find(section);
  }
  if (sec) {
    s.lastApp = app;
    s.lastSection = section;
    s.last = sec;
  }
  return sec;
}

}  // namespace

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& def) {
  Store& s = TheStore();
  Load(s);
  Section* sec = FindSection(s, app, section, false);
  std::string* v = sec ? sec->Find(key) : nullptr;
  return v ? *v : def;
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
  // An empty key is the section's unnamed value.
  if (app.empty() || section.empty()) Raise(ErrInvalidCall);
  Store& s = TheStore();
  Load(s);
  Section& sec = *FindSection(s, app, section, true);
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
    s.last = nullptr;
    erased = a->Erase(section);
  } else if (Section* sec = FindSection(s, app, section, false)) {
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

std::string TakeSetAsideSettingsFile() { return std::exchange(TheStore().setAside, {}); }

void ReloadSettingsStore() {
  Store& s = TheStore();
  s.loaded = false;
  s.last = nullptr;
  s.root = Root{};
  s.setAside.clear();
}

}  // namespace vb
