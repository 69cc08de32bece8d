// The About box: the program's version, the user of the system account, the
// program file with its size and date, the current folder and what the
// system tells of itself. What Linux has no equivalent for is not shown.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace About {

// What the box shows; an empty text hides its line.
struct Infos {
  std::string version, utilisateur, organisation;
  std::string module, taille, date;
  std::string dossierCourant, systeme, noyau, memoire;
};

// A size in French: "1 234 567 octets.", the thousands apart by a
// non-breaking blank.
std::string Texte_Taille(int64_t octets);
// The facts of this system and of the program file `programme`.
Infos Lire_Infos(const std::string& programme);
// The user's full name of the system account, or its login name.
std::string Nom_Utilisateur();

// Shows the box modally over `parent`; OK closes it with its animation.
void Afficher(QWidget* parent);
// Builds the box filled with `infos` (tests look at its labels by name).
QWidget* Construire(const Infos& infos, QWidget* parent);

}  // namespace About
