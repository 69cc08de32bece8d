// The web viewer as the main window and the document windows reach it: the
// program's home page and its address box, by the controls' names.
#pragma once

#include <string>

namespace vb {
class Form;
}

// The file URL of the home page shipped beside the program.
std::string Page_Accueil();
// Writes an address into the window's address box TxtUrl.
void Taper_AdresseWeb(vb::Form& fenetre, const std::string& adresse);
// Gives TxtUrl the focus and types Enter into it, which navigates.
void Valider_AdresseWeb(vb::Form& fenetre);
// Outils > Internet > Web: the program-wide web viewer at the home page;
// every error is passed over.
void Commande_Web();
