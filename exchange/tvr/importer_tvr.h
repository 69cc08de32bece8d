// The import of an exchange file (.tvr) into a new base: the file named by
// CheminExport, read and checked whole before anything is built, becomes the
// base at CheminBase, which replaces the file there only once it is complete.
#pragma once

#include <cstdint>
#include <string>

namespace tvr {
struct ContenuTvr;
}

// The whole import. True when the new base is made, saved and open, its
// displayed person set (the one the file names when the base has it, else
// the first of the person order) and its settings those of the file's
// "[INI]", and none other, saved under its path. False after a message
// naming the cause (for a refused file, its line): no base is then open and
// the file at CheminBase and its settings are as they were, unless the
// message says that the new base took its place but could not be opened.
bool Importer_FichierExport();

// The order in which the import writes the person records: that of their
// numbers, so that each block of records is written once, or that of the
// file. Both give the same base but for where the records lie in it.
enum class OrdrePersonnes { Numeros, Fichier };
extern OrdrePersonnes OrdreEcriturePersonnes;

// Builds the checked contents into the open, new and empty base, up to the
// keywords to index (which need the base written back first).
void Lire_FichierExport(const tvr::ContenuTvr& c);

// The end message of an import or a merge that left out references to
// records the file lacks (nothing when none).
void Dire_RenvoisOtes(int64_t nombre);
// The end message of an import or a merge that cut texts to what the base
// reads back (the events' and documents' texts that the reading of the file
// cut, the persons' identities that the base cuts as it writes them),
// naming the lines of their records; nothing when none were cut.
void Dire_TextesCoupes(const tvr::ContenuTvr& c);

// The message of a refused file: its name, the line and the cause.
std::string Message_Refus(const std::string& fichier, int64_t ligne, const std::string& cause);
