// The column store of the earlier edition: every field of a person or of a
// union is a column of blocks of 1000 entries of a fixed width, each column
// with its 64-entry block map, its two-slot cache and its journal flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/base_file.h"
#include "legacy/format.h"

namespace legacy {

enum class Champ {
  Sexe, Naissance, Deces, Pere, Mere, Nom, Texte, Enfants, Unions, Documents, Liens, Evenements,
  Epoux, Epouse, DebutMariage, FinMariage, TexteMariage
};
constexpr int kNombreColonnes = 17;

struct EmplacementColonne {
  std::string Contenu;   // the block, 1000 x width bytes
  int16_t Bloc = 0;      // 0 = no block
  std::string Sale = " ";  // "1" = changed since loaded or written
};

struct CacheColonne {
  EmplacementColonne A, B;
  std::string Dernier = " ";  // "a" or "b": the slot used last; blank after a reset
};

struct Colonne {
  const char* Nom;        // the field word (Sexe, Pere, ...)
  int32_t Largeur;        // 1, 2 or 4 bytes an entry
  bool Blancs;            // a never-written block reads as blanks (else NUL)
  bool Personne;          // indexed by person number (else union number)
  int32_t PositionFixe;   // entries 1 to 32 in the parameter area
  int32_t Decalage;       // entries 33 to 64 in the overflow area, from its start
  std::string Carte;      // 256 bytes: 64 LongCode positions, 0 = not written
  std::string BlocsJournalises;  // 64 flags: "1" = pre-image journalled or block new
  CacheColonne Cache;
  std::string Signales;   // 64 flags: "1" = a damaged map entry was reported
  int32_t TailleBloc() const { return Largeur * 1000; }
};

// The seventeen columns, in the order of Champ.
extern std::array<Colonne, kNombreColonnes> ColonnesBase;
inline Colonne& Colonne_De(Champ champ) { return ColonnesBase[static_cast<size_t>(champ)]; }

// The five operations of every column module.
void Ecrire_ColonneA(Colonne& c);
void Ecrire_ColonneB(Colonne& c);
void Ecrire_Colonne(Colonne& c);
void Initialiser_Colonne(Colonne& c);
int32_t Position_BlocColonne(Colonne& c, const int16_t& b);
// Every column: the write-back of the close, in the order of the close, and
// the reset of creation and open.
void Ecrire_Colonnes();
void Initialiser_Colonnes();
// A new base's memory state: every map NUL (the columns' and the shared
// stores'), every block to be created.
void Vider_Cartes();
// The checkpoint: every block of the columns, the directories, the index and
// the sorted orders is to be journalled before its next rewrite.
void Blanchir_Journalises();

// Brings the block of record r into the column's cache and gives its entry
// (Largeur bytes) in the slot used. r must be 1 to 64,000 (run-time error 5
// with a French description otherwise, before anything moves). A hit is
// answered here; a miss replaces a slot.
char* Presenter_Bloc(Colonne& c, int32_t r);
inline char* Entree(Colonne& c, int32_t r) {
  if (r >= 1 && r <= kMaxPersonnes) {
    const int16_t b = static_cast<int16_t>((r - 1) / kEntreesParBloc + 1);
    const size_t decalage = static_cast<size_t>((r - 1) % kEntreesParBloc) * static_cast<size_t>(c.Largeur);
    // The slot markers are one-character texts, set in place.
    if (c.Cache.A.Bloc == b) {
      c.Cache.Dernier[0] = 'a';
      return c.Cache.A.Contenu.data() + decalage;
    }
    if (c.Cache.B.Bloc == b) {
      c.Cache.Dernier[0] = 'b';
      return c.Cache.B.Contenu.data() + decalage;
    }
  }
  return Presenter_Bloc(c, r);
}
// The slot used last was changed; so was the base.
inline void Marquer_Sale(Colonne& c) {
  (c.Cache.Dernier[0] == 'b' ? c.Cache.B : c.Cache.A).Sale[0] = '1';
  if (BaseModifiee != "1") BaseModifiee = "1";
}

// The block lookups of the shared stores, over their fixed maps: 0 beyond.
extern std::string CarteRepertoireEvenements, CarteRepertoireDocuments, CarteIndex;
extern std::string CarteTriPersonnes, CarteTriEvenements, CarteTriDocuments;
int32_t Position_BlocEvenements(const int16_t& b);
int32_t Position_BlocDocuments(const int16_t& b);
int32_t Position_BlocIndex(const int16_t& b);
int32_t Position_BlocTriPersonnes(const int16_t& b);
int32_t Position_BlocTriEvenements(const int16_t& b);
int32_t Position_BlocTriDocuments(const int16_t& b);

// The blocks of the two directories and of the index (4000 bytes each) and
// of the three sorted orders (2000 bytes), over their fixed maps (32, 32,
// 160, 64, 32 and 32 entries), written back as the column blocks are: in
// place, journalled once per checkpoint before the first rewrite; or
// appended at FinBase + 1, the map entry filled in place (the map never
// grows nor moves). Their caches and orders in memory are base/'s stores'.
enum class Magasin { RepertoireEvenements, RepertoireDocuments, Index, TriPersonnes, TriEvenements, TriDocuments };
constexpr int kNombreMagasins = 6;
// One flag a block of the map: "1" = pre-image journalled, or the block did
// not exist at the last checkpoint; " " = to be journalled first.
std::string& BlocsJournalises(Magasin m);
// Block b as the file holds it; NUL bytes for a block never written, and
// for one whose map entry lies outside the file (told once, its next
// write-back appends it). A block beyond the map is refused (run-time
// error 5 with a French description).
std::string Lire_BlocMagasin(Magasin m, const int16_t& b);
void Ecrire_BlocMagasin(Magasin m, const int16_t& b, std::string_view octets);
// Bytes of one block of the store.
int32_t Taille_BlocMagasin(Magasin m);
// The position of block b inside the file; 0 for a block never written,
// beyond the map, or whose entry lies outside the file (told once).
int32_t Position_BlocMagasin(Magasin m, const int16_t& b);
// Copies block b's pre-image to the journal when it exists and was not
// journalled since the checkpoint.
void Journaliser_BlocMagasin(Magasin m, const int16_t& b);

// The per-column names over the shared routines.
#define LEGACY_COLONNE(C)                                                                  \
  inline void Ecrire_Colonne##C##A() { Ecrire_ColonneA(Colonne_De(Champ::C)); }          \
  inline void Ecrire_Colonne##C##B() { Ecrire_ColonneB(Colonne_De(Champ::C)); }          \
  inline void Ecrire_Colonne##C() { Ecrire_Colonne(Colonne_De(Champ::C)); }              \
  inline void Initialiser_Colonne##C() { Initialiser_Colonne(Colonne_De(Champ::C)); }    \
  inline int32_t Position_BlocColonne##C(const int16_t& b) { return Position_BlocColonne(Colonne_De(Champ::C), b); } \
  inline std::string& Carte##C() { return Colonne_De(Champ::C).Carte; }                  \
  inline CacheColonne& Cache##C() { return Colonne_De(Champ::C).Cache; }                 \
  inline std::string& BlocsJournalises##C() { return Colonne_De(Champ::C).BlocsJournalises; }
LEGACY_COLONNE(Sexe)
LEGACY_COLONNE(Naissance)
LEGACY_COLONNE(Deces)
LEGACY_COLONNE(Pere)
LEGACY_COLONNE(Mere)
LEGACY_COLONNE(Nom)
LEGACY_COLONNE(Texte)
LEGACY_COLONNE(Enfants)
LEGACY_COLONNE(Unions)
LEGACY_COLONNE(Documents)
LEGACY_COLONNE(Liens)
LEGACY_COLONNE(Evenements)
LEGACY_COLONNE(Epoux)
LEGACY_COLONNE(Epouse)
LEGACY_COLONNE(DebutMariage)
LEGACY_COLONNE(FinMariage)
LEGACY_COLONNE(TexteMariage)
#undef LEGACY_COLONNE

}  // namespace legacy
