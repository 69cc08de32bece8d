// The picture viewer, opened as the document display opens it: its bars and
// corner box, the loader or decoder each extension goes to, the fitting to
// the main window, and the failures.
#include "ui/documents/frm_image.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "base/persons_test_support.h"
#include "base/settings_general.h"
#include "platform/cp1252.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/documents/frm_des_image.h"
#include "ui/main/mdi_form1.h"

namespace {

// Main window whose empty Form_Load keeps MDIForm1's own loading out of these tests.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

constexpr double E = FrmImage::kEpaisseur;

// Gives each test a shown main window, scripted message boxes and helpers that write documents and
// picture files. Tests may replace the readers freely: SetUp copies the shared set and TearDown
// puts it back.
class Visionneuse : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetresDocuments();
    principale_.Show();
    // 1000 x 700 pixels at 15 twips each; this bounds the size a viewer may be fitted to.
    principale_.Move(0, 0, 15 * 1000, 15 * 700);
    DocumentTitre = 0;
    lecteurs_ = FrmImage::Lecture();
  }
  void TearDown() override {
    // Put back first: a test's readers may hold references to its local variables, which are gone
    // by now, and unloading one window may activate another that reads its file again.
    FrmImage::Lecture() = lecteurs_;
    // Walks a copy, since unloading can change the list of forms. The main window is kept for
    // last.
    for (vb::Form* f : std::vector<vb::Form*>(vb::Forms()))
      if (f != &principale_) f->Unload();
    vb::CollectUnloaded();
    // The main window asks this while it unloads, so the answer must be scripted beforehand.
    messages_.ExpectMsgBox("M2978", vb::vbYes);
    principale_.Unload();
    SetDocumentViewers(nullptr);
    BaseTest::TearDown();
  }
  // Document d naming `fichier`, titled after it.
  static void Document_Fichier(int32_t d, const std::string& fichier, const std::string& type = "") {
    // Raises the highest number when needed and never lowers it, so documents can be written in
    // whatever order.
    if (NumeroMaxDocument < d) NumeroMaxDocument = d;
    NombreDocuments = NumeroMaxDocument;
    Ecrire_Document(d, Construire_FicheDocument(0, "Titre " + std::to_string(d), fichier, type));
  }
  // A picture file of w x h pixels.
  std::string Image(const std::string& nom, int w, int h, const char* format = "BMP") {
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::blue);
    const std::string chemin = dossier.File(nom);
    // The format is passed explicitly, so the name's ending does not decide the contents: "x.lbm"
    // still holds a BMP.
    EXPECT_TRUE(image.save(Q(chemin), format));
    return chemin;
  }
  static FrmImage* Viewer(int32_t d) {
    // Looks for the tag that Form_Load writes, "I3" for document 3.
    return dynamic_cast<FrmImage*>(vb::FindFormByTag("FrmImage", "I" + std::to_string(d)));
  }
  static int Ouvertes() {
    int n = 0;
    // Adds 1 for a viewer that is still loaded and 0 for other forms.
    for (vb::Form* f : vb::Forms()) n += f->Name() == "FrmImage" && f->Loaded();
    return n;
  }
  // A viewer of document d opened as Afficher_Document opens one.
  static FrmImage& Ouvrir(int32_t d) {
    Afficher_Document(d);
    FrmImage* f = Viewer(d);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // A decoder that gives a picture of w x h pixels (code 0) or a code.
  static void Decodeur(int32_t code, int w = 0, int h = 0) {
    // vb::Decoder is a plain function pointer, so the lambda cannot capture; it reads these
    // statics instead. A later call therefore also changes what a decoder handed out earlier
    // returns.
    static int32_t c;
    static int largeur, hauteur;
    c = code;
    largeur = w;
    hauteur = h;
    FrmImage::Lecture().decodeur = [](std::string_view) -> vb::Decoder {
      return [](std::string_view, int) {
        vb::DecodedPicture p;
        p.code = c;
        // With the default width of 0 the picture stays null, and the viewer paints nothing.
        if (largeur > 0) {
          p.image = QImage(largeur, hauteur, QImage::Format_RGB32);
          p.image.fill(Qt::red);
        }
        return p;
      };
    };
  }
  double MaxH() const { return principale_.ScaleHeight(); }
  double MaxW() const { return principale_.ScaleWidth(); }

  Principale principale_;
  testing_support::ScriptedMessages messages_;
  FrmImage::Lecteurs lecteurs_;
};

// ---- the bars and the corner box -------------------------------------------------

TEST_F(Visionneuse, TheBarsShowForACanvasStrictlyLargerThanTheWindow) {
  // The picture only serves to open the window; the canvas is resized by hand below.
  Document_Fichier(1, Image("a.bmp", 20, 20));
  FrmImage& f = Ouvrir(1);
  const double w = f.ScaleWidth(), h = f.ScaleHeight();
  // Sizes are whole pixels here: one pixel is the smallest step.
  constexpr double p = vb::kTwipsPerPixel;
  struct Cas {
    double cw, ch;
    bool horizontal, vertical;
  } const cas[] = {
      {w, h, false, false}, {w - p, h + p, false, true}, {w + p, h, true, false}, {w + 2 * p, h + 3 * p, true, true}};
  for (const Cas& c : cas) {
    f.Pic_Graphic.Move(0, 0, c.cw, c.ch);
    // Moving the canvas does not lay out the bars by itself, so the resize is run directly.
    f.Form_Resize();
    EXPECT_EQ(f.HScroll1.Visible(), c.horizontal) << c.cw;
    EXPECT_EQ(f.VScroll1.Visible(), c.vertical) << c.ch;
    EXPECT_EQ(f.Picture2.Visible(), c.horizontal || c.vertical);
    if (c.vertical) {
      // Three pixels too many give 45 + 255 = 300.
      EXPECT_EQ(f.VScroll1.Max(), std::lround(c.ch - h + E));
    }
    if (c.horizontal) {
      EXPECT_EQ(f.HScroll1.Max(), std::lround(c.cw - w + E));
    }
    // The bars leave the corner free whichever is shown.
    EXPECT_NEAR(f.HScroll1.Width(), w - E, 15);
    // The tolerance of 15 twips is one pixel.
    EXPECT_NEAR(f.HScroll1.Top(), h - E, 15);
    EXPECT_NEAR(f.VScroll1.Height(), h - E, 15);
    EXPECT_NEAR(f.Picture2.Left(), w - E, 15);
  }
  // One step higher: the maximum is that step + TH.
  f.Pic_Graphic.Move(0, 0, w, h + p);
  f.Form_Resize();
  // 15 + 255 = 270 twips.
  EXPECT_EQ(f.VScroll1.Max(), p + E);
}

TEST_F(Visionneuse, TheCornerBoxJumpsToTheEndAndBackAndEnlargingHidesEverything) {
  Document_Fichier(1, Image("a.bmp", 20, 20));
  FrmImage& f = Ouvrir(1);
  // The overflow of 3000 and 2000 gives ranges of 3255 and 2255.
  f.Pic_Graphic.Move(0, 0, f.ScaleWidth() + 3000, f.ScaleHeight() + 2000);
  f.Form_Resize();
  f.Picture2_Click();
  EXPECT_EQ(f.HScroll1.Value(), f.HScroll1.Max());
  EXPECT_EQ(f.VScroll1.Value(), f.VScroll1.Max());
  // No handler is called here, so this also shows that setting a bar's value runs its Change
  // handler.
  EXPECT_EQ(f.DecalageHorizontal, -f.HScroll1.Max());
  EXPECT_NEAR(f.Pic_Graphic.Left(), -f.HScroll1.Max(), 15);
  EXPECT_NEAR(f.Pic_Graphic.Top(), -f.VScroll1.Max(), 15);
  f.Picture2_DblClick();
  EXPECT_EQ(f.DecalageHorizontal, 0);
  EXPECT_EQ(f.DecalageVertical, 0);
  EXPECT_NEAR(f.Pic_Graphic.Left(), 0, 1);

  // Scrolled to the end first, so that hiding the bars has an offset to undo.
  f.Picture2_Click();
  // The margins of 600 and 900 leave room for the frame, so the canvas fits inside.
  f.Move(0, 0, f.Pic_Graphic.Width() + 600, f.Pic_Graphic.Height() + 900);
  f.Form_Resize();
  EXPECT_FALSE(f.HScroll1.Visible());
  EXPECT_FALSE(f.VScroll1.Visible());
  EXPECT_FALSE(f.Picture2.Visible());
  // A canvas that fits stands at the top left again.
  EXPECT_NEAR(f.Pic_Graphic.Left(), 0, 1);
  EXPECT_NEAR(f.Pic_Graphic.Top(), 0, 1);
}

TEST_F(Visionneuse, ALargePictureScrollsToItsLastPixel) {
  principale_.Move(0, 0, 15 * 1200, 15 * 900);
  Document_Fichier(1, dossier.File("grand.tif"));
  // The contents do not matter, as the stub decoder ignores the path it gets.
  vb::FileCopy(Image("g.bmp", 4, 4), dossier.File("grand.tif"));
  // Set before the viewer opens, because activation does the reading.
  Decodeur(0, 6000, 4000);
  FrmImage& f = Ouvrir(1);
  EXPECT_EQ(f.Pic_Graphic.Width(), 6000 * 15);
  EXPECT_EQ(f.Pic_Graphic.Height(), 4000 * 15);
  // Cut to the main window's inner size, with both bars.
  EXPECT_LE(f.Height(), MaxH());
  EXPECT_LE(f.Width(), MaxW());
  EXPECT_TRUE(f.HScroll1.Visible());
  EXPECT_TRUE(f.VScroll1.Visible());
  f.Picture2_Click();
  // The canvas is 90000 wide and the window at most 18000, so the range is at least 90000 - 18000
  // + 255 = 72255, beyond 16 bits.
  EXPECT_GT(f.HScroll1.Max(), 32767);
  // At the end the picture's right edge meets the left edge of the vertical bar, and its bottom
  // the top of the horizontal one.
  EXPECT_NEAR(f.Pic_Graphic.Left() + f.Pic_Graphic.Width(), f.ScaleWidth() - E, 15);
  EXPECT_NEAR(f.Pic_Graphic.Top() + f.Pic_Graphic.Height(), f.ScaleHeight() - E, 15);
}

// ---- opening and closing ------------------------------------------------------------

TEST_F(Visionneuse, OneWindowPerDocumentAndEscapeClosesIt) {
  // The upper-case ending checks that the extension is lowered before the reader is chosen.
  Document_Fichier(1, Image("A.BMP", 40, 30));
  Document_Fichier(2, Image("b.bmp", 10, 10));
  FrmImage& a = Ouvrir(1);
  EXPECT_EQ(a.Caption(), "Titre 1");
  EXPECT_EQ(a.Pic_Graphic.Width(), 40 * 15);
  EXPECT_EQ(a.Pic_Graphic.Height(), 30 * 15);
  EXPECT_FALSE(a.Image1.Picture().isNull());
  // Fitted to the picture plus the frame.
  EXPECT_NEAR(a.ScaleWidth(), 40 * 15, 15);
  EXPECT_NEAR(a.ScaleHeight(), 30 * 15, 15);
  Ouvrir(2);
  // Document 1 is open already: its window comes forward and the count stays at two.
  Afficher_Document(1);
  EXPECT_EQ(Ouvertes(), 2);
  EXPECT_EQ(principale_.ActiveChild(), &a);
  // Form_KeyPress takes its key by reference, so a variable is needed.
  int esc = vb::vbKeyEscape;
  a.Form_KeyPress(esc);
  EXPECT_EQ(Ouvertes(), 1);
  EXPECT_EQ(principale_.MousePointer(), vb::vbDefault);
}

TEST_F(Visionneuse, EachExtensionGoesToItsReader) {
  std::vector<std::string> images, decodeurs;
  std::vector<vb::Decoder> donnes;
  // Both replacements record what they are asked for, so the lists show the reader chosen and the
  // order.
  FrmImage::Lecture().image = [&](std::string_view chemin) {
    images.emplace_back(chemin.substr(chemin.size() - 3));
    return QImage(8, 8, QImage::Format_RGB32);
  };
  FrmImage::Lecture().decodeur = [&](std::string_view ext) {
    decodeurs.emplace_back(ext);
    // The real decoder is looked up for the comparison below but not run; the viewer gets the
    // empty one.
    donnes.push_back(vb::DecoderFor(ext));
    // The plus turns the captureless lambda into a plain function pointer.
    return +[](std::string_view, int) { return vb::DecodedPicture{}; };
  };
  const char* fichiers[] = {"x.lbm", "x.gem", "x.rle", "x.dib", "x.emf", "x.pcx", "x.JPG", "x.Tif"};
  int32_t d = 0;
  for (const char* nom : fichiers) {
    const std::string chemin = Image(nom, 2, 2);
    Document_Fichier(++d, chemin);
    // The document display sends .emf files to the desktop: the viewer is
    // opened directly for it.
    DocumentImage = d;
    Viewers().OpenImageViewer(d);
  }
  // "JPG" keeps its capitals because the loader gets the path as it stands, while a decoder is
  // looked up by the lowered extension, hence "tif" for "x.Tif".
  EXPECT_EQ(images, (std::vector<std::string>{"dib", "emf", "pcx", "JPG"}));
  EXPECT_EQ(decodeurs, (std::vector<std::string>{"lbm", "gem", "rle", "tif"}));
  // Compares function addresses: .gem goes to ReadIMG and .rle to ReadBMP.
  EXPECT_EQ(donnes, (std::vector<vb::Decoder>{&vb::ReadIFF, &vb::ReadIMG, &vb::ReadBMP, &vb::ReadTIF}));
  EXPECT_EQ(Extension_Image("A.BMP"), "bmp");
  EXPECT_EQ(Extension_Image("ab"), "ab");
}

TEST_F(Visionneuse, ADecoderErrorIsShownAndTheWindowKeepsItsSize) {
  // Two endings: the last three characters alone count, so this is read as "tga".
  const std::string chemin = Image("x.gif.tga", 2, 2);
  Document_Fichier(1, chemin);
  // Code 0 without a picture: the viewer skips the painting but still fits the window.
  Decodeur(0);
  FrmImage& f = Ouvrir(1);
  const double largeur = f.Width(), hauteur = f.Height();
  // A decoder that gives nothing: fitted to the canvas as it stands.
  EXPECT_NEAR(f.ScaleWidth(), f.Pic_Graphic.Width(), 15);

  struct Cas {
    int32_t code;
    // -7 has a text in the table; -20 lies outside it and appears as a number.
    std::string texte;
  } const cas[] = {{-7, "Error occurred - Fichier GIF erroné"}, {-20, "Error occurred - -20"}};
  for (const Cas& c : cas) {
    Decodeur(c.code);
    // Enlarged by 300 each way, so that a fitting to the canvas would show in the width checked
    // below.
    f.Move(0, 0, largeur + 300, hauteur + 300);
    messages_.ExpectMsgBox(c.texte);
    vb::BringForward(&principale_);
    // Another window takes the activation, so that bringing the viewer forward runs Form_Activate
    // and reads the file again.
    vb::Form autre("FrmAutre", true);
    autre.Show();
    vb::BringForward(&f);
    autre.Unload();
    EXPECT_EQ(messages_.asked().back().title, "Graphics Viewer");
    EXPECT_EQ(messages_.asked().back().prompt, c.texte);
    EXPECT_EQ(f.ResultatLecture, c.code);
    EXPECT_NEAR(f.Width(), largeur + 300, 1);
    // After the error box the canvas is shown again, although it was hidden for the read.
    EXPECT_TRUE(f.Pic_Graphic.Visible());
    EXPECT_EQ(principale_.MousePointer(), vb::vbDefault);
  }
}

TEST_F(Visionneuse, AMaximisedViewerComesBackNormalAndFitted) {
  Document_Fichier(1, Image("a.bmp", 30, 20));
  FrmImage& f = Ouvrir(1);
  f.SetWindowState(vb::vbMaximized);
  vb::Form autre("FrmAutre", true);
  autre.Show();
  // The new activation restores the normal state and fits the window again, here to 30 x 15 = 450
  // twips inside.
  vb::BringForward(&f);
  autre.Unload();
  EXPECT_EQ(f.WindowState(), vb::vbNormal);
  EXPECT_NEAR(f.ScaleWidth(), 30 * 15, 15);
}

// ---- other files and failures -------------------------------------------------------

TEST_F(Visionneuse, LinkFilesUnknownFilesAndMissingFiles) {
  // A link file: its object named in OLE1, the window fitted to it.
  const std::string lien = dossier.File("objet.tvo");
  // A copied picture will do: the viewer tests that the link file can be read and does not
  // interpret it.
  vb::FileCopy(Image("o.bmp", 2, 2), lien);
  Document_Fichier(1, lien, "Feuille de calcul");
  FrmImage& f = Ouvrir(1);
  EXPECT_TRUE(f.OLE1.Visible());
  EXPECT_NE(f.OLE1.Caption().find("Feuille de calcul"), std::string::npos);
  // The canvas takes the box's size, and the window is then fitted to the canvas.
  EXPECT_EQ(f.Pic_Graphic.Width(), f.OLE1.Width());
  EXPECT_NEAR(f.ScaleWidth(), f.OLE1.Width(), 15);
  EXPECT_FALSE(f.ObjetOleModifie);

  // Another kind of file: its name kept for OLE1, nothing loaded.
  const std::string autre = Image("notes.xyz", 2, 2);
  Document_Fichier(2, autre);
  FrmImage* g = nullptr;
  // Form_Load takes its number from this global, so it is set before the viewer is opened
  // directly.
  DocumentImage = 2;
  Viewers().OpenImageViewer(2);
  g = Viewer(2);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->SourceDocOle, autre);
  EXPECT_TRUE(g->Image1.Picture().isNull());

  // Files gone since: 701 for a link file, 590 for a picture.
  struct Cas {
    std::string fichier, message;
  } const cas[] = {{dossier.File("parti.tvo"), "M701"}, {dossier.File("parti.bmp"), "M590"}};
  int32_t d = 2;
  for (const Cas& c : cas) {
    Document_Fichier(++d, c.fichier);
    // The box comes up during the opening, so it is expected beforehand.
    messages_.ExpectMsgBox(c.message);
    DocumentImage = d;
    Viewers().OpenImageViewer(d);
    // The hourglass was on when the read failed; the handler must have reset it.
    EXPECT_EQ(principale_.MousePointer(), vb::vbDefault) << c.fichier;
  }
}

TEST_F(Visionneuse, AnEmptyFileNameOnlySetsTheCaption) {
  Document_Fichier(1, "");
  DocumentImage = 1;
  Viewers().OpenImageViewer(1);
  FrmImage* f = Viewer(1);
  ASSERT_NE(f, nullptr);
  // The caption is set before the empty name ends the activation.
  EXPECT_EQ(f->Caption(), "Titre 1");
  EXPECT_TRUE(f->Image1.Picture().isNull());
  EXPECT_EQ(principale_.MousePointer(), vb::vbDefault);
  // Index 0 holds the text of code -12 and index 11 that of -1.
  EXPECT_EQ(f->TextesErreurLecture[0], "Création de palette impossible");
  EXPECT_EQ(f->TextesErreurLecture[11], "Ouverture impossible");
  EXPECT_EQ(f->FacteurZoom, 1.0f);
}

}  // namespace
