/*
 * Drives the chart options window through its protocol, with a lambda playing the user, and checks
 * what the load shows, what a validation writes and what a cancelled window leaves alone. The
 * fixture saves the options, sets them to kAvant and installs three keyword definitions, so the
 * data item list has known entries. Message boxes are scripted through messages_, which lets a
 * test require a warning or go without one. Options and printer are global state, so the tests
 * that loop over cases set back what a case depends on.
 */
#include "ui/reports/frm_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "base/index.h"
#include "base/keywords.h"
#include "common/report_options.h"
#include "reports/print/r1fiche.h"
#include "testing/scripted_messages.h"
#include "ui/reports/options_test_support.h"
#include "ui/texts/traduire_feuille.h"

using testing_support::ScriptedMessages;

namespace {

using options_test::kA4;
using options_test::kLettre;

// The options the window reads or writes, to compare before and after.
struct Options {
  // Lire_Options fills the fields by position, the six numbers and then the two strings, and the
  // braced values in the tests rely on that order.
  int16_t horizontaux, verticaux, taille, dates, couleurs, apercu;
  std::string police, marque;
  bool operator==(const Options&) const = default;
};
Options Lire_Options() {
  return {FeuilletsHorizontaux, FeuilletsVerticaux, TaillePoliceMaxi, ImprDates, ImprCouleurs,
          Apercu,               NomPolice,          MarqueDonnee};
}
void Poser_Options(const Options& o) {
  FeuilletsHorizontaux = o.horizontaux;
  FeuilletsVerticaux = o.verticaux;
  TaillePoliceMaxi = o.taille;
  ImprDates = o.dates;
  ImprCouleurs = o.couleurs;
  Apercu = o.apercu;
  NomPolice = o.police;
  MarqueDonnee = o.marque;
}

// What an earlier chart left: every option away from what a validation of
// the window as it opens writes.
const Options kAvant = {3, -2, 12, 0, 1, 1, "Ancienne", "$"};

class OptionsGraphe : public options_test::FenetreOptionsTest {
 protected:
  void SetUp() override {
    FenetreOptionsTest::SetUp();
    sauvees_ = Lire_Options();
    Poser_Options(kAvant);
    // Three keyword definitions in place of the base's: entries 1 to 3 of
    // the data item list.
    NombreMotsCles = 0;
    const std::pair<const char*, const char*> definitions[] = {{"$", "Profession"}, {"~", "Parrain"}, {"@", "Surnom"}};
    for (const auto& [marqueur, libelle] : definitions) {
      std::string texte = libelle;
      // The counter is raised before the write, so the definitions take numbers 1 to 3 and
      // NombreMotsCles ends at 3, matching the list entries after the spouses.
      Ecrire_Indice(++NombreMotsCles, marqueur, texte, 0);
    }
  }
  void TearDown() override {
    Poser_Options(sauvees_);
    FenetreOptionsTest::TearDown();
  }

  // The chart print command's protocol, the window answered by `reponse` as
  // the user would.
  bool Demander(const std::function<void(FrmPrinter&)>& reponse,
                const std::function<void(FrmPrinter&)>& propositions = {}) {
    return Repondre<FrmPrinter>(Demander_OptionsGraphe, "FrmPrinter", reponse, propositions);
  }
  // Validates with the sheet counts typed.
  void Valider_Avec(const std::string& horizon, const std::string& vertical) {
    // Both counts are put straight into the boxes and validated without leaving them, so the check
    // made on losing the focus plays no part.
    EXPECT_TRUE(Demander([&](FrmPrinter& f) {
      f.TxHorizon.SetText(horizon);
      f.TxVertical.SetText(vertical);
      f.MnuValider.Choose();
    }));
  }
  static void Touche(vb::Control& c, Qt::Key touche, const QString& texte = {}) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(c.widget(), &appui);
  }

  // Answers the message boxes in place of the user; a box is announced with ExpectMsgBox before
  // the step that raises it.
  ScriptedMessages messages_;

 private:
  Options sauvees_{};
};

TEST_F(OptionsGraphe, AFirstOpeningTurnsZeroCountsAndSizeInto99And9EvenWhenCancelled) {
  Poser_Options({0, 0, 0, 0, 0, 0, "", ""});
  EXPECT_FALSE(Demander([&](FrmPrinter& f) {
    EXPECT_TRUE(textes::Verifier_Table(f).empty());
    EXPECT_EQ(f.Caption(), Lire_Message(197));
    EXPECT_EQ(f.Cadre2.Caption(), "Police");
    EXPECT_EQ(f.Frame1.Caption(), "Imprimante");
    EXPECT_EQ(f.Cadre3.Caption(), Lire_Message(202));
    EXPECT_EQ(f.MnuAnnuler.Caption(), Lire_Message(2));
    EXPECT_EQ(f.TxHorizon.Text(), "99");
    EXPECT_EQ(f.TxVertical.Text(), "99");
    EXPECT_EQ(f.TxMaxPolice.Caption(), "9");
    EXPECT_EQ(f.Chx_Date.Value(), vb::vbChecked);
    EXPECT_EQ(f.ChkCouleur.Value(), vb::vbUnchecked);
    EXPECT_EQ(f.ChkVisu.Value(), vb::vbUnchecked);
    EXPECT_TRUE(f.KeyPreview());
    EXPECT_NEAR(f.Left() + f.Width() / 2, vb::ScreenWidth() / 2, 15);
    EXPECT_NEAR(f.Top() + f.Height() / 2, vb::ScreenHeight() / 2, 15);
    // The spouses, then each definition without its marker; nothing chosen.
    ASSERT_EQ(f.LstMotClé.ListCount(), 4);
    EXPECT_EQ(f.LstMotClé.List(0), Lire_Message(579));
    EXPECT_EQ(f.LstMotClé.List(1), "Profession");
    EXPECT_EQ(f.LstMotClé.List(3), "Surnom");
    EXPECT_EQ(f.LstMotClé.ListIndex(), -1);
    EXPECT_EQ(f.CboImprimante.Text(), "A");
    EXPECT_EQ(f.CboOrientation.Text(), "Portrait");
    EXPECT_EQ(f.CboPapier.Text(), kLettre);
    f.MnuAnnuler.Choose();
  }));
  EXPECT_TRUE(DemandeArret);
  EXPECT_EQ(FeuilletsHorizontaux, 99);
  EXPECT_EQ(FeuilletsVerticaux, 99);
  EXPECT_EQ(TaillePoliceMaxi, 9);
  // The load records the printer in effect even when the window is then cancelled; the end of a
  // job goes back to it.
  EXPECT_EQ(ImprimanteChoisie.DeviceName, "A");
}

// A number read from the options is shown with a blank in place of the plus sign, so 3 gives " 3"
// and -2 gives "-2"; validating must read that text back as the same number. The 99 and 9 put in
// for zeros carry no such blank.
TEST_F(OptionsGraphe, CountsAndSizeShowTheBlankOfTheirSignAndAnUnchangedValidationKeepsThem) {
  EXPECT_TRUE(Demander([&](FrmPrinter& f) {
    EXPECT_EQ(f.TxHorizon.Text(), " 3");
    EXPECT_EQ(f.TxVertical.Text(), "-2");
    EXPECT_EQ(f.TxMaxPolice.Caption(), " 12");
    f.MnuValider.Choose();
  }));
  EXPECT_FALSE(DemandeArret);
  // The chosen font is not installed: nothing selected, stored empty.
  EXPECT_EQ(Lire_Options(), (Options{3, -2, 12, 1, 0, 0, "", ""}));
}

TEST_F(OptionsGraphe, TheCallersProposalsReplaceTheCountsTheLoadShowed) {
  EXPECT_TRUE(Demander([&](FrmPrinter& f) { f.MnuValider.Choose(); },
                       [](FrmPrinter& f) {
                         // The proposals run after the load, so they find its count before
                         // replacing it.
                         EXPECT_EQ(f.TxHorizon.Text(), " 3");
                         f.TxHorizon.SetText("4");
                         f.TxVertical.SetText("7");
                       }));
  EXPECT_EQ(FeuilletsHorizontaux, 4);
  EXPECT_EQ(FeuilletsVerticaux, 7);
}

// From 12 one step gives 13, five more would reach 18 but stop at 15, and twelve down would reach
// 3 but stop at 5.
TEST_F(OptionsGraphe, TheSpinStepsFromTheSizeShownAndStaysWithin5And15) {
  EXPECT_TRUE(Demander([&](FrmPrinter& f) {
    f.UDMaxPolice.PressUp();
    EXPECT_EQ(f.TxMaxPolice.Caption(), "13");
    for (int i = 0; i < 5; ++i) f.UDMaxPolice.PressUp();
    EXPECT_EQ(f.TxMaxPolice.Caption(), "15");
    for (int i = 0; i < 12; ++i) f.UDMaxPolice.PressDown();
    EXPECT_EQ(f.TxMaxPolice.Caption(), "5");
    f.MnuValider.Choose();
  }));
  EXPECT_EQ(TaillePoliceMaxi, 5);
  // A size of 20 chosen in the report window steps down into the range.
  TaillePoliceMaxi = 20;
  Demander([&](FrmPrinter& f) {
    f.UDMaxPolice.PressUp();
    EXPECT_EQ(f.TxMaxPolice.Caption(), "15");
    f.MnuAnnuler.Choose();
  });
}

// A box left empty takes 1 in silence. A text whose leading number is zero or missing raises the
// message but stays as typed, while "0.4" passes because its value is not zero, although a
// validation rounds it to 0.
TEST_F(OptionsGraphe, ACountLeftEmptyBecomes1AndACountOfNoValueIsToldOnceAndKept) {
  struct Cas {
    const char* tape;
    bool message;
    const char* reste;
  };
  const Cas cas[] = {{"", false, "1"},     {"0", true, "0"},       {"abc", true, "abc"}, {"0.4", false, "0.4"},
                     {"-3", false, "-3"},  {"12ab", false, "12ab"}, {" 0 ", true, " 0 "}};
  Demander([&](FrmPrinter& f) {
    for (vb::TextBox* boite : {&f.TxHorizon, &f.TxVertical})
      for (const Cas& c : cas) {
        // Announced first, because the box comes up during LostFocus itself.
        if (c.message) messages_.ExpectMsgBox(Lire_Message(586), vb::vbOK);
        boite->SetText(c.tape);
        boite->LostFocus();
        EXPECT_EQ(boite->Text(), c.reste) << boite->Name() << " '" << c.tape << "'";
        EXPECT_TRUE(messages_.AllUsed()) << c.tape;
      }
    f.MnuAnnuler.Choose();
  });
  ASSERT_FALSE(messages_.asked().empty());
  EXPECT_EQ(messages_.asked().back().buttons, vb::vbOKOnly);
  EXPECT_EQ(messages_.asked().back().title, vb::AppTitle());
}

TEST_F(OptionsGraphe, ZeroTypedAndTabbedAwayIsToldOnceAndValidatesAsZero) {
  Demander([&](FrmPrinter& f) {
    // The window has to be active for SetFocus and the Tab key to move the focus.
    QApplication::setActiveWindow(f.window());
    f.TxHorizon.SetFocus();
    ASSERT_EQ(f.ActiveControl(), &f.TxHorizon) << "the offscreen window takes the focus";
    EXPECT_EQ(f.TxHorizon.SelLength(), static_cast<long>(f.TxHorizon.Text().size())) << "entering selects all";
    f.TxHorizon.SetText("0");
    messages_.ExpectMsgBox(Lire_Message(586), vb::vbOK);
    Touche(f.TxHorizon, Qt::Key_Tab);
    EXPECT_EQ(f.ActiveControl(), &f.TxVertical);
    // One box for the Tab; none is announced for the validation, which writes the 0 as it stands.
    EXPECT_EQ(messages_.MsgBoxPrompts().size(), 1u);
    f.MnuValider.Choose();
  });
  EXPECT_EQ(FeuilletsHorizontaux, 0);
}

// Blanks are skipped and the number ends at the first character that cannot belong to it: "1 5"
// gives 15, and "2,5" gives 2 as the comma is no decimal sign. Halves go to the even neighbour, so
// 2.5 gives 2 and 3.5 gives 4.
TEST_F(OptionsGraphe, CountsValidateAsTheirLeadingNumberRoundedHalvesToEven) {
  struct Cas {
    const char* texte;
    int16_t valeur;
  };
  const Cas cas[] = {{"2.5", 2}, {"3.5", 4}, {"12ab", 12}, {"0.4", 0}, {"abc", 0},
                     {"1 5", 15}, {" 7", 7},  {"-2.5", -2}, {"2,5", 2}};
  for (const Cas& c : cas) {
    Valider_Avec(c.texte, c.texte);
    EXPECT_EQ(FeuilletsHorizontaux, c.valeur) << c.texte;
    EXPECT_EQ(FeuilletsVerticaux, c.valeur) << c.texte;
  }
}

TEST_F(OptionsGraphe, ACountBeyond16BitsFailsTheValidationWithTheOverflowErrorAndTheWindowStaysOpen) {
  EXPECT_TRUE(Demander([&](FrmPrinter& f) {
    // 40000 is above 32767, the largest int16_t. The horizontal count is converted first, so the
    // error comes before the vertical count is written or the printer applied.
    f.TxHorizon.SetText("40000");
    messages_.ExpectMsgBox("Erreur d'exécution 6", vb::vbOK);
    f.MnuValider.Choose();
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(FeuilletsVerticaux, kAvant.verticaux) << "the options after the count are not written";
    EXPECT_EQ(vb::Printer().DeviceName(), "A");
    // The lowest int16_t still passes, and the window left open lets the same call end with a
    // validation.
    f.TxHorizon.SetText("-32768");
    f.MnuValider.Choose();
  }));
  EXPECT_EQ(FeuilletsHorizontaux, -32768);
}

// Enter validates without the focus leaving the control, so a 0 typed in the box raises no message
// and is written.
TEST_F(OptionsGraphe, EnterValidatesAtOnceFromAnyControlWithTheTextsAsTyped) {
  const std::vector<std::function<vb::Control&(FrmPrinter&)>> controles = {
      [](FrmPrinter& f) -> vb::Control& { return f.TxHorizon; },
      [](FrmPrinter& f) -> vb::Control& { return f.LstMotClé; },
      [](FrmPrinter& f) -> vb::Control& { return f.CboImprimante; },
      [](FrmPrinter& f) -> vb::Control& { return f.ChkVisu; },
  };
  for (size_t i = 0; i < controles.size(); ++i) {
    // With kAvant back, the count has to go from 3 to 0 and the dates from 0 to 1, so both checks
    // prove a validation.
    Poser_Options(kAvant);
    EXPECT_TRUE(Demander([&](FrmPrinter& f) {
      vb::Control& c = controles[i](f);
      QApplication::setActiveWindow(f.window());
      c.SetFocus();
      f.TxHorizon.SetText("0");  // no check: no message
      Touche(c, Qt::Key_Return, QStringLiteral("\r"));
    })) << i;
    EXPECT_EQ(FeuilletsHorizontaux, 0) << i;
    EXPECT_EQ(ImprDates, 1) << i;
  }
}

// Entry 0 gives the marker # of the spouses, entry n the marker of definition n, and no selection
// an empty string.
TEST_F(OptionsGraphe, TheDataItemIsTheSpousesNothingOrTheMarkerOfTheDefinitionChosen) {
  struct Cas {
    int entree;
    const char* marque;
  };
  const Cas cas[] = {{-1, ""}, {0, "#"}, {3, "@"}, {1, "$"}, {2, "~"}};
  for (const Cas& c : cas) {
    // A marker outside the cases, so that the empty result of no selection also proves a write.
    MarqueDonnee = "?";
    Demander([&](FrmPrinter& f) {
      f.LstMotClé.SetListIndex(c.entree);
      f.MnuValider.Choose();
    });
    EXPECT_EQ(MarqueDonnee, c.marque) << c.entree;
  }
}

TEST_F(OptionsGraphe, TheBoxesSetDatesColourAndPreviewAndEachOpeningStartsCleared) {
  Demander([&](FrmPrinter& f) {
    f.Chx_Date.SetValue(vb::vbUnchecked);
    f.ChkCouleur.SetValue(vb::vbChecked);
    f.ChkVisu.SetValue(vb::vbChecked);
    f.MnuValider.Choose();
  });
  EXPECT_EQ(ImprDates, 0);
  EXPECT_EQ(ImprCouleurs, 1);
  EXPECT_EQ(Apercu, 1);
  // The second opening shows the boxes in their starting state while the options keep the earlier
  // validation: the window does not read these options back.
  Demander([&](FrmPrinter& f) {
    EXPECT_EQ(f.Chx_Date.Value(), vb::vbChecked);
    EXPECT_EQ(f.ChkCouleur.Value(), vb::vbUnchecked);
    EXPECT_EQ(f.ChkVisu.Value(), vb::vbUnchecked);
    EXPECT_EQ(f.LstMotClé.ListIndex(), -1);
    f.MnuAnnuler.Choose();
  });
  EXPECT_EQ(ImprCouleurs, 1) << "kept until the next validation";
  EXPECT_EQ(Apercu, 1);
}

TEST_F(OptionsGraphe, CancelTheCloseBoxOrNoAnswerChangeNoOptionNorThePrinterAndStop) {
  const std::vector<std::pair<const char*, std::function<void(FrmPrinter&)>>> fermetures = {
      {"MnuAnnuler", [](FrmPrinter& f) { f.MnuAnnuler.Choose(); }},
      {"the close box", [](FrmPrinter& f) { f.Unload(vb::vbFormControlMenu); }},
      {"hidden", [](FrmPrinter& f) { f.Hide(); }},
  };
  for (const auto& [nom, fermer] : fermetures) {
    Poser_Options(kAvant);
    EXPECT_FALSE(Demander([&](FrmPrinter& f) {
      // Boxes, list, counts, size, font and printer are changed before the window closes, so that
      // a setting applied too early would show.
      f.Chx_Date.SetValue(vb::vbUnchecked);
      f.ChkCouleur.SetValue(vb::vbChecked);
      f.ChkVisu.SetValue(vb::vbChecked);
      f.LstMotClé.SetListIndex(2);
      f.TxHorizon.SetText("5");
      f.TxVertical.SetText("6");
      f.UDMaxPolice.PressDown();
      f.LDPolice.SetListIndex(0);
      Choisir(f.CboImprimante, "B");
      Choisir(f.CboOrientation, "Portrait");
      Choisir(f.CboPapier, kLettre);
      fermer(f);
    })) << nom;
    EXPECT_TRUE(DemandeArret) << nom;
    // The load gave the font its default; nothing else moved.
    Options attendues = kAvant;
    // The font is taken as found, since the load itself changed it; the other seven fields still
    // have to equal kAvant.
    attendues.police = NomPolice;
    EXPECT_EQ(Lire_Options(), attendues) << nom;
    EXPECT_EQ(vb::Printer().DeviceName(), "A") << nom;
    EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORPortrait) << nom;
  }
}

// Going from B to A and back shows the set-up of the printer chosen each time. The orientation is
// then set to Portrait against B's own, while the paper is left alone, so the job gets B's A4 in
// portrait.
TEST_F(OptionsGraphe, APrinterChosenShowsItsOwnSetUpAndIsCurrentForOneJob) {
  EXPECT_TRUE(Demander([&](FrmPrinter& f) {
    Choisir(f.CboImprimante, "B");
    EXPECT_EQ(f.CboOrientation.Text(), "Paysage");
    EXPECT_EQ(f.CboPapier.Text(), kA4);
    Choisir(f.CboImprimante, "A");
    EXPECT_EQ(f.CboOrientation.Text(), "Portrait");
    Choisir(f.CboImprimante, "B");
    Choisir(f.CboOrientation, "Portrait");
    f.MnuValider.Choose();
  }));
  EXPECT_EQ(vb::Printer().DeviceName(), "B");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORPortrait);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSA4);
  vb::Printer().SetOutputFile(dossier.File("graphe.pdf"));
  // A page is begun on B before the job is ended; the end brings back A and its letter paper.
  Impression_EntetePage("Graphe");
  Terminer_Impression();
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSLetter);
}

TEST_F(OptionsGraphe, TheDataItemListHasTheFocusAndTheKeyboardOrderGoesDownToThePrinter) {
  Demander([&](FrmPrinter& f) {
    EXPECT_EQ(f.ActiveControl(), &f.LstMotClé);
    const std::vector<vb::Control*> ordre = {&f.LstMotClé,   &f.ChkVisu,  &f.ChkCouleur,
                                             &f.Chx_Date,    &f.TxHorizon, &f.TxVertical,
                                             &f.LDPolice,    &f.CboOrientation, &f.CboPapier,
                                             &f.CboImprimante};
    // The focus chain is a ring that may also hold widgets outside the list, so the walk keeps the
    // known ones in the order met and stops when back at the start or when ten are found.
    std::vector<vb::Control*> vus;
    QWidget* w = f.LstMotClé.widget();
    do {
      for (vb::Control* c : ordre)
        if (c->widget() == w) vus.push_back(c);
      w = w->nextInFocusChain();
    } while (w != f.LstMotClé.widget() && vus.size() < ordre.size());
    EXPECT_EQ(vus, ordre);
    f.MnuAnnuler.Choose();
  });
}

TEST_F(OptionsGraphe, HelpLinesOfTheCountsTheSizeTheDatesAndTheDataItem) {
  Demander([&](FrmPrinter& f) {
    const std::pair<vb::Control*, int32_t> cas[] = {{&f.TxHorizon, 1156}, {&f.TxMaxPolice, 1157},
                                                   {&f.TxVertical, 1159}, {&f.Chx_Date, 1165},
                                                   {&f.LstMotClé, 1166}};
    for (const auto& [c, message] : cas) {
      EXPECT_EQ(Survoler(*c), Lire_Message(message)) << c->Name();
      EXPECT_EQ(c->ToolTipText(), Lire_Message(message)) << c->Name();
    }
    // Forgets the last line, so that the empty result belongs to ChkCouleur, which has no help
    // line.
    aide_.clear();
    EXPECT_EQ(Survoler(f.ChkCouleur), "");
    f.MnuAnnuler.Choose();
  });
}

}  // namespace
