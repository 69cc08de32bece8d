// The text rows over the controls layer: a window of the program and its
// controls as the form-text routine sees them.
#include <cmath>
#include <map>
#include <memory>

#include "common/message.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/tab_strip.h"
#include "ui/texts/traduire_feuille.h"
#include "ui/texts/apres_traduction.h"

namespace textes {

namespace {

// Lets the text tables act on real windows by putting vb::Form and vb::Control behind the
// FenetreTexte and ControleTexte interfaces. Traduire_Feuille and Appliquer_Table wrap the form in
// a FenetreVb that lives for that one call; the routine asks it for a control by name, and Definir
// turns a member and a value into a setter call, or raises an error when the control is of another
// kind. Verifier_Table walks the same rows and reports what would not fit, setting nothing.
// Functions given to Apres_Traduction wait in a static map keyed by window and run once the texts
// are set.
constexpr int kErrMembreInconnu = 438;  // object does not support this property or method

std::string Texte(const Valeur& v) { return Texte_Valeur(v); }
int32_t Nombre(const Valeur& v) { return Nombre_Valeur(v); }

// A value that holds no bool goes through its number, so 0 is false and 2 is true.
bool Booleen(const Valeur& v) {
  if (auto b = std::get_if<bool>(&v)) return *b;
  return Nombre(v) != 0;
}

// A value that is not an Image gives a null icon instead of an error, and the setter is still
// called with it.
QIcon Picture(const Valeur& v) {
  if (auto img = std::get_if<Image>(&v)) return Image_Ressource(img->genre, img->numero);
  return {};
}

// lround rounds halves away from zero, so 10.5 gives 11; a plain cast would cut it to 10.
int32_t Arrondi(double twips) { return static_cast<int32_t>(std::lround(twips)); }

// A window of the program.
class FenetreVb;

// One of its controls.
class ControleVb : public ControleTexte {
 public:
  // Both references are borrowed: the wrapper must not outlive the window, the control or the
  // FenetreVb that made it.
  ControleVb(FenetreVb& fenetre, vb::Control& c) : fenetre_(fenetre), c_(c) {}
  void Definir(Membre membre, int i, int j, const Valeur& v) override;
  int32_t Largeur() const override { return Arrondi(c_.Width()); }
  int32_t LargeurTexte(const std::string& t) const override { return Arrondi(c_.TextWidth(t)); }
  int32_t LargeurColonne(int col) const override { return Arrondi(De<vb::MSFlexGrid>("ColWidth").ColWidth(col)); }

 private:
  // Checks the real type of the control before a member of that type is used. `membre` serves just
  // for the error text. T may be a base class such as ListControl, so a combo box passes as a
  // list.
  template <class T>
  T& De(const char* membre) const {
    if (auto* t = dynamic_cast<T*>(&c_)) return *t;
    vb::Raise(kErrMembreInconnu, "Le contrôle " + c_.Name() + " n'a pas de membre " + membre);
  }
  vb::ImageList& Liste(const Valeur& v) const;

  FenetreVb& fenetre_;
  vb::Control& c_;
};

// The window itself (its title, its font, its width).
class FenetreSeule : public ControleTexte {
 public:
  explicit FenetreSeule(vb::Form& f) : f_(f) {}
  // The positions i and j have no meaning for a window and are ignored.
  void Definir(Membre membre, int, int, const Valeur& v) override {
    if (membre != Membre::Caption)
      vb::Raise(kErrMembreInconnu, "La fenêtre " + f_.Name() + " n'a que sa légende pour les textes");
    f_.SetCaption(Texte(v));
  }
  int32_t Largeur() const override { return Arrondi(f_.Width()); }
  int32_t LargeurTexte(const std::string& t) const override { return Arrondi(f_.TextWidth(t)); }
  // Has no value to return, so it relies on Raise throwing.
  int32_t LargeurColonne(int) const override {
    vb::Raise(kErrMembreInconnu, "La fenêtre " + f_.Name() + " n'a pas de colonnes");
  }

 private:
  vb::Form& f_;
};

// Wrappers are made on first request and kept in the two maps, which own them. The pointers handed
// out stay good as later wrappers are added, but end with this object.
class FenetreVb : public FenetreTexte {
 public:
  explicit FenetreVb(vb::Form& f) : f_(f), seule_(f) {}
  std::string Nom() const override { return f_.Name(); }
  std::string Tag() const override { return f_.Tag(); }
  ControleTexte* Controle(const std::string& nom, int indice) override {
    // The window's own name is tried before its controls, ignoring case, and just for a row
    // without an index: "FRMESSAI" reaches FrmEssai itself, while a name with an index is looked
    // up among the controls.
    if (indice < 0 && vb::EqualsText(nom, f_.Name())) return &seule_;
    vb::Control* c = f_.FindControl(nom, indice);
    if (!c) return nullptr;
    // The lookup inserts an empty pointer the first time, which the next line fills; a second row
    // for the same control reuses the wrapper.
    auto& w = controles_[c];
    if (!w) w = std::make_unique<ControleVb>(*this, *c);
    return w.get();
  }
  FenetreTexte* AutreFenetre(const std::string& nom) override {
    // A window that is not found gives null rather than an error, leaving the choice to the
    // caller.
    vb::Form* f = vb::FindForm(nom);
    if (!f) return nullptr;
    auto& w = autres_[f];
    if (!w) w = std::make_unique<FenetreVb>(*f);
    return w.get();
  }
  vb::Form& Form() const { return f_; }

 private:
  vb::Form& f_;
  FenetreSeule seule_;
  std::map<vb::Control*, std::unique_ptr<ControleVb>> controles_;
  std::map<vb::Form*, std::unique_ptr<FenetreVb>> autres_;
};

// The list is looked for in the window that holds this control. A value of another kind, an
// unknown name and a control that is no ImageList all end in the same error, since casting a null
// pointer gives null again.
vb::ImageList& ControleVb::Liste(const Valeur& v) const {
  const ControleNomme* n = std::get_if<ControleNomme>(&v);
  vb::Control* c = n ? fenetre_.Form().FindControl(n->nom, n->indice) : nullptr;
  auto* liste = dynamic_cast<vb::ImageList*>(c);
  if (!liste)
    vb::Raise(vb::ErrInvalidCall, "Liste d'images introuvable pour " + c_.Name() + (n ? " : " + n->nom : ""));
  return *liste;
}

// `i` is the panel, button, column or tab and `j` the entry in a button's menu; the other members
// ignore both. A case ends with return, so whatever leaves the switch falls into the error below
// it.
void ControleVb::Definir(Membre membre, int i, int j, const Valeur& v) {
  switch (membre) {
    case Membre::Caption: c_.SetCaption(Texte(v)); return;
    case Membre::ToolTipText: c_.SetToolTipText(Texte(v)); return;
    case Membre::Picture: c_.SetPicture(Picture(v)); return;
    case Membre::DragIcon: c_.SetDragIcon(Picture(v)); return;
    case Membre::MouseIcon: c_.SetMouseIcon(Picture(v)); return;
    case Membre::PanelText: De<vb::StatusBar>("Panels").Panels(i).SetText(Texte(v)); return;
    case Membre::PanelToolTipText: De<vb::StatusBar>("Panels").Panels(i).SetToolTipText(Texte(v)); return;
    case Membre::ButtonImage: De<vb::Toolbar>("Buttons").Buttons(i).SetImage(Nombre(v)); return;
    case Membre::ButtonCaption: De<vb::Toolbar>("Buttons").Buttons(i).SetCaption(Texte(v)); return;
    case Membre::ButtonEnabled: De<vb::Toolbar>("Buttons").Buttons(i).SetEnabled(Booleen(v)); return;
    case Membre::ButtonMenuText: De<vb::Toolbar>("Buttons").Buttons(i).Menu(j).SetText(Texte(v)); return;
    case Membre::ButtonMenuAdd: {
      // A key already in the menu (the table applied again) keeps its
      // entry and takes the new text.
      const Element& e = std::get<Element>(v);
      vb::Button& b = De<vb::Toolbar>("Buttons").Buttons(i);
      // An empty key is never looked up: such an entry is added on each pass. An index of 0 or
      // less is handed on as -1.
      if (!e.cle.empty() && b.HasMenu(e.cle)) b.Menu(e.cle).SetText(e.texte);
      else b.AddMenu(e.indice > 0 ? e.indice : -1, e.cle, e.texte);
      return;
    }
    case Membre::ImageList:
    case Membre::HotImageList: {
      vb::ImageList& liste = Liste(v);
      bool chaude = membre == Membre::HotImageList;
      // Toolbars and tree views have the same two setters but are cast separately. The toolbar is
      // tried first, so a control that is neither raises the error through De<vb::TreeView>.
      if (auto* barre = dynamic_cast<vb::Toolbar*>(&c_)) {
        chaude ? barre->SetHotImageList(&liste) : barre->SetImageList(&liste);
      } else {
        vb::TreeView& arbre = De<vb::TreeView>("ImageList");
        chaude ? arbre.SetHotImageList(&liste) : arbre.SetImageList(&liste);
      }
      return;
    }
    case Membre::ListImagesAdd: {
      // A key already in the list (the table applied again) keeps its place
      // and takes the picture again.
      const Element& e = std::get<Element>(v);
      vb::ImageList& liste = De<vb::ImageList>("ListImages");
      QIcon image = Image_Ressource(e.image.genre, e.image.numero);
      // Positions start at 1, so 0 can stand for "not there".
      int deja = e.cle.empty() ? 0 : liste.IndexOf(e.cle);
      if (deja) {
        // Toolbar buttons refer to pictures by number, so the new picture must go back to the same
        // place. With `deja` at 3, removing moves picture 4 down to 3 and adding at 3 moves it up
        // again.
        liste.Remove(deja);
        liste.Add(deja, e.cle, image);
      } else {
        liste.Add(e.indice > 0 ? e.indice : -1, e.cle, image);
      }
      return;
    }
    // Row and Col choose the current cell and Text writes into it, so the order of the table's
    // rows decides where a text lands.
    case Membre::Row: De<vb::MSFlexGrid>("Row").SetRow(Nombre(v)); return;
    case Membre::Col: De<vb::MSFlexGrid>("Col").SetCol(Nombre(v)); return;
    case Membre::Text: De<vb::MSFlexGrid>("Text").SetText(Texte(v)); return;
    case Membre::ColWidth: De<vb::MSFlexGrid>("ColWidth").SetColWidth(i, Nombre(v)); return;
    case Membre::ColAlignment: De<vb::MSFlexGrid>("ColAlignment").SetColAlignment(i, Nombre(v)); return;
    case Membre::TabCaption:
      if (auto* bande = dynamic_cast<vb::TabStrip*>(&c_)) bande->SetTabCaption(i, Texte(v));
      else De<vb::SSTab>("TabCaption").SetTabCaption(i, Texte(v));
      return;
    // Has to come before the AddItem rows, or a second pass over twelve months would leave
    // twenty-four entries.
    case Membre::Clear: De<vb::ListControl>("Clear").Clear(); return;
    case Membre::AddItem: De<vb::ListControl>("AddItem").AddItem(Texte(v)); return;
    case Membre::GraphTitle: De<vb::ChartTitles>("GraphTitle").SetGraphTitle(Texte(v)); return;
    case Membre::BottomTitle: De<vb::ChartTitles>("BottomTitle").SetBottomTitle(Texte(v)); return;
    case Membre::LegendText: De<vb::ChartTitles>("LegendText").SetLegendText(Texte(v)); return;
    // Chooses the set that the LegendText rows after it write to.
    case Membre::ThisSet: De<vb::ChartTitles>("ThisSet").SetThisSet(Nombre(v)); return;
    case Membre::ThisPoint: De<vb::ChartTitles>("ThisPoint").SetThisPoint(Nombre(v)); return;
    case Membre::ButtonMenuRubriques:
    case Membre::ColonneJours:
      break;  // applied by the routine itself
  }
  vb::Raise(kErrMembreInconnu, "Membre inattendu pour " + c_.Name());
}

// What is wrong with giving member `l` to control `c`, or "" when nothing is.
std::string Incompatible(vb::Control& c, const Ligne& l) {
  auto sans = [&](const char* quoi) { return std::string("le contrôle n'a pas ") + quoi; };
  // Just a literal number can be checked before the table is applied. Any other expression counts
  // as 0, the first row or column.
  auto numero = [](const Expression& e) { return e.genre == Expression::Genre::Nombre ? e.nombre : 0; };
  switch (l.membre) {
    case Membre::Caption:
    case Membre::ToolTipText:
    case Membre::Picture:
    case Membre::DragIcon:
    case Membre::MouseIcon:
      // Definir sets these through vb::Control itself, with no cast, so they fit every control.
      return {};
    case Membre::PanelText:
    case Membre::PanelToolTipText: {
      auto* b = dynamic_cast<vb::StatusBar*>(&c);
      if (!b) return sans("de panneaux");
      // Panels count from 1: with three of them, 3 fits and 4 is reported.
      return l.i >= 1 && l.i <= b->Count() ? "" : "panneau " + std::to_string(l.i) + " absent";
    }
    case Membre::ButtonImage:
    case Membre::ButtonCaption:
    case Membre::ButtonEnabled:
    case Membre::ButtonMenuText:
    case Membre::ButtonMenuAdd:
    case Membre::ButtonMenuRubriques: {
      auto* b = dynamic_cast<vb::Toolbar*>(&c);
      if (!b) return sans("de boutons");
      if (l.i < 1 || l.i > b->Count()) return "bouton " + std::to_string(l.i) + " absent";
      // The button number has been checked just above, so Buttons(l.i) exists here. ButtonMenuAdd
      // skips this test because it creates its entry.
      if (l.membre == Membre::ButtonMenuText && (l.j < 1 || l.j > b->Buttons(l.i).MenuCount()))
        return "entrée " + std::to_string(l.j) + " du menu du bouton " + std::to_string(l.i) + " absente";
      return {};
    }
    case Membre::ImageList:
    case Membre::HotImageList:
      return dynamic_cast<vb::Toolbar*>(&c) || dynamic_cast<vb::TreeView*>(&c) ? "" : sans("de liste d'images");
    case Membre::ListImagesAdd:
      return dynamic_cast<vb::ImageList*>(&c) ? "" : "le contrôle n'est pas une liste d'images";
    case Membre::Row:
    case Membre::Col:
    case Membre::Text:
    case Membre::ColWidth:
    case Membre::ColAlignment:
    case Membre::ColonneJours: {
      auto* g = dynamic_cast<vb::MSFlexGrid*>(&c);
      if (!g) return "le contrôle n'est pas une grille";
      // Rows and columns count from 0, so a grid of 3 rows takes 0 to 2.
      if (l.membre == Membre::Row && numero(l.valeur) >= g->Rows()) return "ligne absente";
      if (l.membre == Membre::Col && numero(l.valeur) >= g->Cols()) return "colonne absente";
      // The value is the last row to be filled: 366 needs a grid of 367 rows.
      if (l.membre == Membre::ColonneJours && numero(l.valeur) >= g->Rows()) return "lignes manquantes";
      if ((l.membre == Membre::ColWidth || l.membre == Membre::ColAlignment) && l.i >= g->Cols())
        return "colonne " + std::to_string(l.i) + " absente";
      return {};
    }
    case Membre::TabCaption: {
      auto* t = dynamic_cast<vb::SSTab*>(&c);
      auto* bande = dynamic_cast<vb::TabStrip*>(&c);
      if (!t && !bande) return sans("d'onglets");
      // Unlike panels and buttons, tabs count from 0: with 3 tabs, 2 fits and 3 does not.
      const int onglets = t ? t->Tabs() : bande->Tabs();
      return l.i >= 0 && l.i < onglets ? "" : "onglet " + std::to_string(l.i) + " absent";
    }
    case Membre::Clear:
    case Membre::AddItem:
      return dynamic_cast<vb::ListControl*>(&c) ? "" : "le contrôle n'est pas une liste";
    case Membre::GraphTitle:
    case Membre::BottomTitle:
    case Membre::LegendText:
    case Membre::ThisSet:
    case Membre::ThisPoint:
      return dynamic_cast<vb::ChartTitles*>(&c) ? "" : "le contrôle n'est pas un graphique";
  }
  return "membre inattendu";
}

// The controls that a value names (image lists, measured controls).
void ControlesNommes(const Expression& e, std::vector<const Expression*>& out) {
  // The pointers lead into the row's own expression tree, so the table must outlive `out`. Parts
  // are searched at every depth, which finds a control named inside a sum or a measure.
  if (e.genre == Expression::Genre::Controle) out.push_back(&e);
  for (const auto& p : e.parties) ControlesNommes(*p, out);
}

}  // namespace

// A window without a table gives an empty list, the same answer as a window that fits its table.
std::vector<std::string> Verifier_Table(const vb::Form& feuille) {
  const Table* table = Table_Fenetre(feuille.Name());
  return table ? Verifier_Table(*table, feuille) : std::vector<std::string>{};
}

// Goes on after a problem so that one call lists them all, each starting with the source of its
// row. One row can give several, for example a missing control in its value and a missing target.
std::vector<std::string> Verifier_Table(const Table& table, const vb::Form& feuille) {
  std::vector<std::string> problemes;
  for (const Ligne& l : table.lignes) {
    const vb::Form* f = &feuille;
    if (!l.fenetre.empty()) {
      f = vb::FindForm(l.fenetre);
      if (!f) continue;  // another window, checked when it is loaded
    }
    auto signaler = [&](const std::string& quoi) { problemes.push_back(l.source + " : " + quoi); };
    std::vector<const Expression*> noms;
    ControlesNommes(l.valeur, noms);
    for (const Expression* n : noms)
      if (!vb::EqualsText(n->texte, feuille.Name()) && !feuille.FindControl(n->texte, n->nombre))
        signaler("contrôle " + n->texte + " absent");
    // The same test as in FenetreVb::Controle, so that the check and the routine agree on which
    // rows mean the window itself.
    if (l.indice < 0 && vb::EqualsText(l.controle, f->Name())) {
      if (l.membre != Membre::Caption) signaler("une fenêtre ne prend que sa légende");
      continue;
    }
    vb::Control* c = f->FindControl(l.controle, l.indice);
    if (!c) {
      signaler("contrôle absent");
      continue;
    }
    std::string quoi = Incompatible(*c, l);
    if (!quoi.empty()) signaler(quoi);
  }
  return problemes;
}

namespace {
// The key is the window's address, so an entry must go when its window is unloaded; otherwise a
// later window at the same address would inherit the function.
std::map<const vb::Form*, std::function<void()>>& Suites() {
  static std::map<const vb::Form*, std::function<void()>> suites;
  return suites;
}
}  // namespace

// Keeps one function per window: a second call replaces the first. `nouvelle` has to be read
// before the assignment, which creates the entry, so that the unload handler is added once per
// entry and not once per call.
void Apres_Traduction(vb::Form& feuille, std::function<void()> faire) {
  const bool nouvelle = Suites().find(&feuille) == Suites().end();
  Suites()[&feuille] = std::move(faire);
  if (nouvelle) feuille.OnUnloaded([f = &feuille] { Suites().erase(f); });
}

// The inner call, on the FenetreVb, applies the texts; the registered function comes after it and
// can therefore read them in the new language.
void Traduire_Feuille(vb::Form& feuille) {
  FenetreVb f(feuille);
  Traduire_Feuille(f);
  if (auto it = Suites().find(&feuille); it != Suites().end()) {
    // Runs a copy, because the function may register another one or unload the window, and either
    // would destroy the stored function while it is running.
    const std::function<void()> faire = it->second;
    faire();
  }
}

// Applies just the given table: the function registered with Apres_Traduction is not run.
void Appliquer_Table(const Table& table, vb::Form& feuille) {
  FenetreVb f(feuille);
  Appliquer_Table(table, f);
}

// Each control keeps the message number and not its text, so the line is read from the catalogue
// open at the moment it is shown and needs no new call after a language switch. The pointers must
// not be null.
void Poser_LignesAide(std::initializer_list<std::pair<vb::Control*, int32_t>> aides) {
  for (auto [controle, message] : aides) controle->SetHelpLine([message] { return Lire_Message(message); });
}

}  // namespace textes
