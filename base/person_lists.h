// The five lists of a person record: unions, children and documents (simple
// lists of LongCode numbers), links and events (pairs of a LongCode number
// and the LongCode position of a code text: the relation or the role).
// A stored list ends with a LongCode 0; in memory it has no terminator.
// A list is never changed in place: every change appends the whole list at
// FinBase + 1 and repoints the record. Each list kind keeps the list of the
// last person read or written.
//
// Maintenance operations take "A" (add), "S" (remove) or "M" (modify the
// code of pair k); any other letter changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Personne {

// ---- whole lists -------------------------------------------------------------

std::string Lire_UnionsPersonne(const int32_t& n);
std::string Lire_EnfantsPersonne(const int32_t& n);
std::string Lire_DocumentsPersonne(const int32_t& n);
std::string Lire_LiensPersonne(const int32_t& n);
std::string Lire_EvenementsPersonne(const int32_t& n);

void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste);
void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste);
void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste);
void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste);
void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste);

// ---- elements (numbered from 1; 0 or "" beyond the list) --------------------

int32_t Union_Personne(const int32_t& n, const int32_t& k);
int32_t Enfant_Personne(const int32_t& n, const int32_t& k);
int32_t Document_Personne(const int32_t& n, const int32_t& k);
int32_t Lien_Personne(const int32_t& n, const int32_t& k);
int32_t Evenement_Personne(const int32_t& n, const int32_t& k);
// The stored relation or role code of pair k, and its label in the
// interface language.
std::string Lire_CodeLien(const int32_t& n, const int32_t& k);
std::string Libelle_Lien(const int32_t& n, const int32_t& k);
std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k);
std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k);

// ---- maintenance ---------------------------------------------------------------

void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op);
// "A" inserts the child before the first child of a greater birth-year key.
void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op);
void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op);
// "S" removes the first pair of `autre` only when its code is that of
// `texte`; for "M", `autre` is the number of the pair to change.
void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op);
// "A" also sorts the list by date; for "M", `evenement` is the number of the
// pair to change.
void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role,
                            const std::string& op);

// Append a relation code (a label is stored as its code) or a role code,
// followed by "#", at FinBase + 1.
void Ajouter_CodeLien(const std::string& texte);
void Ajouter_CodeRole(const std::string& texte);

// Orders the events of person n by date, equal dates kept in their order.
void Trier_EvenementsPersonne(const int32_t& n);

// The rows of the person window's event grid (event number, date d/m/yyyy,
// role label, type label and event label) and document grid (document
// number, title, type), cells separated by TAB, for the first 200 entries.
// The window sizes its columns from the texts of the rows.
std::vector<std::string> Lignes_GrilleEvenements(const int32_t& n);
std::vector<std::string> Lignes_GrilleDocuments(const int32_t& n);

// Empties the one-person caches of the lists (a base is created or opened).
void Vider_CachesListes();

}  // namespace Personne
