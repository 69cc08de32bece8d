// A block of records held by a record cache (the persons', the unions'):
// the cache keeps which blocks it holds and writes back the changed ones;
// this holds the bytes. A block is read from the base file whole only once
// one of its records is written or several of them have been asked for:
// until then each record asked for is read alone, so that a walk jumping
// from block to block (the name order, the family links) reads what it
// uses, and one that goes through the records in order reads each block
// once. A clean block is as the file holds it (only its cache writes the
// file's copy), so that the two reads agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BlocFiches {
 public:
  // Records of `tailleFiche` bytes (at most kFicheMax) in blocks of
  // `tailleBloc` bytes.
  static constexpr int32_t kFicheMax = 64;
  BlocFiches(int32_t tailleBloc, int32_t tailleFiche);

  // Reads record `fiche` (its offset in the block) of the block at
  // `position` into the `tailleFiche` bytes of `lue`: what Prendre takes.
  static void Lire_Fiche(int32_t position, int32_t fiche, char* lue, int32_t tailleFiche);
  // The block at `position` of the file (0: not written yet, all zeros)
  // with its record `fiche`, whose bytes Lire_Fiche read into `lue`.
  void Prendre(int32_t position, int32_t fiche, const char* lue);
  // The bytes of record `fiche`, read first when not held.
  const char* Fiche(int32_t fiche);
  // The same to change: the whole block is read first.
  char* Fiche_Modifiable(int32_t fiche);
  // The whole block (read first when needed), to write it back.
  const std::string& Octets();

 private:
  void Copier();

  int32_t tailleFiche_;
  int32_t position_ = 0;
  bool copie_ = true;     // octets_ hold the block
  int32_t ficheLue_ = 0;  // else the record that lue_ holds
  int lectures_ = 0;      // and the records read alone so far
  // The records read alone before the block is read whole.
  static constexpr int kLecturesAvantCopie = 8;
  char lue_[kFicheMax] = {};
  std::string octets_;
};

// Which slot of a record cache holds each block, 0 for none: found at once,
// however many blocks the base has (slots 1 to 255).
class EmplacementsDesBlocs {
 public:
  int De(int32_t bloc) const { return static_cast<size_t>(bloc) < emplacements_.size() ? emplacements_[static_cast<size_t>(bloc)] : 0; }
  // Block `bloc` (1 or more) is now held by `emplacement` (0: by none).
  void Placer(int32_t bloc, int emplacement);
  void Vider() { emplacements_.clear(); }

 private:
  std::vector<uint8_t> emplacements_;
};
