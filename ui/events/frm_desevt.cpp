/*
 * Shows one event with its comment, participants and documents on three tabs, and helps with
 * entering its date, type and roles. The constructor nests the controls and wires their handlers,
 * Form_Load sets the fixed layout, and Form_Activate reads the tag to decide which event to load.
 * Writing to a field from code can fire the same change handler as typing, so Afficher_Evenement,
 * GrdLien_Click and CboRole_DropDown put EvenementModifie right afterwards. CmdQuitter_Click
 * relies on that flag to ask about saving.
 */
#include "ui/events/frm_desevt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "base/display_names.h"
#include "base/documents.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "ui/events/sortie_evenements.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/frm_texte.h"
#include "ui/pickers/regles_saisie.h"
#include "ui/texts/ressources.h"
#include "ui/texts/traduire_feuille.h"

// ---- dates -----------------------------------------------------------------

std::string Titre_Evenement(int32_t n) {
  // The type is put before the label unless the label already begins with it as a whole word. With
  // type "Mariage", the label "Mariage de Paul" stays as it is, while "noces" becomes "Mariage
  // noces". The comparison uses the normalised capitals, but the result keeps the original
  // spelling.
  const std::string type = vb::Trim(Libelle_TypeEvenement(n)), libelle = vb::Trim(Lire_LibelleEvenement(n));
  const std::string t = Normaliser_Majuscules(type), l = Normaliser_Majuscules(libelle);
  if (type.empty() || (l.starts_with(t) && (l.size() == t.size() || l[t.size()] == ' '))) return libelle;
  return vb::Trim(type + " " + libelle);
}

// Tries the text as Remplacer_Premier returns it, then as Normaliser_Date does, and computes the
// day from the first form that passes Tester_Date. On failure jour is left untouched, so callers
// must test the result before using it.
bool Jour_DateSaisie(const std::string& texte, int32_t& jour) {
  std::string s = Remplacer_Premier(texte);
  if (!Tester_Date(s)) {
    s = Normaliser_Date(texte);
    if (!Tester_Date(s)) return false;
  }
  jour = Calculer_NumeroJour(s);
  return true;
}

// ---- the window ----------------------------------------------------------------

namespace {

// Sizes of the layout, in twips.
constexpr double kMarge = 120, kLigne = 315, kBouton = 375, kLargeur = 8400, kHauteur = 6900;
constexpr int32_t kMsgEvenementNonEnregistre = 2892;

}  // namespace

FrmDesEvt::FrmDesEvt() : vb::Form("FrmDesEvt", true) {
  for (int i : {0, 1, 10}) Panel3D.Add(i);
  for (int i : {0, 1}) Etiquette.Add(i);
  // One borderless panel for each tab: 0 holds the comment, 1 the participants, 2 the documents.
  // SSTab1_Click, Form_Resize and the tab markers all depend on this numbering.
  for (int i = 0; i <= 2; ++i) {
    Panel3D3.Add(i).SetContainer(&SSTab1);
    SSTab1.Place(Panel3D3(i), i);
    Panel3D3(i).SetBorderStyle(0);
  }
  TxtComment.SetContainer(&Panel3D3(0));
  CmdTxtComment.SetContainer(&Panel3D3(0));
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Etiquette(1), &GrdLien, &CboRole, &CmdCréLien, &CmdRechLien,
                                                           &CmdSupLien, &CmdLienUp, &CmdLienDown, &CmdMajInd})
    c->SetContainer(&Panel3D3(1));
  for (vb::Control* c : std::initializer_list<vb::Control*>{&GrdDocument, &CmdNouveauDoc, &CmdCréationDoc,
                                                           &CmdDesImage, &CmdVisuImage, &CmdSuppDoc, &CmdDocUp,
                                                           &CmdDocDown})
    c->SetContainer(&Panel3D3(2));
  for (vb::MSFlexGrid* g : {&GrdLien, &GrdDocument}) {
    // Column 0 carries the person's or document's number for the code to read back and is kept one
    // twip wide; columns 1 and 2 hold the visible text. No row or column is fixed, so row 0 is
    // already data.
    g->SetCols(3);
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->SetRows(0);
  }
  // The glyphs of the small buttons.
  const std::pair<vb::CommandButton*, const char*> glyphes[] = {
      {&CmdCréLien, "+"},   {&CmdRechLien, "?"},    {&CmdSupLien, "-"}, {&CmdLienUp, "^"},  {&CmdLienDown, "v"},
      {&CmdMajInd, "..."},  {&CmdNouveauDoc, "?"},  {&CmdCréationDoc, "+"}, {&CmdDesImage, "..."},
      {&CmdVisuImage, "o"}, {&CmdSuppDoc, "-"},     {&CmdDocUp, "^"},   {&CmdDocDown, "v"}};
  for (auto [bouton, glyphe] : glyphes) bouton->SetCaption(glyphe);
  Move(vb::kKeep, vb::kKeep, kLargeur, kHauteur);

  // The selected document's buttons wait for a row.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&CmdDesImage, &CmdVisuImage, &CmdSuppDoc})
    c->SetEnabled(false);
  // The arrows show only where a move is possible.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&CmdLienUp, &CmdLienDown, &CmdDocUp, &CmdDocDown})
    c->SetVisible(false);

  // Help lines; CmdLienDown writes its own when a button is pressed on it.
  textes::Poser_LignesAide({
      {&TxtDate, 1263},      {&TxtLieu, 1264},     {&TxtLib, 1265},        {&TxtComment, 1266},
      {&CmdImprimer, 1267},  {&GrdLien, 1268},     {&CmdLienUp, 1269},     {&CmdSupLien, 1273},
      {&CmdMajInd, 1274},    {&CmdCréLien, 1275},  {&GrdDocument, 1276},   {&CmdNouveauDoc, 1277},
      {&CmdDesImage, 1278},  {&CmdSuppDoc, 1279},  {&CmdCréationDoc, 1280}, {&CmdDocUp, 1281},
      {&CmdDocDown, 1282},   {&CmdMaj, 1283},      {&CmdRechLien, 1184},   {&CmdVisuImage, 1204},
      {&CmdQuitter, 1039}});
  CmdLienDown.MouseDown = [](int, int, double, double) { vb::WriteHelpLine(Lire_Message(1270)); };

  // Entry fields.
  auto modifie = [this] { EvenementModifie = true; };
  // Choosing from a list and typing in it raise different events, so both mark the event as
  // modified.
  for (vb::ComboBox* c : {&CboTypeEvt, &CboRole}) {
    c->Change = modifie;
    c->Click = modifie;
  }
  for (vb::TextBox* t : {&TxtDate, &TxtLieu, &TxtLib}) {
    t->Change = modifie;
    // The date takes usual words, never a place.
    t->GotFocus = [this, t] {
      Selectionner_EnEntree(*t);
      Cibler_ChampUsuel(*t, t != &TxtDate);
    };
  }
  TxtComment.Change = modifie;
  TxtComment.GotFocus = [this] { Cibler_ChampUsuel(TxtComment, true); };
  // TxtDate is left out because its own LostFocus handler also rewrites the date.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&TxtLieu, &TxtLib, &TxtComment})
    c->LostFocus = [] { Relacher_ChampUsuel(true); };
  TxtDate.LostFocus = [this] { TxtDate_LostFocus(); };
  CboTypeEvt.DropDown = [this] { CboTypeEvt_DropDown(); };
  CboRole.DropDown = [this] { CboRole_DropDown(); };
  SSTab1.TabClick = [this](int avant) { SSTab1_Click(avant); };
  GrdLien.Click = [this] { GrdLien_Click(); };
  Brancher_Liens();
  Brancher_Documents();
  CmdCréLien.Click = [this] { CmdCréLien_Click(); };
  CmdTxtComment.Click = [this] { CmdTxtComment_Click(); };
  CmdMaj.Click = [this] { CmdMaj_Click(); };
  CmdQuitter.Click = [this] { CmdQuitter_Click(); };
  CmdImprimer.Click = [this] { CmdImprimer_Click(); };
}

void FrmDesEvt::Form_Load() {
  textes::Traduire_Feuille(*this);
  vb::Centrer_DansCadre(*this);
  // No event has the number -1, so the first Form_Activate fills the fields even for a new event,
  // whose number is 0.
  EvenementAffiche = -1;
  // The windows these buttons bring up may come with another part of the program.
  CmdNouveauDoc.SetEnabled(vb::FormRegistered("FrmLstImage"));
  CmdCréationDoc.SetEnabled(vb::FormRegistered("FrmDesImage"));

  // Fixed rows of the window.
  const double x0 = kMarge, x1 = 1300;
  // Each row starts one margin and one line height below the last: 120, 555, 990, 1425. The
  // captions sit 45 twips lower than their boxes to line up with the text inside them.
  CboTypeEvt.Move(x0, kMarge, 4200, kLigne);
  Etiquette(0).Move(x0, 2 * kMarge + kLigne + 45, x1 - x0, kLigne);
  TxtDate.Move(x1, 2 * kMarge + kLigne, 2700, kLigne);
  // The day's own caption is not needed beside the weekday.
  Panel3D(0).SetVisible(false);
  LblJourEvt.Move(x1 + 2800, 2 * kMarge + kLigne + 45, 1800, kLigne);
  Panel3D(10).Move(x0, 3 * kMarge + 2 * kLigne + 45, x1 - x0, kLigne);
  Panel3D(1).Move(x0, 4 * kMarge + 3 * kLigne + 45, x1 - x0, kLigne);

  // Column widths of the grids.
  GrdLien.SetColWidth(0, 1);
  GrdLien.SetColWidth(1, TextWidth("999999999999999"));
  GrdDocument.SetColWidth(0, 1);
  GrdDocument.SetColWidth(1, TextWidth("999999999999"));
  // Must run before the two widths below, which are taken from the grid widths it sets.
  Form_Resize();
  GrdLien.SetColWidth(2, std::round(GrdLien.Width() - TextWidth("9999999999999999")));
  GrdDocument.SetColWidth(2, std::round(GrdDocument.Width() - TextWidth("9999999999999")));
}

void FrmDesEvt::Form_Resize() {
  if (WindowState() == vb::vbMinimized) return;
  const double x1 = 1300;
  // The lower limits here and below keep sizes positive in a very small window; the controls then
  // run past its edge instead of collapsing.
  const double largeur = std::max(ScaleWidth() - 2 * kMarge, 5000.0);
  const double droite = kMarge + largeur;
  CboTypeEvt.Move(kMarge, kMarge, std::min(4200.0, largeur));
  TxtLieu.Move(x1, 3 * kMarge + 2 * kLigne, droite - x1, kLigne);
  TxtLib.Move(x1, 4 * kMarge + 3 * kLigne, droite - x1, kLigne);
  // The buttons along the bottom, the tabs between.
  const double basBoutons = std::max(ScaleHeight() - kMarge - kBouton, 3000.0);
  CmdMaj.Move(kMarge, basBoutons, 1500, kBouton);
  CmdImprimer.Move(kMarge + 1600, basBoutons, 1500, kBouton);
  CmdQuitter.Move(droite - 1500, basBoutons, 1500, kBouton);
  // The tabs start under the four rows of fields, at 5 * 120 + 4 * 315 = 1860. With a ScaleHeight
  // of 6000 the bottom buttons are at 5505, the tab control is 5505 - 120 - 1860 = 3525 high and
  // each page 3525 - 420 = 3105.
  const double hautOnglets = 5 * kMarge + 4 * kLigne;
  const double hauteurOnglets = basBoutons - kMarge - hautOnglets;
  SSTab1.Move(kMarge, hautOnglets, largeur, hauteurOnglets);
  // The pages fill the tab control below its tabs.
  const double page = std::max(hauteurOnglets - 420, 1000.0), lp = largeur - 2 * 60;
  for (int i = 0; i <= 2; ++i) Panel3D3(i).Move(60, 360, lp, page);
  CmdTxtComment.Move(lp - kBouton - kMarge / 2, kMarge / 2, kBouton, kBouton);
  TxtComment.Move(kMarge / 2, kMarge / 2, lp - kBouton - 2 * kMarge, page - kMarge);
  // Participants: the role row above the grid, the buttons at the right.
  Etiquette(1).Move(kMarge / 2, kMarge / 2 + 45, 900, kLigne);
  CboRole.Move(kMarge / 2 + 950, kMarge / 2, 3000);
  // Left edge of the button column, relative to the page panel that contains it and not to the
  // window. The grids stop short of it.
  const double gx = lp - kBouton - kMarge / 2;
  GrdLien.Move(kMarge / 2, kMarge + kLigne, gx - kMarge, page - 2 * kMarge - kLigne);
  double y = kMarge + kLigne;
  // Buttons are stacked 375 + 30 = 405 twips apart, starting level with the top of the grid; the
  // order of this list is their order on screen.
  for (vb::CommandButton* b : {&CmdCréLien, &CmdRechLien, &CmdSupLien, &CmdMajInd, &CmdLienUp, &CmdLienDown}) {
    b->Move(gx, y, kBouton, kBouton);
    y += kBouton + 30;
  }
  GrdDocument.Move(kMarge / 2, kMarge / 2, gx - kMarge, page - kMarge);
  y = kMarge / 2;
  for (vb::CommandButton* b : {&CmdNouveauDoc, &CmdCréationDoc, &CmdDesImage, &CmdVisuImage, &CmdSuppDoc, &CmdDocUp,
                               &CmdDocDown}) {
    b->Move(gx, y, kBouton, kBouton);
    y += kBouton + 30;
  }
  SSTab1.SetTabCaption(0, Lire_Message(641));
  SSTab1.SetTabCaption(1, Lire_Message(849));
  SSTab1.SetTabCaption(2, Lire_Message(645));
  Panel3D3(0).SetVisible(true);
  SSTab1.SetTab(0);
}

void FrmDesEvt::Form_Activate() {
  // An "F" tag names the person for whom a new event is started. It is replaced by "E0" once read,
  // so a later activation treats the window as an ordinary new event and does not set
  // PersonneEvenement again.
  if (!Tag().empty() && Tag()[0] == 'F') {
    PersonneEvenement = static_cast<int32_t>(vb::Val(Tag().substr(1)));
    SetTag("E0");
  }
  NumeroEvenement = Tag().size() > 1 ? static_cast<int32_t>(vb::Val(Tag().substr(1))) : 0;
  // Fields are reloaded only when the tag names another event. Coming back to the window from
  // another one therefore keeps what was typed and not yet saved.
  if (NumeroEvenement != EvenementAffiche) {
    if (NumeroEvenement != 0) {
      Afficher_Evenement();
    } else {
      for (vb::TextBox* t : {&TxtDate, &TxtLieu, &TxtLib}) t->SetText("");
      TxtComment.SetText("");
      CboTypeEvt.SetText("");
      CboRole.SetText("");
    }
    EvenementAffiche = NumeroEvenement;
  }
  // Unlike the fields, the document list is read again at every activation, so changes made to it
  // while another window was in front appear here.
  if (NumeroEvenement != 0) {
    Afficher_DocumentsEvenement();
    GrdDocument_Click();
  }
  TxtDate.SetFocus();
}

void FrmDesEvt::Afficher_JourSemaine(int32_t jour) {
  LblJourEvt.SetCaption(Jour_Connu(jour) ? Nom_JourSemaine(jour) : std::string());
}

void FrmDesEvt::Afficher_Evenement() {
  const int32_t n = NumeroEvenement;
  // An undated event (an event without header reads as one) shows no date
  // and no weekday, its year when it is known by its year only; another day
  // outside the calendar (a damaged header) leaves both as they were.
  try {
    const int32_t d = Lire_DateEvenement(n);
    if (d == kJourSansDate) {
      Afficher_JourSemaine(d);
      const int annee = Annee_EvenementSansJour(n);
      TxtDate.SetText(annee != 0 ? std::to_string(annee) : std::string());
    } else if (Jour_Connu(d)) {
      Afficher_JourSemaine(d);
      TxtDate.SetText(Texte_DateEvenement(d));
    }
  } catch (const vb::RuntimeError&) {
  }
  TxtLieu.SetText(Lire_LieuEvenement(n));
  TxtLib.SetText(Lire_LibelleEvenement(n));
  const std::string commentaire = Lire_CommentaireEvenement(n);
  // A run-time error while loading the comment is swallowed, so that the type, title and
  // participants below are still shown.
  try {
    TxtComment.SetTextRTF(commentaire);
  } catch (const vb::RuntimeError&) {
  }
  CboTypeEvt.SetText(Libelle_TypeEvenement(n));
  SetCaption(Titre_Evenement(n));
  Afficher_LiensEvenement();
  // The marker of the tabs that have content.
  const QIcon marque = textes::Image_Ressource(textes::GenreRessource::Bitmap, 155);
  // In tab order: comment, participants, documents. The first test reads the text box, so it has
  // to come after the comment is loaded; the other two only ask whether a first entry exists.
  const bool contenu[] = {!TxtComment.Text().empty(), Lien_Evenement(n, 1) != 0, Document_Evenement(n, 1) != 0};
  for (int i = 0; i <= 2; ++i) SSTab1.SetTabPicture(i, contenu[i] ? marque : QIcon());
  if (GrdLien.Rows() > 0) {
    GrdLien.SetRow(0);
    GrdLien.SetCol(0);
    GrdLien_Click();
  }
  // Comes last because filling the fields above sets the flag; cleared any earlier, an event
  // merely looked at would prompt for saving on closing.
  EvenementModifie = false;
}

// Rebuilds the grid from the event's document list, which ends at the first 0; at most 200 entries
// are read. The columns start from widths based on the grid and grow to fit the longest title and
// type, with a leading space measured as padding.
void FrmDesEvt::Afficher_DocumentsEvenement() {
  const int32_t n = NumeroEvenement;
  GrdDocument.SetRows(0);
  GrdDocument.SetColWidth(0, 1);
  GrdDocument.SetColWidth(2, TextWidth("999999999"));
  GrdDocument.SetColWidth(1, std::round(GrdDocument.Width() - TextWidth("9999999999999")));
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t d = Document_Evenement(n, k);
    if (d == 0) break;
    const std::string titre = Lire_TitreDocument(d), type = Lire_TypeDocument(d);
    GrdDocument.AddItem(vb::Str(d).substr(1) + "\t" + titre + "\t" + type);
    GrdDocument.SetColWidth(1, std::max(GrdDocument.ColWidth(1), TextWidth(" " + titre)));
    GrdDocument.SetColWidth(2, std::max(GrdDocument.ColWidth(2), TextWidth(" " + type)));
  }
}

// The event's list gives the participants, but the role is stored with the person. Each
// participant's own events are therefore searched for this one, and the position j found there
// gives the role. A person whose list lacks the event is still shown, with an empty role.
void FrmDesEvt::Afficher_LiensEvenement() {
  const int32_t n = NumeroEvenement;
  GrdLien.SetRows(0);
  GrdLien.SetColWidth(0, 1);
  GrdLien.SetColWidth(1, TextWidth("999999999999"));
  GrdLien.SetColWidth(2, std::round(GrdLien.Width() - TextWidth("9999999999999999")));
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t p = Lien_Evenement(n, k);
    if (p == 0) break;
    const std::string nom = Nom_DatesVie(p);
    std::string role;
    for (int32_t j = 1; j <= 200; ++j) {
      const int32_t e = Evenement_Personne(p, j);
      if (e == 0) break;
      if (e == n) {
        role = Libelle_RoleEvenement(p, j);
        break;
      }
    }
    GrdLien.AddItem(vb::Str(p).substr(1) + "\t" + role + "\t" + nom);
    GrdLien.SetColWidth(1, std::max(GrdLien.ColWidth(1), TextWidth(" " + role)));
    GrdLien.SetColWidth(2, std::max(GrdLien.ColWidth(2), TextWidth(" " + nom)));
  }
}

// Also called from code after a row has been selected, to bring the role box and buttons into line
// with it. The arrows are hidden first so that an empty grid shows none.
void FrmDesEvt::GrdLien_Click() {
  CmdLienDown.SetVisible(false);
  CmdLienUp.SetVisible(false);
  if (GrdLien.Rows() == 0) return;
  CmdMajInd.SetEnabled(true);
  CmdSupLien.SetEnabled(true);
  GrdLien.SetCol(0);
  const int32_t p = static_cast<int32_t>(vb::Val(GrdLien.TextMatrix(GrdLien.Row(), 0)));
  for (int32_t j = 1; j <= 200; ++j) {
    const int32_t e = Evenement_Personne(p, j);
    if (e == 0) break;
    if (e == NumeroEvenement) {
      // Showing the role of the clicked row is not an edit, so the flag is saved around SetText
      // and then restored.
      const bool modifie = EvenementModifie;
      CboRole.SetText(Libelle_RoleEvenement(p, j));
      EvenementModifie = modifie;
      break;
    }
  }
  // With three rows, row 0 offers only down, row 1 both and row 2 only up; a single row offers
  // neither.
  CmdLienDown.SetVisible(GrdLien.Row() < GrdLien.Rows() - 1);
  CmdLienUp.SetVisible(GrdLien.Row() > 0);
  // Together with SetCol(0) above, stretches the selection over the whole row.
  GrdLien.SetColSel(2);
}

void FrmDesEvt::Selectionner_DerniereLigne() {
  if (GrdLien.Rows() == 0) return;
  GrdLien.SetRow(GrdLien.Rows() - 1);
  GrdLien_Click();
}

void FrmDesEvt::CboTypeEvt_DropDown() {
  // The list of types is filled once, on first opening; empty entries of the table are skipped.
  if (CboTypeEvt.ListCount() > 0) return;
  for (int i = 1; i <= TableTypesEvenements.Derniere(); ++i)
    if (!TableTypesEvenements(0, i).empty()) CboTypeEvt.AddItem(Convertir_CodeLibelle(TableTypesEvenements(0, i)));
}

// The roles offered depend on the type shown, so the list is rebuilt at each opening. The type is
// found by comparing its label with the text of CboTypeEvt; a type typed freely that matches none
// leaves the list empty.
void FrmDesEvt::CboRole_DropDown() {
  const std::string garde = CboRole.Text();
  const bool modifie = EvenementModifie;
  CboRole.Clear();
  for (int i = 1; i <= TableTypesEvenements.Derniere(); ++i) {
    if (Convertir_CodeLibelle(TableTypesEvenements(0, i)) != CboTypeEvt.Text()) continue;
    for (int k = 1; k <= 10; ++k) {
      const std::string& r = TableTypesEvenements(k, i);
      if (r.empty()) break;
      // The first two characters of a role entry are not part of its code and are cut off before
      // the label is looked up; an entry of two characters or fewer gives an empty code.
      CboRole.AddItem(Convertir_CodeLibelle(r.size() > 2 ? r.substr(2) : std::string()));
    }
    break;
  }
  // Puts back the text held before Clear, and then the flag, so opening the list changes nothing
  // in the event.
  CboRole.SetText(garde);
  EvenementModifie = modifie;
}

// Rewrites a complete date in the program's usual form on leaving the box. Text that is not
// recognised as a full date, such as a year alone, stays exactly as typed.
void FrmDesEvt::TxtDate_LostFocus() {
  ChampUsuel.Set(nullptr);
  const std::string texte = vb::Trim(TxtDate.Text());
  // A date typed in digits ("12/5/1850") is complete too.
  if (Nommer_JourSemaine(texte).empty() && !Tester_Date(Remplacer_Premier(texte))) return;
  int32_t jour = 0;
  if (!Jour_DateSaisie(texte, jour)) return;
  const std::string forme = vb::Trim(Traduire_DateTexte(Normaliser_Majuscules(" " + Texte_DateEvenement(jour))));
  // Written only when different, since setting the text would mark the event as modified.
  if (forme != TxtDate.Text()) TxtDate.SetText(forme);
}

// The argument, the tab being left, is not needed: all pages are hidden and the current one is
// shown.
void FrmDesEvt::SSTab1_Click(int) {
  for (int i = 0; i <= 2; ++i) Panel3D3(i).SetVisible(false);
  Panel3D3(SSTab1.Tab()).SetVisible(true);
}

void FrmDesEvt::CmdTxtComment_Click() { Editer_Texte(TxtComment); }

void FrmDesEvt::CmdQuitter_Click() {
  // Answering no closes the window and drops the edits.
  if (EvenementModifie && vb::MsgBox(Lire_Message(933), vb::vbYesNo) == vb::vbYes) {
    CmdMaj_Click();
    // A save refused by a check keeps the window and its edits.
    if (EvenementModifie) return;
  }
  // Without its tag, this window can no longer be found by Afficher_FenetreEvenement and brought
  // forward while it is closing.
  SetTag("");
  Unload();
}

// The shared ChampUsuel may still point to a box of this window, which must not be reached once
// the window is gone.
void FrmDesEvt::Form_Unload(int&) { ChampUsuel.Set(nullptr); }

void FrmDesEvt::CmdImprimer_Click() {
  // An event never saved has no record to write.
  if (NumeroEvenement == 0) {
    vb::MsgBox(Lire_Message(kMsgEvenementNonEnregistre), vb::vbOKOnly);
    return;
  }
  // The output takes a coded list of events, here a list of one. Only the number is passed, so
  // edits still in the fields are not handed over.
  Sortie_Evenements(Coder_NumeroListe(NumeroEvenement), kMsgFichesEvenement, Police_Presentation());
}
