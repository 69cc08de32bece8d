// The GEDCOM writer of the export window: the persons marked in
// SelectionExport as INDI records, the unions and parent couples that join
// them as FAM records, into CheminGedcom.
#pragma once

#include <string>

#include "exchange/fin_export.h"
#include "exchange/gedcom/texte_gedcom.h"

// Writes the selection to CheminGedcom (already chosen). The file is written
// whole or not at all: a stop or a failure leaves an earlier file of that
// name as it was. After a failure, ErreurExport holds its cause.
FinExport Exporter_Gedcom();

// The save dialog of the export: DossierTravail/NomBase.ged proposed, an
// existing file replaced only when the user agrees. The chosen file goes to
// CheminGedcom; false when cancelled (nothing changed).
bool Choisir_FichierGedcom();

namespace gedcom {

// One converted line written as GEDCOM lines of at most 60 characters of
// value: `premiere` + the first piece, `suite` + every later one; a cut is
// made at the last blank of the first 60 characters (the blank on neither
// line) or after 60 characters where there is none. A rest of 60 characters
// or more is cut again; the last rest is written even when empty.
void Plier_Ligne(const std::string& ligne, const std::string& premiere, const std::string& suite,
                 const EcrireLigne& ecrire);
// A text of several lines: the first (even empty) on `note`, every later
// non-empty one on `cont`, each folded with `conc`. A lone CR or LF ends a
// line as CR LF does. Each line is converted to the GEDCOM character set.
void Ecrire_NoteGedcom(const std::string& texte, const std::string& note, const std::string& cont,
                       const std::string& conc, const EcrireLigne& ecrire);
// Every non-empty line of a text on `cont`, folded with `conc`.
void Ecrire_SuiteGedcom(const std::string& texte, const std::string& cont, const std::string& conc,
                        const EcrireLigne& ecrire);

}  // namespace gedcom
