/*
 * Moves the blocks of the columns and shared stores of an earlier-edition base between its file
 * and memory. A map of 4-byte positions says where each block lies, 0 meaning never written.
 * Columns are reached through a cache of two slots per column, written back when a slot is reused
 * or on request; stores are read and written block by block without a cache. Both end in
 * Ecrire_BlocCarte, which journals and rewrites in place or appends. Appending changes the maps,
 * so dirty slots must be written before the maps are saved.
 */
#include "legacy/colonnes.h"

#include <array>

#include "base/base_file.h"
#include "base/journal.h"
#include "base/stored_text.h"
#include "common/packed.h"
#include "legacy/format.h"
#include "platform/runtime.h"

namespace legacy {

std::string CarteRepertoireEvenements(kTailleCarteStore, '\0'), CarteRepertoireDocuments(kTailleCarteStore, '\0');
std::string CarteIndex(kTailleCarteIndex, '\0'), CarteTriPersonnes(kTailleCarteColonne, '\0');
std::string CarteTriEvenements(kTailleCarteStore, '\0'), CarteTriDocuments(kTailleCarteStore, '\0');

// The journal flags start at '1', meaning nothing to journal, and the damage flags at blank,
// meaning nothing reported yet.
std::array<Colonne, kNombreColonnes> ColonnesBase = [] {
  std::array<Colonne, kNombreColonnes> c{};
  for (size_t i = 0; i < c.size(); ++i) {
    const FormatColonne& f = kFormatColonnes[i];
    c[i] = Colonne{f.Champ, f.Largeur, f.Blancs, f.Personne, f.PositionFixe, f.Decalage,
                   std::string(kTailleCarteColonne, '\0'), std::string(kBlocsColonne, '1'), {},
                   std::string(kBlocsColonne, ' ')};
  }
  return c;
}();

namespace {

std::array<Colonne, kNombreColonnes>& Colonnes() { return ColonnesBase; }

int32_t Position_DansCarte(const std::string& carte, int32_t b) {
  // A block number outside the map gives 0, the same answer as a block never written. Block 3 is
  // read from bytes 8 to 11 of the map.
  if (b < 1 || static_cast<size_t>(4 * b) > carte.size()) return 0;
  return Decoder_Long(std::string_view(carte).substr(static_cast<size_t>(4 * b - 4), 4));
}

// What Algorithm of the write-back needs of a column or a shared store: its
// map, its journal flags, the blocks already reported damaged, and the
// length of its blocks.
struct Blocs {
  const char* genre;  // "la colonne ", for the incident
  const char* nom;    // "Sexe"
  // The three strings are references: what the write-back changes here changes the column or store
  // itself.
  std::string& carte;
  // One character per block: blank while its old content must still be journalled before a
  // rewrite, '1' once that is done or not needed.
  std::string& journalises;
  std::string& signales;
  int32_t taille;
};

Blocs Blocs_De(Colonne& c) {
  return {"la colonne ", c.Nom, c.Carte, c.BlocsJournalises, c.Signales, c.TailleBloc()};
}

// The position of block b when it lies inside the used part of the file;
// 0 for a block never written. A damaged entry (outside the file) is told
// once and the block reads as never written: its next write-back appends it.
int32_t Position_Sure(const Blocs& blocs, int16_t b) {
  int32_t p = Position_DansCarte(blocs.carte, b);
  if (p == 0) return 0;
  // The sum is made in 64 bits so that a damaged, very large position cannot overflow. With blocks
  // of 1000 bytes and FinBase at 5000, position 4001 is accepted and 4002 is not.
  if (p < 1 || static_cast<int64_t>(p) + blocs.taille - 1 > FinBase) {
    if (blocs.signales[static_cast<size_t>(b - 1)] != '1') {
      blocs.signales[static_cast<size_t>(b - 1)] = '1';
      Signaler_Incident(std::string(blocs.genre).append(blocs.nom).append(", bloc"), b);
    }
    return 0;
  }
  return p;
}

// Writes block b back: in place, its pre-image journalled first when it is
// the first rewrite since the checkpoint; or, for a block never written,
// appended at FinBase + 1 with its position entered in the map.
void Ecrire_BlocCarte(const Blocs& blocs, int16_t b, std::string_view contenu) {
  int32_t p = Position_Sure(blocs, b);
  size_t i = static_cast<size_t>(b - 1);
  if (p != 0) {
    // The old content must reach the journal before the write below replaces it, and only once per
    // checkpoint: a second journalling would record content that is already new.
    if (blocs.journalises[i] == ' ') Journaliser_Bloc(p, blocs.taille);
    blocs.journalises[i] = '1';
    Ecrire_EnPlace(p, contenu);
  } else {
    // An appended block has no earlier content to save, so it is marked as done at once.
    blocs.journalises[i] = '1';
    int32_t nouvelle = Ajouter_Base(contenu);
    // The position enters the map only after the append has returned it. For a damaged entry this
    // replaces the bad position, and the place it pointed to is left alone.
    blocs.carte.replace(4 * i, 4, Coder_Long(nouvelle));
  }
}

void Ecrire_Emplacement(Colonne& c, EmplacementColonne& e) {
  if (e.Sale != "1" || e.Bloc == 0) return;
  Ecrire_BlocCarte(Blocs_De(c), e.Bloc, e.Contenu);
  // Cleared only after the write, so a slot whose write raises an error stays dirty and can be
  // written again.
  e.Sale = " ";
}

struct MagasinFixe {
  const char* nom;       // "le répertoire des événements"
  const char* de;        // "du répertoire des événements"
  const char* capacite;  // "32 000 événements"
  std::string& carte;
  int32_t taille;        // bytes of a block
  std::string journalises;
  std::string signales;
  int32_t blocs() const { return static_cast<int32_t>(carte.size() / 4); }
  // The kind is empty because the name of a store already carries its article.
  Blocs blocs_() { return {"", nom, carte, journalises, signales, taille}; }
};

MagasinFixe Fixe(const char* nom, const char* de, const char* capacite, std::string& carte, int32_t taille) {
  return {nom, de, capacite, carte, taille, std::string(carte.size() / 4, '1'), std::string(carte.size() / 4, ' ')};
}

// The table is built at the first call and keeps references to the maps above, which must
// therefore be changed in place. Its rows are indexed by the value of the enumeration and must
// stay in that order.
MagasinFixe& Magasin_De(Magasin m) {
  static MagasinFixe magasins[] = {
      Fixe("le répertoire des événements", "du répertoire des événements", "32 000 événements",
           CarteRepertoireEvenements, kTailleBlocRepertoire),
      Fixe("le répertoire des documents", "du répertoire des documents", "32 000 documents", CarteRepertoireDocuments,
           kTailleBlocRepertoire),
      Fixe("l'index", "de l'index", "64 000 entrées", CarteIndex, kTailleBlocIndex),
      Fixe("le tri des personnes", "du tri des personnes", "64 000 personnes", CarteTriPersonnes, kTailleBlocTri),
      Fixe("le tri des événements", "du tri des événements", "32 000 événements", CarteTriEvenements, kTailleBlocTri),
      Fixe("le tri des documents", "du tri des documents", "32 000 documents", CarteTriDocuments, kTailleBlocTri),
  };
  return magasins[static_cast<size_t>(m)];
}

constexpr Magasin kMagasins[kNombreMagasins] = {Magasin::RepertoireEvenements, Magasin::RepertoireDocuments,
                                                Magasin::Index, Magasin::TriPersonnes, Magasin::TriEvenements,
                                                Magasin::TriDocuments};

// Block b of a store, refused beyond its fixed map before anything moves.
MagasinFixe& Bloc_Possible(Magasin m, int16_t b) {
  MagasinFixe& magasin = Magasin_De(m);
  // The maps have a fixed size, so a block past the last entry would have nowhere to keep its
  // position.
  if (b < 1 || b > magasin.blocs()) {
    vb::Raise(vb::ErrInvalidCall, std::string("Le bloc ")
                                      .append(std::to_string(b))
                                      .append(" ")
                                      .append(magasin.de)
                                      .append(" dépasse la capacité de la base (")
                                      .append(magasin.capacite)
                                      .append(" au plus)."));
  }
  return magasin;
}

}  // namespace

std::string& BlocsJournalises(Magasin m) { return Magasin_De(m).journalises; }

// Always returns a full block: one never written, or whose entry is damaged, reads as NULs, and a
// short read is padded with them.
std::string Lire_BlocMagasin(Magasin m, const int16_t& b) {
  MagasinFixe& magasin = Bloc_Possible(m, b);
  int32_t p = Position_Sure(magasin.blocs_(), b);
  std::string octets = p != 0 ? Lire_Base(p, static_cast<size_t>(magasin.taille)) : std::string();
  octets.resize(static_cast<size_t>(magasin.taille), '\0');
  return octets;
}

void Ecrire_BlocMagasin(Magasin m, const int16_t& b, std::string_view octets) {
  MagasinFixe& magasin = Bloc_Possible(m, b);
  // A longer block would overwrite its neighbour in the file and a shorter one would leave old
  // bytes at its end.
  if (octets.size() != static_cast<size_t>(magasin.taille))
    vb::Raise(vb::ErrInvalidCall, std::string("Un bloc ")
                                      .append(magasin.de)
                                      .append(" a ")
                                      .append(std::to_string(magasin.taille))
                                      .append(" octets."));
  Ecrire_BlocCarte(magasin.blocs_(), b, octets);
}

int32_t Taille_BlocMagasin(Magasin m) { return Magasin_De(m).taille; }

// Unlike the read and the write, this answers 0 for a number outside the map instead of raising an
// error.
int32_t Position_BlocMagasin(Magasin m, const int16_t& b) {
  MagasinFixe& magasin = Magasin_De(m);
  if (b < 1 || b > magasin.blocs()) return 0;
  return Position_Sure(magasin.blocs_(), b);
}

// Saves the old content without writing the new. The flag it shares with Ecrire_BlocCarte keeps a
// later write from journalling the block twice.
void Journaliser_BlocMagasin(Magasin m, const int16_t& b) {
  const int32_t p = Position_BlocMagasin(m, b);
  if (p == 0) return;
  std::string& journalises = Magasin_De(m).journalises;
  if (journalises[static_cast<size_t>(b - 1)] != ' ') return;
  Journaliser_Bloc(p, Magasin_De(m).taille);
  journalises[static_cast<size_t>(b - 1)] = '1';
}


void Ecrire_ColonneA(Colonne& c) { Ecrire_Emplacement(c, c.Cache.A); }
void Ecrire_ColonneB(Colonne& c) { Ecrire_Emplacement(c, c.Cache.B); }
void Ecrire_Colonne(Colonne& c) {
  Ecrire_ColonneA(c);
  Ecrire_ColonneB(c);
}

// Empties both slots without writing them, so unsaved changes are lost unless Ecrire_Colonne ran
// first. With Dernier blank the next load goes to slot A.
void Initialiser_Colonne(Colonne& c) {
  c.Cache.A.Sale = c.Cache.B.Sale = " ";
  c.Cache.A.Bloc = c.Cache.B.Bloc = 0;
  c.Cache.Dernier = " ";
  c.Signales.assign(kBlocsColonne, ' ');
}

// Gives the raw map entry, without the check against the end of the file that Position_Sure makes.
int32_t Position_BlocColonne(Colonne& c, const int16_t& b) { return Position_DansCarte(c.Carte, b); }

void Ecrire_Colonnes() {
  // This order decides where new blocks land in the file: a new sex block is appended before a new
  // husband block. Within a column slot A goes before slot B.
  static const Champ ordre[] = {Champ::Sexe, Champ::Mere, Champ::Pere, Champ::Naissance, Champ::Deces,
                                Champ::Nom, Champ::Texte, Champ::Enfants, Champ::Unions, Champ::DebutMariage,
                                Champ::FinMariage, Champ::Epouse, Champ::Epoux, Champ::TexteMariage,
                                Champ::Documents, Champ::Liens, Champ::Evenements};
  for (Champ champ : ordre) Ecrire_Colonne(Colonne_De(champ));
}

void Initialiser_Colonnes() {
  for (Colonne& c : Colonnes()) Initialiser_Colonne(c);
}

// Leaves the cached slots alone; Initialiser_Colonnes is what empties those.
void Vider_Cartes() {
  for (Colonne& c : Colonnes()) {
    c.Carte.assign(kTailleCarteColonne, '\0');
    c.BlocsJournalises.assign(kBlocsColonne, '1');
  }
  CarteRepertoireEvenements.assign(kTailleCarteStore, '\0');
  CarteRepertoireDocuments.assign(kTailleCarteStore, '\0');
  CarteIndex.assign(kTailleCarteIndex, '\0');
  CarteTriPersonnes.assign(kTailleCarteColonne, '\0');
  CarteTriEvenements.assign(kTailleCarteStore, '\0');
  CarteTriDocuments.assign(kTailleCarteStore, '\0');
  for (Magasin m : kMagasins) {
    Magasin_De(m).journalises.assign(Magasin_De(m).carte.size() / 4, '1');
    Magasin_De(m).signales.assign(Magasin_De(m).carte.size() / 4, ' ');
  }
}

// Makes the next in-place rewrite of any block journal its old content again, as is needed once a
// new checkpoint begins.
void Blanchir_Journalises() {
  for (Colonne& c : Colonnes()) c.BlocsJournalises.assign(kBlocsColonne, ' ');
  for (Magasin m : kMagasins) Magasin_De(m).journalises.assign(Magasin_De(m).carte.size() / 4, ' ');
}

[[noreturn]] static void Refuser_Numero(const Colonne& c, int32_t r) {
  vb::Raise(vb::ErrInvalidCall, std::string(c.Personne ? "La personne " : "L'union ")
                                    .append(std::to_string(r))
                                    .append(c.Personne ? " dépasse la capacité de la base (64 000 personnes au plus)."
                                                       : " dépasse la capacité de la base (64 000 unions au plus)."));
}

// Returns the address of record r inside its cached block. It holds only until the slot is
// reloaded, which can happen once two other blocks of the column are asked for. Sale is not set
// here, and the write-back skips a slot without it. Record 32,002 is in block 33, record 2.
char* Presenter_Bloc(Colonne& c, int32_t r) {
  if (r < 1 || r > kMaxPersonnes) Refuser_Numero(c, r);
  int16_t b = static_cast<int16_t>((r - 1) / kEntreesParBloc + 1);
  size_t k = static_cast<size_t>(r - (b - 1) * kEntreesParBloc);
  CacheColonne& cache = c.Cache;
  EmplacementColonne* e;
  if (cache.A.Bloc == b) {
    e = &cache.A;
    cache.Dernier[0] = 'a';
  } else if (cache.B.Bloc == b) {
    e = &cache.B;
    cache.Dernier[0] = 'b';
  } else {
    // The slot not used last is the one replaced, so two alternating blocks both stay in memory.
    bool a = cache.Dernier != "a";
    e = a ? &cache.A : &cache.B;
    // The block being evicted goes to the file before its content is overwritten below.
    Ecrire_Emplacement(c, *e);
    int32_t p = Position_Sure(Blocs_De(c), b);
    std::string contenu;
    if (p != 0) {
      contenu = Lire_Base(p, static_cast<size_t>(c.TailleBloc()));
      contenu.resize(static_cast<size_t>(c.TailleBloc()), '\0');
    } else {
      // A block with no place in the file starts as blanks or NULs depending on the column;
      // nothing is appended until it is written back.
      contenu.assign(static_cast<size_t>(c.TailleBloc()), c.Blancs ? ' ' : '\0');
    }
    // The markers move only once the block is in.
    e->Contenu = std::move(contenu);
    e->Bloc = b;
    cache.Dernier = a ? "a" : "b";
  }
  return e->Contenu.data() + (k - 1) * static_cast<size_t>(c.Largeur);
}

// Like Position_BlocColonne, these give the map entry as stored, 0 when the block was never
// written or lies outside the map.
int32_t Position_BlocEvenements(const int16_t& b) { return Position_DansCarte(CarteRepertoireEvenements, b); }
int32_t Position_BlocDocuments(const int16_t& b) { return Position_DansCarte(CarteRepertoireDocuments, b); }
int32_t Position_BlocIndex(const int16_t& b) { return Position_DansCarte(CarteIndex, b); }
int32_t Position_BlocTriPersonnes(const int16_t& b) { return Position_DansCarte(CarteTriPersonnes, b); }
int32_t Position_BlocTriEvenements(const int16_t& b) { return Position_DansCarte(CarteTriEvenements, b); }
int32_t Position_BlocTriDocuments(const int16_t& b) { return Position_DansCarte(CarteTriDocuments, b); }

}  // namespace legacy
