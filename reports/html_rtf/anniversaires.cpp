/*
 * Turns the year grid into a page or a document in two stages. Categories_Anniv first reads the
 * headings into a list of columns with their markers; then, for each day with a non-zero count,
 * Entrees_Anniv splits the record lists and Ligne_Anniv words each record according to its marker.
 * Both writers share these steps and differ in markup, escaping and the separator between spouses.
 * They write through the shared writers Htm88 and Rtf88 and load keywords into the shared
 * DonneesMotsCles, so two runs must not overlap.
 */
#include "reports/html_rtf/anniversaires.h"

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"

namespace {

constexpr int32_t kMsgAnniversaires = 953;
constexpr int32_t kMsgImprimeLe = 570;
constexpr int kDonnees = 10;

// The year and the value of the first of the ten keyword rows whose marker
// is `code`; false when none is.
bool Donnee(const TableMotsCles& table, const std::string* codes, const std::string& code, std::string& annee,
            std::string& valeur) {
  // Rows are numbered from 1. The first matching marker ends the search, even if a later row has
  // the same one.
  for (int j = 1; j <= kDonnees; ++j) {
    if (codes[j] != code) continue;
    // A marker found beyond the table's end still counts as found, and leaves annee and valeur as
    // the caller set them.
    if (static_cast<size_t>(j) < table.size()) {
      annee = table[static_cast<size_t>(j)][2];
      valeur = table[static_cast<size_t>(j)][3];
    }
    return true;
  }
  return false;
}

std::string Annee_Evenement(int32_t e) {
  const int32_t jour = Lire_DateEvenement(e);
  // An event without a known day has an empty year, and its line then starts with a blank.
  if (!Jour_Connu(jour)) return {};
  int annee = 0, mois = 0, j = 0;
  vb::YmdOfDay(jour, annee, mois, j);
  return std::to_string(annee);
}

}  // namespace

std::vector<CategorieAnniv> Categories_Anniv(const GrilleAnniv& grille) {
  std::vector<CategorieAnniv> categories;
  // Columns go in pairs, count then record list. With 9 columns c takes 1, 3, 5 and 7, and the
  // marker of the last pair is read from (0, 8).
  for (int32_t c = 1; c < grille.Cols(); c += 2) {
    CategorieAnniv k;
    k.colonne = c;
    k.titre = grille.TextMatrix(0, c);
    k.marqueur = c == 1 ? "I$" : c == 3 ? "I~" : c == 5 ? "M@" : grille.TextMatrix(0, c + 1);
    categories.push_back(k);
  }
  return categories;
}

std::string Ligne_Anniv(const CategorieAnniv& categorie, int32_t n, const std::string& separateur) {
  const std::string& m = categorie.marqueur;
  const std::string& t = categorie.titre;
  // The first character tells the kind of record and the second the data: "I$" gives "$". A marker
  // of one character gives an empty code.
  const std::string code = m.size() > 1 ? m.substr(1, 1) : std::string();
  if (m.starts_with('I')) {
    if (code == "$") return Lire_AnneeNaissance(n) + " " + t + " " + Nom_DatesVie(n) + " " + Lire_LieuNaissance(n);
    if (code == "~") return Lire_AnneeDeces(n) + " " + t + " " + Nom_DatesVie(n) + " " + Lire_LieuDeces(n);
    Lire_MotsClesPersonne(n, DonneesMotsCles);
    // The line is built from a copy, so a later refill of the shared table cannot change it.
    const TableMotsCles table = DonneesMotsCles;
    std::string annee, valeur;
    if (Donnee(table, CodesDonneesIndividu, code, annee, valeur))
      return annee + " " + t + " " + Nom_DatesVie(n) + " " + valeur;
    // Without a matching keyword row the line has neither year nor value, only the title and the
    // name.
    return t + " " + Nom_DatesVie(n);
  }
  if (m.starts_with('M')) {
    // For a union n is the marriage record, from which both spouses are read.
    const std::string couple = Nom_DatesVie(Lire_Epoux(n)) + separateur + Nom_DatesVie(Lire_Epouse(n));
    if (code == "@") return Lire_AnneeDebutMariage(n) + " " + t + " " + couple + " " + Lire_LieuMariage(n);
    Lire_MotsClesMariage(n, DonneesMotsCles);
    const TableMotsCles table = DonneesMotsCles;
    std::string annee, valeur;
    if (Donnee(table, CodesDonneesMariage, code, annee, valeur)) return annee + " " + t + " " + couple + " " + valeur;
    return t + " " + couple;
  }
  // Any other marker makes n an event number. The event's own type takes the place of the category
  // title, and separateur is not used.
  return Annee_Evenement(n) + " " + Libelle_TypeEvenement(n) + " " + Lire_LibelleEvenement(n) + " " +
         Lire_LieuEvenement(n);
}

bool Jour_Anniv(const GrilleAnniv& grille, const std::vector<CategorieAnniv>& categories, int32_t ligne) {
  // The count cells alone decide: a day whose counts are all 0 is skipped even if a list cell
  // holds numbers.
  for (const CategorieAnniv& k : categories)
    if (vb::Val(grille.TextMatrix(ligne, k.colonne)) != 0) return true;
  return false;
}

std::vector<std::string> Entrees_Anniv(const GrilleAnniv& grille, const std::vector<CategorieAnniv>& categories,
                                       int32_t ligne, const std::string& separateur) {
  std::vector<std::string> entrees;
  for (const CategorieAnniv& k : categories) {
    std::string reste = grille.TextMatrix(ligne, k.colonne + 1);
    // "12/7/" gives 12, then 7, and the loop stops on the empty remainder. A last number without
    // its "/" is read too, since substr then takes the whole rest.
    while (!reste.empty()) {
      const size_t barre = reste.find('/');
      // Kept as a double until its range is checked, because converting a value too large for
      // int32_t is undefined.
      const double n = vb::Val(reste.substr(0, barre));
      reste = barre == std::string::npos ? std::string() : reste.substr(barre + 1);
      // A number that names no record (a damaged list) gives no line.
      if (n >= 1 && n <= 2147483647.0) entrees.push_back(Ligne_Anniv(k, static_cast<int32_t>(n), separateur));
    }
  }
  return entrees;
}

bool HTM_Anniversaires(const GrilleAnniv& grille) {
  const MessagesRetenus retenus;
  FichierHtml& f = Htm88();
  f.Open(CheminSortie);
  HTM_Entete(Lire_Message(kMsgAnniversaires), "Index");
  f.Print("<TABLE WIDTH=\"100%\" class=\"defaut\">");
  const std::vector<CategorieAnniv> categories = Categories_Anniv(grille);
  for (int32_t r = 1; r < grille.Rows(); ++r) {
    // Asked before the empty-day test, so a stop is also noticed during a long run of days without
    // entries.
    if (vb::Ceder()) {
      f.Close();
      return false;
    }
    if (!Jour_Anniv(grille, categories, r)) continue;
    const std::vector<std::string> entrees = Entrees_Anniv(grille, categories, r, " / ");
    // The day has a heading row to itself; each entry follows in its own row, behind an empty
    // heading cell that indents it.
    f.Print("<TR><TH><STRONG>" + Cnvt_HtmlPage(grille.TextMatrix(r, 0)) + "</STRONG></TH></TR>");
    for (const std::string& e : entrees) f.Print("<TR><TH></TH><TD>" + Cnvt_HtmlPage(e) + "</TD></TR>");
    f.Print("");
  }
  f.Print("</TABLE><HR>");
  HTM_PiedPage();
  f.Close();
  return true;
}

bool RTF_Anniversaires(const GrilleAnniv& grille, const std::string& police) {
  const MessagesRetenus retenus;
  vb::TextWriter& f = Rtf88();
  f.Open(CheminSortie);
  RTF_EnteteDocument(police);
  // This opens the header group, which stays open over the next four prints; the last brace before
  // the footer closes it. The braces must balance across these calls, or the body would fall
  // inside the header.
  f.Print("{\\header \\pard \\s1\\fi0\\sl0");
  f.Print("{\\plain \\f0\\fs14 " + Cnvt_Rtf(Banniere_Programme()) + " \\tab \\tab \\tab");
  f.Print(Cnvt_Rtf(Lire_Message(kMsgImprimeLe)) + " {\\field{\\*\\fldinst {\\f0\\fs14 time \\\\@ \"d MMMM yyyy\"}}{\\fldrslt }}");
  f.Print("\\par }\\pard \\s1\\sl0\\tx0\\tqc\\tx4251\\tqr\\tx8496"
          " \\brdrt\\brdrs\\brdrcf0\\brdrb\\brdrs\\brdrcf0\\brdrl\\brdrs\\brdrcf0\\brdrr\\brdrs\\brdrcf0  "
          " {\\plain \\f0\\fs16 \\tab }{\\plain \\b\\f0 " +
          Cnvt_Rtf(Lire_Message(kMsgAnniversaires)));
  f.Print("}\\pard \\s1\\sl0\\tx0\\tx708\\tx1416\\tx2124\\tx2832\\tx3540\\tx4248\\tx4956\\tx5664\\tx6372\\tx7080\\tx7788"
          "\\tx8496  }");
  f.Print("{\\footer \\pard \\s2\\sl0\\tx0\\tqc\\tx4536\\tqr\\tx8496\\tx8640\\tx9360\\tx10080\\tx10800\\tx11520\\tx12240"
          "\\tx12960\\tx13680\\tx14400\\tx15120\\tx15840\\tx16560\\tx17280\\tx18000\\tx18720\\tx19440 \\brdrt\\brdrs\\brdrcf0"
          "  {\\plain \\tab \\f0\\fs16 Page \\chpgn \\par }}");
  const std::vector<CategorieAnniv> categories = Categories_Anniv(grille);
  for (int32_t r = 1; r < grille.Rows(); ++r) {
    if (vb::Ceder()) {
      f.Close();
      return false;
    }
    if (!Jour_Anniv(grille, categories, r)) continue;
    const std::vector<std::string> entrees = Entrees_Anniv(grille, categories, r, " ");
    // The row's cells are defined before their content, as RTF requires: \cellx gives each right
    // edge in twips, 2000 for the day and 8505 for the entries.
    f.Print("\\trowd \\trgaph70\\trleft-70 \\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
            "\\clbrdrr\\brdrs\\brdrw15 \\cellx2000\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 "
            "\\clbrdrb\\brdrs\\brdrw15 \\clbrdrr\\brdrs\\brdrw15 \\cellx8505\\pard\\plain \\li100\\ri100\\intbl ");
    f.Print("{\\plain \\b\\f0\\fs20 " + Cnvt_Rtf(grille.TextMatrix(r, 0)) + "} ");
    f.Print("\\cell {\\plain \\f0\\fs16 ");
    // Each entry closes the group that is open and starts another with a paragraph break. The
    // group left open after the last one, or after none, is closed by the print that follows the
    // loop.
    for (const std::string& e : entrees) f.Print(Cnvt_Rtf(e) + " }{\\plain \\f0\\fs16 \\par ");
    f.Print("} \\cell {\\plain \\f0\\fs20 \\row }");
  }
  RTF_FinDocument();
  return true;
}
