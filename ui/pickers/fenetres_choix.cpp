/*
 * Binds each chooser window's name to a factory so that the window can be created from its name;
 * FrmCréation goes through its own installer.
 */
#include "ui/pickers/fenetres_choix.h"

#include "platform/ui/form_ways.h"
#include "ui/pickers/choix_pages.h"
#include "ui/pickers/frm_commune.h"
#include "ui/pickers/frm_creation.h"
#include "ui/pickers/frm_nom.h"
#include "ui/pickers/frm_pere.h"
#include "ui/pickers/frm_texte.h"
#include "ui/pickers/frm_usuels.h"

void Enregistrer_FenetresChoix() {
  vb::RegisterForm("FrmNom", [] { return new FrmNom(); });
  vb::RegisterForm("FrmUsuels", [] { return new FrmUsuels(); });
  vb::RegisterForm("FrmTexte", [] { return new FrmTexte(); });
  vb::RegisterForm("FrmCommune", [] { return new FrmCommune(); });
  vb::RegisterForm("FrmPère", [] { return new FrmPère(); });
  // For this window and the next two, the registered name equals the one its constructor passes to
  // ChoixPages.
  vb::RegisterForm("FrmConjoints", [] { return new FrmConjoints(); });
  vb::RegisterForm("FrmEnfants", [] { return new FrmEnfants(); });
  vb::RegisterForm("FrmLiens", [] { return new FrmLiens(); });
  Installer_FrmCréation();
}
