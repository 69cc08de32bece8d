#include "reports/print/r1fiche.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/life_dates.h"
#include "base/orders.h"
#include "base/person_sheet.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/printer_choice.h"
#include "common/report_options.h"
#include "common/rtf_text.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "reports/print/marques_impression.h"

double PositionLigne = 0;
std::string PoliceImpression;
std::string TitreImpression;
std::string TitrePage;
std::string MarquesPersonnes;

namespace {

constexpr int32_t kMsgImprimeLe = 570;
constexpr int32_t kMsgConjointUnique = 748;
constexpr int32_t kMsgJusquEn = 606;
constexpr int32_t kMsgMariage = 642;
constexpr int32_t kMsgEvenements = 643;
constexpr int32_t kMsgDocuments = 645;
constexpr int32_t kMsgParticipants = 849;
constexpr int32_t kMsgHomme = 661;
constexpr int32_t kMsgFemme = 663;
constexpr int32_t kMsgSexeIndetermine = 664;
constexpr int32_t kMsgEnfants = 666;
constexpr int32_t kMsgPere = 681;
constexpr int32_t kMsgMere = 683;
constexpr int32_t kMsgPage = 744;
constexpr int32_t kMsgImpressionEnCours = 745;
constexpr int32_t kMsgConjoints = 579;
constexpr int32_t kMsgEnfant = 750;
constexpr int32_t kMsgNaissance = 754;
constexpr int32_t kMsgDeces = 755;
constexpr int32_t kMsgNom = 818;
constexpr int32_t kMsgFratrie = 926;
constexpr int32_t kMsgPrenom = 1046;
constexpr int32_t kMsgAutresPrenoms = 1047;
constexpr int32_t kMaxListe = kMaxListeFiche;

// The two indents of the text blocks.
const std::string I2 = " \t\t";
const std::string I3 = " \t\t\t";
// The indents of the event and document sheets' blocks.
const std::string kDeuxTabs = "\t\t";
const std::string kTroisTabs = "\t\t\t";

// PositionLigne as the last header left it: nothing is printed on the page
// yet while PositionLigne is there.
double hautPage = -1;
// A page header was printed since the last Terminer_Impression.
bool travailEnCours = false;

vb::Surface& S() { return SurfaceImpression(); }

// The lines of a "#"-ended caption: the texts between the "#" marks, the
// last one running to the end when it lacks its "#".
std::vector<std::string> Lignes_Legende(const std::string& lignes) {
  std::vector<std::string> parties;
  size_t debut = 0;
  while (debut < lignes.size()) {
    const size_t diese = lignes.find('#', debut);
    if (diese == std::string::npos) {
      parties.push_back(lignes.substr(debut));
      break;
    }
    parties.push_back(lignes.substr(debut, diese - debut));
    debut = diese + 1;
  }
  return parties;
}

// Tab characters appended to `texte` until it reaches the middle of the page.
std::string Jusqu_AuMilieu(std::string texte, double demiLargeur) {
  while (S().TextWidth(texte) < demiLargeur) texte += '\t';
  return texte;
}

// The data keywords of a person or union, read into DonneesMotsCles: a line
// per keyword with data, until the first blank code.
void Ajouter_MotsCles(std::string& d, const std::string& retrait, const std::string (&codes)[11],
                      const std::string (&libelles)[11], const std::string (&affichage)[11]) {
  for (const auto& [libelle, valeur] : Lignes_MotsCles(codes, libelles, affichage))
    d += "\n" + retrait + libelle + " : " + valeur;
}

// A related person's line: name and the life dates (which begin with a
// blank).
std::string Nom_EtDates(int32_t n) { return Nom_Personne(n) + Nommer_PersonneDates(n); }

// The date line of a union: "<642> :", then its weekday (Nommer_JourSemaine
// ends with its blank), day and month and
// start year when it has a day and month, else its start year alone (a
// marriage known by its year), then its place.
std::string Ligne_DateUnion(int32_t m, const std::string& retrait) {
  std::string l = "\n" + retrait + Lire_Message(kMsgMariage) + " :";
  const std::string debut = vb::Trim(Lire_AnneeDebutMariage(m));
  if (const std::string j = Lire_JourMariage(m); !j.empty()) {
    const std::string t = j + " " + debut;
    l += " " + Nommer_JourSemaine(t) + vb::Trim(t);
  } else if (!debut.empty()) {
    l += " " + debut;
  }
  if (const std::string lieu = Lire_LieuMariage(m); !lieu.empty()) l += " " + lieu;
  return l;
}

void Ajouter_Unions(std::string& d, int32_t p) {
  const bool plusieurs = Union_Personne(p, 2) != 0;
  const bool homme = Lire_Sexe(p) == "H";
  d += "\n";
  // One union: the spouse follows the heading on its line, after a blank
  // and a tab (a heading that ends at a tab stop keeps a blank).
  d += "\n" + I2 + Lire_Message(plusieurs ? kMsgConjoints : kMsgConjointUnique) + (plusieurs ? " : " : " \t");
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t m = Union_Personne(p, k);
    if (m == 0) break;
    const int32_t conjoint = homme ? Lire_Epouse(m) : Lire_Epoux(m);
    if (plusieurs) d += "\n" + I2 + Lettre_Union(k) + "\t";
    d += Nom_EtDates(conjoint);
    const std::string jourCode = Lire_JourMariageCode(m);
    const std::string debut = vb::Trim(Lire_AnneeDebutMariage(m));
    const std::string fin = vb::Trim(Lire_AnneeFinMariage(m));
    if (!debut.empty()) {
      d += " - " + Qualificatif_Union(jourCode) + debut;
      if (!fin.empty()) d += "-" + fin;
    } else if (!fin.empty()) {
      d += Lire_Message(kMsgJusquEn) + fin;
    }
    if (!Lire_LieuMariage(m).empty() || !jourCode.empty()) d += Ligne_DateUnion(m, I3);
    Lire_MotsClesMariage(m, DonneesMotsCles);
    Ajouter_MotsCles(d, I3, CodesDonneesMariage, LibellesDonneesMariage, AffichageDonneesMariage);
  }
}

void Ajouter_Enfants(std::string& d, int32_t p) {
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t c = Enfant_Personne(p, k);
    if (c == 0) break;
    if (k == 1) d += "\n\n" + I2 + Lire_Message(Enfant_Personne(p, 2) == 0 ? kMsgEnfant : kMsgEnfants);
    d += "\n" + I2 + Lettre_Enfant(p, c) + "\t" + Nom_EtDates(c);
  }
}

void Ajouter_Fratrie(std::string& d, int32_t p) {
  const std::vector<Frere> fratrie = Liste_Fratrie(p);
  if (fratrie.size() <= 1) return;
  d += "\n\n\t \t" + Lire_Message(kMsgFratrie);
  for (const Frere& f : fratrie)
    if (f.personne != p) d += "\n" + I2 + (f.sorte.empty() ? " " : f.sorte) + "\t" + Nom_EtDates(f.personne);
}

// The events and documents sections; `avant` comes before the heading.
void Ajouter_Evenements(std::string& d, int32_t p, const char* avant = "\n\n") {
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t e = Evenement_Personne(p, k);
    if (e == 0) break;
    if (k == 1) d += avant + I2 + Lire_Message(kMsgEvenements);
    d += "\n" + I3;
    const std::string lieu = Lire_LieuEvenement(e);
    // An undated event (or one outside the calendar) shows no weekday and
    // date; one known by its year only, its year.
    if (const std::string date = Date_VueEvenement(e, Date_JourEvenement); !date.empty())
      d += date + (lieu.empty() ? "" : " ");
    d += lieu + " : " + Intitule_Evenement(e) + " (" + Role_Affiche(p, k) + ")";
  }
}

void Ajouter_Documents(std::string& d, int32_t p, const char* avant = "\n\n") {
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t doc = Document_Personne(p, k);
    if (doc == 0) break;
    if (k == 1) d += avant + I2 + Lire_Message(kMsgDocuments);
    d += "\n" + I3 + Lire_TitreDocument(doc);
    const std::string type = Lire_TypeDocument(doc);
    if (!type.empty()) d += " (" + type + ")";
  }
}

// The lines every person block has: birth (always), death, the names, the
// keyword rows and the reference numbers.
void Ajouter_EtatCivil(std::string& d, int32_t p) {
  const std::string naissance = Lire_JourNaissance(p) + " " + vb::Trim(Lire_AnneeNaissance(p));
  d += "\n" + I2 + Lire_Message(kMsgNaissance) + " : " + Nommer_JourSemaine(naissance) + naissance;
  if (const std::string lieu = Lire_LieuNaissance(p); !lieu.empty()) d += " " + lieu;

  const std::string jourDeces = Lire_JourDeces(p), anneeDeces = vb::Trim(Lire_AnneeDeces(p));
  if (!jourDeces.empty() || !anneeDeces.empty()) {
    const std::string deces = jourDeces + " " + anneeDeces;
    d += "\n" + I2 + Lire_Message(kMsgDeces) + " : " + Nommer_JourSemaine(deces) + deces;
    if (const std::string lieu = Lire_LieuDeces(p); !lieu.empty()) d += " " + lieu;
  }

  const std::pair<int32_t, std::string> noms[] = {
      {kMsgNom, Lire_Nom(p)}, {kMsgPrenom, Lire_Prenom(p)}, {kMsgAutresPrenoms, Lire_AutresPrenoms(p)}};
  for (const auto& [message, valeur] : noms)
    if (!valeur.empty()) d += "\n" + I2 + Lire_Message(message) + " : " + valeur;

  Lire_MotsClesPersonne(p, DonneesMotsCles);
  Ajouter_MotsCles(d, I2, CodesDonneesIndividu, LibellesDonneesIndividu, AffichageDonneesIndividu);

  if (const std::string n = Numeros_References(p); !n.empty())
    d += "\n" + I2 + Convertir_CodeLibelle("NUMB") + " : " + n;
}

// The person's events and documents are marked for the end of the job.
void Marquer_Personne(int32_t p) {
  for (int32_t k = 1; FichesEvenements == 1 && k <= kMaxListe; ++k) {
    const int32_t e = Evenement_Personne(p, k);
    if (e == 0) break;
    Marquer_Impression(MarquesEvenementsImpr, e);
  }
  for (int32_t k = 1; FichesDocuments == 1 && k <= kMaxListe; ++k) {
    const int32_t doc = Document_Personne(p, k);
    if (doc == 0) break;
    Marquer_Impression(MarquesDocumentsImpr, doc);
  }
}

// A quick-list line at xG in the font size in force, framed, on a new page
// when it does not fit.
void Imprimer_LigneCadree(const std::string& l) {
  Tourner_PageSiBesoin(S().TextHeight(l));
  const double y0 = PositionLigne;
  S().SetCurrentX(Geometrie_Impression().xG());
  S().SetCurrentY(PositionLigne);
  S().Print(l);
  PositionLigne += S().TextHeight(l);
  Cadre_Impression(y0, PositionLigne);
}

void Imprimer_LigneRapide(int32_t p, std::string& lignes) {
  const GeometrieImpression g = Geometrie_Impression();
  S().SetFontSize(kPoliceLigne);
  if (lignes.empty()) lignes = "#";
  const std::vector<std::string> legende = Lignes_Legende(lignes);
  std::string l = Jusqu_AuMilieu(" " + Nom_DatesVie(p), g.SW / 2);
  // A caption without "#" is one caption line, as one ended by "#".
  l += legende.empty() ? "" : legende[0];
  // A further line is printed when it starts before the last character of
  // lignes: an empty line after the closing "#" is not.
  for (size_t i = 1; i < legende.size(); ++i)
    if (!legende[i].empty() || i + 1 < legende.size()) l += "\n" + Jusqu_AuMilieu("", g.SW / 2) + legende[i];
  Imprimer_LigneCadree(l);
}

// A sheet's title lines at xG in the size in force, then its data block
// and its notes block (when not empty) framed at 8 points from x 5.
void Imprimer_TitreBlocs(const std::string& titre, const std::string& d, const std::string& b) {
  S().SetCurrentX(Geometrie_Impression().xG());
  S().SetCurrentY(PositionLigne);
  S().Print(titre);
  PositionLigne += S().TextHeight(titre);
  S().SetFontSize(kPoliceBloc);
  Imprimer_BlocCadre(d, 5);
  if (!b.empty()) Imprimer_BlocCadre(b, 5);
}

void Imprimer_Fiche(int32_t p, const std::string& lignes) {
  const std::string d = Bloc_DonneesPersonne(p);
  const std::string b = Bloc_NotesPersonne(p);
  const GeometrieImpression g = Geometrie_Impression();
  const double hD = S().TextHeight(d);
  double hB = b.empty() ? 0 : S().TextHeight(b);
  if (hB > g.SH - g.SH / 25) hB = g.SH - g.SH / 25;
  S().SetFontSize(kPoliceLigne);
  Tourner_PageSiBesoin(S().TextHeight(lignes) + hB + hD);

  std::string nom = Nom_Personne(p);
  for (const std::string& ligne : Lignes_Legende(lignes)) nom += "\n" + I2 + ligne;
  Imprimer_TitreBlocs(nom, d, b);
}

// The sheet of an event or a document: its title line at 10 points, then
// its blocks at 8 points from x 5, each framed; an empty block is left out.
// The heights are measured in the font size in force on entry; the sheet
// moves whole to a new page when it does not fit.
void Imprimer_FicheCadree(const std::string& titre, const std::string& bloc, const std::string& commentaire) {
  const double hB = bloc.empty() ? 0 : S().TextHeight(bloc);
  const double hC = commentaire.empty() ? 0 : S().TextHeight(commentaire);
  S().SetFontSize(kPoliceLigne);
  Tourner_PageSiBesoin(S().TextHeight(titre) + hC + hB);
  S().SetCurrentX(Geometrie_Impression().xG());
  S().SetCurrentY(PositionLigne);
  S().Print(titre);
  PositionLigne += S().TextHeight(titre);
  S().SetFontSize(kPoliceBloc);
  if (!bloc.empty()) Imprimer_BlocCadre(bloc, 5);
  if (!commentaire.empty()) Imprimer_BlocCadre(commentaire, 5);
}

// Prints the sheets of the records marked in `marques`, taken in the order
// `trie` gives for positions 1 to `nombre`, then releases the marks.
void Imprimer_Marques(std::string& marques, int32_t nombre, int32_t (*trie)(const int32_t&),
                      void (*imprimer)(const int32_t&)) {
  for (int32_t i = 1; i <= nombre; ++i) {
    const int32_t n = trie(i);
    if (n < 1 || static_cast<size_t>(n) >= marques.size() || marques[static_cast<size_t>(n)] != '1') continue;
    // Unmarked at once: an order that holds a record twice prints it once.
    marques[static_cast<size_t>(n)] = ' ';
    imprimer(n);
  }
  std::string().swap(marques);
}

}  // namespace

GeometrieImpression Geometrie_Impression() {
  const vb::Surface& s = S();
  GeometrieImpression g;
  g.W = s.Width();
  g.H = s.Height();
  g.SW = s.ScaleWidth();
  g.SH = s.ScaleHeight();
  return g;
}

void Cadre_Impression(double y1, double y2) {
  const GeometrieImpression g = Geometrie_Impression();
  vb::Surface& s = S();
  s.Line(g.xG(), y1, g.xG(), y2, 0);
  s.Line(g.xD(), y1, g.xD(), y2, 0);
  s.Line(g.xG(), y1, g.xD(), y1, 0);
  s.Line(g.xG(), y2, g.xD(), y2, 0);
}

void Impression_EntetePage(const std::string& titre) {
  vb::Surface& s = S();
  const GeometrieImpression g = Geometrie_Impression();
  const std::string page = Lire_Message(kMsgPage) + " " + std::to_string(s.Page());
  vb::Jobs().SetLine2(page);
  if (!titre.empty()) TitrePage = titre;
  const std::string titrePage = TitrePage;
  PositionLigne = g.yHaut();

  s.SetFontSize(kPoliceBloc);
  s.SetCurrentX(0);
  s.SetCurrentY(g.yHaut());
  const std::string entete = "\t" + Banniere_Programme() + "\n\t" + Lire_Message(kMsgImprimeLe) + Date_Jour();
  s.Print(entete);

  s.SetFontSize(kPoliceLigne);
  s.SetFillStyle(vb::vbFSTransparent);
  s.SetFillColor(0);
  s.SetFontTransparent(true);
  s.SetCurrentX(g.SW - s.TextWidth(page) - g.W / 30);
  s.SetCurrentY(g.yHaut());
  s.Print(page);

  s.SetFontSize(kPoliceTitre);
  s.SetDrawWidth(3);
  PositionLigne += s.TextHeight(entete);
  const double w = s.TextWidth(titrePage), h = s.TextHeight(titrePage), y = PositionLigne;
  const double gauche = g.SW / 2 - w / 1.5, droite = g.SW / 2 + w / 1.5;
  s.Line(gauche, y, gauche, y + h, 0);
  s.Line(droite, y, droite, y + h, 0);
  s.Line(gauche, y, droite, y, 0);
  s.Line(gauche, y + h, droite, y + h, 0);
  s.SetCurrentX(g.SW / 2 - w / 2);
  s.SetCurrentY(y);
  s.Print(titrePage);
  PositionLigne = y + 2 * h;
  hautPage = PositionLigne;
  travailEnCours = true;
  s.SetFontSize(kPoliceBloc);
}

bool Impression_EnCours() { return travailEnCours; }

void Preparer_Impression(const std::string& titre) {
  TitreImpression = titre;
  Impression_InitMarques();
}

void Nouvelle_PageImpression() {
  S().NewPage();
  Impression_EntetePage("");
  S().SetFontSize(kPoliceLigne);
}

bool Tourner_PageSiBesoin(double hauteur) {
  if (Geometrie_Impression().yMax() >= PositionLigne + hauteur) return false;
  // A fresh page would not give more room: the sheet starts here.
  if (PositionLigne == hautPage) return false;
  Nouvelle_PageImpression();
  return true;
}

void Imprimer_BlocCadre(const std::string& bloc, double x) {
  vb::Surface& s = S();
  const double taille = s.FontSize();
  std::string_view reste = bloc;
  for (;;) {
    const double yMax = Geometrie_Impression().yMax();
    // The longest run of whole lines that ends above yMax, at least one line
    // on a fresh page.
    size_t coupe = reste.size();
    if (PositionLigne + s.TextHeight(reste) > yMax) {
      coupe = 0;
      for (size_t lf = reste.find('\n'); lf != std::string_view::npos; lf = reste.find('\n', lf + 1)) {
        if (PositionLigne + s.TextHeight(reste.substr(0, lf)) > yMax) break;
        coupe = lf;
      }
      if (coupe == 0 && PositionLigne == hautPage) coupe = reste.find('\n');
    }
    if (coupe != 0) {
      const std::string_view partie = reste.substr(0, coupe);
      const double y1 = PositionLigne;
      s.SetCurrentX(x);
      s.SetCurrentY(y1);
      s.Print(partie);
      PositionLigne = y1 + s.TextHeight(partie);
      Cadre_Impression(y1, PositionLigne);
      if (coupe >= reste.size()) return;
      reste.remove_prefix(coupe + 1);
      if (reste.empty()) return;  // only the block's closing empty line was left
    }
    Nouvelle_PageImpression();
    s.SetFontSize(taille);
  }
}

std::string Decouper_TexteLibre(const std::string& texte, const std::string& retrait) {
  const vb::Surface& s = S();
  const GeometrieImpression g = Geometrie_Impression();
  const double disponible = g.W - s.TextWidth(retrait) - g.W / 10;
  std::string bloc;
  size_t debut = 0;
  for (size_t crlf = texte.find("\r\n"); crlf != std::string::npos; crlf = texte.find("\r\n", debut)) {
    std::string_view paragraphe(texte.data() + debut, crlf + 1 - debut);  // its CR included
    debut = crlf + 2;
    while (s.TextWidth(paragraphe) > disponible) {
      // Whole words, each up to and including its blank; at least one.
      size_t fin = paragraphe.find(' ');
      if (fin == std::string_view::npos) break;
      ++fin;
      for (size_t suivant = paragraphe.find(' ', fin); suivant != std::string_view::npos;
           suivant = paragraphe.find(' ', fin)) {
        if (s.TextWidth(paragraphe.substr(0, suivant + 1)) > disponible) break;
        fin = suivant + 1;
      }
      if (fin >= paragraphe.size()) break;
      bloc += retrait;
      bloc += paragraphe.substr(0, fin);
      bloc += '\n';
      paragraphe.remove_prefix(fin);
    }
    bloc += retrait;
    bloc += paragraphe;
    bloc += '\n';
  }
  return bloc;
}

std::string Bloc_DonneesPersonne(const int32_t& personne) {
  const int32_t p = personne;
  const std::string sexe = Lire_Sexe(p);
  std::string d =
      I2 + Lire_Message(sexe == "H" ? kMsgHomme : sexe == "F" ? kMsgFemme : kMsgSexeIndetermine);

  Ajouter_EtatCivil(d, p);

  if (ImprParents == 1 && (Lire_Pere(p) != 0 || Lire_Mere(p) != 0)) {
    d += "\n";
    if (const int32_t pere = Lire_Pere(p); pere != 0) d += "\n" + I2 + Lire_Message(kMsgPere) + " : " + Nom_EtDates(pere);
    if (const int32_t mere = Lire_Mere(p); mere != 0) d += "\n" + I2 + Lire_Message(kMsgMere) + " : " + Nom_EtDates(mere);
  }
  if (ImprConjoints == 1 && Union_Personne(p, 1) != 0) Ajouter_Unions(d, p);
  if (ImprEnfants == 1) Ajouter_Enfants(d, p);
  if (ImprFratrie == 1) Ajouter_Fratrie(d, p);
  if (ImprLiens == 1) {
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t lie = Lien_Personne(p, k);
      if (lie == 0) break;
      if (k == 1) d += "\n";
      d += "\n" + I2 + Libelle_Lien(p, k) + " : " + Nom_EtDates(lie);
    }
  }
  if (ImprEvenements == 1) Ajouter_Evenements(d, p);
  if (ImprDocuments == 1) Ajouter_Documents(d, p);
  d += "\n";
  return d;
}

std::string Bloc_NotesPersonne(const int32_t& personne) {
  if (ImprTexte != 1) return "";
  std::string t = Convertir_RtfTexte(Lire_NotesCompletes(personne));
  if (t.empty()) return "";
  for (size_t k = 1; k < MarqueursMotsClesImpr.size(); ++k)
    if (!MarqueursMotsClesImpr[k].empty()) std::erase(t, MarqueursMotsClesImpr[k][0]);
  t += "  \r\n";
  return Decouper_TexteLibre(t, I2);
}

void Impression_Personne(const int32_t& personne, std::string& lignes) {
  if (ListeRapide == 1)
    Imprimer_LigneRapide(personne, lignes);
  else
    Imprimer_Fiche(personne, lignes);
  Marquer_Personne(personne);
}

std::string Bloc_DetailEvenement(const int32_t& evenement) {
  const int32_t e = evenement;
  const std::string lieu = Lire_LieuEvenement(e);
  std::string d = kDeuxTabs;
  // An undated event (or one outside the calendar) shows no weekday and
  // date; one known by its year only, its year.
  if (const std::string date = Date_VueEvenement(e, Date_JourEvenement); !date.empty())
    d += date + (lieu.empty() ? "" : " ");
  d += lieu + "\n";
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t p = Lien_Evenement(e, k);
    if (p == 0) break;
    if (k == 1) d += "\n" + kDeuxTabs + Lire_Message(kMsgParticipants) + "\n";
    d += kTroisTabs + Role_Participant(p, e) + " : " + Nom_DatesVie(p) + "\n";
  }
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t doc = Document_Evenement(e, k);
    if (doc == 0) break;
    if (k == 1) d += "\n" + kDeuxTabs + Lire_Message(kMsgDocuments) + "\n";
    d += kTroisTabs + Lire_TitreDocument(doc);
    const std::string type = Lire_TypeDocument(doc);
    if (!type.empty()) d += " (" + type + ")";
    d += "\n";
  }
  return d;
}

std::string Bloc_Commentaire(const std::string& commentaire) {
  std::string t = Convertir_RtfTexte(commentaire);
  if (t.empty()) return "";
  t += " \r\n";
  return Decouper_TexteLibre(t, kDeuxTabs);
}

void Impression_Evenement(const int32_t& evenement) {
  const int32_t e = evenement;
  const std::string titre = Libelle_TypeEvenement(e) + " " + Lire_LibelleEvenement(e);
  if (ListeRapide == 1) {
    S().SetFontSize(kPoliceLigne);
    std::string l = Jusqu_AuMilieu("\t" + titre, Geometrie_Impression().SW / 2);
    const auto courte = [](int32_t jour) {
      int annee = 0, mois = 0, quantieme = 0;
      vb::YmdOfDay(jour, annee, mois, quantieme);
      return std::to_string(quantieme) + "/" + std::to_string(mois) + "/" + std::to_string(annee);
    };
    if (const std::string date = Date_VueEvenement(e, courte); !date.empty()) l += date + " ";
    Imprimer_LigneCadree(l + Lire_LieuEvenement(e));
    return;
  }
  Imprimer_FicheCadree(titre, Bloc_DetailEvenement(e), Bloc_Commentaire(Lire_CommentaireEvenement(e)));
}

void Impression_Document(const int32_t& document) {
  const int32_t d = document;
  const std::string titre = Lire_TitreDocument(d) + " - " + Lire_TypeDocument(d);
  const std::string fichier = Lire_FichierDocument(d);
  if (ListeRapide == 1) {
    S().SetFontSize(kPoliceLigne);
    Imprimer_LigneCadree(Jusqu_AuMilieu("\t" + titre, Geometrie_Impression().SW / 2) + fichier);
    return;
  }
  Imprimer_FicheCadree(titre, fichier.empty() ? "" : kDeuxTabs + fichier + "\n",
                       Bloc_Commentaire(Lire_CommentaireDocument(d)));
}

void Imprimer_EvenementsMarques() {
  Imprimer_Marques(MarquesEvenementsImpr, NombreEvenements, Evenement_Trie, Impression_Evenement);
}

void Imprimer_DocumentsMarques() {
  Imprimer_Marques(MarquesDocumentsImpr, NombreDocuments, Document_Trie, Impression_Document);
}

void Imprimer_FichesMarquees() {
  if (FichesEvenements == 1) Imprimer_EvenementsMarques();
  if (FichesDocuments == 1) Imprimer_DocumentsMarques();
}

void Terminer_Impression() {
  travailEnCours = false;
  S().EndDoc();
  Selectionner_Imprimante();
}

void Abandonner_Impression() {
  travailEnCours = false;
  S().KillDoc();
  Selectionner_Imprimante();
}

namespace {

// A printed job ended here (the caller's return hides the frame).
void Terminer_ListeImprimee() { Terminer_Impression(); }

}  // namespace

void Impression_ListeEvenements(const std::string& liste, const std::string& police) {
  const vb::Job cadre(Lire_Message(kMsgImpressionEnCours));
  DemandeArret = false;
  MarquesPersonnes.assign(static_cast<size_t>(std::max<int32_t>(NumeroMaxPersonne, 0)) + 1, ' ');
  Impression_InitMarques();
  PoliceImpression = police;
  TitreImpression = Lire_Message(kMsgEvenements);
  vb::Jobs().SetLine1(TitreImpression);
  PositionLigne = Geometrie_Impression().SH / 40;
  S().SetFontName(PoliceImpression);
  S().SetFontSize(kPoliceBloc);
  Impression_EntetePage(TitreImpression);

  for (int32_t i = 1; i <= Nombre_NumerosListe(liste); ++i) {
    const int32_t e = Lire_NumeroListe(liste, i);
    for (int32_t k = 1; FichesEvenements == 1 && k <= kMaxListe; ++k) {
      const int32_t p = Lien_Evenement(e, k);
      if (p == 0) break;
      Marquer_Impression(MarquesPersonnes, p);
    }
    for (int32_t k = 1; FichesDocuments == 1 && k <= kMaxListe; ++k) {
      const int32_t d = Document_Evenement(e, k);
      if (d == 0) break;
      Marquer_Impression(MarquesDocumentsImpr, d);
    }
    Impression_Evenement(e);
    if (vb::Ceder()) {
      Terminer_ListeImprimee();
      return;
    }
  }

  if (FichesEvenements == 1) {
    bool arrete = false;
    for (int32_t pos = 1; pos <= NumeroMaxPersonne; ++pos) {
      const int32_t p = Personne_Triee(pos);
      if (p < 1 || static_cast<size_t>(p) >= MarquesPersonnes.size() || MarquesPersonnes[static_cast<size_t>(p)] != '1')
        continue;
      std::string lignes = "#";
      Impression_Personne(p, lignes);
      if (vb::Ceder()) {
        arrete = true;
        break;
      }
    }
    if (!arrete && FichesDocuments == 1) Imprimer_DocumentsMarques();
    Terminer_ListeImprimee();
    return;
  }
  if (FichesDocuments == 1) Imprimer_DocumentsMarques();
}

// ---- the printed couple sheet ------------------------------------------------------

namespace {

constexpr int32_t kMsgNotesEpoux = 850;
constexpr int32_t kMsgNotesEpouse = 851;
constexpr int32_t kMsgNotesUnion = 918;

const std::string I1 = " \t";
const std::string I4 = " \t\t\t\t";

// A related person's life dates on the couple sheet: "(birth)" or
// "(birth-death)", each the day and month and the year, trimmed.
std::string Dates_Apparente(int32_t q) {
  std::string t = "(" + vb::Trim(Lire_JourNaissance(q) + " " + Lire_AnneeNaissance(q));
  const std::string jour = Lire_JourDeces(q), annee = Lire_AnneeDeces(q);
  if (!jour.empty() || !annee.empty()) t += "-" + vb::Trim(jour + " " + annee);
  return t + ")";
}
std::string Nom_Apparente(int32_t q) { return Nom_Personne(q) + " " + Dates_Apparente(q); }

// A spouse's name in the title and the quick entry; "?" for none.
std::string Nom_Conjoint(int32_t p) { return p == 0 ? "?" : Nom_Personne(p); }

// The other unions of spouse p than union `m`.
void Ajouter_AutresUnions(std::string& d, int32_t p, int32_t m) {
  d += "\n" + I2 + Lire_Message(Union_Personne(p, 3) != 0 ? kMsgConjoints : kMsgConjointUnique) + " : ";
  const bool homme = Lire_Sexe(p) == "H";
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t u = Union_Personne(p, k);
    if (u == 0) break;
    if (u == m) continue;
    d += "\n" + I3 + Nom_Apparente(homme ? Lire_Epouse(u) : Lire_Epoux(u));
    const std::string debut = vb::Trim(Lire_AnneeDebutMariage(u)), fin = vb::Trim(Lire_AnneeFinMariage(u));
    if (!debut.empty()) d += " - " + debut + (fin.empty() ? "" : "-" + fin);
    else if (!fin.empty()) d += Lire_Message(kMsgJusquEn) + fin;
    if (!Lire_LieuMariage(u).empty() || !Lire_JourMariage(u).empty()) d += Ligne_DateUnion(u, I4);
    Lire_MotsClesMariage(u, DonneesMotsCles);
    Ajouter_MotsCles(d, I4, CodesDonneesMariage, LibellesDonneesMariage, AffichageDonneesMariage);
  }
}

// The block of spouse p of union m, from its name line to its closing LF.
std::string Bloc_Conjoint(int32_t p, int32_t m) {
  std::string d = I1 + Nom_Personne(p);
  Ajouter_EtatCivil(d, p);
  if (ImprParents == 1) {
    if (const int32_t pere = Lire_Pere(p); pere != 0) d += "\n" + I2 + Lire_Message(kMsgPere) + " : " + Nom_Apparente(pere);
    if (const int32_t mere = Lire_Mere(p); mere != 0) d += "\n" + I2 + Lire_Message(kMsgMere) + " : " + Nom_Apparente(mere);
  }
  if (ImprConjoints == 1 && Union_Personne(p, 2) != 0) Ajouter_AutresUnions(d, p, m);
  if (ImprFratrie == 1) {
    const std::vector<Frere> fratrie = Liste_Fratrie(p);
    if (fratrie.size() > 1) {
      d += "\n\t \t" + Lire_Message(kMsgFratrie);
      for (const Frere& f : fratrie)
        if (f.personne != p) d += "\n" + I2 + (f.sorte.empty() ? " " : f.sorte) + "\t" + Nom_Apparente(f.personne);
    }
  }
  if (ImprLiens == 1) {
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t lie = Lien_Personne(p, k);
      if (lie == 0) break;
      d += "\n" + I2 + Libelle_Lien(p, k) + " : " + Nom_Apparente(lie);
    }
  }
  if (ImprEvenements == 1) Ajouter_Evenements(d, p, "\n");
  if (ImprDocuments == 1) Ajouter_Documents(d, p, "\n");
  return d + "\n";
}

// The children of union m and their marks: " " the husband's and the
// wife's, "P" the husband's with another mother, "M" the wife's with another
// father, put before the entries born later (birth years as texts). Without
// a husband, the wife's children of no recorded father are the couple's.
std::vector<Frere> Enfants_Union(int32_t mari, int32_t femme) {
  std::vector<Frere> l;
  for (int32_t k = 1; mari != 0 && k <= kMaxListe; ++k) {
    const int32_t c = Enfant_Personne(mari, k);
    if (c == 0) break;
    l.push_back({c, Lire_Mere(c) == femme ? " " : "P"});
  }
  for (int32_t k = 1; femme != 0 && k <= kMaxListe; ++k) {
    const int32_t c = Enfant_Personne(femme, k);
    if (c == 0) break;
    const int32_t pere = Lire_Pere(c);
    if (mari != 0 && pere == mari) continue;
    l.push_back({c, mari == 0 && pere == 0 ? " " : "M"});
    const std::string annee = Lire_AnneeNaissance(c);
    for (size_t i = l.size() - 1; i > 0 && Lire_AnneeNaissance(l[i - 1].personne) > annee; --i) std::swap(l[i], l[i - 1]);
  }
  return l;
}

}  // namespace

std::string Bloc_Couple(const int32_t& mariage) {
  const int32_t m = mariage, mari = Lire_Epoux(m), femme = Lire_Epouse(m);
  std::string d;
  // No block for a missing spouse.
  if (mari != 0) d += Bloc_Conjoint(mari, m);
  if (femme != 0) d += Bloc_Conjoint(femme, m);
  if (!Lire_LieuMariage(m).empty() || !Lire_JourMariage(m).empty() || !Lire_AnneeDebutMariage(m).empty())
    d += Ligne_DateUnion(m, I2);
  Lire_MotsClesMariage(m, DonneesMotsCles);
  Ajouter_MotsCles(d, I2, CodesDonneesMariage, LibellesDonneesMariage, AffichageDonneesMariage);
  if (ImprEnfants == 1) {
    const std::vector<Frere> enfants = Enfants_Union(mari, femme);
    if (!enfants.empty()) d += "\n\n" + I2 + Lire_Message(kMsgEnfants);
    for (const Frere& e : enfants) d += "\n" + I2 + e.sorte + "\t" + Nom_Apparente(e.personne);
  }
  return d + "\n";
}

std::string Bloc_NotesCouple(const int32_t& mariage) {
  if (ImprTexte != 1) return "";
  const int32_t m = mariage;
  std::string t;
  const std::pair<int32_t, std::string> notes[] = {{kMsgNotesEpoux, Lire_NotesPersonne(Lire_Epoux(m))},
                                                   {kMsgNotesEpouse, Lire_NotesPersonne(Lire_Epouse(m))},
                                                   {kMsgNotesUnion, Lire_NotesMariage(m)}};
  for (const auto& [message, texte] : notes)
    if (!texte.empty()) t += Lire_Message(message) + "\r\n" + texte + "\r\n";
  t = Convertir_RtfTexte(t);
  for (size_t k = 1; k < MarqueursMotsClesImpr.size(); ++k)
    if (!MarqueursMotsClesImpr[k].empty()) std::erase(t, MarqueursMotsClesImpr[k][0]);
  if (t.empty()) return "";
  return Decouper_TexteLibre(t + " \r\n", I2);
}

void Impression_Couple(const int32_t& mariage, std::string& legende) {
  const int32_t m = mariage, mari = Lire_Epoux(m), femme = Lire_Epouse(m);
  const GeometrieImpression g = Geometrie_Impression();
  S().SetCurrentX(g.xG());
  S().SetCurrentY(PositionLigne);
  if (legende.empty()) legende = "#";
  if (ListeRapide == 1) {
    S().SetFontSize(kPoliceLigne);
    std::string derniere = " " + (femme == 0 ? "?" : Nom_DatesVie(femme));
    std::string l = " " + (mari == 0 ? "?" : Nom_DatesVie(mari)) + "\n";
    derniere = Jusqu_AuMilieu(derniere, g.SW / 2);
    l += derniere;
    const size_t diese = legende.find('#');
    if (diese == std::string::npos) {
      l += "\n";
    } else {
      l += legende.substr(0, diese);
      // Each further part ended by "#" on its own line, in the same column.
      for (size_t debut = diese + 1, fin = legende.find('#', debut); fin != std::string::npos && debut + 1 < legende.size();
           debut = fin + 1, fin = legende.find('#', debut))
        l += "\n" + Jusqu_AuMilieu("", g.SW / 2) + legende.substr(debut, fin - debut);
    }
    Imprimer_LigneCadree(l);
  } else {
    const std::string corps = Bloc_Couple(m), notes = Bloc_NotesCouple(m);
    const double hCorps = S().TextHeight(corps);
    double hNotes = notes.empty() ? 0 : S().TextHeight(notes);
    if (hNotes > g.SH - g.SH / 25) hNotes = g.SH - g.SH / 25;
    S().SetFontSize(kPoliceLigne);
    std::string titre = Nom_Conjoint(mari) + " - " + Nom_Conjoint(femme);
    for (const std::string& ligne : Lignes_Legende(legende)) titre += "\n" + I2 + ligne;
    // The whole title is measured, its names' line with its caption lines.
    Tourner_PageSiBesoin(S().TextHeight(titre) + hNotes + hCorps);
    Imprimer_TitreBlocs(titre, corps, notes);
  }
  for (const int32_t p : {mari, femme})
    if (p != 0) Marquer_Personne(p);
}
