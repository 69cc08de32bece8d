#include "base/index_sources.h"

#include "base/documents.h"
#include "base/events.h"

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

int32_t SourcesIndex::Lire_DateEvenement(const int32_t& e) { return ::Lire_DateEvenement(e); }

std::string SourcesIndex::Lire_TitreDocument(const int32_t& d) { return ::Lire_TitreDocument(d); }
