/*
 * Keeps marriage records in a cache of file blocks and serves their fields, their texts and the
 * date and place lines built from them. A field access first makes the marriage current through
 * Charger_BlocMariages, which sets the slot and record offset that the read or write then uses; a
 * write also marks the slot dirty. Dirty blocks reach the file when their slot is evicted or when
 * Ecrire_Mariages runs. Journaliser_Mariages has to come before Ecrire_Mariages, while the marks
 * still tell which blocks will be rewritten.
 */
#include "base/marriages.h"

#include <cstring>

#include "base/base_file.h"
#include "base/bloc_fiches.h"
#include "base/messages_persons.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "base/stored_text.h"
#include "common/date_display.h"
#include "common/packed.h"
#include "platform/strings.h"

namespace Mariage {
namespace {

constexpr int kEpoux = 0, kEpouse = 4, kDebut = 8, kFin = 12, kTexte = 16;

struct Emplacement {
  int32_t bloc = 0;    // 0 = free
  char modifie = ' ';  // "1" = changed since read or written back
  BlocFiches octets{kTailleBloc, kTailleFiche};
};

Emplacement g_emplacements[kEmplacements + 1];  // slots 1 to 40
int g_ordre[kEmplacements + 1] = {};            // load order, position 1 the oldest: a slot, or 0
int g_occupees = 0;                             // positions 1 to g_occupees hold a slot
EmplacementsDesBlocs g_emplacementDuBloc;
int g_courant = 0;
int32_t g_fiche = 0;    // offset of the current record in its block
int32_t g_dernier = 0;  // the last marriage made current

struct {
  int32_t mariage = 0;
  std::string texte;
} g_texte;

// The pointer holds only until another marriage is loaded, as that can change the current slot or
// evict this block.
const char* Fiche() { return g_emplacements[g_courant].octets.Fiche(g_fiche); }
char* Fiche_Modifiable() { return g_emplacements[g_courant].octets.Fiche_Modifiable(g_fiche); }

void Marquer_Modifie() {
  g_emplacements[g_courant].modifie = '1';
  if (BaseModifiee != "1") BaseModifiee = "1";
}

int32_t Lire_Champ(const int32_t& m, int decalage) {
  if (!Charger_BlocMariages(m)) return 0;
  return Lire_LongLE(Fiche() + decalage);
}

// Unlike the person fields, a marriage field marks its block dirty even
// when the value stays the same.
void Ecrire_Champ(const int32_t& m, int decalage, int32_t valeur) {
  if (!Charger_BlocMariages(m)) return;
  Placer_LongLE(Fiche_Modifiable() + decalage, valeur);
  Marquer_Modifie();
}

std::string Lire_Annee(const int32_t& m, int decalage) {
  if (!Charger_BlocMariages(m)) return {};
  const char* p = Fiche() + decalage;
  // Four zero bytes are a year that was never written. A year of blanks also reads as empty,
  // through RTrim, but a leading blank survives: " 850" stays " 850".
  if (p[0] == '\0' && p[1] == '\0' && p[2] == '\0' && p[3] == '\0') return {};
  return vb::RTrim(std::string_view(p, 4));
}

void Ecrire_Annee(const int32_t& m, int decalage, const std::string& annee) {
  if (!Charger_BlocMariages(m)) return;
  // Fits the year to four characters: "19000" is cut to "1900", "850" becomes " 850", and an empty
  // year becomes four blanks.
  std::string quatre = annee.size() >= 4 ? annee.substr(0, 4) : std::string(4 - annee.size(), ' ') + annee;
  std::memcpy(Fiche_Modifiable() + decalage, quatre.data(), 4);
  Marquer_Modifie();
}

}  // namespace

// ---- the cache -------------------------------------------------------------------

void Initialiser_Mariages() {
  // Dirty marks are dropped without a write, so changes worth keeping must have gone through
  // Ecrire_Mariages before.
  for (int s = 1; s <= kEmplacements; ++s) {
    g_emplacements[s].bloc = 0;
    g_emplacements[s].modifie = ' ';
    g_ordre[s] = 0;
  }
  g_occupees = 0;
  g_emplacementDuBloc.Vider();
  g_courant = 0;
  g_fiche = 0;
  g_dernier = 0;
  g_texte.mariage = 0;
  g_texte.texte.clear();
}

int32_t Position_BlocMariages(const int32_t& b) { return Position_Bloc(CarteMariages, b); }

void Annoncer_Mariage(const int32_t& m) {
  if (!Numero_Possible(m)) return;
  const int32_t b = (m - 1) / kParBloc + 1;
  if (g_emplacementDuBloc.De(b) != 0) return;
  // For m = 250, b is 3 and the offset in the block is (250 - 200 - 1) * 30 = 1470. Both ends of
  // the record are announced, since its 30 bytes may straddle a boundary.
  if (const int64_t p = Position_FicheConnue(CarteMariages, b, (m - kParBloc * (b - 1) - 1) * kTailleFiche)) {
    Annoncer_Base(p);
    Annoncer_Base(p + kTailleFiche - 1);
  }
}

bool Charger_BlocMariages(const int32_t& m) {
  if (!Numero_Possible(m)) return false;
  // Holds only because g_dernier, g_courant and g_fiche are set together at each load; changing
  // one alone would leave the accessors on another marriage's record.
  if (m == g_dernier) return true;
  // The minus one keeps the last record in its block: m = 100 gives block 1, offset 2970, and m =
  // 101 gives block 2, offset 0.
  int32_t b = (m - 1) / kParBloc + 1;
  int32_t fiche = (m - kParBloc * (b - 1) - 1) * kTailleFiche;
  if (const int s = g_emplacementDuBloc.De(b)) {
    // A hit leaves the load order as it is.
    g_courant = s;
    g_fiche = fiche;
    g_dernier = m;
    return true;
  }
  // The block is read before any marker moves: a read that fails leaves
  // the cache as it was.
  int32_t p = Position_BlocMariages(b);
  char lue[kTailleFiche];
  BlocFiches::Lire_Fiche(p, fiche, lue, kTailleFiche);
  // The positions fill from the first; none is freed until the cache is
  // emptied.
  int s = 0;
  if (g_occupees < kEmplacements) {
    ++g_occupees;
    // While positions are free, slot and position have the same number. They differ from the first
    // eviction on, when the order becomes 2, 3 … 40, 1.
    s = g_ordre[g_occupees] = g_occupees;
  } else {
    s = g_ordre[1];
    // The oldest block is written back before its slot is reused, otherwise its changes would be
    // lost.
    Ecrire_BlocMariages(s);
    for (int j = 1; j < kEmplacements; ++j) g_ordre[j] = g_ordre[j + 1];
    g_ordre[kEmplacements] = s;
    // Must come before e.bloc is overwritten below, while the slot still names the evicted block;
    // a leftover entry would make that block look loaded.
    g_emplacementDuBloc.Placer(g_emplacements[s].bloc, 0);
  }
  Emplacement& e = g_emplacements[s];
  e.octets.Prendre(p, fiche, lue);
  e.bloc = b;
  g_emplacementDuBloc.Placer(b, s);
  e.modifie = ' ';
  g_courant = s;
  g_fiche = fiche;
  g_dernier = m;
  return true;
}

void Ecrire_BlocMariages(int emplacement) {
  Emplacement& e = g_emplacements[emplacement];
  if (e.modifie != '1') return;
  if (e.bloc != 0) {
    Ecrire_Bloc(CarteMariages, e.bloc, e.octets.Octets());
    BaseModifiee = "1";
  }
  // Cleared after the write, so a write that throws leaves the block dirty.
  e.modifie = ' ';
}

void Journaliser_Mariages() {
  for (int s = 1; s <= kEmplacements; ++s)
    if (g_emplacements[s].modifie == '1' && g_emplacements[s].bloc != 0)
      Journaliser_SiBesoin(CarteMariages, g_emplacements[s].bloc);
}

void Ecrire_Mariages() {
  for (int s = 1; s <= kEmplacements; ++s) Ecrire_BlocMariages(s);
}

bool Blocs_Modifies() {
  for (int s = 1; s <= kEmplacements; ++s)
    if (g_emplacements[s].modifie == '1' && g_emplacements[s].bloc != 0) return true;
  return false;
}

std::array<int32_t, kEmplacements + 1> Blocs_Cache() {
  std::array<int32_t, kEmplacements + 1> blocs{};
  for (int i = 1; i <= kEmplacements; ++i) blocs[i] = g_ordre[i] == 0 ? 0 : g_emplacements[g_ordre[i]].bloc;
  return blocs;
}

std::string Lire_Fiche(const int32_t& m) {
  if (!Charger_BlocMariages(m)) return std::string(kTailleFiche, '\0');
  return std::string(Fiche(), kTailleFiche);
}

// ---- fields ------------------------------------------------------------------

namespace {
// A spouse number that can name no person is damage: the union has no such spouse.
int32_t Conjoint_Lu(const int32_t& m, int decalage) {
  int32_t n = Lire_Champ(m, decalage);
  // Zero is a union without that spouse and raises no incident. An impossible number stays in the
  // record; only the value returned becomes 0.
  if (n == 0 || Numero_Possible(n)) return n;
  Signaler_IncidentUnion(m);
  return 0;
}
}  // namespace

int32_t Lire_Epoux(const int32_t& m) { return Conjoint_Lu(m, kEpoux); }
int32_t Lire_Epouse(const int32_t& m) { return Conjoint_Lu(m, kEpouse); }

void Ecrire_Epoux(const int32_t& m, const int32_t& personne) {
  // Checked here as well as in the load: Ecrire_Champ returns silently for an impossible number,
  // and the flag below would be set with nothing written.
  if (!Numero_Possible(m)) return;
  Ecrire_Champ(m, kEpoux, personne);
  DonneesModifiees = "1";
}

void Ecrire_Epouse(const int32_t& m, const int32_t& personne) {
  if (!Numero_Possible(m)) return;
  Ecrire_Champ(m, kEpouse, personne);
  DonneesModifiees = "1";
}

std::string Lire_AnneeDebutMariage(const int32_t& m) { return Lire_Annee(m, kDebut); }
std::string Lire_AnneeFinMariage(const int32_t& m) { return Lire_Annee(m, kFin); }
void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee) { Ecrire_Annee(m, kDebut, annee); }
void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee) { Ecrire_Annee(m, kFin, annee); }
std::string Cle_AnneeDebutMariage(const int32_t& m) { return Personne::Cle_Annee(Lire_AnneeDebutMariage(m)); }
std::string Cle_AnneeFinMariage(const int32_t& m) { return Personne::Cle_Annee(Lire_AnneeFinMariage(m)); }

// ---- text ------------------------------------------------------------------------

std::string Lire_TexteMariage(const int32_t& m) {
  if (!Numero_Possible(m)) return {};
  if (g_texte.mariage == m) return g_texte.texte;
  g_texte.texte = TextesFiches::Lire_TexteDiese(Lire_Champ(m, kTexte), kMsgIncidentUnion, m);
  // The number is set after the text has been read, so a read that throws leaves the previous text
  // paired with its own number.
  g_texte.mariage = m;
  return g_texte.texte;
}

void Ecrire_TexteMariage(const int32_t& m, const std::string& texte) {
  if (!Numero_Possible(m)) return;
  Ecrire_Champ(m, kTexte, TextesFiches::Ajouter_TexteDiese(texte));
  g_texte.mariage = m;
  g_texte.texte = texte;
  // "#" ends a stored text and is replaced there by "*"; the cached copy gets the same change, so
  // that it equals what a read from the file gives.
  for (char& c : g_texte.texte)
    if (c == '#') c = '*';
}

}  // namespace Mariage

std::string Texte_DateLieu(const std::string& jourCode, const std::string& jour, const std::string& annee,
                           const std::string& lieu, bool rognerAnnee) {
  std::string texte;
  // Either form of the day is enough for this branch, where the year is not trimmed: "12 mars"
  // with an empty year and the place Brest gives two blanks between "mars" and "Brest".
  if (!jourCode.empty() || !jour.empty())
    texte = !Nommer_JourSemaine(jour + " " + annee).empty() ? jourCode + "/" + annee : jour + " " + annee;
  else
    texte = rognerAnnee ? vb::Trim(annee) : annee;
  if (!lieu.empty()) texte += " " + lieu;
  return texte;
}

std::string DateLieu_Naissance(const int32_t& p, bool rognerAnnee) {
  return Texte_DateLieu(::Lire_JourNaissanceCode(p), ::Lire_JourNaissance(p), ::Lire_AnneeNaissance(p),
                        ::Lire_LieuNaissance(p), rognerAnnee);
}

std::string DateLieu_Deces(const int32_t& p, bool rognerAnnee) {
  return Texte_DateLieu(::Lire_JourDecesCode(p), ::Lire_JourDeces(p), ::Lire_AnneeDeces(p), ::Lire_LieuDeces(p),
                        rognerAnnee);
}

// A union is dated by its start year; the end year plays no part.
std::string DateLieu_Mariage(const int32_t& m, bool rognerAnnee) {
  return Texte_DateLieu(::Lire_JourMariageCode(m), ::Lire_JourMariage(m), ::Lire_AnneeDebutMariage(m),
                        ::Lire_LieuMariage(m), rognerAnnee);
}
