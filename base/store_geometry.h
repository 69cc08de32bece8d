// Where the stores that both base layouts share keep their blocks, and the
// widths in which the layouts differ: the event and document directories,
// the index of typed values and the three sorted orders. The stores ask the
// geometry of the installed record layer; a layer that registered none (the
// .tv2 base file) has the .tv2 geometry: maps that grow, 4000-byte order
// blocks, 12-byte index entries with LongCode counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class RecordLayer;

enum class MagasinBase { RepertoireEvenements, RepertoireDocuments, Index, TriPersonnes, TriEvenements, TriDocuments };
// The records a store's entries name.
enum class GenreNumero { Personne, Evenement, Document, EntreeIndex, Mariage };

class GeometrieMagasins {
 public:
  virtual ~GeometrieMagasins() = default;
  // Bytes of one block of the store.
  virtual int32_t Taille_Bloc(MagasinBase m) const = 0;
  // The highest number of its kind a base may hold (persons, events,
  // documents, index entries, unions).
  virtual int32_t Numero_Max(GenreNumero g) const = 0;
  // True when a number beyond Numero_Max is refused before anything is
  // written (the fixed maps); false when the store reads it as no record.
  virtual bool Capacite_Fixe() const = 0;
  // Bytes of the count of an index entry and of a keyword list (4 or 2).
  virtual int32_t Taille_Compte() const = 0;
  // Whether an index key text holds its definition's marker before the
  // value ("|MARTIN#" in a .tvd base; "MARTIN#" in a .tv2 base).
  virtual bool Cles_Marquees() const { return false; }
  // File position of block b, 0 when it was never written (or lies outside
  // the file: the block is then written anew).
  virtual int32_t Position_Bloc(MagasinBase m, int32_t b) = 0;
  // Block b as the file holds it, Taille_Bloc bytes; zero bytes when never written.
  virtual std::string Lire_Bloc(MagasinBase m, int32_t b) = 0;
  // Writes block b: in place, its pre-image journalled first once per
  // checkpoint; or appended at FinBase + 1 with its map entry set.
  virtual void Ecrire_Bloc(MagasinBase m, int32_t b, std::string_view octets) = 0;
  // Copies the pre-image of block b to the journal when it has none yet.
  virtual void Journaliser_Bloc(MagasinBase m, int32_t b) = 0;

  // An index entry: key position (LongCode), count, list position (LongCode).
  int32_t Taille_EntreeIndex() const { return 8 + Taille_Compte(); }
  std::string Coder_Compte(int32_t n) const;
  int32_t Decoder_Compte(std::string_view octets) const;
};

// The geometry of the installed record layer.
GeometrieMagasins& Geometrie_Magasins();
// The .tv2 geometry.
GeometrieMagasins& Geometrie_Tv2();
// Gives a record layer its geometry (registered once, by the layer itself).
void Enregistrer_Geometrie(const RecordLayer* couche, GeometrieMagasins* geometrie);

// The installed record layer, null when none (base/record_layer.cpp).
RecordLayer* Couche_Installee();

// True when n can name a record of its kind in the installed layout.
inline bool Numero_PossibleMagasin(GenreNumero g, int32_t n) {
  return n >= 1 && n <= Geometrie_Magasins().Numero_Max(g);
}
// Refuses a record number beyond a fixed capacity (run-time error 5 with a
// French description), before the caller writes anything; nothing in a
// layout whose stores grow.
void Verifier_Capacite(GenreNumero g, int32_t n);
