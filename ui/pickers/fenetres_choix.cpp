#include "ui/pickers/fenetres_choix.h"

#include "platform/ui/form_ways.h"
#include "ui/pickers/frm_commune.h"
#include "ui/pickers/frm_creation.h"
#include "ui/pickers/frm_nom.h"
#include "ui/pickers/frm_texte.h"
#include "ui/pickers/frm_usuels.h"

void Enregistrer_FenetresChoix() {
  vb::RegisterForm("FrmNom", [] { return new FrmNom(); });
  vb::RegisterForm("FrmUsuels", [] { return new FrmUsuels(); });
  vb::RegisterForm("FrmTexte", [] { return new FrmTexte(); });
  vb::RegisterForm("FrmCommune", [] { return new FrmCommune(); });
  Installer_FrmCréation();
}
