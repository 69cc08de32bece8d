/*
 * Runs the window that merges two person records and keeps the list of possible duplicate pairs.
 * Paires and the grid hold the same pairs in the same order, filled from the list file, a
 * duplicate search or a finished merge. CmdFusion_Click checks the two chosen persons and fills
 * the first comparison page. CmdSuite_Click then moves through general data, notes, parents,
 * unions and children, with its button's Tag naming the step to run next. The steps collect
 * choices in members, and Etape_Finale hands them to Maj_Fusion before it renumbers and saves the
 * pairs.
 */
#include "ui/maintenance/frm_fusion.h"

#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/display_names.h"
#include "base/ranks.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/date_display.h"
#include "common/rtf_text.h"
#include "base/marriages.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "maintenance/recherche_doublons.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/main/r_affich.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/guard.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/pickers/liens_parents.h"
#include "ui/search/resultats.h"
#include "ui/texts/traduire_feuille.h"

// Both hooks are empty until Enregistrer_FenetreFusion sets them. The window then still works as a
// list: Form_Load disables the search levels without Recherche, and Autoriser_Fusion keeps the
// merge button off without Demarrage.
std::function<void(FrmFusion&, int)> FrmFusion::Recherche;
std::function<void(FrmFusion&)> FrmFusion::Demarrage;

namespace {

constexpr double kLargeur = 9000, kMarge = 120, kLigne = 315, kBouton = 375;
// The first page: the level frame, the grid, the two chosen persons.
constexpr double kHautNiveau = 660, kHautGrille = 4200, kHautSelection = 5940;
// The pages of a merge, in the grid's place.
constexpr double kHautPage = kHautGrille;
// A frame of two two-entry lists, and its lists.
constexpr double kHautCadre = 840, kHautListe = 525, kHautListeCadre = 240;
constexpr double kLargeurDate = 2600, kLargeurValeur = 5300, kEcart = 120;
// The width of a single list that spans both columns: 2600 + 120 + 5300 = 8020. A frame adds a
// margin on each side, which makes 8260.
constexpr double kLargeurListe = kLargeurDate + kEcart + kLargeurValeur;

constexpr int32_t kBlanc = 16777215, kNoir = 0;
constexpr int32_t kMsgAscendant = 2881;

std::string Numero(int32_t n) { return vb::Str(n); }

// A dragged control that carries a document ("I...") or an event ("E...").
bool Ni_Personne(const std::string& tag) { return !tag.empty() && (tag[0] == 'I' || tag[0] == 'E'); }

// A day of "12 mars" and a year of "1850" give "12 mars 1850". Trimming removes the joining space
// when one part is empty, and turns two empty parts into an empty text, which the emptiness tests
// on the lists rely on.
std::string Date_Affichee(const std::string& jour, const std::string& annee) {
  return vb::Trim(std::string(jour).append(" ").append(annee));
}

// Tags and grid cells hold record numbers as text, and this reads them back. An empty text reads
// as 0, the value used here for no person.
int32_t Numero_Cellule(const std::string& texte) { return static_cast<int32_t>(vb::Val(texte)); }

// A keyword marker that ends the defined keywords.
bool Marque_Vide(const std::string& code) { return code.empty() || code == " "; }

// The container is set before the move because the coordinates are relative to the container.
void Dans(vb::Control& c, vb::Control* conteneur, double gauche, double haut, double largeur, double hauteur) {
  c.SetContainer(conteneur);
  c.Move(gauche, haut, largeur, hauteur);
}

// A frame holding a date list and a value list side by side.
void Cadre_DateValeur(vb::Frame& cadre, vb::Control* conteneur, double haut, vb::ListBox& date, vb::ListBox& valeur) {
  Dans(cadre, conteneur, kMarge, haut, kLargeurListe + 2 * kMarge, kHautCadre);
  Dans(date, &cadre, kMarge, kHautListeCadre, kLargeurDate, kHautListe);
  Dans(valeur, &cadre, kMarge + kLargeurDate + kEcart, kHautListeCadre, kLargeurValeur, kHautListe);
}

}  // namespace

// Builds the controls by hand: the first page, the stacked merge pages, then the event handlers.
// An element of a control array has to be created with Add(i) before it can be reached with (i),
// so the handlers are attached at the end.
FrmFusion::FrmFusion() : vb::Form("FrmFusion", true) {
  Move(0, 0, kLargeur + 240, kHautSelection + kBouton + 2 * kMarge + 600);
  SetCaption("Fusion de fiches");

  // ---- the first page ----
  PnlSelection.Move(0, 0, kLargeur, kHautSelection);
  Dans(CdrNiveau, &PnlSelection, kMarge, 30, 6720, kHautNiveau - 60);
  CdrNiveau.SetCaption("Seuil de vraisemblance");
  const char* niveaux[] = {"Très Haut", "Haut", "Moyen", "Faible"};
  for (int i = 0; i < 4; ++i) {
    Dans(OptSeuil.Add(i), &CdrNiveau, kMarge + i * 1640, 240, 1560, 285);
    OptSeuil(i).SetCaption(niveaux[i]);
  }
  CdrNiveau.SetVisible(false);
  Dans(LblNombre, &PnlSelection, 6960, 300, kLargeur - 6960 - kMarge, 285);
  LblNombre.SetAlignment(vb::vbRightJustify);
  Dans(GrdFusion, &PnlSelection, kMarge, kHautNiveau, kLargeur - 2 * kMarge, kHautGrille);
  // The five columns are the row number, the numbers of persons 1 and 2, and their two names.
  // There is no header row, so a row index is also the rank of a live pair in Paires, counted from
  // 0.
  GrdFusion.SetCols(5);
  GrdFusion.SetRows(0);
  GrdFusion.SetFixedRows(0);
  GrdFusion.SetFixedCols(1);
  for (int i = 0; i < 2; ++i) {
    const double y = kHautNiveau + kHautGrille + 150 + i * 420;
    Dans(CmdNom.Add(i), &PnlSelection, kMarge, y, 360, kLigne);
    CmdNom(i).SetFontName("Wingdings");
    CmdNom(i).SetCaption("\xF2");
    Dans(LblFiche.Add(i), &PnlSelection, kMarge + 480, y, kLargeur - 3 * kMarge - 480, kLigne);
    LblFiche(i).SetBorderStyle(1);
    LblFiche(i).SetBackColor(kBlanc);
  }
  const double yBoutons = kHautSelection + kMarge / 2;
  vb::CommandButton* boutons[] = {&CmdFusion, &CmdSuite, &CmdEcarter, &CmdQuitter};
  const char* libelles[] = {"Fusionner", "Suite", "Écarter", "Quitter"};
  for (int i = 0; i < 4; ++i) {
    boutons[i]->Move(kMarge + i * 1560, yBoutons, 1440, kBouton);
    boutons[i]->SetCaption(libelles[i]);
  }
  // Replaces the position given by the loop above, so that Quit stands at the right edge. As the
  // Cancel button it also answers the Escape key.
  CmdQuitter.SetLeft(kLargeur - kMarge - 1440);
  CmdQuitter.SetCancel(true);

  // ---- the pages of a merge ----
  CadrePages.Move(0, kHautNiveau, kLargeur, kHautPage);
  CadrePages.SetBorderStyle(0);
  CadrePages.SetVisible(false);
  // The five pages lie on top of each other at the same place, so a step has to hide the page it
  // leaves as well as show its own.
  for (vb::PictureBox* p : {&PnlRG, &PnlTexte, &PnlParents, &PnlConjoint, &PnlEnfant}) {
    p->SetContainer(&CadrePages);
    p->Move(0, 0, kLargeur, kHautPage);
    p->SetBorderStyle(0);
  }
  // General data, then one frame per person keyword below the last one.
  Panel3D6.Add(0);
  Dans(Panel3D6(0), &PnlRG, kMarge, 0, kLargeurListe + 2 * kMarge, kHautCadre);
  Dans(LstNom, &Panel3D6(0), kMarge, kHautListeCadre, kLargeurListe, kHautListe);
  Panel3D6.Add(1);
  Cadre_DateValeur(Panel3D6(1), &PnlRG, kHautCadre, LstPrénom, LstAutPré);
  // Beside the row's caption, over the other first names.
  Dans(ChkAutPré, &Panel3D6(1), kMarge + kLargeurDate + kEcart, 0, kLargeurValeur, kHautListeCadre);
  ChkAutPré.SetCaption("Garder l'autre prénom comme autre prénom");
  ChkAutPré.SetVisible(false);
  Panel3D6.Add(2);
  Cadre_DateValeur(Panel3D6(2), &PnlRG, 2 * kHautCadre, LstDNaiss, LstLNaiss);
  Panel3D6.Add(3);
  Cadre_DateValeur(Panel3D6(3), &PnlRG, 3 * kHautCadre, LstDDécès, LstLDécès);
  // The frames are numbered 1 to 10 like the entries of CodesDonneesIndividu that they stand for.
  // They start hidden at the top, and Disposer_MotsPersonne later places those whose keyword is
  // defined.
  for (int i = 1; i <= 10; ++i) {
    PnlMot.Add(i);
    Cadre_DateValeur(PnlMot(i), &PnlRG, 0, LstDmot.Add(i), LstLMot.Add(i));
    PnlMot(i).SetVisible(false);
  }
  Dans(VScroll1, &PnlRG, kLargeur - 300, 0, 255, kHautPage);
  VScroll1.SetVisible(false);
  // Notes: the two texts side by side, the three choices below.
  for (int i = 0; i < 2; ++i)
    Dans(TxtTexte.Add(i), &PnlTexte, kMarge + i * 4440, kMarge, 4260, kHautPage - 900);
  const char* choix[] = {"Fiche 1", "Fiche 2", "Fusion"};
  for (int i = 0; i < 3; ++i) {
    Dans(OptTexte.Add(i), &PnlTexte, kMarge + i * 2960, kHautPage - 600, 2800, 285);
    OptTexte(i).SetCaption(choix[i]);
  }
  // Parents: a frame of three choices for the fathers, one for the mothers.
  struct Parents {
    vb::Frame* cadre;
    vb::ControlArray<vb::OptionButton>* options;
  } const parents[] = {{&PnlPère, &OptPère}, {&PnlMère, &OptMère}};
  for (int p = 0; p < 2; ++p) {
    Dans(*parents[p].cadre, &PnlParents, kMarge, kMarge + p * 1500, kLargeur - 2 * kMarge, 1380);
    for (int i = 0; i < 3; ++i) {
      Dans(parents[p].options->Add(i), parents[p].cadre, kMarge, 240 + i * 360, kLargeur - 4 * kMarge, 285);
      (*parents[p].options)(i).SetCaption(choix[i]);
    }
  }
  PnlPère.SetCaption("Père");
  PnlMère.SetCaption("Mère");
  // A union: person 2's unions on the left, the comparison on the right.
  Dans(PnlConjoint2, &PnlConjoint, kMarge, 0, 3300, kHautPage - kMarge);
  Dans(LblConjoint, &PnlConjoint2, kMarge, 240, 3060, 570);
  LblConjoint.SetWordWrap(true);
  Dans(LstConjoint, &PnlConjoint2, kMarge, 900, 3060, kHautPage - 1140);
  const double gaucheMariage = 3520, largeurMariage = kLargeur - gaucheMariage - 300;
  Dans(PnlMotMariage, &PnlConjoint, gaucheMariage, 0, largeurMariage, 2520);
  // PnlMarBis carries the union frames and may grow taller than PnlMotMariage, which acts as its
  // viewport. Scrolling moves the inner panel only.
  PnlMarBis.SetContainer(&PnlMotMariage);
  PnlMarBis.Move(0, 0, largeurMariage, 2520);
  constexpr double kDate = 1800, kValeur = 3000;
  // The narrower counterpart of Cadre_DateValeur for the union page. A frame takes 1800 + 3000 +
  // 120 + 240 = 5160, just inside the 5180 left beside person 2's unions and the scroll bar.
  auto cadre_union = [&](vb::Frame& cadre, double haut, vb::ListBox& date, vb::ListBox& valeur) {
    Dans(cadre, &PnlMarBis, 0, haut, kDate + kValeur + kEcart + 2 * kMarge, kHautCadre);
    Dans(date, &cadre, kMarge, kHautListeCadre, kDate, kHautListe);
    Dans(valeur, &cadre, kMarge + kDate + kEcart, kHautListeCadre, kValeur, kHautListe);
  };
  cadre_union(PnlMariage, 0, LstDMar, LstLMar);
  for (int i = 1; i <= 10; ++i) {
    PnlMotMar.Add(i);
    cadre_union(PnlMotMar(i), 0, LstDMotMar.Add(i), LstLMotMar.Add(i));
    PnlMotMar(i).SetVisible(false);
  }
  Dans(VScroll2, &PnlConjoint, kLargeur - 300, 0, 255, 2520);
  VScroll2.SetVisible(false);
  Dans(PnlTxtMar, &PnlConjoint, gaucheMariage, 2580, largeurMariage, kHautPage - 2580 - kMarge);
  for (int i = 0; i < 2; ++i) Dans(TxtTxtMar.Add(i), &PnlTxtMar, kMarge + i * 2520, 240, 2400, 800);
  for (int i = 0; i < 3; ++i) {
    Dans(OptTxtMar.Add(i), &PnlTxtMar, kMarge + i * 1700, 1110, 1600, 285);
    OptTxtMar(i).SetCaption(choix[i]);
  }
  // A child: person 2's children beside the child of person 1.
  Dans(PnlEnfant2, &PnlEnfant, kMarge, 0, kLargeur - 2 * kMarge, kHautPage - kMarge);
  Dans(LblEnfant, &PnlEnfant2, kMarge, 240, kLargeur - 4 * kMarge, 285);
  Dans(LstEnfant, &PnlEnfant2, kMarge, 600, kLargeur - 4 * kMarge, kHautPage - 840);

  // ---- events ----
  CmdQuitter.Click = [this] { CmdQuitter_Click(); };
  CmdEcarter.Click = [this] { CmdEcarter_Click(); };
  for (int i = 0; i < 2; ++i) CmdNom(i).Click = [this, i] { CmdNom_Click(i); };
  CmdFusion.Click = [this] {
    if (Demarrage) Demarrage(*this);
  };
  for (int i = 0; i < 2; ++i) {
    LblFiche(i).DragDrop = [this, i](const vb::DragSource& s, double, double) { LblFiche_DragDrop(i, s); };
    LblFiche(i).DragOver = [this, i](const vb::DragSource& s, double, double, int etat) {
      LblFiche_DragOver(i, s, etat);
    };
    TxtTexte(i).Click = [this, i] { TxtTexte_Click(i); };
    TxtTxtMar(i).Click = [this, i] { TxtTxtMar_Click(i); };
  }
  LstConjoint.Click = [this] { LstConjoint_Click(); };
  CmdSuite.Click = [this] { CmdSuite_Click(); };
  for (int i = 0; i < 4; ++i)
    OptSeuil(i).Click = [this, i] {
      if (Recherche) Recherche(*this, i);
    };
  GrdFusion.MouseUp = [this](int b, int s, double x, double y) { GrdFusion_MouseUp(b, s, x, y); };
  GrdFusion.DblClick = [this] { GrdFusion_DblClick(); };
  VScroll1.Change = [this] { VScroll1_Change(); };
  VScroll2.Change = [this] { VScroll2_Change(); };
  textes::Poser_LignesAide({{&CmdEcarter, 1320},
                            {&CmdNom(0), 1142},
                            {&CmdNom(1), 1142},
                            {&CmdQuitter, 1039},
                            {&GrdFusion, 1309},
                            {&CmdFusion, 1319},
                            {&CmdSuite, 1321},
                            {&LblFiche(0), 1301},
                            {&LblFiche(1), 1301},
                            {&LstNom, 1302},
                            {&LstPrénom, 1303},
                            {&LstAutPré, 1304},
                            {&LstDNaiss, 1305},
                            {&LstLNaiss, 1306},
                            {&LstDDécès, 1307},
                            {&LstLDécès, 1308},
                            {&LblEnfant, 1310},
                            {&LstEnfant, 1311},
                            {&LblConjoint, 1312},
                            {&LstConjoint, 1313},
                            {&LstDMar, 1314},
                            {&LstLMar, 1315}});
  for (int i = 0; i < 3; ++i)
    textes::Poser_LignesAide({{&OptTexte(i), 1316}, {&OptTxtMar(i), 1316}, {&OptPère(i), 1317}, {&OptMère(i), 1318}});
  for (int i = 0; i < 2; ++i) textes::Poser_LignesAide({{&TxtTexte(i), 1316}, {&TxtTxtMar(i), 1316}});
}

// Brings the window to its resting state: no pair in memory, no page shown, merge and next buttons
// off. The keyword frames are laid out before the saved pairs are read into the grid.
void FrmFusion::Form_Load() {
  Paires.Vider();
  textes::Traduire_Feuille(*this);
  vb::Centrer_DansCadre(*this);
  CmdFusion.SetEnabled(false);
  CmdSuite.SetEnabled(false);
  CmdQuitter.SetEnabled(true);
  PnlSelection.SetEnabled(true);
  GrdFusion.SetVisible(true);
  for (vb::PictureBox* p : {&PnlRG, &PnlEnfant, &PnlConjoint, &PnlParents, &PnlTexte}) p->SetVisible(false);
  // Columns 0 to 2 hold numbers and stay out of sight; the two names share
  // the rest.
  for (int c = 0; c < 3; ++c) GrdFusion.SetColWidth(c, 1);
  // Half of what the first column leaves goes to each name. A grid 8760 wide with a first column
  // of 1 gives 4379.5, rounded to 4380.
  const double nom = std::round((GrdFusion.Width() - GrdFusion.ColWidth(0)) / 2);
  GrdFusion.SetColWidth(3, nom);
  GrdFusion.SetColWidth(4, nom);
  for (int i = 0; i < 4; ++i) OptSeuil(i).SetEnabled(static_cast<bool>(Recherche));
  Disposer_MotsPersonne();
  Disposer_MotsMariage();
  Lire_Liste();
}

// Stacks one frame per defined person keyword under the four fixed ones and stops at the first
// empty marker, so the codes have to be filled without gaps. The fixed frames end at 3360 and the
// page is 4200 high: one keyword just fits, while a second ends at 5040, which enlarges the page
// and shows the scroll bar.
void FrmFusion::Disposer_MotsPersonne() {
  VScroll1.SetMin(0);
  VScroll1.SetMax(static_cast<int>(PnlRG.Height()));
  VScroll1.SetLargeChange(static_cast<int>(PnlRG.Height()));
  VScroll1.SetSmallChange(static_cast<int>(PnlMot(1).Height()));
  double bas = Panel3D6(3).Top() + Panel3D6(3).Height();
  for (int i = 1; i <= 10 && !Marque_Vide(CodesDonneesIndividu[i]); ++i) {
    PnlMot(i).SetTop(bas);
    PnlMot(i).SetVisible(true);
    PnlMot(i).SetCaption(Convertir_CodeLibelle(LibellesDonneesIndividu[i]));
    // A keyword not marked "1" shows no date, and its text list takes over the date's place with
    // the full width. The hidden date list is still filled by CmdFusion_Click and its selection
    // still read by Etape_Generale.
    if (AffichageDonneesIndividu[i] != "1") {
      LstDmot(i).SetVisible(false);
      LstLMot(i).Move(LstDmot(i).Left(), vb::kKeep, LstNom.Width());
    }
    bas = PnlMot(i).Top() + PnlMot(i).Height();
    if (bas > PnlRG.Height()) {
      PnlRG.SetHeight(bas);
      VScroll1.SetVisible(true);
    }
  }
  if (VScroll1.Max() < PnlRG.Height()) VScroll1.SetMax(static_cast<int>(PnlRG.Height()));
  if (VScroll1.LargeChange() > VScroll1.Max()) VScroll1.SetLargeChange(VScroll1.Max());
  VScroll1.SetHeight(kHautPage);
}

// Does the same for the union keywords under the marriage frame. Here the outer panel keeps its
// height and only PnlMarBis grows.
void FrmFusion::Disposer_MotsMariage() {
  VScroll2.SetMin(0);
  VScroll2.SetMax(static_cast<int>(PnlMotMariage.Height()));
  VScroll2.SetLargeChange(static_cast<int>(PnlMotMariage.Height()));
  VScroll2.SetSmallChange(static_cast<int>(PnlMotMar(1).Height()));
  PnlMarBis.SetHeight(PnlMotMariage.Height());
  double bas = PnlMariage.Top() + PnlMariage.Height();
  for (int i = 1; i <= 10 && !Marque_Vide(CodesDonneesMariage[i]); ++i) {
    PnlMotMar(i).SetTop(bas);
    PnlMotMar(i).SetVisible(true);
    PnlMotMar(i).SetCaption(Convertir_CodeLibelle(LibellesDonneesMariage[i]));
    if (AffichageDonneesMariage[i] != "1") {
      LstDMotMar(i).SetVisible(false);
      LstLMotMar(i).Move(LstDMotMar(i).Left(), vb::kKeep, LstNom.Width());
    }
    bas = PnlMotMar(i).Top() + PnlMotMar(i).Height();
    if (bas > PnlMarBis.Height()) {
      PnlMarBis.SetHeight(bas);
      VScroll2.SetVisible(true);
    }
  }
  // The range is just the part that does not fit. With three keywords the frames end at 840 + 3 ×
  // 840 = 3360 in a viewport of 2520, so the bar goes up to 840, and the large step is cut from
  // 2520 to 840 below.
  if (PnlMarBis.Height() > PnlMotMariage.Height())
    VScroll2.SetMax(static_cast<int>(PnlMarBis.Height() - PnlMotMariage.Height()));
  if (VScroll2.LargeChange() > VScroll2.Max()) VScroll2.SetLargeChange(VScroll2.Max());
}

void FrmFusion::Lire_Liste() {
  vb::Hourglass sablier;
  std::vector<std::pair<int32_t, int32_t>> lues;
  // An unreadable list is remembered, because the places that save or delete the file test this
  // flag and leave the file alone. Without it, closing the window with an empty grid would delete
  // a list that could not be read.
  listeIllisible_ = Lire_ListeDoublons(Chemin_ListeDoublons(), lues) == LectureListe::Illisible;
  // A pair naming no live person (0, a deleted or merged-away record, a
  // number past the last one, a line that is not a number) or one person
  // twice is left out; the pairs after it still come in.
  std::vector<std::string> lignes;
  lignes.reserve(lues.size());
  for (const auto& [a, b] : lues) {
    if (a == b || Personne_Valide(a) == 0 || Personne_Valide(b) == 0) continue;
    // A pair that Paires refuses gets no row. That keeps the rows in step with the live pairs, on
    // which the backward walks in CmdEcarter_Click and Etape_Finale depend.
    if (!Paires.Ajouter(a, b)) continue;
    // The rows are added together after the loop, so the grid's count does not move meanwhile and
    // the lines already waiting have to be added. In an empty grid the third kept pair gets number
    // 2.
    const int rang = GrdFusion.Rows() + static_cast<int>(lignes.size());
    lignes.push_back(Numero(rang).append("\t").append(Numero(a)).append("\t").append(Numero(b)).append("\t")
                         .append(Nom_DatesVie(a)).append("\t").append(Nom_DatesVie(b)));
  }
  GrdFusion.AddItems(lignes);
  Montrer_Nombre();
}

// Adds one pair to both Paires and the grid, or to neither. The search calls it for each pair it
// reports, and Etape_Finale for the pairs that a written merge proposes.
void FrmFusion::Création_Doublon(const int32_t& a, const int32_t& b) {
  if (!Paires.Ajouter(a, b)) return;
  GrdFusion.AddItem(Numero(GrdFusion.Rows()).append("\t").append(Numero(a)).append("\t").append(Numero(b))
                        .append("\t").append(Nom_DatesVie(a)).append("\t").append(Nom_DatesVie(b)));
  Montrer_Nombre();
}

void FrmFusion::Montrer_Nombre() { LblNombre.SetCaption(std::to_string(GrdFusion.Rows())); }

// Only checks that both cards carry a number and that a merge can be started. Whether the two
// persons may really be merged is decided in CmdFusion_Click.
void FrmFusion::Autoriser_Fusion() {
  CmdFusion.SetEnabled(static_cast<bool>(Demarrage) && !LblFiche(0).Tag().empty() && !LblFiche(1).Tag().empty());
}

// Receives the range of unions to search from the opener and offers the levels with none selected.
// The search itself waits until a level is clicked.
void FrmFusion::Poser_Plage(int32_t premiere, int32_t derniere) {
  PremiereUnion = premiere;
  DerniereUnion = derniere;
  CdrNiveau.SetVisible(true);
  for (int i = 0; i < 4; ++i) OptSeuil(i).SetValue(false);
}

// A nonzero Cancel refuses the closing. Quit is disabled while a search runs, so this also stops
// the window's own close box from destroying the form under the search.
void FrmFusion::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (!CmdQuitter.Enabled()) Cancel = 1;
}

// Saves the pairs on closing. An empty grid removes the file instead of writing an empty one, and
// a list that could not be read at opening is left untouched.
void FrmFusion::Form_Unload(int& /*Cancel*/) {
  NomFichier = Chemin_ListeDoublons();
  if (listeIllisible_) return;
  // A failed write is shown; the previous list stays as it was.
  vb::Guard([&] {
    if (GrdFusion.Rows() == 0)
      Supprimer_ListeDoublons(NomFichier);
    else
      Ecrire_ListeDoublons(NomFichier, Paires.Vivantes());
  });
}

void FrmFusion::CmdQuitter_Click() { Unload(); }

// PersonneChoisie carries the value both ways: it enters the modal picker as the current person,
// and whatever it holds on return is the choice. A value of 0 leaves the card as it was.
void FrmFusion::CmdNom_Click(int Index) {
  PersonneChoisie = PersonneCourante;
  vb::ShowModal("FrmNom");
  if (PersonneChoisie != 0) {
    LblFiche(Index).SetCaption(Nom_DatesVie(PersonneChoisie));
    LblFiche(Index).SetTag(Numero(PersonneChoisie));
  }
  Autoriser_Fusion();
}

// Takes the selected pair off the list, along with any live pair of the same two persons in the
// opposite order, then saves the list and clears both cards.
void FrmFusion::CmdEcarter_Click() {
  if (GrdFusion.Rows() == 0) return;
  const int32_t a = Numero_Cellule(GrdFusion.TextMatrix(GrdFusion.Row(), 1));
  const int32_t b = Numero_Cellule(GrdFusion.TextMatrix(GrdFusion.Row(), 2));
  int r = GrdFusion.Rows();
  // Walks backwards with r following the row of the current live pair, so removing a row does not
  // shift those still to be visited. With four slots of which slot 2 is dead and three rows, slots
  // 4, 3 and 1 fall on rows 2, 1 and 0.
  for (int32_t k = Paires.Nombre(); k >= 1; --k) {
    if (!Paires.Vivante(k)) continue;
    --r;
    const int32_t x = Paires.Premier(k), y = Paires.Second(k);
    if ((x == a && y == b) || (x == b && y == a)) {
      Paires.Ecarter(k);
      // The last row goes by setting the row count to 0, since the classic VB grid refuses to
      // remove its last non-fixed row.
      if (GrdFusion.Rows() == 1)
        GrdFusion.SetRows(0);
      else
        GrdFusion.RemoveItem(r);
    }
  }
  // Compacting waits until the loop is over, because the loop addresses the pairs by their slot
  // numbers.
  Paires.Compacter();
  Ecrire_Liste();
  for (int i = 0; i < 2; ++i) {
    LblFiche(i).SetCaption("");
    LblFiche(i).SetTag("");
  }
  CmdFusion.SetEnabled(false);
  Montrer_Nombre();
}

// NomFichier is set even when the list was unreadable and nothing is written.
void FrmFusion::Ecrire_Liste() {
  NomFichier = Chemin_ListeDoublons();
  if (listeIllisible_) return;
  Ecrire_ListeDoublons(NomFichier, Paires.Vivantes());
}

void FrmFusion::GrdFusion_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {
  if (GrdFusion.Rows() == 0) return;
  // The clicked column is kept before the current column is moved to read the two numbers.
  // GrdFusion_DblClick needs it, as the grid's own column no longer tells where the user clicked.
  ColonneSouris = static_cast<int16_t>(GrdFusion.Col());
  GrdFusion.SetCol(1);
  if (Numero_Cellule(GrdFusion.Text()) != 0) {
    LblFiche(0).SetCaption(Nom_DatesVie(Numero_Cellule(GrdFusion.Text())));
    LblFiche(0).SetTag(GrdFusion.Text());
    GrdFusion.SetCol(2);
    LblFiche(1).SetCaption(Nom_DatesVie(Numero_Cellule(GrdFusion.Text())));
    LblFiche(1).SetTag(GrdFusion.Text());
    Autoriser_Fusion();
  }
  CmdEcarter.SetEnabled(true);
}

// Opens the person whose name was double-clicked: column 3 leads to the number in column 1, column
// 4 to the one in column 2. It goes by ColonneSouris, which the mouse-up of the first click has
// set, and any other column opens nothing.
void FrmFusion::GrdFusion_DblClick() {
  if (GrdFusion.Rows() == 0) return;
  GrdFusion.SetCol(3);
  int32_t n = 0;
  if (ColonneSouris == 3) {
    n = Numero_Cellule(GrdFusion.TextMatrix(GrdFusion.Row(), 1));
  } else {
    GrdFusion.SetCol(4);
    if (ColonneSouris != 4) return;
    n = Numero_Cellule(GrdFusion.TextMatrix(GrdFusion.Row(), 2));
  }
  if (n == 0) return;
  Ouvrir_FichePersonne(n);
  GrdFusion.SetCol(ColonneSouris);
}

void FrmFusion::VScroll1_Change() {
  // The page scrolls inside the frame of the pages, whose top is its origin.
  PnlRG.SetTop(-VScroll1.Value());
  // The bar sits on the page it scrolls, so it has to move down by as much as the page moves up.
  // At a value of 840 the page is at -840 and the bar at 840, which leaves the bar still on
  // screen.
  VScroll1.SetTop(VScroll1.Value());
}

// This bar stands on PnlConjoint, outside the panel it moves, so it needs no correction of its
// own.
void FrmFusion::VScroll2_Change() { PnlMarBis.SetTop(-VScroll2.Value()); }

// ---- the merge start and the first page ----

bool FrmFusion::Choisir_Entree(vb::ListBox& liste, const std::string& entree1) {
  while (liste.ListCount() < 1) liste.AddItem("");
  // Entry 0 belongs to person 1 and entry 1 to person 2. Both are kept even when empty, so the
  // selected index alone tells whose value is retained.
  if (liste.ListCount() == 1) liste.AddItem(entree1);
  else liste.SetList(1, entree1);
  const std::string entree0 = liste.List(0);
  // A value that only person 2 has is selected without being reported as a difference, since there
  // is nothing for the user to decide.
  if (!entree1.empty() && entree0.empty()) {
    liste.SetListIndex(1);
    return false;
  }
  liste.SetListIndex(0);
  // Reports a difference only when both texts are filled and not identical: "1850" against "1851"
  // counts, "1850" against an empty text does not. Person 1's value stays selected until the user
  // changes it.
  return !entree0.empty() && !entree1.empty() && entree0 != entree1;
}

// Reloads both entries. LstConjoint_Click uses Choisir_Entree directly instead, because there
// entry 0 already holds person 1's union and only entry 1 changes.
bool FrmFusion::Remplir_Choix(vb::ListBox& liste, const std::string& entree0, const std::string& entree1) {
  liste.Clear();
  liste.AddItem(entree0);
  return Choisir_Entree(liste, entree1);
}

// Returns the window to the list without writing anything. It serves a merge stopped by the user,
// one refused at the end because of kinship, and one that the writer did not carry out.
void FrmFusion::Abandonner_Fusion() {
  for (vb::PictureBox* p : {&PnlRG, &PnlTexte, &PnlParents, &PnlConjoint, &PnlEnfant}) p->SetVisible(false);
  CadrePages.SetVisible(false);
  GrdFusion.SetVisible(true);
  CmdSuite.SetEnabled(false);
  // The window cannot be closed under a running search.
  CmdQuitter.SetEnabled(!rechercheEnCours_);
  CmdFusion.SetEnabled(false);
  for (int i = 0; i < 2; ++i) {
    LblFiche(i).SetCaption("");
    LblFiche(i).SetTag("");
  }
  PnlSelection.SetEnabled(true);
  // The caption is also the button's state: with message 2 still on it, the next click would
  // abandon instead of starting a merge.
  CmdFusion.SetCaption(Lire_Message(347));
}

// The button has two roles told apart by its caption: it starts a merge, or, while one is open,
// abandons it. A start checks the two persons, fills the general page and prepares the state that
// the later steps read.
void FrmFusion::CmdFusion_Click() {
  if (CmdFusion.Caption() == Lire_Message(2)) {
    Abandonner_Fusion();
    return;
  }
  // A merge writes the base that a running job (the duplicate search) reads.
  if (recherche::Refuser_PendantTache()) return;
  const int32_t p1 = Numero_Cellule(LblFiche(0).Tag()), p2 = Numero_Cellule(LblFiche(1).Tag());
  // Two live persons (a deleted record, or one emptied by an earlier merge,
  // has no sex to refuse it by), not a man and a woman.
  const std::string s1 = Lire_Sexe(p1), s2 = Lire_Sexe(p2);
  // Only two known and different sexes block a merge. "H" with "F" is refused, while "H" with an
  // unknown sex goes through.
  auto connu = [](const std::string& s) { return s == "H" || s == "F"; };
  if (p1 == p2 || Personne_Valide(p1) == 0 || Personne_Valide(p2) == 0 || (connu(s1) && connu(s2) && s1 != s2)) {
    vb::MsgBox(Lire_Message(956), vb::vbOKOnly);
    return;
  }
  if (Refuser_Parente(p1, p2)) return;
  PnlSelection.SetEnabled(false);
  GrdFusion.SetVisible(false);
  CadrePages.SetVisible(true);
  bool difference = false;
  // The list is filled before its result is combined with the others. Calling Remplir_Choix on the
  // right of the || would leave the remaining lists unfilled once one difference had been found.
  auto choix = [&](vb::ListBox& l, const std::string& a, const std::string& b) {
    const bool differe = Remplir_Choix(l, a, b);
    difference = difference || differe;
    return differe;
  };
  choix(LstNom, Lire_Nom(p1), Lire_Nom(p2));
  ChkAutPré.SetVisible(false);
  ChkAutPré.SetValue(0);
  // The offer to keep the other first name only makes sense when there are two different ones, so
  // the box appears in that case alone.
  if (choix(LstPrénom, Lire_Prenom(p1), Lire_Prenom(p2))) ChkAutPré.SetVisible(true);
  choix(LstAutPré, Lire_AutresPrenoms(p1), Lire_AutresPrenoms(p2));
  choix(LstDNaiss, Date_Affichee(Lire_JourNaissance(p1), Lire_AnneeNaissance(p1)),
        Date_Affichee(Lire_JourNaissance(p2), Lire_AnneeNaissance(p2)));
  choix(LstLNaiss, Lire_LieuNaissance(p1), Lire_LieuNaissance(p2));
  choix(LstDDécès, Date_Affichee(Lire_JourDeces(p1), Lire_AnneeDeces(p1)),
        Date_Affichee(Lire_JourDeces(p2), Lire_AnneeDeces(p2)));
  choix(LstLDécès, Lire_LieuDeces(p1), Lire_LieuDeces(p2));
  PnlRG.SetVisible(true);

  // The read goes through DonneesMotsCles, a buffer also used for unions, so each person's rows
  // are copied out before the next read. Columns 1 and 2 hold the date and column 3 the text. The
  // table is cleared first, so a keyword absent from the buffer stays empty.
  auto copier = [](int32_t p, TableDonnees& t) {
    t = TableDonnees{};
    Lire_MotsClesPersonne(p, DonneesMotsCles);
    for (int i = 1; i <= 10 && !Marque_Vide(CodesDonneesIndividu[i]); ++i)
      if (static_cast<size_t>(i) < DonneesMotsCles.size())
        for (int r = 1; r <= 3; ++r) t[i][r] = DonneesMotsCles[i][r];
  };
  copier(p1, DonneesFiche1);
  copier(p2, DonneesFiche2);
  // The frames are stacked again for these two persons, skipping keywords that are empty on both
  // sides. If keyword 1 is empty, keyword 2 moves up to 3360 instead of staying at 4200.
  double y = std::round(Panel3D6(3).Top() + Panel3D6(3).Height());
  for (int i = 1; i <= 10 && !Marque_Vide(CodesDonneesIndividu[i]); ++i) {
    choix(LstLMot(i), DonneesFiche1[i][3], DonneesFiche2[i][3]);
    choix(LstDmot(i), Date_Affichee(Traduire_Date(DonneesFiche1[i][1]), DonneesFiche1[i][2]),
          Date_Affichee(Traduire_Date(DonneesFiche2[i][1]), DonneesFiche2[i][2]));
    const bool vide = LstLMot(i).List(0).empty() && LstLMot(i).List(1).empty() && LstDmot(i).List(0).empty() &&
                      LstDmot(i).List(1).empty();
    if (vide) {
      PnlMot(i).SetVisible(false);
    } else {
      PnlMot(i).SetVisible(true);
      PnlMot(i).SetTop(y);
      y += std::round(PnlMot(i).Height());
    }
  }
  VScroll1.SetValue(0);
  VScroll1_Change();
  CmdSuite.SetEnabled(true);
  CmdEcarter.SetEnabled(false);
  // The Tag names the step that the next click on CmdSuite will run. The tags of LblEnfant and
  // LblConjoint hold the rank of the last child or union of person 1 that was treated, so "0"
  // makes both walks begin at rank 1.
  CmdSuite.SetTag("RG");
  AnneeNaissanceModifiee = false;
  LblEnfant.SetTag("0");
  LblConjoint.SetTag("0");
  CmdFusion.SetCaption(Lire_Message(2));
  // Setting the button's Value fires its Click, so a first page without differences is passed on
  // the user's behalf. This comes last because CmdSuite_Click reads the tags set just above.
  if (!difference) CmdSuite.SetValue(true);
}

// Shows the message itself and returns true when one person descends from the other, whichever of
// the two is person 1.
bool FrmFusion::Refuser_Parente(int32_t p1, int32_t p2) {
  // Merged, the descendant would be his own ancestor.
  const int32_t ancetre = Est_Ancetre(p2, p1) ? p1 : Est_Ancetre(p1, p2) ? p2 : 0;
  if (ancetre == 0) return false;
  const int32_t descendant = ancetre == p1 ? p2 : p1;
  vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgAscendant), Nom_DatesVie(ancetre)),
                              Nom_DatesVie(descendant)),
             vb::vbExclamation);
  return true;
}

// ---- the union comparison, drops and note choices ----

void FrmFusion::LstConjoint_Click() {
  // Puts the chosen union of person 2 beside the union of person 1 that Etape_Unions has loaded.
  // It runs on a user's click and is also called directly for an automatic match. A list without a
  // selection changes nothing.
  const int i = LstConjoint.ListIndex();
  if (i < 0 || i >= LstConjoint.ListCount()) return;
  const int32_t u = LstConjoint.ItemData(i);
  // The flag is only raised here, never lowered. Etape_Unions sets it to "0" before its own call,
  // so a "1" afterwards means that the matched unions differ and need the user.
  auto choix = [&](vb::ListBox& l, const std::string& texte) {
    if (Choisir_Entree(l, texte)) DifferenceTrouvee = "1";
  };
  choix(LstDMar, Date_Affichee(Lire_JourMariage(u), Lire_AnneeDebutMariage(u)));
  choix(LstLMar, Lire_LieuMariage(u));
  TxtTxtMar(1).SetText(Convertir_RtfTexte(Lire_NotesMariage(u)));
  // The default keeps the only text present, or person 1's when both are equal. Two different
  // texts select the third option and count as a difference.
  if (TxtTxtMar(1).Text().empty()) {
    OptTxtMar(0).SetValue(true);
  } else if (TxtTxtMar(0).Text().empty()) {
    OptTxtMar(1).SetValue(true);
  } else if (TxtTxtMar(0).Text() == TxtTxtMar(1).Text()) {
    OptTxtMar(0).SetValue(true);
  } else {
    DifferenceTrouvee = "1";
    OptTxtMar(2).SetValue(true);
  }
  PnlMotMariage.SetVisible(true);
  PnlTxtMar.SetVisible(true);
  // DonneesFiche2 now receives the keywords of the chosen union, while DonneesFiche1 already holds
  // those of person 1's union.
  Lire_MotsClesMariage(u, DonneesMotsCles);
  for (int j = 1; j <= 10 && !Marque_Vide(CodesDonneesMariage[j]); ++j)
    if (static_cast<size_t>(j) < DonneesMotsCles.size())
      for (int r = 1; r <= 3; ++r) DonneesFiche2[j][r] = DonneesMotsCles[j][r];
  // Lays the frames out again, because a keyword that is empty in person 1's union may be filled
  // in the one just chosen.
  double y = std::round(PnlMariage.Height());
  for (int j = 1; j <= 10; ++j) {
    if (Marque_Vide(CodesDonneesMariage[j])) return;
    choix(LstLMotMar(j), DonneesFiche2[j][3]);
    choix(LstDMotMar(j), Date_Affichee(Traduire_Date(DonneesFiche2[j][1]), DonneesFiche2[j][2]));
    const bool vide = LstLMotMar(j).List(0).empty() && LstLMotMar(j).List(1).empty() &&
                      LstDMotMar(j).List(0).empty() && LstDMotMar(j).List(1).empty();
    if (vide) {
      PnlMotMar(j).SetVisible(false);
    } else {
      PnlMotMar(j).SetTop(y);
      PnlMotMar(j).SetVisible(true);
      y += std::round(PnlMotMar(j).Height());
    }
  }
}

// Documents and events are ignored here and in LblFiche_DragOver alike, so they neither darken a
// card nor land on it. A person dropped on a card replaces its caption and its number.
void FrmFusion::LblFiche_DragDrop(int Index, const vb::DragSource& Source) {
  if (Ni_Personne(Source.Tag)) return;
  // A tag that names no live person is not taken.
  const int32_t n = Personne_Valide(Source.Tag);
  // The card was darkened when the drag entered it. Restoring it before the validity test clears
  // the highlight for a refused drop too.
  LblFiche(Index).SetBackColor(kBlanc);
  if (n == 0) return;
  LblFiche(Index).SetCaption(Nom_DatesVie(n));
  LblFiche(Index).SetTag(Source.Tag);
  // With two cards, 1 - Index is the other one; the merge button is only reconsidered once that
  // card is filled as well.
  if (!LblFiche(1 - Index).Tag().empty()) Autoriser_Fusion();
}

void FrmFusion::LblFiche_DragOver(int Index, const vb::DragSource& Source, int State) {
  if (Ni_Personne(Source.Tag)) return;
  if (State == vb::vbEnter) LblFiche(Index).SetBackColor(kNoir);
  else if (State == vb::vbLeave) LblFiche(Index).SetBackColor(kBlanc);
}

void FrmFusion::TxtTexte_Click(int Index) { OptTexte(Index).SetValue(true); }

void FrmFusion::TxtTxtMar_Click(int Index) { OptTxtMar(Index).SetValue(true); }

void FrmFusion::OptSeuil_Click(int /*Index*/) {
  // One search at a time: a level shown again by an opener during the
  // search starts nothing, nor does one while another long job runs.
  if (rechercheEnCours_) return;
  // The level is read from the buttons and the index passed in is ignored. A call with no button
  // selected leaves -1 and starts nothing.
  int niveau = -1;
  for (int i = 3; i >= 0; --i)
    if (OptSeuil(i).Value()) niveau = i;
  if (niveau < 0) return;
  if (recherche::Refuser_PendantTache()) return;
  // The flag blocks a second search, and the disabled Quit button makes Form_QueryUnload refuse to
  // close. Hiding the levels also serves as a mark: if they are visible again at the end,
  // Poser_Plage has supplied a new range meanwhile.
  rechercheEnCours_ = true;
  CmdQuitter.SetEnabled(false);
  CdrNiveau.SetVisible(false);
  vb::JobHost& travail = vb::Jobs();
  vb::Job recherche(Lire_Message(980), this);
  travail.SetLine1(Lire_Message(505));
  travail.SetLine2("");
  // The range is copied because events are handled during the search, and Poser_Plage may then
  // replace the members.
  const int32_t premiere = PremiereUnion, derniere = DerniereUnion;
  const bool anterieure = EditionCourante().Programme() == Edition::Telvora99;
  SuiviRecherche suivi;
  // The progress line follows the marriages at the pace the frame is
  // painted: at the first one, then once the event loop is due again.
  using Horloge = std::chrono::steady_clock;
  Horloge::time_point affiche{};
  bool premiereLigne = true;
  suivi.avantMariage = [&](int32_t m) {
    const Horloge::time_point maintenant = Horloge::now();
    // The line is refreshed for the first and the last marriage, and otherwise only once the
    // interval since the last refresh has passed. When anterieure is set it is refreshed for each
    // marriage.
    if (anterieure || premiereLigne || m == derniere ||
        maintenant - affiche >= std::chrono::milliseconds(vb::JobHost::kIntervalleCeder)) {
      travail.SetLine2(std::to_string(m).append("/").append(std::to_string(derniere)));
      affiche = maintenant;
      premiereLigne = false;
    }
    return vb::Ceder(anterieure);
  };
  suivi.ceder = [] { vb::Ceder(); };
  vb::Guard([&] {
    // Pairs go into Paires and the grid as soon as they are reported, so those found before a stop
    // or an error are still there to be saved.
    Rechercher_DoublonsCouples(premiere, derniere, static_cast<NiveauDoublons>(niveau),
                               [this](int32_t a, int32_t b) { Création_Doublon(a, b); }, suivi);
  });
  // The end, after the last marriage, a stop or an error: the list saved
  // with what was found.
  NomFichier = Chemin_ListeDoublons();
  // With no pair left the file is removed, and a failure to remove it is ignored. A failed write
  // of a filled list goes through Guard instead.
  if (GrdFusion.Rows() == 0) {
    if (!listeIllisible_) try {
        Supprimer_ListeDoublons(NomFichier);
      } catch (...) {
      }
  } else if (!listeIllisible_) {
    vb::Guard([&] { Ecrire_ListeDoublons(NomFichier, Paires.Vivantes()); });
  }
  CmdQuitter.SetEnabled(true);
  // The range is used up; one that an opener set during the search stays
  // with its levels for a search of its own.
  if (!CdrNiveau.Visible()) PremiereUnion = DerniereUnion = 0;
  recherche.End();
  // The flag falls only after the job has ended, so no other search can start from this window
  // before then.
  rechercheEnCours_ = false;
}

// ---- the steps of a merge ----

namespace {

// Limits how many unions or children of person 2 are examined for one page. Liste_Complete has no
// such limit, so those beyond rank 200 are still passed on as unpaired.
constexpr int32_t kMaxListe = 200;

// The partner of p in union u (0 for none): the spouse that is not p.
int32_t Conjoint(int32_t u, int32_t p) {
  // If p is neither spouse of the union, the sex decides: for "H" the wife is returned, otherwise
  // the husband.
  const int32_t h = Lire_Epoux(u), f = Lire_Epouse(u);
  if (h == p) return f;
  if (f == p) return h;
  return Lire_Sexe(p) == "H" ? f : h;
}

// Every union or child of p, in list order (no cap: what is not listed is
// dropped when the merge empties person 2).
std::vector<int32_t> Liste_Complete(int32_t p, int32_t (*lire)(const int32_t&, const int32_t&)) {
  std::vector<int32_t> v;
  // Ranks start at 1 and the first 0 marks the end.
  for (int32_t k = 1;; ++k) {
    const int32_t x = lire(p, k);
    if (x == 0) break;
    v.push_back(x);
  }
  return v;
}

// Returns -1 when no option is selected. Entrees turns that into 0 for the notes but passes it on
// unchanged for the father and the mother.
int Option_Choisie(const vb::ControlArray<vb::OptionButton>& options) {
  for (int i = 0; i < 3; ++i)
    if (options(i).Value()) return i;
  return -1;
}

std::string Nom_Ou_Inconnu(int32_t p) { return p != 0 ? Nom_DatesVie(p) : std::string("?"); }

}  // namespace

// Runs the steps in the order RG, TXT, PARENTS, MARIAGE, ENFT, SUITE. A step that returns true has
// a page for the user and ends the click. One that returns false has already moved the Tag on, so
// the same click goes straight to the next step.
void FrmFusion::CmdSuite_Click() {
  if (recherche::Refuser_PendantTache()) return;
  personne1_ = Numero_Cellule(LblFiche(0).Tag());
  personne2_ = Numero_Cellule(LblFiche(1).Tag());
  if (CmdSuite.Tag() == "RG" && Etape_Generale()) return;
  PnlRG.SetVisible(false);
  if (CmdSuite.Tag() == "TXT" && Etape_Notes()) return;
  PnlTexte.SetVisible(false);
  if (CmdSuite.Tag() == "PARENTS") CmdSuite.SetTag("MARIAGE");
  PnlParents.SetVisible(false);
  if (CmdSuite.Tag() == "MARIAGE" && Etape_Unions()) return;
  PnlConjoint.SetVisible(false);
  if (CmdSuite.Tag() == "ENFT" && Etape_Enfants()) return;
  // Reached when no step asks for input. With the Tag at "SUITE" the earlier steps are skipped, so
  // a click after a refused save of the person window tries only this end again.
  Etape_Finale();
}

bool FrmFusion::Etape_Generale() {
  // Index 0 of each vector is a filler, and real entries start at 1, as the loops over them
  // expect. The union vectors are always extended together, so one index describes the same union
  // in all of them.
  UnionsAppariees.assign(1, {});
  ChoixLieuMariage.assign(1, 0);
  ChoixDateMariage.assign(1, 0);
  ChoixTexteMariage.assign(1, 0);
  ChoixMotsMariage.assign(1, {});
  EnfantsApparies.assign(1, {});
  for (int i = 1; i <= 10 && !Marque_Vide(CodesDonneesIndividu[i]); ++i) {
    // Date and text are chosen independently. With entry 1 selected for the date and entry 0 for
    // the text, the kept row takes its day and year from person 2 and its text from person 1.
    const TableDonnees& dates = LstDmot(i).ListIndex() == 1 ? DonneesFiche2 : DonneesFiche1;
    const TableDonnees& textes = LstLMot(i).ListIndex() == 1 ? DonneesFiche2 : DonneesFiche1;
    DonneesRetenues[i][1] = dates[i][1];
    DonneesRetenues[i][2] = dates[i][2];
    DonneesRetenues[i][3] = textes[i][3];
  }
  const std::string notes1 = Lire_NotesPersonne(personne1_), notes2 = Lire_NotesPersonne(personne2_);
  // The Tag moves on before any return, so the notes step follows whether or not the page is
  // shown.
  CmdSuite.SetTag("TXT");
  if (notes1.empty() && notes2.empty()) return false;
  TxtTexte(0).SetText(Convertir_RtfTexte(notes1));
  TxtTexte(1).SetText(Convertir_RtfTexte(notes2));
  const std::string t0 = TxtTexte(0).Text(), t1 = TxtTexte(1).Text();
  if (t0.empty()) {
    OptTexte(1).SetValue(true);
  } else if (t1.empty() || t0 == t1) {
    OptTexte(0).SetValue(true);
  } else {
    OptTexte(2).SetValue(true);
    PnlRG.SetVisible(false);
    PnlTexte.SetVisible(true);
    return true;
  }
  return false;
}

// Offers the choices that exist for one parent and preselects one. With two parents it preselects
// the third option, and with a single parent the only one there is.
void FrmFusion::Preparer_Parent(vb::Frame& cadre, vb::ControlArray<vb::OptionButton>& options, int32_t un,
                                int32_t deux) {
  options(0).SetVisible(un != 0);
  options(1).SetVisible(deux != 0);
  options(2).SetVisible(un != 0 && deux != 0);
  if (un != 0) options(0).SetCaption(Nom_DatesVie(un));
  if (deux != 0) options(1).SetCaption(Nom_DatesVie(deux));
  bool libre = false;
  if (un != 0 && deux != 0) {
    options(2).SetValue(true);
    // The frame is open to the user only for two different parents who are not already a pair. Its
    // enabled state matters beyond the display: Etape_Notes uses it to decide whether to stop, and
    // Entrees passes it to the writer.
    libre = un != deux && !PaireExistante(un, deux);
  } else if (deux != 0) {
    options(1).SetValue(true);
  } else if (un != 0) {
    options(0).SetValue(true);
  }
  cadre.SetEnabled(libre);
}

bool FrmFusion::Etape_Notes() {
  PnlTexte.SetVisible(false);
  const int32_t f1 = Lire_Pere(personne1_), f2 = Lire_Pere(personne2_);
  const int32_t m1 = Lire_Mere(personne1_), m2 = Lire_Mere(personne2_);
  // The parents page is needed only if both persons have a father or both have a mother. If person
  // 1 has just a father and person 2 just a mother, the merge goes straight to the unions.
  if (!(f1 != 0 && f2 != 0) && !(m1 != 0 && m2 != 0)) {
    CmdSuite.SetTag("MARIAGE");
    return false;
  }
  Preparer_Parent(PnlPère, OptPère, f1, f2);
  Preparer_Parent(PnlMère, OptMère, m1, m2);
  CmdSuite.SetTag("PARENTS");
  PnlRG.SetVisible(false);
  PnlParents.SetVisible(true);
  // When neither frame is open there is nothing to choose, and CmdSuite_Click passes over the page
  // in the same click with the defaults set above.
  return PnlPère.Enabled() || PnlMère.Enabled();
}

// Goes through person 1's unions one per turn: it records the page being left, then loads the next
// union and looks for its match among person 2's. It returns true only when the user has to choose
// or compare; a match without differences simply starts another turn.
bool FrmFusion::Etape_Unions() {
  for (;;) {
    // The page left: recorded when a union of person 2 was chosen on it.
    const int i = LstConjoint.ListIndex();
    if (UnionPresentee && LblConjoint.Tag() != "0" && i >= 0 && i < LstConjoint.ListCount()) {
      const int32_t u1 = Union_Personne(personne1_, static_cast<int32_t>(vb::Val(LblConjoint.Tag())));
      const int32_t u2 = LstConjoint.ItemData(i);
      std::array<int32_t, 5> entree{0, u1, u2, 0, 0};
      // An entry holds the two unions and, at positions 3 and 4, their spouses. The spouses are
      // stored only when the user made the match. For an automatic match the panel is disabled and
      // both stay 0.
      if (PnlConjoint2.Enabled()) {
        entree[3] = Conjoint(u1, personne1_);
        entree[4] = Conjoint(u2, personne2_);
      }
      UnionsAppariees.push_back(entree);
      ChoixDateMariage.push_back(LstDMar.ListIndex() == 0 ? 0 : 1);
      ChoixLieuMariage.push_back(LstLMar.ListIndex() == 0 ? 0 : 1);
      std::array<std::array<int16_t, 3>, 11> mots{};
      for (int j = 1; j <= 10 && !Marque_Vide(CodesDonneesMariage[j]); ++j) {
        mots[j][1] = LstDMotMar(j).ListIndex() == 0 ? 0 : 1;
        mots[j][2] = LstLMotMar(j).ListIndex() == 0 ? 0 : 1;
      }
      ChoixMotsMariage.push_back(mots);
      ChoixTexteMariage.push_back(OptTxtMar(0).Value() ? 0 : OptTxtMar(1).Value() ? 1 : 2);
    }
    // Cleared at once, so the page just recorded cannot be recorded a second time.
    UnionPresentee = false;
    int32_t j = static_cast<int32_t>(vb::Val(LblConjoint.Tag())) + 1;
    // The unions of the two persons with each other are neither shown nor
    // offered: the merge drops them.
    std::vector<int32_t> unions2 = Liste_Complete(personne2_, Union_Personne);
    std::erase_if(unions2, [this](int32_t u) { return Conjoint(u, personne2_) == personne1_; });
    // Without another union of person 2 there is nothing to pair, and person 1's unions need no
    // entry.
    if (unions2.empty()) {
      CmdSuite.SetTag("ENFT");
      return false;
    }
    int32_t u1 = Union_Personne(personne1_, j);
    while (u1 != 0 && Conjoint(u1, personne1_) == personne2_) u1 = Union_Personne(personne1_, ++j);
    if (u1 == 0) {
      // Person 1's unions are exhausted. Each union of person 2 that no entry mentions is added
      // alone: an unpaired union 57 becomes {0, 0, 57, 0, 0}, with its choices at 0.
      for (const int32_t u : unions2) {
        bool apparie = false;
        for (size_t k = 1; k < UnionsAppariees.size() && !apparie; ++k) apparie = UnionsAppariees[k][2] == u;
        if (!apparie) {
          UnionsAppariees.push_back({0, 0, u, 0, 0});
          ChoixDateMariage.push_back(0);
          ChoixLieuMariage.push_back(0);
          ChoixTexteMariage.push_back(0);
          ChoixMotsMariage.push_back({});
        }
      }
      CmdSuite.SetTag("ENFT");
      return false;
    }
    // Union j of person 1 on the page.
    const int32_t s1 = Conjoint(u1, personne1_);
    LblConjoint.SetCaption(Nom_Ou_Inconnu(s1));
    LblConjoint.SetTag(Numero(j));
    TxtTxtMar(0).SetText(Convertir_RtfTexte(Lire_NotesMariage(u1)));
    TxtTxtMar(1).SetText("");
    LstDMar.Clear();
    LstDMar.AddItem(Date_Affichee(Lire_JourMariage(u1), Lire_AnneeDebutMariage(u1)));
    LstDMar.AddItem("");
    LstLMar.Clear();
    LstLMar.AddItem(Lire_LieuMariage(u1));
    LstLMar.AddItem("");
    Lire_MotsClesMariage(u1, DonneesMotsCles);
    // The two tables change from person keywords to union keywords here. That loses nothing,
    // because Etape_Generale has already copied the retained person values into DonneesRetenues.
    DonneesFiche1 = TableDonnees{};
    DonneesFiche2 = TableDonnees{};
    for (int k = 1; k <= 10 && !Marque_Vide(CodesDonneesMariage[k]); ++k)
      if (static_cast<size_t>(k) < DonneesMotsCles.size())
        for (int r = 1; r <= 3; ++r) DonneesFiche1[k][r] = DonneesMotsCles[k][r];
    double y = std::round(PnlMariage.Height());
    for (int k = 1; k <= 10 && !Marque_Vide(CodesDonneesMariage[k]); ++k) {
      // Entry 1 stays empty until a union of person 2 is chosen and LstConjoint_Click fills it.
      Remplir_Choix(LstLMotMar(k), DonneesFiche1[k][3], "");
      Remplir_Choix(LstDMotMar(k), Date_Affichee(Traduire_Date(DonneesFiche1[k][1]), DonneesFiche1[k][2]), "");
      if (LstLMotMar(k).List(0).empty() && LstDMotMar(k).List(0).empty()) {
        PnlMotMar(k).SetVisible(false);
      } else {
        PnlMotMar(k).SetTop(y);
        PnlMotMar(k).SetVisible(true);
        y += std::round(PnlMotMar(k).Height());
      }
    }
    VScroll2.SetValue(0);
    VScroll2_Change();
    // There is nothing to compare before a union of person 2 is chosen, so both panels stay hidden
    // until LstConjoint_Click shows them.
    PnlMotMariage.SetVisible(false);
    PnlTxtMar.SetVisible(false);
    PnlConjoint2.SetEnabled(true);
    LstConjoint.Clear();
    // Every union of person 2 offered, by its spouse; the same spouse, or
    // two spouses already a pair, match at once (never two unions without
    // a spouse).
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t u = Union_Personne(personne2_, k);
      if (u == 0) break;
      const int32_t s2 = Conjoint(u, personne2_);
      if (s2 == personne1_) continue;
      // A union offered without an automatic match needs the user, so the flag starts at "1". A
      // match lowers it to "0", and LstConjoint_Click raises it again if the two unions differ.
      DifferenceTrouvee = "1";
      LstConjoint.AddItem(Nom_Ou_Inconnu(s2));
      const int n = LstConjoint.ListCount() - 1;
      LstConjoint.SetItemData(n, u);
      if (s1 != 0 && s2 != 0 && (s2 == s1 || PaireExistante(s1, s2))) {
        DifferenceTrouvee = "0";
        PnlConjoint2.SetEnabled(false);
        LstConjoint.SetListIndex(n);
        LstConjoint_Click();
        break;
      }
    }
    // No union is preselected when the choice is the user's. Going on without choosing leaves this
    // union of person 1 without an entry.
    if (PnlConjoint2.Enabled()) LstConjoint.SetListIndex(-1);
    CmdSuite.SetTag("MARIAGE");
    PnlParents.SetVisible(false);
    PnlConjoint.SetVisible(true);
    UnionPresentee = true;
    if (DifferenceTrouvee == "1") return true;
  }
}

// Follows the same pattern as the unions, with the rank of person 1's current child in LblEnfant's
// Tag. Each turn records the choice on the page left, then moves to the next child until one needs
// the user.
bool FrmFusion::Etape_Enfants() {
  for (;;) {
    const int i = LstEnfant.ListIndex();
    // Only a choice made by the user is recorded. A child matched because the two are already a
    // pair leaves the panel disabled and gets no entry here.
    if (EnfantPresente && LblEnfant.Tag() != "0" && i >= 0 && i < LstEnfant.ListCount() && PnlEnfant2.Enabled()) {
      const int32_t c1 = Enfant_Personne(personne1_, static_cast<int32_t>(vb::Val(LblEnfant.Tag())));
      EnfantsApparies.push_back({0, c1, LstEnfant.ItemData(i)});
    }
    const int32_t j = static_cast<int32_t>(vb::Val(LblEnfant.Tag())) + 1;
    LblEnfant.SetTag(Numero(j));
    EnfantPresente = false;
    const int32_t c1 = Enfant_Personne(personne1_, j);
    if (c1 == 0) {
      LstEnfant.Clear();
      // At the end, each child of person 2 that no entry mentions is added alone as {0, 0, c}.
      // That includes a child matched through an existing pair, as it was not recorded above.
      for (const int32_t c : Liste_Complete(personne2_, Enfant_Personne)) {
        bool apparie = false;
        for (size_t k = 1; k < EnfantsApparies.size() && !apparie; ++k) apparie = EnfantsApparies[k][2] == c;
        if (!apparie) EnfantsApparies.push_back({0, 0, c});
      }
      CmdSuite.SetTag("SUITE");
      return false;
    }
    PnlEnfant2.SetEnabled(true);
    LstEnfant.Clear();
    const std::string sexe1 = Lire_Sexe(c1);
    auto connu = [](const std::string& s) { return s == "H" || s == "F"; };
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t c = Enfant_Personne(personne2_, k);
      if (c == 0) break;
      // A child of both persons is the same child: it stays person 1's.
      if (Lire_Pere(c) == personne1_ || Lire_Mere(c) == personne1_) continue;
      const std::string sexe = Lire_Sexe(c);
      // Two known and different sexes cannot be the same child. A child of unknown sex is still
      // offered.
      if (sexe != sexe1 && connu(sexe) && connu(sexe1)) continue;
      LstEnfant.AddItem(Nom_DatesVie(c));
      const int n = LstEnfant.ListCount() - 1;
      LstEnfant.SetItemData(n, c);
      if (PaireExistante(c1, c)) {
        LstEnfant.SetListIndex(n);
        PnlEnfant2.SetEnabled(false);
        EnfantPresente = true;
        break;
      }
    }
    // No possible counterpart for this child, so the next turn takes the following one without
    // showing a page.
    if (LstEnfant.ListCount() == 0) continue;
    LblEnfant.SetCaption(Nom_DatesVie(c1));
    PnlEnfant.SetVisible(true);
    if (!PnlEnfant2.Enabled()) continue;
    LstEnfant.SetListIndex(-1);
    EnfantPresente = true;
    return true;
  }
}

// Gathers the state of the pages into one value, so the writer works from copies instead of
// reading the window.
EntreesFusion FrmFusion::Entrees() const {
  EntreesFusion e;
  e.personne1 = personne1_;
  e.personne2 = personne2_;
  // Index 1 means person 2's value; anything else, including no selection, means person 1's.
  auto choix = [](const vb::ListBox& l) { return l.ListIndex() == 1 ? 1 : 0; };
  e.nom = choix(LstNom);
  e.prenom = choix(LstPrénom);
  e.autresPrenoms = choix(LstAutPré);
  e.dateNaissance = choix(LstDNaiss);
  e.lieuNaissance = choix(LstLNaiss);
  e.dateDeces = choix(LstDDécès);
  e.lieuDeces = choix(LstLDécès);
  // The box counts only while it is shown, that is, when the two first names differed.
  e.autresPrenomsDuPrenom = ChkAutPré.Visible() && ChkAutPré.Value() == 1;
  e.texte = Option_Choisie(OptTexte);
  if (e.texte < 0) e.texte = 0;
  e.pere = Option_Choisie(OptPère);
  e.mere = Option_Choisie(OptMère);
  e.cadrePere = PnlPère.Enabled();
  e.cadreMere = PnlMère.Enabled();
  e.donneesRetenues = DonneesRetenues;
  e.unionsAppariees = UnionsAppariees;
  e.choixDate = ChoixDateMariage;
  e.choixLieu = ChoixLieuMariage;
  e.choixTexte = ChoixTexteMariage;
  e.choixMots = ChoixMotsMariage;
  e.enfantsApparies = EnfantsApparies;
  return e;
}

void FrmFusion::Etape_Finale() {
  const int32_t p1 = personne1_, p2 = personne2_;
  // A pending edit of the person window is saved (or not) before the merge
  // writes: saved after it, an edit of person 2 would bring the emptied
  // record back. A refused save keeps the merge waiting.
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  // The persons' parents may have changed since the merge started (the
  // person window stays usable, and the edit saved just now is one).
  if (Refuser_Parente(p1, p2)) {
    Abandonner_Fusion();
    return;
  }
  // The pairs of relatives the merge proposes join the list only once it
  // is written.
  std::vector<std::pair<int32_t, int32_t>> proposees;
  const ResultatFusion r =
      Maj_Fusion(Entrees(), [&proposees](int32_t a, int32_t b) { proposees.emplace_back(a, b); });
  if (r.issue != IssueFusion::Ecrite) {
    // Nothing merged (the writer has said why): back to the list as it was.
    Abandonner_Fusion();
    return;
  }
  // These pairs are added before the renumbering below, so that one naming person 2 is converted
  // to person 1 as well, and so that the row counter starts from the full grid.
  for (const auto& [a, b] : proposees) Création_Doublon(a, b);
  AnneeNaissanceModifiee = r.anneeNaissanceModifiee;
  PnlEnfant.SetVisible(false);
  CadrePages.SetVisible(false);
  CmdFusion.SetCaption(Lire_Message(347));
  CmdFusion.SetEnabled(false);
  GrdFusion.SetVisible(true);
  // The pairs follow the merged person: person 2 becomes person 1, and a
  // pair of person 1 with itself goes.
  int ligne = GrdFusion.Rows();
  // Walks backwards like CmdEcarter_Click, with ligne following the row of each live pair. When 12
  // is merged into 5, the pair (12, 7) becomes (5, 7), and (5, 12) becomes (5, 5) and is removed.
  for (int32_t k = Paires.Nombre(); k >= 1; --k) {
    if (!Paires.Vivante(k)) continue;
    --ligne;
    int32_t a = Paires.Premier(k), b = Paires.Second(k);
    if (a == p2) {
      a = p1;
      GrdFusion.SetTextMatrix(ligne, 1, Numero(p1));
      GrdFusion.SetTextMatrix(ligne, 3, Nom_DatesVie(p1));
    }
    if (b == p2) {
      b = p1;
      GrdFusion.SetTextMatrix(ligne, 2, Numero(p1));
      GrdFusion.SetTextMatrix(ligne, 4, Nom_DatesVie(p1));
    }
    if (a == p1 && b == p1) {
      Paires.Ecarter(k);
      if (GrdFusion.Rows() == 1) GrdFusion.SetRows(0);
      else GrdFusion.RemoveItem(ligne);
    } else {
      Paires.Changer(k, a, b);
    }
  }
  GrdFusion.Refresh();
  CmdSuite.SetEnabled(false);
  CmdQuitter.SetEnabled(!rechercheEnCours_);
  CmdFusion.SetEnabled(false);
  for (int i = 0; i < 2; ++i) {
    LblFiche(i).SetCaption("");
    LblFiche(i).SetTag("");
  }
  PnlSelection.SetEnabled(true);
  // A person window on either person shows the merged person again.
  if (PersonneCourante == p2) PersonneCourante = p1;
  // The person window is redrawn only if it is open and a redraw hook is set. The current person
  // has been changed just above, so a window that showed person 2 now shows person 1.
  if (PersonneCourante == p1 && vb::FindForm("FrmMisajour") && Reafficher_Fiche) Reafficher_Fiche();
  // The family chart shows the kept person at once.
  recherche::Centrer_Graphique(p1);
  if (vb::MsgBox(Lire_Message(957), vb::vbYesNo) == vb::vbYes) Ouvrir_FichePersonne(p1);
  NomFichier = Chemin_ListeDoublons();
  Paires.Compacter();
  // The renumbered list is saved at once, under the same rules as on closing: untouched if it was
  // unreadable, removed if empty, and otherwise rewritten.
  if (!listeIllisible_) {
    if (GrdFusion.Rows() == 0) {
      try {
        Supprimer_ListeDoublons(NomFichier);
      } catch (...) {
      }
    } else {
      Ecrire_ListeDoublons(NomFichier, Paires.Vivantes());
    }
  }
  Montrer_Nombre();
}

// Makes the form available by name and connects its two hooks. It has to run before the window
// loads, since Form_Load enables the levels according to Recherche.
void Enregistrer_FenetreFusion() {
  vb::RegisterForm("FrmFusion", [] { return new FrmFusion; });
  FrmFusion::Recherche = [](FrmFusion& f, int niveau) { f.OptSeuil_Click(niveau); };
  FrmFusion::Demarrage = [](FrmFusion& f) { f.CmdFusion_Click(); };
  // Opens the window or brings it forward, then hands it the range of unions to search. If no
  // window comes back, the range is dropped.
  Ouvrir_FusionUnions = [](int32_t premiere, int32_t derniere) {
    auto* f = static_cast<FrmFusion*>(vb::BringForward("FrmFusion"));
    if (f) f->Poser_Plage(premiere, derniere);
  };
}
