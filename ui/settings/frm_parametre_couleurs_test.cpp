/*
 * Drives the colour page of the settings window through its own controls, with scripted answers in
 * place of the colour and file dialogs. The fixture gives the program-wide colours and the
 * picture's name known values; a test then opens the window on the colour tab, queues an answer,
 * presses a button and reads back the controls, the painted pixels or the globals. The answer has
 * to be queued before the press, because the handler asks for it during the press. A picked colour
 * must stay on the page, whereas a picked file name reaches its global at once.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>

#include <string>

#include "base/settings_general.h"
#include "common/message.h"
#include "platform/draw/image_surface.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/pickers/frm_texte.h"
#include "ui/main/frm_debut.h"
#include "ui/settings/frm_parametre.h"

using testing_support::ScriptedMessages;

namespace {

class Couleurs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    ListePolices = {"Alpha"};
    // This is 0xFF0080 with red in the low byte: red 128, green 0, blue 255.
    CouleurFond = 16711808;
    Degrade = "0";
    // Six different values, so that a button reading the wrong global shows up as a wrong colour.
    CouleurCadreHomme = 0x010101, CouleurCadreFemme = 0x020202, CouleurCadreIndetermine = 0x030303;
    CouleurPoliceHomme = 0x040404, CouleurPoliceFemme = 0x050505, CouleurPoliceIndetermine = 0x060606;
    NomImage = "/images/ancienne.bmp";
  }
  void TearDown() override {
    // Null when no window was opened or when a test has closed it itself, so it is not unloaded
    // twice.
    if (fenetre_) fenetre_->Unload();
    vb::CollectUnloaded();
    ListePolices.clear();
    Fermer_Catalogue();
  }
  FrmParametre& Ouvrir() {
    fenetre_ = &vb::NewForm<FrmParametre>();
    fenetre_->TitreOnglet(5).SetValue(true);
    return *fenetre_;
  }
  // The colour of the picture's pixel (x, y) as an RGB long.
  static int32_t Pixel(FrmParametre& f, int x, int y) {
    // Rebuilt as red + green * 256 + blue * 65536, the layout of the stored colours, so that
    // pixels compare directly with them.
    const QRgb p = f.Picture1.Surface().Image().pixel(x, y);
    return vb::RGB(qRed(p), qGreen(p), qBlue(p));
  }

  ScriptedMessages messages_;
  FrmParametre* fenetre_ = nullptr;
};

TEST_F(Couleurs, EachColourButtonSetsItsSampleAndACancelPutsTheStoredColourBack) {
  FrmParametre& f = Ouvrir();
  struct Cas {
    vb::CommandButton FrmParametre::*bouton;
    vb::Label FrmParametre::*exemple;
    bool cadre;
    int32_t stockee;
    int titre1, titre2;
  };
  // Two buttons share each sample: the frame button sets its back colour, the font button its text
  // colour.
  const Cas cas[] = {{&FrmParametre::MnuCadreHomme, &FrmParametre::PnlHomme, true, 0x010101, 703, 660},
                     {&FrmParametre::MnuCadreFemme, &FrmParametre::PnlFemme, true, 0x020202, 703, 662},
                     {&FrmParametre::MnuCadreIndéterminé, &FrmParametre::PnlIndéterminé, true, 0x030303, 703, 664},
                     {&FrmParametre::MnuPoliceHomme, &FrmParametre::PnlHomme, false, 0x040404, 705, 660},
                     {&FrmParametre::MnuPoliceFemme, &FrmParametre::PnlFemme, false, 0x050505, 705, 662},
                     {&FrmParametre::MnuPoliceIndéterminé, &FrmParametre::PnlIndéterminé, false, 0x060606, 705, 664}};
  for (const Cas& c : cas) {
    vb::Label& exemple = f.*c.exemple;
    // The colour that this button must leave alone.
    const int32_t autre = c.cadre ? exemple.ForeColor() : exemple.BackColor();
    messages_.ExpectColor(0x00AA00);
    (f.*c.bouton).SetValue(true);
    // The dialog's title: the two messages with nothing between them.
    ASSERT_FALSE(messages_.asked().empty());
    EXPECT_EQ(messages_.asked().back().title, Lire_Message(c.titre1) + Lire_Message(c.titre2));
    EXPECT_EQ(c.cadre ? exemple.BackColor() : exemple.ForeColor(), 0x00AA00) << exemple.Name();
    EXPECT_EQ(c.cadre ? exemple.ForeColor() : exemple.BackColor(), autre) << exemple.Name();
    // The sample shows 0x00AA00 by now, so finding the stored colour after the cancel proves that
    // it was put back, not merely left there. The refused 0x0000BB must not appear either.
    messages_.ExpectColor(0x0000BB, false);
    (f.*c.bouton).SetValue(true);
    EXPECT_EQ(c.cadre ? exemple.BackColor() : exemple.ForeColor(), c.stockee) << exemple.Name();
  }
  // Nothing is stored before a validation.
  EXPECT_EQ(CouleurCadreHomme, 0x010101);
}

TEST_F(Couleurs, ANewBackgroundGivesItsReliefColoursAroundEachSample) {
  struct Cas {
    int32_t fond, claire, inverse, sombre;
  };
  // The expected inverse is 255 minus each component, the light colour lies halfway from it to
  // white and the dark one halfway to black, halves rounded up. For 16711808, RGB(128, 0, 255),
  // red gives 127, then (127 + 255) / 2 = 191 and 127 / 2 = 64.
  const Cas cas[] = {{16777215, vb::RGB(128, 128, 128), vb::RGB(0, 0, 0), vb::RGB(0, 0, 0)},
                     {0, vb::RGB(255, 255, 255), vb::RGB(255, 255, 255), vb::RGB(128, 128, 128)},
                     {16711808, vb::RGB(191, 255, 128), vb::RGB(127, 255, 0), vb::RGB(64, 128, 0)}};
  FrmParametre& f = Ouvrir();
  for (const Cas& c : cas) {
    messages_.ExpectColor(c.fond);
    f.MnuFond.SetValue(true);
    EXPECT_EQ(messages_.asked().back().title, Lire_Message(704));
    EXPECT_EQ(f.Picture1.BackColor(), c.fond);
    EXPECT_EQ(f.CouleurClaire, c.claire);
    EXPECT_EQ(f.CouleurInverse, c.inverse);
    EXPECT_EQ(f.CouleurSombre, c.sombre);
    // The lines just outside the left and top edges of each sample, outermost first.
    for (vb::Label* e : {&f.PnlHomme, &f.PnlFemme, &f.PnlIndéterminé}) {
      // Control positions are in twips, 15 to a pixel, while the relief is drawn in pixels.
      const int L = static_cast<int>(e->Left() / 15), T = static_cast<int>(e->Top() / 15);
      const int W = static_cast<int>(e->Width() / 15), H = static_cast<int>(e->Height() / 15);
      // Read at mid-edge, away from the corner where the left and top lines meet.
      EXPECT_EQ(Pixel(f, L - 3, T + H / 2), 0xFFFFFF) << e->Name();
      EXPECT_EQ(Pixel(f, L + W / 2, T - 3), c.claire) << e->Name();
      EXPECT_EQ(Pixel(f, L - 2, T + H / 2), c.claire) << e->Name();
      EXPECT_EQ(Pixel(f, L + W / 2, T - 2), c.inverse) << e->Name();
      EXPECT_EQ(Pixel(f, L - 1, T + H / 2), c.inverse) << e->Name();
      EXPECT_EQ(Pixel(f, L + W / 2, T - 1), c.sombre) << e->Name();
      // The innermost top line runs on to the sample's right edge, while the two above it stop 2
      // and 3 pixels short; this checks its far end.
      EXPECT_EQ(Pixel(f, L + W - 1, T - 1), c.sombre) << e->Name();
    }
  }
}

TEST_F(Couleurs, TheGradientStartsFromTheSampleAndUntickingItShowsTheStoredBackground) {
  FrmParametre& f = Ouvrir();
  messages_.ExpectColor(vb::RGB(200, 10, 0));
  f.MnuFond.SetValue(true);
  f.ChkDégradé.SetValue(vb::vbChecked);
  const int bas = static_cast<int>(f.Picture1.Height() / 15) - 3;
  // Red and green of the new colour, blue from 0 at the top to 255 at the bottom.
  EXPECT_EQ(Pixel(f, 5, 0), vb::RGB(200, 10, 0));
  // The low 16 bits hold red and green, here 200 + 10 * 256 = 2760; blue sits above them and is
  // tested apart, with a margin because this row is not the very last.
  EXPECT_EQ(Pixel(f, 5, bas) & 0xFFFF, vb::RGB(200, 10, 0));
  EXPECT_GT(Pixel(f, 5, bas) >> 16, 240);
  f.ChkDégradé.SetValue(vb::vbUnchecked);
  EXPECT_EQ(f.Picture1.BackColor(), CouleurFond);
  // The page falls back on the stored colour because the picked RGB(200, 10, 0) was never
  // validated.
  EXPECT_EQ(Pixel(f, 5, 5), CouleurFond);
}

TEST_F(Couleurs, TheColourTabDrawsTheReliefOfTheStoredBackground) {
  FrmParametre& f = Ouvrir();
  messages_.ExpectColor(16777215);
  f.MnuFond.SetValue(true);
  EXPECT_EQ(f.CouleurClaire, vb::RGB(128, 128, 128));
  f.TitreOnglet(1).SetValue(true);
  f.TitreOnglet(5).SetValue(true);
  EXPECT_EQ(f.CouleurClaire, vb::RGB(191, 255, 128));  // from 16711808, the stored one
  EXPECT_EQ(f.Picture1.BackColor(), 16777215);          // the sample keeps the choice
}

TEST_F(Couleurs, ThePictureIsTakenAtOnceAndACancelChangesNothing) {
  FrmParametre& f = Ouvrir();
  // An empty name stands for a cancelled dialog.
  messages_.ExpectOpenFile("");
  f.MnuImage.SetValue(true);
  EXPECT_EQ(NomImage, "/images/ancienne.bmp");
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(256));
  // A file that is no picture: its name is kept all the same.
  const std::string faux = "/nulle/part/pas_une_image.bmp";
  messages_.ExpectOpenFile(faux);
  f.MnuImage.SetValue(true);
  EXPECT_EQ(NomImage, faux);
  f.MnuQuitter.Choose();
  // Quitting has already closed the window, so TearDown must not reach it.
  fenetre_ = nullptr;
  EXPECT_EQ(NomImage, faux);
}

TEST_F(Couleurs, AFileThatIsNoPictureLeavesTheChartsPictureAsItWas) {
  testing_support::TestFolder dossier;
  const std::string image = dossier.File("rouge.bmp"), texte = dossier.File("notes.bmp");
  QImage rouge(4, 4, QImage::Format_RGB32);
  rouge.fill(QColor(255, 0, 0));
  ASSERT_TRUE(rouge.save(QString::fromStdString(vb::OsPath(image).string()), "BMP"));
  // Plain text under a .bmp name: only reading the content can tell that it is no picture.
  testing_support::WriteFile(texte, "pas une image");
  // The chart window has to exist before the picture is loaded, since its Image1 is what gets
  // compared. TearDown unloads only the settings window, so this test unloads the chart itself.
  FrmDébut& graphe = vb::NewForm<FrmDébut>();
  FrmParametre& f = Ouvrir();
  messages_.ExpectOpenFile(image);
  f.MnuImage.SetValue(true);
  const QIcon montree = graphe.Image1.Picture();
  ASSERT_FALSE(montree.isNull());
  messages_.ExpectOpenFile(texte);
  f.MnuImage.SetValue(true);
  EXPECT_EQ(NomImage, texte);
  // The key identifies the icon's contents, so an equal key means that the picture was not
  // replaced.
  EXPECT_EQ(graphe.Image1.Picture().cacheKey(), montree.cacheKey());
  Charger_ImageFond("");
  graphe.Unload();
}

TEST_F(Couleurs, TheFontFrameShowsTheFontPicked) {
  ListePolices = {"Alpha", "Beta"};
  FrmParametre& f = Ouvrir();
  // List indexes start at 0, so 1 picks "Beta".
  f.Tx_Police.SetListIndex(1);
  EXPECT_EQ(f.Panel3D(20).FontName(), "Beta");
}

}  // namespace
