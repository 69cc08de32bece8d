// The text tables of the windows: for each window an ordered list of rows,
// each naming a control, a member of it and the value to give it. The tables
// are program data (data/formtexts/*.txt, compiled in) read once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace textes {

// The members that the rows set.
enum class Membre {
  Caption, ToolTipText, Picture, DragIcon, MouseIcon,
  PanelText,          // Panels(i).Text
  PanelToolTipText,   // Panels(i).ToolTipText
  ButtonImage,        // Buttons(i).Image
  ButtonCaption,      // Buttons(i).Caption
  ButtonEnabled,      // Buttons(i).Enabled
  ButtonMenuText,     // Buttons(i).ButtonMenus(j).Text
  ButtonMenuAdd,      // Buttons(i).ButtonMenus.Add
  ButtonMenuRubriques,  // Buttons(i).ButtonMenus.AddRubriques: the usual-word categories
  ImageList, HotImageList,
  ListImagesAdd,      // ListImages.Add
  Row, Col, Text,
  ColWidth,           // ColWidth(i)
  ColAlignment,       // ColAlignment(i)
  TabCaption,         // TabCaption(i)
  Clear, AddItem,
  GraphTitle, BottomTitle, LegendText, ThisSet, ThisPoint,
  ColonneJours,       // the day-and-month column of the anniversary grid
};

// A value of the value column, as written: computed when the row is applied.
struct Expression {
  enum class Genre {
    Vide,        // no value (Clear)
    Message,     // message n
    Litteral,    // "text"
    Nombre,      // a whole number
    Booleen,     // True, False
    Bitmap, Icon, Cursor,  // a picture resource n
    Controle,    // `name` or name(i): a control of the same window
    Concat,      // a & b
    Moins,       // a - b (widths)
    TextWidth,   // ctl.TextWidth(a): width of text a in ctl's font
    Width,       // ctl.Width
    SiTag,       // Tag = "text" ? a : b
    Triplet,     // index, key, picture or text (ListImages.Add, ButtonMenus.Add)
  };
  Genre genre = Genre::Vide;
  int32_t nombre = 0;    // message, resource or number; element index of a control
  std::string texte;     // literal (Windows-1252); control name; Tag compared with
  std::vector<std::shared_ptr<const Expression>> parties;
};

struct Ligne {
  std::string fenetre;   // another window ("MDIForm1"), or "" for the table's window
  std::string controle;  // control name; the window's own name for the window itself
  int indice = -1;       // element of a control array, -1 for a control that is none
  Membre membre = Membre::Caption;
  int i = 0, j = 0;      // indexes of the member (Panels(i), Buttons(i).ButtonMenus(j), ColWidth(i))
  Expression valeur;
  std::string source;    // the row as written, for messages about it
};

struct Table {
  std::string fenetre;   // window name (Windows-1252)
  std::vector<Ligne> lignes;
};

// Reads the text of one or several tables ("[Window]" then one row a line:
// control TAB member TAB value; "#" starts a comment line). The data files
// are UTF-8 and converted before they come here. A malformed row raises
// run-time error 5 naming the row.
std::vector<Table> Lire_Tables(const std::string& texte);

// The table of a window by its name (exact comparison), nullptr when the
// program has none.
const Table* Table_Fenetre(const std::string& nomFenetre);
// Every table of the program, in file-name order.
const std::vector<Table>& Toutes_Tables();

}  // namespace textes
