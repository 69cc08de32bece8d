/*
 * Reads, searches and rewrites a file of places, index words, comments and phonetic keys. A record
 * number leads through a map in the header to a directory block, and the block's entry gives the
 * record's position in the file, counted from 1. Records are never changed in place: a new version
 * is appended and the directory entry is moved to it. Changed blocks stay in memory until their
 * slot is needed or the file is closed, so Fermer_Communes must run for the last changes to be
 * kept. The file, the cached blocks and the current records are shared by all the functions.
 */
#include "ui/pickers/places/communes.h"

#include <algorithm>
#include <cstring>

#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/pickers/places/messages_places.h"

// FinCommunes is the position of the last byte in use, so the next record starts at FinCommunes +
// 1.
int32_t FinCommunes = 0, NombreCommunes = 0, NombreMots = 0, NombreCommentaires = 0,
        NombreSoundex = 0;
// Each map is 64 positions of four bytes, one for each directory block; 0 means that the block
// does not exist yet.
std::string CarteCommunes(256, '\0'), CarteMots(256, '\0'), CarteCommentaires(256, '\0'),
    CarteSoundex(256, '\0');
// Holds "1" once a directory block has been written, and is empty otherwise; Fermer_Communes then
// writes the header again.
std::string CommunesModifiees;
// When set, called before each write and each flush.
void (*AvantEcritureCommunes)() = nullptr;

namespace {

vb::BinaryFile g_fichier;
StatistiquesCommunes g_stats;

void Point_Ecriture() {
  if (AvantEcritureCommunes) AvantEcritureCommunes();
}

// ---- reads through a window of the file ----------------------------------------
// Records read one after another mostly lie one after another: one read of
// 64 KiB serves many of them. Writes into the window are copied into it.
constexpr int64_t kFenetre = 65536;
std::string g_fenetre;
int64_t g_debutFenetre = 0;  // position of its first byte, 0 = empty

// Needed whenever the file changes, since the window is known by position alone and would
// otherwise serve bytes of the previous file.
void Vider_Fenetre() {
  g_debutFenetre = 0;
  g_fenetre.clear();
}

// A read of at most half the window, seen in the window itself: valid until
// the next read or write.
std::string_view Lire_Vue(int64_t position, size_t longueur) {
  // The request must fit in the window as a whole, or the window is read again from the requested
  // position. With a window starting at 1001, bytes up to 66536 are served; 50 bytes from 66500
  // would end at 66549 and cause a new read.
  if (g_debutFenetre == 0 || position < g_debutFenetre ||
      position + static_cast<int64_t>(longueur) > g_debutFenetre + kFenetre) {
    ++g_stats.lectures;
    g_stats.octetsLus += kFenetre;
    g_fenetre = g_fichier.Get(position, kFenetre);
    g_debutFenetre = position;
  }
  return std::string_view(g_fenetre).substr(static_cast<size_t>(position - g_debutFenetre), longueur);
}

std::string Lire(int64_t position, size_t longueur) {
  // A position below 1 means no record and gives zero bytes without touching the file. Long reads
  // go straight to the file and leave the window as it was.
  if (position < 1) return std::string(longueur, '\0');
  if (longueur > static_cast<size_t>(kFenetre) / 2) {
    ++g_stats.lectures;
    g_stats.octetsLus += static_cast<int64_t>(longueur);
    return g_fichier.Get(position, longueur);
  }
  return std::string(Lire_Vue(position, longueur));
}

void Ecrire(int64_t position, const std::string& octets) {
  Point_Ecriture();
  g_fichier.Put(position, octets);
  if (g_debutFenetre == 0) return;
  // Copies the part of the write that falls inside the window. With a window at 1001, 20 bytes
  // written at 991 overlap from 1001 to 1010, so the last ten bytes go to the start of the window.
  // This needs the window to hold its full kFenetre bytes.
  int64_t debut = std::max(position, g_debutFenetre);
  int64_t fin = std::min(position + static_cast<int64_t>(octets.size()), g_debutFenetre + kFenetre);
  if (debut < fin)
    std::memcpy(&g_fenetre[static_cast<size_t>(debut - g_debutFenetre)],
                octets.data() + (debut - position), static_cast<size_t>(fin - debut));
}

void Vider_Disque() {
  Point_Ecriture();
  g_fichier.Flush();
}

// ---- the directories ----------------------------------------------------------------
struct Emplacement {
  int16_t bloc = 0;  // 0: empty
  std::string octets = std::string(kTailleBlocCommunes, '\0');
  // "1" when the bytes differ from those in the file, empty otherwise.
  std::string modifie;
};

struct Repertoire {
  std::string* carte;
  int index;              // in the statistics
  bool deuxEmplacements;  // places and words: slots "a" and "b"
  Emplacement a, b;
  // The slot used last; with two slots, the other one is given up when a third block is wanted.
  char dernier = ' ';
};

Repertoire g_communes{&CarteCommunes, 0, true, {}, {}, ' '};
Repertoire g_mots{&CarteMots, 1, true, {}, {}, ' '};
Repertoire g_commentaires{&CarteCommentaires, 2, false, {}, {}, ' '};
Repertoire g_soundex{&CarteSoundex, 3, false, {}, {}, ' '};

// Four bytes for each block, so block 3 is at offset 8. A number outside the map reads as 0, like
// a block that was never written.
int32_t Entree_Carte(const std::string& carte, int b) {
  if (b < 1 || b > kBlocsParCarte) return 0;
  return Decoder_Long(std::string_view(carte).substr(static_cast<size_t>(4 * (b - 1)), 4));
}

void Placer_Carte(std::string& carte, int b, int32_t position) {
  carte.replace(static_cast<size_t>(4 * (b - 1)), 4, Coder_Long(position));
}

// The header goes to the disk before any block is rewritten in place, so
// that the end of the file on disk always covers the records its blocks
// point at; a new block is on the disk before the header maps it.
void Ecrire_Emplacement(Repertoire& r, Emplacement& e) {
  if (e.modifie != "1") return;
  int32_t position = Entree_Carte(*r.carte, e.bloc);
  if (position == 0) {
    // Records are appended before their entries are changed, so a new block always lands after the
    // records it points at. FinCommunes moves once the block has been flushed, and the header
    // written next carries both the new end and the new map entry.
    position = FinCommunes + 1;
    Ecrire(position, e.octets);
    Vider_Disque();
    Placer_Carte(*r.carte, e.bloc, position);
    FinCommunes += kTailleBlocCommunes;
    Ecrire(1, Composer_EnteteCommunes());
    Vider_Disque();
  } else {
    Ecrire(1, Composer_EnteteCommunes());
    Vider_Disque();
    Ecrire(position, e.octets);
  }
  e.modifie.clear();
  // Records may still be appended after this header was written, so the closing code is told to
  // write it once more.
  CommunesModifiees = "1";
}

// The slot that holds record n's block, filled when needed; `decalage` is
// the offset of its entry.
Emplacement& Charger_Bloc(Repertoire& r, int32_t n, size_t& decalage) {
  // Error 9 is the Basic runtime's "subscript out of range". Position filters such numbers first
  // and returns 0, so the error comes from attempts to write.
  if (n < 1 || n > kMaxRecordsCommunes) vb::Raise(9);
  // Block 1 holds records 1 to kParBlocCommunes. The record after that gives block 2 and offset 0.
  int16_t b = static_cast<int16_t>((n - 1) / kParBlocCommunes + 1);
  decalage = static_cast<size_t>(4 * (n - (b - 1) * kParBlocCommunes - 1));
  Emplacement* e = nullptr;
  if (r.a.bloc == b) {
    e = &r.a;
    r.dernier = 'a';
  } else if (r.deuxEmplacements && r.b.bloc == b) {
    e = &r.b;
    r.dernier = 'b';
  } else {
    // Takes the slot that was not used last, so going back and forth between two blocks, as
    // searches do, causes no new reads.
    bool prendreB = r.deuxEmplacements && r.dernier == 'a';
    e = prendreB ? &r.b : &r.a;
    // The old block must reach the file before its bytes are replaced, or its changed entries
    // would be lost.
    Ecrire_Emplacement(r, *e);
    int32_t position = Entree_Carte(*r.carte, b);
    if (position > 0) {
      e->octets = g_fichier.Get(position, kTailleBlocCommunes);
      ++g_stats.blocsLus[r.index];
      ++g_stats.lectures;
      g_stats.octetsLus += kTailleBlocCommunes;
    } else {
      // A block that does not exist yet starts as zeros: all its records read as absent, and it
      // takes up room in the file once an entry has been set.
      e->octets.assign(kTailleBlocCommunes, '\0');
    }
    e->bloc = b;
    r.dernier = prendreB ? 'b' : 'a';
  }
  return *e;
}

int32_t Position(Repertoire& r, int32_t n) {
  if (n < 1 || n > kMaxRecordsCommunes) return 0;
  size_t d = 0;
  Emplacement& e = Charger_Bloc(r, n, d);
  return Decoder_Long(std::string_view(e.octets).substr(d, 4));
}

// Changes the block in memory and marks it; the file follows when the slot is reused or one of the
// block-writing functions is called.
void Pointer(Repertoire& r, int32_t n, int32_t position) {
  size_t d = 0;
  Emplacement& e = Charger_Bloc(r, n, d);
  e.octets.replace(d, 4, Coder_Long(position));
  e.modifie = "1";
}

// Forgets the blocks without writing them, so changes that must be kept have to be written before.
void Reinitialiser(Repertoire& r) {
  r.a.bloc = r.b.bloc = 0;
  r.a.modifie.clear();
  r.b.modifie.clear();
  r.dernier = ' ';
}

// ---- the current place and phonetic record ------------------------------------
struct Commune {
  int32_t numero = 0;
  std::string code, codeAgglo, nom, codeComReg, codesPostaux;
  int32_t numeroCommentaire = 0, population = 0, superficie = 0;
};
Commune g_commune;

int32_t g_soundexCourant = 0;
std::string g_cleSoundex, g_listeSoundex;

// The word head last read: its number and its 50 bytes.
int32_t g_motCourant = 0;
int32_t g_positionMot = 0;
std::string g_teteMot;

const Commune& Commune_Chargee(int32_t n) {
  if (n != g_commune.numero) Charger_Commune(n);
  return g_commune;
}

// A text field up to the next "#": the field, and `reste` past its "#".
std::string Champ(std::string_view& reste) {
  // "A#B" gives "A" and leaves "B"; a text with no "#" is taken whole and leaves nothing.
  size_t h = reste.find(kSeparateurCommunes);
  if (h == std::string_view::npos) {
    std::string champ(reste);
    reste = {};
    return champ;
  }
  std::string champ(reste.substr(0, h));
  reste.remove_prefix(h + 1);
  return champ;
}

// Keeps the head of one word, because the readers of its text, key and list each ask for it in
// turn. The bytes are copied out of the window, as the next read could move it. Setting
// g_motCourant to 0 forces a new read.
const std::string& Tete_Mot(int32_t w) {
  if (w != g_motCourant) {
    g_positionMot = Position_Mot(w);
    if (g_positionMot > 0) g_teteMot.assign(Lire_Vue(g_positionMot, kLectureMot));
    else g_teteMot.assign(kLectureMot, '\0');
    g_motCourant = w;
  }
  return g_teteMot;
}

// Bounds and middle shared by the three searches.
int32_t g_bas = 0, g_haut = 0, g_milieu = 0;

// A sum of 5 gives 2, and a sum of 7 gives 4. The result stays within the bounds, since an odd sum
// means that they differ.
void Milieu() {
  int32_t s = g_bas + g_haut;
  g_milieu = s / 2;
  if (s % 2 != 0 && g_milieu % 2 != 0) ++g_milieu;  // a half goes to the even number
}

std::string Sans_Separateur(std::string texte) {
  std::replace(texte.begin(), texte.end(), kSeparateurCommunes, '*');
  return texte;
}

// Appends a text with each "#" as "*" (and, in a name, byte 255 as "y").
void Ajouter_Texte(std::string& r, const std::string& texte, bool nom = false) {
  // Starts at the appended text, so the separators already in the record are left as they are.
  const size_t debut = r.size();
  r += texte;
  if (texte.find(kSeparateurCommunes) == std::string::npos &&
      (!nom || texte.find(kMarqueNombre) == std::string::npos))
    return;
  for (size_t i = debut; i < r.size(); ++i) {
    if (r[i] == kSeparateurCommunes) r[i] = '*';
    else if (nom && r[i] == kMarqueNombre) r[i] = 'y';
  }
}

}  // namespace

vb::BinaryFile& FichierCommunes() { return g_fichier; }
bool Communes_Ouvertes() { return g_fichier.IsOpen(); }
StatistiquesCommunes& Statistiques_Communes() { return g_stats; }

// ---- header -----------------------------------------------------------------------

std::string Composer_EnteteCommunes() {
  // The counts fall at offsets 4, 264, 524 and 784, each with its map right behind it, for 1044
  // bytes in all. Verifier_EnteteCommunes and Ouverture_Communes use the same offsets and must
  // change along with this order.
  return Coder_Long(FinCommunes) + Coder_Long(NombreCommunes) + CarteCommunes +
         Coder_Long(NombreMots) + CarteMots + Coder_Long(NombreCommentaires) + CarteCommentaires +
         Coder_Long(NombreSoundex) + CarteSoundex;
}

// Returns an empty text when the header can be used, otherwise the reason, which Ouvrir_Communes
// puts in its message.
std::string Verifier_EnteteCommunes(const std::string& entete, int64_t longueur) {
  if (static_cast<int64_t>(entete.size()) < kTailleEnteteCommunes || longueur < kTailleEnteteCommunes)
    return "fichier trop court";
  std::string_view h(entete);
  int32_t fin = Decoder_Long(h.substr(0, 4));
  // The file may be longer than its recorded end, but not shorter.
  if (fin < kTailleEnteteCommunes || fin > longueur) return "fin des données hors du fichier";
  struct Section {
    size_t compte, carte;
  };
  for (Section s : {Section{4, 8}, Section{264, 268}, Section{524, 528}, Section{784, 788}}) {
    int32_t n = Decoder_Long(h.substr(s.compte, 4));
    if (n < 0 || n > kMaxRecordsCommunes) return "nombre d'enregistrements impossible";
    for (int b = 0; b < kBlocsParCarte; ++b) {
      int32_t p = Decoder_Long(h.substr(s.carte + 4 * static_cast<size_t>(b), 4));
      if (p == 0) continue;
      // A block has to start after the header and have its last byte at or before the end of the
      // data.
      if (p <= kTailleEnteteCommunes || static_cast<int64_t>(p) + kTailleBlocCommunes - 1 > fin)
        return "bloc de répertoire hors du fichier";
    }
  }
  return {};
}

void Ouverture_Communes() {
  // Takes the header's values from the open file and drops what was cached from an earlier one;
  // changes not yet written are lost.
  CommunesModifiees.clear();
  Vider_Fenetre();
  std::string h = g_fichier.Get(1, kTailleEnteteCommunes);
  std::string_view v(h);
  FinCommunes = Decoder_Long(v.substr(0, 4));
  NombreCommunes = Decoder_Long(v.substr(4, 4));
  CarteCommunes = h.substr(8, 256);
  NombreMots = Decoder_Long(v.substr(264, 4));
  CarteMots = h.substr(268, 256);
  NombreCommentaires = Decoder_Long(v.substr(524, 4));
  CarteCommentaires = h.substr(528, 256);
  NombreSoundex = Decoder_Long(v.substr(784, 4));
  CarteSoundex = h.substr(788, 256);
  Reinitialiser_Communes();
}

bool Ouvrir_Communes(const std::string& chemin) {
  // The previous file is closed before the new one is tried, so a failure leaves no file open.
  if (g_fichier.IsOpen()) Fermer_Communes();
  vb::BinaryFile f;
  try {
    f.Open(chemin, vb::BinaryFile::Mode::ReadWrite, false);
  } catch (const vb::RuntimeError&) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgCommunesNonModifiable), chemin));
    return false;
  }
  std::string raison = Verifier_EnteteCommunes(f.Get(1, kTailleEnteteCommunes), f.Lof());
  if (!raison.empty()) {
    std::string texte = Remplacer_Param1(Lire_Message(kMsgCommunesEndommagees), chemin);
    vb::MsgBox(Remplacer_Param2(texte, raison));
    return false;
  }
  // The new file was opened and checked through a local object, and replaces the shared one after
  // passing both steps.
  g_fichier = std::move(f);
  g_stats = {};
  Ouverture_Communes();
  return true;
}

void Fermer_Communes() {
  if (!g_fichier.IsOpen()) return;
  // The blocks go first, because writing a new one moves FinCommunes and changes a map; the header
  // written afterwards then has the final values.
  Ecrire_BlocCommunesA();
  Ecrire_BlocCommunesB();
  Ecrire_BlocMotsA();
  Ecrire_BlocMotsB();
  Ecrire_BlocCommentaires();
  Ecrire_BlocSoundex();
  if (CommunesModifiees == "1") {
    Ecrire(1, Composer_EnteteCommunes());
    Vider_Disque();
  }
  g_fichier.Close();
  Vider_Fenetre();
  Reinitialiser_Communes();
}

// ---- cache -----------------------------------------------------------------------------

void Reinitialiser_Communes() {
  for (Repertoire* r : {&g_communes, &g_mots, &g_commentaires, &g_soundex}) Reinitialiser(*r);
  g_commune = Commune{};
  g_soundexCourant = 0;
  g_cleSoundex.clear();
  g_listeSoundex.clear();
  g_motCourant = 0;
}

int32_t Position_Commune(const int32_t& n) { return Position(g_communes, n); }
int32_t Position_Mot(const int32_t& w) { return Position(g_mots, w); }
int32_t Position_Commentaire(const int32_t& c) { return Position(g_commentaires, c); }
int32_t Position_Soundex(const int32_t& k) { return Position(g_soundex, k); }
int32_t Lire_CarteCommunes(const int16_t& b) { return Entree_Carte(CarteCommunes, b); }
int32_t Lire_CarteMots(const int16_t& b) { return Entree_Carte(CarteMots, b); }
int32_t Lire_CarteCommentaires(const int16_t& b) { return Entree_Carte(CarteCommentaires, b); }
int32_t Lire_CarteSoundex(const int16_t& b) { return Entree_Carte(CarteSoundex, b); }

// The loaded place is not dropped here, unlike the word and the phonetic record below; after
// moving the place that is loaded, call Charger_Commune, as Ecrire_Commune does.
void Pointer_Commune(const int32_t& n, const int32_t& position) { Pointer(g_communes, n, position); }
void Pointer_Commentaire(const int32_t& c, const int32_t& position) {
  Pointer(g_commentaires, c, position);
}
void Pointer_Mot(const int32_t& w, const int32_t& position) {
  Pointer(g_mots, w, position);
  // The kept head belongs to the old position, so it is marked as unread.
  if (w == g_motCourant) g_motCourant = 0;
}
void Pointer_Soundex(const int32_t& k, const int32_t& position) {
  Pointer(g_soundex, k, position);
  if (k == g_soundexCourant) g_soundexCourant = 0;
}

void Ecrire_BlocCommunesA() { Ecrire_Emplacement(g_communes, g_communes.a); }
void Ecrire_BlocCommunesB() { Ecrire_Emplacement(g_communes, g_communes.b); }
void Ecrire_BlocMotsA() { Ecrire_Emplacement(g_mots, g_mots.a); }
void Ecrire_BlocMotsB() { Ecrire_Emplacement(g_mots, g_mots.b); }
void Ecrire_BlocCommentaires() { Ecrire_Emplacement(g_commentaires, g_commentaires.a); }
void Ecrire_BlocSoundex() { Ecrire_Emplacement(g_soundex, g_soundex.a); }

int32_t Ajouter_Communes(const std::string& octets) {
  // With FinCommunes at 2000, a record of 30 bytes starts at 2001 and FinCommunes becomes 2030.
  // The header is not written here.
  int32_t position = FinCommunes + 1;
  Ecrire(position, octets);
  FinCommunes += static_cast<int32_t>(octets.size());
  return position;
}

// ---- places ----------------------------------------------------------------------------

void Charger_Commune(const int32_t& n) {
  Commune c;
  c.numero = n;
  int32_t p = Position_Commune(n);
  if (p <= 0) {
    // A place without a record is kept as an empty one under its number, so asking again costs no
    // search.
    g_commune = c;
    return;
  }
  std::string_view reste = Lire_Vue(p, kLectureCommune);
  c.code = Champ(reste);
  c.codeAgglo = Champ(reste);
  if (!reste.empty() && reste[0] == kSeparateurCommunes) {
    reste.remove_prefix(1);
  } else {
    // Byte 255 before the next "#" means that a comment number follows the name. Its four bytes
    // are skipped by count, not by looking for "#", since one of them can have the same value as
    // "#", as in number 35. For a name of four letters, f is 4 and ten bytes are removed: name,
    // mark, number and "#".
    size_t h = reste.find(kSeparateurCommunes);
    size_t f = reste.find(kMarqueNombre);
    if (f != std::string_view::npos && (h == std::string_view::npos || f < h)) {
      c.nom = std::string(reste.substr(0, f));
      std::string_view nombre = reste.substr(f + 1, 4);
      c.numeroCommentaire = nombre.size() == 4 ? Decoder_Long(nombre) : 0;
      reste.remove_prefix(std::min(reste.size(), f + 6));
    } else {
      c.nom = Champ(reste);
    }
  }
  c.codeComReg = Champ(reste);
  c.codesPostaux = Champ(reste);
  // The postal codes end with "##": Champ took the first, and the second stands here before the
  // two binary numbers. A shorter record leaves both at 0.
  if (reste.size() >= 9 && reste[0] == kSeparateurCommunes) {
    c.population = Decoder_Long(reste.substr(1, 4));
    c.superficie = Decoder_Long(reste.substr(5, 4));
  }
  // Numbers that no writer gives (a damaged record) read as none: the record
  // stays readable and can be written back.
  if (c.numeroCommentaire < 0 || c.numeroCommentaire > kMaxRecordsCommunes) c.numeroCommentaire = 0;
  if (c.population < 0) c.population = 0;
  if (c.superficie < 0) c.superficie = 0;
  g_commune = std::move(c);
}

std::string Lire_CodeCommune(const int32_t& n) { return Commune_Chargee(n).code; }
std::string Lire_CodeAgglo(const int32_t& n) { return Commune_Chargee(n).codeAgglo; }
std::string Lire_NomCommune(const int32_t& n) { return Commune_Chargee(n).nom; }
int32_t Lire_NumeroCommentaire(const int32_t& n) { return Commune_Chargee(n).numeroCommentaire; }
std::string Lire_CodeComReg(const int32_t& n) { return Commune_Chargee(n).codeComReg; }
std::string Lire_CodesPostaux(const int32_t& n) { return Commune_Chargee(n).codesPostaux; }
int32_t Lire_Population(const int32_t& n) { return Commune_Chargee(n).population; }
int32_t Lire_Superficie(const int32_t& n) { return Commune_Chargee(n).superficie; }

std::string Lire_Commentaire(const int32_t& n) {
  int32_t c = Lire_NumeroCommentaire(n);
  return c == 0 ? std::string() : Lire_TexteCommentaire(c);
}

std::string Lire_Agglomeration(const int32_t& n) {
  // The search below loads other places over the current one, so the code is copied first. A code
  // that no place carries gives an empty name.
  std::string code = Lire_CodeAgglo(n);
  if (code.empty()) return {};
  int32_t a = Chercher_CodeCommune(code);
  return a == 0 ? std::string() : Lire_NomCommune(a);
}

std::string Composer_FicheCommune(const std::string& codeAgglo, const std::string& code,
                                  const std::string& nom, int32_t numeroCommentaire,
                                  const std::string& codeComReg, const std::string& codesPostaux,
                                  int32_t population, int32_t superficie) {
  std::string r;
  r.reserve(code.size() + codeAgglo.size() + nom.size() + codeComReg.size() + codesPostaux.size() + 21);
  // The record starts with the place's own code, although the parameters give codeAgglo first.
  Ajouter_Texte(r, code);
  r += '#';
  Ajouter_Texte(r, codeAgglo);
  r += '#';
  Ajouter_Texte(r, nom, true);
  // With no comment the mark is left out too, and the reader then gets 0.
  if (numeroCommentaire != 0) {
    r += kMarqueNombre;
    r += Coder_Long(numeroCommentaire);
  }
  r += '#';
  Ajouter_Texte(r, codeComReg);
  r += '#';
  Ajouter_Texte(r, codesPostaux);
  r += "##";
  r += Coder_Long(population);
  r += Coder_Long(superficie);
  return r;
}

bool Ecrire_Commune(const int32_t& n, const std::string& codeAgglo, const std::string& code,
                    const std::string& nom, const int32_t& numeroCommentaire,
                    const std::string& codeComReg, const std::string& codesPostaux,
                    const int32_t& population, const int32_t& superficie) {
  std::string r = Composer_FicheCommune(codeAgglo, code, nom, numeroCommentaire, codeComReg,
                                        codesPostaux, population, superficie);
  // Charger_Commune reads at most kLectureCommune bytes, so a longer record would lose its end. It
  // is refused before anything is written, and the old record stays current.
  if (static_cast<int32_t>(r.size()) > kLectureCommune) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgFicheCommuneTropLongue), nom));
    return false;
  }
  int32_t position = Ajouter_Communes(r);
  Pointer_Commune(n, position);
  // The current place is what was just written.
  Charger_Commune(n);
  return true;
}

// ---- comments ---------------------------------------------------------------------------

std::string Lire_TexteCommentaire(const int32_t& c) {
  int32_t p = Position_Commentaire(c);
  if (p <= 0) return {};
  std::string_view r = Lire_Vue(p, kLectureCommentaire);
  return std::string(r.substr(0, r.find(kSeparateurCommunes)));
}

void Ecrire_Commentaire(const int32_t& c, const std::string& texte) {
  if (texte.empty()) {
    // An empty comment has no record of its own: its entry becomes 0, which Lire_TexteCommentaire
    // reads as empty.
    Pointer_Commentaire(c, 0);
    return;
  }
  // The text is cut first and cleaned next; the "#" added after it is then the first one the
  // reader meets.
  std::string t = Sans_Separateur(texte.substr(0, kLongueurMaxCommentaire));
  int32_t position = Ajouter_Communes(t + "#");
  Pointer_Commentaire(c, position);
}

// ---- words and phonetic keys ------------------------------------------------------------

std::string Lire_MotIndex(const int32_t& w) {
  const std::string& t = Tete_Mot(w);
  size_t f = t.find(kMarqueNombre), h = t.find(kSeparateurCommunes);
  // A "#" counts as the end of the word only before the 255 mark; after it, it may be part of the
  // binary count or list.
  if (h == std::string::npos || f < h) return t.substr(0, f == std::string::npos ? t.size() : f);
  return t.substr(0, h);
}

std::string Lire_CleSoundexMot(const int32_t& w) {
  const std::string& t = Tete_Mot(w);
  size_t f = t.find(kMarqueNombre), h = t.find(kSeparateurCommunes);
  // The key is the four characters before the mark: in "Paris#ABCD" the mark is at 10 and the key
  // starts at 6. A word written without a key gives an empty text.
  if (h != std::string::npos && f != std::string::npos && f >= h && f >= 4) return t.substr(f - 4, 4);
  return {};
}

std::string Lire_CommunesMot(const int32_t& w) {
  const std::string& t = Tete_Mot(w);
  size_t f = t.find(kMarqueNombre);
  if (g_positionMot <= 0 || f == std::string::npos || f + 3 > t.size()) return {};
  int32_t nombre = Decoder_EntierPositif(std::string_view(t).substr(f + 1, 2));
  if (nombre == 0) return {};
  // The list can run past the head, so it is read from the file. For a head at 5001 with its mark
  // at offset 10, the count is at 5012 and 5013 and the list starts at 5014. Very long lists take
  // the direct path of Lire.
  return Lire(g_positionMot + static_cast<int64_t>(f) + 3, static_cast<size_t>(nombre) * 4);
}

void Charger_Soundex(const int32_t& k) {
  int32_t p = Position_Soundex(k);
  g_soundexCourant = k;
  g_listeSoundex.clear();
  if (p <= 0) {
    // A missing record has a key of four blanks and an empty list, and is remembered like any
    // other.
    g_cleSoundex = "    ";
    return;
  }
  std::string_view r = Lire_Vue(p, kLectureSoundex);
  g_cleSoundex = std::string(r.substr(0, 4));
  // The list ends at the first zero number; a group cut short by the end of the read is ignored.
  for (size_t i = 4; i + 4 <= r.size(); i += 4) {
    if (Decoder_Long(r.substr(i, 4)) == 0) break;
    g_listeSoundex.append(r.substr(i, 4));
  }
}

std::string Lire_CleSoundex(const int32_t& k) {
  if (k != g_soundexCourant) Charger_Soundex(k);
  return g_cleSoundex;
}

std::string Lire_ListeSoundex(const int32_t& k) {
  if (k != g_soundexCourant) Charger_Soundex(k);
  return g_listeSoundex;
}

int32_t Lire_MotSoundex(const int32_t& k, const int16_t& i) {
  if (k != g_soundexCourant) Charger_Soundex(k);
  // Ranks start at 1, and a rank outside the list gives 0.
  if (i < 1 || i > Nombre_Numeros(g_listeSoundex)) return 0;
  return Lire_Numero(g_listeSoundex, i);
}

std::string Composer_FicheMot(const std::string& mot, const std::string& cle,
                              const std::string& communes) {
  std::string r;
  r.reserve(mot.size() + cle.size() + communes.size() + 4);
  r += mot;
  if (!cle.empty()) {
    r += '#';
    r += cle;
  }
  int32_t nombre = Nombre_Numeros(communes);
  r += kMarqueNombre;
  // The count is stored high byte first: 300 gives bytes 1 and 44. Two bytes hold at most 65535,
  // so a longer list must not be passed.
  r += static_cast<char>((nombre >> 8) & 0xFF);
  r += static_cast<char>(nombre & 0xFF);
  r += communes;
  return r;
}

std::string Composer_FicheSoundex(const std::string& cle, const std::string& mots) {
  // The four zero bytes are the end mark that Charger_Soundex stops at. The key must be four
  // characters long, since the list is read from the fifth byte on.
  return cle + mots + std::string(4, '\0');
}

// ---- searches ---------------------------------------------------------------------------

std::string Capitaliser_Mot(const std::string& texte) {
  if (texte.empty()) return texte;
  return vb::UCase(texte.substr(0, 1)) + vb::LCase(texte.substr(1));
}

// A binary search on the codes, followed by a walk both ways from the last place looked at. In a
// fully sorted list the walk finds nothing more; it helps where a code is slightly out of order.
// Returns 0 when the code is not met.
int32_t Chercher_CodeCommune(const std::string& code) {
  if (NombreCommunes <= 0) return 0;
  g_bas = 1;
  g_haut = NombreCommunes;
  while (g_bas <= g_haut) {
    Milieu();
    std::string c = Lire_CodeCommune(g_milieu);
    if (c == code) return g_milieu;
    if (c < code)
      g_bas = g_milieu + 1;
    else
      g_haut = g_milieu - 1;
  }
  for (int32_t i = g_milieu; i >= 1; --i) {
    std::string c = Lire_CodeCommune(i);
    if (c == code) return i;
    // Going down, the walk goes on while the codes are greater than the one wanted; the loop below
    // does the reverse.
    if (!(c > code)) break;
  }
  for (int32_t i = g_milieu; i <= NombreCommunes; ++i) {
    std::string c = Lire_CodeCommune(i);
    if (c == code) return i;
    if (!(c < code)) break;
  }
  return 0;
}

int32_t Chercher_Mot(std::string& texte) {
  // The caller's text is changed to the form used in the index, a capital followed by small
  // letters.
  texte = Capitaliser_Mot(texte);
  if (NombreMots <= 0) return 1;
  g_bas = 1;
  g_haut = NombreMots;
  std::string mot;
  while (g_bas <= g_haut) {
    Milieu();
    mot = Lire_MotIndex(g_milieu);
    if (mot == texte) return g_milieu;
    if (mot < texte)
      g_bas = g_milieu + 1;
    else
      g_haut = g_milieu - 1;
  }
  // Without a match, this is the number the word would take. Among "Bois" and "Mont", "Lac" is
  // compared with "Mont" and then "Bois", and gets 2; "Zoo" gets 3. The caller has to compare the
  // word at that number to know whether it was found.
  return mot > texte ? g_milieu : g_milieu + 1;
}

int32_t Chercher_CleSoundex(const std::string& cle) {
  if (NombreSoundex <= 0) return 0;
  g_bas = 1;
  g_haut = NombreSoundex;
  while (g_bas <= g_haut) {
    Milieu();
    std::string c = Lire_CleSoundex(g_milieu);
    // The matching record is now the loaded one, so reading its list next needs no further access
    // to the file.
    if (c == cle) return g_milieu;
    if (c < cle)
      g_bas = g_milieu + 1;
    else
      g_haut = g_milieu - 1;
  }
  return 0;
}
