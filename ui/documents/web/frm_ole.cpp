#include "ui/documents/web/frm_ole.h"

#include <algorithm>

#include <QAction>
#include <QLayout>
#include <QRect>
#include <QToolBar>
#include <QWidget>

#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "ui/documents/affichage_web.h"
#include "ui/texts/ressources.h"

namespace {

struct Bouton {
  int indice;
  const char* cle;
  int ressource;
};
// The buttons that carry an image, with the image's key and picture.
constexpr Bouton kBoutons[] = {
    {1, "Précédent", 119}, {2, "Suivant", 109}, {3, "Home", 174}, {5, "Stop", 175}, {6, "Refresh", 176}};
constexpr int kBoutonAdresse = 8;

}  // namespace

FrmOLE::FrmOLE() : vb::Form("FrmOLE", true) {
  SetCaption("");
  Toolbar1.SetAlign(vb::vbAlignTop);
  for (int i = 1; i <= 9; ++i) {
    const int style = i == 4 || i == 7 || i == 9 ? vb::tbrSeparator : i == kBoutonAdresse ? vb::tbrPlaceholder
                                                                                           : vb::tbrDefault;
    Toolbar1.Add(-1, "", "", style);
  }
  SetKeyPreview(true);
  Toolbar1.ButtonClick = [this](vb::Button& b) { Toolbar1_ButtonClick(b); };
  TxtUrl.KeyPress = [this](int& k) { TxtUrl_KeyPress(k); };
  WebBrowser1.DocumentComplete = [this] { WebBrowser1_DocumentComplete(); };
}

void FrmOLE::Form_Load() {
  if (const vb::MDIForm* principale = vb::TheMDIFrame())
    Move(0, 0, principale->ScaleWidth(), principale->ScaleHeight());
  int n = 0;
  for (const Bouton& b : kBoutons) ImageList1.Add(++n, b.cle, textes::Image_Ressource(textes::GenreRessource::Bitmap, b.ressource));
  Toolbar1.SetImageList(&ImageList1);
  n = 0;
  for (const Bouton& b : kBoutons) Toolbar1.Buttons(b.indice).SetImage(++n);
  Placer_Adresse();
  Form_Resize();
}

// The address box over the placeholder, at the top of button 6. The tool
// bar's actions are its buttons in order; it lays them out once shown, so
// the box is placed again at activation and at each resize.
void FrmOLE::Placer_Adresse() {
  auto* barre = qobject_cast<QToolBar*>(Toolbar1.widget());
  if (!barre) return;
  const QList<QAction*> actions = barre->actions();
  if (actions.size() < kBoutonAdresse) return;
  if (QWidget* place = barre->widgetForAction(actions[kBoutonAdresse - 1]))
    place->setFixedWidth(vb::ToPixels(kLargeurAdresse));
  if (barre->layout()) barre->layout()->activate();
  const QRect place = barre->actionGeometry(actions[kBoutonAdresse - 1]);
  const QRect bouton6 = barre->actionGeometry(actions[5]);
  TxtUrl.Move(Toolbar1.Left() + vb::ToTwips(place.left()), Toolbar1.Top() + vb::ToTwips(bouton6.top()),
              kLargeurAdresse, vb::ToTwips(bouton6.height()));
}

void FrmOLE::Form_Activate() { Placer_Adresse(); }

void FrmOLE::Form_Resize() {
  if (WindowState() == vb::vbMinimized) return;
  // Shown, the tool bar has laid its buttons out: the box follows them.
  Placer_Adresse();
  const double haut = Toolbar1.Height();
  WebBrowser1.Move(0, haut, ScaleWidth(), std::max(0.0, ScaleHeight() - haut));
}

void FrmOLE::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == vb::vbKeyEscape) Unload();
}

void FrmOLE::Toolbar1_ButtonClick(vb::Button& Button) {
  // The browser's refusals (no page to go back to) are passed over.
  try {
    switch (Button.Index()) {
      case 1: WebBrowser1.GoBack(); break;
      case 2: WebBrowser1.GoForward(); break;
      case 3: WebBrowser1.GoHome(); break;
      case 5: WebBrowser1.Stop(); break;
      case 6: WebBrowser1.Refresh(); break;
      default: break;
    }
  } catch (const vb::RuntimeError&) {
  }
}

void FrmOLE::TxtUrl_KeyPress(int& KeyAscii) {
  if (KeyAscii == vb::vbKeyReturn) WebBrowser1.Navigate2(TxtUrl.Text());
}

void FrmOLE::WebBrowser1_DocumentComplete() {
  try {
    SetCaption(WebBrowser1.DocumentTitle());
  } catch (const vb::RuntimeError&) {
  }
  try {
    TxtUrl.SetText(WebBrowser1.LocationURL());
  } catch (const vb::RuntimeError&) {
  }
}

void Enregistrer_FenetreWeb() {
  vb::RegisterForm("FrmOLE", [] { return new FrmOLE(); });
  Voies_Web().NaviguerFichier = [](vb::Form& fenetre, const std::string& chemin) {
    if (auto* web = dynamic_cast<FrmOLE*>(&fenetre)) web->WebBrowser1.NavigateFile(chemin);
  };
}
