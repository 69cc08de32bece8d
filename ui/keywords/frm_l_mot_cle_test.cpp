/*
 * Opens the picker through Afficher_ChoixValeur with a modal hook in the user's place, then checks
 * the rows, the counts, the starting position and the globals left behind. ChoixValeur mostly
 * covers types gathered from the texts; ChoixValeurIndexee builds on it for surnames read from the
 * index. Since the results come back in globals, Ouvrir sets the marker, the start text and an
 * empty choice before each opening.
 */
#include "ui/keywords/frm_l_mot_cle.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <vector>

#include "base/keyword_values.h"
#include "platform/clipboard.h"
#include "ui/keywords/testing_keywords.h"
#include "ui/main/choix_valeur.h"

namespace {

using Lignes = std::vector<std::pair<std::string, std::string>>;

class ChoixValeur : public keywords_test::BaseMotsCles {
 protected:
  // Opens the picker on `marqueur` as its callers do; `action` runs on the
  // filled window in place of the user.
  void Ouvrir(const std::string& marqueur, const std::string& depart, std::function<void(FrmLMotClé&)> action) {
    MarqueDonnee = marqueur;
    ValeurChoisie.clear();
    TexteDepart = depart;
    vb::ModalHook hook("FrmLMotClé", [&](vb::Form& f) { action(static_cast<FrmLMotClé&>(f)); });
    Afficher_ChoixValeur();
    // Without this check, a window that never opened would leave the assertions inside the action
    // unrun and unnoticed.
    EXPECT_EQ(hook.Calls(), 1);
  }
  // The rows shown (value, count) when the picker opens, then left by MnuFin.
  Lignes Liste(const std::string& marqueur, const std::string& depart = {}) {
    Lignes lignes;
    Ouvrir(marqueur, depart, [&](FrmLMotClé& f) {
      for (int r = 0; r < f.Grille1.Rows(); ++r) lignes.emplace_back(f.Grille1.TextMatrix(r, 0), f.Grille1.TextMatrix(r, 1));
      f.MnuFin.Choose();
    });
    return lignes;
  }
};

TEST_F(ChoixValeur, ATypeThatIsNotIndexedIsGatheredFromEveryText) {
  struct Cas {
    const char* nom;
    std::vector<std::string> textes;
    Lignes lignes;
  };
  // In the second case both "$ " and "$\r" end their value at once, so the empty value counts 2
  // and sorts before PARIS.
  const Cas cas[] = {
      {"case, accents and signs fold together",
       {"$Saint-Étienne", "$saint.etienne ~Paris", "$SAINT_ETIENNE $Arles"},
       {{"ARLES", "1"}, {"SAINT ETIENNE", "3"}}},
      {"an empty value comes first", {"$ $Paris", "¶Jean $\r\nsuite"}, {{"", "2"}, {"PARIS", "1"}}},
      {"two markers without a blank", {"$Paris$Lyon "}, {{"LYON", "1"}, {"PARIS$LYON", "1"}}},
      {"a rich-text note is read as its words", {"$Brest\r\n{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}\\f0 $Quimper\\par}"},
       {{"BREST", "1"}, {"QUIMPER", "1"}}},
      {"no value at all", {"|Martin"}, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case starts again from a fresh fixture, so that persons of the case before do not add
    // to its counts.
    TearDown();
    SetUp();
    for (const std::string& t : c.textes) Personne(t);
    EXPECT_EQ(Liste("$"), c.lignes);
  }
}

TEST_F(ChoixValeur, AMarriagePlaceCountsOnceForEachSpouse) {
  const int32_t a = Personne("|Roux"), b = Personne("|Abel", "F"), c = Personne("|Seul");
  Union(a, b, "12/5/1850 @Lyon");
  Union(c, 0, "@Lyon");
  // The first union counts for both its spouses and the second for its one known spouse: 2 + 1 =
  // 3.
  EXPECT_EQ(Liste("@"), (Lignes{{"LYON", "3"}}));
}

TEST_F(ChoixValeur, TheCountsAndTheLabelOfTheType) {
  Personne("$Paris ~Paris");
  Personne("$Lyon ~Paris");
  std::string caption, etiquette;
  // Both start at the opposite of what is expected, so an action that did not run would fail the
  // test.
  bool ensemble = true, impression = false;
  // With a command plugged in, Form_Load enables the item; finding it disabled then proves that
  // the gathering switched it off.
  FrmLMotClé::Sorties().Ensemble = [](FrmLMotClé&) {};
  Ouvrir("~", {}, [&](FrmLMotClé& f) {
    caption = f.Caption();
    etiquette = f.EtiRecherche.Caption();
    ensemble = f.MnuEnsemble.Enabled();
    impression = f.MnuImpression.Enabled();
    f.MnuFin.Choose();
  });
  EXPECT_EQ(caption, "M755 &1 &2");  // the death type's label (DEAT)
  // Two persons share the one place, hence 1 value and 2 occurrences.
  EXPECT_EQ(etiquette, "M571 &1 &2 1\nM572 &1 &2 2");
  EXPECT_FALSE(ensemble);  // not for a type that is not indexed
  EXPECT_TRUE(impression);

  // A marker of no definition, and no value: the design caption, 0 and 0.
  Ouvrir("#", {}, [&](FrmLMotClé& f) {
    caption = f.Caption();
    etiquette = f.EtiRecherche.Caption();
    impression = f.MnuImpression.Enabled();
    f.MnuFin.Choose();
  });
  // The table is static and outlives the window, so the command is taken out again for the tests
  // that follow.
  FrmLMotClé::Sorties().Ensemble = nullptr;
  EXPECT_EQ(caption, "M128 &1 &2");
  EXPECT_EQ(etiquette, "M571 &1 &2 0\nM572 &1 &2 0");
  EXPECT_FALSE(impression);
}

TEST_F(ChoixValeur, AClickChoosesTheValueOfItsRow) {
  Personne("$Paris");
  Personne("$Lyon $Lyon");
  TexteDepart = "reste";
  Ouvrir("$", {}, [](FrmLMotClé& f) {
    // Rows count from 0 and LYON sorts first, so row 1 is PARIS.
    f.Grille1.SetRow(1);
    f.Grille1.SetCol(1);  // the count column gives its row's value
    f.Grille1.Click();
  });
  EXPECT_EQ(ValeurChoisie, "PARIS");
  EXPECT_EQ(vb::Clipboard().GetText(vb::vbCFText), "PARIS");
  EXPECT_TRUE(DemandeArret);
  EXPECT_EQ(TexteDepart, "");
  EXPECT_EQ(vb::FindForm("FrmLMotClé"), nullptr);
}

TEST_F(ChoixValeur, LeavingChoosesNothing) {
  Personne("$Paris");
  struct Cas {
    const char* nom;
    std::function<void(FrmLMotClé&)> action;
    bool arret;
  };
  // Quit and Escape both pass through Quitter, which raises DemandeArret; the close box unloads
  // directly and leaves it down.
  const Cas cas[] = {
      {"Quit", [](FrmLMotClé& f) { f.MnuFin.Choose(); }, true},
      {"Escape", [](FrmLMotClé& f) { int k = vb::vbKeyEscape; f.PreviewKeyDown(k, 0, &f.Grille1); }, true},
      {"the close box", [](FrmLMotClé& f) { f.Unload(vb::vbFormControlMenu); }, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    DemandeArret = false;
    Ouvrir("$", {}, c.action);
    EXPECT_EQ(ValeurChoisie, "");
    EXPECT_EQ(DemandeArret, c.arret);
    EXPECT_EQ(vb::FindForm("FrmLMotClé"), nullptr);
  }
}

TEST_F(ChoixValeur, ManyValuesOpenAtTheStartText) {
  std::string texte;
  for (char c = 'A'; c <= 'T'; ++c) texte += std::string("$") + c + "ville ";  // 20 values
  Personne(texte);
  struct Cas {
    const char* depart;
    int haut;
  };
  // With 20 values and 17 rows shown, the top row is at most 3. "zzz" ends its search on row 19
  // and is held to 3; "aaa" sorts before AVILLE and ends on row 0.
  const Cas cas[] = {{"", 0}, {"cville", 2}, {"zzz", 3}, {"aaa", 0}, {"Bville", 1}};
  for (const Cas& c : cas) {
    int haut = -1;
    Ouvrir("$", c.depart, [&](FrmLMotClé& f) {
      haut = f.Grille1.TopRow();
      f.MnuFin.Choose();
    });
    EXPECT_EQ(haut, c.haut) << c.depart;
  }
}

TEST_F(ChoixValeur, ClosingWhileTheTextsAreReadStopsAndChoosesNothing) {
  for (int i = 0; i < 50; ++i) Personne("$Paris");
  int lus = 0;
  // The pump stands for a user who closes the window at the first chance. That close is refused
  // while the texts are read, but it makes the reading stop.
  vb::Jobs().SetEventPump([&] {
    ++lus;
    if (vb::Form* f = vb::FindForm("FrmLMotClé")) f->Unload(vb::vbFormControlMenu);
  });
  MarqueDonnee = "$";
  ValeurChoisie.clear();
  TexteDepart = "Par";
  Afficher_ChoixValeur();  // no answer needed: the window is gone before it waits
  // The pump holds a reference to the local counter, so it must go before the test returns.
  vb::Jobs().SetEventPump(nullptr);
  // The events run before the first person is read and the loop breaks right after, so 50 persons
  // still give a single call.
  EXPECT_EQ(lus, 1);
  EXPECT_EQ(ValeurChoisie, "");
  EXPECT_EQ(TexteDepart, "");
  EXPECT_EQ(vb::FindForm("FrmLMotClé"), nullptr);
  EXPECT_FALSE(vb::Jobs().Hourglass());
}

// Works on the "|" type, whose values come from the index list. The grid then holds at most 17
// rows, so these tests look at the scroll bar as well as the rows.
class ChoixValeurIndexee : public ChoixValeur {
 protected:
  // n surnames NOM01, NOM02 ..., the k-th held by k persons.
  void Noms(int n) {
    // The uneven counts tell the entries apart: a row showing 5 can only be NOM05.
    for (int k = 1; k <= n; ++k) {
      char nom[8];
      std::snprintf(nom, sizeof nom, "NOM%02d", k);
      for (int i = 0; i < k; ++i) Personne(std::string("|") + nom);
    }
  }
  struct Vue {
    std::string premier, dernier;
    int lignes = 0, valeur = 0, min = 0, max = 0;
    bool defilement = false;
  };
  // Opens the picker at a start text, notes what the page and the bar show, and leaves by Quit. An
  // empty grid leaves both names empty.
  Vue Voir(const std::string& depart) {
    Vue v;
    Ouvrir("|", depart, [&](FrmLMotClé& f) {
      v.lignes = f.Grille1.Rows();
      if (v.lignes > 0) {
        v.premier = f.Grille1.TextMatrix(0, 0) + " " + f.Grille1.TextMatrix(0, 1);
        v.dernier = f.Grille1.TextMatrix(v.lignes - 1, 0);
      }
      v.valeur = f.VScroll1.Value();
      v.min = f.VScroll1.Min();
      v.max = f.VScroll1.Max();
      v.defilement = f.VScroll1.Enabled();
      f.MnuFin.Choose();
    });
    return v;
  }
};

TEST_F(ChoixValeurIndexee, SeventeenEntriesFitWithoutTheScrollBar) {
  Noms(17);
  // The start text finds its entry but does not move the list: when all entries fit, the page
  // starts at rank 1.
  Vue v = Voir("NOM09");
  EXPECT_EQ(v.lignes, 17);
  EXPECT_EQ(v.premier, "NOM01 1");
  EXPECT_EQ(v.dernier, "NOM17");
  EXPECT_FALSE(v.defilement);
}

TEST_F(ChoixValeurIndexee, MoreEntriesArePagedFromTheStartText) {
  Noms(30);
  struct Cas {
    const char* depart;
    const char* premier;
    int valeur;
  };
  // The bar stops at 30 - 16 = 14. NOM20 is found at rank 20 but shown from 14, which places it in
  // the seventh row; ZZZ ends its search at rank 30 and is held to 14 too.
  const Cas cas[] = {
      {"", "NOM01 1", 1},
      {"nom05", "NOM05 5", 5},
      {"NOM20", "NOM14 14", 14},  // the last 17 entries
      {"ZZZ", "NOM14 14", 14},    // beyond the last key
      {"AAA", "NOM01 1", 1},      // before the first
  };
  for (const Cas& c : cas) {
    Vue v = Voir(c.depart);
    EXPECT_EQ(v.lignes, 17) << c.depart;
    EXPECT_EQ(v.premier, c.premier) << c.depart;
    EXPECT_EQ(v.valeur, c.valeur) << c.depart;
    EXPECT_EQ(v.min, 1);
    EXPECT_EQ(v.max, 14);
    EXPECT_TRUE(v.defilement);
  }
}

TEST_F(ChoixValeurIndexee, EighteenEntriesScrollByOneEntry) {
  Noms(18);
  std::string apres, compte;
  Ouvrir("|", {}, [&](FrmLMotClé& f) {
    EXPECT_EQ(f.VScroll1.Max(), 2);
    // Moving the bar raises its Change event, which redraws the page from rank 2; row 16 then
    // holds rank 18.
    f.VScroll1.SetValue(2);
    apres = f.Grille1.TextMatrix(0, 0);
    f.Grille1.SetRow(16);
    f.Grille1.Click();
    // Read after the click has unloaded the window; the form object itself still exists at this
    // point.
    compte = f.EtiRecherche.Caption();
  });
  EXPECT_EQ(apres, "NOM02");
  EXPECT_EQ(ValeurChoisie, "NOM18");
  // NOM01 to NOM18 are held by 1 to 18 persons: 18 * 19 / 2 = 171.
  EXPECT_EQ(compte, "M571 &1 &2 18\nM572 &1 &2 171");
}

TEST_F(ChoixValeurIndexee, AnEmptyIndexListTouchesNothing) {
  Personne("$Paris");
  // Starts at a text the label cannot show, so that the empty caption found later was really read.
  std::string etiquette = "?";
  bool impression = false;
  Ouvrir("|", "Mar", [&](FrmLMotClé& f) {
    etiquette = f.EtiRecherche.Caption();
    impression = f.MnuImpression.Enabled();
    f.MnuFin.Choose();
  });
  // An empty index list returns before Terminer_Remplissage: the label is not written and the
  // print menu stays enabled, but the start text and the hourglass are still cleared.
  EXPECT_EQ(etiquette, "");
  EXPECT_TRUE(impression);
  EXPECT_EQ(TexteDepart, "");
  EXPECT_FALSE(vb::Jobs().Hourglass());
}

TEST_F(ChoixValeurIndexee, AnEntryFieldGetsTheValueAsWritten) {
  Personne("|Saint.Étienne");
  Personne("|SAINT-ETIENNE");
  std::optional<std::string> v;
  {
    // The hook lives only in this block, so the call for "~" further down runs with nobody to
    // answer a window.
    vb::ModalHook hook("FrmLMotClé", [](vb::Form& f) {
      auto& p = static_cast<FrmLMotClé&>(f);
      EXPECT_EQ(p.Grille1.TextMatrix(0, 0), "SAINT ETIENNE");
      // No row is chosen first: the filling leaves the current cell on row 0.
      p.Grille1.Click();
    });
    v = Choisir_ValeurIndexee("|", "saint");
  }
  // The grid shows the folded key shared by both spellings, while the caller gets one with its
  // case and accent, the dot turned into a blank.
  EXPECT_EQ(v, "Saint Étienne");
  // A type that is not indexed opens nothing.
  EXPECT_EQ(Choisir_ValeurIndexee("~", "Paris"), std::nullopt);
}

}  // namespace
