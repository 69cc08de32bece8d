// The value columns of the earlier edition: sex, parents, birth and death
// years of persons; husband, wife, start and end years of unions.
#pragma once

#include <cstdint>
#include <string>

namespace legacy {

// Person 0 gives "", whereas a sex written as "" reads back as a blank.
std::string Lire_Sexe(const int32_t& n);
void Ecrire_Sexe(const int32_t& n, const std::string& sexe);
// 0 means no father, or a stored number above NumeroMaxPersonne.
int32_t Lire_Pere(const int32_t& n);
int32_t Lire_Mere(const int32_t& n);
// A parent of 0 removes the link; DonneesModifiees is set even when the parent stays the same.
void Ecrire_Pere(const int32_t& n, const int32_t& parent);
void Ecrire_Mere(const int32_t& n, const int32_t& parent);
std::string Lire_AnneeNaissance(const int32_t& n);
std::string Lire_AnneeDeces(const int32_t& n);
// Does not itself set DonneesModifiees, unlike the parent and spouse writers.
void Ecrire_AnneeNaissance(const int32_t& n, const std::string& annee);
void Ecrire_AnneeDeces(const int32_t& n, const std::string& annee);
std::string Cle_AnneeNaissance(const int32_t& n);
std::string Cle_AnneeDeces(const int32_t& n);

int32_t Lire_Epoux(const int32_t& m);
int32_t Lire_Epouse(const int32_t& m);
void Ecrire_Epoux(const int32_t& m, const int32_t& personne);
void Ecrire_Epouse(const int32_t& m, const int32_t& personne);
// At most four characters; a shorter year comes back with its leading blanks.
std::string Lire_AnneeDebutMariage(const int32_t& m);
std::string Lire_AnneeFinMariage(const int32_t& m);
void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee);
void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee);
std::string Cle_AnneeDebutMariage(const int32_t& m);
std::string Cle_AnneeFinMariage(const int32_t& m);

}  // namespace legacy
