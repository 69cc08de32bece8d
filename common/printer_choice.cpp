/*
 * Puts the recorded printer back, then its orientation and paper size, each tried apart so that a
 * refusal of one still lets the other through.
 */
#include "common/printer_choice.h"

#include "platform/runtime.h"

vb::PrinterInfo ImprimanteChoisie{"", vb::vbPRORPortrait, vb::vbPRPSA4};
// The restore reads these two, not the matching fields of ImprimanteChoisie.
int16_t OrientationImpression = vb::vbPRORPortrait;
int16_t FormatPapier = vb::vbPRPSA4;

void Selectionner_Imprimante() {
  if (ImprimanteChoisie.DeviceName.empty()) return;
  vb::PrinterSurface& printer = vb::Printer();
  if (printer.DeviceName() != ImprimanteChoisie.DeviceName) {
    // Without a match the current printer stays, and still receives both settings.
    for (const vb::PrinterInfo& installed : vb::Printers()) {
      if (installed.DeviceName == ImprimanteChoisie.DeviceName) {
        vb::SetPrinter(installed);
        break;
      }
    }
  }
  try {
    printer.SetOrientation(OrientationImpression);
  } catch (const vb::RuntimeError&) {
  }
  try {
    printer.SetPaperSize(FormatPapier);
  } catch (const vb::RuntimeError&) {
  }
}
