/*
 * Decides where the shared stores find their blocks, according to the installed record layer. A
 * layer can register a geometry of its own; Geometrie_Magasins looks it up and otherwise falls
 * back on the .tv2 one, which passes block operations on to the growing map of the store
 * concerned. The registry holds bare pointers, so a registered geometry must live as long as it
 * can be looked up.
 */
#include "base/store_geometry.h"

#include <utility>
#include <vector>

#include "base/base_file.h"
#include "common/packed.h"
#include "platform/runtime.h"

namespace {

CarteBlocs& Carte_De(MagasinBase m) {
  switch (m) {
    case MagasinBase::RepertoireEvenements: return CarteEvenements;
    case MagasinBase::RepertoireDocuments: return CarteDocuments;
    case MagasinBase::Index: return CarteIndex;
    case MagasinBase::TriPersonnes: return CarteTriPersonnes;
    case MagasinBase::TriEvenements: return CarteTriEvenements;
    case MagasinBase::TriDocuments: break;
  }
  return CarteTriDocuments;
}

// The .tv2 base file: block maps that grow as blocks are appended.
class GeometrieTv2 final : public GeometrieMagasins {
 public:
  int32_t Taille_Bloc(MagasinBase m) const override {
    return m == MagasinBase::Index ? 4800 : 4000;
  }
  int32_t Numero_Max(GenreNumero) const override { return kMaxEnregistrements; }
  bool Capacite_Fixe() const override { return false; }
  int32_t Taille_Compte() const override { return 4; }
  int32_t Position_Bloc(MagasinBase m, int32_t b) override { return ::Position_Bloc(Carte_De(m), b); }
  std::string Lire_Bloc(MagasinBase m, int32_t b) override {
    const int32_t p = Position_Bloc(m, b);
    const auto taille = static_cast<size_t>(Taille_Bloc(m));
    // Position 0 stands for a block never written: it reads as zero bytes of full block size,
    // without touching the file.
    return p > 0 ? Lire_Base(p, taille) : std::string(taille, '\0');
  }
  void Ecrire_Bloc(MagasinBase m, int32_t b, std::string_view octets) override {
    ::Ecrire_Bloc(Carte_De(m), b, octets);
  }
  void Journaliser_Bloc(MagasinBase m, int32_t b) override { Journaliser_SiBesoin(Carte_De(m), b); }
};

std::vector<std::pair<const RecordLayer*, GeometrieMagasins*>>& Geometries() {
  // Built at the first call, so a layer can register even while other static objects are being
  // initialised.
  static std::vector<std::pair<const RecordLayer*, GeometrieMagasins*>> g;
  return g;
}

}  // namespace

std::string GeometrieMagasins::Coder_Compte(int32_t n) const {
  return Taille_Compte() == 2 ? Coder_EntierPositif(n) : Coder_Long(n);
}

int32_t GeometrieMagasins::Decoder_Compte(std::string_view octets) const {
  return Taille_Compte() == 2 ? Decoder_EntierPositif(octets) : Decoder_Long(octets);
}

GeometrieMagasins& Geometrie_Tv2() {
  static GeometrieTv2 g;
  return g;
}

void Enregistrer_Geometrie(const RecordLayer* couche, GeometrieMagasins* geometrie) {
  // Registering a layer again replaces its geometry, so a layer has one entry at most.
  for (auto& [c, g] : Geometries())
    if (c == couche) {
      g = geometrie;
      return;
    }
  Geometries().emplace_back(couche, geometrie);
}

GeometrieMagasins& Geometrie_Magasins() {
  const RecordLayer* couche = Couche_Installee();
  for (const auto& [c, g] : Geometries())
    if (c == couche && g) return *g;
  return Geometrie_Tv2();
}

void Verifier_Capacite(GenreNumero g, int32_t n) {
  GeometrieMagasins& geometrie = Geometrie_Magasins();
  if (!geometrie.Capacite_Fixe() || n <= geometrie.Numero_Max(g)) return;
  // Both tables are indexed by GenreNumero and must follow its order; a new kind needs an entry in
  // each.
  static const char* const quoi[] = {"La personne ", "L'événement ", "Le document ", "L'entrée d'index ", "L'union "};
  static const char* const unite[] = {" personnes", " événements", " documents", " entrées d'index", " unions"};
  const int32_t max = geometrie.Numero_Max(g);
  // Sets the thousands apart with a space. For 32007, the remainder 7 becomes 1007 and loses its
  // first digit, which keeps the zeros: "32 007".
  std::string milliers = std::to_string(max / 1000).append(" ").append(std::to_string(max % 1000 + 1000).substr(1));
  vb::Raise(vb::ErrInvalidCall, std::string(quoi[static_cast<int>(g)])
                                    .append(std::to_string(n))
                                    .append(" dépasse la capacité de la base (")
                                    .append(milliers)
                                    .append(unite[static_cast<int>(g)])
                                    .append(" au plus)."));
}
