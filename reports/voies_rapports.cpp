/*
 * Keeps one shared table of report back-ends, created on first call.
 */
#include "reports/voies_rapports.h"

VoiesRapports& Voies_Rapports() {
  static VoiesRapports voies;
  return voies;
}
