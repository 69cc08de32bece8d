// The form-text routine over a window of fakes that record what is set.
#include "ui/texts/traduire_feuille.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "common/message.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "testing/catalogue_builder.h"
#include "testing/test_folder.h"

namespace textes {
namespace {

// A control that keeps the last value of each member, the cells of a grid
// and the entries of a list.
struct FauxControle : ControleTexte {
  // Keyed by member and both indexes, so setting the same one again keeps just the last value.
  std::map<std::tuple<Membre, int, int>, Valeur> membres;
  // The current cell, as Row and Col leave it; Text writes there, so the order of the rows shows
  // in cellules.
  int row = 0, col = 0;
  std::map<std::pair<int, int>, std::string> cellules;
  std::map<int, int32_t> largeurs;
  std::vector<std::string> entrees;
  std::vector<Element> menu;
  // Counts calls to Definir, including those that overwrite a value, so 0 proves that nothing was
  // touched.
  int affectations = 0;

  void Definir(Membre m, int i, int j, const Valeur& v) override {
    ++affectations;
    switch (m) {
      // std::get throws when the value holds another type, so a row that evaluates to the wrong
      // kind of value fails the test.
      case Membre::Row: row = std::get<int32_t>(v); break;
      case Membre::Col: col = std::get<int32_t>(v); break;
      case Membre::Text: cellules[{row, col}] = std::get<std::string>(v); break;
      case Membre::ColWidth: largeurs[i] = std::get<int32_t>(v); break;
      case Membre::Clear: entrees.clear(); break;
      case Membre::AddItem: entrees.push_back(std::get<std::string>(v)); break;
      // Entries simply pile up, with no replacing by key, so applying a table twice to the same
      // fake lists them twice.
      case Membre::ButtonMenuAdd: menu.push_back(std::get<Element>(v)); break;
      // ListImages.Add lands here too: two pictures added with the same indexes would leave only
      // the second.
      default: membres[{m, i, j}] = v;
    }
  }
  std::string Texte(Membre m, int i = 0, int j = 0) const {
    auto it = membres.find({m, i, j});
    // "<absent>" tells a member that was never set from one that was set to an empty text.
    return it == membres.end() ? "<absent>" : std::get<std::string>(it->second);
  }
  int32_t Largeur() const override { return 3000; }
  // 100 twips a character.
  int32_t LargeurTexte(const std::string& t) const override { return 100 * static_cast<int32_t>(t.size()); }
  // A column that was never set is 0 wide, so the first day text measured in ColonneJours always
  // widens it.
  int32_t LargeurColonne(int col) const override {
    auto it = largeurs.find(col);
    return it == largeurs.end() ? 0 : it->second;
  }
};

struct FausseFenetre : FenetreTexte {
  std::string nom, tag;
  // Names are stored in upper case and looked up the same way, which gives the search without
  // regard to case that FenetreTexte asks for.
  std::map<std::pair<std::string, int>, std::unique_ptr<FauxControle>> controles;
  std::map<std::string, FausseFenetre*> autres;

  // The window registers itself as a control under its own name, because title rows set its
  // Caption and ColonneJours measures with it.
  explicit FausseFenetre(std::string n) : nom(std::move(n)) { Ajouter(nom); }
  // Adding a name that exists replaces the control with a fresh one, losing its values and leaving
  // earlier references dangling. Add controls before applying a table.
  FauxControle& Ajouter(const std::string& n, int indice = -1) {
    auto& c = controles[{vb::UCase(n), indice}];
    c = std::make_unique<FauxControle>();
    return *c;
  }
  // For the tests' own use: an unknown control throws std::out_of_range here, where Controle
  // returns null.
  FauxControle& operator()(const std::string& n, int indice = -1) { return *controles.at({vb::UCase(n), indice}); }
  std::string Nom() const override { return nom; }
  std::string Tag() const override { return tag; }
  ControleTexte* Controle(const std::string& n, int indice) override {
    auto it = controles.find({vb::UCase(n), indice});
    return it == controles.end() ? nullptr : it->second.get();
  }
  FenetreTexte* AutreFenetre(const std::string& n) override {
    // Unlike controls, other windows are matched by exact name.
    auto it = autres.find(n);
    return it == autres.end() ? nullptr : it->second;
  }
  // A window with every control that its table names.
  static std::unique_ptr<FausseFenetre> Complete(const std::string& nom) {
    auto f = std::make_unique<FausseFenetre>(nom);
    // The table must exist, since the pointer is dereferenced unchecked. Only the controls that
    // rows set are added; one that appears just inside a value, say to be measured, has to be
    // added by the test.
    for (const Ligne& l : Table_Fenetre(nom)->lignes)
      if (l.fenetre.empty()) f->Ajouter(l.controle, l.indice);
    return f;
  }
  int Affectations() const {
    int n = 0;
    // The window's own entry is in the map, so changes to its title count as well.
    for (const auto& [k, c] : controles) n += c->affectations;
    return n;
  }
};

Table UneTable(const std::string& texte) {
  std::vector<Table> t = Lire_Tables(texte);
  EXPECT_EQ(t.size(), 1u);
  // If no table was read, at() throws after the failed check, which ends the test instead of
  // reading past the end.
  return t.at(0);
}

class TraduireFeuille : public ::testing::Test {
 protected:
  // Reopens the test catalogue before each test, because one of them opens another. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath())); }
  testing_support::TestFolder dossier;
};

TEST_F(TraduireFeuille, AWindowWithoutATableIsLeftAsItIs) {
  // The names are left alone for different reasons: "frmmisajour" differs in case from the known
  // name, FrmImage has a table without rows, and the others are not in the list.
  for (const char* nom : {"FrmOLE", "frmAbout", "MDIForm1", "frmmisajour", "FrmImage"}) {
    FausseFenetre f(nom);
    f.Ajouter("Caption");
    Traduire_Feuille(f);
    EXPECT_EQ(f.Affectations(), 0) << nom;
  }
}

TEST_F(TraduireFeuille, RowsSetMessagesLiteralsAndComposedTextsInOrder) {
  FausseFenetre f("FrmMisajour");
  // The second row writes "lblconjoints" while the control is added as "LblConjoints", which
  // covers the search without regard to case.
  Table t = UneTable(
      "[FrmMisajour]\n"
      "FrmMisajour\tCaption\tmessage 93\n"
      "lblconjoints\tCaption\t\" \" & message 579\n"
      "O_Sexe(2)\tToolTipText\tmessage 1052\n"
      "StatusBar1\tPanels(8).Text\tmessage 868\n"
      "OptType(1)\tCaption\t\"RTF\"\n");
  f.Ajouter("FrmMisajour");
  f.Ajouter("LblConjoints");
  f.Ajouter("O_Sexe", 2);
  f.Ajouter("O_Sexe", 1);
  f.Ajouter("StatusBar1");
  f.Ajouter("OptType", 1);
  Appliquer_Table(t, f);
  EXPECT_EQ(f("FrmMisajour").Texte(Membre::Caption), "M93 &1 &2");
  EXPECT_EQ(f("LblConjoints").Texte(Membre::Caption), " M579 &1 &2");
  EXPECT_EQ(f("O_Sexe", 2).Texte(Membre::ToolTipText), "M1052 &1 &2");
  // The row names element 2, so its neighbour in the control array must stay untouched.
  EXPECT_EQ(f("O_Sexe", 1).affectations, 0);
  EXPECT_EQ(f("StatusBar1").Texte(Membre::PanelText, 8), "M868 &1 &2");
  EXPECT_EQ(f("OptType", 1).Texte(Membre::Caption), "RTF");
}

TEST_F(TraduireFeuille, AMissingMessageGivesAnEmptyTextAndTheOtherRowsStillApply) {
  std::string chemin = dossier.File("Autre.mes");
  // Only messages 93 and 666 exist in this catalogue, so any other number reads as an empty text.
  testing_support::WriteCatalogue(chemin, {{93, "Fiche individuelle"}, {666, "Enfants"}});
  ASSERT_TRUE(Ouvrir_Catalogue(chemin));
  auto fenetre = FausseFenetre::Complete("FrmMisajour");
  FausseFenetre& f = *fenetre;
  Traduire_Feuille(f);
  EXPECT_EQ(f("FrmMisajour").Texte(Membre::Caption), "Fiche individuelle");
  // The row joins a blank and message 579; with the message missing, the blank is all that
  // remains.
  EXPECT_EQ(f("LblConjoints").Texte(Membre::Caption), " ");
  EXPECT_EQ(f("LblEnfants").Texte(Membre::Caption), " Enfants");
  // An empty text and not "<absent>" shows that the row was applied.
  EXPECT_EQ(f("Etiquette", 10).Texte(Membre::Caption), "");
}

TEST_F(TraduireFeuille, TheKeywordEntryTitleFollowsTheTagExactly) {
  struct Cas {
    const char* tag;
    // Any difference from "Individu", in case or by one trailing space, selects message 355.
    const char* titre;
  } cas[] = {{"Individu", "M353 &1 &2"}, {"", "M355 &1 &2"}, {"individu", "M355 &1 &2"},
             {"Mariage", "M355 &1 &2"}, {"Individu ", "M355 &1 &2"}};
  for (const Cas& c : cas) {
    FausseFenetre f("FrmMot");
    f.tag = c.tag;
    Traduire_Feuille(f);
    EXPECT_EQ(f("FrmMot").Texte(Membre::Caption), c.titre) << "Tag « " << c.tag << " »";
  }
  // A resize applies the table again: the title follows a changed Tag.
  FausseFenetre f("FrmMot");
  f.tag = "Mariage";
  Traduire_Feuille(f);
  f.tag = "Individu";
  // The Tag is read again on each run, so this one selects message 353 and overwrites the title
  // from the first.
  Traduire_Feuille(f);
  EXPECT_EQ(f("FrmMot").Texte(Membre::Caption), "M353 &1 &2");
}

TEST_F(TraduireFeuille, PicturesBindingsAndEntriesReachTheControl) {
  FausseFenetre f("FrmCréation");
  Table t = UneTable(
      "[FrmCréation]\n"
      "ImageList1\tListImages.Add\t2, \"Sauve\", bitmap 167\n"
      "Toolbar1\tHotImageList\t`ImageList1`\n"
      "Toolbar1\tButtons(2).Image\t2\n"
      "Toolbar1\tButtons(5).Enabled\tTrue\n"
      "C_Préc\tPicture\ticon 101\n"
      "Grille1\tDragIcon\tcursor 102\n");
  f.Ajouter("ImageList1");
  f.Ajouter("Toolbar1");
  f.Ajouter("C_Préc");
  f.Ajouter("Grille1");
  Appliquer_Table(t, f);
  auto& liste = f("ImageList1").membres;
  // The image list receives one call, kept in membres as an Element under the member and its
  // indexes.
  ASSERT_EQ(liste.size(), 1u);
  const Element& e = std::get<Element>(liste.begin()->second);
  EXPECT_EQ(e.indice, 2);
  EXPECT_EQ(e.cle, "Sauve");
  EXPECT_EQ(e.image.genre, GenreRessource::Bitmap);
  EXPECT_EQ(e.image.numero, 167);
  auto& barre = f("Toolbar1").membres;
  // The name in back quotes arrives as a reference to a control, not as a text.
  EXPECT_EQ(std::get<ControleNomme>(barre.at({Membre::HotImageList, 0, 0})).nom, "ImageList1");
  EXPECT_EQ(std::get<int32_t>(barre.at({Membre::ButtonImage, 2, 0})), 2);
  // Asking for a bool checks the type too: True passed on as a number would throw here.
  EXPECT_EQ(std::get<bool>(barre.at({Membre::ButtonEnabled, 5, 0})), true);
  Image icone = std::get<Image>(f("C_Préc").membres.at({Membre::Picture, 0, 0}));
  EXPECT_EQ(icone.genre, GenreRessource::Icon);
  EXPECT_EQ(icone.numero, 101);
  EXPECT_EQ(std::get<Image>(f("Grille1").membres.at({Membre::DragIcon, 0, 0})).genre, GenreRessource::Cursor);
}

TEST_F(TraduireFeuille, GridHeadingsAndWidthsOfTheRoleGrid) {
  FausseFenetre f("FrmParametre");
  Table complete = *Table_Fenetre("FrmParametre");
  Table t{"FrmParametre", {}};
  // Keeps only the role grid's rows, so the window needs no controls beyond that grid and the one
  // that measures texts.
  for (const Ligne& l : complete.lignes)
    if (l.controle == "GrdRole") t.lignes.push_back(l);
  auto& grille = f.Ajouter("GrdRole");
  // No row kept here sets this control; it is there to measure texts for the column widths.
  f.Ajouter("Onglet", 7);
  Appliquer_Table(t, f);
  EXPECT_EQ(grille.cellules, (std::map<std::pair<int, int>, std::string>{
                                 {{0, 0}, "M916 &1 &2"}, {{0, 1}, "M972 &1 &2"}, {{0, 2}, "M1052 &1 &2"}}));
  // "Oxxx" is 400 twips; the grid is 3000 wide, less "OOxxxxxxx".
  EXPECT_EQ(grille.largeurs, (std::map<int, int32_t>{{0, 3000 - 900}, {1, 400}, {2, 400}}));
}

TEST_F(TraduireFeuille, TheAnniversaryGridGetsItsDaysAndTheMainWindowItsMenuItem) {
  FausseFenetre principale("MDIForm1");
  principale.Ajouter("MnuImpAnniv");
  auto fa = FausseFenetre::Complete("FrmAnniv");
  FausseFenetre& f = *fa;
  // Makes the main window reachable through AutreFenetre, as if it were loaded.
  f.autres["MDIForm1"] = &principale;
  Traduire_Feuille(f);
  FauxControle& g = f("GrdCalendrier");
  EXPECT_EQ(principale("MnuImpAnniv").Texte(Membre::Caption), "M940 &1 &2");
  EXPECT_EQ(g.cellules.at({0, 0}), "M915 &1 &2");
  EXPECT_EQ(g.cellules.at({0, 5}), "M642 &1 &2");
  // The first day of a month is written with message 848 in place of the figure 1, so these texts
  // are the longest.
  EXPECT_EQ(g.cellules.at({1, 0}), "M848 &1 &2 M730 &1 &2");
  // January has 31 days and February 29, so row 60 is 29 February and row 61 is 1 March.
  EXPECT_EQ(g.cellules.at({60, 0}), "29 M731 &1 &2");
  EXPECT_EQ(g.cellules.at({61, 0}), "M848 &1 &2 M732 &1 &2");
  EXPECT_EQ(g.cellules.at({366, 0}), "31 M741 &1 &2");
  // Four heading cells in addition to one cell for each day; the days start at row 1 and overwrite
  // no heading.
  EXPECT_EQ(g.cellules.size(), 4u + 366u);
  EXPECT_EQ(g.row, 366);
  EXPECT_EQ(g.col, 0);
  // Widest day text with a "9" added: "M848 &1 &2 M730 &1 &2" and its like, 21 + 1 characters.
  EXPECT_EQ(g.LargeurColonne(0), 2200);
  EXPECT_EQ(g.LargeurColonne(1), 100 * 11);  // "M754 &1 &2" and a blank
  EXPECT_EQ(g.LargeurColonne(2), 1);
  // Without the main window loaded its row is passed over.
  auto seule = FausseFenetre::Complete("FrmAnniv");
  Traduire_Feuille(*seule);
  // The same 370 cells: the row for the absent window raises no error and costs the grid nothing.
  EXPECT_EQ((*seule)("GrdCalendrier").cellules.size(), 4u + 366u);
}

TEST_F(TraduireFeuille, TheNoteEditorMenuListsTheUsualWordCategories) {
  auto ft = FausseFenetre::Complete("FrmTexte");
  FausseFenetre& f = *ft;
  Traduire_Feuille(f);
  // No category is stored yet, so the row adds no entry, while the table's other rows still apply.
  EXPECT_TRUE(f("Toolbar1").menu.empty());
  EXPECT_EQ(std::get<int32_t>(f("Toolbar1").membres.at({Membre::ButtonImage, 16, 0})), 12);

  // The codes are not in alphabetical order, so the checks below also show that the menu keeps the
  // order in which they were saved.
  for (const char* code : {"TITL", "RELA", "ZZZQ"}) vb::SaveSetting(kApplication, "Liste Rubriques", code, "");
  // A new window is used because the first one's fakes keep what they were given.
  auto fg = FausseFenetre::Complete("FrmTexte");
  FausseFenetre& g = *fg;
  Traduire_Feuille(g);
  const auto& menu = g("Toolbar1").menu;
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].cle, "TITL");
  EXPECT_EQ(menu[1].cle, "RELA");
  EXPECT_EQ(menu[1].texte, "M882 &1 &2");
  // A code without a label of its own is shown as the code itself.
  EXPECT_EQ(menu[2].texte, "ZZZQ");
  EXPECT_EQ(menu[2].indice, 0);
}

TEST_F(TraduireFeuille, ARowNamingAMissingControlRaisesAnErrorNamingIt) {
  FausseFenetre f("FrmNom");
  // Besides the window itself, this is the only control, so the table's first row for Grille1
  // stops the run.
  f.Ajouter("C_Préc");
  try {
    Traduire_Feuille(f);
    // Ends the test here if the missing control went unnoticed.
    FAIL() << "no error";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), vb::ErrInvalidCall);
    EXPECT_NE(e.description().find("FrmNom"), std::string::npos) << e.description();
    EXPECT_NE(e.description().find("Grille1"), std::string::npos) << e.description();
  }
  // The rows before it were applied.
  EXPECT_EQ(f("C_Préc").Texte(Membre::ToolTipText), "M1100 &1 &2");
}

}  // namespace
}  // namespace textes
