// The documents tab of the person window: describing a new or an attached
// document, viewing, detaching and ordering the person's documents, the
// document list, and documents dragged onto the grid.
#include <algorithm>
#include <cstddef>
#include <string>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/system_colors.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/person/frm_misajour.h"

void FrmMisajour::Brancher_Documents() {
  CmdCréImage.Click = [] {
    // The current document is cleared before the window is made, so that no earlier one is carried
    // into it; "M0" is the tag by which the new-document window can be found.
    DocumentCourant = 0;
    if (vb::Form* f = vb::NewInstance("FrmDesImage")) {
      f->SetTag("M0");
      vb::BringForward(f);
    }
  };
  CmdDesImage.Click = [this] { CmdDesImage_Click(); };
  CmdVisuImage.Click = [this] {
    if (const int32_t d = Document_Selectionne()) Afficher_Document(d);
  };
  LstImage.DblClick = [this] {
    if (LstImage.Rows() > 0) CmdVisuImage.Click();
  };
  // The document is removed by number, not by row: with the list 1, 2, 1 and the last row
  // selected, the first 1 goes and 2, 1 remains.
  CmdSuppImage.Click = [this] {
    const int32_t d = Document_Selectionne();
    if (d == 0) return;
    Maj_DocumentsPersonne(PersonneCourante, d, "S");
    Remplir_GrilleDocuments();
  };
  CmdImgUp.Click = [this] { Deplacer_Document(-1); };
  CmdImgDown.Click = [this] { Deplacer_Document(1); };
  // The document list, once there is one.
  CmdLstImage.SetEnabled(vb::FormRegistered("FrmLstImage"));
  CmdLstImage.Click = [] {
    if (vb::FormRegistered("FrmLstImage")) vb::BringForward("FrmLstImage");
  };
  LstImage.Click = [this] { LstImage_Click(); };
  LstImage.DragOver = [this](const vb::DragSource& Source, double, double, int State) {
    LstImage_DragOver(Source, State);
  };
  LstImage.DragDrop = [this](const vb::DragSource& Source, double, double) { LstImage_DragDrop(Source); };
}

// Gives 0 when no row is selected, which callers take as "do nothing". Text() reads the current
// cell, so the column is first moved to 0, where the number stands.
int32_t FrmMisajour::Document_Selectionne() {
  if (LstImage.Rows() == 0 || LstImage.Row() < 0) return 0;
  LstImage.SetCol(0);
  return static_cast<int32_t>(vb::Val(LstImage.Text()));
}

void FrmMisajour::CmdDesImage_Click() {
  if (const int32_t d = Document_Selectionne()) Ouvrir_DescriptionDocument(d);
}

void FrmMisajour::LstImage_Click() {
  const int n = LstImage.Rows();
  if (n == 0) return;
  const int r = LstImage.Row();
  for (vb::CommandButton* b : {&CmdDesImage, &CmdVisuImage, &CmdSuppImage}) b->SetEnabled(true);
  // With three rows, row 0 can only go down, row 1 both ways and row 2 only up; a single row shows
  // neither button.
  CmdImgDown.SetVisible(r < n - 1);
  CmdImgUp.SetVisible(r > 0);
  LstImage.SetCol(0);
  LstImage.SetColSel(2);
}

// sens is -1 for up and 1 for down. PositionsDocuments gives, for each grid row, its place in the
// stored list, counted from 1.
void FrmMisajour::Deplacer_Document(int sens) {
  const int r = LstImage.Row();
  const int autre = r + sens;
  const auto lignes = static_cast<int>(PositionsDocuments.size());
  if (r < 0 || autre < 0 || r >= lignes || autre >= lignes) return;
  // The rows stand for their places in the stored list: an entry whose
  // document is gone is not shown and never changes place.
  const int32_t a = PositionsDocuments[static_cast<size_t>(r)];
  const int32_t b = PositionsDocuments[static_cast<size_t>(autre)];
  std::string liste = Lire_DocumentsPersonne(PersonneCourante);
  const auto largeur = static_cast<size_t>(Taille_NumeroListe());
  // Entries have a fixed width, so place 3 starts at 2 * largeur. For the list 21, 1, 2 with 21
  // not shown, moving row 1 up exchanges places 3 and 2.
  const size_t pa = static_cast<size_t>(a - 1) * largeur, pb = static_cast<size_t>(b - 1) * largeur;
  // The list was just read again; a place beyond its end leaves it unwritten, since the exchange
  // would run outside the string.
  if (pa + largeur > liste.size() || pb + largeur > liste.size()) return;
  std::swap_ranges(liste.begin() + static_cast<std::ptrdiff_t>(pa), liste.begin() + static_cast<std::ptrdiff_t>(pa + largeur),
                   liste.begin() + static_cast<std::ptrdiff_t>(pb));
  Ecrire_DocumentsPersonne(PersonneCourante, liste);
  Remplir_GrilleDocuments();
}

// The back colour is also the memory of the drag: colour 13 means a document is over the grid, and
// LstImage_DragDrop accepts nothing without it.
void FrmMisajour::LstImage_DragOver(const vb::DragSource& Source, int State) {
  if (Source.Tag.empty() || Source.Tag[0] != 'I') return;
  if (State == vb::vbEnter) LstImage.SetBackColor(vb::SystemColor(13));
  if (State == vb::vbLeave) LstImage.SetBackColor(vb::SystemColor(5));
}

void FrmMisajour::LstImage_DragDrop(const vb::DragSource& Source) {
  if (Source.Tag.empty() || Source.Tag[0] != 'I' || LstImage.BackColor() != vb::SystemColor(13)) return;
  LstImage.SetBackColor(vb::SystemColor(5));
  const double v = vb::Val(Source.Tag.substr(1));
  // Only a document of the base: another number would be a list entry that
  // no row shows.
  if (v < 1 || v > NumeroMaxDocument || v != static_cast<int32_t>(v)) return;
  const auto d = static_cast<int32_t>(v);
  if (Position_Document(d) == 0) return;
  // A document already in the list is appended again and gets a second row.
  Maj_DocumentsPersonne(PersonneCourante, d, "A");
  Remplir_GrilleDocuments();
}
