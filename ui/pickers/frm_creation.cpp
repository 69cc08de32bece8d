/*
 * Builds an entry window in code and turns its fields into a new person record of the base. The
 * constructor creates the first element of each row array, then places, wires and annotates the
 * controls; Form_Load loads one row per individual keyword code; Form_Resize fits the height and
 * applies the Tag. Enter or the second toolbar button leads to Valider_Creation, which checks the
 * fields, takes the next number, stores the person, inserts it in the sort order and indexes the
 * text built by Texte_Personne. Form_Load sets lignes_, and Texte_Personne relies on it to read
 * just the rows that exist.
 */
#include "ui/pickers/frm_creation.h"

#include <QGuiApplication>
#include <QScreen>

#include "base/base_file.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/code_table.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/ui/form_ways.h"
#include "ui/main/choix_valeur.h"
#include "ui/pickers/regles_saisie.h"
#include "ui/pickers/textes_fiche.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// The layout constants are pixels while Move takes twips, so they go through P; bare numbers such
// as 15 and 30 further down are twips already.
constexpr double P(double pixels) { return pixels * vb::kTwipsPerPixel; }

// The columns of the window, in pixels: label, day-month, year, place or
// value, picker button.
constexpr double kLargeur = 472, kLigne = 21;
constexpr double kXEtiquette = 6, kXJour = 80, kXAnnee = 164, kXLieu = 208, kXBouton = 446;
constexpr double kLJour = 82, kLAnnee = 42, kLBouton = 20;
// The top of the fixed fields, under the tool bar.
constexpr double kYNoms = 34, kYSexe = 60, kYEntetes = 86, kYNaiss = 104, kYDeces = 128, kYLignes = 154;

// An unused slot of the code tables may hold an empty string or a single blank; both end the rows.
bool Code_Vide(const std::string& code) { return code.empty() || code == " "; }

}  // namespace

void Installer_FrmCréation() {
  vb::RegisterForm("FrmCréation", [] { return new FrmCréation(); });
}

FrmCréation::FrmCréation() : vb::Form("FrmCréation") {
  SetCaption("Création rapide");
  Toolbar1.SetAlign(vb::vbAlignTop);
  // The buttons are numbered from 1 in the order they are added, and Toolbar1_ButtonClick tells
  // them apart by that index.
  Toolbar1.Add(-1, "Abandon").SetToolTipText("Fermer sans créer");
  Toolbar1.Add(-1, "Sauve").SetToolTipText("Créer la personne");
  Toolbar1.ButtonClick = [this](vb::Button& b) { Toolbar1_ButtonClick(b); };
  for (int i = 0; i <= 2; ++i) O_Sexe.Add(i);
  // Element 0 of each array must exist before Placer_Controles indexes it; Form_Load adds the
  // further rows.
  PnlInd.Add(0), TxtIndJ.Add(0), TxtIndA.Add(0), TxtIndL.Add(0), CmdIndSel.Add(0);
  Placer_Controles();
  Brancher_Saisie();
  Ecrire_Aides();
}

void FrmCréation::Placer_Controles() {
  Move(vb::kKeep, vb::kKeep, P(kLargeur), P(kYLignes + 40));
  Etiquette1.Move(P(kXEtiquette), P(kYNoms + 3), P(70), P(16));
  Etiquette1.SetCaption("Noms");
  T_Nom.Move(P(kXJour), P(kYNoms), P(126), P(kLigne));
  CmdSelNom.Move(P(kXJour + 127), P(kYNoms), P(18), P(kLigne));
  T_Prénom.Move(P(kXJour + 149), P(kYNoms), P(110), P(kLigne));
  CmdSelPrénom.Move(P(kXJour + 260), P(kYNoms), P(18), P(kLigne));
  // The width is what remains up to the right edge of the picker column: 446 + 20 - 80 - 282 = 104
  // pixels.
  Tx_PrénomAutres.Move(P(kXJour + 282), P(kYNoms), P(kXBouton + kLBouton - kXJour - 282), P(kLigne));

  Picture3.Move(P(kXJour), P(kYSexe), P(330), P(22));
  Picture3.SetBorderStyle(0);
  const char* sexes[] = {"Homme", "Femme", "Indéterminé"};
  for (int i = 0; i <= 2; ++i) {
    // The options sit inside the frame, so their positions count from its corner: 0, 110 and 220
    // pixels across its 330. Disabling the frame in Form_Resize locks all three.
    O_Sexe(i).SetContainer(&Picture3);
    O_Sexe(i).Move(P(110 * i), P(2), P(105), P(18));
    O_Sexe(i).SetCaption(sexes[i]);
  }

  Label3.Move(P(kXJour), P(kYEntetes), P(kLJour + kLAnnee), P(16));
  Label1.Move(P(kXLieu), P(kYEntetes), P(200), P(16));
  struct Rangee {
    vb::Label& etiquette;
    vb::TextBox &jour, &annee, &lieu;
    vb::CommandButton& bouton;
    double y;
  };
  for (const Rangee& r : {Rangee{E_Naiss, TxtJNaiss, T_Naiss, TxtLieuNaiss, CmdLieuNaiss, kYNaiss},
                          Rangee{E_Décès, TxtJDécès, T_Décès, TxtLieuDécès, CmdLieuDécès, kYDeces}}) {
    r.etiquette.Move(P(kXEtiquette), P(r.y + 3), P(70), P(16));
    r.jour.Move(P(kXJour), P(r.y), P(kLJour), P(kLigne));
    r.annee.Move(P(kXAnnee), P(r.y), P(kLAnnee), P(kLigne));
    r.annee.SetMaxLength(4);
    r.lieu.Move(P(kXLieu), P(r.y), P(kXBouton - kXLieu - 2), P(kLigne));
    r.bouton.Move(P(kXBouton), P(r.y), P(kLBouton), P(kLigne));
  }
  for (vb::CommandButton* b : {&CmdSelNom, &CmdSelPrénom, &CmdLieuNaiss, &CmdLieuDécès}) b->SetCaption("...");

  // Row 0 of the keyword rows, inside the row panel; the others are loaded
  // under it.
  Picture4.Move(0, P(kYLignes), P(kLargeur), 30);
  Picture4.SetBorderStyle(0);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&PnlInd(0), &TxtIndJ(0), &TxtIndA(0), &TxtIndL(0),
                                                           &CmdIndSel(0)}) {
    c->SetContainer(&Picture4);
    c->SetVisible(false);
  }
  // The first row starts 15 twips down, half of the panel's base height of 30, so 15 twips also
  // remain under the last row.
  PnlInd(0).Move(P(kXEtiquette), 15 + P(3), P(kXJour - kXEtiquette - 4), P(16));
  TxtIndJ(0).Move(P(kXJour), 15, P(kLJour), P(kLigne));
  TxtIndA(0).Move(P(kXAnnee), 15, P(kLAnnee), P(kLigne));
  TxtIndA(0).SetMaxLength(4);
  TxtIndL(0).Move(P(kXLieu), 15, P(kXBouton - kXLieu - 2), P(kLigne));
  CmdIndSel(0).Move(P(kXBouton), 15, P(kLBouton), P(kLigne));
  CmdIndSel(0).SetCaption("...");
}

void FrmCréation::Brancher_Saisie() {
  // Names keep their caret when converted on leaving; places and values not.
  auto convertir = [](vb::TextBox& boite, const std::string* reglage, const char* genre, bool nom) {
    // The handlers hold the address of the setting, so they use the value it has when the event
    // fires, not the one at construction.
    boite.Change = [&boite, reglage, genre] { Convertir_EnSaisie(boite, *reglage, genre); };
    boite.LostFocus = [&boite, reglage, genre, nom] { Convertir_EnSortie(boite, *reglage, genre, nom); };
  };
  convertir(T_Nom, &ConversionNom, "N", true);
  convertir(T_Prénom, &ConversionPrenom, "P", true);
  convertir(Tx_PrénomAutres, &ConversionPrenom, "P", true);
  convertir(TxtLieuNaiss, &ConversionLieu, "N", false);
  convertir(TxtLieuDécès, &ConversionLieu, "N", false);
  for (auto [jour, annee] : {std::pair{&TxtJNaiss, &T_Naiss}, std::pair{&TxtJDécès, &T_Décès}})
    jour->LostFocus = [jour, annee] {
      Prendre_Annee(*jour, *annee);
      Reecrire_JourMois(*jour);
    };
  // Only row 0 exists at this point. Wire is used so that the handlers also reach the rows that
  // Form_Load loads later.
  TxtIndA.Wire([](vb::TextBox& annee) { annee.GotFocus = [&annee] { Selectionner_EnEntree(annee); }; });
  TxtIndJ.Wire([](vb::TextBox& jour) {
    jour.GotFocus = [&jour] { Selectionner_EnEntree(jour); };
    jour.LostFocus = [&jour] { Reecrire_JourMois(jour); };
  });
  TxtIndL.Wire([convertir](vb::TextBox& valeur) {
    convertir(valeur, &ConversionLieu, "N", false);
    valeur.GotFocus = [&valeur] { Selectionner_EnEntree(valeur); };
  });
  // The pickers of the values already in the base.
  CmdSelNom.Click = [this] { Choisir_Valeur(T_Nom, "|", LectureValeur::Nom); };
  CmdSelPrénom.Click = [this] { Choisir_Valeur(T_Prénom, "¶", LectureValeur::Prenom); };
  CmdLieuNaiss.Click = [this] { Choisir_Valeur(TxtLieuNaiss, "$"); };
  CmdLieuDécès.Click = [this] { Choisir_Valeur(TxtLieuDécès, "~"); };
  CmdIndSel.Wire([this](vb::CommandButton& b) {
    // Row i belongs to code i + 1, as the code tables are used from 1: the button of row 0 offers
    // the values of CodesDonneesIndividu[1].
    b.Click = [this, i = b.Index()] { Choisir_Valeur(TxtIndL(i), CodesDonneesIndividu[i + 1]); };
  });
}

void FrmCréation::Ecrire_Aides() {
  const std::pair<vb::Control*, int> aides[] = {
      {&CmdLieuNaiss, 1068}, {&CmdLieuDécès, 1068}, {&CmdSelNom, 1326},      {&CmdSelPrénom, 1327},
      {&O_Sexe(0), 1052},    {&O_Sexe(1), 1052},    {&O_Sexe(2), 1052},      {&T_Naiss, 1044},
      {&T_Décès, 1041},      {&T_Nom, 1045},        {&T_Prénom, 1046},       {&Tx_PrénomAutres, 1047},
      {&TxtJNaiss, 1050},    {&TxtJDécès, 1049},    {&TxtLieuNaiss, 1053},   {&TxtLieuDécès, 1054}};
  for (auto [controle, message] : aides) controle->SetHelpLine([message] { return Lire_Message(message); });
  auto aide = [](int message) { return [message] { return Lire_Message(message); }; };
  TxtIndA.Wire([aide](vb::TextBox& c) { c.SetHelpLine(aide(1323)); });
  TxtIndJ.Wire([aide](vb::TextBox& c) { c.SetHelpLine(aide(1322)); });
  TxtIndL.Wire([aide](vb::TextBox& c) { c.SetHelpLine(aide(1324)); });
  CmdIndSel.Wire([aide](vb::CommandButton& c) { c.SetHelpLine(aide(1325)); });
}

void FrmCréation::Form_Load() {
  textes::Traduire_Feuille(*this);
  SetKeyPreview(true);
  Picture4.SetHeight(30);
  const double h = TxtIndJ(0).Height();
  lignes_ = 0;
  // The rows stop at the first blank code, or after ten: with codes 1, 2 and 4 filled, the loop
  // ends at i = 2 with two rows and code 4 is not shown.
  for (int i = 0; i < 10 && !Code_Vide(CodesDonneesIndividu[i + 1]); ++i) {
    if (i > 0) {
      PnlInd.Load(i), CmdIndSel.Load(i), TxtIndJ.Load(i), TxtIndA.Load(i), TxtIndL.Load(i);
      for (vb::Control* c : std::initializer_list<vb::Control*>{&PnlInd(i), &CmdIndSel(i), &TxtIndJ(i), &TxtIndA(i),
                                                               &TxtIndL(i)})
        c->SetContainer(&Picture4);
      TxtIndJ(i).SetTop(TxtIndJ(i - 1).Top() + TxtIndJ(i - 1).Height());
      TxtIndA(i).SetTop(TxtIndA(i - 1).Top() + TxtIndA(i - 1).Height());
      TxtIndL(i).SetTop(TxtIndL(i - 1).Top() + TxtIndL(i - 1).Height());
      // The label steps by the height of the text box, not by its own smaller one, so it keeps its
      // 3 pixel offset from row to row.
      PnlInd(i).SetTop(PnlInd(i - 1).Top() + TxtIndJ(i - 1).Height());
      CmdIndSel(i).SetTop(TxtIndL(i).Top());
    }
    for (vb::Control* c : std::initializer_list<vb::Control*>{&PnlInd(i), &CmdIndSel(i), &TxtIndJ(i), &TxtIndA(i),
                                                             &TxtIndL(i)})
      c->SetVisible(true);
    Picture4.SetHeight(Picture4.Height() + h);
    lignes_ = i + 1;
  }
  Ajuster_Hauteur();
  for (int i = 0; i < lignes_; ++i) {
    PnlInd(i).SetCaption(Convertir_CodeLibelle(LibellesDonneesIndividu[i + 1]));
    if (AffichageDonneesIndividu[i + 1] == "1") {
      for (vb::Control* c : std::initializer_list<vb::Control*>{&TxtIndA(i), &TxtIndJ(i), &TxtIndL(i)}) {
        c->SetVisible(true);
        c->ZOrder(0);
      }
    } else {
      // Without a date the value box starts at the left edge of the day box and is widened to end
      // 30 twips before the button.
      TxtIndA(i).SetVisible(false);
      TxtIndJ(i).SetVisible(false);
      TxtIndL(i).Move(TxtIndJ(i).Left(), vb::kKeep, CmdIndSel(i).Left() - 30 - TxtIndJ(i).Left());
    }
  }
}

// The rows' panel, then 30 twips, then the frame: what the outer height has
// more than the inner one, which the inner area tells only once the window
// is shown.
void FrmCréation::Ajuster_Hauteur() {
  const double interieure = Picture4.Top() + Picture4.Height() + 30;
  if (ScaleHeight() == interieure) return;
  // While the window is hidden the frame counts as 0, so the call from Form_Load leaves it out and
  // the first visible resize adds it.
  const double cadre = Visible() ? std::max(0.0, Height() - ScaleHeight()) : 0.0;
  Move(vb::kKeep, vb::kKeep, vb::kKeep, interieure + cadre);
  if (QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect zone = ecran->geometry();
    Move(std::max(0.0, (vb::ToTwips(zone.width()) - Width()) / 2),
         std::max(0.0, (vb::ToTwips(zone.height()) - Height()) / 2));
  }
}

void FrmCréation::Form_Resize() {
  if (!hauteurAjustee_ && Visible()) {
    // The flag is set before the call because Ajuster_Hauteur resizes the window, which can lead
    // back here.
    hauteurAjustee_ = true;
    Ajuster_Hauteur();
  }
  std::string tag = Tag();
  // The surname is cut from the Tag once used, or a later resize would overwrite what the user has
  // typed since: "Homme/Martin" puts Martin in the box and leaves "Homme".
  if (const size_t p = tag.find('/'); p != std::string::npos) {
    T_Nom.SetText(tag.substr(p + 1));
    tag.erase(p);
    SetTag(tag);
    T_Prénom.SetFocus();
  }
  if (tag == "Homme" || tag == "Femme") {
    Picture3.SetEnabled(false);
    O_Sexe(tag == "Homme" ? 0 : 1).SetValue(true);
  }
}

void FrmCréation::Toolbar1_ButtonClick(vb::Button& Button) {
  if (Button.Index() == 2) Valider_Creation();
  else if (Button.Index() == 1) Unload();
}

void FrmCréation::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) {
    KeyAscii = 0;
    Valider_Creation();
  } else if (KeyAscii == 27) {
    KeyAscii = 0;
    Unload();
  }
}

// Builds the person's text from the boxes: names and places on the first line, then one line per
// filled row. Martin, Jean, born at Saint Malo gives "|Martin ¶Jean $Saint.Malo"; the blank inside
// the place becomes a dot, since blanks separate the elements. Valider_Creation must have split
// the names before this is called.
std::string FrmCréation::Texte_Personne() {
  std::string texte = "|" + Calculer_CleNom(vb::Trim(T_Nom.Text()));
  std::string prenom = vb::Trim(T_Prénom.Text());
  if (!prenom.empty()) {
    if (MotClePrenom != "1")
      for (char& c : prenom)
        if (c == ' ') c = '.';
    texte += " ¶" + prenom;
  }
  if (!TxtLieuNaiss.Text().empty()) texte += " $" + Coder_Cle(vb::Trim(TxtLieuNaiss.Text()));
  if (!TxtLieuDécès.Text().empty()) texte += " ~" + Coder_Cle(vb::Trim(TxtLieuDécès.Text()));
  texte += "\r\n";
  for (int i = 0; i < lignes_; ++i) {
    if (TxtIndA(i).Text().empty() && TxtIndJ(i).Text().empty() && TxtIndL(i).Text().empty()) continue;
    std::string annee = TxtIndA(i).Text();
    // Element_DateMotCle brings its own leading blank and adds nothing for an empty date: 12/3 and
    // 1850 give "Profession 12/3/1850", while a value alone under code P gives "Profession
    // PMarin".
    texte += LibellesDonneesIndividu[i + 1] + Element_DateMotCle(TxtIndJ(i).Text(), annee);
    if (!TxtIndL(i).Text().empty()) texte += " " + CodesDonneesIndividu[i + 1] + Coder_Cle(vb::Trim(TxtIndL(i).Text()));
    texte += "\r\n";
  }
  return Texte_Protege(texte);
}

void FrmCréation::Valider_Creation() {
  // Enter does not take the focus from a box, so the dates are checked again here: 3/9/1852 typed
  // as the birth day still gets its year moved to T_Naiss. A refusal ends the call before a number
  // is used.
  if (!Verifier_JourMois(TxtJNaiss, T_Naiss) || !Verifier_JourMois(TxtJDécès, T_Décès)) return;
  // Tested after the dates, since the check above may have filled in the year. A missing year is
  // only reported; without a return, the creation goes on.
  if (T_Naiss.Text().empty()) {
    vb::MsgBox(Lire_Message(620), vb::vbInformation);
    T_Naiss.SetFocus();
  }
  // This refusal must come before NumeroMaxPersonne is raised, because callers take a higher
  // number as the sign that a person was made.
  if (T_Nom.Text().empty() && T_Prénom.Text().empty()) {
    vb::MsgBox(Lire_Message(621), vb::vbOKOnly);
    T_Nom.SetFocus();
    return;
  }
  {
    vb::Hourglass sablier;
    const int32_t n = ++NumeroMaxPersonne;
    Maj_DebordementPersonnes(n - 1);
    if (DeCujus1 != 0) NumerosDeCujus1.resize(static_cast<size_t>(n) + 1, 0);
    if (DeCujus2 != 0) NumerosDeCujus2.resize(static_cast<size_t>(n) + 1, 0);
    std::string nom = T_Nom.Text(), prenom = T_Prénom.Text(), autres = Tx_PrénomAutres.Text();
    Deplacer_PointsVirgules(nom, prenom, autres);
    // The split names go back into the boxes because the identity and Texte_Personne both read
    // them from there; "X;A" typed as the surname becomes surname X and first name A.
    Tx_PrénomAutres.SetText(autres);
    T_Prénom.SetText(prenom);
    T_Nom.SetText(nom);
    Ecrire_Identite(n, Composer_Identite(vb::Trim(T_Nom.Text()), vb::Trim(T_Prénom.Text()),
                                         vb::Trim(Tx_PrénomAutres.Text()), vb::Trim(TxtJNaiss.Text()),
                                         vb::Trim(TxtJDécès.Text())));
    for (int i = 0; i <= 2; ++i)
      if (O_Sexe(i).Value()) Ecrire_Sexe(n, i == 0 ? "H" : i == 1 ? "F" : "I");
    Ecrire_AnneeNaissance(n, T_Naiss.Text());
    Ecrire_AnneeDeces(n, T_Décès.Text());
    Ecrire_Pere(n, 0);
    Ecrire_Mere(n, 0);
    Ecrire_TextePersonne(n, "");
    for (auto ecrire : {&::Ecrire_EnfantsPersonne, &::Ecrire_UnionsPersonne, &::Ecrire_DocumentsPersonne,
                        &::Ecrire_LiensPersonne, &::Ecrire_EvenementsPersonne})
      ecrire(n, "");
    // The rank is worked out once the name and years are stored, because the order can depend on
    // them, and before the count includes n.
    const int32_t r = Calculer_RangInsertion(n);
    ++NbPersonnesTriees;
    Maj_TriPersonnes(r, n, "A");
    TriPersonnesModifie = "1";
    const std::string texte = Texte_Personne();
    // The former text given here is the empty one stored above for n; the new text is stored only
    // after the index update.
    Maj_IndexPersonne(n, "", texte);
    Ecrire_TextePersonne(n, texte);
  }
  Unload();
}
