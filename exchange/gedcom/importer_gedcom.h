// The GEDCOM import: reads the file CheminGedcom into a new base at
// CheminBase, in two passes over the same lines (persons, documents and
// events first; unions and links second).
#pragma once

#include <string>

// The whole import. The new base is built beside CheminBase and takes its
// place only once it is complete and on the disk, so that a base replaced by
// the import is never lost. True when the new base is made, saved and open
// again; false after a message naming the cause: no base is then open, the
// work copy and the unfinished base are gone and the file at CheminBase is as
// it was.
bool Importer_Gedcom();

// The file, beside the new base, that lists what the last import did not
// keep as the GEDCOM file has it ("" when it kept everything).
extern std::string FichierCompteRendu;

// Tests: the links of the second pass written one by one by the record
// layer's calls, as the reference of the lists written once.
extern bool LiensImmediats;
// Tests: the second pass reads every line of the file, as the reference of
// the lines noted for it by the first.
extern bool SecondePasseEntiere;
