/*
 * Shows a document's file in a scrollable child window. Form_Load stores the document number in
 * the window's tag, and Form_Activate takes it back from there, picks a reader by extension, sizes
 * the canvas Pic_Graphic and fits the window to it. Disposer then derives the bars from the canvas
 * and window sizes, and the bars' Change handlers turn their values into the canvas's offset.
 * DocumentImage must hold the right number before a window loads, since it is shared by all
 * viewers.
 */
#include "ui/documents/frm_image.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>

#include "base/documents.h"
#include "common/message.h"
#include "platform/draw/image_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/texts/traduire_feuille.h"

int32_t DocumentImage = 0;

namespace {

constexpr int kMsgImageIllisible = 590, kMsgLienIllisible = 701, kMsgAideOle = 1186;
constexpr int32_t kGrisClair = 192 + 192 * 256 + 192 * 65536;
// The window's inner size when it is made, and the link box's size.
constexpr double kLargeurInitiale = 6930, kHauteurInitiale = 5520, kLargeurLien = 4800, kHauteurLien = 720;

void Pointeur(int pointeur) {
  if (vb::MDIForm* principale = vb::TheMDIFrame()) principale->SetMousePointer(pointeur);
}

double Pixels_EnTwips(int pixels) { return static_cast<double>(pixels) * vb::kTwipsPerPixel; }

// Expects the lower-case form that Extension_Image gives; "tif", for one, is not in the list and
// goes on to the decoders.
bool Lu_ParChargeur(const std::string& ext) {
  for (const char* e : {"bmp", "dib", "emf", "gif", "jpg", "pcx", "wmf"})
    if (ext == e) return true;
  return false;
}

}  // namespace

std::string Extension_Image(const std::string& fichier) {
  // The size test keeps size() - 3 from wrapping round on short names. A longer extension is cut:
  // "x.jpeg" gives "peg", not "jpg".
  return vb::LCase(fichier.size() <= 3 ? fichier : fichier.substr(fichier.size() - 3));
}

FrmImage::Lecteurs& FrmImage::Lecture() {
  // One set of readers serves all viewers, so a replacement takes effect at the next activation of
  // whichever window comes forward.
  static Lecteurs lecteurs;
  return lecteurs;
}

FrmImage::FrmImage() : vb::Form("FrmImage", true) {
  SetCaption("");
  Pic_Graphic.SetBorderStyle(0);
  Pic_Graphic.Move(0, 0, kLargeurInitiale, kHauteurInitiale);
  // Image1 and OLE1 sit inside the canvas, so moving Pic_Graphic scrolls them with it.
  Image1.SetContainer(&Pic_Graphic);
  Image1.Move(0, 0, 0, 0);
  OLE1.SetContainer(&Pic_Graphic);
  OLE1.SetBorderStyle(1);
  OLE1.SetWordWrap(true);
  OLE1.SetVisible(false);
  OLE1.Move(0, 0, kLargeurLien, kHauteurLien);
  OLE1.SetHelpLine([] { return Lire_Message(kMsgAideOle); });
  for (vb::ScrollBar* barre : std::initializer_list<vb::ScrollBar*>{&HScroll1, &VScroll1}) {
    barre->SetMin(0);
    barre->SetMax(32767);
    barre->SetSmallChange(20);
    barre->SetLargeChange(100);
    barre->SetValue(0);
  }
  // Each bar stops one thickness short, 6930 - 255 = 6675 across, which leaves the corner to
  // Picture2.
  HScroll1.Move(0, kHauteurInitiale - kEpaisseur, kLargeurInitiale - kEpaisseur, kEpaisseur);
  VScroll1.Move(kLargeurInitiale - kEpaisseur, 0, kEpaisseur, kHauteurInitiale - kEpaisseur);
  Picture2.SetBorderStyle(0);
  Picture2.SetBackColor(kGrisClair);
  Picture2.Move(kLargeurInitiale - kEpaisseur, kHauteurInitiale - kEpaisseur, kEpaisseur, kEpaisseur);
  Move(vb::kKeep, vb::kKeep, kLargeurInitiale + 120, kHauteurInitiale + 420);
  // Lets Form_KeyPress see Escape even when a control has the focus.
  SetKeyPreview(true);

  // Code -12 goes to index 0 and -1 to index 11; Texte_Erreur relies on the same offset of 12.
  for (int code = -12; code <= -1; ++code) TextesErreurLecture[static_cast<size_t>(code + 12)] = vb::DecoderErrorText(code);

  HScroll1.Change = [this] { HScroll1_Change(); };
  VScroll1.Change = [this] { VScroll1_Change(); };
  Picture2.Click = [this] { Picture2_Click(); };
  Picture2.DblClick = [this] { Picture2_DblClick(); };
  OLE1.DblClick = [this] { OLE1_DblClick(); };
}

// ---- loading, layout, scrolling ------------------------------------------------

void FrmImage::Form_Load() {
  textes::Traduire_Feuille(*this);
  Move(0, 0);
  // From here on the tag, "I7" for document 7, ties the window to its document, because
  // DocumentImage changes as other viewers open or come forward.
  SetTag("I" + std::to_string(DocumentImage));
}

void FrmImage::Form_Resize() {
  // A minimised window keeps the layout and scroll position it had.
  if (WindowState() == vb::vbMinimized) return;
  Disposer();
}

// A bar's range is the overflow plus one bar thickness, so that the canvas's last strip can clear
// the bar lying across it. A canvas 7000 high in a window of 5520 gives 7000 - 5520 + 255 = 1735;
// at that value its bottom stands at 5265, just where the horizontal bar begins.
void FrmImage::Disposer() {
  const double w = ScaleWidth(), h = ScaleHeight();
  const double cw = Pic_Graphic.Width(), ch = Pic_Graphic.Height();
  const bool vertical = ch > h, horizontal = cw > w;
  // A bar that is not needed goes back to 0 with the canvas; a shown one
  // keeps its position within its new range.
  auto regler = [](vb::ScrollBar& barre, bool montree, double maximum) {
    barre.SetVisible(montree);
    if (!montree && barre.Value() != 0) barre.SetValue(0);
    barre.SetMax(std::max(0, static_cast<int>(std::lround(maximum))));
  };
  regler(VScroll1, vertical, ch - h + kEpaisseur);
  regler(HScroll1, horizontal, cw - w + kEpaisseur);
  Picture2.SetVisible(vertical || horizontal);
  // The size tests keep a very small window from giving the bars negative lengths.
  if (w > kEpaisseur) HScroll1.Move(0, h - kEpaisseur, w - kEpaisseur, kEpaisseur);
  if (h > kEpaisseur) VScroll1.Move(w - kEpaisseur, 0, kEpaisseur, h - kEpaisseur);
  if (w > kEpaisseur && h > kEpaisseur) Picture2.Move(w - kEpaisseur, h - kEpaisseur, kEpaisseur, kEpaisseur);
  // Brings the canvas in line with the bars; a handler whose offset already matches returns at
  // once.
  HScroll1_Change();
  VScroll1_Change();
}

void FrmImage::HScroll1_Change() {
  if (DecalageHorizontal == -HScroll1.Value()) return;
  DecalageHorizontal = -HScroll1.Value();
  // Both offsets are passed, so scrolling one way leaves the other as it is.
  Pic_Graphic.Move(DecalageHorizontal, DecalageVertical);
}

void FrmImage::VScroll1_Change() {
  if (DecalageVertical == -VScroll1.Value()) return;
  DecalageVertical = -VScroll1.Value();
  Pic_Graphic.Move(DecalageHorizontal, DecalageVertical);
}

void FrmImage::Picture2_Click() {
  // Setting the values runs the Change handlers, which do the actual move.
  HScroll1.SetValue(HScroll1.Max());
  VScroll1.SetValue(VScroll1.Max());
}

void FrmImage::Picture2_DblClick() {
  HScroll1.SetValue(0);
  VScroll1.SetValue(0);
}

void FrmImage::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == vb::vbKeyEscape) Unload();
}

// ---- the link box ----------------------------------------------------------------

void FrmImage::OLE1_Resize(double largeur, double hauteur) {
  // The canvas takes the object's new size and the bars follow; the window itself is not fitted
  // again.
  Pic_Graphic.Move(vb::kKeep, vb::kKeep, largeur, hauteur);
  Disposer();
}

void FrmImage::OLE1_Updated(int code) {
  if (code == 1) ObjetOleModifie = true;
}

void FrmImage::OLE1_DblClick() {
  if (!OLE1.Visible() || FichierImage.empty()) return;
  Ouvrir_DocumentOle(Chemin_Document(FichierImage));
}

void FrmImage::Form_Unload(int& /*Cancel*/) {
  // An object is only ever edited in its own program, which saves its own
  // file: the link file is never written here.
  ObjetOleModifie = false;
}

// ---- activation: the document's file read and shown --------------------------------

std::string FrmImage::Texte_Erreur(int32_t code) const {
  // -7 reads index 5; a code outside the table, such as -20, is shown as its number.
  if (code >= -12 && code <= -1) return TextesErreurLecture[static_cast<size_t>(code + 12)];
  return std::to_string(code);
}

void FrmImage::Charger_Lien(const std::string& chemin) {
  // The link file must be there and readable; its object is named, not shown.
  vb::BinaryFile f;
  // A failure here raises a vb::RuntimeError, which Form_Activate answers with the link message.
  f.Open(chemin, vb::BinaryFile::Mode::ReadOnly, false);
  f.GetAvailable(1, 1);
  f.Close();
  ObjetOleModifie = false;
  const std::string type = vb::Trim(Lire_TypeDocument(DocumentImage));
  OLE1.SetCaption((type.empty() ? std::string("Objet lié") : type) + " : " + FichierImage);
  // Ajuster_Fenetre measures the canvas, so it must have the link box's size before the window is
  // fitted.
  Pic_Graphic.Move(vb::kKeep, vb::kKeep, OLE1.Width(), OLE1.Height());
  Pic_Graphic.SetVisible(true);
  OLE1.SetVisible(true);
}

void FrmImage::Ajuster_Fenetre(bool commeOle) {
  const vb::MDIForm* principale = vb::TheMDIFrame();
  // Without a main window the limit is so large that nothing is cut.
  const double hauteurMax = principale ? principale->ScaleHeight() : 1e9;
  const double largeurMax = principale ? principale->ScaleWidth() : 1e9;
  // The frame is the outer size less the inner one; adding it to the canvas size makes the inside
  // match the canvas.
  const double cadreL = std::round(Width() - ScaleWidth()), cadreH = std::round(Height() - ScaleHeight());
  const double cw = Pic_Graphic.Width(), ch = Pic_Graphic.Height();
  if (commeOle) {
    Move(vb::kKeep, vb::kKeep, vb::kKeep, ch > hauteurMax ? hauteurMax : ch + cadreH);
    Move(vb::kKeep, vb::kKeep, cw > largeurMax ? largeurMax : cw + cadreL);
    return;
  }
  Move(vb::kKeep, vb::kKeep, cw + cadreL, ch + cadreH);
  if (Height() > hauteurMax) SetHeight(hauteurMax);
  if (Width() > largeurMax) SetWidth(largeurMax);
}

void FrmImage::Form_Activate() {
  // Nothing in the window takes the focus: the window itself gets the keys.
  window()->setFocus();
  // Declared outside the try so that the handler can tell a link file from a picture.
  bool lien = false;
  try {
    // Drops the leading "I": "I7" gives 7. The min keeps substr from throwing std::out_of_range on
    // an empty tag.
    DocumentImage = vb::CLng(vb::Val(Tag().substr(std::min<size_t>(1, Tag().size()))));
    FichierImage = Lire_FichierDocument(DocumentImage);
    SetCaption(Lire_TitreDocument(DocumentImage));
    const std::string ext = Extension_Image(FichierImage);
    // Leaves before the hourglass is set, so there is no pointer to restore.
    if (FichierImage.empty()) return;
    const std::string chemin = Chemin_Document(FichierImage);
    if (ext != "tvo") {
      Pic_Graphic.SetPicture(QIcon());
      // Canvas and link box stay hidden if reading throws, as the handler does not show them
      // again.
      Pic_Graphic.SetVisible(false);
      OLE1.SetVisible(false);
    }
    // The fitting below needs a normal window; a maximised one is restored first.
    SetWindowState(vb::vbNormal);
    Pointeur(vb::vbHourglass);
    // Lets pending events, painting among them, run before the read blocks the thread.
    vb::DoEvents();
    Pic_Graphic.Cls();
    Pic_Graphic.SetAutoRedraw(false);

    QImage decodee;
    if (ext == "tvo") {
      lien = true;
      SourceDocOle.clear();
      Charger_Lien(chemin);
    } else if (Lu_ParChargeur(ext)) {
      // This reader reports failure by exception, the decoders below by a code.
      const QImage image = Lecture().image(chemin);
      Image1.SetPicture(QIcon(QPixmap::fromImage(image)));
      Image1.Move(0, 0, Pixels_EnTwips(image.width()), Pixels_EnTwips(image.height()));
      Image1.SetVisible(true);
      Pic_Graphic.Move(vb::kKeep, vb::kKeep, Image1.Width(), Image1.Height());
    } else if (vb::Decoder decodeur = Lecture().decodeur(ext)) {
      // A decoded picture is painted on the canvas itself, so an earlier picture in Image1 must
      // not cover it.
      Image1.SetPicture(QIcon());
      Image1.SetVisible(false);
      vb::DecodedPicture lu = decodeur(chemin, vb::CInt(FacteurZoom));
      ResultatLecture = lu.code;
      decodee = std::move(lu.image);
    } else {
      // Some other kind of file: the object it names is not shown.
      SourceDocOle = FichierImage;
      Pointeur(vb::vbDefault);
    }

    if (ext == "tvo" || !SourceDocOle.empty()) {
      // Link files and unknown kinds end here, without the decoder's result being looked at. For
      // an unknown kind the canvas shows with OLE1 still hidden.
      Pic_Graphic.SetVisible(true);
      Ajuster_Fenetre(true);
      Pointeur(vb::vbDefault);
      Disposer();
      return;
    }
    if (ResultatLecture >= 0) {
      vb::DoEvents();
      // Must be on before PaintPicture, so that the drawing goes to the persistent image and
      // survives repaints.
      Pic_Graphic.SetAutoRedraw(true);
      if (ResultatLecture == 0 && !decodee.isNull()) {
        // The canvas takes the decoded picture's size at the zoom factor.
        const double largeur = Pixels_EnTwips(decodee.width()) * FacteurZoom;
        const double hauteur = Pixels_EnTwips(decodee.height()) * FacteurZoom;
        Pic_Graphic.Move(vb::kKeep, vb::kKeep, largeur, hauteur);
        Pic_Graphic.Surface().PaintPicture(decodee, 0, 0, largeur, hauteur);
      }
      Pic_Graphic.SetVisible(true);
      Ajuster_Fenetre(false);
    } else {
      // The hourglass goes before the box waits for an answer. The window is not fitted on this
      // path and keeps its size.
      Pointeur(vb::vbDefault);
      QApplication::beep();
      vb::MsgBox("Error occurred - " + Texte_Erreur(ResultatLecture), vb::vbOKOnly | vb::vbExclamation,
                 "Graphics Viewer");
    }
    Pic_Graphic.SetVisible(true);
    Pointeur(vb::vbDefault);
    Pic_Graphic.Refresh();
    // Comes last because the bars depend on the final sizes of both canvas and window.
    Disposer();
  } catch (const vb::RuntimeError&) {
    Pointeur(vb::vbDefault);
    vb::MsgBox(Lire_Message(lien ? kMsgLienIllisible : kMsgImageIllisible), vb::vbOKOnly);
  }
}
