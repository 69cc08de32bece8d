// The printer chosen in the print option windows, and Selectionner_Imprimante,
// which makes it current again with its orientation and paper size (the
// printed jobs call it to put the printer back as the window found it).
#pragma once

#include <cstdint>

#include "platform/draw/printer.h"

// The printer in effect when a print option window loaded, with its
// orientation and paper-size codes (the print option windows set them).
extern vb::PrinterInfo ImprimanteChoisie;
extern int16_t OrientationImpression;
extern int16_t FormatPapier;

// Makes ImprimanteChoisie the current printer when it is still installed,
// then gives the current printer OrientationImpression and FormatPapier; a
// value the printer refuses leaves that setting as it was. Before any
// printer was chosen it changes nothing.
void Selectionner_Imprimante();
