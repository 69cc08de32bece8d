/*
 * Lets index code read persons, unions, events and documents through one replaceable object; by
 * default its members forward to the global functions of the same names.
 */
#include "base/index_sources.h"

#include "base/documents.h"
#include "base/events.h"
#include "base/record_layer.h"

namespace {
SourcesIndex g_magasins;
// Null means that g_magasins answers.
SourcesIndex* g_sources = nullptr;
}  // namespace

SourcesIndex& Sources() { return g_sources ? *g_sources : g_magasins; }

// Returns the previous pointer, null if the default was in use, so handing that result back
// restores the earlier state. Nothing is deleted here: the object must outlive its installation.
SourcesIndex* InstallerSources(SourcesIndex* sources) {
  SourcesIndex* avant = g_sources;
  g_sources = sources;
  return avant;
}

// The leading :: is needed in these members: without it the name would find the member itself,
// which would call itself endlessly.
std::string SourcesIndex::Lire_Nom(const int32_t& p) { return ::Lire_Nom(p); }
std::string SourcesIndex::Lire_Prenom(const int32_t& p) { return ::Lire_Prenom(p); }
std::string SourcesIndex::Lire_JourNaissanceCode(const int32_t& p) { return ::Lire_JourNaissanceCode(p); }
std::string SourcesIndex::Lire_JourDecesCode(const int32_t& p) { return ::Lire_JourDecesCode(p); }
std::string SourcesIndex::Lire_JourNaissance(const int32_t& p) { return ::Lire_JourNaissance(p); }
std::string SourcesIndex::Lire_JourDeces(const int32_t& p) { return ::Lire_JourDeces(p); }
std::string SourcesIndex::Lire_TexteComplet(const int32_t& p) { return ::Lire_TexteComplet(p); }
int32_t SourcesIndex::Union_Personne(const int32_t& p, const int32_t& k) { return ::Union_Personne(p, k); }
int32_t SourcesIndex::Enfant_Personne(const int32_t& p, const int32_t& k) { return ::Enfant_Personne(p, k); }
int32_t SourcesIndex::Lire_Epoux(const int32_t& m) { return ::Lire_Epoux(m); }
int32_t SourcesIndex::Lire_Epouse(const int32_t& m) { return ::Lire_Epouse(m); }
int32_t SourcesIndex::Lire_DateEvenement(const int32_t& e) { return ::Lire_DateEvenement(e); }
std::string SourcesIndex::Lire_TitreDocument(const int32_t& d) { return ::Lire_TitreDocument(d); }
