/*
 * Prints, or writes as RTF or HTML, the anniversary list read from the grid GrilleAnniversaires
 * points to. Each command gives up when a job is running or no grid is set, and keeps a Cadre
 * alive while its list is produced. For print, each day's row becomes one text block passed to
 * Imprimer_Jour, which shares LigneAnniv and hautPage with Impression_EnteteAnniv; a page's header
 * must therefore run before its first block. The two file commands ask for a path first, leave the
 * writing to the report functions, and offer the result only when these report success.
 */
#include "ui/main/anniversaires_commandes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/fichier_ecrit.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "reports/html_rtf/anniversaires.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/print/r1fiche.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/sorties_web.h"

const GrilleAnniv* GrilleAnniversaires = nullptr;
double LigneAnniv = 0;

namespace {

// LigneAnniv right below the header of the current page.
double hautPage = 0;

constexpr int32_t kMsgRtf = 567;
constexpr int32_t kMsgHtml = 568;
constexpr int32_t kMsgImprimeLe = 570;
constexpr int32_t kMsgImpression = 573;
constexpr int32_t kMsgEchecAffichage = 701;
constexpr int32_t kMsgAnniversaires = 953;

// The execution frame while a list is written, the stop request cleared;
// hidden when the object goes.
class Cadre : public vb::Job {
 public:
  // Clearing DemandeArret keeps a stop asked of an earlier job from carrying over into this one.
  Cadre() : vb::Job(Lire_Message(kMsgImpression)) { DemandeArret = false; }
};

// The save dialog opening in the work folder with <base name>.<extension>
// proposed; "" when cancelled.
std::string Choisir(int32_t titre, const std::string& filtre, const std::string& extension) {
  vb::FileDialogRequest demande;
  demande.title = Lire_Message(titre);
  demande.filter = filtre;
  demande.initialFolder = DossierTravail;
  demande.fileName = NomBase + "." + extension;
  demande.defaultExt = extension;
  demande.overwritePrompt = true;
  return vb::Messages().GetSaveFileName(demande);
}

// Draws four separate sides and no filled rectangle, so a frame can be drawn after the text it
// surrounds.
void Boite(vb::Surface& s, double x1, double y1, double x2, double y2) {
  s.Line(x1, y1, x1, y2, 0);
  s.Line(x2, y1, x2, y2, 0);
  s.Line(x1, y1, x2, y1, 0);
  s.Line(x1, y2, x2, y2, 0);
}

// Prints a day's block at LigneAnniv, framed from the left margin to the
// printable width, and moves LigneAnniv below it. A block taller than a
// fresh page goes on in framed parts, cut between lines, each on a new
// page under its header.
void Imprimer_Jour(vb::Surface& s, const std::string& bloc) {
  const GeometrieImpression g = Geometrie_Impression();
  const double gauche = (g.W - g.SW) / 2;
  // A fresh page gives no more room when nothing is printed on this one yet.
  if (g.SH < LigneAnniv + s.TextHeight(bloc) && LigneAnniv != hautPage) {
    // The header has to follow each new page at once: it moves LigneAnniv back near the top, where
    // the block is then measured again.
    s.NewPage();
    Impression_EnteteAnniv();
    s.SetFontSize(8);
  }
  // Relies on each line of the block ending with '\n', as MnuImpAnniv_Click builds it: every pass
  // then takes at least one line and the loop ends. An empty block prints nothing and leaves
  // LigneAnniv alone.
  std::string_view reste = bloc;
  while (!reste.empty()) {
    // The lines that fit the rest of the page (one at least).
    size_t fin = reste.size();
    if (g.SH < LigneAnniv + s.TextHeight(reste)) {
      // The first line is taken unmeasured, so a line taller than the page still moves the loop
      // on.
      fin = reste.find('\n') + 1;
      // Grows the part line by line while it fits. With five lines left and room for three, the
      // measure of four breaks off and fin stays just past the third '\n'.
      for (size_t suivante = reste.find('\n', fin); suivante != std::string_view::npos;
           suivante = reste.find('\n', fin)) {
        if (g.SH < LigneAnniv + s.TextHeight(reste.substr(0, suivante + 1))) break;
        fin = suivante + 1;
      }
    }
    const std::string_view partie = reste.substr(0, fin);
    // Kept because LigneAnniv moves to the bottom of the part before the frame is drawn.
    const double haut = LigneAnniv;
    s.SetCurrentX(0);
    s.SetCurrentY(haut);
    s.Print(partie);
    LigneAnniv += s.TextHeight(partie);
    Boite(s, gauche, haut, g.SW, LigneAnniv);
    reste.remove_prefix(fin);
    if (!reste.empty()) {
      s.NewPage();
      Impression_EnteteAnniv();
      s.SetFontSize(8);
    }
  }
}

}  // namespace

void Impression_EnteteAnniv() {
  vb::Ceder(true);
  vb::Surface& s = SurfaceImpression();
  const GeometrieImpression g = Geometrie_Impression();
  const std::string titre = Lire_Message(kMsgAnniversaires);
  LigneAnniv = g.H / 40;
  s.SetFontSize(8);
  s.SetCurrentX(1);
  s.SetCurrentY(LigneAnniv);
  s.Print(Banniere_Programme() + "\n" + Lire_Message(kMsgImprimeLe) + Date_Jour());
  s.SetFontSize(8);
  const std::string page = "Page " + std::to_string(s.Page());
  s.SetCurrentX(g.SW - s.TextWidth(page));
  s.SetCurrentY(LigneAnniv);
  s.Print(page);
  s.SetFontSize(12);
  s.SetDrawWidth(3);
  // Measured after the switch to size 12, since the centring and the box depend on the printed
  // width.
  const double h = s.TextHeight(titre), w = s.TextWidth(titre);
  s.SetCurrentX(g.SW / 2 - w / 2);
  s.SetCurrentY(LigneAnniv);
  s.Print(titre);
  // The box is wider than the title: for w = 1500 it reaches 1000 to each side of the centre, the
  // text 750, which leaves 250 at both ends.
  Boite(s, g.SW / 2 - w / 1.5, LigneAnniv, g.SW / 2 + w / 1.5, LigneAnniv + h);
  LigneAnniv += h + h;
  // Lets Imprimer_Jour tell a page that holds no day yet, where another page break would gain no
  // room.
  hautPage = LigneAnniv;
  s.SetFontSize(8);
}

void MnuImpAnniv_Click(MDIForm1& principale) {
  if (principale.Refuser_PendantTravail() || !GrilleAnniversaires) return;
  const GrilleAnniv& grille = *GrilleAnniversaires;
  const MessagesRetenus retenus;
  const Cadre cadre;
  vb::Surface& s = SurfaceImpression();
  LigneAnniv = Geometrie_Impression().H / 40;
  s.SetFontName(Police_Presentation());
  s.SetFontSize(8);
  s.SetFillStyle(vb::vbFSTransparent);
  s.SetFontTransparent(true);
  Impression_EnteteAnniv();
  std::vector<CategorieAnniv> categories;
  for (const CategorieAnniv& k : Categories_Anniv(grille)) {
    // A stop still closes the document, and the return destroys the Cadre, which hides the frame.
    if (vb::Ceder()) return s.EndDoc();
    categories.push_back(k);
  }
  const double colonne = Geometrie_Impression().SW / 5;
  // Row 0 holds the column titles, so the days start at 1.
  for (int32_t r = 1; r < grille.Rows(); ++r) {
    if (vb::Ceder()) return s.EndDoc();
    if (!Jour_Anniv(grille, categories, r)) continue;
    const std::vector<std::string> entrees = Entrees_Anniv(grille, categories, r, " / ");
    s.SetFontSize(8);
    // Only the first entry's line carries the day. Every line is padded with tabs to a fifth of
    // SW, so the later ones, starting empty, line up under it.
    std::string premiere = "\t" + grille.TextMatrix(r, 0), bloc;
    for (const std::string& e : entrees) {
      while (s.TextWidth(premiere) < colonne) premiere += '\t';
      bloc += premiere + e + "\n";
      premiere.clear();
    }
    Imprimer_Jour(s, bloc);
  }
  s.EndDoc();
}

void MnuRTFAnniv_Click(MDIForm1& principale) {
  if (principale.Refuser_PendantTravail() || !GrilleAnniversaires) return;
  const std::string chemin = Choisir(kMsgRtf, "Rich Text Format (*.rtf) |*.rtf|", "rtf");
  if (chemin.empty()) return;
  CheminSortie = chemin;
  bool fini = false;
  {
    // The inner block hides the frame before the finished document is offered.
    const Cadre cadre;
    fini = RTF_Anniversaires(*GrilleAnniversaires, Police_Presentation());
  }
  if (fini) RTF_OffrirDocument();
}

void MnuHTMLAnniv_Click(MDIForm1& principale) {
  if (principale.Refuser_PendantTravail() || !GrilleAnniversaires) return;
  ModeSite = 0;
  const std::string chemin = Choisir(kMsgHtml, "HTML (*.htm) |*.htm|", "htm");
  if (chemin.empty()) return;
  if (Preparer_SortieHtml(chemin) != PreparationHtml::Prete) return;
  bool fini = false;
  try {
    // Declared inside the try, so unwinding hides the frame before the handler deals with the
    // error.
    const Cadre cadre;
    fini = HTM_Anniversaires(*GrilleAnniversaires);
  } catch (const ErreurSortieHtml& e) {
    Abandonner_SortieHtml(e);
    return;
  }
  if (!fini) return;
  if (!Demander_Affichage(CheminSortie)) return;
  // The first test keeps an unset viewer from being called; no viewer and a failed one give the
  // same message.
  if (!Voir_FichierWeb || !Voir_FichierWeb(CheminSortie)) vb::MsgBox(Lire_Message(kMsgEchecAffichage), vb::vbOKOnly);
}
