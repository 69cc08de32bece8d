// Traduire_Feuille: gives a window its texts in the user's language (titles,
// captions, hints, panel texts, grid headings, tab and chart titles, list
// entries) and its pictures, pointers and image lists, from its text table.
// Windows call it when they load, and the Language menu again for every open
// window after another catalogue was opened.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "ui/texts/ressources.h"
#include "ui/texts/tables.h"

namespace vb {
class Control;
class Form;
}

namespace textes {

// A picture resource named by a row.
struct Image {
  GenreRessource genre;
  int numero;
};
// A control of the same window named by a row (image list bindings).
struct ControleNomme {
  std::string nom;
  int indice = -1;
};
// An entry appended by ListImages.Add (index, key, picture) or
// ButtonMenus.Add (index, key, text); index 0 means none was given.
struct Element {
  int indice = 0;
  std::string cle;
  std::string texte;
  Image image{GenreRessource::Bitmap, 0};
};
// The value given to a member: a text (Windows-1252), a number, a yes/no,
// a picture, a control, or an entry to append; nothing for Clear.
using Valeur = std::variant<std::monostate, std::string, int32_t, bool, Image, ControleNomme, Element>;

// A value read as a text (numbers in decimal) or as a number (texts by Val,
// True as -1).
std::string Texte_Valeur(const Valeur& v);
int32_t Nombre_Valeur(const Valeur& v);

// A control (or the window itself) as the text rows see it.
class ControleTexte {
 public:
  virtual ~ControleTexte() = default;
  // Sets member `membre` with its indexes `i`, `j` (counted as the rows count
  // them: panels, buttons and menu entries from 1, columns and tabs from 0).
  // Appending a picture or a menu entry under a key that the list or menu
  // already holds replaces that entry instead of adding a second one.
  virtual void Definir(Membre membre, int i, int j, const Valeur& valeur) = 0;
  // Width of the control, and of a text drawn in its font, in twips.
  virtual int32_t Largeur() const = 0;
  virtual int32_t LargeurTexte(const std::string& texte) const = 0;
  // ColWidth(col) of a grid, in twips.
  virtual int32_t LargeurColonne(int col) const = 0;
};

// A window as the text rows see it.
class FenetreTexte {
 public:
  virtual ~FenetreTexte() = default;
  virtual std::string Nom() const = 0;
  virtual std::string Tag() const = 0;
  // The control `nom` (element `indice` of a control array, -1 for a control
  // that is none), found without regard to case; the window itself under its
  // own name; nullptr when the window has no such control.
  virtual ControleTexte* Controle(const std::string& nom, int indice) = 0;
  // Another loaded window of the program by name, nullptr when none.
  virtual FenetreTexte* AutreFenetre(const std::string& nom) = 0;
};

// The 42 windows that have a text table, in the order they are tried.
struct FenetreConnue {
  const char* nom;
  bool parNom;  // recognised by name (may exist several times) or as the single instance
};
const std::vector<FenetreConnue>& Fenetres_Connues();

// Applies the window's text table, row after row; a window that has none is
// left as it is. A row naming a control the window lacks raises run-time
// error 5 naming the window and the row.
void Traduire_Feuille(FenetreTexte& feuille);
// Applies one table (the tables of the program, or a test's).
void Appliquer_Table(const Table& table, FenetreTexte& feuille);

// The same for a window of the program (its controls found by name and
// index without regard to case; "MDIForm1.x" rows reach the loaded main
// window). Applying a table again appends no second picture or menu entry
// under a key that is already there.
void Traduire_Feuille(vb::Form& feuille);
void Appliquer_Table(const Table& table, vb::Form& feuille);
// Checks a built window against its text table without setting anything:
// one line for each row whose control the window lacks or whose member the
// control does not have (a panel, button, menu entry, column or tab too
// many). Empty when every row fits; each window's tests expect it empty.
std::vector<std::string> Verifier_Table(const vb::Form& feuille);
std::vector<std::string> Verifier_Table(const Table& table, const vb::Form& feuille);

// Each control's help line: the text of its message in the catalogue open
// when the line is shown.
void Poser_LignesAide(std::initializer_list<std::pair<vb::Control*, int32_t>> aides);

// The application name under which the usual-word categories are stored.
inline constexpr const char* kApplication = "Telvora";

}  // namespace textes
