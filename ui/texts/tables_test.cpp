// The compiled-in text tables and the resource pictures they name.
#include "ui/texts/tables.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <set>

#include "platform/runtime.h"
#include "ui/texts/ressources.h"
#include "ui/texts/traduire_feuille.h"

namespace textes {
namespace {

// The check runs both ways: each name in Fenetres_Connues must have exactly one table, and each
// table's name must be in Fenetres_Connues.
TEST(TablesTextes, EachKnownWindowHasOneTableAndEachTableAKnownWindow) {
  // A multiset keeps repeats, so a window with two tables counts 2 and fails below; a plain set
  // would hide the second one.
  std::multiset<std::string> tables;
  for (const Table& t : Toutes_Tables()) tables.insert(t.fenetre);
  std::set<std::string> connues;
  for (const FenetreConnue& f : Fenetres_Connues()) {
    connues.insert(f.nom);
    EXPECT_EQ(tables.count(f.nom), 1u) << f.nom;
  }
  // The names go through a set, so a name listed twice in a list of 42 would give 41 here.
  EXPECT_EQ(connues.size(), 42u);
  for (const std::string& t : tables) EXPECT_TRUE(connues.count(t)) << t;
  // An empty table and no table are different answers: FrmImage has a table without rows, while
  // FrmOLE gets a null pointer.
  EXPECT_TRUE(Table_Fenetre("FrmImage")->lignes.empty());
  EXPECT_EQ(Table_Fenetre("FrmOLE"), nullptr);
}

TEST(TablesTextes, RowsKeepTheirOrderAndTheirWindowsAccents) {
  const Table* t = Table_Fenetre("FrmMisajour");
  ASSERT_NE(t, nullptr);
  // The source text keeps the row as written, tabs included, because error messages quote it; the
  // control name and index are also split out, so "O_Sexe(2)" gives "O_Sexe" and 2.
  EXPECT_EQ(t->lignes.front().source, "FrmMisajour\tCaption\tmessage 93");
  EXPECT_EQ(t->lignes.back().source, "O_Sexe(2)\tCaption\tmessage 925");
  EXPECT_EQ(t->lignes.back().controle, "O_Sexe");
  EXPECT_EQ(t->lignes.back().indice, 2);
  const Table* c = Table_Fenetre("FrmCréation");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->lignes.front().membre, Membre::ListImagesAdd);
  const Table* a = Table_Fenetre("FrmAnniv");
  ASSERT_NE(a, nullptr);
  bool autre = false;
  // A row aimed at another window carries that window's name in fenetre, which is empty for rows
  // on the table's own window.
  for (const Ligne& l : a->lignes)
    if (l.fenetre == "MDIForm1" && l.controle == "MnuImpAnniv") autre = true;
  EXPECT_TRUE(autre);
}

// Every picture that a table names is one the program has, and the icon
// theme draws it.
TEST(TablesTextes, EveryResourceNamedByATableShowsAPicture) {
  // The lambda is held in a std::function so that it can call itself through the captured
  // reference. It has to descend because a picture may be nested, for example as the third value
  // of a ListImages.Add row.
  std::function<void(const Expression&, const std::string&)> voir = [&](const Expression& e,
                                                                       const std::string& ou) {
    using G = Expression::Genre;
    if (e.genre == G::Bitmap || e.genre == G::Icon || e.genre == G::Cursor) {
      GenreRessource g = e.genre == G::Bitmap ? GenreRessource::Bitmap
                         : e.genre == G::Icon ? GenreRessource::Icon
                                              : GenreRessource::Cursor;
      EXPECT_TRUE(Ressource_Existe(g, e.nombre)) << ou;
      EXPECT_FALSE(Image_Ressource(g, e.nombre).pixmap(16, 16).isNull()) << ou;
    }
    for (const auto& p : e.parties) voir(*p, ou);
  };
  for (const Table& t : Toutes_Tables())
    for (const Ligne& l : t.lignes) voir(l.valeur, t.fenetre + ": " + l.source);
  // A number without a resource must answer no and give a null image, which shows that the checks
  // above can fail.
  EXPECT_FALSE(Ressource_Existe(GenreRessource::Bitmap, 999));
  EXPECT_TRUE(Image_Ressource(GenreRessource::Bitmap, 999).isNull());
  QCursor glisser = Curseur_Ressource(102);
  EXPECT_EQ(glisser.hotSpot(), QPoint(16, 8));
  EXPECT_FALSE(glisser.pixmap().isNull());
  // The program's own icon, which every window shows.
  EXPECT_FALSE(Image_Ressource(GenreRessource::Icon, 1).pixmap(16, 16).isNull());
}

TEST(TablesTextes, MalformedRowsAreRefusedNamingTheLine) {
  struct Cas {
    const char* texte;
    int ligne;
  } cas[] = {
      {"Ctl\tCaption\tmessage 1\n", 1},                       // no window
      {"[FrmNom]\nCtl\tCaption\n", 2},                        // two columns
      {"[FrmNom]\n# note\nCtl\tCouleur\tmessage 1\n", 3},     // unknown member
      {"[FrmNom]\nCtl(x)\tCaption\tmessage 1\n", 2},          // bad index
      {"[FrmNom]\nCtl\tCaption\tmessage\n", 2},               // number missing
      {"[FrmNom]\nCtl\tCaption\t\"ouvert\n", 2},              // quote not closed
      {"[FrmNom]\nCtl\tCaption\tmessage 1 message 2\n", 2},   // text left over
      {"[FrmNom]\nCtl\tListImages.Add\t1, \"Clé\"\n", 2},     // two values of three
      {"[FrmNom]\nCtl\tColWidth(0)\tCtl.Hauteur\n", 2},       // unknown measure
      {"[FrmNom\nCtl\tCaption\tmessage 1\n", 1},              // header not closed
  };
  for (const Cas& c : cas) {
    try {
      Lire_Tables(c.texte);
      // This is reached only if the text was accepted; ADD_FAILURE records that and lets the
      // remaining cases run.
      ADD_FAILURE() << "accepted: " << c.texte;
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), vb::ErrInvalidCall);
      EXPECT_NE(e.description().find("ligne " + std::to_string(c.ligne) + " "), std::string::npos)
          << e.description();
    }
  }
}

TEST(TablesTextes, ValuesReadAsWritten) {
  // The lines end in CR LF, and no CR may remain in a value. The Clear row still has its second
  // tab: its third column is empty but present, unlike the two-column row refused above.
  std::vector<Table> t = Lire_Tables(
      "[FrmX]\r\n"
      "A\tCaption\t\" \" & message 579\r\n"
      "B\tColWidth(0)\tB.Width - Onglet(7).TextWidth(\"OOx\")\r\n"
      "FrmX\tCaption\tTag = \"Individu\" ? message 353 : message 355\r\n"
      "C\tClear\t\r\n"
      "D\tButtons(3).ButtonMenus(2).Text\tmessage 182\r\n");
  ASSERT_EQ(t.size(), 1u);
  const auto& l = t[0].lignes;
  ASSERT_EQ(l.size(), 5u);
  using G = Expression::Genre;
  // A binary expression keeps its operands in written order in parties: 0 is the left one, 1 the
  // right one.
  EXPECT_EQ(l[0].valeur.genre, G::Concat);
  EXPECT_EQ(l[0].valeur.parties[0]->texte, " ");
  EXPECT_EQ(l[0].valeur.parties[1]->nombre, 579);
  EXPECT_EQ(l[1].valeur.genre, G::Moins);
  // The measured control is itself an expression in parties[0], with its name in texte and its
  // index in nombre; the text to measure is parties[1].
  EXPECT_EQ(l[1].valeur.parties[1]->genre, G::TextWidth);
  EXPECT_EQ(l[1].valeur.parties[1]->parties[0]->texte, "Onglet");
  EXPECT_EQ(l[1].valeur.parties[1]->parties[0]->nombre, 7);
  // The text compared with the Tag sits in texte, which leaves parties for the two possible
  // results.
  EXPECT_EQ(l[2].valeur.genre, G::SiTag);
  EXPECT_EQ(l[2].valeur.texte, "Individu");
  EXPECT_EQ(l[3].valeur.genre, G::Vide);
  EXPECT_EQ(l[4].membre, Membre::ButtonMenuText);
  // Nested indexes are read from the outside in: Buttons(3).ButtonMenus(2) gives i = 3 and j = 2.
  EXPECT_EQ(l[4].i, 3);
  EXPECT_EQ(l[4].j, 2);
}

}  // namespace
}  // namespace textes
