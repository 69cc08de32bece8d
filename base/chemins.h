// The program-wide paths: the file an import or an export works on, the
// paths of a base's companion files and the short name of the base, which
// names the work files. The main window's commands set them before they call
// the readers and writers.
#pragma once

#include <string>

extern std::string NomFichier;    // the file just chosen or asked for
extern std::string CheminGedcom;  // GEDCOM file to read or write
extern std::string NomBase;       // short name: names the work files of the base
extern std::string CheminExport;  // exchange file of the base (".tvr")

// The path with the extension of its file name (what follows the last "."
// of the name) replaced by `extension`; a name without "." gets one.
std::string Chemin_Derive(const std::string& chemin, const std::string& extension);
// The file name of a path, without its folder.
std::string Nom_Fichier(const std::string& chemin);
// The short name of a base chosen in a dialog or in the recent bases: its file
// name up to its first "." ("ma.famille.tv2" gives "ma").
std::string NomBase_Choisi(const std::string& chemin);
// The short name of a base named on the command line or dropped: its file
// name up to its first base extension (".tv2", ".tvd" in the earlier
// edition), in any case ("ma.famille.tv2" gives "ma.famille").
std::string NomBase_Demande(const std::string& chemin);
// CheminBase is the file itself; the journal, exchange and GEDCOM files sit
// beside it under the same stem, with the edition's extensions.
void Deriver_Chemins(const std::string& fichier);
// The base files of the dialogs: their extension in small letters ("tv2",
// "tvd" in the earlier edition) and the filter naming them.
std::string Extension_Dialogue();
std::string Filtre_Bases();
// The folder the open and new-base dialogs start in: that of the most recent
// base of the list, "" when it lists none.
std::string Dossier_Bases();
// The path's extension, in any case, is the other edition's base extension.
bool Base_AutreEdition(const std::string& chemin);
// When the path's extension, in any case, is the other edition's base
// extension: says that bases move between the editions by the exchange
// format and answers true; the file is neither read nor written.
bool Refuser_BaseAutreEdition(const std::string& chemin);
