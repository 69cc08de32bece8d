// The whole-base GEDCOM export for the genealogy-site converter: every
// person and every family of the open base written to CheminGedcom, in three
// phases shown in the execution frame (the family table and the children
// lists in the work file Idx1<NomBase>.tmp; one INDI per person in the person
// order; one FAM per family).
#pragma once

#include <cstdint>
#include <string>

#include "exchange/fin_export.h"

// "1" while the Généanet command runs, "" otherwise.
extern std::string ModeGeneanet;

// Writes the open base to CheminGedcom. Whatever the end, both files are
// closed, the frame is hidden and the work file is deleted; on a stop
// DemandeArret stays set. After a failure, ErreurExport holds its cause.
FinExport Exporter_Geneanet();

// The work file's children list at a position (from 1): the 4-byte length
// there, then as many bytes. Reads the work file of the export running.
std::string Lire_ListeTemp(const int32_t& position);
