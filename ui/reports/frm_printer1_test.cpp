/*
 * Drives the print options window through its whole protocol and compares the global report
 * options with the expected ones. The fixture keeps the options it finds, replaces them with known
 * values and puts them back afterwards. A test hands Demander a lambda that plays the user on the
 * open window and ends by validating, cancelling, closing or hiding it. Checks on the controls sit
 * inside that lambda, while checks on the options and the current printer mostly follow once the
 * call has returned.
 */
#include "ui/reports/frm_printer1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/report_options.h"
#include "reports/print/r1fiche.h"
#include "ui/reports/options_test_support.h"
#include "ui/texts/traduire_feuille.h"

namespace {

using options_test::kA4;
using options_test::kLettre;

// The report options the window writes, to compare before and after.
struct Options {
  // The order of the fields is that of the braced lists in Lire_Options and kAvant; swapping two
  // int16_t fields would compile and mix up the options.
  int16_t conjoints, evenements, documents, rapide, rtf, html, site;
  std::array<int16_t, 8> items;
  std::string police;
  bool operator==(const Options&) const = default;
};
Options Lire_Options() {
  return {FichesConjoints,
          FichesEvenements,
          FichesDocuments,
          ListeRapide,
          SortieRtf,
          SortieHtml,
          ModeSite,
          {ImprParents, ImprEnfants, ImprConjoints, ImprTexte, ImprLiens, ImprDocuments, ImprEvenements, ImprFratrie},
          NomPolice};
}
// Writes back what Lire_Options read; the item pointers follow the same order as its list.
void Poser_Options(const Options& o) {
  FichesConjoints = o.conjoints;
  FichesEvenements = o.evenements;
  FichesDocuments = o.documents;
  ListeRapide = o.rapide;
  SortieRtf = o.rtf;
  SortieHtml = o.html;
  ModeSite = o.site;
  int16_t* items[] = {&ImprParents, &ImprEnfants,   &ImprConjoints,  &ImprTexte,
                      &ImprLiens,   &ImprDocuments, &ImprEvenements, &ImprFratrie};
  for (size_t i = 0; i < 8; ++i) *items[i] = o.items[i];
  NomPolice = o.police;
}

// What the previous report left: every variable away from what a validation
// of the design state writes.
const Options kAvant = {0, 0, 0, 0, 0, 0, 7, {0, 1, 0, 1, 0, 1, 0, 1}, "Ancienne"};

class OptionsImpression : public options_test::FenetreOptionsTest {
 protected:
  void SetUp() override {
    FenetreOptionsTest::SetUp();
    // The options are saved before kAvant overwrites them, otherwise TearDown would put kAvant
    // back and leak it into later tests.
    sauvees_ = Lire_Options();
    Poser_Options(kAvant);
  }
  // Undoes SetUp in reverse: the options first, the base fixture last.
  void TearDown() override {
    Poser_Options(sauvees_);
    FenetreOptionsTest::TearDown();
  }

  // The protocol, the window answered by `reponse` as the user would.
  bool Demander(const std::function<void(FrmPrinter1&)>& reponse,
                const std::function<void(FrmPrinter1&)>& preReglages = {}) {
    return Repondre<FrmPrinter1>(Demander_OptionsImpression, "FrmPrinter1", reponse, preReglages);
  }

 private:
  Options sauvees_{};
};

// The checks run inside the answer, after the load, so the captions seen are the translated ones
// and not those set by the constructor.
TEST_F(OptionsImpression, ItOpensInItsDesignStateWithItsFrenchTextsCentredOnTheScreen) {
  Demander([&](FrmPrinter1& f) {
    EXPECT_EQ(f.Caption(), Lire_Message(213));
    EXPECT_TRUE(f.OptFormat(0).Value());
    EXPECT_TRUE(f.Chx_Liste(1).Value());
    EXPECT_EQ(f.Chx_Liste(1).Caption(), "Fiches complètes");
    EXPECT_FALSE(f.Cdr_Fiche.Visible());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.Chx_Données(i).Value(), vb::vbChecked) << i;
    EXPECT_EQ(f.Chx_Données(6).Caption(), Lire_Message(643));
    for (vb::CheckBox* c : {&f.Chx_Conjoint, &f.Chx_Evt, &f.Chx_Doc}) EXPECT_EQ(c->Value(), vb::vbUnchecked);
    EXPECT_EQ(f.OptFormat(3).Caption(), Lire_Message(949));
    EXPECT_EQ(f.OptFormat(1).Caption(), "RTF");
    EXPECT_EQ(f.MnuValider.Caption(), Lire_Message(222));
    EXPECT_EQ(f.CboImprimante.Text(), "A");
    EXPECT_EQ(f.CboPapier.Text(), kLettre);
    EXPECT_NEAR(f.Left() + f.Width() / 2, vb::ScreenWidth() / 2, 15);
    EXPECT_NEAR(f.Top() + f.Height() / 2, vb::ScreenHeight() / 2, 15);
    // Only "Fiches partielles" shows the data items.
    f.Chx_Liste(2).SetValue(true);
    EXPECT_TRUE(f.Cdr_Fiche.Visible());
    f.Chx_Liste(0).SetValue(true);
    EXPECT_FALSE(f.Cdr_Fiche.Visible());
    // Back to the partial sheets first, so that the items are visible and choosing element 1 has
    // something to hide.
    f.Chx_Liste(2).SetValue(true);
    f.Chx_Liste(1).SetValue(true);
    EXPECT_FALSE(f.Cdr_Fiche.Visible());
    f.MnuAnnuler.Choose();
  });
}

// Three boxes are cleared in each case, yet only the partial sheets read them: complete sheets
// give eight ones, and the quick list keeps the items of kAvant.
TEST_F(OptionsImpression, TheSheetContentSetsTheDataItemsAsTheChoiceSays) {
  struct Cas {
    const char* nom;
    int liste;
    int16_t rapide;
    std::array<int16_t, 8> items;
  };
  // The hidden boxes show Parents, Conjoints and Fratrie cleared.
  const Cas cas[] = {
      {"complete sheets", 1, 0, {1, 1, 1, 1, 1, 1, 1, 1}},
      {"quick list", 0, 1, kAvant.items},
      {"partial sheets", 2, 0, {0, 1, 0, 1, 1, 1, 1, 0}},
  };
  for (const Cas& c : cas) {
    // Set again for each case, since the quick list must find the items of kAvant and not those
    // the case before wrote.
    Poser_Options(kAvant);
    EXPECT_TRUE(Demander([&](FrmPrinter1& f) {
      for (int i : {0, 2, 7}) f.Chx_Données(i).SetValue(vb::vbUnchecked);
      f.Chx_Liste(c.liste).SetValue(true);
      f.MnuValider.Choose();
    })) << c.nom;
    const Options o = Lire_Options();
    EXPECT_EQ(o.rapide, c.rapide) << c.nom;
    EXPECT_EQ(o.items, c.items) << c.nom;
    EXPECT_FALSE(DemandeArret);
  }
}

// ModeSite across the sequence: the site sets 1, RTF keeps it, one HTML file sets 0, the printer
// keeps 0, the site sets 1 again and the printer keeps it.
TEST_F(OptionsImpression, TheOutputSetsTheOutputFlagsAndTheSiteModeOnlyForHtml) {
  struct Cas {
    int format;
    int16_t rtf, html, site;
  };
  // In order: each validation starts from what the previous one left.
  const Cas cas[] = {{3, 0, -1, 1}, {1, -1, 0, 1}, {2, 0, -1, 0}, {0, 0, 0, 0}, {3, 0, -1, 1}, {0, 0, 0, 1}};
  for (const Cas& c : cas) {
    Demander([&](FrmPrinter1& f) {
      f.OptFormat(c.format).SetValue(true);
      f.MnuValider.Choose();
    });
    EXPECT_EQ(SortieRtf, c.rtf) << c.format;
    EXPECT_EQ(SortieHtml, c.html) << c.format;
    EXPECT_EQ(ModeSite, c.site) << c.format;
  }
}

// The presets run before the answer, which sees their captions and ticks; validating without
// touching the boxes must then write them.
TEST_F(OptionsImpression, TheExtraSheetsAndTheFontAreWrittenAndTheCallersPresetsShow) {
  const bool valide = Demander(
      [&](FrmPrinter1& f) {
        EXPECT_FALSE(f.Chx_Conjoint.Visible());
        EXPECT_EQ(f.Chx_Evt.Caption(), "Participants");
        EXPECT_EQ(f.Chx_Evt.Value(), vb::vbChecked);
        EXPECT_EQ(f.Chx_Doc.Value(), vb::vbChecked);
        ASSERT_GT(f.LDPolice.ListCount(), 0);
        f.LDPolice.SetListIndex(0);
        f.MnuValider.Choose();
      },
      [](FrmPrinter1& f) {
        f.Chx_Conjoint.SetVisible(false);
        f.Chx_Conjoint.SetValue(vb::vbChecked);  // hidden, still read
        f.Chx_Evt.SetCaption("Participants");
        f.Chx_Evt.SetValue(vb::vbChecked);
        f.Chx_Doc.SetValue(vb::vbChecked);
      });
  EXPECT_TRUE(valide);
  EXPECT_EQ(FichesConjoints, 1);
  EXPECT_EQ(FichesEvenements, 1);
  EXPECT_EQ(FichesDocuments, 1);
  // Installed fonts differ between machines, so the name is checked just for having replaced the
  // old one and for not being empty.
  EXPECT_NE(NomPolice, kAvant.police);
  EXPECT_FALSE(NomPolice.empty());
}

TEST_F(OptionsImpression, EnterValidatesFromAnyControl) {
  const std::vector<std::function<vb::Control&(FrmPrinter1&)>> controles = {
      [](FrmPrinter1& f) -> vb::Control& { return f.CboImprimante; },
      [](FrmPrinter1& f) -> vb::Control& { return f.LDPolice; },
      [](FrmPrinter1& f) -> vb::Control& { return f.Chx_Evt; },
      [](FrmPrinter1& f) -> vb::Control& { return f.OptFormat(2); },
  };
  for (size_t i = 0; i < controles.size(); ++i) {
    Poser_Options(kAvant);
    EXPECT_TRUE(Demander([&](FrmPrinter1& f) {
      // The key press goes straight to the widget of the control, which need not have the focus,
      // and is handled before sendEvent returns.
      QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(controles[i](f).widget(), &entree);
    })) << i;
    EXPECT_EQ(ListeRapide, 0) << i;  // the complete sheets of the design state
    // ImprParents is 0 in kAvant, so the 1 proves that a validation took place.
    EXPECT_EQ(ImprParents, 1) << i;
  }
}

// Hiding the window without a command counts as a refusal as well: the call returns false and
// DemandeArret is set.
TEST_F(OptionsImpression, CancelTheCloseBoxOrNoAnswerChangeNothingAndStop) {
  const std::vector<std::pair<const char*, std::function<void(FrmPrinter1&)>>> fermetures = {
      {"MnuAnnuler", [](FrmPrinter1& f) { f.MnuAnnuler.Choose(); }},
      {"the close box", [](FrmPrinter1& f) { f.Unload(vb::vbFormControlMenu); }},
      {"hidden", [](FrmPrinter1& f) { f.Hide(); }},
  };
  for (const auto& [nom, fermer] : fermetures) {
    Poser_Options(kAvant);
    EXPECT_FALSE(Demander([&](FrmPrinter1& f) {
      // The controls are moved away from their opening state first, so that an option written by
      // mistake would show.
      f.OptFormat(1).SetValue(true);
      f.Chx_Liste(0).SetValue(true);
      f.Chx_Doc.SetValue(vb::vbChecked);
      fermer(f);
    })) << nom;
    EXPECT_TRUE(DemandeArret) << nom;
    EXPECT_EQ(Lire_Options(), kAvant) << nom;
  }
}

TEST_F(OptionsImpression, APrintedChoiceLastsForOneJobAndTheNextLoadShowsThePrinterInEffect) {
  Demander([&](FrmPrinter1& f) {
    Choisir(f.CboImprimante, "A");
    Choisir(f.CboImprimante, "B");
    // Choosing a printer brings up its own orientation, here landscape for B.
    EXPECT_EQ(f.CboOrientation.Text(), "Paysage");
    Choisir(f.CboOrientation, "Paysage");
    Choisir(f.CboPapier, kA4);
    f.MnuValider.Choose();
  });
  EXPECT_EQ(SortieRtf, 0);
  EXPECT_EQ(SortieHtml, 0);
  EXPECT_EQ(vb::Printer().DeviceName(), "B");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORLandscape);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSA4);
  // The job, then its end as the callers end it.
  vb::Printer().SetOutputFile(dossier.File("liste.pdf"));
  // A page header stands for the job on B; ending it brings back A with its portrait letter
  // set-up, which the next opening must show.
  Impression_EntetePage("Liste");
  Terminer_Impression();
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORPortrait);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSLetter);
  Demander([&](FrmPrinter1& f) {
    EXPECT_EQ(f.CboImprimante.Text(), "A");
    EXPECT_EQ(f.CboOrientation.Text(), "Portrait");
    f.MnuAnnuler.Choose();
  });

  // A report that left B current (the report window restores nothing): the
  // next load shows B and records it as the saved state.
  vb::SetPrinter({"B", vb::vbPRORLandscape, vb::vbPRPSA4});
  Demander([&](FrmPrinter1& f) {
    EXPECT_EQ(f.CboImprimante.Text(), "B");
    f.MnuAnnuler.Choose();
  });
  EXPECT_EQ(ImprimanteChoisie.DeviceName, "B");
}

TEST_F(OptionsImpression, APrinterGoneBeforeTheValidationLeavesTheCurrentOneAndStillMeansThePrinter) {
  Poser_Options(kAvant);
  // Starts as RTF, so that the 0 below shows the printer output was still chosen although B no
  // longer exists at the validation.
  SortieRtf = -1;
  EXPECT_TRUE(Demander([&](FrmPrinter1& f) {
    Choisir(f.CboImprimante, "B");
    // The list is replaced while the window still shows B, so the name chosen matches no printer
    // when it is applied.
    vb::SetStandInPrinters({{"A", vb::vbPRORPortrait, vb::vbPRPSLetter}});
    f.MnuValider.Choose();
  }));
  EXPECT_EQ(SortieRtf, 0);
  EXPECT_EQ(SortieHtml, 0);
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSLetter);
}

TEST_F(OptionsImpression, HelpLinesOfTheContentChoicesAndTheItems) {
  Demander([&](FrmPrinter1& f) {
    // The opening state hides the data items, so they are shown before two of them are hovered.
    f.Chx_Liste(2).SetValue(true);
    const std::pair<vb::Control*, int32_t> cas[] = {{&f.Chx_Liste(0), 1137}, {&f.Chx_Liste(1), 1138},
                                                   {&f.Chx_Liste(2), 1139}, {&f.Chx_Evt, 1162},
                                                   {&f.Chx_Données(0), 1141}, {&f.Chx_Données(7), 1141}};
    for (const auto& [c, message] : cas) EXPECT_EQ(Survoler(*c), Lire_Message(message)) << c->Name();
    // Dropped so that a line left by the controls above cannot pass for one of Chx_Doc, which has
    // none.
    aide_.clear();
    EXPECT_EQ(Survoler(f.Chx_Doc), "");
    f.MnuAnnuler.Choose();
  });
}

}  // namespace
