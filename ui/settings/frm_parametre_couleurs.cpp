// The colour page of the settings window: the samples of the chart's boxes
// and background, previewed at once and stored by validation; the chart's
// background picture, stored at once.
#include <QImage>
#include <QString>

#include "base/settings_general.h"
#include "common/chart_geometry.h"
#include "common/gradient.h"
#include "common/message.h"
#include "platform/draw/image_surface.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "ui/main/frm_debut.h"
#include "ui/settings/frm_parametre.h"

namespace {

constexpr int32_t kBlanc = 0xFFFFFF;
// Twips in a pixel: the relief is drawn in the picture's pixels.
constexpr double kTwipsParPixel = 15;

}  // namespace

void FrmParametre::Choisir_Couleur(vb::Label& exemple, int32_t stockee, bool cadre, int messageSexe) {
  // The stored colour is the preset, so a cancel puts it back on the sample.
  int32_t couleur = stockee;
  const std::string titre = std::string(Lire_Message(cadre ? 703 : 705)).append(Lire_Message(messageSexe));
  if (!vb::Messages().ChooseColor(couleur, titre)) couleur = stockee;
  if (cadre) exemple.SetBackColor(couleur);
  else exemple.SetForeColor(couleur);
}

void FrmParametre::Dessiner_Relief(double L, double T, double W, double H) {
  vb::ImageSurface& s = Picture1.Surface();
  s.SetDrawWidth(1);
  s.Line(L - 3, T - 3, L - 3, T + H - 3, kBlanc);
  s.Line(L - 3, T - 3, L - 3 + W, T - 3, CouleurClaire);
  s.Line(L - 2, T - 2, L - 2, T + H - 2, CouleurClaire);
  s.Line(L - 2, T - 2, L - 2 + W, T - 2, CouleurInverse);
  s.Line(L - 1, T - 1, L - 1, T + H - 1, CouleurInverse);
  s.Line(L - 1, T - 1, L + W, T - 1, CouleurSombre);
}

void FrmParametre::Dessiner_Reliefs(int32_t fond) {
  const CouleursRelief relief = Couleurs_Relief(fond);
  CouleurClaire = relief.trait1;
  CouleurInverse = relief.trait2;
  CouleurSombre = relief.trait3;
  Picture1.Surface().SetScaleMode(vb::vbPixels);
  for (vb::Label* exemple : {&PnlHomme, &PnlFemme, &PnlIndéterminé}) {
    Dessiner_Relief(exemple->Left() / kTwipsParPixel, exemple->Top() / kTwipsParPixel,
                    exemple->Width() / kTwipsParPixel, exemple->Height() / kTwipsParPixel);
    exemple->ZOrder(0);
  }
}

void FrmParametre::MnuFond_Click() {
  int32_t couleur = CouleurFond;
  if (!vb::Messages().ChooseColor(couleur, Lire_Message(704))) couleur = CouleurFond;
  // A new background clears the gradient and the relief.
  Picture1.SetBackColor(couleur);
  Picture1.Cls();
  if (ChkDégradé.Value() == vb::vbChecked) Peindre_Degrade(Picture1.Surface(), "Bleu");
  Dessiner_Reliefs(Picture1.BackColor());
}

void FrmParametre::ChkDégradé_Click() {
  if (ChkDégradé.Value() == vb::vbChecked) Peindre_Degrade(Picture1.Surface(), "Bleu");
  else {
    Picture1.SetBackColor(CouleurFond);
    Picture1.Cls();
  }
}

void FrmParametre::Montrer_Couleurs() {
  if (ChkDégradé.Value() == vb::vbChecked) Peindre_Degrade(Picture1.Surface(), "Bleu");
  // The relief of the stored background, whatever the sample shows.
  Dessiner_Reliefs(CouleurFond);
}

void FrmParametre::MnuImage_Click() {
  vb::FileDialogRequest demande;
  demande.filter =
      "Image (*.bmp;*.wmf;*.gif;*.jpg;*.emf) |*.bmp;*.wmf;*.gif;*.jpg;*.emf|Bitmap (*.bmp)|*.bmp|Metafile "
      "(*.wmf;*.emf)|*.wmf;*.emf|Compuserve (*.gif)|*.gif|Join Photographic (*.jpg)|*.jpg";
  demande.title = Lire_Message(256);
  demande.fileMustExist = false;
  const std::string choisi = vb::Messages().GetOpenFileName(demande);
  if (choisi.empty()) return;
  // At once, and kept when the window is quit without validation; a file
  // that is no picture leaves the chart's picture as it was.
  NomImage = choisi;
  if (!QImage(QString::fromStdString(vb::OsPath(NomImage).string())).isNull()) Charger_ImageFond(NomImage);
}
