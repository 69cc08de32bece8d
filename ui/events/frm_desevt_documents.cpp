// The documents tab of the event window: the event's ordered list of
// documents, attached from the document list by dragging, created,
// described, viewed, detached and reordered. Every change is written to the
// event's list at once.
#include <string>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "common/edition.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/form_ways.h"
#include "ui/events/frm_desevt.h"
#include "ui/main/mdi_form1.h"

namespace {

// The grid's background is also the state of a drag: black means that an acceptable document is
// over it, and the drop handler requires that colour.
constexpr int32_t kNoir = 0, kBlanc = 0xFFFFFF;

// Str puts a space before a number that is not negative, so 12 gives " 12" and then "12". A
// negative number would lose its sign here.
std::string Nombre(int32_t n) { return vb::Str(n).substr(1); }

// The document a dragged tag names: "I" and the number of a document of the
// base, else 0.
int32_t Document_Glisse(const std::string& tag) {
  if (tag.size() < 2 || tag[0] != 'I') return 0;
  const std::string numero = tag.substr(1);
  // Val alone would read the leading digits of "3x" as 3, so the whole text must be numeric first.
  if (!vb::IsNumeric(numero)) return 0;
  const double v = vb::Val(numero);
  // The range is tested before the conversion, so the cast to an integer only sees values that
  // fit. A fraction such as 2.5 is refused by the last comparison.
  if (v < 1 || v > NumeroMaxDocument || v != static_cast<int32_t>(v)) return 0;
  const int32_t d = static_cast<int32_t>(v);
  // A number within the range may belong to an erased document, which has no position left.
  return Position_Document(d) != 0 ? d : 0;
}

}  // namespace

void FrmDesEvt::Brancher_Documents() {
  CmdCréationDoc.Click = [this] { CmdCréationDoc_Click(); };
  CmdNouveauDoc.Click = [this] { CmdNouveauDoc_Click(); };
  CmdDesImage.Click = [this] { CmdDesImage_Click(); };
  CmdVisuImage.Click = [this] { CmdVisuImage_Click(); };
  CmdSuppDoc.Click = [this] { CmdSuppDoc_Click(); };
  CmdDocUp.Click = [this] { CmdDocUp_Click(); };
  CmdDocDown.Click = [this] { CmdDocDown_Click(); };
  GrdDocument.Click = [this] { GrdDocument_Click(); };
  GrdDocument.DblClick = [this] {
    if (GrdDocument.Rows() > 0) CmdVisuImage_Click();
  };
  GrdDocument.DragOver = [this](const vb::DragSource& s, double, double, int etat) { GrdDocument_DragOver(s, etat); };
  GrdDocument.DragDrop = [this](const vb::DragSource& s, double, double) { GrdDocument_DragDrop(s); };
}

// Column 0 holds the document's number. The 0 returned without a valid row is what the buttons'
// handlers test before acting.
int32_t FrmDesEvt::Document_Selectionne() const {
  const int r = GrdDocument.Row();
  if (GrdDocument.Rows() == 0 || r < 0 || r >= GrdDocument.Rows()) return 0;
  return static_cast<int32_t>(vb::Val(GrdDocument.TextMatrix(r, 0)));
}

// The arrows are hidden first, so an empty grid ends with neither. With three rows, row 0 shows
// only the down arrow, row 1 both and row 2 only the up arrow. Code that sets the row itself calls
// this afterwards to bring the buttons into line.
void FrmDesEvt::GrdDocument_Click() {
  CmdDocUp.SetVisible(false);
  CmdDocDown.SetVisible(false);
  if (GrdDocument.Rows() == 0) return;
  // Describing needs the description window; viewing asks for nothing more.
  CmdDesImage.SetEnabled(vb::FormRegistered("FrmDesImage"));
  CmdVisuImage.SetEnabled(true);
  CmdSuppDoc.SetEnabled(true);
  CmdDocDown.SetVisible(GrdDocument.Row() < GrdDocument.Rows() - 1);
  CmdDocUp.SetVisible(GrdDocument.Row() > 0);
}

void FrmDesEvt::CmdCréationDoc_Click() {
  if (NumeroEvenement == 0) return;
  DocumentCourant = 0;
  vb::Form* f = vb::NewInstance("FrmDesImage");
  if (!f) return;
  // The tag carries the event's number after "E0/", as in "E0/12", so the description window knows
  // which event the new document belongs to. An unsaved event has no number to give, hence the
  // test at the top.
  f->SetTag("E0/" + Nombre(NumeroEvenement));
  vb::BringForward(f);
}

void FrmDesEvt::CmdNouveauDoc_Click() { vb::BringForward("FrmLstImage"); }

void FrmDesEvt::CmdDesImage_Click() {
  const int32_t d = Document_Selectionne();
  if (d != 0 && vb::FormRegistered("FrmDesImage")) Viewers().ShowDescription(d, d == DocumentTitre);
}

void FrmDesEvt::CmdVisuImage_Click() {
  if (const int32_t d = Document_Selectionne(); d != 0) Afficher_Document(d);
}

void FrmDesEvt::CmdSuppDoc_Click() {
  const int32_t d = Document_Selectionne();
  if (NumeroEvenement == 0 || d == 0) return;
  // Removes the document from this event's list, not from the base.
  Maj_DocumentsEvenement(NumeroEvenement, d, "S");
  Afficher_DocumentsEvenement();
  if (GrdDocument.Rows() > 0) {
    GrdDocument.SetRow(0);
    GrdDocument_Click();
  }
}

// The row serves as the index in the stored list, so grid and list must keep the same order. From
// row 2 with sens -1, D1 D2 D3 becomes D1 D3 D2 and row 1 is selected. A move past either end
// makes the exchange fail, and nothing is written.
void FrmDesEvt::Deplacer_Document(int sens) {
  const int32_t n = NumeroEvenement;
  const int r = GrdDocument.Row();
  if (n == 0 || Document_Selectionne() == 0) return;
  std::string liste = Lire_DocumentsEvenement(n);
  if (!Echanger_Numeros(liste, r, r + sens)) return;
  Ecrire_DocumentsEvenement(n, liste);
  Afficher_DocumentsEvenement();
  GrdDocument.SetRow(r + sens);
  GrdDocument_Click();
}

void FrmDesEvt::CmdDocUp_Click() { Deplacer_Document(-1); }
void FrmDesEvt::CmdDocDown_Click() { Deplacer_Document(1); }

void FrmDesEvt::GrdDocument_DragOver(const vb::DragSource& Source, int State) {
  // Only a document of the base turns the grid black.
  if (NumeroEvenement == 0 || Document_Glisse(Source.Tag) == 0) return;
  if (State == vb::vbEnter) GrdDocument.SetBackColor(kNoir);
  else if (State == vb::vbLeave) GrdDocument.SetBackColor(kBlanc);
}

void FrmDesEvt::GrdDocument_DragDrop(const vb::DragSource& Source) {
  const int32_t d = Document_Glisse(Source.Tag);
  // Without a preceding enter the grid is not black and the drop is ignored.
  if (NumeroEvenement == 0 || d == 0 || GrdDocument.BackColor() != kNoir) return;
  GrdDocument.SetBackColor(kBlanc);
  Maj_DocumentsEvenement(NumeroEvenement, d, "A");
  Afficher_DocumentsEvenement();
  // The addition goes to the end of the list, so the last row is the document just dropped, even
  // when it was already present.
  if (GrdDocument.Rows() > 0) GrdDocument.SetRow(GrdDocument.Rows() - 1);
  GrdDocument_Click();
}
