// Small helpers of the person window's files.
#pragma once

#include <cstdint>
#include <string>

namespace vb {
class Form;
}

// A data keyword slot code that ends the list (" ", or nothing at all).
inline bool Code_Vide(const std::string& code) { return code.empty() || code == " "; }
// Entry `genre` (1 day-month, 2 year, 3 value) of keyword slot i of
// DonneesMotsCles; "" outside the table.
std::string Donnee_MotCle(int i, int genre);
// True when one of person p's events (the first 200) has type `type`, the
// person's role `role` and, when `participant` is not 0, counts that person
// among its first 200 participants.
bool Evenement_DuRole(int32_t p, const std::string& role, const std::string& type, int32_t participant);
// The role of the first role entry of the event type `type`: "?" when the
// entry is empty, "" when the type is not in the table.
std::string Role_Principal(const std::string& type);
// The union-letter of the k-th union (from 1) of a person with `unions`
// unions: "" with a single union or from the 53rd on.
std::string Lettre_Union(int32_t k, int32_t unions);
// The person number a drag's Tag carries: its leading number, rounded (0
// for a text that is not a number). Whether it names a person is the
// caller's to check.
int32_t Numero_Tag(const std::string& tag);
// Shows a window modally and unloads it when it is still loaded afterwards.
void Montrer_Modal(vb::Form& fenetre);
// The caption of tab t (0 to 7) of the window: its catalogue text without
// the colon the counts box puts after it ("Événements :").
std::string Libelle_Onglet(int t);
