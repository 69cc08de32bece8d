// What the report benchmarks on the deep pedigree share: the search's limit,
// the generation count giving a number of entries, and the thread's CPU time
// split between the writer's own work and the file system's.
#pragma once

#include <cstdint>

#include <sys/resource.h>

#include "bench/grande_base.h"
#include "genealogy/asc_desc.h"

namespace grande_base {

// The search's limit: the benchmarks' sizes are 1,000, 4,000, 16,000 and this.
constexpr int32_t kLimiteRapport = 32000;

// The thread's CPU time in ms: in user mode (the writer's own work) and in
// the system (the file system's share of the writing).
struct TempsCpu {
  double utilisateur, systeme;
};
inline TempsCpu Temps_Cpu() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return {ms(u.ru_utime), ms(u.ru_stime)};
}

// The generation count of `entrees` entries: the first that gives as many
// or more, all of them at the limit.
inline int16_t Generations_Rapport(int32_t entrees) {
  if (entrees >= kLimiteRapport) return profonde::kGenerations;
  int16_t g = 2;
  int32_t n = 0;
  for (; g < profonde::kGenerations; ++g) {
    Chercher_Ascendants(n, g, kTriAucun);
    if (n >= entrees) break;
  }
  return g;
}

}  // namespace grande_base
