/*
 * Counts the units alive, so nested ones overlap; each is subtracted once.
 */
#include "maintenance/unite_ecriture.h"

namespace {
int g_unites = 0;
}

bool Unite_EnCours() { return g_unites > 0; }

UniteEcriture::UniteEcriture() { ++g_unites; }

void UniteEcriture::Finir() {
  if (enCours_) --g_unites;
  enCours_ = false;
}
