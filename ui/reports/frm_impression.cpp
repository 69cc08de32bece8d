/*
 * Runs the window from which charts, sheets and tables about one person are printed or written to
 * a file. The constructor creates and places the controls, then wires their events; loading fills
 * the lists and applies the first chart kind. Clicking a kind changes which frames show and what
 * they propose, as laid down in kGenres. The print command checks the person, copies the controls
 * into global report options and calls the back-end of the chosen family. Those globals are how
 * the choices reach the reports, so they are set before the back-end runs.
 */
#include "ui/reports/frm_impression.h"

#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/record_layer.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "charts/graphes.h"
#include "charts/page_graphe.h"
#include "platform/draw/printer.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "reports/html_rtf/r_html.h"
#include "reports/print/r1fiche.h"
#include "reports/print/rapports_personnes.h"
#include "reports/voies_rapports.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/system_colors.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/reports/donnees_graphe.h"
#include "ui/reports/sortie_liste.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int32_t kMsgGenerationsAsc = 583, kMsgGenerationsDesc = 584;
constexpr int32_t kMsgFormatRtf = 1133, kMsgVisualiseur = 1134, kMsgGenerations = 1155;
constexpr int32_t kMsgTraitementEnCours = 503, kMsgTitreRtf = 567, kMsgTitreHtml = 568;
constexpr int32_t kMsgDonneeAbsente = 580, kMsgConjointsRefuses = 581;
constexpr int32_t kMsgSansUnion = 941, kMsgUnionAvec = 942, kMsgSansPersonne = 2890;
// Upper bound of the question loop in Choisir_Union, which normally stops earlier, at the first
// union number 0.
constexpr int32_t kMaxUnions = 200;
constexpr int kEchap = 27, kEntree = 13;
constexpr int32_t kNoir = 0, kGrisClair = 0xC0C0C0, kBlanc = 0xFFFFFF;

// The design is in twips for a narrower font than the system's: every
// rectangle keeps its proportions, drawn this much larger, and the texts use
// the design's size of 8 points.
constexpr double kEchelle = 1.25;
constexpr double kTaillePolice = 8;
// The design's inner area (down to the foot of the printer frame), and what
// the border of a child window adds.
constexpr double kLargeurInterieure = 7185, kHauteurInterieure = 5355;
constexpr double kBordLargeur = 150, kBordHauteur = 480;

// Takes unscaled design figures and applies kEchelle once: a width of 7065 becomes 8831.25. A
// figure already multiplied must not be passed here, or it would be enlarged twice.
void Placer(vb::Control& c, double left, double top, double width, double height) {
  c.Move(left * kEchelle, top * kEchelle, width * kEchelle, height * kEchelle);
}

// The container is set before the move, because left and top are then measured from the
// container's corner and not from the window's.
void Dans(vb::Control& c, vb::Control& conteneur, double left, double top, double width, double height) {
  c.SetContainer(&conteneur);
  Placer(c, left, top, width, height);
}

// A number shown in a white box beside its arrows.
void Compteur(vb::Label& nombre, vb::UpDown& fleches, vb::Control& conteneur, double left, double top,
              int depart, int mini, int maxi) {
  Dans(nombre, conteneur, left, top, 390, 270);
  nombre.SetBackColor(kBlanc);
  nombre.SetBorderStyle(1);
  nombre.SetAlignment(vb::vbCenter);
  Dans(fleches, conteneur, left + 390, top - 15, 210, 300);
  // The range is set before the value, so that the starting number is already within it when it is
  // assigned. The label is what counts afterwards: the printing methods read the number from its
  // caption, not from the arrows.
  fleches.SetMin(mini);
  fleches.SetMax(maxi);
  fleches.SetIncrement(1);
  fleches.SetValue(depart);
  fleches.SetBuddyControl(&nombre);
}

// What picking a kind shows and proposes (Index of OptImpression).
struct Genre {
  int indice;
  bool cdr5, cdr7, cdr6, cdr2, cdr3, cdr4;
  int pnlType0, pnlType1;  // 1 shown, 0 hidden, -1 left as it is
  int32_t legende;         // caption of Cdr(7), 0 for none
  const char* generations;  // TxGener
  const char* niveaux;      // TxNiveaux
  const char* parTableau;   // TxtGenPage
  bool detaille;            // ChkDonnées ticked
};
// Rows are found by their first number, not by position, and there is none for 9 because the
// constructor creates no such option. Row 5, for example, shows Cdr 7, 6 and 2, hides 5, 3 and 4,
// takes message 584 as caption and proposes 5 generations. Tables (8 and 10) use -1 for both
// panels, which lie in the frames of the other families.
constexpr Genre kGenres[] = {
    {0, true, false, true, true, false, false, 1, 0, 0, nullptr, nullptr, nullptr, false},
    {7, true, false, true, true, false, false, 1, 0, 0, nullptr, nullptr, nullptr, false},
    {4, false, true, true, true, false, false, 1, 0, kMsgGenerationsAsc, "5", nullptr, nullptr, false},
    {5, false, true, true, true, false, false, 1, 0, kMsgGenerationsDesc, "5", nullptr, nullptr, false},
    {1, false, false, false, false, false, true, 0, 1, 0, nullptr, nullptr, nullptr, false},
    {6, false, false, false, false, false, true, 0, 1, 0, nullptr, nullptr, nullptr, false},
    {2, false, false, false, false, true, true, 0, 1, 0, nullptr, "5", nullptr, false},
    {3, false, false, false, false, true, true, 0, 1, 0, nullptr, "3", nullptr, false},
    {8, false, true, true, false, false, false, -1, -1, kMsgGenerationsAsc, "5", nullptr, nullptr, true},
    {10, false, true, true, false, false, false, -1, -1, kMsgGenerationsDesc, "4", nullptr, "4", true},
};

// Tells by the first letter of the tag that the thing dragged is not a person. The empty test
// comes first, so that an empty tag is never indexed; it yields false and is left to
// Personne_Valide at the drop.
bool Document_OuEvenement(const std::string& tag) { return !tag.empty() && (tag[0] == 'I' || tag[0] == 'E'); }

}  // namespace

// The order matters. The elements of the control arrays are added before Placer_Controles
// addresses them by index, and the printer panel is built on controls that are already placed.
// Events are wired last, so the values set while placing run none of this window's handlers.
FrmImpression::FrmImpression() : vb::Form("FrmImpression", true) {
  SetCaption("Impression");
  SetBorderStyle(vb::vbFixedDialog);
  for (int i : {0, 1, 2, 4}) Panel3D.Add(i);
  for (int i = 0; i < 3; ++i) OptTypeImp.Add(i);
  for (int i = 0; i <= 10; ++i)
    if (i != 9) OptImpression.Add(i);
  for (int i = 0; i < 2; ++i) PnlType.Add(i);
  for (int i = 0; i < 4; ++i) {
    PnlChrono.Add(i);
    OptType.Add(i);
    OptTri.Add(i);
  }
  for (int i = 0; i < 10; ++i) Cdr.Add(i);
  for (int i = 0; i < 9; ++i) Etiquette.Add(i);
  for (int i = 0; i < 3; ++i) Chx_Fiche.Add(i);
  for (int i = 0; i < 8; ++i) ChxContRapport.Add(i);
  Placer_Controles();
  panneau_ = std::make_unique<PanneauImprimante>(CboImprimante, CboOrientation, CboPapier, LDPolice, Panel3D(2),
                                                 std::vector<vb::Control*>{&TxtAbnaiss, &TxtAbMariage, &TxtAbDécès});
  Brancher_Evenements();
}

void FrmImpression::Placer_Controles() {
  // Only the inner area is scaled; the border is added unscaled. The width is 7185 * 1.25 + 150 =
  // 9131.25 and the height 5355 * 1.25 + 480 = 7173.75.
  Move(0, 0, kLargeurInterieure * kEchelle + kBordLargeur, kHauteurInterieure * kEchelle + kBordHauteur);

  // The person band across the top.
  Placer(Panel3D1, 0, 0, 7065, 495);
  Panel3D1.SetCaption("Personne à Imprimer");
  Panel3D1.SetBackColor(kGrisClair);
  Dans(E_Pers, Panel3D1, 1560, 120, 4440, 300);
  E_Pers.SetBackColor(kBlanc);
  E_Pers.SetBorderStyle(1);
  Dans(CmdPers, Panel3D1, 6060, 105, 420, 330);
  CmdPers.SetFontName("Wingdings");
  CmdPers.SetCaption("\xF2");
  Dans(MnuImprimer, Panel3D1, 6540, 105, 450, 330);
  // The casts give the braced list a single element type; two pointers to different control
  // classes could not form one.
  for (vb::Control* bouton : {static_cast<vb::Control*>(&CmdPers), static_cast<vb::Control*>(&MnuImprimer)})
    bouton->SetBackColor(vb::SystemColor(15));

  // The report type: the families, their three frames at one place.
  vb::Frame& type = Panel3D(1);
  Placer(type, 0, 600, 3420, 3420);
  type.SetCaption("Type d'Impression");
  const char* familles[] = {"Graphe", "Fiches", "Tableau"};
  for (int i = 0; i < 3; ++i) {
    Dans(OptTypeImp(i), type, 120 + 1080 * i, 270, 1050, 240);
    OptTypeImp(i).SetCaption(familles[i]);
  }
  OptTypeImp(0).SetValue(true);
  vb::Frame* cadres[] = {&CdrGraphe, &CdrFiches, &CdrTableau};
  for (int i = 0; i < 3; ++i) {
    Dans(*cadres[i], type, 120, 600, 3255, 2655);
    cadres[i]->SetCaption(familles[i]);
  }
  struct Choix {
    vb::Frame* cadre;
    int indice;
    const char* legende;
  };
  const Choix genres[] = {
      {&CdrGraphe, 0, "Graphe Mixte"},       {&CdrGraphe, 7, "Graphe Mixte Couple"}, {&CdrGraphe, 4, "Graphe Ascendants"},
      {&CdrGraphe, 5, "Graphe Descendants"}, {&CdrFiches, 6, "Fiche Individuelle"},  {&CdrFiches, 1, "Fiche Famille"},
      {&CdrFiches, 2, "Fiches Ascendants"},  {&CdrFiches, 3, "Fiches Descendants"},  {&CdrTableau, 8, "Ascendants"},
      {&CdrTableau, 10, "Descendants"}};
  int rang = 0;
  const vb::Frame* precedent = nullptr;
  // The row counter restarts whenever the frame changes, so the entries of one frame must stay
  // next to each other in the table. In the sheets' frame, kind 6 gets top 270, kind 1 gets 500,
  // kind 2 gets 730 and kind 3 gets 960.
  for (const Choix& g : genres) {
    if (g.cadre != precedent) rang = 0;
    precedent = g.cadre;
    Dans(OptImpression(g.indice), *g.cadre, 120, 270 + 230 * rang++, 3000, 210);
    OptImpression(g.indice).SetCaption(g.legende);
  }
  // Three options are on at once because option buttons exclude each other only within their
  // container. A kind's value therefore means nothing until the family is known: that is why
  // MnuImprimer_Click looks at OptTypeImp first.
  OptImpression(0).SetValue(true);
  OptImpression(1).SetValue(true);
  OptImpression(8).SetValue(true);

  // Chart outputs and orientation.
  vb::Frame& graphe = PnlType(0);
  Dans(graphe, CdrGraphe, 0, 1440, 3300, 1185);
  graphe.SetBorderStyle(0);
  Dans(ChkFormat, graphe, 120, 150, 1700, 210);
  ChkFormat.SetCaption("Visualiseur");
  Dans(ChkCouleur, graphe, 120, 420, 1700, 210);
  ChkCouleur.SetCaption("Couleurs");
  Dans(ChkSansImplexe, graphe, 120, 690, 1700, 210);
  ChkSansImplexe.SetCaption("Sans Implexe");
  Dans(Panel3D2, graphe, 1860, 30, 1290, 1050);
  // Right, left, down, up.
  const char* fleches[] = {"\xF0", "\xEF", "\xF2", "\xF1"};
  for (int i = 0; i < 4; ++i) {
    // The index is the orientation itself: Imprimer_Graphe stores it in OrientationGraphe. Columns
    // come from i % 2 and rows from i / 2, so arrow 3 stands at 690, 630. Reordering the arrows
    // would change the meaning of the stored number.
    Dans(PnlChrono(i), Panel3D2, 120 + 570 * (i % 2), 300 + 330 * (i / 2), 540, 270);
    PnlChrono(i).SetFontName("Wingdings");
    PnlChrono(i).SetCaption(fleches[i]);
  }
  PnlChrono(0).SetValue(true);

  // Outputs of sheets.
  vb::Frame& sorties = PnlType(1);
  Dans(sorties, CdrFiches, 0, 1440, 3180, 1230);
  sorties.SetBorderStyle(0);
  const char* types[] = {"Imprimante", "RTF", "HTML", "HTML Multifichiers"};
  for (int i = 0; i < 4; ++i) {
    Dans(OptType(i), sorties, 120, 120 + 250 * i, 3000, 210);
    OptType(i).SetCaption(types[i]);
  }
  OptType(0).SetValue(true);

  // Tables.
  Dans(TxtGenPage, CdrTableau, 120, 900, 450, 300);
  Dans(UpDown1, CdrTableau, 570, 885, 210, 330);
  UpDown1.SetMin(1);
  UpDown1.SetMax(10);
  UpDown1.SetIncrement(1);
  UpDown1.SetValue(1);
  UpDown1.SetBuddyControl(&TxtGenPage);
  // Set after the arrows are bound, so that 5 is the number the box ends up with, whatever the
  // binding does to its text.
  TxtGenPage.SetText("5");
  Dans(Label2, CdrTableau, 900, 945, 2200, 210);
  Label2.SetCaption("Gen/Tableau");
  Dans(ChkMultFic, CdrTableau, 120, 1350, 3000, 210);
  ChkMultFic.SetCaption("1 fichier par tableau");

  // The printer.
  Placer(Frame2, 0, 3960, 3495, 1335);
  Frame2.SetCaption("Imprimante");
  // Over the foot of the report type's frame.
  Frame2.ZOrder(0);
  Dans(CboImprimante, Frame2, 120, 270, 3255, 315);
  Dans(CboOrientation, Frame2, 120, 720, 1140, 315);
  Dans(CboPapier, Frame2, 1320, 720, 2055, 315);

  // The option frames of the right column.
  vb::Frame& mixte = Cdr(5);
  Placer(mixte, 3480, 555, 3615, 735);
  mixte.SetCaption("Nombre de Générations");
  Compteur(TxNbAsc, UDNbAsc, mixte, 120, 300, 5, 1, 30);
  Dans(Etiquette(0), mixte, 780, 330, 1000, 210);
  Etiquette(0).SetCaption("Ascendants");
  Compteur(TxNbDesc, UDNbDesc, mixte, 1800, 300, 3, 1, 30);
  Dans(Etiquette(1), mixte, 2460, 330, 1100, 210);
  Etiquette(1).SetCaption("Descendants");

  vb::Frame& unique = Cdr(7);
  // Takes nearly the same place as Cdr(5) and Cdr(3). The rows of kGenres show at most one of the
  // three, and a new row has to keep to that.
  Placer(unique, 3480, 570, 3630, 735);
  Compteur(TxGener, UDGener, unique, 120, 300, 5, 1, 30);
  Dans(Etiquette(5), unique, 780, 330, 2700, 210);
  Etiquette(5).SetCaption("Nombre de générations");

  vb::Frame& fiches = Cdr(3);
  Placer(fiches, 3480, 555, 3630, 1575);
  fiches.SetCaption("Fiches");
  Compteur(TxNiveaux, UDNiveaux, fiches, 120, 270, 3, 1, 30);
  Dans(Label1, fiches, 780, 300, 1700, 210);
  Label1.SetCaption("Nombre de Générations");
  Dans(ChkImplexe, fiches, 2520, 285, 1020, 210);
  ChkImplexe.SetCaption("Implexe");
  ChkImplexe.SetValue(vb::vbChecked);
  Dans(Cdr(9), fiches, 120, 600, 3390, 840);
  Cdr(9).SetCaption("Séquence de Tri");
  const char* tris[] = {"Arborescence", "Génération", "Année de Naissance", "Nom"};
  for (int i = 0; i < 4; ++i) {
    Dans(OptTri(i), Cdr(9), 120 + 1680 * (i % 2), 270 + 260 * (i / 2), 1560, 210);
    OptTri(i).SetCaption(tris[i]);
  }
  OptTri(1).SetValue(true);

  vb::Frame& cases = Cdr(6);
  Placer(cases, 3480, 1320, 3630, 2040);
  Dans(ChkDonnées, cases, 120, 240, 3300, 210);
  ChkDonnées.SetCaption("Graphe détaillé");
  vb::Frame& symboles = Panel3D(4);
  // Same rectangle as Panel3D(0) below. ChkDonnées_Click shows one and hides the other, so the two
  // must change together.
  Dans(symboles, cases, 120, 510, 3390, 1440);
  symboles.SetCaption("Abréviation");
  vb::TextBox* boites[] = {&TxtAbnaiss, &TxtAbMariage, &TxtAbDécès};
  const char* evenements[] = {"Naissance", "Mariage", "Décès"};
  // º, × and the dagger.
  const char* marques[] = {"\xBA", "\xD7", "\x86"};
  for (int i = 0; i < 3; ++i) {
    Dans(Etiquette(6 + i), symboles, 120 + 1080 * i, 300, 1020, 210);
    Etiquette(6 + i).SetCaption(evenements[i]);
    Dans(*boites[i], symboles, 120 + 1080 * i, 570, 450, 330);
    boites[i]->SetText(marques[i]);
  }
  symboles.SetVisible(false);
  vb::Frame& autres = Panel3D(0);
  Dans(autres, cases, 120, 510, 3390, 1440);
  Dans(Chx_Date, autres, 120, 180, 1620, 210);
  Chx_Date.SetCaption("Impression des dates");
  Chx_Date.SetValue(vb::vbChecked);
  Dans(ChxAutre, autres, 120, 450, 1620, 210);
  ChxAutre.SetCaption("Autre donnée");
  Dans(Cdr(0), autres, 1800, 60, 1500, 1320);
  Cdr(0).SetCaption("Type de Donnée");
  Dans(LstMClé, Cdr(0), 90, 270, 1320, 960);
  Cdr(0).SetVisible(false);

  vb::Frame& contenu = Cdr(4);
  // Overlaps the places of Cdr(6), which ends at 3360, and of Cdr(2), which starts at 3330. No row
  // of kGenres shows it together with either of them.
  Placer(contenu, 3480, 2025, 3630, 2490);
  // Below the part of the frame that the sheets' generations cover.
  Dans(Chx_Evt, contenu, 120, 135, 3390, 200);
  Chx_Evt.SetCaption("Impression des événements");
  Dans(Chx_Doc, contenu, 120, 345, 3390, 200);
  Chx_Doc.SetCaption("Impression des documents");
  Dans(Chx_Conjoint, contenu, 120, 555, 3390, 200);
  Chx_Conjoint.SetCaption("Impression des conjoints");
  vb::Frame& sorte = Cdr(8);
  Dans(sorte, contenu, 60, 765, 3510, 1695);
  sorte.SetCaption("Contenu des Fiches");
  const char* sortes[] = {"Liste rapide", "Fiches complêtes", "Fiches partielles"};
  for (int i = 0; i < 3; ++i) {
    // Two to a row: the third option falls at left 120, top 430, which leaves the right half of
    // that row to ChkCouple, placed at 1740, 430.
    Dans(Chx_Fiche(i), sorte, 120 + 1620 * (i % 2), 210 + 220 * (i / 2), 1560, 210);
    Chx_Fiche(i).SetCaption(sortes[i]);
  }
  Chx_Fiche(1).SetValue(true);
  Dans(ChkCouple, sorte, 1740, 430, 1700, 210);
  ChkCouple.SetCaption("Fiches Couples");
  vb::Frame& donnees = Cdr(1);
  Dans(donnees, sorte, 60, 660, 3390, 1000);
  donnees.SetCaption("Données à Imprimer");
  const char* items[] = {"Parents", "Enfants", "Conjoints", "Texte", "Liens", "Documents", "Événements", "Fratrie"};
  for (int i = 0; i < 8; ++i) {
    // Fills two columns of four, top to bottom: item 5 goes to column 1, row 1, at 1800, 410. The
    // order must match the pointers in Lire_OptionsFiches, which pairs box and option by index
    // alone.
    Dans(ChxContRapport(i), donnees, 120 + 1680 * (i / 4), 225 + 185 * (i % 4), 1560, 190);
    ChxContRapport(i).SetCaption(items[i]);
  }
  donnees.SetVisible(false);

  vb::Frame& feuillets = Cdr(2);
  Placer(feuillets, 3480, 3330, 3630, 1110);
  feuillets.SetCaption("Nombre de feuillets");
  Dans(Etiquette(2), feuillets, 120, 330, 1260, 210);
  Etiquette(2).SetCaption("Horizontalement");
  Dans(TxHorizon, feuillets, 1440, 270, 450, 300);
  Dans(Etiquette(3), feuillets, 120, 690, 1260, 210);
  Etiquette(3).SetCaption("Verticalement");
  Dans(TxVertical, feuillets, 1440, 630, 450, 300);
  for (vb::TextBox* b : {&TxHorizon, &TxVertical}) b->SetText("99");
  Dans(Etiquette(4), feuillets, 2040, 240, 1500, 420);
  Etiquette(4).SetCaption("Taille Maxi Police");
  Etiquette(4).SetWordWrap(true);
  Etiquette(4).SetAlignment(vb::vbCenter);
  Compteur(TxMaxPolice, UDMaxPolice, feuillets, 2490, 690, 9, 5, 20);

  // The font.
  vb::Frame& police = Panel3D(2);
  Placer(police, 3480, 4560, 3675, 675);
  police.SetCaption("Police");
  Dans(LDPolice, police, 120, 270, 3420, 315);

  // The sheets' frames lie over the top of the box-content frame's place:
  // the generations of sheet reports stay in front of the sheet content.
  fiches.ZOrder(0);
  // Runs over the window's controls once they have all been placed. The arrow captions get their
  // larger size afterwards; done before this loop, their 11 points would be overwritten with 8.
  for (vb::Control* c : Controls()) c->SetFontSize(kTaillePolice);
  for (vb::OptionButton* o : {&PnlChrono(0), &PnlChrono(1), &PnlChrono(2), &PnlChrono(3)}) o->SetFontSize(11);
  CmdPers.SetFontSize(11);
}

void FrmImpression::Brancher_Evenements() {
  // Goes through Indexes() rather than counting, since number 9 is absent. Each handler captures
  // its own copy of i; captured by reference, the index would be gone by the time of the click.
  for (int i : OptImpression.Indexes()) OptImpression(i).Click = [this, i] { OptImpression_Click(i); };
  for (int i = 0; i < 3; ++i) {
    OptTypeImp(i).Click = [this, i] { OptTypeImp_Click(i); };
    Chx_Fiche(i).Click = [this, i] { Chx_Fiche_Click(i); };
  }
  CmdPers.Click = [this] { CmdPers_Click(); };
  MnuImprimer.Click = [this] { MnuImprimer_Click(); };
  ChkDonnées.Click = [this] { ChkDonnées_Click(); };
  ChxAutre.Click = [this] { ChxAutre_Click(); };
  Panel3D1.DragOver = [this](const vb::DragSource& s, double, double, int state) { Panel3D1_DragOver(s, state); };
  Panel3D1.DragDrop = [this](const vb::DragSource& s, double, double) { Panel3D1_DragDrop(s); };
  for (vb::TextBox* b : {&TxHorizon, &TxVertical}) Brancher_Feuillets(*b);
  // The count of descendants writes its help line when its arrows change it.
  UDNbDesc.Change = [] { vb::WriteHelpLine(Lire_Message(kMsgGenerations)); };

  // A function and not a fixed number, so the caption is looked at when the help line is asked
  // for: "Format RTF" gives message 1133, another caption 1134.
  ChkFormat.SetHelpLine(
      [this] { return Lire_Message(ChkFormat.Caption() == "Format RTF" ? kMsgFormatRtf : kMsgVisualiseur); });
  textes::Poser_LignesAide({{&ChkDonnées, 1161},
                            {&ChkImplexe, 1163},
                            {&Chx_Conjoint, 1135},
                            {&Chx_Date, 1136},
                            {&Chx_Evt, 1162},
                            {&Chx_Fiche(0), 1137},
                            {&Chx_Fiche(1), 1138},
                            {&Chx_Fiche(2), 1139},
                            {&ChxAutre, 1140},
                            {&CmdPers, 1142},
                            {&E_Pers, 1143},
                            {&LstMClé, 1144},
                            {&MnuImprimer, 1145},
                            {&TxGener, kMsgGenerations},
                            {&TxNbAsc, kMsgGenerations},
                            {&TxHorizon, 1156},
                            {&TxMaxPolice, 1157},
                            {&TxNiveaux, 1158},
                            {&TxVertical, 1159}});
  // The content boxes share message 1141, whereas kinds 0 to 7 have one each, from 1146 to 1153.
  // The numbers follow the option index, so renumbering a kind also moves its help text.
  for (int i = 0; i < 8; ++i) {
    textes::Poser_LignesAide({{&ChxContRapport(i), 1141}});
    textes::Poser_LignesAide({{&OptImpression(i), 1146 + i}});
  }
  for (int i = 0; i < 4; ++i) textes::Poser_LignesAide({{&OptTri(i), 1154}});
}

void FrmImpression::Form_Load() {
  textes::Traduire_Feuille(*this);
  PnlType(0).SetVisible(true);
  PnlType(1).SetVisible(false);
  const std::string policeGraphe = Police_Presentation();
  if (!policeGraphe.empty())
    for (vb::TextBox* b : {&TxtAbnaiss, &TxtAbMariage, &TxtAbDécès}) b->SetFontName(policeGraphe);
  panneau_->Remplir_Polices();
  // Text printed over a drawing leaves the drawing visible around it.
  SurfaceImpression().SetFontTransparent(true);
  // The window works on its own person from here on: picking or dropping another one changes
  // PersonneRapport and leaves PersonneAffichee alone. Montrer_Personne below needs it set.
  PersonneRapport = PersonneAffichee;
  Activer_Choix();
  // Lets the form see each key before the control that has the focus; Form_KeyPress depends on it
  // to catch Escape and Enter while a text box is being typed in.
  SetKeyPreview(true);
  vb::Centrer_DansCadre(*this);
  OptImpression(0).SetValue(true);
  OptTri(0).SetValue(true);
  ChkFormat.SetValue(vb::vbUnchecked);
  ChkFormat.SetVisible(true);
  TxNiveaux.SetCaption("99");
  TxGener.SetCaption("99");
  Cdr(3).SetVisible(false);
  Cdr(6).SetVisible(true);
  Cdr(2).SetVisible(true);
  Cdr(7).SetVisible(false);
  Cdr(4).SetVisible(false);
  TxHorizon.SetText("99");
  TxVertical.SetText("99");
  Remplir_ListeDonnees(LstMClé);
  Montrer_Personne();
  // Brings the charts' frame to the front and applies row 0 of kGenres. That row has null texts
  // for the generation counts, so the "99" written above stays until a kind with its own proposal
  // is clicked.
  OptTypeImp_Click(0);
  panneau_->Remplir_Imprimantes();
}

// Escape closes without printing, Enter prints if the command is enabled. Zeroing the key swallows
// it, so the focused control does not handle it as well.
void FrmImpression::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEchap) {
    KeyAscii = 0;
    Unload();
  } else if (KeyAscii == kEntree) {
    KeyAscii = 0;
    if (MnuImprimer.Enabled()) MnuImprimer_Click();
  }
}

// Applies the matching row of kGenres and stops there; an index without a row changes nothing.
// Clicking a kind again puts its proposed counts back over numbers the user has changed, because
// the texts are written on each click.
void FrmImpression::OptImpression_Click(int Index) {
  for (const Genre& g : kGenres) {
    if (g.indice != Index) continue;
    Cdr(5).SetVisible(g.cdr5);
    Cdr(7).SetVisible(g.cdr7);
    Cdr(6).SetVisible(g.cdr6);
    Cdr(2).SetVisible(g.cdr2);
    Cdr(3).SetVisible(g.cdr3);
    Cdr(4).SetVisible(g.cdr4);
    if (g.pnlType0 >= 0) PnlType(0).SetVisible(g.pnlType0 == 1);
    if (g.pnlType1 >= 0) PnlType(1).SetVisible(g.pnlType1 == 1);
    if (g.legende) Cdr(7).SetCaption(Lire_Message(g.legende));
    if (g.generations) TxGener.SetCaption(g.generations);
    if (g.niveaux) TxNiveaux.SetCaption(g.niveaux);
    if (g.parTableau) TxtGenPage.SetText(g.parTableau);
    if (g.detaille) ChkDonnées.SetValue(vb::vbChecked);
    return;
  }
}

// Raises the frame of the family over the two others that share its place, then applies the layout
// of kind 0, 1 or 8, the ones Placer_Controles ticks at the start. The index is checked before
// either array is read.
void FrmImpression::OptTypeImp_Click(int Index) {
  vb::Frame* cadres[] = {&CdrGraphe, &CdrFiches, &CdrTableau};
  const int premiers[] = {0, 1, 8};
  if (Index < 0 || Index > 2) return;
  cadres[Index]->ZOrder(0);
  OptImpression_Click(premiers[Index]);
}

void FrmImpression::CmdPers_Click() {
  // PersonneChoisie carries the person both ways: it goes in as the current one and comes back as
  // the choice. A 0 on return means none was chosen, and the person shown before is kept.
  PersonneChoisie = PersonneRapport;
  vb::ShowModal("FrmNom");
  if (PersonneChoisie == 0) return;
  PersonneRapport = PersonneChoisie;
  Montrer_Personne();
}

void FrmImpression::ChkDonnées_Click() {
  const bool detaille = ChkDonnées.Value() == vb::vbChecked;
  Panel3D(0).SetVisible(!detaille);
  Panel3D(4).SetVisible(detaille);
}

void FrmImpression::ChxAutre_Click() { Cdr(0).SetVisible(ChxAutre.Value() == vb::vbChecked); }

void FrmImpression::Chx_Fiche_Click(int Index) { Cdr(1).SetVisible(Index == 2); }

// The band turns black while a droppable item is over it and grey again when it leaves. Items
// refused by their tag get no such sign, which tells the user beforehand that the drop will do
// nothing.
void FrmImpression::Panel3D1_DragOver(const vb::DragSource& Source, int State) {
  if (Document_OuEvenement(Source.Tag)) return;
  if (State == vb::vbEnter) Panel3D1.SetBackColor(kNoir);
  else if (State == vb::vbLeave) Panel3D1.SetBackColor(kGrisClair);
}

void FrmImpression::Panel3D1_DragDrop(const vb::DragSource& Source) {
  if (Document_OuEvenement(Source.Tag)) return;
  // The grey comes back before the person is checked; after the check, a refused number would
  // leave the band black.
  Panel3D1.SetBackColor(kGrisClair);
  // Only a person of the base: not 0, a number within the records, not deleted.
  const int32_t p = Personne_Valide(Source.Tag);
  if (p == 0) return;
  PersonneRapport = p;
  Montrer_Personne();
}

void FrmImpression::Montrer_Personne() { E_Pers.SetCaption(Nom_DatesVie(PersonneRapport)); }

namespace {

// A number shown or typed: the number the text begins with, rounded half to
// even (0 when it does not begin with one).
int16_t Nombre(const std::string& texte) { return vb::CInt(vb::Val(texte)); }

// The HTML page picked in the save dialog, with Telvora.css written beside
// it; false (nothing more done) when cancelled or when the style sheet
// cannot be written.
bool Preparer_PageHtml() {
  const std::string page = Choisir_FichierSortie(Lire_Message(kMsgTitreHtml), "HTML (*.htm) |*.htm|", "htm");
  if (page.empty()) return false;
  // Cleared before the output is prepared, since an earlier multi-file output leaves it at 1.
  ModeSite = 0;
  if (Preparer_SortieHtml(page) == PreparationHtml::Prete) return true;
  // Its folder cannot be written: said once, and nothing more is tried.
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgPageHtmlImpossible), page), vb::vbExclamation);
  return false;
}

}  // namespace

// An output or a table can be chosen when some back-end for it is present. For sheets this is
// coarser than one kind: RTF is enabled if any of its four back-ends exists, so Imprimer_Fiches
// still tests the one it needs. The two HTML outputs depend on the same back-ends and are enabled
// together.
void FrmImpression::Activer_Choix() {
  const VoiesRapports& v = Voies_Rapports();
  OptType(1).SetEnabled(v.RTF_Famille || v.RTF_Ascendants || v.RTF_Descendants || v.RTF_FicheIndividuelle);
  const bool html = v.HTM_Famille || v.HTM_Ascendants || v.HTM_Descendants || v.HTM_FicheIndividuelle;
  OptType(2).SetEnabled(html);
  OptType(3).SetEnabled(html);
  OptImpression(8).SetEnabled(static_cast<bool>(v.HTM_TableauAscendants));
  OptImpression(10).SetEnabled(static_cast<bool>(v.HTM_TableauDescendants));
  OptTypeImp(2).SetEnabled(v.HTM_TableauAscendants || v.HTM_TableauDescendants);
  ChkFormat.SetEnabled(R_GRAPHE::Apercu_Disponible());
}

void FrmImpression::MnuImprimer_Click() {
  const bool graphes = OptTypeImp(0).Value(), fiches = OptTypeImp(1).Value(), tableaux = OptTypeImp(2).Value();
  // Every report is about the chosen person: without one (none shown when the
  // window opened, an empty base, a person deleted since) nothing could be
  // written, so no file is asked.
  if (Personne_Valide(PersonneRapport) == 0) {
    vb::MsgBox(Lire_Message(kMsgSansPersonne), vb::vbOKOnly);
    return;
  }
  int32_t mariage = 0;
  // Only the couple chart needs a union. If the user settles on none, the command ends here,
  // before the printer or any report option has been touched.
  if (graphes && OptImpression(7).Value() && !Choisir_Union(mariage)) return;
  if (vb::Jobs().Visible()) {
    vb::MsgBox(Lire_Message(kMsgTraitementEnCours), vb::vbOKOnly);
    return;
  }
  // A chart always goes to the printer shown, whatever output the hidden
  // sheet frame shows; sheets only for their printer output.
  if (graphes || OptType(0).Value()) panneau_->Appliquer_PanneauImprimante();
  NomPolice = LDPolice.Text();
  if (fiches) Lire_OptionsFiches();
  // Charts and tables share these options, sheets have their own above. The methods that may
  // refuse come before the output itself, so a refusal leaves nothing half written by a back-end.
  if ((graphes || tableaux) && !Lire_DonneeGraphe()) return;
  if (fiches && !Preparer_SortieFiches()) return;
  if (graphes) {
    Imprimer_Graphe(mariage);
  } else if (fiches) {
    Imprimer_Fiches();
  } else if (tableaux) {
    Ecrire_Tableau();
  }
}

// Puts the union to draw in `mariage`. No union gives a message and false; a single one is taken
// without a question; with several, each spouse is proposed in turn until a Yes. When all are
// declined it returns false and leaves `mariage` as it was.
bool FrmImpression::Choisir_Union(int32_t& mariage) {
  const int32_t p = PersonneRapport;
  if (Union_Personne(p, 1) == 0) {
    vb::MsgBox(Lire_Message(kMsgSansUnion), vb::vbOKOnly);
    return false;
  }
  if (Union_Personne(p, 2) == 0) {
    mariage = Union_Personne(p, 1);
    return true;
  }
  const bool homme = Lire_Sexe(p) == "H";
  // Unions are numbered from 1 and the first 0 ends them.
  for (int32_t k = 1; k <= kMaxUnions; ++k) {
    const int32_t m = Union_Personne(p, k);
    if (m == 0) break;
    // The partner named in the question is the other one of the couple: the wife when the person's
    // sex is "H", the husband for any other value.
    const int32_t conjoint = homme ? Lire_Epouse(m) : Lire_Epoux(m);
    if (vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgUnionAvec), Nom_Personne(conjoint)), vb::vbYesNo) == vb::vbYes) {
      mariage = m;
      return true;
    }
  }
  return false;
}

void FrmImpression::Lire_OptionsFiches() {
  FichesConjoints = static_cast<int16_t>(Chx_Conjoint.Value());
  FichesEvenements = static_cast<int16_t>(Chx_Evt.Value());
  FichesDocuments = static_cast<int16_t>(Chx_Doc.Value());
  FichesCouples = static_cast<int16_t>(ChkCouple.Value());
  // The quick list returns before the eight content options, which then keep the values of the
  // last sheets printed.
  if (Chx_Fiche(0).Value()) {
    ListeRapide = 1;
    return;
  }
  ListeRapide = 0;
  int16_t* items[] = {&ImprParents, &ImprEnfants,  &ImprConjoints,   &ImprTexte,
                      &ImprLiens,   &ImprDocuments, &ImprEvenements, &ImprFratrie};
  // Complete sheets set all eight options to 1 whatever the boxes say; partial sheets take each
  // box's own value. The boxes of hidden frame Cdr(1) thus have no effect on complete sheets.
  for (int i = 0; i < 8; ++i)
    *items[i] = Chx_Fiche(1).Value() ? int16_t{1} : static_cast<int16_t>(ChxContRapport(i).Value());
}

// Turns the further data item into MarqueDonnee: empty when the box is not ticked, the
// definition's marker for entries 1 and up, "#" for entry 0. It returns false, after a message,
// when the box is ticked with no entry selected or when the spouses do not suit the kind; Apercu
// and ImprCouleurs are then not updated.
bool FrmImpression::Lire_DonneeGraphe() {
  if (ChxAutre.Value() != vb::vbChecked) {
    MarqueDonnee = "";
  } else if (LstMClé.ListIndex() < 0) {
    vb::MsgBox(Lire_Message(kMsgDonneeAbsente), vb::vbOKOnly);
    return false;
  } else if (LstMClé.ListIndex() > 0) {
    MarqueDonnee = Marque_Donnee(LstMClé.ListIndex());
  } else if (OptImpression(5).Value() || OptImpression(7).Value() || OptImpression(0).Value()) {
    // The spouses: only charts with descendants show them (the charts frame
    // is read for tables too).
    MarqueDonnee = "#";
  } else {
    vb::MsgBox(Lire_Message(kMsgConjointsRefuses), vb::vbOKOnly);
    return false;
  }
  // Apercu takes -1 for true, as Visual Basic does, while ImprCouleurs below takes the box's own
  // value.
  Apercu = ChkFormat.Value() == vb::vbChecked ? int16_t{-1} : int16_t{0};
  ImprCouleurs = static_cast<int16_t>(ChkCouleur.Value());
  return true;
}

// Settles where sheets go before any is written. Cancelling the RTF dialog, or a failed
// preparation of the single HTML page, returns false and stops the command; the printer output
// needs no file and goes straight to true.
bool FrmImpression::Preparer_SortieFiches() {
  if (OptType(1).Value()) {
    const std::string document =
        Choisir_FichierSortie(Lire_Message(kMsgTitreRtf), "Rich Text Format (*.rtf) |*.rtf|", "rtf");
    if (document.empty()) return false;
    CheminSortie = document;
  } else if (OptType(2).Value()) {
    return Preparer_PageHtml();
  } else if (OptType(3).Value()) {
    // The site's folder may exist already; a style sheet that cannot be
    // written does not stop the site.
    ModeSite = 1;
    Preparer_SortieHtml("");
  }
  return true;
}

// Fills the chart globals first, then makes the one call that fits the kind. Mixed and couple
// charts use both generation counts; the others use the single count on one side and 0 on the
// other, so 5 generations of ancestors are passed as 5, 0. A kind that is none of these returns
// before EndDoc, leaving the printer's document alone.
void FrmImpression::Imprimer_Graphe(int32_t mariage) {
  TaillePoliceMaxi = Nombre(TxMaxPolice.Caption());
  FeuilletsVerticaux = Nombre(TxVertical.Text());
  FeuilletsHorizontaux = Nombre(TxHorizon.Text());
  ImprDates = static_cast<int16_t>(Chx_Date.Value());
  GrapheDetaille = static_cast<int16_t>(ChkDonnées.Value());
  OrientationGraphe = 0;
  for (int i = 0; i < 4; ++i)
    if (PnlChrono(i).Value()) OrientationGraphe = static_cast<int16_t>(i);
  GrapheCouple = OptImpression(7).Value();
  GrapheSansImplexe = static_cast<int16_t>(ChkSansImplexe.Value());
  Lire_Abreviations();
  const int32_t asc = Nombre(TxNbAsc.Caption()), desc = Nombre(TxNbDesc.Caption()), gener = Nombre(TxGener.Caption());
  const int32_t aucune = 0;
  if (OptImpression(0).Value()) {
    R_GRAPHE::Graphe_Personne(PersonneRapport, asc, desc);
  } else if (OptImpression(7).Value()) {
    R_GRAPHE::Graphe_Couple(mariage, asc, desc);
  } else if (OptImpression(4).Value()) {
    R_GRAPHE::Graphe_Personne(PersonneRapport, gener, aucune);
  } else if (OptImpression(5).Value()) {
    R_GRAPHE::Graphe_Personne(PersonneRapport, aucune, gener);
  } else {
    return;
  }
  vb::Printer().EndDoc();
}

void FrmImpression::Imprimer_Fiches() {
  const VoiesRapports& v = Voies_Rapports();
  const bool rtf = OptType(1).Value(), html = OptType(2).Value(), site = OptType(3).Value();
  // One kind's four back-ends; an output whose back-end is missing does nothing.
  const auto sortir = [&](const std::function<void()>& imprimer, const std::function<void()>& rtfEcrire,
                          const std::function<void()>& htmlEcrire) {
    if (rtf) {
      if (rtfEcrire) Ecrire_Sortie(rtfEcrire);
    } else if (html || site) {
      if (!htmlEcrire) return;
      ModeSite = site ? 1 : 0;
      Ecrire_PageHtml(htmlEcrire);
    } else if (imprimer) {
      // Ended as the printed lists end, so that the next one starts on a
      // fresh document with the printer chosen.
      Imprimer_Sortie(imprimer);
    }
  };
  // Gives an empty function when the back-end is absent. The lambda around a missing back-end
  // would itself count as present, and the tests in sortir would let it through.
  const auto si = [](bool present, std::function<void()> f) { return present ? f : std::function<void()>(); };
  if (OptImpression(1).Value() || OptImpression(6).Value()) {
    const bool famille = OptImpression(1).Value();
    const VoiesRapports::Fiche& rtfFiche = famille ? v.RTF_Famille : v.RTF_FicheIndividuelle;
    const VoiesRapports::FicheHtml& htmFiche = famille ? v.HTM_Famille : v.HTM_FicheIndividuelle;
    sortir(
        [&] {
          if (famille)
            Impression_Famille(PersonneRapport, NomPolice);
          else
            Impression_FicheIndividuelle(PersonneRapport, NomPolice);
        },
        si(static_cast<bool>(rtfFiche), [&] { rtfFiche(PersonneRapport, NomPolice); }),
        si(static_cast<bool>(htmFiche), [&] { htmFiche(PersonneRapport); }));
  } else if (OptImpression(2).Value() || OptImpression(3).Value()) {
    const bool asc = OptImpression(2).Value();
    int16_t tri = 0;
    // The option's index is the sort order handed to the back-ends: 0 tree, 1 generation, 2 year
    // of birth, 3 name.
    for (int i = 0; i < 4; ++i)
      if (OptTri(i).Value()) tri = static_cast<int16_t>(i);
    Implexe = static_cast<int16_t>(ChkImplexe.Value());
    const int16_t niveaux = Nombre(TxNiveaux.Caption());
    ProprietaireAscDesc = kProprietaireImpression;
    const VoiesRapports::Liste& rtfListe = asc ? v.RTF_Ascendants : v.RTF_Descendants;
    const VoiesRapports::ListeHtml& htmListe = asc ? v.HTM_Ascendants : v.HTM_Descendants;
    sortir(
        [&] {
          if (asc)
            Impression_Ascendants(tri, niveaux, NomPolice);
          else
            Impression_Descendants(tri, niveaux, NomPolice);
        },
        si(static_cast<bool>(rtfListe), [&] { rtfListe(tri, niveaux, NomPolice); }),
        si(static_cast<bool>(htmListe), [&] { htmListe(tri, niveaux); }));
    // After a list of ancestors or descendants the spouses option is dropped, in the global and in
    // its box together, so the next list includes them only if ticked again. Single sheets do not
    // pass here and keep the tick.
    FichesConjoints = 0;
    Chx_Conjoint.SetValue(vb::vbUnchecked);
  }
}

void FrmImpression::Lire_Abreviations() {
  AbreviationNaissance = TxtAbnaiss.Text();
  AbreviationMariage = TxtAbMariage.Text();
  AbreviationDeces = TxtAbDécès.Text();
}

void FrmImpression::Ecrire_Tableau() {
  const VoiesRapports& v = Voies_Rapports();
  const VoiesRapports::Tableau* ecrire = OptImpression(8).Value()    ? &v.HTM_TableauAscendants
                                         : OptImpression(10).Value() ? &v.HTM_TableauDescendants
                                                                     : nullptr;
  // Two cases end here: no table kind selected, and a kind whose back-end is not present. The null
  // test must come first, and both come before the save dialog, so no file name is asked for in
  // vain.
  if (!ecrire || !*ecrire) return;
  if (!Preparer_PageHtml()) return;
  ImprDates = static_cast<int16_t>(Chx_Date.Value());
  GrapheDetaille = static_cast<int16_t>(ChkDonnées.Value());
  Lire_Abreviations();
  // Both counts are read from the boxes as they stand. Just after kind 10 is clicked they are 4
  // and 4, from its row in kGenres.
  const int16_t generations = Nombre(TxGener.Caption()), parTableau = Nombre(TxtGenPage.Text());
  const int16_t multiples = static_cast<int16_t>(ChkMultFic.Value());
  Ecrire_PageHtml([&] { (*ecrire)(PersonneRapport, generations, parTableau, multiples); });
}

// Only a factory is registered, so no window is built until one is asked for. The name is the same
// as the one the constructor gives to vb::Form.
void Enregistrer_FenetreImpression() { vb::RegisterForm("FrmImpression", [] { return new FrmImpression; }); }
