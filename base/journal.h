// The journal <stem>.log: before bytes of the last save are first
// overwritten after a checkpoint, they are copied there, so that a base left
// by a crash comes back to its last save. A record is the LongCode position
// followed by the 1000 bytes that stood there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kTailleEnregistrementJournal = 1004;
constexpr int32_t kTaillePreImage = 1000;

// Bytes written to the journal since the last checkpoint.
extern int32_t LongueurJournal;

// Copies the current bytes `position` to `position + taille - 1` of the base
// file to the journal. A size that is not a multiple of 1000 ends with a
// record that ends on the last byte; an item under 1000 bytes gets a record
// from the start of the file or that ends on its last byte.
void Journaliser_Bloc(const int32_t& position, const int32_t& taille);
// Puts the journal on the disk (called before the first in-place write that
// follows new records).
void Synchroniser_Journal();
// Starts a new checkpoint: flags back to blank, the base file flushed, the
// journal deleted.
void Valider_Journal();

// A journal found beside a base at open.
struct JournalTrouve {
  std::vector<std::pair<int32_t, std::string>> enregistrements;  // the whole records
  bool plausible = true;  // the 1000 bytes of every record lie inside the base
};
JournalTrouve Lire_Journal(const std::string& chemin, int64_t tailleBase);
// Keeps only the records whose bytes lie inside a base of `tailleBase` bytes.
void Garder_Plausibles(JournalTrouve& journal, int64_t tailleBase);

// Bytes of the base file as they stood before a replay, in the order written.
using OctetsRemplaces = std::vector<std::pair<int32_t, std::string>>;
// Writes the records into the open base file, last one first, and gives back
// the bytes they replaced. The journal file stays: the checkpoint that ends
// a successful open deletes it.
OctetsRemplaces Rejouer_Journal(const JournalTrouve& journal);
// Puts back what a replay replaced, so that a base refused after its replay
// keeps its bytes (and its journal).
void Defaire_Rejeu(const OctetsRemplaces& remplaces);
