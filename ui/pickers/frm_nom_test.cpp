#include "ui/pickers/frm_nom.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWheelEvent>

#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "common/edition.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/texts/ressources.h"

namespace {

// Persons NOM001, NOM002 ... born 1801, 1802 ...: the order by birth year
// and the order by name are both the order of creation, and each person
// stands at the position of its number.
class ChoixPersonne : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    ModeTri = '1';  // a char: g++ 12 warns wrongly (-Wrestrict) on "1" here
    PersonneChoisie = 0;
  }
  void TearDown() override {
    ModeTri = "1";
    BaseTest::TearDown();
  }
  static void Peupler(int32_t nombre, bool identites = true) {
    for (int32_t i = 1; i <= nombre; ++i) {
      const int32_t n = Nouvelle_Personne();
      if (identites) {
        char nom[16];
        std::snprintf(nom, sizeof nom, "NOM%03d", static_cast<int>(n));
        Ecrire_Identite(n, std::string(nom) + ";Paul;;;");
        Ecrire_AnneeNaissance(n, std::to_string(1800 + n));
        Ecrire_Sexe(n, n % 2 ? "H" : "F");
      }
      TriPersonnes += Coder_NumeroListe(n);
    }
  }
  // The position shown in grid row r (the person's number), 0 for the
  // empty row, -1 for a row with another text.
  static int32_t Ligne(const FrmNom& f, int r) {
    const std::string nom = f.Grille1.TextMatrix(r, 3);
    if (nom.empty()) return f.Grille1.TextMatrix(r, 1) == "xx" ? 0 : -1;
    const size_t p = nom.find("NOM");
    return p == std::string::npos ? -1 : std::stoi(nom.substr(p + 3, 3));
  }
  static FrmNom& Ouvrir(int32_t preset) {
    PersonneChoisie = preset;
    fenetre_ = std::make_unique<FrmNom>();
    fenetre_->Load();
    return *fenetre_;
  }
  static void Taper(FrmNom& f, const std::string& cle) {
    f.TxPosition.SetText(cle);
    int entree = 13;
    f.Form_KeyPress(entree);
  }
  static inline std::unique_ptr<FrmNom> fenetre_;
};

TEST_F(ChoixPersonne, TheListOpensAtThePresetPersonOneRowBelowTheTop) {
  Peupler(40);
  struct Cas {
    int32_t preset, ligne0, ligne1;
  } const cas[] = {{0, 0, 1}, {1, 0, 1}, {10, 9, 10}, {11, 10, 11}, {12, 10, 11}, {40, 10, 11}};
  for (const Cas& c : cas) {
    FrmNom& f = Ouvrir(c.preset);
    EXPECT_EQ(PersonneChoisie, 0) << c.preset;
    EXPECT_EQ(f.Grille1.Rows(), FrmNom::kLignes) << c.preset;
    EXPECT_EQ(Ligne(f, 0), c.ligne0) << c.preset;
    EXPECT_EQ(Ligne(f, 1), c.ligne1) << c.preset;
    EXPECT_EQ(Ligne(f, 30), c.ligne0 + 30) << c.preset;
    fenetre_.reset();
  }
  // The row of position 0 shows no person: its key is empty too.
  FrmNom& f = Ouvrir(0);
  EXPECT_EQ(f.Grille1.TextMatrix(0, 4), "");
  EXPECT_EQ(f.TxPosition.Text(), "");
  EXPECT_EQ(f.Grille1.TextMatrix(1, 1), "xx");
}

// The list as the user sees it: the grid shows its first row at its top,
// and the wheel scrolls as a list of the desktop does, three rows a notch.
TEST_F(ChoixPersonne, TheWheelScrollsTheListAndTheGridShowsItsFirstRow) {
  Peupler(100);
  FrmNom& f = Ouvrir(50);
  f.Show();
  QApplication::processEvents();
  EXPECT_EQ(f.Grille1.TopRow(), 0);
  EXPECT_EQ(Ligne(f, 1), 50);
  QWidget* grille = f.Grille1.widget();
  QWidget* cible = qobject_cast<QAbstractScrollArea*>(grille) ? qobject_cast<QAbstractScrollArea*>(grille)->viewport()
                                                               : grille;
  auto tourner = [&](int crans) {
    const QPointF at(20, 20);
    QWheelEvent e(at, cible->mapToGlobal(at), QPoint(), QPoint(0, 120 * crans), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(cible, &e);
  };
  tourner(-1);
  EXPECT_EQ(Ligne(f, 1), 50 + QApplication::wheelScrollLines());
  tourner(2);
  EXPECT_EQ(Ligne(f, 1), 50 - QApplication::wheelScrollLines());
  EXPECT_EQ(f.Grille1.TopRow(), 0);
  tourner(40);
  EXPECT_EQ(Ligne(f, 0), 0);
  fenetre_.reset();
}

TEST_F(ChoixPersonne, ThirtyOnePersonsTakeTwoScrollValues) {
  Peupler(31);
  FrmNom& f = Ouvrir(0);
  EXPECT_TRUE(f.DéfilementV1.Visible());
  EXPECT_EQ(f.DéfilementV1.Min(), 1);
  EXPECT_EQ(f.DéfilementV1.Max(), 2);
  f.DéfilementV1.SetValue(2);
  EXPECT_EQ(f.Grille1.Rows(), 31);
  EXPECT_EQ(Ligne(f, 0), 1);
  EXPECT_EQ(Ligne(f, 30), 31);
}

// Every person on one page: no scroll bar, and a typed key does not move
// the page, whose rows stay choosable as they are shown.
TEST_F(ChoixPersonne, FewPersonsFitOnOnePageThatNeverMoves) {
  Peupler(5);
  FrmNom& f = Ouvrir(4);
  EXPECT_FALSE(f.DéfilementV1.Visible());
  EXPECT_EQ(f.Grille1.Rows(), 6);
  EXPECT_EQ(Ligne(f, 0), 0);
  EXPECT_EQ(Ligne(f, 5), 5);
  Taper(f, "1804");
  EXPECT_EQ(Ligne(f, 0), 0);
  f.Grille1.SetRow(4);
  f.Grille1_Click();
  EXPECT_EQ(PersonneChoisie, 4);
}

// The first person of the key asked (or of the next key after it) heads the
// page, and the box shows that key.
TEST_F(ChoixPersonne, ATypedKeyBringsItsFirstPersonToTheTop) {
  Peupler(100);
  struct Cas {
    const char* mode;
    const char* cle;
    int32_t ligne0;
    const char* montre;
  } const cas[] = {
      {"1", "1850", 50, "1850"},  // the first birth year not below
      {"1", "1850 ", 50, "1850"},
      {"1", "18505", 51, "1851"},
      {"1", "9999", 70, "1870"},  // beyond the last: the last page
      {"1", "0", 1, "1801"},
      {"2", "NOM042", 42, "NOM042 Paul"},
      {"2", "nom042 p", 42, "NOM042 Paul"},  // folded as the keys are
      {"2", "NOM0425", 43, "NOM043 Paul"},
  };
  for (const Cas& c : cas) {
    ModeTri = c.mode;
    FrmNom& f = Ouvrir(0);
    Taper(f, c.cle);
    EXPECT_EQ(Ligne(f, 0), c.ligne0) << c.mode << " " << c.cle;
    EXPECT_EQ(f.TxPosition.Text(), c.montre) << c.mode << " " << c.cle;
    fenetre_.reset();
  }
}

// A year that no person has: the page starts at the next year after it.
TEST_F(ChoixPersonne, AYearThatNobodyHasGoesToTheNextOne) {
  Peupler(100);
  Ecrire_AnneeNaissance(27, "1826");  // 1827 is nobody's year now
  FrmNom& f = Ouvrir(0);
  Taper(f, "1827");
  EXPECT_EQ(Ligne(f, 0), 28);
  EXPECT_EQ(f.TxPosition.Text(), "1828");
}

TEST_F(ChoixPersonne, ThePositionBoxShowsTheKeyOfTheFirstRow) {
  Peupler(60);
  FrmNom& f = Ouvrir(20);
  EXPECT_EQ(f.TxPosition.Text(), "1819");
  fenetre_.reset();
  ModeTri = "2";
  FrmNom& g = Ouvrir(20);
  EXPECT_EQ(g.TxPosition.Text(), "NOM019 Paul");
  fenetre_.reset();
  // Without a key the box and its button are hidden; the bar alone scrolls.
  ModeTri = "0";
  FrmNom& h = Ouvrir(20);
  EXPECT_FALSE(h.TxPosition.Visible());
  EXPECT_FALSE(h.C_Préc.Visible());
  h.DéfilementV1.SetValue(3);
  EXPECT_EQ(Ligne(h, 1), 3);
}

TEST_F(ChoixPersonne, EnterJumpsOnceUntilTheBoxChanges) {
  Peupler(100);
  FrmNom& f = Ouvrir(0);
  Taper(f, "1850");
  ASSERT_EQ(Ligne(f, 0), 50);
  // The box now shows the key of the first row: Enter again stays.
  EXPECT_EQ(f.TxPosition.Text(), "1850");
  int entree = 13;
  f.Form_KeyPress(entree);
  EXPECT_EQ(Ligne(f, 0), 50);
  // Scrolled by hand, Enter without typing does not jump back either.
  f.DéfilementV1.SetValue(10);
  entree = 13;
  f.Form_KeyPress(entree);
  EXPECT_EQ(Ligne(f, 1), 10);
  // A jump that leaves the page where it is leaves the box as typed, and
  // the window stops taking Enter until the box changes.
  Taper(f, "1809");
  EXPECT_EQ(Ligne(f, 1), 10);
  EXPECT_FALSE(f.KeyPreview());
  Taper(f, "1830");
  EXPECT_EQ(Ligne(f, 0), 30);
}

TEST_F(ChoixPersonne, AClickChoosesTheRowShownAndEscapeChoosesNothing) {
  Peupler(40);
  vb::RegisterForm("FrmNom", [] { return new FrmNom(); });
  struct Cas {
    int32_t preset;
    int ligne;  // -1: Escape
    int32_t choisie;
  } const cas[] = {{10, 1, 10}, {10, 3, 12}, {10, -1, 0}, {0, 0, 0}, {0, 2, 2}, {40, 1, 11}};
  for (const Cas& c : cas) {
    vb::ModalHook reponse("FrmNom", [&](vb::Form& fenetre) {
      auto& f = static_cast<FrmNom&>(fenetre);
      if (c.ligne < 0) {
        int echap = 27;
        f.Form_KeyPress(echap);
      } else {
        f.Grille1.SetRow(c.ligne);
        f.Grille1_Click();
      }
      EXPECT_FALSE(f.Loaded());
    });
    PersonneChoisie = c.preset;
    vb::ShowModal("FrmNom");
    EXPECT_EQ(reponse.Calls(), 1);
    EXPECT_EQ(PersonneChoisie, c.choisie) << c.preset << " " << c.ligne;
  }
  vb::UnregisterForm("FrmNom");
}

// A jump that leaves the scroll value as it was leaves the page as it was:
// a click then picks the person the row shows, not one of the searched page.
TEST_F(ChoixPersonne, AJumpThatDoesNotMoveThePageKeepsTheRowsChoosable) {
  Peupler(100);
  FrmNom& f = Ouvrir(50);
  ASSERT_EQ(Ligne(f, 1), 50);
  // Position 49 already heads the page: the scroll value stays.
  Taper(f, "1849");
  EXPECT_EQ(Ligne(f, 1), 50);
  f.Grille1.SetRow(2);
  f.Grille1_Click();
  EXPECT_EQ(PersonneChoisie, 51);
}

TEST_F(ChoixPersonne, RowsShowSexParentsAndFamily) {
  Peupler(6);
  Ecrire_Pere(2, 1);
  Ecrire_Mere(3, 2);
  Ecrire_Pere(4, 1);
  Ecrire_Mere(4, 2);
  Maj_UnionsPersonne(1, 1, "A");
  Maj_EnfantsPersonne(1, 2, "A");
  Maj_UnionsPersonne(5, 2, "A");
  Maj_EnfantsPersonne(6, 4, "A");
  Ecrire_Sexe(3, " ");
  FrmNom& f = Ouvrir(0);
  auto image = [](const QIcon& i) { return i.isNull() ? QImage() : i.pixmap(16, 16).toImage(); };
  auto ressource = [&](int n) {
    return n ? image(textes::Image_Ressource(textes::GenreRessource::Bitmap, n)) : QImage();
  };
  struct Cas {
    int32_t personne;
    const char* parents;
    int sexe, famille;
  } const cas[] = {{1, "xx", 172, 111}, {2, "ox", 171, 0}, {3, "xo", 0, 0},
                   {4, "", 171, 0},     {5, "xx", 172, 127}, {6, "xx", 171, 110}};
  for (const Cas& c : cas) {
    EXPECT_EQ(f.Grille1.TextMatrix(c.personne, 1), c.parents) << c.personne;
    f.Grille1.SetRow(c.personne);
    f.Grille1.SetCol(0);
    EXPECT_EQ(image(f.Grille1.CellPicture()), ressource(c.sexe)) << c.personne;
    f.Grille1.SetCol(2);
    EXPECT_EQ(image(f.Grille1.CellPicture()), ressource(c.famille)) << c.personne;
  }
  EXPECT_NE(f.Grille1.TextMatrix(1, 4), "");
}

TEST_F(ChoixPersonne, BeyondThirtyTwoThousandPersonsTheScrollValueCountsTwoPositions) {
  ModeTri = "0";
  Peupler(64000, false);
  FrmNom& f = Ouvrir(1);
  EXPECT_EQ(f.Echelle(), 2);
  EXPECT_EQ(f.DéfilementV1.Value(), 1);
  EXPECT_EQ(f.PremierePosition, 1);
  EXPECT_EQ(f.DéfilementV1.Max(), 31986);
  f.DéfilementV1.SetValue(f.DéfilementV1.Max());
  EXPECT_EQ(f.DernierePosition, 64000);
}

TEST_F(ChoixPersonne, AnEmptyBaseShowsNothingAndEscapeLeavesNone) {
  FrmNom& f = Ouvrir(0);
  EXPECT_EQ(f.Grille1.Rows(), 0);
  Taper(f, "1850");
  EXPECT_EQ(f.Grille1.Rows(), 0);
  int echap = 27;
  f.TxPosition.SetText("x");
  f.Form_KeyPress(echap);
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(PersonneChoisie, 0);
}

}  // namespace
