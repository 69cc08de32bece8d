/*
 * Builds the print options window in code and turns the state of its controls into the global
 * report options. The constructor creates the elements of the control arrays, places the controls,
 * then attaches the handlers and help lines that index those elements. A load translates the texts
 * and fills the printer part, and the caller's presets run before the window is shown.
 * MnuValider_Click is the one place here that writes the options, so a window closed without it
 * leaves them alone.
 */
#include "ui/reports/frm_printer1.h"

#include <string>

#include "common/report_options.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr double kTaillePolice = 8;
// The design's inner area.
constexpr double kLargeur = 7020, kHauteur = 3570;

// The position counts from the corner of the container, so an element at 150 in a frame at 120
// stands at 270 in the window.
void Dans(vb::Control& c, vb::Control& conteneur, double left, double top, double width, double height) {
  c.SetContainer(&conteneur);
  c.Move(left, top, width, height);
}

int16_t Valeur(const vb::CheckBox& c) { return static_cast<int16_t>(c.Value() == vb::vbChecked ? 1 : 0); }

}  // namespace

FrmPrinter1::FrmPrinter1() : FenetreOptions("FrmPrinter1", kLargeur, kHauteur) {
  SetCaption("Impression");
  for (int i = 0; i < 4; ++i) OptFormat.Add(i);
  for (int i = 0; i < 3; ++i) Chx_Liste.Add(i);
  for (int i = 0; i < 8; ++i) Chx_Données.Add(i);
  Placer_Controles();
  panneau_ = std::make_unique<PanneauImprimante>(CboImprimante, CboOrientation, CboPapier, LDPolice, Frame3D1);

  // The index is captured by value, since the loop variable is gone by the time of a click.
  for (int i = 0; i < 3; ++i) Chx_Liste(i).Click = [this, i] { Chx_Liste_Click(i); };
  textes::Poser_LignesAide({{&Chx_Evt, 1162}, {&Chx_Liste(0), 1137}, {&Chx_Liste(1), 1138}, {&Chx_Liste(2), 1139}});
  for (int i = 0; i < 8; ++i) textes::Poser_LignesAide({{&Chx_Données(i), 1141}});
}

void FrmPrinter1::Placer_Controles() {
  // The output, top left.
  Frame1.Move(120, 60, 3300, 1290);
  Frame1.SetCaption("Sortie");
  const char* formats[] = {"Imprimante", "RTF", "HTML", "HTML Multifichiers"};
  for (int i = 0; i < 4; ++i) {
    Dans(OptFormat(i), Frame1, 150, 270 + 240 * i, 3000, 230);
    OptFormat(i).SetCaption(formats[i]);
  }
  OptFormat(0).SetValue(true);

  // The content of the sheets, below it, with the sheets added at the end.
  Frame3D2.Move(120, 1410, 3300, 2100);
  Frame3D2.SetCaption("Contenu");
  const char* listes[] = {"Liste rapide", "Fiches complêtes", "Fiches partielles"};
  for (int i = 0; i < 3; ++i) {
    Dans(Chx_Liste(i), Frame3D2, 150, 270 + 240 * i, 3000, 230);
    Chx_Liste(i).SetCaption(listes[i]);
  }
  // The click handlers are not attached yet, so this selects the complete sheets without running
  // Chx_Liste_Click; the data items are hidden by a call of their own further down.
  Chx_Liste(1).SetValue(true);
  Dans(Panel3D2, Frame3D2, 60, 1020, 3180, 1020);
  Panel3D2.SetBorderStyle(0);
  vb::CheckBox* ajouts[] = {&Chx_Conjoint, &Chx_Evt, &Chx_Doc};
  const char* legendes[] = {"Impression des conjoints", "Impression des événements", "Impression des documents"};
  for (int i = 0; i < 3; ++i) {
    Dans(*ajouts[i], Panel3D2, 90, 60 + 300 * i, 3060, 230);
    ajouts[i]->SetCaption(legendes[i]);
  }

  // The printer, top right, then the font and the data items.
  Panel3D1.Move(3600, 60, 3300, 1290);
  Panel3D1.SetCaption("Imprimante");
  Dans(CboImprimante, Panel3D1, 120, 300, 3060, 315);
  Dans(CboOrientation, Panel3D1, 120, 780, 1140, 315);
  Dans(CboPapier, Panel3D1, 1320, 780, 1860, 315);
  Frame3D1.Move(3600, 1410, 3300, 720);
  Frame3D1.SetCaption("Police");
  Dans(LDPolice, Frame3D1, 120, 300, 3060, 315);
  Cdr_Fiche.Move(3600, 2190, 3300, 1320);
  Cdr_Fiche.SetCaption("Données à imprimer");
  const char* items[] = {"Parents", "Enfants", "Conjoints", "Texte", "Liens", "Documents", "Événements", "Fratrie"};
  for (int i = 0; i < 8; ++i) {
    // Two columns of four, filled downwards: item 5, Documents, falls in column 1, row 1, at 150 +
    // 1560 = 1710 and 270 + 240 = 510.
    Dans(Chx_Données(i), Cdr_Fiche, 150 + 1560 * (i / 4), 270 + 240 * (i % 4), 1500, 230);
    Chx_Données(i).SetCaption(items[i]);
    Chx_Données(i).SetValue(vb::vbChecked);
  }
  Cdr_Fiche.SetVisible(false);

  MnuValider.SetCaption("&Valider");
  MnuAnnuler.SetCaption("&Annuler");
  for (vb::Control* c : Controls()) c->SetFontSize(kTaillePolice);
}

void FrmPrinter1::Form_Load() {
  textes::Traduire_Feuille(*this);
  SetKeyPreview(true);
  Centrer();
  panneau_->Remplir_PanneauImprimante();
}

void FrmPrinter1::Chx_Liste_Click(int Index) { Cdr_Fiche.SetVisible(Index == 2); }

void FrmPrinter1::MnuValider_Click() {
  FichesConjoints = Valeur(Chx_Conjoint);
  FichesEvenements = Valeur(Chx_Evt);
  FichesDocuments = Valeur(Chx_Doc);
  NomPolice = LDPolice.Text();
  // In the order of Chx_Données.
  int16_t* items[] = {&ImprParents, &ImprEnfants,   &ImprConjoints,  &ImprTexte,
                      &ImprLiens,   &ImprDocuments, &ImprEvenements, &ImprFratrie};
  // The quick list leaves the eight item options as they were; complete sheets set them to 1
  // whatever the hidden boxes hold.
  if (Chx_Liste(0).Value()) {
    ListeRapide = 1;
  } else if (Chx_Liste(1).Value()) {
    ListeRapide = 0;
    for (int16_t* item : items) *item = 1;
  } else if (Chx_Liste(2).Value()) {
    ListeRapide = 0;
    for (int i = 0; i < 8; ++i) *items[i] = Valeur(Chx_Données(i));
  }
  // The printer is applied for printed output alone. ModeSite keeps its value unless HTML is
  // chosen, where 0 stands for one file and 1 for the site of several.
  if (OptFormat(0).Value()) {
    panneau_->Appliquer_PanneauImprimante();
    SortieRtf = SortieHtml = 0;
  } else if (OptFormat(1).Value()) {
    SortieRtf = -1;
    SortieHtml = 0;
  } else if (OptFormat(2).Value() || OptFormat(3).Value()) {
    SortieRtf = 0;
    SortieHtml = -1;
    ModeSite = OptFormat(2).Value() ? 0 : 1;
  }
  Unload();
}

bool Demander_OptionsImpression(const std::function<void(FrmPrinter1&)>& preReglages) {
  return Montrer_OptionsModales("FrmPrinter1", [&]() -> vb::Form& {
    FrmPrinter1& fenetre = vb::NewForm<FrmPrinter1>();
    if (preReglages) preReglages(fenetre);
    return fenetre;
  });
}
