/*
 * Resolves the print surface at each call: the pointer below when it is set, else the printer
 * current at that moment.
 */
#include "common/print_surface.h"

#include "platform/draw/printer.h"

namespace {
vb::Surface* surfaceRemplacante = nullptr;
}  // namespace

vb::Surface& SurfaceImpression() {
  if (surfaceRemplacante) return *surfaceRemplacante;
  return vb::Printer();
}

SurfaceImpressionRemplacee::SurfaceImpressionRemplacee(vb::Surface& surface)
    : precedente_(surfaceRemplacante) {
  surfaceRemplacante = &surface;
}

// Nested replacements must end in the reverse order of their creation.
SurfaceImpressionRemplacee::~SurfaceImpressionRemplacee() { surfaceRemplacante = precedente_; }
