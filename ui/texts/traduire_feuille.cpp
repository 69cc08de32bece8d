/*
 * Fills a window from its text table. The table is found by the window's exact name; its rows are
 * then taken in order, each one's control is looked up, its expression tree is evaluated to a
 * Valeur, and the result goes to the control's Definir. Evaluation reads the open catalogue, the
 * window's Tag and the control widths at that moment, so a second run picks up what has changed
 * since. Two special members expand one row into many settings. A control that is not found stops
 * the run with an error, and rows already applied stay applied.
 */
#include "ui/texts/traduire_feuille.h"

#include "common/code_table.h"
#include "common/date_display.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/settings.h"

namespace textes {

namespace {

using Genre = Expression::Genre;

// It never returns, so Trouver can dereference its pointer after the check. The message quotes the
// row's source text so that it can be found in the table.
[[noreturn]] void Contrat(const FenetreTexte& feuille, const Ligne& ligne, const std::string& quoi) {
  vb::Raise(vb::ErrInvalidCall, "Textes de " + feuille.Nom() + " : " + quoi + " (" + ligne.source + ")");
}

// An index of -1 means the control is not in an array, so the error shows "Grille1" without
// brackets but "O_Sexe(2)" with them.
ControleTexte& Trouver(FenetreTexte& feuille, const Ligne& ligne, const std::string& nom, int indice) {
  ControleTexte* c = feuille.Controle(nom, indice);
  if (!c) Contrat(feuille, ligne, "contrôle introuvable " + nom + (indice >= 0 ? "(" + std::to_string(indice) + ")" : ""));
  return *c;
}

std::string Texte(const Valeur& v) { return Texte_Valeur(v); }
int32_t Nombre(const Valeur& v) { return Nombre_Valeur(v); }

// Works from the leaves up by calling itself on parties. The row is passed along only so that a
// failed control lookup can quote it.
Valeur Evaluer(const Expression& e, FenetreTexte& feuille, const Ligne& ligne) {
  switch (e.genre) {
    case Genre::Vide: return std::monostate{};
    case Genre::Message: return Lire_Message(e.nombre);
    case Genre::Litteral: return e.texte;
    case Genre::Nombre: return e.nombre;
    // Gives the bool alternative, not a number, so a control can tell True from 1.
    case Genre::Booleen: return e.nombre != 0;
    case Genre::Bitmap: return Image{GenreRessource::Bitmap, e.nombre};
    case Genre::Icon: return Image{GenreRessource::Icon, e.nombre};
    case Genre::Cursor: return Image{GenreRessource::Cursor, e.nombre};
    // Only the name and index are passed on; nothing here checks that the control exists.
    case Genre::Controle: return ControleNomme{e.texte, e.nombre};
    case Genre::Concat:
      return Texte(Evaluer(*e.parties[0], feuille, ligne)) + Texte(Evaluer(*e.parties[1], feuille, ligne));
    case Genre::Moins:
      return Nombre(Evaluer(*e.parties[0], feuille, ligne)) - Nombre(Evaluer(*e.parties[1], feuille, ligne));
    case Genre::TextWidth: {
      // This part is used for its name and index and is not evaluated, since the control's measure
      // is wanted, not a value.
      const Expression& c = *e.parties[0];
      std::string t = Texte(Evaluer(*e.parties[1], feuille, ligne));
      return Trouver(feuille, ligne, c.texte, c.nombre).LargeurTexte(t);
    }
    case Genre::Width: {
      const Expression& c = *e.parties[0];
      return Trouver(feuille, ligne, c.texte, c.nombre).Largeur();
    }
    // Only the chosen branch is evaluated: parties[0] when the Tag matches, parties[1] otherwise.
    case Genre::SiTag:
      // Exact comparison: "individu" is not "Individu".
      return Evaluer(*e.parties[feuille.Tag() == e.texte ? 0 : 1], feuille, ligne);
    case Genre::Triplet: {
      Element el;
      el.indice = Nombre(Evaluer(*e.parties[0], feuille, ligne));
      el.cle = Texte(Evaluer(*e.parties[1], feuille, ligne));
      Valeur troisieme = Evaluer(*e.parties[2], feuille, ligne);
      // The type of the third value decides the slot, so the same triplet serves a picture for an
      // image list and a text for a menu entry.
      if (auto img = std::get_if<Image>(&troisieme)) el.image = *img;
      else el.texte = Texte(troisieme);
      return el;
    }
  }
  return std::monostate{};
}

// The anniversary grid's column 0: the 366 days of a leap year, rows 1 to
// 366, and the column as wide as the widest day text with one "9" added.
void ColonneJours(FenetreTexte& feuille, const Ligne& ligne, ControleTexte& grille, int lignes) {
  // The window itself does the measuring, found under its own name with index -1, so the widths
  // follow its font and not the grid's.
  ControleTexte& mesure = Trouver(feuille, ligne, feuille.Nom(), -1);
  // The day before 1 January 2000, so that row i is day i of that leap year: row 1 is 1/1, row 60
  // is 29/2 and row 366 is 31/12.
  const int32_t base = vb::DayNumber(1999, 12, 31);
  for (int i = 1; i <= lignes; ++i) {
    int an, mois, jour;
    vb::YmdOfDay(base + i, an, mois, jour);
    std::string texte = Traduire_Date(std::to_string(jour) + "/" + std::to_string(mois));
    // Column and row must be set before the text, which goes into the current cell. After the loop
    // the grid stays on the last day's row.
    grille.Definir(Membre::Col, 0, 0, int32_t{0});
    grille.Definir(Membre::Row, 0, 0, int32_t{i});
    grille.Definir(Membre::Text, 0, 0, texte);
    int32_t w = mesure.LargeurTexte(texte + "9");
    // The column is only ever widened here; one that is already wide enough keeps its width.
    if (w > grille.LargeurColonne(0)) grille.Definir(Membre::ColWidth, 0, 0, w);
  }
}

}  // namespace

// Values that are neither a text nor a number, such as a yes/no or a picture, give an empty text.
std::string Texte_Valeur(const Valeur& v) {
  if (auto s = std::get_if<std::string>(&v)) return *s;
  if (auto n = std::get_if<int32_t>(&v)) return std::to_string(*n);
  return {};
}

int32_t Nombre_Valeur(const Valeur& v) {
  if (auto n = std::get_if<int32_t>(&v)) return *n;
  if (auto s = std::get_if<std::string>(&v)) return static_cast<int32_t>(vb::Val(*s));
  if (auto b = std::get_if<bool>(&v)) return *b ? -1 : 0;
  return 0;
}

// Built once on first use and kept until the program ends, so callers may hold the reference.
// Names are compared byte for byte, accents and case included.
const std::vector<FenetreConnue>& Fenetres_Connues() {
  static const std::vector<FenetreConnue> fenetres = {
      {"FrmDébut", false},         {"FrmMisajour", false},   {"FrmTexte", false},
      {"FrmDescendants", false},   {"FrmMotClé", false},     {"FrmCalendrier", false},
      {"FrmConjoints", false},     {"FrmPère", false},       {"FrmNom", false},
      {"FrmRecherche", false},     {"FrmRechTexte", true},   {"FrmRechCouple", true},
      {"FrmLMotClé", false},       {"FrmAscendants", false}, {"FrmImpression", false},
      {"FrmParentéVisu", true},    {"FrmPrinter", false},    {"FrmEnfants", false},
      {"FrmExporter", false},      {"FrmPrinter1", false},   {"FrmStats", true},
      {"FrmRechAscendant", true},  {"FrmImage", true},       {"FrmCréation", false},
      {"FrmBrancheAsc", false},    {"FrmBrancheDesc", false}, {"FrmLstImage", false},
      {"FrmUsuels", false},        {"FrmDesImage", true},    {"FrmGraphisme", false},
      {"FrmLiens", true},          {"FrmParametre", false},  {"FrmUtilImage", true},
      {"FrmLstEvt", false},        {"FrmDesEvt", true},      {"FrmPrévisualisation", false},
      {"FrmRechEvt", false},       {"FrmCommune", false},    {"FrmAnniv", false},
      {"FrmFusion", true},         {"FrmMot", false},        {"FrmControle", false},
  };
  return fenetres;
}

// The control is looked up before the value is evaluated, so a row with a missing control fails
// before it sets anything.
void Appliquer_Table(const Table& table, FenetreTexte& feuille) {
  for (const Ligne& ligne : table.lignes) {
    FenetreTexte* cible = &feuille;
    if (!ligne.fenetre.empty()) {
      // Only the control is sought in the other window; the row's value is still evaluated against
      // the window being translated.
      cible = feuille.AutreFenetre(ligne.fenetre);
      if (!cible) continue;  // that window is not loaded: nothing to set on it
    }
    ControleTexte& controle = Trouver(*cible, ligne, ligne.controle, ligne.indice);
    if (ligne.membre == Membre::ColonneJours) {
      // The row's value is the number of day rows to fill.
      ColonneJours(feuille, ligne, controle, Nombre(Evaluer(ligne.valeur, feuille, ligne)));
      continue;
    }
    if (ligne.membre == Membre::ButtonMenuRubriques) {
      // The usual-word categories: one entry per setting of the section,
      // keyed by the category code and showing its label.
      std::string section = Texte(Evaluer(ligne.valeur, feuille, ligne));
      // A section without settings adds no entry. Only the code of each setting is used, as key
      // and to look up the label; index 0 leaves the position unspecified.
      for (const auto& [code, valeur] : vb::GetAllSettings(kApplication, section))
        controle.Definir(Membre::ButtonMenuAdd, ligne.i, 0, Element{0, code, Convertir_CodeLibelle(code)});
      continue;
    }
    controle.Definir(ligne.membre, ligne.i, ligne.j, Evaluer(ligne.valeur, feuille, ligne));
  }
}

// A window whose name is not in the list is left alone without an error.
void Traduire_Feuille(FenetreTexte& feuille) {
  std::string nom = feuille.Nom();
  for (const FenetreConnue& f : Fenetres_Connues()) {
    if (nom != f.nom) continue;
    if (const Table* table = Table_Fenetre(nom)) Appliquer_Table(*table, feuille);
    return;
  }
}

}  // namespace textes
