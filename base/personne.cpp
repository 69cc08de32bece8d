#include "base/personne.h"

#include <cstring>

#include "base/base_file.h"
#include "base/bloc_fiches.h"
#include "base/cle_annee_deces.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/reference_numbering.h"
#include "base/stored_text.h"
#include "common/packed.h"
#include "platform/strings.h"

std::string DonneesModifiees;

namespace Personne {
namespace {

constexpr int kSexe = 0, kPere = 1, kMere = 7, kNaissance = 13, kDeces = 17;

struct Emplacement {
  int32_t bloc = 0;    // 0 = free
  char modifie = ' ';  // "1" = changed since read or written back
  BlocFiches octets{kTailleBloc, kTailleFiche};
};

Emplacement g_emplacements[kEmplacements + 1];  // slots 1 to 20
int g_ordre[kEmplacements + 1] = {};            // positions 1 to 20: a slot, or 0
int32_t g_blocsOrdre[kEmplacements + 1] = {};   // the block of each position's slot, 0 for none
int g_occupees = 0;                             // positions 20 - g_occupees + 1 to 20 hold a slot
EmplacementsDesBlocs g_emplacementDuBloc;
int g_courant = 0;                              // the current slot
int32_t g_fiche = 0;                            // offset of the current record in its block
int32_t g_dernier = 0;                          // the last person made current

const char* Fiche() { return g_emplacements[g_courant].octets.Fiche(g_fiche); }
char* Fiche_Modifiable() { return g_emplacements[g_courant].octets.Fiche_Modifiable(g_fiche); }

void Marquer_Modifie() {
  g_emplacements[g_courant].modifie = '1';
  if (BaseModifiee != "1") BaseModifiee.assign(1, '1');
}

std::string Lire_Annee(const int32_t& n, int decalage) {
  if (!Charger_BlocPersonnes(n)) return {};
  const char* p = Fiche() + decalage;
  if (p[0] == '\0' && p[1] == '\0' && p[2] == '\0' && p[3] == '\0') return {};
  return vb::RTrim(std::string_view(p, 4));
}

void Ecrire_Annee(const int32_t& n, int decalage, const std::string& annee) {
  if (!Charger_BlocPersonnes(n)) return;
  std::string quatre = annee.size() >= 4 ? annee.substr(0, 4) : std::string(4 - annee.size(), ' ') + annee;
  if (std::memcmp(Fiche() + decalage, quatre.data(), 4) == 0) return;
  std::memcpy(Fiche_Modifiable() + decalage, quatre.data(), 4);
  Marquer_Modifie();
}

bool Est_Chiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t Personne_Lue(int32_t numero, int32_t n) {
  if (numero == 0 || Numero_Possible(numero)) return numero;
  Signaler_IncidentPersonne(n);
  return 0;
}

void Initialiser_Personnes() {
  for (int s = 1; s <= kEmplacements; ++s) {
    g_emplacements[s].bloc = 0;
    g_emplacements[s].modifie = ' ';
    g_ordre[s] = 0;
    g_blocsOrdre[s] = 0;
  }
  g_occupees = 0;
  g_emplacementDuBloc.Vider();
  g_courant = 0;
  g_fiche = 0;
  g_dernier = 0;
  Vider_CachesListes();
  Vider_CachesTextes();
}

int32_t Position_BlocPersonnes(const int32_t& b) { return Position_Bloc(CartePersonnes, b); }

bool Charger_BlocPersonnes(const int32_t& n) {
  if (!Numero_Possible(n)) return false;
  if (n == g_dernier) return true;
  int32_t b = (n - 1) / kParBloc + 1;
  int32_t fiche = (n - kParBloc * (b - 1) - 1) * kTailleFiche;
  if (const int s = g_emplacementDuBloc.De(b)) {
    // A block is held by one slot at most; its position is looked for in
    // one small table, most recent first.
    int i = kEmplacements;
    while (g_blocsOrdre[i] != b) --i;
    for (int j = i; j < kEmplacements; ++j) {
      g_ordre[j] = g_ordre[j + 1];
      g_blocsOrdre[j] = g_blocsOrdre[j + 1];
    }
    g_ordre[kEmplacements] = s;
    g_blocsOrdre[kEmplacements] = b;
    g_courant = s;
    g_fiche = fiche;
    g_dernier = n;
    return true;
  }
  // The record is read before any marker moves: a read that fails leaves
  // the cache as it was.
  int32_t p = Position_BlocPersonnes(b);
  char lue[kTailleFiche];
  BlocFiches::Lire_Fiche(p, fiche, lue, kTailleFiche);
  // The positions fill from the last; none is freed until the cache is
  // emptied.
  int s = 0, position = 0;
  if (g_occupees < kEmplacements) {
    // A new entry stays where it landed until its next hit.
    position = kEmplacements - g_occupees++;
    s = g_ordre[position] = position;
  } else {
    s = g_ordre[1];
    Ecrire_BlocPersonnes(s);
    for (int j = 1; j < kEmplacements; ++j) {
      g_ordre[j] = g_ordre[j + 1];
      g_blocsOrdre[j] = g_blocsOrdre[j + 1];
    }
    g_ordre[kEmplacements] = s;
    position = kEmplacements;
    g_emplacementDuBloc.Placer(g_emplacements[s].bloc, 0);
  }
  Emplacement& e = g_emplacements[s];
  e.octets.Prendre(p, fiche, lue);
  e.bloc = b;
  g_emplacementDuBloc.Placer(b, s);
  g_blocsOrdre[position] = b;
  e.modifie = ' ';
  g_courant = s;
  g_fiche = fiche;
  g_dernier = n;
  return true;
}

void Ecrire_BlocPersonnes(int emplacement) {
  Emplacement& e = g_emplacements[emplacement];
  if (e.modifie != '1') return;
  if (e.bloc != 0) {
    Ecrire_Bloc(CartePersonnes, e.bloc, e.octets.Octets());
    BaseModifiee = "1";
  }
  e.modifie = ' ';
}

void Journaliser_Personnes() {
  for (int s = 1; s <= kEmplacements; ++s)
    if (g_emplacements[s].modifie == '1' && g_emplacements[s].bloc != 0)
      Journaliser_SiBesoin(CartePersonnes, g_emplacements[s].bloc);
}

void Ecrire_Personnes() {
  for (int s = 1; s <= kEmplacements; ++s) Ecrire_BlocPersonnes(s);
}

bool Blocs_Modifies() {
  for (int s = 1; s <= kEmplacements; ++s)
    if (g_emplacements[s].modifie == '1' && g_emplacements[s].bloc != 0) return true;
  return false;
}

std::string Lire_Fiche(const int32_t& n) {
  if (!Charger_BlocPersonnes(n)) return std::string(kTailleFiche, '\0');
  return std::string(Fiche(), kTailleFiche);
}

std::array<int32_t, kEmplacements + 1> Blocs_Cache() {
  std::array<int32_t, kEmplacements + 1> blocs{};
  for (int i = 1; i <= kEmplacements; ++i) blocs[i] = g_ordre[i] == 0 ? 0 : g_emplacements[g_ordre[i]].bloc;
  return blocs;
}

namespace {
// Where record n lies in the file, 0 when its block is in the cache, has no
// place yet or n names no person: found without touching the cache or the
// map (Position_Bloc marks a map asked beyond its end).
int64_t Place_Fiche(const int32_t& n) {
  if (!Numero_Possible(n)) return 0;
  const int32_t b = (n - 1) / kParBloc + 1;
  if (g_emplacementDuBloc.De(b) != 0) return 0;
  return Position_FicheConnue(CartePersonnes, b, (n - kParBloc * (b - 1) - 1) * kTailleFiche);
}

constexpr int kPositionIdentite = 21, kPositionUnions = 29, kPositionEnfants = 33, kPositionEvenements = 41;
// The entries of a list whose records a hint asks for, at most.
constexpr size_t kEntreesAnnoncees = 16;

void Annoncer_Fiche(const int32_t& n) {
  if (const int64_t p = Place_Fiche(n)) {
    Annoncer_Base(p);
    Annoncer_Base(p + kTailleFiche - 1);
  }
}

// Runs `annoncer` on the first entries of the file's copy of the list at
// `position` (LongCode numbers, high byte first, up to a 0).
void Annoncer_Liste(int32_t position, void (*annoncer)(const int32_t&)) {
  char liste[4 * kEntreesAnnoncees];
  if (position <= 0 || !Lire_BaseIndice(position, liste, sizeof liste)) return;
  for (size_t e = 0; e < sizeof liste; e += 4) {
    const int32_t numero = Decoder_Long(std::string_view(liste + e, 4));
    if (numero == 0) return;
    annoncer(numero);
  }
}
}  // namespace

void Annoncer_Personne(const int32_t& n, int etape) {
  if (etape == 0) return Annoncer_Fiche(n);
  // The file's copy of the record, where its mapping holds it.
  const int64_t p = Place_Fiche(n);
  char fiche[kTailleFiche];
  if (p == 0 || !Lire_BaseIndice(p, fiche, sizeof fiche)) return;
  if (etape == 2) {
    Annoncer_Liste(Lire_LongLE(fiche + kPositionUnions), Mariage::Annoncer_Mariage);
    Annoncer_Liste(Lire_LongLE(fiche + kPositionEnfants), Annoncer_Fiche);
    return;
  }
  for (int parent : {kPere, kMere}) Annoncer_Fiche(Lire_LongLE(fiche + parent));
  for (int champ : {kPositionIdentite, kPositionUnions, kPositionEnfants, kPositionEvenements})
    if (const int32_t position = Lire_LongLE(fiche + champ); position > 0) Annoncer_Base(position);
}

// ---- fields ------------------------------------------------------------------

std::string Lire_Sexe(const int32_t& n) {
  if (!Charger_BlocPersonnes(n)) return {};
  return std::string(1, Fiche()[kSexe]);
}

void Ecrire_Sexe(const int32_t& n, const std::string& sexe) {
  if (!Charger_BlocPersonnes(n)) return;
  char c = sexe.empty() ? ' ' : sexe[0];
  if (Fiche()[kSexe] != c) {
    Fiche_Modifiable()[kSexe] = c;
    Marquer_Modifie();
  }
  DonneesModifiees = "1";
}

// A parent number that can name no person is damage: the person has no such parent.
int32_t Lire_Pere(const int32_t& n) { return Personne_Lue(Lire_Champ(n, kPere), n); }
int32_t Lire_Mere(const int32_t& n) { return Personne_Lue(Lire_Champ(n, kMere), n); }

void Ecrire_Pere(const int32_t& n, const int32_t& pere) {
  if (!Numero_Possible(n)) return;
  Ecrire_Champ(n, kPere, pere);
  DonneesModifiees = "1";
  Marquer_DeCujusPerimes(n, pere);
}

void Ecrire_Mere(const int32_t& n, const int32_t& mere) {
  if (!Numero_Possible(n)) return;
  Ecrire_Champ(n, kMere, mere);
  DonneesModifiees = "1";
  Marquer_DeCujusPerimes(n, mere);
}

std::string Lire_AnneeNaissance(const int32_t& n) { return Lire_Annee(n, kNaissance); }
std::string Lire_AnneeDeces(const int32_t& n) { return Lire_Annee(n, kDeces); }
void Ecrire_AnneeNaissance(const int32_t& n, const std::string& annee) { Ecrire_Annee(n, kNaissance, annee); }
void Ecrire_AnneeDeces(const int32_t& n, const std::string& annee) { Ecrire_Annee(n, kDeces, annee); }

std::string Cle_Annee(std::string annee) {
  annee.resize(4, ' ');
  for (size_t i = 0; i < 4; ++i) {
    if (annee[i] == ' ') annee[i] = '0';
    if (annee[i] == '-') {
      annee[i] = '0';
      annee[0] = '-';
    }
  }
  return annee;
}

std::string Cle_AnneeNaissance(const int32_t& n) { return Cle_Annee(Lire_AnneeNaissance(n)); }

std::string Cle_AnneeDeces_DeAnnee(const std::string& annee) {
  std::string cle = Cle_Annee(annee);
  // A year whose first three characters are not a number (digits, with a
  // leading "-") sorts after every year.
  bool nombre = (Est_Chiffre(cle[0]) || (cle[0] == '-' && Est_Chiffre(cle[1]))) && Est_Chiffre(cle[1]) &&
                Est_Chiffre(cle[2]);
  return nombre ? cle : std::string("Z   ");
}

std::string Cle_AnneeDeces(const int32_t& n) { return Cle_AnneeDeces_DeAnnee(Lire_AnneeDeces(n)); }

int32_t Lire_Champ(const int32_t& n, int decalage) {
  if (!Charger_BlocPersonnes(n)) return 0;
  return Lire_LongLE(Fiche() + decalage);
}

void Ecrire_Champ(const int32_t& n, int decalage, int32_t valeur) {
  if (!Charger_BlocPersonnes(n)) return;
  if (Lire_LongLE(Fiche() + decalage) == valeur) return;
  Placer_LongLE(Fiche_Modifiable() + decalage, valeur);
  Marquer_Modifie();
}

}  // namespace Personne
