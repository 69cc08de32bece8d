// The base file: the open file, its 500-byte header, the keyword-definition
// directory, the eight block maps, and the one rule by which every record
// store writes a block (rewritten in place after its pre-image went to the
// journal, or appended at FinBase + 1).
//
// File layout (positions count from 1):
//   1 to 500    the header (EnteteBase)
//   501 to 700  the keyword-definition directory of a new base (50 LongCode)
//   701 ...     the append area: blocks, texts, lists, definitions, maps
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vb { class BinaryFile; }

// ---- state of the open base ------------------------------------------------

extern std::string CheminBase;     // full path of the base file, "" when none
extern std::string CheminJournal;  // the same path with the extension "log"
extern std::string BaseOuverte;    // "1" while the base file is open
extern std::string BaseModifiee;   // "1" once a record was written since the last save
// "1" when the person, document or event order changed since the last save.
extern std::string TriPersonnesModifie, TriDocumentsModifie, TriEvenementsModifie;

extern int32_t FinBase;  // last byte in use of the base file
extern int32_t NbPersonnesTriees, NumeroMaxPersonne, NumeroMaxMariage;
extern int32_t NombreEntreesIndex, NumeroMaxDocument, NombreDocuments;
extern int32_t NumeroMaxEvenement, NombreEvenements;
extern std::string BanniereBase;  // header bytes 1 to 30 as read
extern std::string ModeTri;       // "0", "1", "2", or "" when empty
// MotClePrenom (base/settings_general.h) and MotCleNom (common/folding.h)
// are replaced by the header's bytes 102 and 103 at open.
extern int16_t NombreMotsCles;
extern int32_t PositionRepertoireMotsCles;
extern std::string RepertoireMotsCles;  // 200 bytes: 50 LongCode positions
extern int32_t DocumentTitre;           // the document that describes the base, 0 = none

// The data keywords of persons and marriages, slots 1 to 10 (0 unused): the
// marker of a keyword definition (" " = empty slot, the first one ends the
// list), its display flag ("1" or " "), and its code as text (memory only).
extern std::string CodesDonneesIndividu[11], AffichageDonneesIndividu[11], LibellesDonneesIndividu[11];
extern std::string CodesDonneesMariage[11], AffichageDonneesMariage[11], LibellesDonneesMariage[11];

// A block map: entry b is the LongCode position of block b; 0 or an entry
// beyond the map means the block was never written.
struct CarteBlocs {
  CarteBlocs(int32_t tailleBloc, int32_t parBloc) : TailleBloc(tailleBloc), ParBloc(parBloc) {}
  const int32_t TailleBloc;          // bytes of one block
  const int32_t ParBloc;             // records (or entries) per block
  std::string Entrees;               // the map itself
  int32_t Position = 0;              // where the map lies in the file, 0 = nowhere
  std::string Agrandie = " ";        // "1" once a block beyond the map was asked for or appended
  std::string Journalises;           // one flag a block: "1" = pre-image in the journal (or appended)
                                     // since the last checkpoint, " " = not yet
};

extern CarteBlocs CartePersonnes, CarteMariages, CarteDocuments, CarteEvenements, CarteIndex;

// Where record `fiche` (its offset in the block) of block b lies in the
// file, for a hint: 0 when the block was never written, without marking a
// map asked beyond its end (as Position_Bloc does).
int64_t Position_FicheConnue(const CarteBlocs& carte, int32_t b, int32_t fiche);
extern CarteBlocs CarteTriPersonnes, CarteTriDocuments, CarteTriEvenements;

constexpr const char* kBanniere = "[Telvora Version 2001.0]";
constexpr int32_t kTailleEntete = 500;
constexpr int32_t kTailleRepertoire = 200;
// The highest count a header may give (the sorted orders number their blocks
// on 16 bits, 1000 entries a block).
constexpr int32_t kMaxEnregistrements = 32767000;

// A number that can name a record: from 1 to the highest count a base may hold.
inline bool Numero_Possible(int32_t n) { return n >= 1 && n <= kMaxEnregistrements; }

// ---- the file -----------------------------------------------------------

// The open base file (the program's file #2).
vb::BinaryFile& FichierBase();
// Reads bytes of the base file; past the end, or from a position before the
// first byte, they read as zero bytes.
std::string Lire_Base(int64_t position, size_t longueur);
// The same into the `longueur` bytes of `sortie`, without allocating.
void Lire_BaseDans(int64_t position, char* sortie, size_t longueur);
// Tells the file that the bytes at `position` are read soon (a hint: no
// read is made or counted).
void Annoncer_Base(int64_t position);
// The bytes at `position` when the file's mapping holds them (false
// otherwise), read for a hint: not counted, nothing written back.
bool Lire_BaseIndice(int64_t position, char* sortie, size_t longueur);
// Position of the first `octet` in the `limite` bytes from `position`, 0
// when the file ends first (one look at the file, however long the text).
int64_t Chercher_Base(int64_t position, char octet, size_t limite);
// Appends bytes at FinBase + 1 and moves FinBase past them; gives their position.
int32_t Ajouter_Base(std::string_view octets);
// Writes bytes in place over bytes of the last save; the journal must already
// hold their pre-image (it is flushed to the disk first).
void Ecrire_EnPlace(int64_t position, std::string_view octets);

// Called before every write, flush and deletion that the base file and its
// journal go through (the crash tests stop the process there); null: none.
extern void (*AvantEcritureDisque)();
inline void Point_Ecriture() {
  if (AvantEcritureDisque) AvantEcritureDisque();
}

// Counts of the reads and writes made on the base file (benchmarks, tests).
struct StatistiquesBase {
  int64_t lectures = 0, octetsLus = 0, ecritures = 0, octetsEcrits = 0;
};
StatistiquesBase& Statistiques_Base();

// Writes a ListeNumeros at `position` of the base file (the caller's position
// is not advanced); an empty list writes nothing.
void Ecrire_Liste(const int32_t& position, const std::string& liste);

// ---- blocks ------------------------------------------------------------------

// Position of block b, 0 when not written yet; a lookup beyond the map marks
// the map as grown.
int32_t Position_Bloc(CarteBlocs& carte, int32_t b);
// Writes block b: in place after its first journalling since the checkpoint,
// or appended with its map entry set.
void Ecrire_Bloc(CarteBlocs& carte, int32_t b, std::string_view octets);
// Copies the pre-image of block b to the journal when it has none yet, so
// that a whole write-back can flush the journal once before its first write.
void Journaliser_SiBesoin(CarteBlocs& carte, int32_t b);

// ---- header ------------------------------------------------------------------

// Fills the new, empty base open as the base file.
void Creer_Base();
// Reads header, per-base settings, directory and maps of the open base.
void Lire_Parametres();
// Writes directory, maps and header back and starts a new checkpoint.
void Ecrire_Parametres();
// The 500-byte header of the state in memory.
std::string Construire_Entete();
// Checks that a 500-byte header can be that of a base file `taille` bytes
// long: 0 when it can, else the number of the message that says why not.
int32_t Verifier_Entete(std::string_view entete, int64_t taille);
// Checks that every block the maps read at open point to, and every keyword
// definition the directory names, lies inside the base (0, or the number of
// the message that says why not).
int32_t Verifier_Cartes();
// The same checks as the open makes of the header, the maps and the keyword
// directory, made on `fichier`, the whole of a base file's bytes (0, or the
// number of the message that says why it cannot be a base).
int32_t Verifier_Fichier(std::string_view fichier);
