// Files and addresses shown in the web viewer, for the windows of the
// program: the reports and lists show the files they write, the document
// display its pages and addresses. The web viewer's library installs the
// way to navigate its windows; without it, files go to the desktop.
#pragma once

#include <functional>
#include <string>

namespace vb {
class Form;
}

struct VoiesWeb {
  // Navigates a web viewer window to a local file.
  std::function<void(vb::Form& fenetre, const std::string& chemin)> NaviguerFichier;
};
VoiesWeb& Voies_Web();

// Shows a local file in the program-wide web viewer: loaded and shown when
// it is not open; an open one is navigated where it stands, not brought
// forward. False when the viewer cannot be loaded or navigated (the caller
// tells the user); without the web viewer the file goes to the desktop,
// which tells the user itself.
bool Afficher_FichierWeb(const std::string& chemin);
// A new web viewer at a web address, typed into its address box.
void Ouvrir_AdresseWeb(const std::string& adresse);
// A new web viewer on a local file.
void Ouvrir_FichierWeb(const std::string& chemin);
