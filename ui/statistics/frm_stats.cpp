#include "ui/statistics/frm_stats.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/statistics/statistiques.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int kMsgTitre = 557, kMsgTraitement = 505, kMsgCopie = 962;
constexpr int kPages = 8;
// The help line of each tab.
constexpr int kMsgAideOnglet[kPages] = {1174, 1175, 1177, 1180, 1181, 1176, 1178, 1179};
// The bar, the tab strip in it, and the two buttons.
constexpr double kHautBarre = 435, kHautOnglets = 405, kHautRangee = 295;
constexpr double kHautBoutons = 375, kHautBouton = 15;
// Design widths of Grille(0) to Grille(6), and the height of Grille(7).
constexpr double kLargeurGrille[7] = {2565, 2430, 2385, 2385, 2370, 2430, 2175};
constexpr double kHautGrilleMois = 1065;
// A grid's frame, in pixels on each side.
constexpr int kCadreGrille = 2;
// The page of each grid.
constexpr int kPageGrille[8] = {0, 2, 2, 3, 4, 5, 6, 7};

// A size that would come out negative is 0.
double Positif(double v) { return std::max(0.0, v); }

}  // namespace

std::function<double()> FrmStats::Tirage;

FrmStats::FrmStats() : vb::Form("FrmStats", true) {
  SetBorderStyle(vb::vbFixedDialog);
  Move(0, 0, kLargeur, kHauteur);
  Panel3D1.SetBorderStyle(0);
  Panel3D1.Move(0, 0, kLargeur, kHautBarre);
  TabStrip1.SetContainer(&Panel3D1);
  TabStrip1.Move(0, 0, kLargeur * 0.8, kHautOnglets);
  TabStrip1.SetTabFixedHeight(kHautRangee);
  TabStrip1.SetFontName("Arial");
  TabStrip1.SetFontSize(6.75);
  CmdImprimer.SetContainer(&Panel3D1);
  CmdCopier.SetContainer(&Panel3D1);
  CmdImprimer.Move(kLargeur * 0.8, kHautBouton, kLargeur / 10, kHautBoutons);
  CmdCopier.Move(kLargeur * 0.9, kHautBouton, kLargeur / 10, kHautBoutons);
  for (int p = 0; p < kPages; ++p) {
    vb::Frame& page = Panel.Add(p);
    page.SetBorderStyle(0);
    page.Move(0, kHautBarre, kLargeur, kHauteur - kHautBarre);
    page.SetVisible(false);
  }
  for (int g = 0; g < 8; ++g) {
    vb::MSFlexGrid& grille = Grille.Add(g);
    grille.SetContainer(&Panel(kPageGrille[g]));
    if (g < 7) grille.SetWidth(kLargeurGrille[g]);
    else grille.Move(0, 0, kLargeur, kHautGrilleMois);
  }
  for (int i = 0; i <= 2; ++i) Graph10.Add(i);
  // The charts of each page, with their sets and points of the design.
  struct Modele {
    vb::Graph* graphe;
    int page, series, points;
  };
  const Modele modeles[] = {{&Graph1, 0, 1, 50}, {&Graph2, 1, 1, 3},   {&Graph3, 1, 1, 4},   {&Graph4, 2, 2, 5},
                            {&Graph5, 2, 2, 5},  {&Graph6, 3, 3, 100}, {&Graph7, 4, 2, 100}, {&Graph8, 5, 2, 100},
                            {&Graph9, 6, 3, 50}, {&Graph10(0), 7, 1, 12}, {&Graph10(1), 7, 1, 12},
                            {&Graph10(2), 7, 1, 12}};
  for (const Modele& m : modeles) {
    m.graphe->SetContainer(&Panel(m.page));
    m.graphe->SetNumSets(m.series);
    m.graphe->SetNumPoints(m.points);
  }

  TabStrip1.Click = [this] { TabStrip1_Click(); };
  TabStrip1.MouseMove = [this](int, int, double x, double) { TabStrip1_MouseMove(x); };
  CmdCopier.Click = [this] { CmdCopier_Click(); };
  CmdImprimer.Click = [this] { CmdImprimer_Click(); };
}

statistiques::PagesStats FrmStats::Pages() {
  statistiques::PagesStats p;
  for (int g = 0; g < 8; ++g) p.Grille[static_cast<size_t>(g)] = &Grille(g);
  p.Graph1 = &Graph1;
  p.Graph2 = &Graph2;
  p.Graph3 = &Graph3;
  p.Graph4 = &Graph4;
  p.Graph5 = &Graph5;
  p.Graph6 = &Graph6;
  p.Graph7 = &Graph7;
  p.Graph8 = &Graph8;
  p.Graph9 = &Graph9;
  for (int i = 0; i <= 2; ++i) p.Graph10[static_cast<size_t>(i)] = &Graph10(i);
  return p;
}

void FrmStats::Form_Load() {
  textes::Traduire_Feuille(*this);
  // The title without the menu caption's access key.
  const std::string titre = vb::WithoutAccessKey(Lire_Message(kMsgTitre));
  SetCaption(titre);
  DemandeArret = false;
  statistiques::PagesStats pages = Pages();
  statistiques::Preparer_Grilles(pages, [this](const std::string& t) { return TextWidth(t); });
  Ajuster_Grilles();

  vb::Job travail(titre, this);
  vb::JobHost& tache = vb::Jobs();
  tache.SetLine1(Lire_Message(kMsgTraitement));
  tache.SetLine2("");
  SetKeyPreview(true);
  // Shown while it counts, as a child window is when it loads: Escape and
  // the close box stop the count and close it.
  vb::Centrer_DansCadre(*this);
  Show();

  const statistiques::EnsemblePersonnes ensemble(EnsembleVisu);
  enCours_ = true;
  const statistiques::StatistiquesBase s =
      statistiques::Calculer(ensemble, Tirage ? Tirage : std::function<double()>(statistiques::Tirage_Horloge));
  enCours_ = false;
  visites_ = s.NombreHommes + s.NombreFemmes + s.NombreAutres;
  if (fermerApres_) {
    travail.End();
    Unload();
    return;
  }
  statistiques::Remplir_Pages(pages, s);
  travail.End();

  if (vb::MDIForm* cadre = vb::TheMDIFrame()) {
    Move(vb::kKeep, vb::kKeep, vb::kKeep, cadre->ScaleHeight());
    Move(vb::kKeep, vb::kKeep, cadre->ScaleWidth());
  }
  Form_Resize();
}

void FrmStats::Ajuster_Grilles() {
  // Columns measured in this font may need more than a grid's design width:
  // the grid widens so that none is cut (its frame and a vertical scroll
  // bar beside them).
  const double marge =
      vb::ToTwips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * kCadreGrille);
  for (int g = 0; g < 7; ++g) {
    vb::MSFlexGrid& grille = Grille(g);
    double besoin = marge;
    for (int c = 0; c < grille.Cols(); ++c) besoin += grille.ColWidth(c);
    grille.SetWidth(std::max(kLargeurGrille[g], besoin));
  }
  // The month grid shows its four rows whole, without scroll bars: its
  // columns share its width.
  vb::MSFlexGrid& mois = Grille(7);
  mois.SetScrollBars(vb::flexScrollBarNone);
  double lignes = vb::ToTwips(2 * kCadreGrille);
  for (int r = 0; r < mois.Rows(); ++r) lignes += mois.RowHeight(r);
  mois.SetHeight(std::max(kHautGrilleMois, lignes));
}

void FrmStats::Form_Resize() {
  const double largeur = ScaleWidth();
  Panel3D1.Move(0, 0, largeur, kHautBarre);
  const double b = Panel3D1.Width();
  TabStrip1.Move(0, 0, b * 0.8, kHautOnglets);
  CmdImprimer.Move(b * 8 / 10, kHautBouton, b / 10, kHautBoutons);
  CmdCopier.Move(b * 9 / 10, kHautBouton, b / 10, kHautBoutons);
  Move(0, 0);
  const double hauteur = Positif(ScaleHeight() - Panel3D1.Height());
  for (int p = 0; p < kPages; ++p) Panel(p).Move(0, Panel3D1.Height(), largeur, hauteur);
  const double w = largeur, h = hauteur;

  // A chart with its grid along the right edge.
  auto graphe_Grille = [&](vb::Graph& g, vb::MSFlexGrid& grille, double haut, double hauteurs) {
    const double l = Positif(w - grille.Width());
    g.Move(0, haut, l, hauteurs);
    grille.Move(l, haut, vb::kKeep, hauteurs);
  };
  graphe_Grille(Graph1, Grille(0), 0, h);
  graphe_Grille(Graph6, Grille(3), 0, h);
  graphe_Grille(Graph7, Grille(4), 0, h);
  graphe_Grille(Graph8, Grille(5), 0, h);
  graphe_Grille(Graph9, Grille(6), 0, h);
  Graph2.Move(0, 0, w / 2, h);
  Graph3.Move(w / 2, 0, w / 2, h);
  graphe_Grille(Graph4, Grille(1), 0, h / 2);
  graphe_Grille(Graph5, Grille(2), h / 2, h / 2);

  vb::MSFlexGrid& mois = Grille(7);
  mois.SetWidth(w);
  const double colonne = vb::CLng((mois.Width() - 13) / 13);
  for (int c = 0; c <= 12; ++c) mois.SetColWidth(c, Positif(colonne));
  const double hautGraphes = Positif(h - mois.Height());
  for (int i = 0; i <= 2; ++i) Graph10(i).Move(i == 0 ? 0 : i == 1 ? w / 3 : (w + w) / 3, 0, w / 3, hautGraphes);
  mois.SetTop(Graph10(0).Height());

  Panel(0).SetVisible(true);
  if (TabStrip1.Tab() != 0) TabStrip1.SetTab(0);
  else TabStrip1_Click();
}

void FrmStats::TabStrip1_Click() {
  for (int p = 0; p < kPages; ++p) Panel(p).SetVisible(false);
  const int t = TabStrip1.Tab();
  if (t >= 0 && t < kPages) Panel(t).SetVisible(true);
}

void FrmStats::TabStrip1_MouseMove(double X) {
  const double largeur = TabStrip1.Width();
  if (largeur <= 0) return;
  const double t = vb::Int(X * 8 / largeur);
  if (t >= 0 && t < kPages) vb::WriteHelpLine(Lire_Message(kMsgAideOnglet[static_cast<int>(t)]));
}

std::vector<vb::Graph*> FrmStats::Graphiques(int page) {
  switch (page) {
    case 0: return {&Graph1};
    case 1: return {&Graph2, &Graph3};
    case 2: return {&Graph4, &Graph5};
    case 3: return {&Graph6};
    case 4: return {&Graph7};
    case 5: return {&Graph8};
    case 6: return {&Graph9};
    case 7: return {&Graph10(0), &Graph10(1), &Graph10(2)};
    default: return {};
  }
}

void FrmStats::CmdCopier_Click() {
  for (vb::Graph* g : Graphiques(TabStrip1.Tab())) {
    g->SetDrawMode(vb::gphCopy);
    vb::MsgBox(Lire_Message(kMsgCopie), vb::vbOKOnly);
  }
}

void FrmStats::CmdImprimer_Click() {
  for (vb::Graph* g : Graphiques(TabStrip1.Tab())) g->SetDrawMode(vb::gphPrint);
}

void FrmStats::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != vb::vbKeyEscape) return;
  KeyAscii = 0;
  Unload();
}

void FrmStats::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (!enCours_) return;
  // Escape or the close box during the count stops it; the window goes
  // once the load has returned.
  DemandeArret = true;
  fermerApres_ = true;
  Cancel = 1;
}

void Enregistrer_FenetreStats() {
  vb::RegisterForm("FrmStats", [] { return new FrmStats; });
}
