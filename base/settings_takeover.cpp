/*
 * Keeps the takeover in use as a plain pointer, never freed here, beside two shared option texts.
 */
#include "base/settings_takeover.h"

std::string IndicateurNouvelleBase;
std::string IndicateurImport;

namespace {
RepriseReglages* installee = nullptr;
}  // namespace

RepriseReglages* Reprise_Reglages() { return installee; }

RepriseReglages* Installer_RepriseReglages(RepriseReglages* reprise) {
  RepriseReglages* avant = installee;
  installee = reprise;
  return avant;
}
