// Reading the "#"-ended texts and the zero-ended number lists that the event
// and document stores keep in the base file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The longest "#"-ended text of an event or a document that its readers
// read back whole, whatever their chunks.
constexpr size_t kLongueurTexteLisible = 32000;

// Reads a "#"-ended text at `position` in chunks of `morceau` bytes: `texte`
// receives the chunks up to the one that holds the "#" (bytes after the "#"
// included). A text with no "#" after 32000 characters is damaged: the user
// is told ("Incident sur <objet> <numero> - Réorganisez votre base"),
// `texte` is empty and the result is false; so is a position outside the
// base, told once.
bool Lire_TexteBase(int32_t position, int32_t morceau, std::string& texte, const std::string& objet,
                    int32_t numero);
// Damage found in record `numero` of a kind ("l'événement", "le document"):
// the user is told "Incident sur <objet> <numero> - Réorganisez votre base"
// once a record until the next open. Persons and unions have their own
// catalogue messages.
void Signaler_Incident(const std::string& objet, int32_t numero);
void Signaler_IncidentPersonne(int32_t n);
void Signaler_IncidentUnion(int32_t m);
// Forgets the records already reported (a base is opened or created).
void Oublier_Incidents();

// The text without the CR LF pairs at its start and at its end.
std::string Oter_RetoursLigne(std::string texte);
// The ListeNumeros stored at `position` up to its zero entry, read in
// 200-byte chunks; "" for position 0. A list whose zero entry is missing ends
// with the base file (bytes past its end read as zero).
std::string Lire_ListeBase(int32_t position);
// The same into `octets`, whose buffer it keeps.
void Lire_ListeBaseDans(int32_t position, std::string& octets);
// A text to be stored "#"-ended: a "#" in it would end it early, so it
// becomes "*".
std::string Texte_SansDiese(std::string texte);
// Cuts the longest of `parties` at their end so that the parts, joined by
// one separator each, take at most `longueur` characters; the shorter parts
// stay whole. True when a part was cut.
bool Couper_Parties(std::vector<std::string>& parties, size_t longueur);
