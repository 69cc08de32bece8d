/*
 * Reads and writes the fixed-width value columns of persons and unions. The public functions pick
 * a column and hand over to a few helpers: person numbers are two bytes, years four characters,
 * and the writes end in Ecrire_Valeur, which changes the entry and marks its column. Parent and
 * spouse writers also set DonneesModifiees, and a parent change marks the de cujus data as
 * outdated. The year keys are worked out from the stored year at each call.
 */
#include "legacy/valeurs.h"

#include <algorithm>
#include <cstring>

#include "base/base_file.h"
#include "base/cle_annee_deces.h"
#include "base/personne.h"
#include "base/reference_numbering.h"
#include "base/stored_text.h"
#include "common/packed.h"
#include "legacy/colonnes.h"

namespace legacy {

namespace {

// Stores an entry of the column's width; record 0 is no record and is left
// alone. A number beyond the capacity is refused by the presentation,
// before anything moves.
void Ecrire_Valeur(const int32_t& r, Champ champ, const char* valeur) {
  if (r == 0) return;
  Colonne& c = Colonne_De(champ);
  // Copies the column's full width whatever the text's length, so the caller must supply at least
  // that many bytes.
  std::memcpy(Entree(c, r), valeur, static_cast<size_t>(c.Largeur));
  Marquer_Sale(c);
}

// A person number stored in a column: one beyond the highest person is
// damage, read as none and told once.
int32_t Lire_Personne(const int32_t& r, Champ champ) {
  if (r == 0) return 0;
  // Read as unsigned, since a byte of 128 or more could otherwise count as negative.
  const auto* e = reinterpret_cast<const unsigned char*>(Entree(Colonne_De(champ), r));
  // High byte first: the bytes 1 and 44 give 256 + 44 = 300.
  int32_t p = e[0] * 256 + e[1];
  if (p > NumeroMaxPersonne) {
    // The record reported is the one holding the bad number, so the column decides whether r names
    // a person or a union.
    if (Colonne_De(champ).Personne)
      Signaler_IncidentPersonne(r);
    else
      Signaler_IncidentUnion(r);
    return 0;
  }
  return p;
}

// The 4 bytes of a year without their trailing blanks.
std::string Lire_Annee(const int32_t& r, Champ champ) {
  if (r == 0) return std::string();
  const char* e = Entree(Colonne_De(champ), r);
  // Only trailing blanks go: four blanks give "", but " 850" keeps its leading blank.
  size_t n = 4;
  while (n > 0 && e[n - 1] == ' ') --n;
  return std::string(e, n);
}

// A year right-justified in 4 bytes, a longer text cut to its first 4.
void Ecrire_Annee(const int32_t& r, Champ champ, const std::string& annee) {
  char valeur[4] = {' ', ' ', ' ', ' '};
  size_t n = std::min<size_t>(annee.size(), 4);
  // "850" is copied from offset 1 and gives " 850", "1850/51" is cut to "1850", and "" leaves four
  // blanks, which read back as no year.
  std::memcpy(valeur + 4 - n, annee.data(), n);
  Ecrire_Valeur(r, champ, valeur);
}

// The number is encoded before anything else, so a refused one leaves the entry and the flag
// untouched, even for person 0.
void Ecrire_Parent(const int32_t& n, const int32_t& parent, Champ champ) {
  std::string valeur = Coder_EntierPositif(parent);  // refuses a number beyond 65535 first
  // Ecrire_Valeur would skip record 0 by itself, but the flag and the marking below would still
  // happen.
  if (n == 0) return;
  Ecrire_Valeur(n, champ, valeur.data());
  if (DonneesModifiees != "1") DonneesModifiees = "1";
  // Called once the new parent is in the column; the former parent is not passed on.
  Marquer_DeCujusPerimes(n, parent);
}

// Same order as Ecrire_Parent, without the de cujus marking.
void Ecrire_Conjoint(const int32_t& m, const int32_t& personne, Champ champ) {
  std::string valeur = Coder_EntierPositif(personne);
  if (m == 0) return;
  Ecrire_Valeur(m, champ, valeur.data());
  if (DonneesModifiees != "1") DonneesModifiees = "1";
}

}  // namespace

std::string Lire_Sexe(const int32_t& n) {
  return n == 0 ? std::string() : std::string(1, *Entree(Colonne_De(Champ::Sexe), n));
}
// An empty text is stored as a blank, so the entry never keeps its former value.
void Ecrire_Sexe(const int32_t& n, const std::string& sexe) { Ecrire_Valeur(n, Champ::Sexe, sexe.empty() ? " " : sexe.data()); }
int32_t Lire_Pere(const int32_t& n) { return Lire_Personne(n, Champ::Pere); }
int32_t Lire_Mere(const int32_t& n) { return Lire_Personne(n, Champ::Mere); }
void Ecrire_Pere(const int32_t& n, const int32_t& parent) { Ecrire_Parent(n, parent, Champ::Pere); }
void Ecrire_Mere(const int32_t& n, const int32_t& parent) { Ecrire_Parent(n, parent, Champ::Mere); }
std::string Lire_AnneeNaissance(const int32_t& n) { return Lire_Annee(n, Champ::Naissance); }
std::string Lire_AnneeDeces(const int32_t& n) { return Lire_Annee(n, Champ::Deces); }
void Ecrire_AnneeNaissance(const int32_t& n, const std::string& annee) { Ecrire_Annee(n, Champ::Naissance, annee); }
void Ecrire_AnneeDeces(const int32_t& n, const std::string& annee) { Ecrire_Annee(n, Champ::Deces, annee); }
std::string Cle_AnneeNaissance(const int32_t& n) { return Personne::Cle_Annee(Lire_AnneeNaissance(n)); }
// A death year has its own key rule, different from the one for births and for both union years.
std::string Cle_AnneeDeces(const int32_t& n) { return Personne::Cle_AnneeDeces_DeAnnee(Lire_AnneeDeces(n)); }

int32_t Lire_Epoux(const int32_t& m) { return Lire_Personne(m, Champ::Epoux); }
int32_t Lire_Epouse(const int32_t& m) { return Lire_Personne(m, Champ::Epouse); }
void Ecrire_Epoux(const int32_t& m, const int32_t& personne) { Ecrire_Conjoint(m, personne, Champ::Epoux); }
void Ecrire_Epouse(const int32_t& m, const int32_t& personne) { Ecrire_Conjoint(m, personne, Champ::Epouse); }
std::string Lire_AnneeDebutMariage(const int32_t& m) { return Lire_Annee(m, Champ::DebutMariage); }
std::string Lire_AnneeFinMariage(const int32_t& m) { return Lire_Annee(m, Champ::FinMariage); }
void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee) { Ecrire_Annee(m, Champ::DebutMariage, annee); }
void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee) { Ecrire_Annee(m, Champ::FinMariage, annee); }
std::string Cle_AnneeDebutMariage(const int32_t& m) { return Personne::Cle_Annee(Lire_AnneeDebutMariage(m)); }
std::string Cle_AnneeFinMariage(const int32_t& m) { return Personne::Cle_Annee(Lire_AnneeFinMariage(m)); }

}  // namespace legacy
