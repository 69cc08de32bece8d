/*
 * Fills a grid with one page of the sorted document order and runs the commands that act on the
 * selected row. Rafraichir first sets the scroll bar and the two page positions, then fills the
 * rows from them, and a change of the bar leads back to it. The commands and the drag read their
 * document number from column 0 of the current row, with 0 standing for none. They hand it on
 * through a form or grid tag, or through the global DocumentCourant. A deletion must update the
 * record, the citations, the order and the count before the page is filled again.
 */
#include "ui/documents/frm_lst_image.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/orders.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "ui/documents/glisser.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int kMsgSuppression = 617, kMsgTitreSuppression = 618;

// The design, in twips.
constexpr double kMarge = 120, kLargeurGrille = 6600, kLargeurDefilement = 255, kLargeurBoutons = 1900,
                 kHauteurBouton = 400;

}  // namespace

// Rounds nombre / 32000 up in whole numbers: 32000 gives 1 and 32001 gives 2. An empty base gives
// 1 as well, because -1 / 32000 truncates to 0, so callers can divide by the result.
int32_t Pas_Defilement(int32_t nombre) { return (nombre - 1) / 32000 + 1; }

FrmLstImage::FrmLstImage() : vb::Form("FrmLstImage", true) {
  SetCaption("Documents");
  LstImage.SetCols(3);
  LstImage.SetFixedCols(0);
  LstImage.SetFixedRows(0);
  // One row exists just long enough to measure its height, which sizes the grid and the bar beside
  // it; the grid is then emptied again.
  LstImage.SetRows(1);
  const double hauteurLigne = LstImage.RowHeight(0);
  LstImage.SetRows(0);
  LstImage.SetSelectionMode(vb::flexSelectionByRow);
  LstImage.SetScrollBars(vb::flexScrollBarNone);
  const double hauteurGrille = hauteurLigne * kLignesPage + 2 * vb::kTwipsPerPixel;
  LstImage.Move(kMarge, kMarge, kLargeurGrille, hauteurGrille);
  DéfilementV1.Move(kMarge + kLargeurGrille, kMarge, kLargeurDefilement, hauteurGrille);

  const double gauchePanneau = 2 * kMarge + kLargeurGrille + kLargeurDefilement;
  Panel3D2.SetBorderStyle(0);
  Panel3D2.Move(gauchePanneau, kMarge, kLargeurBoutons, hauteurGrille);
  vb::CommandButton* boutons[] = {&CmdAjout, &CmdMaj, &CmdSupp, &CmdUtilisation, &CmdVisu};
  double haut = 0;
  for (vb::CommandButton* b : boutons) {
    b->SetContainer(&Panel3D2);
    b->Move(0, haut, kLargeurBoutons, kHauteurBouton);
    haut += kHauteurBouton + kMarge;
  }
  CmdQuitter.SetContainer(&Panel3D2);
  CmdQuitter.Move(0, hauteurGrille - kHauteurBouton, kLargeurBoutons, kHauteurBouton);
  CmdAjout.SetCaption("Ajouter");
  CmdMaj.SetCaption("Mise à jour");
  CmdSupp.SetCaption("Supprimer");
  CmdUtilisation.SetCaption("Utilisation");
  CmdVisu.SetCaption("Voir");
  CmdQuitter.SetCaption("Quitter");
  Move(vb::kKeep, vb::kKeep, gauchePanneau + kLargeurBoutons + kMarge + 120, hauteurGrille + 2 * kMarge + 420);

  const std::pair<vb::Control*, int> aides[] = {{&CmdAjout, 1188},       {&CmdMaj, 1189},  {&CmdSupp, 1190},
                                                {&CmdUtilisation, 1191}, {&CmdVisu, 1192}, {&CmdQuitter, 1039},
                                                {&LstImage, 1193}};
  // The lambda keeps the message number, not the text, so the wording is read when the help line
  // is asked for.
  for (auto [controle, message] : aides) controle->SetHelpLine([message] { return Lire_Message(message); });

  CmdAjout.Click = [this] { CmdAjout_Click(); };
  CmdMaj.Click = [this] { CmdMaj_Click(); };
  CmdSupp.Click = [this] { CmdSupp_Click(); };
  CmdUtilisation.Click = [this] { CmdUtilisation_Click(); };
  CmdVisu.Click = [this] { CmdVisu_Click(); };
  CmdQuitter.Click = [this] { Unload(); };
  LstImage.DblClick = [this] { CmdVisu_Click(); };
  LstImage.MouseDown = [this](int b, int s, double x, double y) {
    // The pressed row becomes the current one before the press is handled.
    if (LstImage.Rows() > 0) LstImage.SetRow(std::min(LstImage.MouseRow(), LstImage.Rows() - 1));
    LstImage_MouseDown(b, s, x, y);
  };
  LstImage.MouseMove = [this](int b, int s, double x, double y) { LstImage_MouseMove(b, s, x, y); };
  LstImage.MouseUp = [this](int b, int s, double x, double y) { LstImage_MouseUp(b, s, x, y); };
  DéfilementV1.Change = [this] { Rafraichir(); };
  DéfilementV1.FollowWheelOf(LstImage);
}

// ---- loading and the page ------------------------------------------------------

void FrmLstImage::Form_Load() {
  textes::Traduire_Feuille(*this);
  DocumentCourant = 0;
  if (const vb::MDIForm* principale = vb::TheMDIFrame())
    Move(principale->ScaleWidth() / 2 - Width() / 2, principale->ScaleHeight() / 2 - Height() / 2);
  Largeurs_Colonnes();
  LstImage.SetColAlignment(2, vb::flexAlignLeftBottom);
  Regler_Defilement();
  // Setting the value refreshes when it changes it; the refresh is then
  // done once more, as after any load.
  DéfilementV1.SetValue(1);
  Rafraichir();
}

// Documents added, renamed or deleted from another window show up as soon as the list is
// activated.
void FrmLstImage::Form_Activate() { Rafraichir(); }

void FrmLstImage::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == vb::vbKeyEscape) Unload();
}

void FrmLstImage::Largeurs_Colonnes() {
  const double largeur = LstImage.Width();
  // Column 0 carries the document number for Document_Selectionne; at a width of 1 it stays
  // practically invisible.
  LstImage.SetColWidth(0, 1);
  LstImage.SetColWidth(2, vb::CLng(largeur / 4));
  LstImage.SetColWidth(1, vb::CLng(0.75 * largeur - TextWidth("99")));
}

void FrmLstImage::Rafraichir() {
  Regler_Defilement();
  Remplir_ListeDocuments();
}

// With 22 documents the step is 1 and the maximum 3; value 3 shows positions 3 to 22, one row
// short of a full page. The step is recomputed from the count at each call, so the same bar value
// can mean another position once the count crosses a multiple of 32000.
void FrmLstImage::Regler_Defilement() {
  const int32_t n = NombreDocuments;
  const int32_t pas = Pas_Defilement(n);
  if (n <= kLignesPage) {
    DéfilementV1.SetVisible(false);
    // The bar may still hold an old value while hidden, so the position is reset here and not
    // derived from it.
    PremierePosition = 1;
  } else {
    DéfilementV1.SetVisible(true);
    DéfilementV1.SetMin(1);
    DéfilementV1.SetSmallChange(1);
    // Setting the bounds may move the value, which refreshes once more with
    // the bar as it now stands.
    DéfilementV1.SetMax(vb::CInt(static_cast<double>(n - 20) / pas + 1));
    DéfilementV1.SetLargeChange(vb::CInt(20.0 / pas));
    PremierePosition = (static_cast<int32_t>(DéfilementV1.Value()) - 1) * pas + 1;
  }
  // Both ends are inclusive, hence 20 and not 21. With no documents this gives 0, below the first
  // position, and the fill loop does not run.
  DernierePosition = std::min(PremierePosition + 20, n);
}

void FrmLstImage::Remplir_ListeDocuments() {
  LstImage.SetRows(0);
  // Widths start again from their defaults, so a long title on the previous page does not keep the
  // columns wide.
  Largeurs_Colonnes();
  for (int32_t p = PremierePosition; p <= DernierePosition; ++p) {
    const int32_t d = Document_Trie(p);
    const std::string titre = Lire_TitreDocument(d);
    LstImage.AddItem(std::to_string(d) + "\t" + titre + "\t" + Lire_TypeDocument(d));
    LstImage.FitColumnTo(2, LstImage.Rows() - 1);
  }
  // The titles take what the types leave, or more for a longer one.
  LstImage.SetColWidth(1, std::max(0.0, LstImage.Width() - LstImage.ColWidth(2) - TextWidth("99")));
  for (int r = 0; r < LstImage.Rows(); ++r) LstImage.FitColumnTo(1, r);
  if (LstImage.Rows() > 0) LstImage.SetCol(0);
}

// The row is checked against both bounds before the cell is read, and callers take 0 as the signal
// to do nothing.
int32_t FrmLstImage::Document_Selectionne() const {
  if (LstImage.Rows() == 0 || LstImage.Row() < 0 || LstImage.Row() >= LstImage.Rows()) return 0;
  return vb::CLng(vb::Val(LstImage.TextMatrix(LstImage.Row(), 0)));
}

// ---- commands ------------------------------------------------------------------

void FrmLstImage::CmdAjout_Click() {
  DocumentCourant = 0;
  vb::Form* f = vb::NewInstance("FrmDesImage");
  if (!f) return;
  f->SetTag("I0");
  vb::BringForward(f);
}

void FrmLstImage::CmdMaj_Click() {
  if (const int32_t n = Document_Selectionne()) Ouvrir_DescriptionDocument(n);
}

void FrmLstImage::CmdSupp_Click() {
  // The question comes before the selection is looked at, so it is asked even on an empty list.
  if (vb::MsgBox(Lire_Message(kMsgSuppression), vb::vbYesNo, Lire_Message(kMsgTitreSuppression)) != vb::vbYes) return;
  const int32_t n = Document_Selectionne();
  if (n == 0) return;
  Ecrire_Document(n, "");
  // Nothing cites a document that is gone: an export would name a record
  // it does not write.
  Oter_DocumentDesListes(n);
  const int32_t taille = Taille_NumeroListe();
  for (int32_t p = 1; p <= NombreDocuments; ++p) {
    if (Document_Trie(p) != n) continue;
    // Entries have a fixed width and positions count from 1, so position p starts at (p - 1) *
    // taille. Cutting exactly taille characters keeps the later entries aligned.
    TriDocuments.erase(static_cast<size_t>(p - 1) * static_cast<size_t>(taille), static_cast<size_t>(taille));
    break;
  }
  --NombreDocuments;
  TriDocumentsModifie = "1";
  // The base must not go on naming a deleted document as its own description.
  if (n == DocumentTitre) DocumentTitre = 0;
  Rafraichir();
}

void FrmLstImage::CmdUtilisation_Click() {
  const int32_t n = Document_Selectionne();
  if (n == 0) return;
  DocumentCourant = n;
  vb::Form* f = vb::NewInstance("FrmUtilImage");
  if (!f) return;
  f->SetTag("I" + std::to_string(n));
  vb::BringForward(f);
}

void FrmLstImage::CmdVisu_Click() {
  const int32_t n = Document_Selectionne();
  if (n == 0) return;
  Afficher_Document(n);
}

void FrmLstImage::LstImage_MouseDown(int /*Button*/, int /*Shift*/, double X, double Y) {
  // Disarming first means that a press with no document under it cannot inherit the armed state of
  // an earlier press.
  glisserArme_ = false;
  const int32_t n = Document_Selectionne();
  if (n == 0) return;
  LstImage.SetTag("I" + std::to_string(n));
  glisserArme_ = true;
  appuiX_ = X;
  appuiY_ = Y;
}

void FrmLstImage::LstImage_MouseMove(int Button, int /*Shift*/, double X, double Y) {
  if (!glisserArme_ || !(Button & vb::vbLeftButton)) return;
  if (!Distance_Glisser(appuiX_, appuiY_, X, Y)) return;
  // Disarmed before the drag begins, so further moves under the same press do not start it again.
  glisserArme_ = false;
  LstImage.Drag(vb::vbBeginDrag);
  DocumentCourant = Document_Selectionne();
}

void FrmLstImage::LstImage_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {
  glisserArme_ = false;
  // A release also ends a press that never became a drag, and the document of the current row
  // becomes the current document in either case.
  LstImage.Drag(vb::vbCancel_Drag);
  DocumentCourant = Document_Selectionne();
}
