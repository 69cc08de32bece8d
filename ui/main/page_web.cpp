/*
 * Drives the web viewer through its address box as a user would: the address is typed, then Enter
 * is raised on it.
 */
#include "ui/main/page_web.h"

#include <QUrl>

#include "platform/cp1252.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"

std::string Page_Accueil() {
  return S(QUrl::fromLocalFile(Q(vb::JoinPath(vb::ProgramFolder(), "accueil.html"))).toString());
}

void Taper_AdresseWeb(vb::Form& fenetre, const std::string& adresse) {
  if (vb::Control* url = fenetre.FindControl("TxtUrl")) url->SetText(adresse);
}

void Valider_AdresseWeb(vb::Form& fenetre) {
  vb::Control* url = fenetre.FindControl("TxtUrl");
  // A window without TxtUrl is passed over, as when typing the address.
  if (!url) return;
  url->SetFocus();
  int entree = vb::vbKeyReturn;
  vb::Control::RaiseEvent(url->KeyPress, entree);
}

void Commande_Web() {
  try {
    vb::Form* f = vb::DefaultForm("FrmOLE");
    if (!f) return;
    vb::DoEvents();
    Taper_AdresseWeb(*f, Page_Accueil());
    vb::BringForward(f);
    vb::DoEvents();
    Valider_AdresseWeb(*f);
    // Still inside the try, so a RuntimeError raised while these events run is dropped too.
    vb::DoEvents();
  } catch (const vb::RuntimeError&) {
  }
}
