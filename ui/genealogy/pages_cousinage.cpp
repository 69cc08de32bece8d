#include "ui/genealogy/pages_cousinage.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/html_entities.h"
#include "common/report_options.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "reports/html_rtf/r_html.h"

namespace cousinage {

namespace {

constexpr int32_t kUnionsMax = 200;
const std::string kTableLarge = "<TABLE BORDER=1 WIDTH=\"100%\" COLS=4 class=\"defaut\">";
const std::string kTableClassement3 = "<TABLE BORDER=1 WIDTH=\"100%\" COLS=3 class=\"defaut\">";
const std::string kTitreClassement = "Classement des Cousinages";
// The heading rows of the tables: cousinship rows, ranking of persons (four
// or three columns), ranking of places, places of a person.
const std::string kTetesCousinages =
    "<TR><TH>Anc&ecirc;tres communs</TH><TH>Nombre</TH><TH>Descendants</TH><TH>Parents</TH></TR>";
const std::string kTetesClassement4 = "<TR><TH>Rang</TH><TH>Personne</TH><TH>Cousinages</TH><TH>Lieux</TH></TR>";
const std::string kTetesClassement3 = "<TR><TH>Rang</TH><TH>Personne</TH><TH>Cousinages</TH></TR>";
const std::string kTetesClassementLieux = "<TR><TH>Rang</TH><TH>Lieu</TH><TH>Cousinages</TH></TR>";
const std::string kTetesLieux = "<TR><TH>Lieu</TH><TH>Cousinages</TH></TR>";

std::string Nombre(int64_t n) { return std::to_string(n); }

std::string Page_Travail(const std::string& racine) { return vb::JoinPath(DossierTravail, racine + ".htm"); }

// The pages of one command: single files, and a foot without the quick
// list's table end whatever report ran before.
class CadrePages {
 public:
  CadrePages() : listeRapide_(ListeRapide) {
    ModeSite = 0;
    ListeRapide = 0;
  }
  ~CadrePages() {
    for (FichierHtml* f : {&Htm88(), &Htm89()}) f->Abandonner();
    ListeRapide = listeRapide_;
  }
  CadrePages(const CadrePages&) = delete;
  CadrePages& operator=(const CadrePages&) = delete;

 private:
  int16_t listeRapide_;
};

// The page frame on #88: head with its title, then the body the caller
// writes, then Fermer_Page.
void Ouvrir_Page(const std::string& chemin, const std::string& titre) {
  Htm88().Open(chemin);
  ModeSite = 0;
  HTM_Entete(titre, "");
}

void Fermer_Page() {
  HTM_PiedPage();
  Htm88().Close();
}

// The pages of the work folder link Telvora.css: it is written there. A
// style sheet that cannot be written leaves the pages without colours.
void Ecrire_StyleTravail() {
  const std::string chemin = CheminSortie;
  Preparer_SortieHtml(Page_Travail("Tableau"));
  CheminSortie = chemin;
}

// The count line under (or over) a table of cousinship rows.
std::string Ligne_Nombre(int64_t n) { return "<H3>" + Cnvt_HtmlPage(Texte_Nombre(n)) + "</H3>"; }

// Each CR LF-ended line of a cell; what follows the last CR LF is left out.
template <typename F>
void Pour_Lignes(const std::string& cellule, F&& f) {
  size_t debut = 0;
  for (size_t fin = cellule.find("\r\n"); fin != std::string::npos; fin = cellule.find("\r\n", debut)) {
    f(cellule.substr(debut, fin - debut));
    debut = fin + 2;
  }
}

std::string Minuscules(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The numbers of a key, each ended by "#".
std::vector<int32_t> Numeros_Cle(const std::string& cle) {
  std::vector<int32_t> v;
  size_t debut = 0;
  for (size_t diese = cle.find('#'); diese != std::string::npos; diese = cle.find('#', debut)) {
    v.push_back(vb::CLng(vb::Val(cle.substr(debut, diese - debut))));
    debut = diese + 1;
  }
  return v;
}

// The numbers of a window's tag, each ended by "/".
std::vector<int32_t> Numeros_Tag(const std::string& tag) {
  std::vector<int32_t> v;
  size_t debut = 0;
  for (size_t barre = tag.find('/'); barre != std::string::npos; barre = tag.find('/', debut)) {
    v.push_back(vb::CLng(vb::Val(tag.substr(debut, barre - debut))));
    debut = barre + 1;
  }
  return v;
}

std::string Lieu_Affiche(const std::string& cle) { return Mettre_Initiales(cle, "N"); }

// One line of a ranking page of three columns.
std::string Ligne_Classement3(int32_t rang, const std::string& lien, const std::string& texte, int32_t nombre) {
  return "<TR><TH>" + Nombre(rang) + "</TH><TD><A HREF=\"" + lien + "\">" + Cnvt_HtmlPage(texte) + "</A></TD><TD>" +
         Nombre(nombre) + "</TD></TR>";
}

void Ecrire_EnteteClassement(const std::string& chemin, const std::string& table, const std::string& tetes) {
  Ouvrir_Page(chemin, kTitreClassement);
  Htm88().Print("<H2>" + Cnvt_HtmlPage(kTitreClassement) + "</H2>");
  Htm88().Print(table);
  Htm88().Print(tetes);
}

void Fermer_Classement() {
  Htm88().Print("</TABLE>");
  Fermer_Page();
}

}  // namespace

std::string Racine_Page(const std::string& texte) {
  std::string s = Minuscules(Normaliser_Majuscules(texte));
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ') c = '.';
    else if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
  }
  return s;
}

std::string Lien_Page(const std::string& racine) { return Url_Fichier(racine + ".htm"); }

std::string Texte_Nombre(int64_t n) { return std::to_string(n) + (n > 1 ? " Cousinages" : " Cousinage"); }

std::vector<int32_t> Rangs(const std::vector<int32_t>& comptes) {
  std::vector<int32_t> rangs;
  int32_t rang = 0, avant = 0;
  for (size_t i = 0; i < comptes.size(); ++i) {
    if (comptes[i] != avant) rang = static_cast<int32_t>(i) + 1;
    avant = comptes[i];
    rangs.push_back(rang);
  }
  return rangs;
}

std::string Suffixe_Marital(int32_t personne) {
  if (Lire_Sexe(personne) == "H") return "";
  int32_t derniere = 0;
  for (int32_t j = 1; j <= kUnionsMax; ++j) {
    const int32_t m = Union_Personne(personne, j);
    if (m == 0) {
      if (derniere == 0) return "";
      return " (" + Lire_Nom(Lire_Epoux(derniere)) + ")";
    }
    derniere = m;
  }
  return "";
}

std::string Ligne_Cousinage(const LigneResultat& l) {
  std::string s = "<TR><TH>";
  Pour_Lignes(l.ascendants, [&](const std::string& ligne) { s.append(Cnvt_HtmlPage(ligne)).append("<BR>"); });
  s.append("</TH><TD>").append(l.nombre).append("</TD><TD><UL>");
  Pour_Lignes(l.descendants,
              [&](const std::string& ligne) { s.append("<LI>").append(Cnvt_HtmlPage(ligne)).append("</LI>"); });
  s.append("</UL></TD><TD><UL>");
  Pour_Lignes(l.parents, [&](const std::string& ligne) {
    if (!ligne.empty() && ligne[0] == '*') {
      s.append("<LI>").append(Cnvt_HtmlPage(ligne.substr(std::min<size_t>(2, ligne.size())))).append("<BR>");
    } else {
      s.append(Cnvt_HtmlPage(ligne)).append("<BR>");
    }
  });
  s.append("</UL></TD></TR>");
  return s;
}

void Ecrire_PageListe(const std::vector<LigneResultat>& lignes, const std::string& fichier) {
  CadrePages cadre;
  CheminSortie = fichier;
  Ouvrir_Page(fichier, "Cousinages");
  FichierHtml& f = Htm88();
  f.Print(Ligne_Nombre(static_cast<int64_t>(lignes.size())));
  f.Print(kTableLarge);
  f.Print(kTetesCousinages);
  for (const LigneResultat& l : lignes) f.Print(Ligne_Cousinage(l));
  f.Print("</TABLE>");
  Fermer_Page();
}

std::string Ecrire_Tableaux(const std::vector<LigneResultat>& lignes, const std::string& tag) {
  CadrePages cadre;
  Ecrire_StyleTravail();
  const bool actuelle = EditionCourante().Programme() == Edition::Telvora2001;
  std::vector<std::vector<int32_t>> cles;
  cles.reserve(lignes.size());
  for (const LigneResultat& l : lignes) cles.push_back(Numeros_Cle(l.cle));

  struct Statistique {
    int32_t personne;
    std::string nom, nomFamille, prenom, suffixe;
    int32_t nombre;
    std::string lieux, lieuxHtml;
  };
  std::vector<Statistique> stats;
  FichierHtml& f = Htm88();
  for (const int32_t n : Numeros_Tag(tag)) {
    // A person deleted since the analysis has no page.
    if (Personne_Valide(n) == 0) continue;
    const std::string nom = Nom_Personne(n);
    Ouvrir_Page(Page_Travail(Racine_Page(nom)), "Cousinages " + nom);
    f.Print("<H2>" + Cnvt_HtmlPage("Cousinages " + nom) + "</H2>");
    int32_t nombre = 0;
    std::string table = kTableLarge + kTetesCousinages;
    // Place keys in their order of appearance, with their counts.
    std::vector<std::pair<std::string, int32_t>> lieux;
    if (!actuelle) {
      f.Print(kTableLarge);
      f.Print(kTetesCousinages);
    }
    for (size_t r = 0; r < lignes.size(); ++r) {
      if (std::find(cles[r].begin(), cles[r].end(), n) == cles[r].end()) continue;
      ++nombre;
      if (!actuelle) {
        f.Print(Ligne_Cousinage(lignes[r]));
        continue;
      }
      table += Ligne_Cousinage(lignes[r]);
      auto it = std::find_if(lieux.begin(), lieux.end(), [&](const auto& x) { return x.first == lignes[r].lieu; });
      if (it == lieux.end()) lieux.emplace_back(lignes[r].lieu, 1);
      else ++it->second;
    }
    Statistique s{n, nom, Lire_Nom(n), Lire_Prenom(n), Suffixe_Marital(n), nombre, "", ""};
    if (actuelle) {
      std::stable_sort(lieux.begin(), lieux.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first > b.first;
      });
      f.Print("<CENTER><TABLE BORDER=1 WIDTH=\"70%\" COLS=2 class=\"defaut\">");
      f.Print(kTetesLieux);
      for (const auto& [cle, compte] : lieux)
        f.Print("<TR><TD>" + Cnvt_HtmlPage(Lieu_Affiche(cle)) + "</TD><TH>" + Nombre(compte) + "</TH></TR>");
      f.Print("</TABLE>");
      f.Print(table);
      f.Print("</TABLE></CENTER>");
      for (size_t k = 0; k < lieux.size() && lieux[k].second == lieux[0].second; ++k) {
        if (k > 0) {
          s.lieux += "<BR>";
          s.lieuxHtml += "<BR>";
        }
        s.lieux += Lieu_Affiche(lieux[k].first);
        s.lieuxHtml += Cnvt_HtmlPage(Lieu_Affiche(lieux[k].first));
      }
    } else {
      f.Print("</TABLE>");
    }
    f.Print(Ligne_Nombre(nombre));
    Fermer_Page();
    stats.push_back(std::move(s));
  }
  std::stable_sort(stats.begin(), stats.end(),
                   [](const Statistique& a, const Statistique& b) { return a.nombre > b.nombre; });
  std::vector<int32_t> comptes;
  for (const Statistique& s : stats) comptes.push_back(s.nombre);
  const std::vector<int32_t> rangs = Rangs(comptes);

  const std::string classement = vb::JoinPath(DossierTravail, "Tableau.htm");
  FichierHtml& texte = Htm89();
  if (actuelle) texte.Open(vb::JoinPath(DossierTravail, "Tableau.txt"));
  Ecrire_EnteteClassement(classement, actuelle ? kTableLarge : kTableClassement3,
                          actuelle ? kTetesClassement4 : kTetesClassement3);
  for (size_t k = 0; k < stats.size(); ++k) {
    const Statistique& s = stats[k];
    const std::string racine = Racine_Page(s.nom);
    if (actuelle)
      texte.Print(Nombre(s.personne) + ";" + Nombre(rangs[k]) + ";" + racine + ".htm;" + s.prenom + ";" + s.nomFamille +
                  s.suffixe + ";" + Nombre(s.nombre) + ";" + s.lieux);
    if (s.nombre <= 0) continue;
    if (!actuelle) {
      f.Print(Ligne_Classement3(rangs[k], Lien_Page(racine), s.nom + s.suffixe, s.nombre));
      continue;
    }
    f.Print("<TR><TH>" + Nombre(rangs[k]) + "</TH><TD><A HREF=\"" + Lien_Page(racine) + "\">" +
            Cnvt_HtmlPage(s.nom + s.suffixe) + "</A></TD><TD><CENTER>" + Nombre(s.nombre) + "</CENTER></TD><TD>" +
            s.lieuxHtml + "</TD></TR>");
  }
  Fermer_Classement();
  if (actuelle) texte.Close();
  return classement;
}

std::string Ecrire_PagesLieux(const std::vector<LigneResultat>& lignes) {
  CadrePages cadre;
  Ecrire_StyleTravail();
  struct Lieu {
    std::string cle, racine;
    int32_t nombre;
  };
  std::vector<Lieu> lieux;
  FichierHtml& f = Htm88();
  std::string racine;
  auto fermer = [&] {
    f.Print("</TABLE>");
    f.Print(Ligne_Nombre(lieux.back().nombre));
    Fermer_Page();
  };
  for (const LigneResultat& l : lignes) {
    const std::string r = Racine_Page(l.lieu);
    if (lieux.empty() || r != racine) {
      if (!lieux.empty()) fermer();
      racine = r;
      Ouvrir_Page(Page_Travail(r), "Cousinages " + l.lieu);
      f.Print("<H2>" + Cnvt_HtmlPage("Cousinages " + Lieu_Affiche(l.lieu)) + "</H2>");
      f.Print(kTableLarge);
      f.Print(kTetesCousinages);
      lieux.push_back({l.lieu, r, 0});
    }
    ++lieux.back().nombre;
    f.Print(Ligne_Cousinage(l));
  }
  if (!lieux.empty()) fermer();
  std::stable_sort(lieux.begin(), lieux.end(), [](const Lieu& a, const Lieu& b) { return a.nombre > b.nombre; });
  std::vector<int32_t> comptes;
  for (const Lieu& l : lieux) comptes.push_back(l.nombre);
  const std::vector<int32_t> rangs = Rangs(comptes);
  const std::string classement = vb::JoinPath(DossierTravail, "Lieux.htm");
  Ecrire_EnteteClassement(classement, kTableClassement3, kTetesClassementLieux);
  for (size_t k = 0; k < lieux.size(); ++k)
    f.Print(Ligne_Classement3(rangs[k], Lien_Page(lieux[k].racine), Lieu_Affiche(lieux[k].cle), lieux[k].nombre));
  Fermer_Classement();
  return classement;
}

namespace {

// What the pages of one run write again and again, made once: each
// person's name for a page, the cells of each father, mother or couple and
// of each list of persons.
class TextesPages {
 public:
  explicit TextesPages(r_cousin::Noms& noms) : noms_(noms) {}
  // The escaped name, until the next name asked for.
  std::string_view Nom(int32_t p) {
    if (p < 0 || p > NumeroMaxPersonne) {
      autre_ = Cnvt_HtmlPage(noms_(p));
      return autre_;
    }
    if (indices_.empty()) indices_.assign(static_cast<size_t>(NumeroMaxPersonne) + 1, 0);
    int32_t& k = indices_[static_cast<size_t>(p)];
    if (k == 0) {
      const size_t debut = nomsHtml_.size();
      Ajouter_HtmlPage(nomsHtml_, noms_(p));
      placesNoms_.push_back({debut, nomsHtml_.size() - debut});
      k = static_cast<int32_t>(placesNoms_.size());
    }
    const Cellule& place = placesNoms_[static_cast<size_t>(k) - 1];
    return std::string_view(nomsHtml_).substr(place.debut, place.longueur);
  }
  // Reads in the order of the base the names and union lines of the first
  // page; the later pages mostly name the same persons. Then finds the
  // couple of each record of the page.
  void Preparer(const std::vector<r_cousin::FicheCousinage>& fiches) {
    if (!lus_) {
      lus_ = true;
      r_cousin::Lire_Textes(fiches, noms_);
    }
    couplesFiches_.resize(fiches.size());
    for (size_t i = 1; i < fiches.size(); ++i) {
      const auto [it, nouveau] =
          numeros_.try_emplace(Couple(fiches[i]), static_cast<int32_t>(cellulesCouples_.size()));
      if (nouveau) cellulesCouples_.emplace_back();
      couplesFiches_[i] = it->second;
    }
  }
  // Of record i of the prepared page: the row's start up to the count,
  // "<TR><TH>", the ancestor lines each escaped and followed by "<BR>",
  // "</TH><TD>".
  std::string_view Ascendants(const std::vector<r_cousin::FicheCousinage>& fiches, size_t i) {
    Cellule& c = cellulesCouples_[static_cast<size_t>(couplesFiches_[i])].ascendants;
    if (c.longueur == 0) {
      c.debut = cellules_.size();
      cellules_.append("<TR><TH>\r\n");
      // The lines of the record's ancestor text (TextesFiche::ascendants):
      // the father's and the mother's names, escaped once for the run, then
      // the union lines.
      const r_cousin::FicheCousinage& f = fiches[i];
      for (const int32_t p : {f.Pere, f.Mere}) {
        if (p == 0) continue;
        if (noms_(p).find("\r\n") == std::string_view::npos) cellules_.append(Nom(p)).append("<BR>");
        else Ajouter_Lignes(noms_(p));
      }
      for (const std::string& ligne : noms_.Unions_De(f.Pere, f.Mere).lignes) Ajouter_Lignes(ligne);
      cellules_.append("\r\n</TH><TD>\r\n");
      c.longueur = cellules_.size() - c.debut;
    }
    return std::string_view(cellules_).substr(c.debut, c.longueur);
  }
  // The item of record i in the parents' list of the records below it.
  std::string_view Parents(const std::vector<r_cousin::FicheCousinage>& fiches, size_t i) {
    Cellule& c = cellulesCouples_[static_cast<size_t>(couplesFiches_[i])].parents;
    if (c.longueur == 0) {
      c.debut = cellules_.size();
      cellules_.append("<LI>");
      if (fiches[i].Pere != 0) cellules_.append(Nom(fiches[i].Pere)).append("<BR>");
      if (fiches[i].Mere != 0) cellules_.append(Nom(fiches[i].Mere)).append("<BR>");
      cellules_.append("</LI>");
      c.longueur = cellules_.size() - c.debut;
    }
    return std::string_view(cellules_).substr(c.debut, c.longueur);
  }
  // Of record i of the prepared page: the count, the persons' list and the
  // start of the parents' list. A couple's record mostly has the same
  // persons on every page: the list of its cell on the page before is
  // tried first.
  const std::string& Personnes(const std::vector<r_cousin::FicheCousinage>& fiches, size_t i) {
    const CellulePersonnes*& avant = cellulesCouples_[static_cast<size_t>(couplesFiches_[i])].personnes;
    const std::vector<int32_t>& personnes = fiches[i].Personnes;
    if (avant != nullptr && avant->first == personnes) return avant->second;
    return Cellule_Personnes(personnes, avant);
  }

 private:
  // A persons' list and its cell.
  using CellulePersonnes = std::pair<const std::vector<int32_t>, std::string>;
  // The cell of the list, and in `trouvee` where it is kept (left as it is
  // for one made beyond the budget).
  const std::string& Cellule_Personnes(const std::vector<int32_t>& personnes, const CellulePersonnes*& trouvee) {
    if (const auto k = personnes_.find(personnes); k != personnes_.end()) {
      trouvee = &*k;
      return k->second;
    }
    std::string s = Nombre(static_cast<int64_t>(personnes.size()));
    s.append("</TD><TD><UL>\r\n");
    for (int32_t p : personnes) s.append("<LI>").append(Nom(p)).append("</LI>");
    s.append("\r\n</UL></TD><TD><UL>\r\n");
    // Within a budget: the deep ancestors of a run share a few lists, the
    // rest is made for its record alone.
    if (taillePersonnes_ + s.size() > kBudgetPersonnes) {
      autrePersonnes_ = std::move(s);
      return autrePersonnes_;
    }
    taillePersonnes_ += s.size();
    trouvee = &*personnes_.emplace(personnes, std::move(s)).first;
    return trouvee->second;
  }
  // Each part of a line of the ancestor text escaped and followed by
  // "<BR>", the parts split at CR LF as the line would be in the text.
  void Ajouter_Lignes(std::string_view ligne) {
    size_t debut = 0;
    for (size_t fin = ligne.find("\r\n"); fin != std::string_view::npos; fin = ligne.find("\r\n", debut)) {
      Ajouter_HtmlPage(cellules_, ligne.substr(debut, fin - debut));
      cellules_.append("<BR>");
      debut = fin + 2;
    }
    Ajouter_HtmlPage(cellules_, ligne.substr(debut));
    cellules_.append("<BR>");
  }
  static uint64_t Couple(const r_cousin::FicheCousinage& f) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(f.Pere)) << 32) | static_cast<uint32_t>(f.Mere);
  }
  struct HacheListe {
    size_t operator()(const std::vector<int32_t>& v) const {
      uint64_t h = 0xCBF29CE484222325ULL;
      for (int32_t x : v) h = (h ^ static_cast<uint32_t>(x)) * 0x100000001B3ULL;
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  static constexpr size_t kBudgetPersonnes = size_t{64} << 20;

  // Where a piece of a text starts, and its length.
  struct Cellule {
    size_t debut = 0, longueur = 0;
  };

  r_cousin::Noms& noms_;
  bool lus_ = false;
  // The names escaped one after another, where each one is, and which is
  // each person's (from 1; 0 not made).
  std::string nomsHtml_;
  std::vector<Cellule> placesNoms_;
  std::vector<int32_t> indices_;
  std::string autre_, autrePersonnes_;
  // The cells of the couples, one after another in `cellules_` (a cell is
  // never empty: length 0 is one not made yet); the number of each couple
  // met, and the couple of each record of the page.
  struct CellulesCouple {
    Cellule ascendants, parents;
    const CellulePersonnes* personnes = nullptr;
  };
  std::string cellules_;
  std::vector<CellulesCouple> cellulesCouples_;
  std::unordered_map<uint64_t, int32_t> numeros_;
  std::vector<int32_t> couplesFiches_;
  std::unordered_map<std::vector<int32_t>, std::string, HacheListe> personnes_;
  size_t taillePersonnes_ = 0;
};

// The page of person P's collection (seven lines a record of at least two
// persons); the number of those records.
int32_t Ecrire_PagePersonne(int32_t P, const std::vector<r_cousin::FicheCousinage>& fiches, TextesPages& textes) {
  const std::string nom = Nom_Personne(P);
  Ouvrir_Page(Page_Travail(Racine_Page(nom)), "Cousinages " + nom);
  FichierHtml& f = Htm88();
  f.Print("<H2>" + Cnvt_HtmlPage("Cousinages " + nom) + "</H2>");
  f.Print(kTableLarge);
  f.Print(kTetesCousinages);
  textes.Preparer(fiches);
  int32_t nombre = 0;
  // Each row in pieces, each made once for the run.
  for (size_t i = 1; i < fiches.size(); ++i) {
    const r_cousin::FicheCousinage& fiche = fiches[i];
    if (fiche.Personnes.size() < 2) continue;
    ++nombre;
    f.Write(textes.Ascendants(fiches, i));
    f.Write(textes.Personnes(fiches, i));
    for (int32_t lien : fiche.Liens)
      if (lien != 0) f.Write(textes.Parents(fiches, static_cast<size_t>(lien)));
    f.Print("</UL></TD></TR>");
  }
  f.Print("</TABLE>");
  f.Print(Ligne_Nombre(nombre));
  Fermer_Page();
  return nombre;
}

}  // namespace

std::string Classer_Cousinages(const std::vector<r_cousin::PersonneListee>& liste, int generations,
                               const std::function<void(int32_t)>& analyse,
                               const std::function<void(int32_t)>& personne_suivante) {
  CadrePages cadre;
  Ecrire_StyleTravail();
  r_cousin::Collecte c(NumeroMaxPersonne);
  std::vector<int32_t> personnes;
  for (const r_cousin::PersonneListee& l : liste) personnes.push_back(l.personne);
  c.Lire_Familles(personnes, generations);
  bool selection = false;
  for (const r_cousin::PersonneListee& l : liste) {
    c.Marquer_Ascendants(l.personne, generations, '2');
    selection = selection || l.marquee;
  }
  struct Classe {
    std::string nom, suffixe;
    int32_t nombre;
  };
  std::vector<Classe> classement;
  r_cousin::Noms noms;
  TextesPages textes(noms);
  for (const r_cousin::PersonneListee& choisie : liste) {
    if (selection && !choisie.marquee) continue;
    const int32_t P = choisie.personne;
    c.Marquer_Ascendants(P, generations, '1');
    c.Nouvelle_Collecte();
    if (analyse) analyse(P);
    c.Collecter_Liste(personnes, generations, personne_suivante);
    const int32_t nombre = c.Cousinages().size() > 1 ? Ecrire_PagePersonne(P, c.Cousinages(), textes) : 0;
    if (nombre > 0) classement.push_back({Nom_Personne(P), Suffixe_Marital(P), nombre});
    c.Remarquer_Ascendants(P, generations);
  }
  std::stable_sort(classement.begin(), classement.end(),
                   [](const Classe& a, const Classe& b) { return a.nombre > b.nombre; });
  std::vector<int32_t> comptes;
  for (const Classe& x : classement) comptes.push_back(x.nombre);
  const std::vector<int32_t> rangs = Rangs(comptes);
  const std::string chemin = vb::JoinPath(DossierTravail, "Tableau.htm");
  Ecrire_EnteteClassement(chemin, kTableClassement3, kTetesClassement3);
  for (size_t k = 0; k < classement.size(); ++k)
    Htm88().Print(Ligne_Classement3(rangs[k], Lien_Page(Racine_Page(classement[k].nom)),
                                    classement[k].nom + classement[k].suffixe, classement[k].nombre));
  Fermer_Classement();
  return chemin;
}

}  // namespace cousinage
