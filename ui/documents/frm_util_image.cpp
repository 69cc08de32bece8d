#include "ui/documents/frm_util_image.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/life_dates.h"
#include "base/orders.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/form_ways.h"
#include "ui/documents/glisser.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int32_t kNoir = 0, kBlanc = 16777215;

// The design, in twips.
constexpr double kMarge = 120, kLargeurGrille = 6900, kLargeurBouton = 1900, kHauteurBouton = 400;

void Sablier(bool actif) {
  if (vb::MDIForm* principale = vb::TheMDIFrame()) principale->SetMousePointer(actif ? vb::vbHourglass : vb::vbDefault);
}

// The number after the first character of a tag or key.
int32_t Numero_Apres(const std::string& texte) {
  return texte.empty() ? 0 : vb::CLng(vb::Val(texte.substr(1)));
}

bool Ligne_Evenement(const std::string& cle) { return !cle.empty() && cle[0] == 'E'; }

// "d/m/yyyy", "" for a day outside the calendar.
std::string Texte_Date(int32_t jour) {
  if (!Jour_Connu(jour)) return {};
  int a = 0, m = 0, j = 0;
  vb::YmdOfDay(jour, a, m, j);
  return std::to_string(j) + "/" + std::to_string(m) + "/" + std::to_string(a);
}

}  // namespace

std::string Ligne_PersonneUtilisation(int32_t p) {
  return std::to_string(p) + "\t" + Nom_Personne(p) + "\t" + Calculer_DatesVie(p);
}

std::string Ligne_EvenementUtilisation(int32_t e) {
  return "E" + std::to_string(e) + "\t" + Libelle_TypeEvenement(e) + " " + Lire_LibelleEvenement(e) + "\t" +
         Date_VueEvenement(e, Texte_Date);
}

std::vector<std::string> Lignes_Utilisations(int32_t d) {
  std::vector<std::string> lignes;
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
    const int32_t p = Personne_Triee(i);
    if (p == 0) continue;
    for (int32_t k = 1; k <= FrmUtilImage::kDocumentsLus; ++k) {
      const int32_t cite = Document_Personne(p, k);
      if (cite == 0) break;
      if (cite == d) lignes.push_back(Ligne_PersonneUtilisation(p));
    }
  }
  for (int32_t i = 1; i <= NombreEvenements; ++i) {
    const int32_t e = Evenement_Trie(i);
    if (e == 0 || Position_Evenement(e) == 0) continue;
    for (int32_t k = 1; k <= FrmUtilImage::kDocumentsLus; ++k) {
      const int32_t cite = Document_Evenement(e, k);
      if (cite == 0) break;
      if (cite == d) lignes.push_back(Ligne_EvenementUtilisation(e));
    }
  }
  return lignes;
}

FrmUtilImage::FrmUtilImage() : vb::Form("FrmUtilImage", true) {
  SetCaption("Utilisation");
  GrdIndiv.SetCols(3);
  GrdIndiv.SetFixedCols(0);
  GrdIndiv.SetFixedRows(0);
  GrdIndiv.SetRows(0);
  GrdIndiv.SetSelectionMode(vb::flexSelectionByRow);
  GrdIndiv.SetScrollBars(vb::flexScrollBarVertical);
  const double hauteurGrille = 3900;
  GrdIndiv.Move(kMarge, kMarge, kLargeurGrille, hauteurGrille);
  Picture1.SetBorderStyle(0);
  Picture1.Move(kMarge, 2 * kMarge + hauteurGrille, kLargeurGrille, kHauteurBouton);
  vb::CommandButton* boutons[] = {&CmdAffichage, &CmdMaj};
  double gauche = 0;
  for (vb::CommandButton* b : boutons) {
    b->SetContainer(&Picture1);
    b->Move(gauche, 0, kLargeurBouton, kHauteurBouton);
    gauche += kLargeurBouton + kMarge;
  }
  CmdQuitter.SetContainer(&Picture1);
  CmdQuitter.Move(kLargeurGrille - kLargeurBouton, 0, kLargeurBouton, kHauteurBouton);
  CmdAffichage.SetCaption("Famille");
  CmdMaj.SetCaption("Mise à jour");
  CmdQuitter.SetCaption("Quitter");
  Move(vb::kKeep, vb::kKeep, kLargeurGrille + 2 * kMarge + 120, hauteurGrille + kHauteurBouton + 3 * kMarge + 420);

  const std::pair<vb::Control*, int> aides[] = {
      {&CmdAffichage, 1256}, {&CmdMaj, 1257}, {&CmdQuitter, 1039}, {&GrdIndiv, 1258}};
  for (auto [controle, message] : aides) controle->SetHelpLine([message] { return Lire_Message(message); });

  CmdAffichage.Click = [this] { CmdAffichage_Click(); };
  CmdMaj.Click = [this] { CmdMaj_Click(); };
  CmdQuitter.Click = [this] { Unload(); };
  GrdIndiv.Click = [this] { Activer_Boutons(); };
  GrdIndiv.DblClick = [this] { CmdMaj_Click(); };
  GrdIndiv.MouseDown = [this](int b, int s, double x, double y) {
    // The pressed row becomes the current one before the press is handled.
    if (GrdIndiv.Rows() > 0) GrdIndiv.SetRow(std::min(GrdIndiv.MouseRow(), GrdIndiv.Rows() - 1));
    GrdIndiv_MouseDown(b, s, x, y);
  };
  GrdIndiv.MouseMove = [this](int b, int s, double x, double y) { GrdIndiv_MouseMove(b, s, x, y); };
  GrdIndiv.DragOver = [this](const vb::DragSource& s, double x, double y, int e) { GrdIndiv_DragOver(s, x, y, e); };
  GrdIndiv.DragDrop = [this](const vb::DragSource& s, double x, double y) { GrdIndiv_DragDrop(s, x, y); };
}

void FrmUtilImage::Form_Load() {
  textes::Traduire_Feuille(*this);
  if (const vb::MDIForm* principale = vb::TheMDIFrame())
    Move(principale->ScaleWidth() / 2 - Width() / 2, principale->ScaleHeight() / 2 - Height() / 2);
  const double largeur = GrdIndiv.Width();
  GrdIndiv.SetColWidth(0, 1);
  GrdIndiv.SetColWidth(2, TextWidth("99999999999"));
  GrdIndiv.SetColWidth(1, largeur - TextWidth("9999999999999"));
  GrdIndiv.SetColAlignment(1, vb::flexAlignLeftBottom);
  GrdIndiv.SetColAlignment(2, vb::flexAlignLeftBottom);
  GrdIndiv.SetBackColor(kBlanc);
  CmdAffichage.SetEnabled(false);
  CmdMaj.SetEnabled(false);
}

void FrmUtilImage::Form_Activate() {
  const int32_t n = Numero_Apres(Tag());
  if (n == DocumentAffiche) return;
  DocumentAffiche = n;
  Remplir_Utilisations();
}

void FrmUtilImage::Remplir_Utilisations() {
  GrdIndiv.SetRows(0);
  SetCaption(Lire_TitreDocument(DocumentAffiche));
  Sablier(true);
  // The rows set in one go: a document many cite fills as fast as a few.
  const std::vector<std::string> lignes = Lignes_Utilisations(DocumentAffiche);
  GrdIndiv.SetRows(static_cast<int>(lignes.size()));
  for (size_t r = 0; r < lignes.size(); ++r) {
    const std::vector<std::string> cellules = vb::Split(lignes[r], "\t");
    for (size_t c = 0; c < cellules.size() && c < 3; ++c)
      GrdIndiv.SetTextMatrix(static_cast<int>(r), static_cast<int>(c), cellules[c]);
  }
  if (GrdIndiv.Rows() > 0) GrdIndiv.SetCol(0);
  Sablier(false);
}

std::string FrmUtilImage::Cle_Selectionnee() const {
  if (GrdIndiv.Rows() == 0 || GrdIndiv.Row() < 0 || GrdIndiv.Row() >= GrdIndiv.Rows()) return {};
  return GrdIndiv.TextMatrix(GrdIndiv.Row(), 0);
}

void FrmUtilImage::Activer_Boutons() {
  CmdAffichage.SetEnabled(true);
  CmdMaj.SetEnabled(true);
}

// ---- commands ------------------------------------------------------------------

void FrmUtilImage::CmdMaj_Click() {
  const std::string cle = Cle_Selectionnee();
  if (cle.empty()) return;
  if (Ligne_Evenement(cle)) {
    const int32_t e = Numero_Apres(cle);
    if (e < 1 || e > NumeroMaxEvenement) return;
    const std::string tag = "E" + std::to_string(e);
    if (vb::Form* ouverte = vb::FindFormByTag("FrmDesEvt", tag)) {
      vb::BringForward(ouverte);
      return;
    }
    vb::Form* f = vb::NewInstance("FrmDesEvt");
    if (!f) return;
    f->SetTag(tag);
    vb::BringForward(f);
    return;
  }
  const int32_t p = Personne_Valide(cle);
  if (p == 0) return;
  Ouvrir_FichePersonne(p);
}

void FrmUtilImage::CmdAffichage_Click() {
  // An event row names no person: the chart keeps its person.
  const std::string cle = Cle_Selectionnee();
  if (Ligne_Evenement(cle)) return;
  const int32_t p = Personne_Valide(cle);
  if (p == 0) return;
  PersonneAffichee = p;
  if (MDIForm1* principale = FenetrePrincipale(); principale && principale->Afficher_Famille)
    principale->Afficher_Famille();
  if (DonneesModifiees == "2")
    if (FrmDébut* graphique = Graphique()) graphique->Rafraichir_Affichage();
}

// ---- dragging out and dropping in --------------------------------------------

void FrmUtilImage::GrdIndiv_MouseDown(int /*Button*/, int Shift, double X, double Y) {
  glisserArme_ = false;
  if (Shift == vb::vbCtrlMask) {
    std::string tag;
    for (int r = 0; r < GrdIndiv.Rows(); ++r) {
      GrdIndiv.SetRow(r);
      tag += GrdIndiv.TextMatrix(r, 0) + " ";
    }
    GrdIndiv.SetTag(tag);
    glisserArme_ = true;
  } else if (vb::CLng(vb::Val(Cle_Selectionnee())) != 0) {
    // A person row; an event's key reads as 0 and starts no drag.
    GrdIndiv.SetTag(Cle_Selectionnee());
    glisserArme_ = true;
  }
  appuiX_ = X;
  appuiY_ = Y;
  Activer_Boutons();
}

void FrmUtilImage::GrdIndiv_MouseMove(int Button, int /*Shift*/, double X, double Y) {
  if (!glisserArme_ || !(Button & vb::vbLeftButton)) return;
  if (!Distance_Glisser(appuiX_, appuiY_, X, Y)) return;
  glisserArme_ = false;
  GrdIndiv.Drag(vb::vbBeginDrag);
}

void FrmUtilImage::GrdIndiv_DragOver(const vb::DragSource& Source, double /*X*/, double /*Y*/, int State) {
  const char premier = Source.Tag.empty() ? '\0' : Source.Tag[0];
  if (premier == 'I' || premier == 'E' || Source.control == &GrdIndiv) return;
  if (State == vb::vbEnter) GrdIndiv.SetBackColor(kNoir);
  else if (State == vb::vbLeave) GrdIndiv.SetBackColor(kBlanc);
}

void FrmUtilImage::GrdIndiv_DragDrop(const vb::DragSource& Source, double /*X*/, double /*Y*/) {
  const char premier = Source.Tag.empty() ? '\0' : Source.Tag[0];
  if (premier == 'I' || premier == 'E') return;
  if (GrdIndiv.BackColor() != kNoir) return;
  GrdIndiv.SetBackColor(kBlanc);
  if (Source.control == &GrdIndiv) return;
  // Only a person of the base can be made to cite the document.
  const int32_t p = Personne_Valide(Source.Tag);
  const int32_t d = Numero_Apres(Tag());
  if (p == 0 || d < 1 || d > NumeroMaxDocument || Position_Document(d) == 0) return;
  Maj_DocumentsPersonne(p, d, "A");

  const std::string cle = Cle_AnneeNaissance(p);
  int place = 0;
  for (int r = GrdIndiv.Rows() - 1; r >= 0; --r) {
    const std::string autre = GrdIndiv.TextMatrix(r, 0);
    if (Ligne_Evenement(autre)) continue;
    if (Cle_AnneeNaissance(vb::CLng(vb::Val(autre))) < cle) {
      place = r + 1;
      break;
    }
  }
  GrdIndiv.AddItem(Ligne_PersonneUtilisation(p), place);
}
