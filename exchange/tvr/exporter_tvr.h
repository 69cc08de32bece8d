// The writer of the exchange file (.tvr): the persons the export marks take,
// with their unions, documents and events, and the settings of the base,
// in thirteen sections of CR LF lines (Windows-1252).
#pragma once

#include "exchange/fin_export.h"

// Asks for the file (DossierTravail\NomBase.tvr proposed; cancel ends the run
// silently, as complete), sets CheminExport and writes it. The file is
// written beside its name and put in place only once whole: a stopped or
// failed run leaves an earlier file as it was. After a failure,
// ErreurExport holds its cause. The caller shows and hides the frame.
FinExport Exporter_FichierExport();
