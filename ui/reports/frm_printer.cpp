#include "ui/reports/frm_printer.h"

#include <QWidget>

#include <string>

#include "base/index.h"
#include "common/report_options.h"
#include "platform/runtime.h"
#include "ui/reports/donnees_graphe.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr double kTaillePolice = 8;
// The inner area of the two columns of frames.
constexpr double kLargeur = 7320, kHauteur = 3960;
constexpr int32_t kBlanc = 0xFFFFFF;

void Dans(vb::Control& c, vb::Control& conteneur, double left, double top, double width, double height) {
  c.SetContainer(&conteneur);
  c.Move(left, top, width, height);
}

int16_t Valeur(const vb::CheckBox& c) { return static_cast<int16_t>(c.Value() == vb::vbChecked ? 1 : 0); }

// A count or a size as the load shows it: 0 becomes `defaut` in the option
// too; another number keeps the blank of its sign.
std::string Texte_Option(int16_t& option, int16_t defaut) {
  if (option == 0) {
    option = defaut;
    return std::to_string(defaut);
  }
  return vb::Str(option);
}

// The numeric value of a text, rounded halves to even; beyond 16 bits the
// overflow error.
int16_t Nombre(const std::string& texte) { return vb::CInt(vb::Val(texte)); }

}  // namespace

FrmPrinter::FrmPrinter() : FenetreOptions("FrmPrinter", kLargeur, kHauteur) {
  SetCaption("Impression du graphe");
  Placer_Controles();
  panneau_ = std::make_unique<PanneauImprimante>(CboImprimante, CboOrientation, CboPapier, LDPolice, Cadre2);
  Brancher_Evenements();
}

void FrmPrinter::Placer_Controles() {
  // Left column: what the boxes show, then the sheet counts.
  Cadre3.Move(120, 60, 3480, 2700);
  Cadre3.SetCaption("Contenu des cases");
  vb::CheckBox* choix[] = {&Chx_Date, &ChkCouleur, &ChkVisu};
  const char* legendes[] = {"Imprimer les dates", "Couleurs", "Aperçu"};
  for (int i = 0; i < 3; ++i) {
    Dans(*choix[i], Cadre3, 150, 270 + 255 * i, 3180, 240);
    choix[i]->SetCaption(legendes[i]);
  }
  Dans(LstMotClé, Cadre3, 150, 1080, 3180, 1500);

  Cadre1.Move(120, 2820, 3480, 1080);
  Cadre1.SetCaption("Nombre de feuillets");
  Dans(Etiquette1, Cadre1, 150, 330, 2100, 240);
  Etiquette1.SetCaption("Horizontalement");
  Dans(TxHorizon, Cadre1, 2400, 270, 750, 300);
  Dans(Etiquette2, Cadre1, 150, 690, 2100, 240);
  Etiquette2.SetCaption("Verticalement");
  Dans(TxVertical, Cadre1, 2400, 630, 750, 300);

  // Right column: the font and the largest size, then the printer.
  Cadre2.Move(3720, 60, 3480, 1260);
  Cadre2.SetCaption("Police");
  Dans(LDPolice, Cadre2, 150, 300, 3180, 315);
  Dans(Etiquette3, Cadre2, 150, 810, 2250, 240);
  Etiquette3.SetCaption("Taille maxi police");
  Dans(TxMaxPolice, Cadre2, 2400, 780, 450, 285);
  TxMaxPolice.SetBackColor(kBlanc);
  TxMaxPolice.SetBorderStyle(1);
  TxMaxPolice.SetAlignment(vb::vbCenter);
  Dans(UDMaxPolice, Cadre2, 2850, 765, 240, 315);
  UDMaxPolice.SetMin(5);
  UDMaxPolice.SetMax(15);
  UDMaxPolice.SetIncrement(1);
  UDMaxPolice.SetValue(9);
  UDMaxPolice.SetBuddyControl(&TxMaxPolice);

  Frame1.Move(3720, 1380, 3480, 2520);
  Frame1.SetCaption("Imprimante");
  Dans(CboImprimante, Frame1, 150, 330, 3180, 315);
  Dans(CboOrientation, Frame1, 150, 990, 3180, 315);
  Dans(CboPapier, Frame1, 150, 1650, 3180, 315);

  MnuValider.SetCaption("&Valider");
  MnuAnnuler.SetCaption("&Annuler");
  for (vb::Control* c : Controls()) c->SetFontSize(kTaillePolice);

  // The keyboard order, from the data item list that has the focus at opening.
  vb::Control* ordre[] = {&LstMotClé, &ChkVisu,     &ChkCouleur,     &Chx_Date,  &TxHorizon,    &TxVertical,
                          &LDPolice,  &UDMaxPolice, &CboOrientation, &CboPapier, &CboImprimante};
  for (size_t i = 1; i < std::size(ordre); ++i) QWidget::setTabOrder(ordre[i - 1]->widget(), ordre[i]->widget());
}

void FrmPrinter::Brancher_Evenements() {
  for (vb::TextBox* b : {&TxHorizon, &TxVertical}) Brancher_Feuillets(*b);
  textes::Poser_LignesAide(
      {{&TxHorizon, 1156}, {&TxMaxPolice, 1157}, {&TxVertical, 1159}, {&Chx_Date, 1165}, {&LstMotClé, 1166}});
}

void FrmPrinter::Form_Load() {
  textes::Traduire_Feuille(*this);
  SetKeyPreview(true);
  Centrer();
  // The printers first; the fonts, their default and their selection below.
  panneau_->Remplir_Imprimantes();
  TxHorizon.SetText(Texte_Option(FeuilletsHorizontaux, 99));
  TxVertical.SetText(Texte_Option(FeuilletsVerticaux, 99));
  Chx_Date.SetValue(vb::vbChecked);
  TxMaxPolice.SetCaption(Texte_Option(TaillePoliceMaxi, 9));
  Remplir_ListeDonnees(LstMotClé);
  panneau_->Remplir_Polices();
  LstMotClé.SetListIndex(-1);
}

void FrmPrinter::Form_Activate() {
  FenetreOptions::Form_Activate();
  LstMotClé.SetFocus();
}

void FrmPrinter::MnuValider_Click() {
  ImprDates = Valeur(Chx_Date);
  FeuilletsHorizontaux = Nombre(TxHorizon.Text());
  FeuilletsVerticaux = Nombre(TxVertical.Text());
  TaillePoliceMaxi = Nombre(TxMaxPolice.Caption());
  NomPolice = LDPolice.Text();
  ImprCouleurs = Valeur(ChkCouleur);
  Apercu = Valeur(ChkVisu);
  MarqueDonnee = Marque_Donnee(LstMotClé.ListIndex());
  panneau_->Appliquer_PanneauImprimante();
  Unload();
}

bool Demander_OptionsGraphe(const std::function<void(FrmPrinter&)>& propositions) {
  return Montrer_OptionsModales("FrmPrinter", [&]() -> vb::Form& {
    FrmPrinter& fenetre = vb::NewForm<FrmPrinter>();
    if (propositions) propositions(fenetre);
    return fenetre;
  });
}
