// The record directory of events and of documents: entry n is the LongCode
// position of record n (0 = none), 1000 entries to a 4000-byte block, the
// blocks placed by a block map. Two blocks stay in memory (buffers a and b);
// a miss replaces the one used least recently, writing it back first when
// it changed, so that a walk in number order reads each block once. A block
// that leaves a buffer is as the file holds it: its bytes are kept aside and
// given back when it is needed again, so that a walk in another order (the
// date order of the events) does not read a block at each step. Where the
// blocks lie and how many a base may hold is the installed layout's
// (base/store_geometry.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class MagasinBase;
enum class GenreNumero;

class RepertoireBlocs {
 public:
  static constexpr int32_t kParBloc = 1000;
  static constexpr int32_t kTailleBloc = 4000;

  RepertoireBlocs(MagasinBase magasin, GenreNumero genre) : magasin_(magasin), genre_(genre) {}

  // Position of record n (n from 1), 0 when it has none or n names no record
  // (Placer then does nothing, or refuses a number beyond a fixed capacity).
  int32_t Position(const int32_t& n);
  // Record n's entry when its block is in memory (a buffer or kept aside),
  // read without moving any block; nothing otherwise. For hints only.
  std::optional<int32_t> Position_Tenue(const int32_t& n) const;
  // Asks the processor for the memory of record n's entry when its block
  // is in memory (a hint: nothing moves).
  void Annoncer(const int32_t& n) const;
  // Sets record n's entry; marks its buffer and the base as modified.
  void Placer(const int32_t& n, const int32_t& position);
  // Position of directory block b in the file, 0 when it was never written.
  int32_t Position_Bloc(const int16_t& b);
  // Write buffer a or b back when it changed; Ecrire writes both, a first,
  // then the changed blocks kept aside.
  void Ecrire_A();
  void Ecrire_B();
  void Ecrire();
  // Copies to the journal the pre-images of the changed blocks, in the
  // buffers or kept aside, so that a write-back flushes the journal once
  // before its first write.
  void Journaliser();
  // Forgets both buffers without writing them (a base is created or opened).
  void Initialiser();
  // Whether a block, in a buffer or kept aside, has changes not written back.
  bool Modifie() const;

  // What the buffers hold (block numbers, 0 = none; "1" = modified; the
  // last-used mark "a", "b" or " "), for tests.
  int16_t Bloc_A() const { return a_.bloc; }
  int16_t Bloc_B() const { return b_.bloc; }
  char Modifie_A() const { return a_.modifie; }
  char Modifie_B() const { return b_.modifie; }
  char Dernier() const { return dernier_; }

 private:
  struct Tampon {
    std::string octets = std::string(kTailleBloc, '\0');
    int16_t bloc = 0;
    char modifie = ' ';
  };
  // The buffer that holds record n's block, loaded when needed, and the
  // offset of its entry; null when n cannot be a record number.
  Tampon* Charger(const int32_t& n, size_t& decalage);
  // The bytes of record n's entry where its block is held, without moving
  // it; null when the block is not in memory.
  const char* Entree_Tenue(const int32_t& n) const;
  void Ecrire_Tampon(Tampon& t);

  // The blocks kept aside, by block number (no bytes for none), with their
  // changes not yet written back; a block is never both in a buffer and here.
  struct Garde {
    std::string octets;
    char modifie = ' ';
  };
  Garde& Gardes(int16_t b);
  // Keeps the block of buffer t aside, with its changes.
  void Garder(Tampon& t);
  std::vector<Garde> gardes_;

  MagasinBase magasin_;
  GenreNumero genre_;
  Tampon a_, b_;
  char dernier_ = ' ';
};
