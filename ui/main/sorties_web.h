// The outputs of the main window shown in the web viewer: the whole-base
// HTML site (Outils > Internet > Générer HTML) and the anniversary list's
// HTML page.
#pragma once

#include <functional>
#include <string>

class MDIForm1;

// Shows a local HTML file (an output just written) in the web viewer; false
// when it cannot (the caller tells the user). Installed by the web viewer's
// library, which sits above this one (empty until then).
extern std::function<bool(const std::string& chemin)> Voir_FichierWeb;

// Outils > Internet > Générer HTML: the whole base as an HTML site in its
// folder beside the bases, then question 569 and the site in the web viewer
// (message 701 when it cannot be shown). Refused with message 503 while a
// long job runs.
void MnuHTML_Click(MDIForm1& principale);
