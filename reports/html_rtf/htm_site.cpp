/*
 * Turns the open base into a set of linked HTML pages, written in one pass from the keyword pages
 * to the frame set. What the keyword pass learns is gathered in a Site value, which Page_Index and
 * Page_Accueil read at the end so that their links and frames follow the pages really written. A
 * stop request is thrown as Arret from the loops and becomes a result in HTM_Site. The order of
 * the steps matters: index.htm and homepage.htm need the finished Site.
 */
#include "reports/html_rtf/htm_site.h"

#include <cstdint>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/index.h"
#include "base/index_nombre.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/settings_base.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "reports/html_rtf/htm_document.h"
#include "reports/html_rtf/htm_evenement.h"
#include "reports/html_rtf/htm_personne.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/r_html.h"

namespace {

constexpr int32_t kMsgGenererHtml = 1335;
constexpr const char* kTable = "<TABLE WIDTH=\"100%\" class=\"defaut\">";

// The user stopped the job.
struct Arret {};

std::string N(int32_t n) { return std::to_string(n); }

// The end of a keyword page on #88, which is closed.
void Fin_PageMotCle() {
  FichierHtml& f = Htm88();
  f.Print("</TABLE>");
  f.Print("<NOTE>");
  HTM_FinNote(f);
  f.Close();
}

// The title document, when the base has one (0 otherwise).
int32_t Document_DuTitre() { return DocumentTitre != 0 && Document_Existe(DocumentTitre) ? DocumentTitre : 0; }

// Puts the data marker back as it was.
class MarqueRetenue {
 public:
  // Also runs when Arret or an output error unwinds the keyword loop, so the caller's marker comes
  // back on a stop too.
  ~MarqueRetenue() { MarqueDonnee = ancienne_; }

 private:
  std::string ancienne_ = MarqueDonnee;
};

struct Site {
  // Empty until some indexed keyword has a first value with persons; a later keyword replaces it.
  std::string pagePrincipale;
  std::vector<int16_t> motsCles;  // the indexed keywords
  bool k1 = false, k1_1 = false;  // k1.htm, k1_1.htm written
};

// The pages of indexed keyword i: k<i>.htm, then one page per value.
void Pages_MotCle(int16_t i, Site& site) {
  const std::string liste = Lire_ListeIndice(i);
  const std::string libelleComplet = Lire_LibelleIndice(i);
  // The label carries its marker as first character. The empty case is tested because substr(1) on
  // an empty string throws.
  const std::string libelle = libelleComplet.empty() ? std::string() : libelleComplet.substr(1);
  const int32_t nombre = Nombre_NumerosListe(liste);
  const std::string souche = "k" + N(i);
  FichierHtml& f = Htm88();
  vb::Jobs().SetLine1(libelle);
  f.Open(Dossier_Site() + souche + ".htm");
  HTM_Entete(libelle, libelle);
  f.Print(kTable);
  for (int32_t j = 1; j <= nombre; ++j) {
    // A stop here leaves k<i>.htm open on #88; HTM_Site abandons it when it catches Arret.
    if (vb::Ceder()) throw Arret{};
    const int32_t k = Lire_NumeroListe(liste, j);
    f.Print("<TR><TH><A HREF=\"" + souche + "_" + N(j) + ".htm\" TARGET=\"I\">" + Cnvt_HtmlPage(Lire_CleIndex(k)) +
            "</A></TH>");
    f.Print("<TD>" + Cnvt_HtmlPage(N(Lire_NombreIndex(k))) + "</TD></TR>");
  }
  Fin_PageMotCle();
  if (i == 1) site.k1 = true;

  // The persons' data lines follow this keyword.
  MarqueDonnee = libelleComplet.substr(0, 1);
  for (int32_t j = 1; j <= nombre; ++j) {
    if (vb::Ceder()) throw Arret{};
    const int32_t k = Lire_NumeroListe(liste, j);
    const std::string valeur = Lire_CleIndex(k), personnes = Lire_ListeIndex(k);
    // Only the first value counts, and a value without persons keeps the page found by an earlier
    // keyword. The last keyword that qualifies therefore wins.
    if (j == 1 && Nombre_NumerosListe(personnes) > 0)
      site.pagePrincipale = "i" + N(Lire_NumeroListe(personnes, 1)) + ".htm";
    const std::string page = souche + "_" + N(j);
    f.Open(Dossier_Site() + page + ".htm");
    HTM_Entete(valeur, page);
    f.Print(kTable);
    // False means the user stopped within the list. The result is kept until the foot is written,
    // so the page is closed properly before Arret is thrown.
    const bool fini = HTM_EntreesRecherche(personnes, libelle, valeur);
    Fin_PageMotCle();
    if (i == 1 && j == 1) site.k1_1 = true;
    if (!fini) throw Arret{};
  }
}

// Step of the record pages: each page, then the stop test.
template <typename Ecrire>
void Pages(int32_t nombre, Ecrire ecrire) {
  // Positions start at 1 and follow the sort order, not the record number. Testing after the write
  // means a stop comes between two records; an empty order writes nothing.
  for (int32_t pos = 1; pos <= nombre; ++pos) {
    ecrire(pos);
    if (vb::Ceder()) throw Arret{};
  }
}

void Page_Index(const Site& site) {
  FichierHtml& f = Htm88();
  f.Open(Dossier_Site() + "index.htm");
  f.Print("<HTML><HEAD>");
  HTM_LignesMetaAuteur(f);
  f.Print("<TITLE>" + Cnvt_HtmlPage(NomBase) + "</TITLE>");
  f.Print("</HEAD>");
  f.Print("<BODY>");
  f.Print("<H2>Index</H2><UL>");
  if (const int32_t d = Document_DuTitre())
    f.Print("<LI><A HREF=\"d" + N(d) + ".htm\" TARGET=\"M\">" + Cnvt_HtmlPage(Lire_TitreDocument(d)) + "</A></LI>");
  // Includes keywords without values: their k<i>.htm exists, with an empty table.
  for (int16_t i : site.motsCles) {
    const std::string libelle = Lire_LibelleIndice(i);
    f.Print("<LI><A HREF=\"k" + N(i) + ".htm\" TARGET=\"R\">" + Cnvt_HtmlPage(libelle.empty() ? "" : libelle.substr(1)) +
            "</A></LI>");
  }
  f.Print("</UL>");
  f.Print("<NOTE>");
  HTM_FinNote(f);
  f.Close();
}

// A frame of homepage.htm, without source when its page was not written.
std::string Cadre(bool ecrit, const std::string& page, const std::string& nom) {
  return ecrit ? "<FRAME src=\"" + page + "\" name=\"" + nom + "\">" : "<FRAME name=\"" + nom + "\">";
}

void Page_Accueil(const Site& site, const std::string& titre) {
  std::string principale = site.pagePrincipale;
  // The title document takes precedence over the page found by the keywords.
  if (const int32_t d = Document_DuTitre()) principale = "d" + N(d) + ".htm";
  CheminSortie = Dossier_Site() + "homepage.htm";
  FichierHtml& h = Htm86();
  h.Open(CheminSortie);
  h.Print("<HTML><HEAD>");
  HTM_LignesMetaAuteur(h);
  h.Print("<TITLE>" + Cnvt_HtmlPage(titre) + "</TITLE>");
  h.Print("</HEAD>");
  h.Print("<frameset rows=\"100%\" cols=\"40%,*\">");
  h.Print("<frameset rows=\"20%,35%,*\" cols=\"100%\">");
  h.Print(Cadre(true, "index.htm", "K"));
  h.Print(Cadre(site.k1, "k1.htm", "R"));
  h.Print(Cadre(site.k1_1, "k1_1.htm", "I"));
  h.Print("</frameset>");
  h.Print(Cadre(!principale.empty(), principale, "M"));
  h.Print("</frameset>");
  h.Print("</HTML>");
  h.Close();
}

}  // namespace

FinSite HTM_Site(const std::string& titre) {
  const MessagesRetenus retenus;
  for (int16_t* item : {&ImprParents, &ImprEnfants, &ImprConjoints, &ImprTexte, &ImprLiens, &ImprDocuments,
                        &ImprEvenements, &ImprFratrie})
    *item = 1;
  ModeSite = 2;
  vb::Job cadre(Lire_Message(kMsgGenererHtml));
  // A request left by an earlier job would otherwise end this one at its first stop test.
  DemandeArret = false;
  // Made here so that a base without indexed keywords still gets its record
  // pages; a folder that cannot be made shows when its first page is opened.
  Creer_DossierSite();
  Site site;
  try {
    HTM_InitMarques();
    {
      // The block ends before the record pages, so they are written with the caller's marker
      // again.
      const MarqueRetenue marque;
      for (int16_t i = 1; i <= NombreMotsCles; ++i) {
        // Position 0 means the keyword is not indexed; it gets no page and no entry in index.htm.
        if (Lire_PositionIndice(i) == 0) continue;
        site.motsCles.push_back(i);
        Pages_MotCle(i, site);
      }
    }
    ModeSite = 3;
    HTM_InitMarques();
    Pages(NbPersonnesTriees, [](int32_t pos) { HTM_PagePersonne(Personne_Triee(pos), "#"); });
    Pages(NombreEvenements, [](int32_t pos) { HTM_PageEvenement(Evenement_Trie(pos)); });
    Pages(NombreDocuments, [](int32_t pos) { HTM_PageDocument(Document_Trie(pos)); });
    Page_Index(site);
    // No stop test follows, so once index.htm is written this function goes on to the style sheet
    // and frame set.
    cadre.End();
    Htm87().Open(Dossier_Site() + "Telvora.css");
    HTM_FeuilleStyle();
    Page_Accueil(site, titre);
  } catch (const Arret&) {
    Htm88().Abandonner();
    return FinSite::Arrete;
  } catch (const ErreurSortieHtml& e) {
    Abandonner_SortieHtml(e);
    return FinSite::Echec;
  } catch (...) {
    // Any other error: the pages are closed as they stand, for the next output.
    Abandonner_PagesHtml();
    throw;
  }
  return FinSite::Ecrit;
}
