/*
 * Gives the forms registry a factory under each search window's name, so that callers need the
 * name and not the class.
 */
#include "ui/search/fenetres_recherche.h"

#include "platform/ui/form_ways.h"
#include "ui/search/frm_rech_couple.h"
#include "ui/search/frm_rech_texte.h"
#include "ui/search/frm_recherche.h"

void Enregistrer_FenetresRecherche() {
  vb::RegisterForm("FrmRecherche", [] { return new FrmRecherche; });
  vb::RegisterForm("FrmRechTexte", [] { return new FrmRechTexte; });
  vb::RegisterForm("FrmRechCouple", [] { return new FrmRechCouple; });
}
