// The earlier edition's settings: the current edition's readers
// (Lire_Reglages, Lire_ReglagesBase) with the settings taken over from its
// INI files, on the first run from the general file and, for a base that has
// no settings of its own, from the base's file or the general one.
#pragma once

#include <string>

class RepriseReglages;

namespace legacy {

// The INI file that values are taken from: set to the general file by the
// main window's load, then to the file the last base without settings took
// them from.
extern std::string InI1;

// The general INI file, as the readers name it.
std::string Fichier_IniGeneral();
// The INI file of a base: "Telvora/<stem>.ini" in the folder of the INI
// files, the stem being the base file's name without its last four
// characters (its extension).
std::string Fichier_IniBase(const std::string& cheminBase);

// The takeover over the INI files, which the earlier edition installs
// (Installer_RepriseReglages, base/settings_takeover.h).
RepriseReglages& Reprise_Ini();

// The main window's load, as far as the settings go: InI1 becomes the
// general INI file, then the start-up reader runs.
void Charger_Reglages();

}  // namespace legacy
