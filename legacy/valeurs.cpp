#include "legacy/valeurs.h"

#include <cstring>

#include "base/base_file.h"
#include "base/personne.h"
#include "base/reference_numbering.h"
#include "base/stored_text.h"
#include "common/packed.h"
#include "legacy/colonnes.h"

namespace legacy {

namespace {

// A record number the columns can hold, refused before anything is
// written; 0 is no record.
bool Numero(const int32_t& r, Champ champ) {
  if (r == 0) return false;
  Entree(Colonne_De(champ), r);  // refuses a number beyond the capacity
  return true;
}

void Ecrire_Valeur(const int32_t& r, Champ champ, const std::string& valeur) {
  if (!Numero(r, champ)) return;
  Colonne& c = Colonne_De(champ);
  std::memcpy(Entree(c, r), valeur.data(), static_cast<size_t>(c.Largeur));
  Marquer_Sale(c);
}

std::string Lire_Valeur(const int32_t& r, Champ champ) {
  Colonne& c = Colonne_De(champ);
  return std::string(Entree(c, r), static_cast<size_t>(c.Largeur));
}

// A person number stored in a column: one beyond the highest person is
// damage, read as none and told once.
int32_t Lire_Personne(const int32_t& r, Champ champ) {
  if (r == 0) return 0;
  int32_t p = Decoder_EntierPositif(Lire_Valeur(r, champ));
  if (p > NumeroMaxPersonne) {
    if (Colonne_De(champ).Personne)
      Signaler_IncidentPersonne(r);
    else
      Signaler_IncidentUnion(r);
    return 0;
  }
  return p;
}

std::string Lire_Annee(const int32_t& r, Champ champ) {
  if (r == 0) return std::string();
  std::string annee = Lire_Valeur(r, champ);
  while (!annee.empty() && annee.back() == ' ') annee.pop_back();
  return annee;
}

void Ecrire_Annee(const int32_t& r, Champ champ, const std::string& annee) {
  std::string valeur = annee.size() < 4 ? std::string(4 - annee.size(), ' ').append(annee) : annee.substr(0, 4);
  Ecrire_Valeur(r, champ, valeur);
}

void Ecrire_Parent(const int32_t& n, const int32_t& parent, Champ champ) {
  std::string valeur = Coder_EntierPositif(parent);
  if (!Numero(n, champ)) return;
  Ecrire_Valeur(n, champ, valeur);
  DonneesModifiees = "1";
  Marquer_DeCujusPerimes(n, parent);
}

void Ecrire_Conjoint(const int32_t& m, const int32_t& personne, Champ champ) {
  std::string valeur = Coder_EntierPositif(personne);
  if (!Numero(m, champ)) return;
  Ecrire_Valeur(m, champ, valeur);
  DonneesModifiees = "1";
}

}  // namespace

std::string Lire_Sexe(const int32_t& n) { return n == 0 ? std::string() : Lire_Valeur(n, Champ::Sexe); }
void Ecrire_Sexe(const int32_t& n, const std::string& sexe) {
  Ecrire_Valeur(n, Champ::Sexe, sexe.empty() ? std::string(" ") : sexe.substr(0, 1));
}
int32_t Lire_Pere(const int32_t& n) { return Lire_Personne(n, Champ::Pere); }
int32_t Lire_Mere(const int32_t& n) { return Lire_Personne(n, Champ::Mere); }
void Ecrire_Pere(const int32_t& n, const int32_t& parent) { Ecrire_Parent(n, parent, Champ::Pere); }
void Ecrire_Mere(const int32_t& n, const int32_t& parent) { Ecrire_Parent(n, parent, Champ::Mere); }
std::string Lire_AnneeNaissance(const int32_t& n) { return Lire_Annee(n, Champ::Naissance); }
std::string Lire_AnneeDeces(const int32_t& n) { return Lire_Annee(n, Champ::Deces); }
void Ecrire_AnneeNaissance(const int32_t& n, const std::string& annee) { Ecrire_Annee(n, Champ::Naissance, annee); }
void Ecrire_AnneeDeces(const int32_t& n, const std::string& annee) { Ecrire_Annee(n, Champ::Deces, annee); }
std::string Cle_AnneeNaissance(const int32_t& n) { return Personne::Cle_Annee(Lire_AnneeNaissance(n)); }
std::string Cle_AnneeDeces(const int32_t& n) {
  std::string cle = Personne::Cle_Annee(Lire_AnneeDeces(n));
  auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
  bool nombre = (chiffre(cle[0]) || (cle[0] == '-' && chiffre(cle[1]))) && chiffre(cle[1]) && chiffre(cle[2]);
  return nombre ? cle : std::string("Z   ");
}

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
