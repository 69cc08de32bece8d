// The settings store (in place of the registry): values by application,
// section and key. Section names are kept whole (a base's full path,
// "Evénements\BIRT"); sections and keys are found without regard to case;
// keys come back in the order they were first written. The store is one
// file, settings.json in ConfigFolder(), replaced atomically at each change.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vb {

std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue = {});
void SaveSetting(const std::string& appName, const std::string& section,
                 const std::string& key, const std::string& value);
// An empty key saves the section's unnamed value (GetAllSettings lists it
// under the key ""), but deletes the whole section. Deleting what is absent
// does nothing.
void DeleteSetting(const std::string& appName, const std::string& section,
                   const std::string& key = {});
std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& appName,
                                                                const std::string& section);

// While one of these lives, changes are kept in memory and written once
// when the last one ends (a whole settings save costs one file write), and
// the store stays the one of the folder it began in (a whole settings read
// looks the folder up once).
class SettingsBatch {
 public:
  SettingsBatch();
  ~SettingsBatch();
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
};

// The file a damaged store was set aside as (what could be read of it is
// kept as the store), once: "" afterwards, and when the store was sound.
std::string TakeSetAsideSettingsFile();

// Forgets what is held in memory, so that the next call reads the file again
// (after a test changed TELVORA_CONFIG_DIR), and a damaged store not yet told.
void ReloadSettingsStore();

}  // namespace vb
