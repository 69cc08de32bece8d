/*
 * Turns a cousinship analysis into a grid of six text columns, and that grid into HTML pages.
 * Analyser and Classer are the entry points from the kinship window, which calls them through two
 * hooks and passes itself. Analyser runs the analysis, opens a new window and hands it the result
 * through Remplir; Classer opens no window and has its pages written at once. After Remplir the
 * window works from the grid's cells, so removal, sorting, the tree viewer and the page writers
 * read the rows back from there. TriCourant decides which pages the "Tableaux" button writes.
 */
#include "ui/genealogy/frm_parente_asc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/chemins.h"
#include "base/display_names.h"
#include "base/settings_general.h"
#include "common/fichier_ecrit.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/report_options.h"
#include "genealogy/r_cousin.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "reports/html_rtf/r_html.h"
#include "ui/documents/affichage_web.h"
#include "ui/genealogy/frm_rech_ascendant.h"
#include "ui/genealogy/pages_cousinage.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/search/resultats.h"
#include "ui/texts/ressources.h"

namespace {

// Column 0 holds the row's person numbers and column 5 its place key; Form_Resize gives both a
// width of 1, so they serve the code and not the reader.
constexpr int kColonnes = 6, kColonneLieu = 5;
// The save dialog's title, and the
// failure of a command or of the showing.
constexpr int32_t kMsgTitreHtml = 568, kMsgEchec = 701;

// The end of the work-folder pages: the frame hidden, then the offer to
// show the ranking page.
void Offrir_Classement(const std::string& chemin) {
  vb::Jobs().End();
  // Declining the display is no failure: the pages stay written and no message follows.
  if (!Demander_Affichage(chemin)) return;
  if (!Afficher_FichierWeb(chemin)) vb::MsgBox(Lire_Message(kMsgEchec), vb::vbOKOnly);
}

// The per-person analysis of a kinship window's list: its pages, then the
// offer to show the ranking.
void Classer(FrmRechAscendant& fenetre) {
  std::vector<r_cousin::PersonneListee> liste;
  // Persons and group marks are joined by row index, so entry r of the list has to be the person
  // in row r of the kinship window's grid.
  for (size_t r = 0; r < fenetre.ListePersonnes().size(); ++r)
    liste.push_back({fenetre.ListePersonnes()[r], fenetre.Marque_Groupe(static_cast<int>(r))});
  std::string chemin;
  try {
    // The callbacks write the name and dates of the person in progress on the job frame; the job
    // itself is held by the caller, CmdSpécial_Click.
    chemin = cousinage::Classer_Cousinages(
        liste, fenetre.Generations(),
        [](int32_t p) { vb::Jobs().SetLine1(std::string("Analyse Ascendance ").append(Nom_Personne(p))); },
        [](int32_t p) { vb::Jobs().SetLine2(Nom_DatesVie(p)); });
  } catch (const ErreurSortieHtml& e) {
    Abandonner_SortieHtml(e);
    return;
  }
  Offrir_Classement(chemin);
}

// Changes the bytes A to Z alone: 'R' (82) gives 82 - 65 + 97 = 114, 'r'. The bytes of accented
// letters pass through as they are.
std::string Minuscules(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The analysis of a kinship window's list, in a new result window.
void Analyser(FrmRechAscendant& fenetre) {
  std::vector<r_cousin::PersonneListee> liste;
  for (size_t r = 0; r < fenetre.ListePersonnes().size(); ++r)
    liste.push_back({fenetre.ListePersonnes()[r], fenetre.Marque_Groupe(static_cast<int>(r))});
  vb::Jobs().SetLine1("Analyse Ascendance");
  const r_cousin::Analyse analyse = r_cousin::Analyser_Ascendance(
      liste, fenetre.Generations(), [](int32_t p) { vb::Jobs().SetLine2(Nom_DatesVie(p)); });
  // The cast holds as long as this name is registered for FrmParentéAsc, as
  // Enregistrer_FenetreParenteAsc does.
  auto* resultat = static_cast<FrmParentéAsc*>(vb::NewInstance("FrmParentéAsc"));
  vb::BringForward(resultat);
  // The tag stays on the window because CmdCousinage_Click later hands it to Ecrire_Tableaux.
  resultat->SetTag(resultat->Tag() + analyse.tag);
  // The earlier edition writes no work files.
  if (EditionCourante().Programme() == Edition::Telvora2001) r_cousin::Ecrire_Fichiers(analyse);
  resultat->Remplir(analyse);
}

}  // namespace

FrmParentéAsc::FrmParentéAsc() : vb::Form("FrmParentéAsc", true) {
  Move(0, 0, 13500, 6600);
  SetCaption("Ascendance multiple");
  GrdListe.SetCols(kColonnes);
  // With no fixed rows, grid row r is result row r and Rows() is the number of results; Compter
  // and the loops below rely on it.
  GrdListe.SetRows(0);
  GrdListe.SetFixedRows(0);
  GrdListe.SetFixedCols(0);
  GrdListe.SetSelectionMode(vb::flexSelectionByRow);
  CmdAfficher.SetCaption("Afficher");
  CmdCousinage.SetCaption("Tableaux");
  CmdEcarter.SetCaption("Écarter");
  CmdTriLieu.SetCaption("Tri Lieu");
  for (vb::Control* c : std::initializer_list<vb::Control*>{&NbCous, &CmdAfficher, &CmdCousinage, &CmdHTML,
                                                             &CmdEcarter, &CmdTriLieu})
    c->SetContainer(&Picture1);
  NbCous.SetCaption(cousinage::Texte_Nombre(0));
  GrdListe.DblClick = [this] { GrdListe_DblClick(); };
  CmdAfficher.Click = [this] { CmdAfficher_Click(); };
  CmdEcarter.Click = [this] { CmdEcarter_Click(); };
  CmdTriLieu.Click = [this] { CmdTriLieu_Click(); };
  CmdCousinage.Click = [this] { CmdCousinage_Click(); };
  CmdHTML.Click = [this] { CmdHTML_Click(); };
}

void FrmParentéAsc::Form_Load() {
  SetKeyPreview(true);
  CmdHTML.SetPicture(textes::Image_Ressource(textes::GenreRessource::Bitmap, 123));
  Form_Resize();
  vb::Centrer_DansCadre(*this);
}

void FrmParentéAsc::Form_Resize() {
  if (WindowState() == vb::vbMinimized) return;
  // Each button is at least 1100 wide. At that width they start at 120, 1280, 2440 and 3600, the
  // HTML button at 4760 and the count at 5300.
  const double bas = 480, bouton = std::max(1100.0, TextWidth("Tri Lieu") + 360);
  Picture1.Move(0, std::max(ScaleHeight() - bas, 0.0), ScaleWidth(), bas);
  double x = 120;
  for (vb::CommandButton* b : {&CmdAfficher, &CmdCousinage, &CmdEcarter, &CmdTriLieu}) {
    b->Move(x, 60, bouton, 360);
    x += bouton + 60;
  }
  CmdHTML.Move(x, 60, 420, 360);
  NbCous.Move(x + 540, 120, std::max(ScaleWidth() - x - 600, 600.0), 255);
  GrdListe.Move(0, 0, ScaleWidth(), std::max(ScaleHeight() - bas, 300.0));
  // The four readable columns share the full width, 32 + 4 + 32 + 32 = 100 %: a grid 10000 wide
  // gives 3200, 400, 3200 and 3200.
  const double w = GrdListe.Width();
  GrdListe.SetColWidth(0, 1);
  GrdListe.SetColWidth(1, std::round(w * 0.32));
  GrdListe.SetColWidth(2, std::round(w * 0.04));
  GrdListe.SetColWidth(3, std::round(w * 0.32));
  GrdListe.SetColWidth(4, std::round(w * 0.32));
  GrdListe.SetColWidth(5, 1);
}

void FrmParentéAsc::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != vb::vbKeyEscape) return;
  // Zero swallows the key, so that nothing else handles Escape once the window unloads.
  KeyAscii = 0;
  Unload();
}

void FrmParentéAsc::Remplir(const r_cousin::Analyse& analyse) {
  for (const r_cousin::LigneCousinage& l : analyse.lignes) {
    const r_cousin::TextesFiche& t = l.textes;
    // AddItem splits the text at the tabs, so this order fixes the column numbers used by
    // Form_Resize, Trier_Lieux and Lignes.
    GrdListe.AddItem(t.cle + "\t" + t.ascendants + "\t" + t.nombre + "\t" + t.descendants + "\t" + t.parents + "\t" +
                     t.cleLieu);
    const double descendants = TextHeight(t.descendants), ancetre = TextHeight(t.cle + "\t" + t.ascendants);
    // The cell's margins take half a line more.
    GrdListe.SetRowHeight(GrdListe.Rows() - 1, std::max(descendants, ancetre) + TextHeight("X") / 2);
  }
  Compter();
  // Sorts without touching TriCourant: "Tableaux" still writes the person pages until the user
  // sorts with the button.
  if (EditionCourante().Programme() == Edition::Telvora2001) Trier_Lieux();
}

void FrmParentéAsc::Compter() { NbCous.SetCaption(cousinage::Texte_Nombre(GrdListe.Rows())); }

void FrmParentéAsc::Trier_Lieux() {
  const int n = GrdListe.Rows();
  // Besides saving work, this keeps SetRow(0) below from running on an empty grid.
  if (n < 2) return;
  struct Ligne {
    std::vector<std::string> cellules;
    double hauteur;
  };
  // The rows are copied out whole, height included, because a height belongs to its row's text and
  // has to move with it.
  std::vector<Ligne> lignes;
  for (int r = 0; r < n; ++r) {
    Ligne l{{}, GrdListe.RowHeight(r)};
    for (int c = 0; c < kColonnes; ++c) l.cellules.push_back(GrdListe.TextMatrix(r, c));
    lignes.push_back(std::move(l));
  }
  // Stable, so rows with the same place keep their former order. An empty key comes before the
  // others.
  std::stable_sort(lignes.begin(), lignes.end(), [](const Ligne& a, const Ligne& b) {
    return Minuscules(a.cellules[kColonneLieu]) < Minuscules(b.cellules[kColonneLieu]);
  });
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < kColonnes; ++c) GrdListe.SetTextMatrix(r, c, lignes[static_cast<size_t>(r)].cellules[c]);
    GrdListe.SetRowHeight(r, lignes[static_cast<size_t>(r)].hauteur);
  }
  // Row numbers now designate other results, so the selection goes back to the first row.
  GrdListe.SetRow(0);
}

void FrmParentéAsc::CmdAfficher_Click() {
  const int r = GrdListe.Row();
  if (GrdListe.Rows() == 0 || r < 0 || r >= GrdListe.Rows()) return;
  // Takes the numbers between '#' signs one by one: "12#40#7" gives 12, 40 and 7. A final '#'
  // leaves an empty rest, which ends the loop without adding a person.
  std::string s = GrdListe.TextMatrix(r, 0);
  EnsembleVisu.clear();
  while (!s.empty()) {
    const size_t diese = s.find('#');
    EnsembleVisu += Coder_NumeroListe(vb::CLng(std::round(vb::Val(s.substr(0, diese)))));
    s = diese == std::string::npos ? "" : s.substr(diese + 1);
  }
  // The depth is not set here: GenerationsRecherche keeps the value given by the last search or
  // analysis started.
  ModeVisu = "A";
  if (vb::Form* arbre = vb::NewInstance("FrmParentéVisu")) vb::BringForward(arbre);
}

void FrmParentéAsc::GrdListe_DblClick() {
  // An empty grid passes this test and is stopped by the row check in CmdAfficher_Click.
  if (GrdListe.Rows() != 1) CmdAfficher_Click();
}

void FrmParentéAsc::CmdEcarter_Click() {
  // RemoveItem cannot take away a grid's last row, so that one goes by setting the row count to
  // zero, which also does no harm on an empty grid.
  if (GrdListe.Rows() > 1) GrdListe.RemoveItem(GrdListe.Row());
  else GrdListe.SetRows(0);
  Compter();
}

void FrmParentéAsc::CmdTriLieu_Click() {
  Trier_Lieux();
  // Nothing here resets this, so "Tableaux" writes place pages from now on in this window.
  TriCourant = "5";
}

// Reads the grid as it stands, so removed rows are left out and the present order is kept. Each
// cell fills the field at its column's position.
std::vector<cousinage::LigneResultat> FrmParentéAsc::Lignes() const {
  std::vector<cousinage::LigneResultat> v;
  for (int r = 0; r < GrdListe.Rows(); ++r)
    v.push_back({GrdListe.TextMatrix(r, 0), GrdListe.TextMatrix(r, 1), GrdListe.TextMatrix(r, 2),
                 GrdListe.TextMatrix(r, 3), GrdListe.TextMatrix(r, 4), GrdListe.TextMatrix(r, kColonneLieu)});
  return v;
}

// The pages' ending hides the execution frame: during another job they
// would hide its frame and its cancel button, so they wait for its end.
void FrmParentéAsc::CmdCousinage_Click() {
  // Tested before the running-job check because CmdLieu makes that check itself.
  if (TriCourant == "5") {
    CmdLieu();
    return;
  }
  if (recherche::Refuser_PendantTache()) return;
  std::string chemin;
  try {
    chemin = cousinage::Ecrire_Tableaux(Lignes(), Tag());
  } catch (const ErreurSortieHtml& e) {
    Abandonner_SortieHtml(e);
    return;
  }
  Offrir_Classement(chemin);
}

void FrmParentéAsc::CmdLieu() {
  if (recherche::Refuser_PendantTache()) return;
  std::string chemin;
  try {
    chemin = cousinage::Ecrire_PagesLieux(Lignes());
  } catch (const ErreurSortieHtml& e) {
    Abandonner_SortieHtml(e);
    return;
  }
  Offrir_Classement(chemin);
}

void FrmParentéAsc::CmdHTML_Click() {
  if (recherche::Refuser_PendantTache()) return;
  vb::FileDialogRequest demande;
  demande.title = Lire_Message(kMsgTitreHtml);
  demande.filter = "HTML (*.htm) |*.htm|";
  demande.initialFolder = DossierTravail;
  demande.fileName = NomBase + ".HTM";
  demande.defaultExt = "htm";
  demande.overwritePrompt = true;
  const std::string fichier = vb::Messages().GetSaveFileName(demande);
  ModeSite = 0;
  // Cancelled, or the style sheet beside the page not written: nothing more.
  if (fichier.empty() || Preparer_SortieHtml(fichier) != PreparationHtml::Prete) {
    vb::MsgBox(Lire_Message(kMsgEchec), vb::vbOKOnly);
    return;
  }
  try {
    cousinage::Ecrire_PageListe(Lignes(), fichier);
  } catch (const ErreurSortieHtml& e) {
    Abandonner_SortieHtml(e);
    return;
  }
  // A page that cannot be shown is left as it is.
  if (Demander_Affichage(CheminSortie)) Afficher_FichierWeb(CheminSortie);
  // Reached whether or not the page was shown, so the frame does not outlast the export.
  vb::Jobs().End();
}

// Has to run before a kinship window loads: that window's Form_Load enables "Cousinages" and "Par
// personne" according to whether these hooks are set.
void Enregistrer_FenetreParenteAsc() {
  vb::RegisterForm("FrmParentéAsc", [] { return new FrmParentéAsc; });
  Analyser_AscendanceSelection = Analyser;
  Classer_CousinagesSelection = Classer;
}
