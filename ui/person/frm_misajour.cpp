// The person window: its controls, its loading, the tabs, the button bar,
// the keys, the closing, and the help lines of its controls.
#include "ui/person/fiche_outils.h"
#include "ui/person/frm_misajour.h"

#include <QFont>
#include <QMainWindow>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/base_file.h"
#include "common/code_table.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/guard.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// Design positions are given in pixels of the window at 96 dpi.
constexpr double P(double pixels) { return pixels * vb::kTwipsPerPixel; }

// Size of the window's inner area as designed.
constexpr double kLargeurInterieure = 8325;
constexpr double kHauteurInterieure = 5505;
// The width the window takes when it loads: the design's, and room for the
// names and dates of the grids in the program's font.
constexpr double kLargeurFenetre = 8415 + P(150);
// Height of one data keyword row.
constexpr double kHauteurLigne = P(21);

void Grille(vb::MSFlexGrid& g, int colonnes) {
  g.SetCols(colonnes);
  g.SetFixedCols(0);
  g.SetFixedRows(0);
  g.SetRows(0);
  g.SetSelectionMode(vb::flexSelectionByRow);
}

}  // namespace

FrmMisajour* FicheChargee() {
  auto* fiche = dynamic_cast<FrmMisajour*>(vb::FindForm("FrmMisajour"));
  return fiche && fiche->Loaded() ? fiche : nullptr;
}

void Installer_FrmMisajour() {
  vb::RegisterForm("FrmMisajour", [] { return new FrmMisajour(); });
  FenetreFiche = [] { return vb::DefaultForm("FrmMisajour"); };
}

FrmMisajour::FrmMisajour() : Form("FrmMisajour", true) {
  for (int i = 0; i <= 13; ++i) Etiquette.Add(i);
  for (int i = 0; i <= 2; ++i) O_Sexe.Add(i);
  for (int i = 0; i <= 7; ++i) Onglet.Add(i);
  PnlInd.Add(0), LblInd.Add(0), TxtIndJ.Add(0), TxtIndA.Add(0), TxtIndL.Add(0), LblIndJ.Add(0), CmdIndSel.Add(0),
      CmdIndEvt.Add(0);
  PnlMar.Add(0), LblMar.Add(0), TxtMarJ.Add(0), TxtMarA.Add(0), TxtMarL.Add(0), LblMarJ.Add(0), CmdMarSel.Add(0),
      CmdMarEvt.Add(0);
  for (int i = 1; i <= 8; ++i) StatusBar1.Add();
  Grille(N_Père, 3);
  Grille(N_Mère, 3);
  Grille(L_Conjoint, 4);
  Grille(L_Enfants, 3);
  Grille(GrdFratrie, 4);
  Grille(GrdLiens, 3);
  Grille(GrdEvts, 4);
  Grille(LstImage, 3);
  Placer_Controles();
  Ecrire_AidesLignes();

  SSTab1.TabClick = [this](int previous) { SSTab1_Click(previous); };
  StatusBar1.MouseUp = [this](int button, int, double x, double) {
    if (button != vb::vbLeftButton) return;
    const int panneau = StatusBar1.PanelAt(x);
    // The sheet's output runs modal windows and yields to the event loop:
    // it starts once the bar has had the whole click, which would otherwise
    // come to it again with the next click of those windows.
    if (panneau == 7)
      QTimer::singleShot(0, client(), [this] { StatusBar1_PanelClick(7); });
    else
      StatusBar1_PanelClick(panneau);
  };
  L_Conjoint.Click = [this] { L_Conjoint_Click(); };
  L_Conjoint.DblClick = [this] {
    if (L_Conjoint.Rows() > 0) Afficher_Conjoint();
  };
  L_Enfants.Click = [this] { L_Enfants_Click(); };
  L_Enfants.DblClick = [this] {
    if (L_Enfants.Rows() == 0) return;
    L_Enfants_Click();
    Afficher_Enfant();
  };
  GrdLiens.Click = [this] { GrdLiens_Click(); };
  C_Maj.Click = [this] { C_Maj_Click(); };
  // The boxes that need Enter for themselves (a new line in the notes, the
  // typed number) take the default-button role away while they have the focus.
  for (vb::Control* c : {static_cast<vb::Control*>(&TxtInd), static_cast<vb::Control*>(&TxtMar),
                         static_cast<vb::Control*>(&TxtIndice)}) {
    c->GotFocus = [this] { C_Maj.SetDefault(false); };
    c->LostFocus = [this] { C_Maj.SetDefault(true); };
  }
  Brancher_Saisie();
  Brancher_Mots();
  Brancher_Creation();
  Brancher_Parents();
  Brancher_Unions();
  Brancher_Enfants();
  Brancher_Liens();
  Brancher_Evenements();
  Brancher_Navigation();
  Brancher_Documents();
}

// ---- the design ----------------------------------------------------------------

void FrmMisajour::Placer_Controles() {
  client()->setFont(QFont(client()->font().family(), 8));
  // The frame's own size is added once the window is shown (Ajuster_Hauteur).
  Move(0, 0, kLargeurFenetre, kHauteurInterieure);
  // The save button sits outside the window's area: Enter presses it while
  // it is the default button, and panel 3 of the bar is its visible face.
  C_Maj.Move(P(-200), 0, P(60), P(20));
  C_Maj.SetDefault(true);

  // Names, number and history.
  Picture3.Move(0, 0, P(555), P(24));
  Picture3.SetBorderStyle(0);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Etiquette(0), &T_Nom, &CmdSelNom, &T_Prénom, &CmdSelPrénom,
                                                           &Tx_PrénomAutres, &TxtIndice, &C_Nom, &CmdHisto, &E_Indice})
    c->SetContainer(&Picture3);
  Etiquette(0).Move(P(4), P(5), P(60), P(16));
  T_Nom.Move(P(64), P(2), P(118), P(20));
  CmdSelNom.Move(P(183), P(2), P(18), P(20));
  T_Prénom.Move(P(205), P(2), P(100), P(20));
  CmdSelPrénom.Move(P(306), P(2), P(18), P(20));
  Tx_PrénomAutres.Move(P(328), P(2), P(95), P(20));
  TxtIndice.Move(P(428), P(2), P(44), P(20));
  C_Nom.Move(P(473), P(2), P(20), P(20));
  C_Nom.SetCaption(">");
  CmdHisto.Move(P(495), P(2), P(20), P(20));
  CmdHisto.SetCaption("...");
  E_Indice.Move(P(518), P(5), P(36), P(16));
  CmdSelNom.SetCaption("?");
  CmdSelPrénom.SetCaption("?");

  // Sex, and the headings of the birth and death columns.
  Picture2.Move(P(64), P(25), P(260), P(20));
  Picture2.SetBorderStyle(0);
  // "Indéterminé" needs more room than the other two.
  constexpr double kSexes[][2] = {{0, 76}, {78, 76}, {156, 104}};
  for (int i = 0; i <= 2; ++i) {
    O_Sexe(i).SetContainer(&Picture2);
    O_Sexe(i).Move(P(kSexes[i][0]), P(1), P(kSexes[i][1]), P(18));
  }
  // The day-month boxes hold a qualified date ("avant 23 septembre").
  Etiquette(4).Move(P(132), P(48), P(80), P(14));
  Etiquette(3).Move(P(304), P(48), P(80), P(14));

  // Birth and death: label, weekday, day and month, year, place, place and event buttons.
  struct LigneDate {
    vb::Label& etiquette;
    vb::Label& jourSemaine;
    vb::TextBox& jour;
    vb::TextBox& annee;
    vb::TextBox& lieu;
    vb::CommandButton& choixLieu;
    vb::CommandButton& evenement;
  };
  const LigneDate dates[] = {{Etiquette(1), LblJourNaiss, TxtJNaiss, T_Naiss, TxtLieuNaiss, CmdLieuNaiss, CmdEvNaiss},
                             {Etiquette(2), LblJDécès, TxtJDécès, T_Décès, TxtLieuDécès, CmdLieuDécès, CmdEvDécès}};
  double y = P(62);
  for (const LigneDate& l : dates) {
    l.etiquette.Move(P(4), y + P(3), P(56), P(16));
    l.jourSemaine.Move(P(60), y + P(3), P(70), P(16));
    l.jourSemaine.SetAlignment(vb::vbRightJustify);
    l.jour.Move(P(132), y, P(132), P(20));
    l.annee.Move(P(265), y, P(38), P(20));
    l.annee.SetMaxLength(4);
    l.lieu.Move(P(304), y, P(196), P(20));
    l.choixLieu.Move(P(502), y, P(18), P(20));
    l.choixLieu.SetCaption("?");
    l.evenement.Move(P(522), y, P(30), P(20));
    l.evenement.SetCaption("Ev");
    y += P(22);
  }

  // Parents.
  Etiquette(5).Move(P(4), P(110), P(40), P(16));
  N_Père.Move(P(44), P(107), P(180), P(20));
  C_Rechpère.Move(P(225), P(107), P(16), P(20));
  C_Spère.Move(P(242), P(107), P(16), P(20));
  CmdCréPère.Move(P(259), P(107), P(16), P(20));
  Etiquette(6).Move(P(280), P(110), P(40), P(16));
  N_Mère.Move(P(320), P(107), P(180), P(20));
  C_Rechmère.Move(P(501), P(107), P(16), P(20));
  C_Smère.Move(P(518), P(107), P(16), P(20));
  CmdCréMère.Move(P(535), P(107), P(16), P(20));
  for (vb::CommandButton* b : {&C_Rechpère, &C_Rechmère}) b->SetCaption("?");
  for (vb::CommandButton* b : {&C_Spère, &C_Smère}) b->SetCaption("-");
  for (vb::CommandButton* b : {&CmdCréPère, &CmdCréMère}) b->SetCaption("+");

  // Unions.
  LblConjoints.Move(P(4), P(130), P(200), P(15));
  L_Conjoint.Move(P(4), P(145), P(250), P(56));
  C_Rechconjoint.Move(P(256), P(145), P(18), P(18));
  CmdCréConjoint.Move(P(256), P(164), P(18), P(18));
  C_Smar.Move(P(256), P(183), P(18), P(18));
  CmdMarUp.Move(P(236), P(130), P(18), P(15));
  CmdMarDown.Move(P(216), P(130), P(18), P(15));
  C_Rechconjoint.SetCaption("?");
  CmdCréConjoint.SetCaption("+");
  C_Smar.SetCaption("-");
  CmdMarUp.SetCaption("^");
  CmdMarDown.SetCaption("v");
  Etiquette(13).Move(P(4), P(205), P(52), P(16));
  Etiquette(11).Move(P(4), P(227), P(40), P(16));
  LblJMar.Move(P(56), P(205), P(60), P(16));
  LblJMar.SetAlignment(vb::vbRightJustify);
  TxtJMar.Move(P(118), P(202), P(70), P(20));
  T_Dmar.Move(P(190), P(202), P(40), P(20));
  T_Dmar.SetMaxLength(4);
  CmdEvMar.Move(P(234), P(202), P(40), P(20));
  CmdEvMar.SetCaption("Ev");
  Etiquette(12).Move(P(44), P(227), P(72), P(16));
  Etiquette(12).SetAlignment(vb::vbRightJustify);
  TxtLieuMar.Move(P(118), P(224), P(136), P(20));
  CmdLieuMar.Move(P(256), P(224), P(18), P(20));
  CmdLieuMar.SetCaption("?");

  // Children.
  LblEnfants.Move(P(282), P(130), P(200), P(15));
  L_Enfants.Move(P(282), P(145), P(250), P(99));
  CmdRechEnft.Move(P(534), P(145), P(18), P(18));
  CmdCréEnfant.Move(P(534), P(164), P(18), P(18));
  CmdSupEnft.Move(P(534), P(183), P(18), P(18));
  CmdRechEnft.SetCaption("?");
  CmdCréEnfant.SetCaption("+");
  CmdSupEnft.SetCaption("-");

  // The tabs, and the two bars under them.
  SSTab1.Move(0, P(247), P(555), P(78));
  SSTab1.SetTabsPerRow(8);
  SSTab1.SetFontSize(7);
  // Counted and marked captions are wider than an eighth of the row.
  SSTab1.SetStyle(vb::ssStylePropertyPage);
  const double haut = P(24);               // top of a page, under the tab strip
  const double largeur = P(551), hauteur = P(52);
  for (int k = 0; k <= 7; ++k) {
    if (k == 0 || k == 2) continue;
    SSTab1.Place(Onglet(k), k);
    Onglet(k).Move(P(2), haut, largeur, hauteur);
    Onglet(k).SetBorderStyle(0);
  }
  // Tabs 0 and 2: the rows slide inside their clipping box.
  struct Rangees {
    vb::PictureBox& boite;
    vb::Frame& cadre;
    vb::VScrollBar& defilement;
    vb::CommandButton& fenetre;
    int onglet;
  };
  const Rangees rangees[] = {{Picture1, Onglet(0), VscInd, CmdPnlMot, 0}, {Picture9, Onglet(2), VscMar, CmdPnlMotMar, 2}};
  for (const Rangees& r : rangees) {
    SSTab1.Place(r.boite, r.onglet);
    r.boite.Move(P(2), haut, P(511), hauteur);
    r.boite.SetBorderStyle(0);
    r.cadre.SetContainer(&r.boite);
    r.cadre.Move(0, 0, P(511), hauteur);
    r.cadre.SetBorderStyle(0);
    SSTab1.Place(r.defilement, r.onglet);
    r.defilement.Move(P(514), haut, P(16), hauteur);
    SSTab1.Place(r.fenetre, r.onglet);
    r.fenetre.Move(P(532), haut, P(20), P(20));
    r.fenetre.SetCaption("...");
  }
  // Row 0 of the data keyword rows; the other rows take its design.
  struct Ligne {
    vb::Label& nom;
    vb::Label& etiquette;
    vb::TextBox& jour;
    vb::TextBox& annee;
    vb::TextBox& valeur;
    vb::Label& jourSemaine;
    vb::CommandButton& choix;
    vb::CommandButton& evenement;
    vb::Frame& cadre;
  };
  const Ligne lignes[] = {
      {PnlInd(0), LblInd(0), TxtIndJ(0), TxtIndA(0), TxtIndL(0), LblIndJ(0), CmdIndSel(0), CmdIndEvt(0), Onglet(0)},
      {PnlMar(0), LblMar(0), TxtMarJ(0), TxtMarA(0), TxtMarL(0), LblMarJ(0), CmdMarSel(0), CmdMarEvt(0), Onglet(2)}};
  for (const Ligne& l : lignes) {
    for (vb::Control* c : std::initializer_list<vb::Control*>{&l.nom, &l.etiquette, &l.jour, &l.annee, &l.valeur,
                                                             &l.jourSemaine, &l.choix, &l.evenement})
      c->SetContainer(&l.cadre);
    l.nom.Move(P(2), P(3), P(96), P(16));
    l.jourSemaine.Move(P(98), P(3), P(60), P(16));
    l.jourSemaine.SetAlignment(vb::vbRightJustify);
    l.jour.Move(P(160), 0, P(70), kHauteurLigne - P(1));
    l.annee.Move(P(232), 0, P(40), kHauteurLigne - P(1));
    l.annee.SetMaxLength(4);
    l.etiquette.Move(P(274), P(3), P(36), P(16));
    l.valeur.Move(P(310), 0, P(150), kHauteurLigne - P(1));
    l.choix.Move(P(462), 0, P(18), kHauteurLigne - P(1));
    l.choix.SetCaption("?");
    l.evenement.Move(P(482), 0, P(26), kHauteurLigne - P(1));
    l.evenement.SetCaption("Ev");
  }
  // Tab 1: the person's notes; tab 3: the union's end year and notes.
  TxtInd.SetContainer(&Onglet(1));
  TxtInd.Move(0, 0, P(525), hauteur);
  C_Texte.SetContainer(&Onglet(1));
  C_Texte.Move(P(528), 0, P(22), P(22));
  Etiquette(10).SetContainer(&Onglet(3));
  Etiquette(10).Move(P(2), P(3), P(60), P(16));
  T_Fmar.SetContainer(&Onglet(3));
  T_Fmar.Move(P(62), 0, P(40), P(20));
  T_Fmar.SetMaxLength(4);
  TxtMar.SetContainer(&Onglet(3));
  TxtMar.Move(P(106), 0, P(420), hauteur);
  CmdTxtMar.SetContainer(&Onglet(3));
  CmdTxtMar.Move(P(528), 0, P(22), P(22));
  // Tab 4: siblings; tab 5: links; tab 6: events; tab 7: documents.
  GrdFratrie.SetContainer(&Onglet(4));
  GrdFratrie.Move(0, 0, largeur, hauteur);
  TxtLien.SetContainer(&Onglet(5));
  TxtLien.Move(0, 0, P(130), P(20));
  GrdLiens.SetContainer(&Onglet(5));
  GrdLiens.Move(P(132), 0, P(330), hauteur);
  struct Bouton {
    vb::CommandButton& b;
    const char* texte;
  };
  const Bouton liens[] = {{CmdRechLien, "?"}, {CmdCréLien, "+"}, {CmdSupLien, "-"}, {CmdLienUp, "^"}, {CmdLienDown, "v"}};
  double x = P(464);
  for (const Bouton& b : liens) {
    b.b.SetContainer(&Onglet(5));
    b.b.Move(x, 0, P(17), P(20));
    b.b.SetCaption(b.texte);
    x += P(17);
  }
  GrdEvts.SetContainer(&Onglet(6));
  GrdEvts.Move(0, 0, P(460), hauteur);
  const Bouton evenements[] = {{CmdCréEvt, "+"}, {CmdEditEvt, "..."}, {CmdSupEvt, "-"}, {CmdRechEvt, "?"}};
  x = P(464);
  for (const Bouton& b : evenements) {
    b.b.SetContainer(&Onglet(6));
    b.b.Move(x, 0, P(21), P(20));
    b.b.SetCaption(b.texte);
    x += P(21);
  }
  LstImage.SetContainer(&Onglet(7));
  LstImage.Move(0, 0, P(340), hauteur);
  Picture8.SetContainer(&Onglet(7));
  Picture8.Move(P(342), 0, P(60), hauteur);
  const Bouton documents[] = {{CmdCréImage, "+"}, {CmdDesImage, "..."}, {CmdVisuImage, "Voir"}, {CmdLstImage, "?"},
                              {CmdSuppImage, "-"}, {CmdImgUp, "^"}, {CmdImgDown, "v"}};
  x = P(404);
  for (const Bouton& b : documents) {
    b.b.SetContainer(&Onglet(7));
    b.b.Move(x, 0, P(21), P(20));
    b.b.SetCaption(b.texte);
    x += P(21);
  }

  // The message bar and the button bar, at the foot of the window.
  StatusBar1.SetAlign(vb::vbAlignBottom);
  Aide.SetAlign(vb::vbAlignBottom);
  Aide.Panels(1).SetAutoSize(1);
  // The nine buttons' texts fit the designed width in a smaller font.
  StatusBar1.SetFontSize(8);
  for (int i = 1; i <= 9; ++i) {
    StatusBar1.Panels(i).SetWidth(P(30));
    StatusBar1.Panels(i).SetAutoSize(1);
  }
  StatusBar1.Panels(9).SetText("Doublons");
  Noter_Etirements();
}

void FrmMisajour::Noter_Etirements() {
  const double demi = 0.5;
  auto ajouter = [this](vb::Control& c, double gauche, double largeur, double haut, double hauteur) {
    etirements_.push_back({&c, gauche, largeur, haut, hauteur});
  };
  // Birth and death: the places grow, their buttons follow.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&TxtLieuNaiss, &TxtLieuDécès}) ajouter(*c, 0, 1, 0, 0);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&CmdLieuNaiss, &CmdLieuDécès, &CmdEvNaiss, &CmdEvDécès})
    ajouter(*c, 1, 0, 0, 0);
  // Parents: half the width each.
  ajouter(N_Père, 0, demi, 0, 0);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&C_Rechpère, &C_Spère, &CmdCréPère, &Etiquette(6)})
    ajouter(*c, demi, 0, 0, 0);
  ajouter(N_Mère, demi, demi, 0, 0);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&C_Rechmère, &C_Smère, &CmdCréMère}) ajouter(*c, 1, 0, 0, 0);
  // Unions on the left half, children on the right; both grids take half
  // the extra height, the union's fields below follow.
  ajouter(L_Conjoint, 0, demi, 0, demi);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&C_Rechconjoint, &CmdCréConjoint, &C_Smar, &CmdMarUp,
                                                           &CmdMarDown})
    ajouter(*c, demi, 0, 0, 0);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Etiquette(13), &Etiquette(11), &LblJMar, &Etiquette(12)})
    ajouter(*c, 0, 0, demi, 0);
  ajouter(TxtJMar, 0, demi, demi, 0);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&T_Dmar, &CmdEvMar, &CmdLieuMar}) ajouter(*c, demi, 0, demi, 0);
  ajouter(TxtLieuMar, 0, demi, demi, 0);
  ajouter(LblEnfants, demi, 0, 0, 0);
  ajouter(L_Enfants, demi, demi, 0, demi);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&CmdRechEnft, &CmdCréEnfant, &CmdSupEnft})
    ajouter(*c, 1, 0, 0, 0);
  // The tabs take the rest: the other half of the height, the whole width.
  ajouter(SSTab1, 0, 1, demi, demi);
  // The frames of the keyword rows keep the height their rows give them.
  for (int k = 0; k <= 7; ++k) ajouter(Onglet(k), 0, 1, 0, k == 0 || k == 2 ? -1 : demi);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Picture1, &Picture9}) ajouter(*c, 0, 1, 0, demi);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&VscInd, &VscMar}) ajouter(*c, 1, 0, 0, demi);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&CmdPnlMot, &CmdPnlMotMar, &C_Texte, &CmdTxtMar, &Picture8})
    ajouter(*c, 1, 0, 0, 0);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&TxtInd, &TxtMar, &GrdFratrie, &GrdLiens, &GrdEvts, &LstImage})
    ajouter(*c, 0, 1, 0, demi);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&CmdRechLien, &CmdCréLien, &CmdSupLien, &CmdLienUp,
                                                           &CmdLienDown, &CmdCréEvt, &CmdEditEvt, &CmdSupEvt, &CmdRechEvt,
                                                           &CmdCréImage, &CmdDesImage, &CmdVisuImage, &CmdLstImage,
                                                           &CmdSuppImage, &CmdImgUp, &CmdImgDown})
    ajouter(*c, 1, 0, 0, 0);
  for (Etirement& e : etirements_) {
    e.x = e.c->Left();
    e.y = e.c->Top();
    e.l = e.c->Width();
    e.h = e.c->Height();
  }
}

void FrmMisajour::Etirer() {
  if (etirements_.empty()) return;
  const double dx = std::max(0.0, ScaleWidth() - kLargeurInterieure);
  const double dy = std::max(0.0, ScaleHeight() - kHauteurInterieure);
  // Whole pixels, as the designed places are.
  auto px = [](double t) { return P(std::round(t / vb::kTwipsPerPixel)); };
  for (const Etirement& e : etirements_)
    e.c->Move(px(e.x + e.gauche * dx), px(e.y + e.haut * dy), px(e.l + e.largeur * dx),
              e.hauteur < 0 ? e.c->Height() : px(e.h + e.hauteur * dy));
  Largeurs_Colonnes();
}

void FrmMisajour::Ajuster_Hauteur() {
  if (hauteurAjustee_ || !Visible()) return;
  hauteurAjustee_ = true;
  // The inner area is what the child window's frame leaves of it (its own
  // layout follows later).
  const double interieure = vb::ToTwips(window()->height());
  const double cadre = Height() - interieure;
  // The design's height and, where the main window has room, 150 pixels
  // more, which the grids and the tabs' pages share: the pages then show
  // their rows without scrolling at once. The window stays centred.
  double voulue = kHauteurInterieure;
  double zone = 0;
  if (const vb::MDIForm* principale = vb::TheMDIFrame()) {
    zone = principale->ScaleHeight();
    voulue = std::clamp(zone - cadre, kHauteurInterieure, kHauteurInterieure + P(150));
  }
  if (interieure >= voulue) return;
  const double haut = Top() - (voulue - std::max(interieure, kHauteurInterieure)) / 2;
  SetHeight(Height() + voulue - interieure);
  if (zone > 0) Move(Left(), std::max(0.0, std::min(haut, zone - Height())));
}

double FrmMisajour::Hauteur_BandeOnglets() const {
  const auto* bande = SSTab1.widget()->findChild<QTabBar*>();
  return bande ? vb::ToTwips(bande->height()) : 0;
}

// ---- loading -------------------------------------------------------------------

void FrmMisajour::Form_Load() {
  textes::Traduire_Feuille(*this);
  // The width of the design, centred in the main window, never above or left of it.
  SetWidth(kLargeurFenetre);
  SetKeyPreview(true);
  if (const vb::MDIForm* principale = vb::TheMDIFrame()) {
    // Before its first showing the window's inner area is not laid out yet:
    // it is the designed one.
    const double largeur = Visible() ? ScaleWidth() : kLargeurInterieure + P(150);
    const double hauteur = Visible() ? ScaleHeight() : kHauteurInterieure;
    double gauche = principale->ScaleWidth() / 2 - largeur / 2;
    double haut = principale->ScaleHeight() / 2 - hauteur / 2;
    Move(std::max(0.0, gauche), std::max(0.0, haut));
  }
  // No strike-through in the grids.
  for (vb::MSFlexGrid* g : {&L_Enfants, &L_Conjoint, &N_Père, &N_Mère, &GrdFratrie, &GrdLiens, &GrdEvts, &LstImage}) {
    QFont f = g->widget()->font();
    f.setStrikeOut(false);
    g->widget()->setFont(f);
  }
  Largeurs_Colonnes();
  // Tab captions.
  for (int t = 0; t <= 7; ++t) SSTab1.SetTabCaption(t, Libelle_Onglet(t));
  // The data keyword rows of the person, then of the union.
  Construire_Lignes(false);
  Construire_Lignes(true);
  Onglet(0).SetVisible(true);
  SSTab1.SetTab(0);
  SSTab1_Click(0);

  EnregistrerFicheEnCours = [this] { return C_Maj_Click(); };
  Remplir_GrilleEvenementsFiche = [this] { Remplir_GrilleEvenements(); };
  Remplir_GrilleDocumentsFiche = [this] { Remplir_GrilleDocuments(); };
  Reafficher_Fiche = [this] { Afficher_Personne(); };
}

void FrmMisajour::Largeurs_Colonnes() {
  // TW the width of a text in the window's font.
  auto TW = [this](const std::string& s) { return std::round(TextWidth(s)); };
  const double etoiles3 = TW("***"), etoiles20 = TW("********************"), etoiles16 = TW("****************");
  for (vb::MSFlexGrid* g : {&L_Enfants, &L_Conjoint, &N_Père, &N_Mère}) {
    g->SetColWidth(0, etoiles3);
    g->SetColWidth(1, std::round(g->Width() - etoiles20));
    g->SetColWidth(2, etoiles16);
    g->SetColAlignment(2, vb::flexAlignLeftBottom);
  }
  L_Conjoint.SetColWidth(3, 1);
  GrdFratrie.SetColWidth(0, 1);
  GrdFratrie.SetColWidth(1, etoiles3);
  GrdFratrie.SetColWidth(2, std::round(GrdFratrie.Width() - etoiles20));
  GrdFratrie.SetColWidth(3, etoiles16);
  GrdFratrie.SetColAlignment(3, vb::flexAlignLeftBottom);
  GrdLiens.SetColWidth(0, 1);
  GrdLiens.SetColWidth(1, TxtLien.Width());
  GrdLiens.SetColWidth(2, GrdLiens.Width() - TxtLien.Width());
  GrdEvts.SetColWidth(0, 1);
  GrdEvts.SetColWidth(1, TW("99/99/99999"));
  GrdEvts.SetColWidth(2, TW("999999999999999"));
  // The label takes what the date and the role leave beside a scroll bar:
  // the columns then fit the grid, which needs no horizontal one.
  GrdEvts.SetColWidth(3, std::round(GrdEvts.Width() - TW("99/99/99999999999999999999") - P(20)));
  LstImage.SetColWidth(0, 1);
  LstImage.SetColWidth(1, std::round(LstImage.Width() * 0.75));
  LstImage.SetColWidth(2, std::round(LstImage.Width() / 4));
  LstImage.SetColAlignment(2, vb::flexAlignLeftBottom);
}

void FrmMisajour::Construire_Lignes(bool mariage) {
  auto& nom = mariage ? PnlMar : PnlInd;
  auto& etiquette = mariage ? LblMar : LblInd;
  auto& jour = mariage ? TxtMarJ : TxtIndJ;
  auto& annee = mariage ? TxtMarA : TxtIndA;
  auto& valeur = mariage ? TxtMarL : TxtIndL;
  auto& jourSemaine = mariage ? LblMarJ : LblIndJ;
  auto& choix = mariage ? CmdMarSel : CmdIndSel;
  auto& evenement = mariage ? CmdMarEvt : CmdIndEvt;
  vb::VScrollBar& defilement = mariage ? VscMar : VscInd;
  vb::CommandButton& fenetre = mariage ? CmdPnlMotMar : CmdPnlMot;
  vb::Frame& cadre = Onglet(mariage ? 2 : 0);
  const std::string* codes = mariage ? CodesDonneesMariage : CodesDonneesIndividu;
  const std::string* affichage = mariage ? AffichageDonneesMariage : AffichageDonneesIndividu;
  const std::string* libelles = mariage ? LibellesDonneesMariage : LibellesDonneesIndividu;

  auto membres = [&](int k) {
    return std::array<vb::Control*, 8>{&nom(k),   &etiquette(k),   &jour(k),   &annee(k),
                                       &valeur(k), &jourSemaine(k), &choix(k), &evenement(k)};
  };
  for (vb::Control* c : membres(0)) c->SetVisible(false);
  defilement.SetVisible(false);
  const double h = valeur(0).Height();
  int derniere = 0;  // slots reached
  for (int i = 1; i <= 10; ++i) {
    if (codes[i] == " " || codes[i].empty()) {
      if (i == 1) fenetre.SetVisible(false);
      break;
    }
    const int k = i - 1;
    if (k > 0) {
      if (!nom.Exists(k)) {
        nom.Load(k), etiquette.Load(k), jour.Load(k), annee.Load(k), valeur.Load(k), jourSemaine.Load(k), choix.Load(k),
            evenement.Load(k);
      }
      for (vb::Control* c : membres(k)) c->SetContainer(&cadre);
      nom(k).SetTop(nom(k - 1).Top() + h);
      etiquette(k).SetTop(nom(k - 1).Top() + h);
      jourSemaine(k).SetTop(nom(k - 1).Top() + h);
      valeur(k).SetTop(valeur(k - 1).Top() + h);
      jour(k).SetTop(jour(k - 1).Top() + h);
      annee(k).SetTop(annee(k - 1).Top() + h);
      choix(k).SetTop(valeur(k).Top());
      evenement(k).SetTop(valeur(k).Top());
      if (nom(k).Top() + h > cadre.Top() + cadre.Height()) {
        cadre.SetHeight(nom(k).Top() + h);
        defilement.SetVisible(true);
      }
    }
    for (vb::Control* c : membres(k)) c->SetVisible(true);
    annee(k).SetToolTipText(Lire_Message(1323));
    jour(k).SetToolTipText(Lire_Message(1322));
    valeur(k).SetToolTipText(Lire_Message(1324));
    evenement(k).SetToolTipText(Lire_Message(1063));
    choix(k).SetToolTipText(Lire_Message(1325));
    derniere = i;
  }
  for (int i = 1; i <= derniere; ++i) {
    const int k = i - 1;
    nom(k).SetCaption(Convertir_CodeLibelle(libelles[i]));
    if (affichage[i] == "1") {
      etiquette(k).SetCaption(Etiquette(3).Caption());
      for (vb::Control* c : std::initializer_list<vb::Control*>{&etiquette(k), &choix(k), &evenement(k), &jour(k),
                                                               &valeur(k), &annee(k), &jourSemaine(k)})
        c->SetVisible(true);
      jour(k).ZOrder(0);
      valeur(k).ZOrder(0);
      annee(k).ZOrder(0);
    } else {
      etiquette(k).SetCaption("");
      etiquette(k).SetVisible(false);
      for (vb::Control* c : std::initializer_list<vb::Control*>{&evenement(k), &jourSemaine(k), &jour(k), &annee(k)})
        c->SetVisible(false);
      choix(k).SetVisible(true);
      valeur(k).SetVisible(true);
      valeur(k).SetLeft(jour(k).Left());
      valeur(k).SetWidth(choix(k).Left() - jour(k).Left());
      valeur(k).ZOrder(0);
    }
  }
}

void FrmMisajour::Form_Resize() {
  Etirer();
  const double T = SSTab1.Height(), S = Hauteur_BandeOnglets();
  for (int onglet : {0, 2}) {
    vb::VScrollBar& defilement = onglet == 0 ? VscInd : VscMar;
    if (!defilement.Visible()) continue;
    const double F = Onglet(onglet).Height();
    defilement.SetMax(static_cast<int>(std::lround(F - T + S)));
    defilement.SetSmallChange(static_cast<int>(std::lround((onglet == 0 ? TxtIndL(0) : TxtMarL(0)).Height())));
    defilement.SetLargeChange(static_cast<int>(std::lround(T - S)));
  }
}

// ---- the tabs, the bar, the keys, the closing ------------------------------------

void FrmMisajour::SSTab1_Click(int) {
  for (int k = 0; k <= 7; ++k) Onglet(k).SetVisible(false);
  Onglet(SSTab1.Tab()).SetVisible(true);
}

void FrmMisajour::StatusBar1_PanelClick(int index) {
  if (reconciliation_) return;
  switch (index) {
    case 1:
      Afficher_Precedent();
      break;
    case 2:
      Afficher_Suivant();
      break;
    case 3:
      C_Maj_Click();
      break;
    case 4:
      Supprimer_Personne();
      break;
    case 5:
      Ouvrir_Ascendants();
      break;
    case 6:
      Ouvrir_Descendants();
      break;
    case 7:
      Produire_FicheIndividuelle();
      break;
    case 8:
      Centrer_Famille();
      break;
    case 9:
      CmdDoublon();
      break;
    default:
      break;
  }
}

void FrmMisajour::Form_KeyPress(int& KeyAscii) {
  // Enter presses C_Maj while it is the default button (the platform does it).
  if (KeyAscii == vb::vbKeyEscape) Unload(vb::vbFormCode);
}

void FrmMisajour::Form_QueryUnload(int& Cancel, int) {
  // Not while a save drives the event windows.
  if (reconciliation_) {
    Cancel = 1;
    return;
  }
  // The pending-edit guard; a save that its checks refused keeps the window open.
  if (!Valider_FicheEnCours()) Cancel = 1;
}

void FrmMisajour::Form_Unload(int&) {
  ChampUsuel.Set(nullptr);
  EnregistrerFicheEnCours = nullptr;
  Remplir_GrilleEvenementsFiche = nullptr;
  Remplir_GrilleDocumentsFiche = nullptr;
  Reafficher_Fiche = nullptr;
}

// ---- help lines ----------------------------------------------------------------

void FrmMisajour::Ecrire_AidesLignes() {
  // Moving the mouse over a control writes its message into the main
  // window's help line; the elements of an array share their row 0's.
  const std::pair<int, std::vector<vb::Control*>> table[] = {
      {1005, {&C_Maj}},
      {1006, {&C_Nom}},
      {1008, {&C_Rechconjoint}},
      {1009, {&C_Rechmère}},
      {1010, {&C_Rechpère}},
      {1011, {&C_Smar}},
      {1012, {&C_Smère}},
      {1013, {&C_Spère}},
      {1015, {&C_Texte, &CmdTxtMar}},
      {1017, {&CmdCréConjoint}},
      {1018, {&CmdCréEnfant}},
      {1019, {&CmdCréImage}},
      {1020, {&CmdCréMère}},
      {1021, {&CmdCréPère}},
      {1022, {&CmdDesImage}},
      {1023, {&CmdLstImage}},
      {1025, {&CmdRechEnft}},
      {1026, {&CmdRechLien}},
      {1027, {&CmdSupEnft}},
      {1028, {&CmdSupLien}},
      {1029, {&CmdSuppImage}},
      {1030, {&CmdVisuImage}},
      {1031, {&E_Indice}},
      {1032, {&GrdLiens}},
      {1033, {&GrdFratrie}},
      {1034, {&L_Conjoint}},
      {1035, {&L_Enfants}},
      {1036, {&LstImage}},
      {1037, {&TxtInd}},
      {1038, {&TxtMar}},
      {1040, {&N_Père, &N_Mère}},
      {1041, {&T_Décès}},
      {1042, {&T_Dmar}},
      {1043, {&T_Fmar}},
      {1044, {&T_Naiss}},
      {1045, {&T_Nom}},
      {1046, {&T_Prénom}},
      {1047, {&Tx_PrénomAutres}},
      {1049, {&TxtJDécès}},
      {1050, {&TxtJNaiss}},
      {1051, {&TxtLien}},
      {1052, {&O_Sexe(0), &O_Sexe(1), &O_Sexe(2)}},
      {1053, {&TxtLieuNaiss}},
      {1054, {&TxtLieuDécès}},
      {1055, {&TxtMarL(0)}},
      {1056, {&TxtJMar}},
      {1057, {&CmdLienUp}},
      {1058, {&CmdLienDown}},
      {1059, {&CmdMarUp}},
      {1060, {&CmdMarDown}},
      {1061, {&CmdImgUp}},
      {1062, {&CmdImgDown}},
      {1063, {&CmdCréEvt, &CmdIndEvt(0), &CmdMarEvt(0)}},
      {1064, {&CmdEditEvt}},
      {1065, {&GrdEvts}},
      {1066, {&CmdCréLien}},
      {1068, {&CmdLieuNaiss, &CmdLieuDécès, &CmdLieuMar}},
      {1069, {&CmdSupEvt}},
      {1070, {&CmdEvNaiss, &CmdEvDécès, &CmdEvMar}},
      {1071, {&CmdHisto}},
      {1322, {&TxtIndJ(0), &TxtMarJ(0)}},
      {1323, {&TxtIndA(0), &TxtMarA(0)}},
      {1324, {&TxtIndL(0), &TxtLieuMar}},
      {1325, {&CmdIndSel(0)}},
      {1326, {&CmdSelNom}},
      {1327, {&CmdSelPrénom}},
      {1334, {&CmdPnlMot, &CmdPnlMotMar}},
  };
  for (const auto& [message, controles] : table)
    for (vb::Control* c : controles) c->SetHelpLine([n = message] { return Lire_Message(n); });
}
