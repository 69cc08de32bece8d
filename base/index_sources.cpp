#include "base/index_sources.h"

namespace {
SourcesIndex g_vides;
SourcesIndex* g_sources = nullptr;
}  // namespace

SourcesIndex& Sources() { return g_sources ? *g_sources : g_vides; }

SourcesIndex* InstallerSources(SourcesIndex* sources) {
  SourcesIndex* avant = g_sources;
  g_sources = sources;
  return avant;
}
