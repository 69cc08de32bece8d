// The five lists of a person in the earlier edition: children, unions and
// documents (2-byte record numbers), links and events (a 2-byte number, then
// the LongCode position of a code text: the relation or the role). Each list
// hangs from its column (the position of the person's current list, 0 for
// none); a stored list ends with two NUL bytes, a list in memory has no end.
// A list is never changed in place: every change appends the whole list at
// FinBase + 1 and repoints the column entry. Each list keeps the list of the
// last person read or stored.
//
// Updates take "A" (add), "S" (remove) or "M" (change the code of entry k);
// any other letter stores nothing.
#pragma once

#include <cstdint>
#include <string>

namespace legacy {

// ---- children --------------------------------------------------------------------
std::string Lire_EnfantsPersonne(const int32_t& n);
int32_t Enfant_Personne(const int32_t& n, const int32_t& k);
// "A" puts the child before the first listed child of a greater birth-year
// key (after those of an equal key).
void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op);
void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste);
int32_t Lire_PositionEnfants(const int32_t& n);
void Ecrire_PositionEnfants(const int32_t& n, const int32_t& position);

// ---- unions ----------------------------------------------------------------------
std::string Lire_UnionsPersonne(const int32_t& n);
int32_t Union_Personne(const int32_t& n, const int32_t& k);
// Leaves DonneesModifiees as it is (every other update sets it).
void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op);
void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste);
int32_t Lire_PositionUnions(const int32_t& n);
void Ecrire_PositionUnions(const int32_t& n, const int32_t& position);

// ---- links -----------------------------------------------------------------------
std::string Lire_LiensPersonne(const int32_t& n);
int32_t Lien_Personne(const int32_t& n, const int32_t& k);
// "S" looks at the first link to `autre` only, and removes it when its code
// is that of `texte`; for "M", `autre` is the number of the entry.
void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op);
void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste);
int32_t Lire_PositionLiens(const int32_t& n);
void Ecrire_PositionLiens(const int32_t& n, const int32_t& position);
std::string Lire_CodeLien(const int32_t& n, const int32_t& k);
std::string Libelle_Lien(const int32_t& n, const int32_t& k);

// ---- events ----------------------------------------------------------------------
std::string Lire_EvenementsPersonne(const int32_t& n);
int32_t Evenement_Personne(const int32_t& n, const int32_t& k);
// "A" then puts the list in date order; for "M", `evenement` is the number
// of the entry.
void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role,
                            const std::string& op);
void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste);
int32_t Lire_PositionEvenements(const int32_t& n);
void Ecrire_PositionEvenements(const int32_t& n, const int32_t& position);
// The role as stored; "" for a role text stored above position 100,000,000.
std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k);
// The role's label, wherever it is stored.
std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k);
// Orders the events of person n by date, equal dates kept in their order;
// stores the list only when an entry moved.
void Trier_EvenementsPersonne(const int32_t& n);

// ---- documents -------------------------------------------------------------------
std::string Lire_DocumentsPersonne(const int32_t& n);
int32_t Document_Personne(const int32_t& n, const int32_t& k);
void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op);
void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste);
int32_t Lire_PositionDocuments(const int32_t& n);
void Ecrire_PositionDocuments(const int32_t& n, const int32_t& position);

// Empties the five one-person caches (a base is created or opened).
void Vider_CachesListes();

}  // namespace legacy
