/*
 * Lets the shared stores work over a .tvd base: one object without state of its own turns their
 * questions about block sizes, limits and positions into calls on the column store. Store
 * identifiers pass through a numeric cast and block numbers narrow to 16 bits on the way. Callers
 * share the one object that the accessor at the end hands out.
 */
#include "legacy/geometrie_tvd.h"

#include "base/store_geometry.h"
#include "legacy/colonnes.h"
#include "legacy/format.h"

namespace legacy {

namespace {

Magasin Vers(MagasinBase m) { return static_cast<Magasin>(static_cast<int>(m)); }

class GeometrieTvd final : public GeometrieMagasins {
 public:
  int32_t Taille_Bloc(MagasinBase m) const override { return Taille_BlocMagasin(Vers(m)); }
  int32_t Numero_Max(GenreNumero g) const override {
    switch (g) {
      case GenreNumero::Personne: return kMaxPersonnes;
      case GenreNumero::Evenement: return kMaxEvenements;
      case GenreNumero::Document: return kMaxDocuments;
      case GenreNumero::Mariage: return kMaxMariages;
      case GenreNumero::EntreeIndex: break;
    }
    return kMaxEntreesIndex;
  }
  bool Capacite_Fixe() const override { return true; }
  int32_t Taille_Compte() const override { return 2; }
  bool Cles_Marquees() const override { return true; }
  int32_t Position_Bloc(MagasinBase m, int32_t b) override {
    // 0 answers for a number outside 1 to 32767; without the test the cast could wrap, 65537
    // becoming block 1.
    return b < 1 || b > 32767 ? 0 : Position_BlocMagasin(Vers(m), static_cast<int16_t>(b));
  }
  std::string Lire_Bloc(MagasinBase m, int32_t b) override {
    return Lire_BlocMagasin(Vers(m), static_cast<int16_t>(b));
  }
  void Ecrire_Bloc(MagasinBase m, int32_t b, std::string_view octets) override {
    Ecrire_BlocMagasin(Vers(m), static_cast<int16_t>(b), octets);
  }
  void Journaliser_Bloc(MagasinBase m, int32_t b) override {
    if (b >= 1 && b <= 32767) Journaliser_BlocMagasin(Vers(m), static_cast<int16_t>(b));
  }
};

// The cast in Vers needs both enumerations to number the stores alike; the build stops when either
// value tested here drifts.
static_assert(static_cast<int>(MagasinBase::TriDocuments) == static_cast<int>(Magasin::TriDocuments));
static_assert(static_cast<int>(MagasinBase::Index) == static_cast<int>(Magasin::Index));

}  // namespace

GeometrieMagasins& Geometrie_Tvd() {
  static GeometrieTvd g;
  return g;
}

}  // namespace legacy
