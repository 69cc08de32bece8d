#include "ui/keywords/recaps_mots_cles.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>

#include "base/base_file.h"
#include "base/index.h"
#include "base/index_nombre.h"
#include "base/keyword_values.h"
#include "base/keywords.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/fichier_ecrit.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "reports/html_rtf/htm_document.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/print/rapports_personnes.h"
#include "ui/documents/affichage_web.h"
#include "ui/keywords/frm_l_mot_cle.h"
#include "ui/reports/sortie_liste.h"

namespace {

constexpr int32_t kMsgTraitementEnCours = 503, kMsgTitreRtf = 567, kMsgTitreHtml = 568,
                  kMsgImprimeLe = 570, kMsgImpression = 573;
constexpr const char* kFiltreRtf = "Rich Text Format (*.rtf) |*.rtf|";
constexpr const char* kFiltreHtml = "HTML (*.htm) |*.htm|";
constexpr const char* kTable = "<TABLE WIDTH=\"100%\" class=\"defaut\">";

std::string N(int64_t n) { return std::to_string(n); }

// The yield before each row: the event loop runs at least every 25 ms (so
// that Quit, Escape and the frame's cancel button are seen) without a turn
// per row. True when the output is to stop.
class Cedant {
 public:
  bool operator()() {
    const auto maintenant = std::chrono::steady_clock::now();
    if (premier_ || maintenant - dernier_ >= std::chrono::milliseconds(25)) {
      premier_ = false;
      vb::DoEvents();
      dernier_ = std::chrono::steady_clock::now();
    }
    return DemandeArret;
  }

 private:
  bool premier_ = true;
  std::chrono::steady_clock::time_point dernier_;
};

// Refused while a long job runs; otherwise the stop request is cleared.
bool Commencer() {
  if (vb::Jobs().Visible()) {
    vb::MsgBox(Lire_Message(kMsgTraitementEnCours), vb::vbOKOnly);
    return false;
  }
  DemandeArret = false;
  return true;
}

// Question 569; on Yes the document in the desktop's program for its type,
// or the page in the web viewer. A result that cannot be shown is let be.
void Offrir_Resultat(bool rtf) {
  if (!Demander_Affichage(CheminSortie)) return;
  try {
    if (rtf) Ouvrir_AvecBureau(CheminSortie);
    else Afficher_FichierWeb(CheminSortie);
  } catch (const vb::RuntimeError&) {
  }
}

// The type's label without its marker: the title of every output.
std::string Titre(const FrmLMotClé& f) { return f.LibelleMotCle.empty() ? std::string() : f.LibelleMotCle.substr(1); }

// The font of the current chart layout, layout 1's for a layout the table
// has no entry for.
std::string Police_Recapitulatif() {
  const size_t n = TypePresentation >= 1 && static_cast<size_t>(TypePresentation) < PoliceNiveau.size()
                       ? static_cast<size_t>(TypePresentation)
                       : 1;
  return PoliceNiveau[n];
}

// The rows of a recap: every index entry of an indexed type, the grid's
// rows otherwise.
struct LignesRecap {
  explicit LignesRecap(FrmLMotClé& f) : f_(f), indexe(!f.ListeEntreesIndex.empty()) {}
  int32_t Nombre() const { return indexe ? Nombre_NumerosListe(f_.ListeEntreesIndex) : f_.Grille1.Rows(); }
  void Lire(int32_t i, std::string& valeur, int32_t& nombre) const {
    if (indexe) {
      const int32_t k = Lire_NumeroListe(f_.ListeEntreesIndex, i);
      valeur = Lire_CleIndex(k);
      nombre = Lire_NombreIndex(k);
    } else {
      valeur = f_.Grille1.TextMatrix(i - 1, 0);
      nombre = static_cast<int32_t>(vb::Val(f_.Grille1.TextMatrix(i - 1, 1)));
    }
  }
  FrmLMotClé& f_;
  const bool indexe;
};

// An HTML recap is one page of its own, whatever the last report left in
// ModeSite and ListeRapide: its foot neither closes a quick list nor writes
// a site's home page.
class PageSeule {
 public:
  PageSeule() { ModeSite = ListeRapide = 0; }
  ~PageSeule() {
    ModeSite = modeSite_;
    ListeRapide = listeRapide_;
  }
  PageSeule(const PageSeule&) = delete;
  PageSeule& operator=(const PageSeule&) = delete;

 private:
  int16_t modeSite_ = ModeSite, listeRapide_ = ListeRapide;
};

// ---- persons of every value ----

// The type's index list read again, and the data marker of the list writers.
struct Valeurs {
  explicit Valeurs(FrmLMotClé& f) : titre(Titre(f)) {
    f.ListeEntreesIndex = f.NumeroMotCle != 0 ? Lire_ListeIndice(f.NumeroMotCle) : std::string();
    liste = f.ListeEntreesIndex;
    if (!f.LibelleMotCle.empty()) MarqueDonnee = f.LibelleMotCle.substr(0, 1);
  }
  int32_t Nombre() const { return Nombre_NumerosListe(liste); }
  int32_t Entree(int32_t k) const { return Lire_NumeroListe(liste, k); }
  std::string titre, liste;
};

// The title document of the base, 0 when it has none.
int32_t Document_DuTitre() { return DocumentTitre != 0 && Document_Existe(DocumentTitre) ? DocumentTitre : 0; }

// The heading of a value's section, its anchor named by the value.
std::string Titre_Valeur(const std::string& valeur) {
  return "<H2><A NAME=\"" + Cnvt_HtmlAttribut(valeur) + "\">" + Cnvt_HtmlPage(valeur) + "</A></H2>";
}

// The rows of the index of values on #88: in the site each links to the
// value's page in frame I, in the single page to the value's section.
// False when stopped.
bool Ecrire_IndexValeurs(const Valeurs& v, bool site) {
  FichierHtml& h = Htm88();
  Cedant ceder;
  for (int32_t k = 1; k <= v.Nombre(); ++k) {
    if (ceder()) return false;
    const int32_t e = v.Entree(k);
    const std::string valeur = Lire_CleIndex(e);
    const std::string lien =
        site ? "<A HREF=\"r" + N(k) + ".htm\" TARGET=\"I\">" : "<A HREF=\"#" + Url_Fichier(valeur) + "\">";
    h.Print("<TR><TH>" + lien + Cnvt_HtmlPage(valeur) + "</A></TH>");
    h.Print("<TD>" + Cnvt_HtmlPage(N(Lire_NombreIndex(e))) + "</TD></TR>");
  }
  return true;
}

void Ensemble_Imprimante(FrmLMotClé& f) {
  const Valeurs v(f);
  // Each list starts on a page of its own.
  for (int32_t k = 1; k <= v.Nombre(); ++k) {
    const int32_t e = v.Entree(k);
    Impression_ListeRecherche(Lire_ListeIndex(e), v.titre, Lire_CleIndex(e));
    if (DemandeArret) return;
  }
}

void Ensemble_Rtf(FrmLMotClé& f) {
  const Valeurs v(f);
  vb::TextWriter& r = Rtf88();
  r.Open(CheminSortie);
  RTF_EnteteDocument(NomPolice);
  for (int32_t k = 1; k <= v.Nombre(); ++k) {
    const int32_t e = v.Entree(k);
    RTF_ListeRecherche(Lire_ListeIndex(e), v.titre, Lire_CleIndex(e));
    if (DemandeArret) {
      r.Close();
      return;
    }
    r.Print(R"(\f0\fs16 \sect \sectd \endnhere )");
  }
  RTF_FinDocument();
  Offrir_Resultat(true);
}

// The site: index.htm (opened by the dispatch as #88), a page per value,
// the frame set.
void Ensemble_Site(FrmLMotClé& f) {
  const Valeurs v(f);
  FichierHtml& h = Htm88();
  HTM_Entete(v.titre, "Index");
  h.Print(kTable);
  const int32_t titreBase = Document_DuTitre();
  if (titreBase != 0) HTM_PageDocument(titreBase);
  if (!Ecrire_IndexValeurs(v, true)) {
    h.Close();
    return;
  }
  h.Print("</TABLE>");
  h.Print("<NOTE>");
  HTM_FinNote(h);
  h.Close();

  f.PagePrincipale.clear();
  for (int32_t k = 1; k <= v.Nombre(); ++k) {
    const int32_t e = v.Entree(k);
    const std::string valeur = Lire_CleIndex(e), personnes = Lire_ListeIndex(e);
    if (k == 1 && Nombre_NumerosListe(personnes) > 0) f.PagePrincipale = "i" + N(Lire_NumeroListe(personnes, 1)) + ".htm";
    h.Open(Dossier_Site() + "r" + N(k) + ".htm");
    HTM_Entete(valeur, "R" + N(k));
    h.Print(Titre_Valeur(valeur));
    h.Print(kTable);
    HTM_ListeRecherche(personnes, v.titre, valeur);
    if (DemandeArret) {
      h.Close();
      return;
    }
    h.Print("</TABLE>");
    h.Print("<NOTE>");
    HTM_FinNote(h);
    h.Close();
  }

  if (titreBase != 0) f.PagePrincipale = "d" + N(titreBase) + ".htm";
  CheminSortie = Dossier_Site() + "homepage.htm";
  FichierHtml& accueil = Htm86();
  accueil.Open(CheminSortie);
  accueil.Print("<HTML><HEAD>");
  HTM_LignesMetaAuteur(accueil);
  accueil.Print("<TITLE>" + Cnvt_HtmlPage(f.Caption()) + "</TITLE>");
  accueil.Print("</HEAD>");
  accueil.Print("<frameset rows=\"100%\" cols=\"40%,*\">");
  accueil.Print("<frameset rows=\"50%,*\" cols=\"100%\">");
  accueil.Print("<FRAME src=\"index.htm\" name=\"R\">");
  accueil.Print("<FRAME src=\"r1.htm\" name=\"I\">");
  accueil.Print("</frameset>");
  accueil.Print(f.PagePrincipale.empty() ? "<FRAME name=\"M\">" : "<FRAME src=\"" + f.PagePrincipale + "\" name=\"M\">");
  accueil.Print("</frameset>");
  accueil.Print("</HTML>");
  accueil.Close();
  Offrir_Resultat(false);
}

// One page (opened by the dispatch as #88): head, index of values, then a
// section per value and the common foot.
void Ensemble_Page(FrmLMotClé& f) {
  const Valeurs v(f);
  FichierHtml& h = Htm88();
  HTM_Entete(v.titre, "Index");
  h.Print(kTable);
  if (!Ecrire_IndexValeurs(v, false)) {
    h.Close();
    return;
  }
  h.Print("</TABLE>");
  h.Print("<NOTE>");
  h.Print("<CENTER>" + HTM_Banniere() + "<BR>");
  h.Print(HTM_LigneImprime());
  h.Print("</NOTE>");
  for (int32_t k = 1; k <= v.Nombre(); ++k) {
    const int32_t e = v.Entree(k);
    const std::string valeur = Lire_CleIndex(e);
    h.Print(Titre_Valeur(valeur));
    if (ListeRapide == 1) h.Print(kTable);
    HTM_ListeRecherche(Lire_ListeIndex(e), v.titre, valeur);
    if (DemandeArret) {
      h.Close();
      return;
    }
    if (ListeRapide == 1) h.Print("</TABLE>");
  }
  if (ListeRapide == 1) h.Print(kTable);
  HTM_PiedPage();
  h.Close();
  Offrir_Resultat(false);
}

}  // namespace

// ---- recaps ----

void Imprimer_EnteteRecap(FrmLMotClé& f) {
  vb::Surface& s = SurfaceImpression();
  vb::DoEvents();
  f.PositionVerticale = s.Height() / 40;
  s.SetFontSize(8);
  s.SetCurrentX(1);
  s.SetCurrentY(f.PositionVerticale);
  s.Print(Banniere_Programme() + "\n" + Lire_Message(kMsgImprimeLe) + Date_Jour());

  s.SetFontSize(10);
  const std::string page = "Page " + N(s.Page());
  s.SetCurrentX(s.ScaleWidth() - s.TextWidth(page));
  s.SetCurrentY(f.PositionVerticale);
  s.Print(page);

  s.SetFontSize(12);
  s.SetDrawWidth(3);
  f.PositionVerticale += s.TextHeight(page);
  const std::string titre = Titre(f);
  const double largeur = s.TextWidth(titre), hauteur = s.TextHeight(titre), milieu = s.ScaleWidth() / 2;
  s.SetCurrentX(milieu - largeur / 2);
  s.SetCurrentY(f.PositionVerticale);
  s.Print(titre);
  s.Line(milieu - largeur * 2 / 3, f.PositionVerticale, milieu + largeur * 2 / 3, f.PositionVerticale + hauteur, -1,
         vb::LineShape::Box);
  f.PositionVerticale += 2 * hauteur;
  s.SetFontSize(8);
}

void Recap_Imprimante(FrmLMotClé& f) {
  if (!Commencer()) return;
  vb::Job cadre(Lire_Message(kMsgImpression));
  vb::Surface& s = SurfaceImpression();
  // A printer or file error drops the document, so that the next output
  // starts a job of its own.
  cadre.AtEnd([&s] {
    if (std::uncaught_exceptions() > 0) s.KillDoc();
  });
  s.SetFontName(Police_Recapitulatif());
  s.SetFontSize(8);
  s.SetFillStyle(vb::vbFSTransparent);
  s.SetFontTransparent(true);
  f.PositionVerticale = s.Height() / 40;
  Imprimer_EnteteRecap(f);

  const LignesRecap lignes(f);
  // An indexed type keeps 10 units above the foot of the printable area and
  // frames its rows up to its right edge; another type goes down to the foot
  // and frames up to the paper's edge.
  const double bas = lignes.indexe ? s.ScaleHeight() - 10 : s.ScaleHeight();
  const double droite = lignes.indexe ? s.ScaleWidth() : s.Width();
  Cedant ceder;
  std::string valeur;
  int32_t nombre = 0;
  for (int32_t i = 1; i <= lignes.Nombre(); ++i) {
    if (ceder()) break;
    lignes.Lire(i, valeur, nombre);
    s.SetFontSize(10);
    std::string ligne = "\t" + valeur;
    while (s.TextWidth(ligne) < s.ScaleWidth() * 2 / 3) ligne += '\t';
    ligne += "    " + N(nombre);
    const double hauteur = s.TextHeight(ligne);
    if (f.PositionVerticale + hauteur > bas) {
      s.NewPage();
      Imprimer_EnteteRecap(f);
      s.SetFontSize(10);
    }
    const double haut = f.PositionVerticale;
    s.SetCurrentX(0);
    s.SetCurrentY(haut);
    s.Print(ligne);
    f.PositionVerticale += hauteur;
    s.Line(0, haut, droite, f.PositionVerticale, -1, vb::LineShape::Box);
  }
  cadre.End();
  s.EndDoc();
}

void Recap_Rtf(FrmLMotClé& f) {
  if (!Commencer()) return;
  const std::string chemin = Choisir_FichierSortie(Lire_Message(kMsgTitreRtf), kFiltreRtf, "rtf");
  if (chemin.empty()) return;
  CheminSortie = chemin;
  vb::TextWriter& r = Rtf88();
  r.Open(CheminSortie);
  RTF_EnteteDocument(Police_Recapitulatif());
  r.Print(R"({\header \pard \s1\fi0\sl0)");
  r.Print(R"({\plain \f0\fs14 )" + Cnvt_Rtf(Banniere_Programme()) + R"( \tab \tab \tab)");
  r.Print(Cnvt_Rtf(Lire_Message(kMsgImprimeLe)) + R"( {\field{\*\fldinst time \\@ "d MMMM yyyy"}{\fldrslt }})");
  r.Print(R"(\par }\pard \s1\sl0\tx0\tqc\tx4251\tqr\tx8496)"
          R"( \brdrt\brdrs\brdrcf0\brdrb\brdrs\brdrcf0\brdrl\brdrs\brdrcf0\brdrr\brdrs\brdrcf0  )"
          R"( {\plain \f0\fs16 \tab }{\plain \b\f0 )" +
          Cnvt_Rtf(Titre(f)));
  r.Print(R"(}\pard \s1\sl0\tx0\tx708\tx1416\tx2124\tx2832\tx3540\tx4248\tx4956\tx5664\tx6372\tx7080\tx7788\tx8496 )"
          " }");
  r.Print(R"({\footer \pard \s2\sl0\tx0\tqc\tx4536\tqr\tx8496\tx8640\tx9360\tx10080\tx10800\tx11520\tx12240)"
          R"(\tx12960\tx13680\tx14400\tx15120\tx15840\tx16560\tx17280\tx18000\tx18720\tx19440 \brdrt\brdrs\brdrcf0 )"
          R"( {\plain \tab \f0\fs16 Page \chpgn \par }})");
  const LignesRecap lignes(f);
  Cedant ceder;
  std::string valeur;
  int32_t nombre = 0;
  for (int32_t i = 1; i <= lignes.Nombre(); ++i) {
    if (ceder()) {
      r.Close();
      return;
    }
    lignes.Lire(i, valeur, nombre);
    r.Print(R"(\trowd \trgaph70\trleft-70 \clbrdrt\brdrs\brdrw15 \clbrdrl\brdrs\brdrw15 \clbrdrb\brdrs\brdrw15 )"
            R"(\clbrdrr\brdrs\brdrw15 \cellx6000\clbrdrt\brdrs\brdrw15 \clbrdrl\brdrs\brdrw15 \clbrdrb\brdrs\brdrw15 )"
            R"(\clbrdrr\brdrs\brdrw15 \cellx8505\pard\plain \li100\ri100\intbl )");
    r.Print(R"({\plain \b\f0\fs20 )" + Cnvt_Rtf(valeur) + "} ");
    r.Print(R"(\cell {\plain \f0\fs20 )" + Cnvt_Rtf(N(nombre)));
    r.Print(R"(} \cell {\plain \f0\fs20 \row })");
  }
  r.Print("}");
  r.Close();
  Offrir_Resultat(true);
}

void Recap_Html(FrmLMotClé& f) {
  if (!Commencer()) return;
  const std::string chemin = Choisir_FichierSortie(Lire_Message(kMsgTitreHtml), kFiltreHtml, "htm");
  if (chemin.empty()) return;
  const PageSeule page;
  // Telvora.css beside a page whose path names its folder.
  if (chemin.find('/') != std::string::npos) Preparer_SortieHtml(chemin);
  else CheminSortie = chemin;
  FichierHtml& h = Htm88();
  try {
    h.Open(CheminSortie);
    HTM_Entete(Titre(f), "Index");
    h.Print("<TABLE BORDER=1 WIDTH=\"100%\" class=\"defaut\">");
    const LignesRecap lignes(f);
    Cedant ceder;
    std::string valeur;
    int32_t nombre = 0;
    for (int32_t i = 1; i <= lignes.Nombre(); ++i) {
      if (ceder()) {
        h.Close();
        return;
      }
      lignes.Lire(i, valeur, nombre);
      h.Print("<TR><TH>" + Cnvt_HtmlPage(valeur) + "</TH>");
      h.Print("<TD>" + Cnvt_HtmlPage(N(nombre)) + "</TD></TR>");
    }
    h.Print("</TABLE>");
    HTM_PiedPage();
    h.Close();
  } catch (const ErreurSortieHtml& erreur) {
    Abandonner_SortieHtml(erreur);
    return;
  }
  Offrir_Resultat(false);
}

void Personnes_ChaqueValeur(FrmLMotClé& f) {
  SortieListe sortie;
  sortie.offrirRtf = sortie.offrirHtml = false;
  sortie.Imprimer = [&f] { Ensemble_Imprimante(f); };
  sortie.EcrireRtf = [&f] { Ensemble_Rtf(f); };
  sortie.EcrireHtml = [&f] {
    if (ModeSite != 0) Ensemble_Site(f);
    else Ensemble_Page(f);
  };
  Sortie_Liste(sortie);
}

void Installer_SortiesMotsCles() {
  FrmLMotClé::Commandes& c = FrmLMotClé::Sorties();
  c.RecapImprimante = Recap_Imprimante;
  c.RecapRtf = Recap_Rtf;
  c.RecapHtml = Recap_Html;
  c.Ensemble = Personnes_ChaqueValeur;
}
