// The settings store holds a few hundred keys in normal use, but a store
// grown by a script or another program can hold hundreds of thousands: it is
// read at every start-up and rewritten at every change.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace {

// A store of its own in a temporary folder, removed afterwards.
struct StoreFolder {
  StoreFolder() {
    std::string model = (std::filesystem::temp_directory_path() / "telvora-bench-XXXXXX").string();
    path = ::mkdtemp(model.data());
    ::setenv("TELVORA_CONFIG_DIR", path.c_str(), 1);
  }
  ~StoreFolder() {
    std::filesystem::remove_all(path);
    vb::ReloadSettingsStore();
  }
  std::string path;
};

// A store of n keys in one section, written by hand as a foreign program would.
std::string StoreText(int n) {
  std::string s = "{\"Telvora\": {\"Grand\": {";
  for (int i = 0; i < n; ++i) {
    if (i) s += ", ";
    s += "\"Cle" + std::to_string(i) + "\": \"" + std::to_string(i) + "\"";
  }
  return s + "}}}";
}

void BM_ReadStore(benchmark::State& state) {
  StoreFolder dir;
  int n = static_cast<int>(state.range(0));
  vb::AtomicReplace(vb::JoinPath(vb::ConfigFolder(), "settings.json"), StoreText(n));
  for (auto _ : state) {
    vb::ReloadSettingsStore();
    benchmark::DoNotOptimize(vb::GetSetting("Telvora", "grand", "CLE" + std::to_string(n - 1)));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadStore)->Arg(10000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_SaveOneKeyOfALargeStore(benchmark::State& state) {
  StoreFolder dir;
  int n = static_cast<int>(state.range(0));
  vb::AtomicReplace(vb::JoinPath(vb::ConfigFolder(), "settings.json"), StoreText(n));
  vb::ReloadSettingsStore();
  int i = 0;
  for (auto _ : state) vb::SaveSetting("Telvora", "Grand", "Cle" + std::to_string(i++ % n), "x");
}
BENCHMARK(BM_SaveOneKeyOfALargeStore)->Arg(10000)->Arg(400000)->Unit(benchmark::kMillisecond);

// One value of n megabytes saved among the general settings, as the
// program's exit saves them: the writer is linear in what it writes.
void BM_SaveALargeValue(benchmark::State& state) {
  StoreFolder dir;
  const size_t n = static_cast<size_t>(state.range(0)) << 20;
  std::string value(n, 'x');
  for (size_t i = 0; i < n; i += 97) value[i] = static_cast<char>(0xE9);  // é, two bytes in the file
  int i = 0;
  for (auto _ : state) {
    value[0] = static_cast<char>('a' + i++ % 26);
    vb::SettingsBatch batch;
    vb::SaveSetting("Telvora", "Defaut", "Langue", "Fran\xE7" "ais");
    vb::SaveSetting("Telvora", "Defaut", "Icones", value);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_SaveALargeValue)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
