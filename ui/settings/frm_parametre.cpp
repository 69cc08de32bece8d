/*
 * Builds the settings window in code and fills it from the program's shared settings. The
 * constructor creates the pages, places the controls on them and only then wires the events;
 * Form_Load later copies the settings into the controls and makes the remaining tab buttons. One
 * page is visible at a time, chosen by TitreOnglet_Click. The chart page shows one of four
 * layouts, the one numbered by PresentationAffichee, which Option1_Click changes and
 * Afficher_Presentation displays. Enregistrer_FenetreParametre makes the window known by its name.
 */
#include "ui/settings/frm_parametre.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "base/base_file.h"
#include "base/event_types.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/charsets.h"
#include "common/code_table.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/ui/form_ways.h"
#include "ui/main/barre_outils.h"
#include "ui/main/geneanet_commande.h"
#include "ui/main/mdi_form1.h"
#include "ui/pickers/frm_texte.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr double kTaillePolice = 8;
// The pages take the left of the window, the column of tab buttons the rest.
constexpr double kLargeurPage = FrmParametre::kLargeur - FrmParametre::kLargeurOnglet;
constexpr int32_t kBlanc = 0xFFFFFF;
constexpr const char* kSeparateur = "_____________";
// Stands for a separator both in the Icones setting and in the item data of the two toolbar lists.
// Unlike a button's number it may occur several times on the bar.
constexpr int kSeparateurIcones = 99;

// The page each tab button shows: tab 7 the event types, tab 8 the files.
constexpr int kPageDuTab[] = {0, 1, 2, 3, 4, 5, 7, 6};
// The captions of the tab buttons (0: the literal "GEDCOM").
constexpr int kTitresOnglets[] = {308, 249, 323, 283, 284, 0, 643, 359};

// The part tags of a displayed name, those of the data keywords last.
constexpr const char* kPartiesNom[] = {"BIRN", "FNAM", "OFNM", "FATN", "MOTN", "NUMB", "NICK",
                                       "SURN", "TITL", "NPFX", "NSFX", "SPFX", "GIVN"};
// Counts the leading entries of kPartiesNom, up to "NUMB", that Charger_Listes offers without
// looking at the keywords; a tag put among them would shift this limit.
constexpr int kPartiesToujoursOffertes = 6;

void Dans(vb::Control& c, vb::Control& conteneur, double left, double top, double width, double height) {
  // The container comes first, because the position that follows counts from its corner.
  c.SetContainer(&conteneur);
  c.Move(left, top, width, height);
}

// A label showing the value of an up-down control, with a white box.
void Valeur_Boite(vb::Label& l) {
  l.SetBackColor(kBlanc);
  l.SetBorderStyle(1);
  l.SetAlignment(vb::vbCenter);
}

// The control starts at its lowest value; Poser_Valeur puts the stored one in later and needs the
// range set here for its clamping.
void Regler(vb::UpDown& ud, vb::Label& buddy, int min, int max, int pas) {
  ud.SetMin(min);
  ud.SetMax(max);
  ud.SetIncrement(pas);
  ud.SetValue(min);
  ud.SetBuddyControl(&buddy);
}

// Sets the label of an up-down control; the control takes the value the
// label shows (within its range), so that its arrows step from it.
void Poser_Valeur(vb::Label& label, vb::UpDown& ud, const std::string& texte) {
  // In a range of 1 to 60, the text "90" sets the control to 60 while the label keeps "90". The
  // caption is written last, so the label ends on the given text even if the control writes its
  // own value into it.
  const double v = std::clamp(vb::Val(texte), double(ud.Min()), double(ud.Max()));
  ud.SetValue(static_cast<int>(std::lround(v)));
  label.SetCaption(texte);
}

void Cocher(vb::CheckBox& c, bool coche) { c.SetValue(coche ? vb::vbChecked : vb::vbUnchecked); }

// The element an option-button group shows for a stored value: the element
// of `valeurs` equal to it, `defaut` for any other value.
int Element(const std::string& valeur, std::initializer_list<const char*> valeurs, int defaut) {
  // The order of `valeurs` is that of the buttons, not of the values: with {"1", "2", "0"}, the
  // value "0" gives element 2.
  int i = 0;
  for (const char* v : valeurs) {
    if (valeur == v) return i;
    ++i;
  }
  return defaut;
}

// Arrows of the symbol font on the list-moving buttons.
void Fleche(vb::CommandButton& b, const char* caractere) {
  // The captions are single bytes that look like arrows only in this font, so the constructor
  // leaves these buttons out when it sets the common size.
  b.SetFontName("Wingdings");
  b.SetCaption(caractere);
}
constexpr const char* kGauche = "\xEF";
constexpr const char* kDroite = "\xF0";
constexpr const char* kHaut = "\xF1";
constexpr const char* kBas = "\xF2";

}  // namespace

FrmParametre::FrmParametre() : vb::Form("FrmParametre") {
  SetCaption("Paramètres");
  SetBorderStyle(vb::vbFixedDialog);
  MnuValider.SetCaption("&Valider");
  MnuQuitter.SetCaption("&Quitter");
  // Has to come before the other Placer_ methods, each of which looks up its page in Onglet.
  Placer_Pages();
  Placer_General();
  Placer_Noms();
  Placer_Barre();
  Placer_Presentations();
  Placer_Couleurs();
  Placer_Gedcom();
  Placer_Fichiers();
  Placer_Evenements();
  // Reaches only the controls that exist by now, so it follows the placing. The arrow buttons are
  // told apart by the font that Fleche gave them.
  for (vb::Control* c : Controls())
    if (c->FontName() != "Wingdings") c->SetFontSize(kTaillePolice);
  Brancher_Evenements();
  Brancher_Listes();
  Centrer();
}

// The eight pages lie on top of each other and start hidden; Form_Load shows the first one. Pages
// count from 0, tab buttons from 1.
void FrmParametre::Placer_Pages() {
  for (int i = 0; i <= 7; ++i) {
    vb::PictureBox& page = Onglet.Add(i);
    page.Move(0, 0, kLargeurPage, kHauteur);
    page.SetVisible(false);
  }
  // The first tab button; the load makes the seven others from it.
  CadreOnglets.Move(kLargeurPage, 0, kLargeurOnglet, kHauteur);
  Dans(TitreOnglet.Add(1), CadreOnglets, 0, 0, kLargeurOnglet, kHauteur / 8);
}

// The numbers given to Panel3D are shared by the whole window, not counted by page: this page
// takes 9, 2, 1, 6, 12 and 5. A new frame needs a number that no other page uses.
void FrmParametre::Placer_General() {
  vb::PictureBox& page = Onglet(0);
  vb::Frame& parente = Panel3D.Add(9);
  Dans(parente, page, 120, 60, 3960, 720);
  Dans(LblParenté, parente, 150, 300, 2880, 240);
  Dans(TxtGenParenté, parente, 3060, 270, 450, 285);
  Dans(UDGenParenté, parente, 3510, 255, 240, 315);
  // Form_Load clamps the stored depth to this range for the arrows, so a depth above 30 still
  // shows as stored but steps from 30.
  Regler(UDGenParenté, TxtGenParenté, 2, 30, 1);

  vb::Frame& sauve = Panel3D.Add(2);
  Dans(sauve, page, 120, 840, 3960, 720);
  Dans(LblFreq, sauve, 150, 300, 2880, 240);
  Dans(TxtSauve, sauve, 3060, 270, 450, 285);
  Dans(UDSauve, sauve, 3510, 255, 240, 315);
  Regler(UDSauve, TxtSauve, 1, 60, 1);
  for (vb::Label* l : {&TxtGenParenté, &TxtSauve}) Valeur_Boite(*l);

  vb::Frame& generations = Panel3D.Add(1);
  Dans(generations, page, 120, 1620, 3960, 1320);
  // The rows stand at 270, 525, 780 and 1035; the last ends at 1275, just inside the frame's
  // height of 1320. A fifth would need a taller frame.
  for (int i = 0; i < 4; ++i) Dans(ChkGen.Add(i), generations, 150, 270 + 255 * i, 3660, 240);

  vb::Frame& fenetres = Panel3D.Add(6);
  Dans(fenetres, page, 120, 3000, 3960, 1080);
  // The order of this array is the order of the boxes from top to bottom.
  vb::CheckBox* cases[] = {&ChkFenetre, &ChkAide, &ChkBarre};
  for (int i = 0; i < 3; ++i) Dans(*cases[i], fenetres, 150, 270 + 255 * i, 3660, 240);

  vb::Frame& tri = Panel3D.Add(12);
  Dans(tri, page, 120, 4140, 3960, 1080);
  for (int i = 0; i < 3; ++i) Dans(ChkTri.Add(i), tri, 150, 270 + 255 * i, 3660, 240);

  vb::Frame& particules = Panel3D.Add(5);
  Dans(particules, page, 4200, 60, 3900, 5160);
  Dans(LstParticule, particules, 150, 270, 2040, 4740);
  Dans(TxtParticule, particules, 2310, 270, 1440, 315);
  Dans(ChkPartNom, particules, 2310, 690, 1440, 240);
  Dans(ChkPartPrénom, particules, 2310, 960, 1440, 240);
  Dans(CmdAjtParticule, particules, 2310, 1350, 1440, 360);
  Dans(CmdSupParticule, particules, 2310, 1800, 1440, 360);
  ChkPartNom.SetCaption("Noms");
  ChkPartPrénom.SetCaption("Prénoms");
  // A new particle applies to both until the user says otherwise.
  ChkPartNom.SetValue(vb::vbChecked);
  ChkPartPrénom.SetValue(vb::vbChecked);
  CmdAjtParticule.SetCaption("Ajouter");
  CmdSupParticule.SetCaption("Supprimer");
}

void FrmParametre::Placer_Noms() {
  vb::PictureBox& page = Onglet(1);
  vb::Frame& conversion = Panel3D.Add(13);
  Dans(conversion, page, 120, 60, 7980, 1500);
  // Each option group goes with the number of the frame that holds it; Form_Load sets the three
  // groups by the same rule.
  const std::pair<vb::ControlArray<vb::OptionButton>*, int> groupes[] = {
      {&ChkCnvNom, 14}, {&ChkCnvPrénom, 15}, {&ChkCnvLieu, 16}};
  for (int g = 0; g < 3; ++g) {
    vb::Frame& cadre = Panel3D.Add(groupes[g].second);
    // The frames start at 120, 2730 and 5340, and the last ends at 7830, inside the outer width of
    // 7980.
    Dans(cadre, conversion, 120 + 2610 * g, 240, 2490, 1140);
    for (int i = 0; i < 3; ++i) Dans(groupes[g].first->Add(i), cadre, 150, 270 + 255 * i, 2250, 240);
  }
  // The place conversion keeps these captions in every language.
  const char* lieux[] = {"Tout majuscules", "Initiales seulement", "Pas de conversion"};
  for (int i = 0; i < 3; ++i) ChkCnvLieu(i).SetCaption(lieux[i]);

  vb::Frame& mots = Panel3D.Add(11);
  Dans(mots, page, 120, 1620, 7980, 1080);
  Dans(ChkMotCléNom, mots, 150, 270, 7680, 240);
  for (int i = 0; i < 2; ++i) Dans(OptMPrénom.Add(i), mots, 150, 525 + 255 * i, 7680, 240);

  // The left list holds the parts shown in a name, in order, and the right one those that can be
  // added. The buttons between them point the way an entry moves: left to add, right to remove.
  // The up and down arrows stand beside the list whose order counts.
  vb::Frame& ordre = Panel3D.Add(8);
  Dans(ordre, page, 120, 2760, 7980, 2940);
  Dans(CmdNomUp, ordre, 150, 900, 375, 375);
  Dans(CmdNomDown, ordre, 150, 1320, 375, 375);
  Dans(LstNomAff, ordre, 645, 270, 3240, 2520);
  Dans(CmdAjtNom, ordre, 4005, 900, 435, 375);
  Dans(CmdSupNom, ordre, 4005, 1320, 435, 375);
  Dans(LstNomDisp, ordre, 4560, 270, 3240, 2520);
  Fleche(CmdNomUp, kHaut);
  Fleche(CmdNomDown, kBas);
  Fleche(CmdAjtNom, kGauche);
  Fleche(CmdSupNom, kDroite);
}

// Laid out like the name parts: the bar's own entries on the left with the ordering arrows, the
// buttons not on the bar on the right.
void FrmParametre::Placer_Barre() {
  vb::PictureBox& page = Onglet(2);
  vb::Frame& barre = Panel3D.Add(26);
  Dans(barre, page, 120, 60, 7980, 5640);
  Dans(Etiquette.Add(0), barre, 645, 270, 3240, 240);
  Dans(LstBarre, barre, 645, 540, 3240, 4920);
  Dans(CmdBarreUp, barre, 150, 1800, 375, 375);
  Dans(CmdBarreDown, barre, 150, 2220, 375, 375);
  Dans(CmdAjoutBarre, barre, 4005, 1800, 435, 375);
  Dans(CmdSuppBarre, barre, 4005, 2220, 435, 375);
  Dans(Etiquette.Add(1), barre, 4560, 270, 3240, 240);
  Dans(LstIcones, barre, 4560, 540, 3240, 4920);
  Fleche(CmdBarreUp, kHaut);
  Fleche(CmdBarreDown, kBas);
  Fleche(CmdAjoutBarre, kGauche);
  Fleche(CmdSuppBarre, kDroite);
}

void FrmParametre::Placer_Presentations() {
  vb::PictureBox& page = Onglet(3);
  vb::Frame& choix = Panel3D.Add(0);
  Dans(choix, page, 120, 60, 2880, 1380);
  // Design captions, the same in every language.
  const char* legendes[] = {"Option 2+1", "Option 4+2", "Option 6+3", "Option 8+4"};
  // Element i stands for layout i + 1, as Form_Load and Option1_Click both reckon.
  for (int i = 0; i < 4; ++i) {
    Dans(Option1.Add(i), choix, 150, 270 + 255 * i, 2580, 240);
    Option1(i).SetCaption(legendes[i]);
  }

  vb::Frame& police = Panel3D.Add(20);
  Dans(police, page, 3120, 60, 4980, 1740);
  // Tall enough for the largest size it is shown in.
  Dans(Tx_Police, police, 150, 300, 4680, 600);
  Dans(LblTaille, police, 150, 1110, 2280, 240);
  LblTaille.SetCaption("Taille des caractères");
  Dans(Tx_Taille, police, 2460, 1080, 450, 285);
  Dans(UDTaille, police, 2910, 1065, 240, 315);
  Regler(UDTaille, Tx_Taille, 5, 20, 1);

  Dans(Etiquette.Add(2), page, 270, 1950, 2280, 240);
  Dans(TxCase, page, 2580, 1920, 450, 285);
  Dans(UDCase, page, 3030, 1905, 240, 315);
  // The arrows move by 8, but a stored value need not be a multiple of 8: Poser_Valeur takes any
  // value from 8 to 128, and a 20 then steps to 28.
  Regler(UDCase, TxCase, 8, 128, 8);
  Dans(Co_Prop, page, 270, 2370, 4500, 240);
  for (vb::Label* l : {&Tx_Taille, &TxCase}) Valeur_Boite(*l);
}

void FrmParametre::Placer_Couleurs() {
  vb::PictureBox& page = Onglet(4);
  vb::Frame& cadres = Panel3D.Add(24);
  Dans(cadres, page, 120, 60, 2580, 1380);
  vb::CommandButton* boutonsCadre[] = {&MnuCadreHomme, &MnuCadreFemme, &MnuCadreIndéterminé};
  for (int i = 0; i < 3; ++i) Dans(*boutonsCadre[i], cadres, 150, 270 + 360 * i, 2280, 330);

  vb::Frame& textes = Panel3D.Add(23);
  Dans(textes, page, 2820, 60, 2580, 1380);
  vb::CommandButton* boutonsPolice[] = {&MnuPoliceHomme, &MnuPoliceFemme, &MnuPoliceIndéterminé};
  for (int i = 0; i < 3; ++i) Dans(*boutonsPolice[i], textes, 150, 270 + 360 * i, 2280, 330);

  vb::Frame& fond = Panel3D.Add(25);
  Dans(fond, page, 5520, 60, 2580, 1380);
  Dans(MnuFond, fond, 150, 270, 2280, 330);
  Dans(MnuImage, fond, 150, 630, 2280, 330);
  Dans(ChkDégradé, fond, 150, 1020, 2280, 240);

  // The three sample boxes are children of this picture, so they are seen against the chosen
  // background, plain or graded.
  Dans(Picture1, page, 120, 1560, 7980, 4080);
  Picture1.SetBorderStyle(1);
  vb::Label* exemples[] = {&PnlHomme, &PnlFemme, &PnlIndéterminé};
  for (int i = 0; i < 3; ++i) {
    // The samples start at 540, 3060 and 5580; the last ends at 7740, within the picture's width
    // of 7980.
    Dans(*exemples[i], Picture1, 540 + 2520 * i, 1500, 2160, 900);
    exemples[i]->SetAlignment(vb::vbCenter);
    exemples[i]->SetBorderStyle(1);
  }
}

void FrmParametre::Placer_Gedcom() {
  vb::PictureBox& page = Onglet(5);
  vb::Frame& auteur = Panel3D.Add(28);
  Dans(auteur, page, 120, 60, 7980, 3300);
  Dans(TxtAuteur, auteur, 150, 270, 7680, 315);
  Dans(LblAdresse, auteur, 150, 690, 3000, 240);
  Dans(TxtAdresse, auteur, 150, 960, 7680, 2220);

  vb::Frame& exporter = Panel3D.Add(29);
  Dans(exporter, page, 120, 3480, 3900, 1380);
  vb::CheckBox* contenus[] = {&ChkRelations, &ChkEvénements, &ChkDocuments};
  for (int i = 0; i < 3; ++i) Dans(*contenus[i], exporter, 150, 270 + 255 * i, 3600, 240);

  vb::Frame& jeu = Panel3D.Add(4);
  Dans(jeu, page, 4140, 3480, 3960, 1380);
  // The button order differs from the stored values: Form_Load gives button 0 to "1" and button 1
  // to "0".
  for (int i = 0; i < 4; ++i) Dans(ChkExport.Add(i), jeu, 150, 270 + 255 * i, 3660, 240);
  // Design captions: the first two take their texts from the catalogue.
  const char* jeux[] = {"ANSI", "ASCII", "ANSEL", "HTML"};
  for (int i = 0; i < 4; ++i) ChkExport(i).SetCaption(jeux[i]);
}

void FrmParametre::Placer_Fichiers() {
  vb::PictureBox& page = Onglet(6);
  // One line of the page: a title, its box and the button that opens a file dialog. A null `choix`
  // means a path that is only typed, as for the working folder.
  struct Ligne {
    vb::Label* titre;
    vb::TextBox* texte;
    vb::CommandButton* choix;
  };
  const Ligne lignes[] = {{&LblTravail, &TxtTravail, nullptr},
                          {&PnlGénéanet, &TxtGénéanet, &CmdGeneanet},
                          {&PnlCom, &TxtCom, &CmdCommune},
                          {&PnlAide, &TxtAide, &CmdHelp}};
  for (int i = 0; i < 4; ++i) {
    // The lines start at 240, 1140, 2040 and 2940; the box and its button are set below the title
    // of their line.
    const double y = 240 + 900 * i;
    Dans(*lignes[i].titre, page, 120, y, 7860, 240);
    Dans(*lignes[i].texte, page, 120, y + 270, 7260, 315);
    if (lignes[i].choix) {
      Dans(*lignes[i].choix, page, 7440, y + 255, 540, 345);
      lignes[i].choix->SetCaption("...");
    }
  }
}

void FrmParametre::Placer_Evenements() {
  vb::PictureBox& page = Onglet(7);
  Dans(LstEvt, page, 120, 120, 2760, 5040);
  Dans(TxtEvt, page, 120, 5265, 1560, 315);
  Dans(CmdEvtAjt, page, 1740, 5235, 375, 375);
  Dans(CmdEvtMaj, page, 2130, 5235, 375, 375);
  Dans(CmdEvtSup, page, 2520, 5235, 375, 375);

  Dans(GrdRole, page, 3000, 120, 5100, 3600);
  GrdRole.SetCols(3);
  GrdRole.SetFixedCols(0);
  // Row 0 is the heading, to which Form_Load fits the columns; no role is in the grid yet.
  GrdRole.SetRows(1);
  Dans(Label1, page, 3000, 3900, 600, 240);
  Dans(TxtRole, page, 3600, 3870, 2400, 315);
  Dans(ChkRole, page, 6120, 3900, 1980, 240);
  ChkRole.SetCaption("Rôle principal");
  // The options start at 3600, 4260 and 4920; the third is wider because it carries a written
  // caption.
  for (int i = 0; i < 3; ++i) Dans(OptRole.Add(i), page, 3600 + 660 * i, 4320, i < 2 ? 600 : 1500, 315);
  OptRole(2).SetCaption("Indifférent");
  Dans(CmdRoleAjt, page, 3600, 4800, 375, 375);
  Dans(CmdRoleMaj, page, 4005, 4800, 375, 375);
  Dans(CmdRoleSup, page, 4410, 4800, 375, 375);
}

void FrmParametre::Brancher_Evenements() {
  MnuQuitter.Click = [this] { MnuQuitter_Click(); };
  MnuValider.Click = [this] { MnuValider_Click(); };

  // The six colour buttons share one routine. Each passes its sample box, the shared colour it
  // changes, true for a frame colour or false for a text colour, and a message number common to
  // both buttons of the same sample.
  MnuCadreHomme.Click = [this] { Choisir_Couleur(PnlHomme, CouleurCadreHomme, true, 660); };
  MnuCadreFemme.Click = [this] { Choisir_Couleur(PnlFemme, CouleurCadreFemme, true, 662); };
  MnuCadreIndéterminé.Click = [this] { Choisir_Couleur(PnlIndéterminé, CouleurCadreIndetermine, true, 664); };
  MnuPoliceHomme.Click = [this] { Choisir_Couleur(PnlHomme, CouleurPoliceHomme, false, 660); };
  MnuPoliceFemme.Click = [this] { Choisir_Couleur(PnlFemme, CouleurPoliceFemme, false, 662); };
  MnuPoliceIndéterminé.Click = [this] { Choisir_Couleur(PnlIndéterminé, CouleurPoliceIndetermine, false, 664); };
  MnuFond.Click = [this] { MnuFond_Click(); };
  ChkDégradé.Click = [this] { ChkDégradé_Click(); };
  MnuImage.Click = [this] { MnuImage_Click(); };
  // Puts the chosen font on the whole frame, as Afficher_Presentation does, so that the choice is
  // seen at once.
  Tx_Police.Click = [this] { Panel3D(20).SetFontName(Tx_Police.Text()); };

  LstEvt.Click = [this] { LstEvt_Click(); };
  CmdEvtAjt.Click = [this] { CmdEvtAjt_Click(); };
  CmdEvtMaj.Click = [this] { CmdEvtMaj_Click(); };
  CmdEvtSup.Click = [this] { CmdEvtSup_Click(); };
  GrdRole.Click = [this] { GrdRole_Click(); };
  CmdRoleAjt.Click = [this] { CmdRoleAjt_Click(); };
  CmdRoleMaj.Click = [this] { CmdRoleMaj_Click(); };
  CmdRoleSup.Click = [this] { CmdRoleSup_Click(); };

  // The handler asks the button for its index at the click, so the same code serves each element
  // of the array.
  TitreOnglet.Wire([this](vb::OptionButton& b) { b.Click = [this, &b] { TitreOnglet_Click(b.Index()); }; });
  Option1.Wire([this](vb::OptionButton& b) { b.Click = [this, &b] { Option1_Click(b.Index()); }; });
  CmdCommune.Click = [this] { CmdCommune_Click(); };
  CmdHelp.Click = [this] { CmdHelp_Click(); };
  CmdGeneanet.Click = [this] { CmdGeneanet_Click(); };

  textes::Poser_LignesAide({{&ChkAide, 1220},         {&ChkBarre, 1219},        {&TxtGenParenté, 1237},
                            {&TxtSauve, 1240},        {&LstParticule, 1239},    {&TxtParticule, 1238},
                            {&CmdAjtParticule, 1232}, {&CmdSupParticule, 1233}, {&ChkMotCléNom, 1234},
                            {&LstNomAff, 1329},       {&LstNomDisp, 1328},      {&CmdAjtNom, 1331},
                            {&CmdSupNom, 1331},       {&CmdNomUp, 1332},        {&CmdNomDown, 1333},
                            {&LstBarre, 1242},        {&LstIcones, 1241},       {&CmdAjoutBarre, 1243},
                            {&CmdSuppBarre, 1244},    {&CmdBarreUp, 1245},      {&CmdBarreDown, 1245},
                            {&TxCase, 1255},          {&Tx_Taille, 1124},       {&Co_Prop, 1120},
                            {&MnuPoliceHomme, 1253},  {&MnuPoliceFemme, 1252},  {&MnuPoliceIndéterminé, 1254},
                            {&MnuCadreHomme, 1248},   {&MnuCadreFemme, 1247},   {&MnuCadreIndéterminé, 1249},
                            {&ChkDégradé, 1246},      {&MnuFond, 1250},         {&MnuImage, 1251}});
  // The option-button groups: one line for every element.
  const std::pair<vb::ControlArray<vb::OptionButton>*, int32_t> groupes[] = {
      {&ChkGen, 1231}, {&ChkTri, 1224}, {&Option1, 1122}, {&ChkExport, 1221}};
  // Goes through the elements that exist, so the groups must have been filled by the Placer_
  // methods first.
  for (auto [groupe, message] : groupes)
    for (int i : groupe->Indexes()) textes::Poser_LignesAide({{&(*groupe)(i), message}});
}

void FrmParametre::Centrer() {
  // The difference between outer and inner size is what the borders, title and menu take. Added to
  // the design size, it gives an inner area of exactly kLargeur by kHauteur. The centring needs a
  // second Move because it uses the outer size that results from this one.
  Move(0, 0, kLargeur + (Width() - ScaleWidth()), kHauteur + (Height() - ScaleHeight()));
  Move((vb::ScreenWidth() - Width()) / 2, (vb::ScreenHeight() - Height()) / 2);
}

void FrmParametre::Form_Activate() {
  // Shown, the window knows the room its menu bar takes.
  Centrer();
}

std::string FrmParametre::Texte_Icone(int n) {
  // Numbers below 7 sit two places further in the image list: 0 is image 2 and 6 is image 8. From
  // 7 on the number is the image itself, so 8 is image 8 too, the same button as 6.
  const int image = n < 7 ? n + 2 : n;
  if (MDIForm1* principale = FenetrePrincipale()) return principale->ImageList1.Tag(image);
  // Without the main window (a test), the catalogue's own texts.
  if (catalogue_.Count() == 0) barre::Charger_Catalogue(catalogue_);
  return catalogue_.Tag(image);
}

void FrmParametre::Form_Load() {
  textes::Traduire_Feuille(*this);
  // The roles' grid: the main-role mark and the sex show their headings
  // whole, the role takes what is left beside a scroll bar.
  GrdRole.SetColWidth(1, 0);
  GrdRole.SetColWidth(2, 0);
  for (int c = 1; c <= 2; ++c) GrdRole.FitColumnTo(c, 0);
  GrdRole.SetColWidth(0, GrdRole.Width() - GrdRole.ColWidth(1) - GrdRole.ColWidth(2) - 360);
  Centrer();
  Poser_Valeur(TxtSauve, UDSauve, std::to_string(FrequenceSauvegarde));

  // The font list has to be filled before Afficher_Presentation, which looks up the layout's font
  // in it.
  Remplir_ListePolices();
  for (const std::string& police : ListePolices) Tx_Police.AddItem(police);

  // The sense is reversed: "1" in BarreMenus clears the box and anything else ticks it. Assistant
  // below works in the same way, BarreFenetres directly.
  Cocher(ChkBarre, BarreMenus != "1");
  Cocher(ChkFenetre, BarreFenetres == "1");
  // "1", "2" and "0" choose buttons 0, 1 and 2; any other value falls back to button 1.
  ChkTri(Element(ModeTri, {"1", "2", "0"}, 1)).SetValue(true);
  ChkExport(Element(JeuCaracteres, {"1", "0", "2", "3"}, 1)).SetValue(true);
  Poser_Valeur(TxtGenParenté, UDGenParenté, std::to_string(MaximumRechercheParente));
  const std::pair<vb::ControlArray<vb::OptionButton>*, const std::string*> conversions[] = {
      {&ChkCnvNom, &ConversionNom}, {&ChkCnvPrénom, &ConversionPrenom}, {&ChkCnvLieu, &ConversionLieu}};
  // "1" chooses button 0, "2" button 1 and an empty setting button 2, which for places reads "Pas
  // de conversion". An unknown value is shown as button 1.
  for (auto [groupe, valeur] : conversions) (*groupe)(Element(*valeur, {"1", "2", ""}, 1)).SetValue(true);
  if (TypePresentation >= 1 && TypePresentation <= 4) ChkGen(TypePresentation - 1).SetValue(true);

  Charger_Listes();

  OptMPrénom(Element(MotClePrenom, {"0", "1"}, 0)).SetValue(true);
  Cocher(ChkMotCléNom, MotCleNom == "1");
  Cocher(ChkAide, Assistant != "1");

  // Outside 1 to 4 no button is chosen and PresentationAffichee keeps its value, which
  // Afficher_Presentation then uses as its index.
  if (TypePresentation >= 1 && TypePresentation <= 4) {
    Option1(TypePresentation - 1).SetValue(true);
    PresentationAffichee = TypePresentation;
  }
  Afficher_Presentation();

  // The colours come before the gradient, which is painted from them.
  Picture1.SetBackColor(CouleurFond);
  // In each pair the text colour comes first, then the frame colour, which is the background of
  // the sample.
  const std::pair<vb::Label*, std::pair<int32_t, int32_t>> exemples[] = {
      {&PnlHomme, {CouleurPoliceHomme, CouleurCadreHomme}},
      {&PnlFemme, {CouleurPoliceFemme, CouleurCadreFemme}},
      {&PnlIndéterminé, {CouleurPoliceIndetermine, CouleurCadreIndetermine}}};
  for (auto [exemple, couleurs] : exemples) {
    exemple->SetForeColor(couleurs.first);
    exemple->SetBackColor(couleurs.second);
  }
  Cocher(ChkDégradé, Degrade == "1");

  // The toolbar: the bar's entries in order, then the others and a separator.
  // A setting with an entry out of bounds is shown as the default bar.
  for (std::string reste = IconesLues(Icones); !reste.empty();) {
    // Takes one number off the front at each turn. A list "3,99,8,6" gives button 3, a separator
    // and button 6 once: the 8 is turned into 6, and the 6 after it is already there.
    const size_t virgule = reste.find(',');
    const std::string morceau = reste.substr(0, virgule);
    reste = virgule == std::string::npos ? std::string() : reste.substr(virgule + 1);
    int n = vb::CInt(vb::Val(morceau));
    // 8 names the same button as 6 (the couple search, on the default bar):
    // it stays on the bar under 6, once.
    if (n == 8) n = 6;
    bool dejaLa = false;
    // The test on the separator skips this search for it, so that repeated separators all stay on
    // the bar.
    for (int j = 0; j < LstBarre.ListCount() && n != kSeparateurIcones && !dejaLa; ++j)
      dejaLa = LstBarre.ItemData(j) == n;
    if (dejaLa) continue;
    if (n == kSeparateurIcones) {
      LstBarre.AddItem(kSeparateur);
      LstBarre.SetItemData(LstBarre.NewIndex(), kSeparateurIcones);
    } else if (n != 7 && n != 8 && n >= 0 && n <= barre::kNombreIcones) {
      // A number the catalogue does not have is left out, as 7 is (the
      // toolbar shows no button for it).
      LstBarre.AddItem(Texte_Icone(n));
      LstBarre.SetItemData(LstBarre.NewIndex(), n);
    }
  }
  for (int i = 0; i <= barre::kNombreIcones; ++i) {
    // 7 has no button and 8 is the same one as 6, so neither is offered; otherwise the couple
    // search could be added a second time.
    if (i == 7 || i == 8) continue;
    bool surLaBarre = false;
    for (int j = 0; j < LstBarre.ListCount() && !surLaBarre; ++j) surLaBarre = LstBarre.ItemData(j) == i;
    if (surLaBarre) continue;
    LstIcones.AddItem(Texte_Icone(i));
    LstIcones.SetItemData(LstIcones.NewIndex(), i);
  }
  // Offered whatever the bar holds, since a separator can be used more than once.
  LstIcones.AddItem(kSeparateur);
  LstIcones.SetItemData(LstIcones.NewIndex(), kSeparateurIcones);

  TxtAuteur.SetText(Auteur);
  // The eight address lines count from 1 and are joined by seven line breaks, empty lines
  // included, so each line keeps its place in the box.
  std::string adresse = Adresse[1];
  for (int i = 2; i <= 8; ++i) adresse.append("\r\n").append(Adresse[i]);
  TxtAdresse.SetText(adresse);
  // A flag stored as -1, the Basic value of True, becomes 1, the value of a ticked box; 0 stays 0.
  ChkRelations.SetValue(std::abs(ExportRelations));
  ChkEvénements.SetValue(std::abs(ExportEvenements));
  ChkDocuments.SetValue(std::abs(ExportDocuments));

  for (int r = 1; r <= TableTypesEvenements.Derniere(); ++r) {
    const std::string& type = TableTypesEvenements(0, r);
    if (type.empty()) continue;
    LstEvt.AddItem(Convertir_CodeLibelle(type));
    // The entry keeps its row in the table, as empty rows are left out of the list: with row 2
    // empty, row 3 is the second entry but carries 3.
    LstEvt.SetItemData(LstEvt.NewIndex(), r);
  }

  TxtAide.SetText(FichierAide);
  TxtCom.SetText(vb::GetSetting(kAppReglages, kSectionDefaut, "Fichier Communes"));
  TxtGénéanet.SetText(vb::GetSetting(kAppReglages, kSectionDefaut, "Généanet"));
  // The default folder is only put in the box when no folder has been stored.
  if (TxtGénéanet.Text().empty()) TxtGénéanet.SetText(Dossier_GeneanetParDefaut());
  TxtTravail.SetText(DossierTravail);

  // The window's inner size is that of its design (the window is not
  // shown yet, so it cannot measure it).
  const double hauteur = kHauteur / 8;
  for (int k = 1; k <= 8; ++k) {
    // Button 1 was placed by the constructor and must not be loaded again; the others are made
    // here.
    vb::OptionButton& tab = k == 1 ? TitreOnglet(1) : TitreOnglet.Load(k);
    tab.SetHeight(hauteur);
    tab.SetTop(hauteur * (k - 1));
    // Counted from the column's own left edge, this puts the right side of the button on the right
    // side of the window. A button as wide as the column gets 0.
    tab.SetLeft(kLargeur - CadreOnglets.Left() - tab.Width());
    tab.SetVisible(true);
    const int message = kTitresOnglets[k - 1];
    tab.SetCaption(message ? Lire_Message(message) : std::string("GEDCOM"));
  }
  // The first page is shown directly as well, without relying on the tab button's click for it.
  Onglet(0).SetVisible(true);
  TitreOnglet(1).SetValue(true);
}

// Fills the particle list and the two lists of name parts. It adds to the lists without clearing
// them, so it is meant for lists that are still empty, as on loading.
void FrmParametre::Charger_Listes() {
  for (size_t i = 1; i < Particules.size(); ++i) {
    std::string entree = Particules[i];
    entree.append(" (");
    // Particles count from 1. A mark is added only when its flag is 1: "de" for both names reads
    // "de (NP)", for neither "de ()". The size tests cover flag lists shorter than the particle
    // list.
    if (i < ParticulesNom.size() && ParticulesNom[i] == 1) entree.append("N");
    if (i < ParticulesPrenom.size() && ParticulesPrenom[i] == 1) entree.append("P");
    entree.append(")");
    LstParticule.AddItem(entree);
  }

  for (int i = 1; i <= 10 && !AffichageNom[i].empty(); ++i) LstNomAff.AddItem(Convertir_CodeLibelle(AffichageNom[i]));
  for (int t = 0; t < static_cast<int>(std::size(kPartiesNom)); ++t) {
    const std::string tag = kPartiesNom[t];
    // A part is offered when the first empty slot is reached without meeting it. With "GIVN" and
    // "SURN" in slots 1 and 2 and slot 3 empty, "BIRN" is offered and "SURN" is not. When all ten
    // slots are taken, no empty one is met and nothing is offered.
    bool trouve = false, videAtteint = false;
    for (int i = 1; i <= 10; ++i) {
      if (AffichageNom[i] == tag) {
        trouve = true;
        break;
      }
      if (AffichageNom[i].empty()) {
        videAtteint = true;
        break;
      }
    }
    if (trouve || !videAtteint) continue;
    bool offert = t < kPartiesToujoursOffertes;
    // The remaining parts are offered only if one of the ten personal data keywords carries their
    // tag.
    for (int k = 1; k <= 10 && !offert; ++k) offert = LibellesDonneesIndividu[k] == tag;
    if (offert) LstNomDisp.AddItem(Convertir_CodeLibelle(tag));
  }
}

// Puts the stored values of the current layout in the controls, over whatever they showed.
// PresentationAffichee must be set before, as it is the index into the font, size, cell and
// proportional settings.
void FrmParametre::Afficher_Presentation() {
  const int L = PresentationAffichee;
  bool trouvee = false;
  for (int i = 0; i < Tx_Police.ListCount() && !trouvee; ++i) {
    if (Tx_Police.List(i) != PoliceNiveau[L]) continue;
    Tx_Police.SetListIndex(i);
    // The entry already chosen: its text again over a name typed since.
    if (Tx_Police.Text() != PoliceNiveau[L]) Tx_Police.SetText(PoliceNiveau[L]);
    Panel3D(20).SetFontName(PoliceNiveau[L]);
    trouvee = true;
  }
  // A font the screen lacks still shows its name, so that a validation
  // keeps it for this layout rather than the font shown before.
  if (!trouvee) Tx_Police.SetText(PoliceNiveau[L]);
  Poser_Valeur(Tx_Taille, UDTaille, vb::CStr(TaillePoliceNiveau[L]));
  // The name is shown in the layout's own size, which is why the box was placed so tall.
  Tx_Police.SetFontSize(TaillePoliceNiveau[L]);
  Poser_Valeur(TxCase, UDCase, std::to_string(NombreCasesNiveau[L]));
  Cocher(Co_Prop, ProportionnelNiveau[L] == "1");
}

void FrmParametre::Option1_Click(int Index) {
  // Buttons count from 0 and layouts from 1, so the third button shows layout 3. The number
  // changes before the display, which reads it.
  PresentationAffichee = static_cast<int16_t>(Index + 1);
  Afficher_Presentation();
}

void FrmParametre::TitreOnglet_Click(int Index) {
  for (int i = 0; i <= 7; ++i) Onglet(i).SetVisible(false);
  // Tab 7 shows page 7 and tab 8 page 6; the other tabs show the page one below their number.
  Onglet(kPageDuTab[Index - 1]).SetVisible(true);
  // Tab 5 is the colour page; its display is refreshed once the page is visible.
  if (Index == 5) Montrer_Couleurs();
}

namespace {

// The file-open dialog of the three choosers; "" when cancelled.
std::string Choisir_Fichier(const std::string& propose, const std::string& filtre) {
  vb::FileDialogRequest demande;
  demande.fileName = propose;
  demande.filter = filtre;
  demande.title = Lire_Message(256);
  // A name that does not exist yet is accepted too, so the callers get a path that may lead to no
  // file.
  demande.fileMustExist = false;
  return vb::Messages().GetOpenFileName(demande);
}

}  // namespace

void FrmParametre::CmdCommune_Click() {
  const std::string choisi = Choisir_Fichier(TxtCom.Text(), "Base communes (*.tvx) |*.tvx");
  // A cancelled dialog gives an empty name, and the box keeps its path.
  if (!choisi.empty()) TxtCom.SetText(choisi);
}

void FrmParametre::CmdHelp_Click() {
  const std::string choisi = Choisir_Fichier(TxtAide.Text(), "HTML compilé (*.chm) |*.chm");
  if (!choisi.empty()) TxtAide.SetText(choisi);
}

void FrmParametre::CmdGeneanet_Click() {
  // The box holds only the folder, so the script's name is added for the dialog and taken off
  // again from the answer.
  const std::string choisi = Choisir_Fichier(std::string(TxtGénéanet.Text()).append("/ged2gen.pl"),
                                             "généanet (ged2gen.pl;ged2gen.bat) |ged2gen.pl;ged2gen.bat");
  if (choisi.empty()) return;
  // The converter's folder: the path up to the first of its two file names,
  // in this very case.
  const size_t pl = choisi.find("/ged2gen.pl"), bat = choisi.find("/ged2gen.bat");
  // A name not found gives npos, the largest value, so the smaller of the two is the one found:
  // "/opt/gen/ged2gen.bat" leaves "/opt/gen". With neither name in the path the result is npos and
  // the box stays as it is.
  const size_t fin = std::min(pl, bat);
  if (fin == std::string::npos) return;
  TxtGénéanet.SetText(choisi.substr(0, fin));
}

void FrmParametre::MnuQuitter_Click() { Unload(); }

// Registers a maker under the window's name, so that other code can open it without knowing its
// class. It has to run before the window is first asked for by that name.
void Enregistrer_FenetreParametre() {
  vb::RegisterForm("FrmParametre", [] { return new FrmParametre; });
}
