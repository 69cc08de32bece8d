#include "reports/html_rtf/htm_tableaux.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/marriages.h"
#include "base/person_sheet.h"
#include "base/record_layer.h"
#include "charts/page_graphe.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "reports/html_rtf/r_html.h"

namespace {

constexpr int32_t kMsgTitreAscendants = 575;
constexpr int32_t kMsgTitreDescendants = 702;
constexpr int32_t kMsgExecution = 758;

// A table waiting to be written: its root, the generations left after it
// (negative: the table is that much shorter than G), the identity of the
// table that queued it and the persons of the root's line above it.
struct Attente {
  int32_t personne;
  int16_t reste;
  std::string origine;
  std::vector<int32_t> ligne;
};

// The run state, rebuilt by each run.
struct Tableaux {
  std::deque<Attente> file;
  std::string identite;  // "" for the first table, else the root's number
  std::string souche, nom;
  bool premier = true;  // the first table is being written
  // The persons of the line from the first table's root down to the block
  // being written, that block's person last.
  std::vector<int32_t> ligne;
};
Tableaux etat;

// A block's person on the line while its block is written. A person met
// again on its own line (its own ancestor or descendant: a parent cycle of
// a damaged base) is written where it is met but its block stops there, as
// on the last level of a run, and is not continued: otherwise each turn of
// the cycle would write its persons once more, or twice more, down to the
// last generation. A sound base has no such person.
class SurLaLigne {
 public:
  explicit SurLaLigne(int32_t p)
      : deja_(std::find(etat.ligne.begin(), etat.ligne.end(), p) != etat.ligne.end()) {
    etat.ligne.push_back(p);
  }
  ~SurLaLigne() { etat.ligne.pop_back(); }
  SurLaLigne(const SurLaLigne&) = delete;
  SurLaLigne& operator=(const SurLaLigne&) = delete;
  // Whether the person was on its own line already.
  bool Deja() const { return deja_; }

 private:
  bool deja_;
};

// The user stopped the run.
struct Arret {};

void Ceder() {
  if (vb::Jobs().Ceder()) throw Arret{};
}

std::string Num(int32_t n) { return std::to_string(n); }
std::string Largeur(double x) { return vb::Format(x, "000"); }

std::string Classe(int32_t p) {
  const std::string s = Lire_Sexe(p);
  return s == "H" ? "Homme" : s == "F" ? "Femme" : "Indetermine";
}

// The birth and death lines of a detailed box.
void Lignes_NaissanceDeces(FichierHtml& f, int32_t p) {
  const std::string naissance = DateLieu_Naissance(p, true);
  if (!naissance.empty()) f.Print(Cnvt_HtmlPage(AbreviationNaissance + naissance) + "<BR>");
  if (!Lire_LieuDeces(p).empty() || !vb::Trim(Lire_AnneeDeces(p)).empty() || !Lire_JourDecesCode(p).empty())
    f.Print(Cnvt_HtmlPage(AbreviationDeces + DateLieu_Deces(p, true)) + "<BR>");
}

// The name of a box (with `fermetures` after it, which close the links
// opened before it), then the rest of its text: occupations (`metier`),
// birth and death lines (detailed boxes), or the data word (plain boxes).
void Texte_Personne(FichierHtml& f, int32_t p, const std::string& fermetures, bool metier) {
  if (GrapheDetaille != 0) {
    f.Print(Cnvt_HtmlPage(Nom_Personne(p)) + fermetures);
    if (metier) {
      TableMotsCles donnees;
      Lire_MotsClesPersonne(p, donnees);
      for (size_t i = 1; i <= 10 && i < donnees.size(); ++i)
        if (LibellesDonneesIndividu[i] == "OCCU" && !donnees[i][3].empty())
          f.Print(Cnvt_HtmlPage(donnees[i][3]) + "<BR>");
    }
    Lignes_NaissanceDeces(f, p);
    return;
  }
  f.Print(Cnvt_HtmlPage(ImprDates != 0 ? Nom_DatesVie(p) : Nom_Personne(p)) + fermetures);
  if (!MarqueDonnee.empty()) {
    const std::string mot = R_GRAPHE::Extraire_Donnee(p);
    if (!mot.empty()) f.Print(Cnvt_HtmlPage(mot) + "<BR>");
  }
}

// Steps 1 to 6 of a block, up to the person text: the root's anchor, the
// table opening (`diviseur` 5 for ancestors, 4 for descendants), the
// person cell `cellule`, the back link of a continued root, the forward
// link and the queueing of a person on the last level whose line goes on.
void Debut_Bloc(FichierHtml& f, int32_t p, int16_t l, int16_t g, int16_t r, int16_t t, int16_t unFichier,
                const std::string& origine, int diviseur, const std::string& cellule, bool suite, bool metier) {
  Ceder();
  if (l == 1) f.Print("<A NAME=\"I" + Num(p) + "\"></A>");
  const std::string largeur =
      l > 1 ? std::string("100") : Largeur(t * 100.0 / (g > diviseur ? diviseur : g));
  f.Print("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=0 COLS=2 WIDTH=\"" + largeur + "%\" class=\"defaut\">");
  f.Print(cellule);
  std::string fermetures;
  // The first table's root was queued by no table: it links back nowhere.
  if (l == 1 && !etat.premier) {
    f.Print(unFichier == 0 ? "<A HREF=\"#R" + Num(p) + "\">"
                           : "<A HREF=\"" + etat.nom + (origine.empty() ? "" : "_" + origine) + ".htm#R" + Num(p) +
                                 "\">");
    fermetures += "</A>";
  }
  if (l == t && r != 0 && suite) {
    etat.file.push_back(
        {p, static_cast<int16_t>(r - g + 1), etat.identite, std::vector<int32_t>(etat.ligne.begin(), etat.ligne.end() - 1)});
    f.Print(unFichier == 0 ? "<A HREF=\"#I" + Num(p) + "\" NAME=\"R" + Num(p) + "\">"
                           : "<A HREF=\"" + etat.nom + "_" + Num(p) + ".htm\" NAME=\"R" + Num(p) + "\">");
    fermetures += "</A>";
  }
  Texte_Personne(f, p, fermetures, metier);
}

std::string Cellule_Descendant(int32_t p, int16_t l, int16_t t) {
  return "<TD ALIGN=LEFT VALIGN=TOP CLASS=" + Classe(p) + " WIDTH=\"" + Largeur(100.0 / (t - l + 1)) + "%\">";
}

void Pied(FichierHtml& f) {
  f.Print("<NOTE>");
  HTM_FinNote(f);
}

using Bloc = void (*)(const int32_t&, const int16_t&, const int16_t&, const int16_t&, const int16_t&,
                      const int16_t&, const std::string&);

void Tableaux_Html(int32_t message, Bloc bloc, int16_t n, int16_t g, int16_t unFichier) {
  n = std::max<int16_t>(n, 1);
  g = std::max<int16_t>(g, 2);
  const std::string titre = Remplacer_Param1(Lire_Message(message), Nom_Personne(PersonneRapport));
  const vb::Job cadre(Lire_Message(kMsgExecution));
  vb::Jobs().SetLine1(titre);
  vb::Jobs().SetLine2("");
  vb::Jobs().Ceder(true);
  // The tables' own foot never closes a quick-list table: the head opens none.
  const int16_t listeRapide = ListeRapide;
  ListeRapide = 0;
  FichierHtml& f = Htm88();
  try {
    f.Open(CheminSortie);
    HTM_EnteteIndex(titre);
    const int16_t t = std::min(n, g);
    const int16_t r = static_cast<int16_t>(std::max(n - g, 0));
    etat = Tableaux{};
    etat.souche = Souche_Tableaux(CheminSortie);
    const size_t barre = etat.souche.find_last_of('/');
    etat.nom = barre == std::string::npos ? etat.souche : etat.souche.substr(barre + 1);
    bloc(PersonneRapport, 1, g, r, t, unFichier, "");
    etat.premier = false;
    if (unFichier != 0) {
      Pied(f);
      f.Close();
    }
    while (!etat.file.empty()) {
      const Attente a = etat.file.front();
      etat.file.pop_front();
      etat.ligne = a.ligne;
      const int16_t tSuite = a.reste < 0 ? static_cast<int16_t>(g + a.reste) : g;
      const int16_t rSuite = a.reste < 0 ? int16_t{0} : a.reste;
      if (unFichier == 0) {
        f.Print("<P>");
        bloc(a.personne, 1, g, rSuite, tSuite, 0, "");
        f.Print("</P>");
      } else {
        etat.identite = Num(a.personne);
        f.Open(etat.souche + "_" + etat.identite + ".htm");
        HTM_EnteteIndex(titre);
        bloc(a.personne, 1, g, rSuite, tSuite, unFichier, a.origine);
        Pied(f);
        f.Close();
      }
    }
    if (unFichier == 0) {
      Pied(f);
      f.Close();
    }
  } catch (const Arret&) {
    f.Abandonner();
  } catch (const ErreurSortieHtml& e) {
    ListeRapide = listeRapide;
    Abandonner_SortieHtml(e);
    return;
  } catch (...) {
    ListeRapide = listeRapide;
    f.Abandonner();
    throw;
  }
  ListeRapide = listeRapide;
}

}  // namespace

std::string Souche_Tableaux(const std::string& chemin) {
  const size_t barre = chemin.find_last_of('/');
  const size_t point = chemin.find_last_of('.');
  if (point == std::string::npos || (barre != std::string::npos && point < barre)) return chemin;
  return chemin.substr(0, point);
}

void HTM_TableauAscendants(const int32_t&, const int16_t& n, const int16_t& g, const int16_t& unFichierParTableau) {
  Tableaux_Html(kMsgTitreAscendants, HTM_BlocAscendants, n, g, unFichierParTableau);
}

void HTM_TableauDescendants(const int32_t&, const int16_t& n, const int16_t& g, const int16_t& unFichierParTableau) {
  Tableaux_Html(kMsgTitreDescendants, HTM_BlocDescendants, n, g, unFichierParTableau);
}

void HTM_BlocAscendants(const int32_t& p, const int16_t& l, const int16_t& g, const int16_t& r, const int16_t& t,
                        const int16_t& unFichierParTableau, const std::string& origine) {
  FichierHtml& f = Htm88();
  const SurLaLigne ligne(p);
  const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
  Debut_Bloc(f, p, l, g, r, t, unFichierParTableau, origine, 5,
             "<TR><TD CLASS=" + Classe(p) + " ALIGN=CENTER VALIGN=CENTER COLSPAN=\"2\" WIDTH=\"" +
                 Largeur(100.0 / (t - l + 1)) + "%\">",
             (pere != 0 || mere != 0) && !ligne.Deja(), true);
  f.Print("</TD>");
  if (l == t || ligne.Deja()) {
    f.Print("</TR></TABLE>");
    return;
  }
  f.Print("<TD>");
  const int16_t suivant = static_cast<int16_t>(l + 1);
  if (pere != 0) HTM_BlocAscendants(pere, suivant, g, r, t, unFichierParTableau, origine);
  if (pere != 0 && mere != 0)
    for (int32_t k = 1; k <= kMaxListeFiche; ++k) {
      const int32_t m = Union_Personne(pere, k);
      if (m == 0) break;
      if (Lire_Epouse(m) != mere) continue;
      const std::string texte = DateLieu_Mariage(m, true);
      if (!texte.empty())
        f.Print("<TABLE CELLSPACING=0 CELLPADDING=0 COLS=1 WIDTH=\"100%\"><TR><TD ALIGN=LEFT VALIGN=CENTER "
                "COLSPAN=\"2\" WIDTH=\"" +
                Largeur(100.0 / (g - l + 1)) + "%\" class=\"defaut\">" +
                Cnvt_HtmlPage(AbreviationMariage + texte) + "</TD></TR></TABLE>");
      break;
    }
  if (mere != 0) HTM_BlocAscendants(mere, suivant, g, r, t, unFichierParTableau, origine);
  f.Print("</TD>");
  f.Print("</TR></TABLE>");
}

void HTM_BlocDescendants(const int32_t& p, const int16_t& l, const int16_t& g, const int16_t& r, const int16_t& t,
                         const int16_t& unFichierParTableau, const std::string& origine) {
  FichierHtml& f = Htm88();
  const SurLaLigne ligne(p);
  const bool enfant = Enfant_Personne(p, 1) != 0, alliance = Union_Personne(p, 1) != 0;
  Debut_Bloc(f, p, l, g, r, t, unFichierParTableau, origine, 4, "<TR>" + Cellule_Descendant(p, l, t),
             enfant && !ligne.Deja(), true);
  auto fin = [&f] {
    f.Print("</TD>");
    f.Print("</TR></TABLE>");
  };
  // Met again on its own line: its unions as on the last level of a run.
  const bool dernier = l == t || ligne.Deja();
  if (dernier && (!alliance || (r != 0 && enfant && !ligne.Deja()))) return fin();
  if (!enfant && !alliance) {
    f.Print("</TD><TD>");
    return fin();
  }
  const std::string sexe = Lire_Sexe(p);
  const int16_t suivant = static_cast<int16_t>(l + 1);
  std::vector<int32_t> enfants;
  for (int32_t k = 1; k <= kMaxListeFiche; ++k) {
    const int32_t c = Enfant_Personne(p, k);
    if (c == 0) break;
    enfants.push_back(c);
  }
  std::vector<bool> place(enfants.size(), false);
  for (int32_t u = 1; u <= kMaxListeFiche; ++u) {
    const int32_t m = Union_Personne(p, u);
    if (m == 0) break;
    const int32_t conjoint = sexe == "H" ? Lire_Epouse(m) : Lire_Epoux(m);
    f.Print(u == 1 ? "<BR>" : "</TD></TR><TR>" + Cellule_Descendant(p, l, t));
    f.Print(Cnvt_HtmlPage(Dates_LieuMariage(m)) + "<BR>");
    Texte_Personne(f, conjoint, "", false);
    if (!dernier) {
      f.Print("</TD><TD>");
      for (size_t i = 0; i < enfants.size(); ++i) {
        const int32_t c = enfants[i];
        if ((sexe == "F" && Lire_Pere(c) == conjoint) || (sexe == "H" && Lire_Mere(c) == conjoint)) {
          place[i] = true;
          HTM_BlocDescendants(c, suivant, g, r, t, unFichierParTableau, origine);
        }
      }
    }
    f.Print("</TD></TR>");
  }
  if (!dernier && std::find(place.begin(), place.end(), false) != place.end()) {
    f.Print(alliance ? "</TD></TR><TR><TD ALIGN=CENTER VALIGN=TOP CLASS=" + Classe(p) + " WIDTH=\"" +
                           Largeur(100.0 / (g - l + 1)) + "%\">"
                     : "<BR>");
    f.Print(Cnvt_HtmlPage("×(...)"));
    f.Print("</TD><TD>");
    for (size_t i = 0; i < enfants.size(); ++i)
      if (!place[i]) HTM_BlocDescendants(enfants[i], suivant, g, r, t, unFichierParTableau, origine);
    f.Print("</TD></TR>");
  }
  fin();
}
