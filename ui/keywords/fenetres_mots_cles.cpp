/*
 * Registers a factory for each of the four keyword windows under its form name; a window is built
 * only when its factory is called. Installer_SortiesMotsCles runs last.
 */
#include "ui/keywords/fenetres_mots_cles.h"

#include "platform/ui/form_ways.h"
#include "ui/keywords/frm_l_mot_cle.h"
#include "ui/keywords/frm_mot.h"
#include "ui/keywords/frm_mot_cle.h"
#include "ui/keywords/frm_remplacement.h"
#include "ui/keywords/recaps_mots_cles.h"

void Enregistrer_FenetresMotsCles() {
  vb::RegisterForm("FrmLMotClé", [] { return new FrmLMotClé; });
  vb::RegisterForm("FrmMot", [] { return new FrmMot; });
  vb::RegisterForm("FrmMotClé", [] { return new FrmMotClé; });
  vb::RegisterForm("FrmRemplacement", [] { return new FrmRemplacement; });
  Installer_SortiesMotsCles();
}
