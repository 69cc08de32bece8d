#include "ui/reports/panneau_imprimante.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QProcess>

#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/print_surface.h"
#include "common/printer_choice.h"
#include "common/report_options.h"
#include "platform/cp1252.h"
#include "platform/draw/printer.h"
#include "platform/draw/surface.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"
#include "testing/test_folder.h"
#include "ui/pickers/frm_texte.h"

namespace {

// A print option window as far as the panel goes: its four lists, its font
// frame and the report chooser's three date-symbol boxes.
struct FenetreAvecPanneau {
  // Declaration order matters: the controls are built on the form and the panel on the controls,
  // and destruction runs the other way, so the panel goes before the controls it refers to.
  vb::Form fenetre{"FrmPrinter1"};
  vb::ComboBox CboImprimante{fenetre, "CboImprimante", -1, 2};
  vb::ComboBox CboOrientation{fenetre, "CboOrientation", -1, 2};
  vb::ComboBox CboPapier{fenetre, "CboPapier", -1, 2};
  vb::Frame Frame3D1{fenetre, "Frame3D1"};
  vb::ComboBox LDPolice{fenetre, "LDPolice", -1, 2};
  vb::TextBox TxtAbnaiss{fenetre, "TxtAbnaiss"};
  vb::TextBox TxtAbMariage{fenetre, "TxtAbMariage"};
  PanneauImprimante panneau{CboImprimante, CboOrientation, CboPapier, LDPolice, Frame3D1,
                            {&TxtAbnaiss, &TxtAbMariage}};

  void Charger() { panneau.Remplir_PanneauImprimante(); }
  // Selecting the entry raises Click, so the panel reacts as to a user's pick. A missing text
  // records a failure but lets the test go on.
  void Choisir(vb::ComboBox& liste, const std::string& texte) {
    for (int i = 0; i < liste.ListCount(); ++i) {
      if (liste.List(i) == texte) {
        liste.SetListIndex(i);
        return;
      }
    }
    ADD_FAILURE() << "no entry " << texte;
  }
};

// Compared as whole strings with the panel's own labels, so both must match to the character.
const char kLettre[] = "Lettre US (21,59 x 27,94 cm)";
const char kA4[] = "A4 (21 x 29,7 cm)";

class PanneauImprimanteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vb::SetStandInPrinters({{"A", vb::vbPRORPortrait, vb::vbPRPSLetter},
                            {"B", vb::vbPRORLandscape, vb::vbPRPSA4}});
    // The font settings are overwritten by some tests, so they are copied here and restored in
    // TearDown to keep the tests independent of their order.
    policesAvant_ = ListePolices;
    nomPoliceAvant_ = NomPolice;
    typeAvant_ = TypePresentation;
    policeNiveauAvant_ = PoliceNiveau;
  }
  void TearDown() override {
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    ImprimanteChoisie = {};
    ListePolices = policesAvant_;
    NomPolice = nomPoliceAvant_;
    TypePresentation = typeAvant_;
    PoliceNiveau = policeNiveauAvant_;
  }

  // Returns the "Page size:" line that pdfinfo prints for the file. When the tool does not finish
  // or the line is missing, the text returned says so or holds the whole output, so the failing
  // assertion shows the cause.
  static std::string PageDuPdf(const std::string& chemin) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {Q(chemin)});
    if (!info.waitForFinished(30000)) return "pdfinfo did not finish";
    std::string texte = info.readAllStandardOutput().toStdString();
    std::size_t debut = texte.find("Page size:");
    return debut == std::string::npos ? texte : texte.substr(debut, texte.find('\n', debut) - debut);
  }

  testing_support::TestFolder dossier_;
  std::vector<std::string> policesAvant_;
  std::string nomPoliceAvant_;
  int16_t typeAvant_ = 0;
  std::array<std::string, 5> policeNiveauAvant_;
};

TEST_F(PanneauImprimanteTest, LoadShowsTheCurrentPrinterAndRecordsItAsTheSavedState) {
  FenetreAvecPanneau f;
  f.Charger();
  ASSERT_EQ(f.CboImprimante.ListCount(), 3);
  EXPECT_EQ(f.CboImprimante.List(0), "A");
  EXPECT_EQ(f.CboImprimante.List(1), "B");
  EXPECT_EQ(f.CboImprimante.List(2), vb::PdfPrinterName());
  EXPECT_EQ(f.CboImprimante.Text(), "A");
  EXPECT_EQ(f.CboOrientation.Text(), "Portrait");
  EXPECT_EQ(f.CboPapier.Text(), kLettre);
  EXPECT_EQ(ImprimanteChoisie.DeviceName, "A");
  EXPECT_EQ(OrientationImpression, vb::vbPRORPortrait);
  EXPECT_EQ(FormatPapier, vb::vbPRPSLetter);

  // Picking B shows its own orientation and paper; without applying, the
  // printer stays as it was.
  f.Choisir(f.CboImprimante, "B");
  EXPECT_EQ(f.CboOrientation.Text(), "Paysage");
  EXPECT_EQ(f.CboPapier.Text(), kA4);
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORPortrait);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSLetter);
}

// Follows one whole job: load records A, applying makes B current, the page is printed, and
// Selectionner_Imprimante goes back to A from the saved state.
TEST_F(PanneauImprimanteTest, AppliedChoiceLastsForOneJobWhenTheSavedStateIsRestored) {
  FenetreAvecPanneau f;
  f.Charger();
  f.Choisir(f.CboImprimante, "B");
  f.panneau.Appliquer_PanneauImprimante();
  EXPECT_EQ(vb::Printer().DeviceName(), "B");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORLandscape);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSA4);
  EXPECT_EQ(ImprimanteChoisie.DeviceName, "A");  // validation keeps the saved state

  // The job prints on B in landscape A4.
  const std::string chemin = dossier_.File("b.pdf");
  vb::Printer().SetOutputFile(chemin);
  SurfaceImpression().Print("Fiche individuelle");
  SurfaceImpression().EndDoc();
  // Runs after EndDoc, so the finished page is still B's while the printer is A again.
  Selectionner_Imprimante();
  // A4 is 297 x 210 mm, or about 842 x 595 points at 72 to the inch; the larger number first shows
  // the landscape page.
  EXPECT_THAT(PageDuPdf(chemin), ::testing::HasSubstr("842 x 595"));
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORPortrait);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSLetter);

  FenetreAvecPanneau suivante;
  suivante.Charger();
  EXPECT_EQ(suivante.CboImprimante.Text(), "A");
}

TEST_F(PanneauImprimanteTest, WithoutRestoringThePrinterChosenStaysAndTheNextLoadRecordsIt) {
  FenetreAvecPanneau f;
  f.Charger();
  f.Choisir(f.CboImprimante, "B");
  // Has to come after picking B, because that pick resets the orientation list to B's own
  // landscape.
  f.Choisir(f.CboOrientation, "Portrait");
  f.panneau.Appliquer_PanneauImprimante();
  vb::Printer().SetOutputFile(dossier_.File("rapport.pdf"));
  SurfaceImpression().Print("Rapport");
  SurfaceImpression().EndDoc();

  FenetreAvecPanneau suivante;
  suivante.Charger();
  EXPECT_EQ(suivante.CboImprimante.Text(), "B");
  // Proves that the fill puts the current printer's orientation over the one the Click of the
  // printer list has just shown.
  EXPECT_EQ(suivante.CboOrientation.Text(), "Portrait");  // the current printer's, not B's own
  EXPECT_EQ(ImprimanteChoisie.DeviceName, "B");
  EXPECT_EQ(OrientationImpression, vb::vbPRORPortrait);
  EXPECT_EQ(FormatPapier, vb::vbPRPSA4);
}

TEST_F(PanneauImprimanteTest, RefusedPaperOrVanishedPrinterLeaveThePrinterAsItWas) {
  FenetreAvecPanneau f;
  f.Charger();
  // No fixed paper for a user size: the orientation applies, the paper stays.
  f.Choisir(f.CboImprimante, "B");
  // This entry carries code 256, which the printer refuses with a runtime error; the panel catches
  // it after the orientation has been set.
  f.Choisir(f.CboPapier, "Défini par l'utilisateur");
  f.panneau.Appliquer_PanneauImprimante();
  EXPECT_EQ(vb::Printer().DeviceName(), "B");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORLandscape);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSA4);

  // A printer removed while the window was open: nothing changes.
  vb::SetStandInPrinters({{"C", vb::vbPRORPortrait, vb::vbPRPSA3}});
  // A is made current although the collection now holds C. The window still shows B, which is no
  // longer found, so the A4 picked next must not reach A.
  vb::SetPrinter({"A", vb::vbPRORPortrait, vb::vbPRPSLetter});
  f.Choisir(f.CboPapier, kA4);
  f.panneau.Appliquer_PanneauImprimante();
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSLetter);
}

TEST_F(PanneauImprimanteTest, PaperListKeepsItsLabelsAndCodes) {
  FenetreAvecPanneau f;
  f.Charger();
  ASSERT_EQ(f.CboPapier.ListCount(), 42);
  struct Entree {
    int entree;  // from 1, as the list is numbered
    const char* libelle;
    int code;
  };
  // Samples the places where a label or code is easily damaged: the blank at the end of entry 4,
  // the double blank in entry 20, and entries 28 to 30, whose codes run 29, 30, 28.
  const Entree entrees[] = {
      {1, kLettre, 1},
      {3, "Tabloïd US (27,94 x 43,18 cm)", 3},
      {4, "Ledger US (43,18 x 27,94 cm) ", 4},
      {5, "Legal US (21,59 x 35,56 cm)", 5},
      {9, kA4, 9},
      {20, "Enveloppe US  # 10 (10,48 x 24,13 cm)", 20},
      {27, "Enveloppe DL (11 x 22 cm)", 27},
      {28, "Enveloppe C3 (32,4 x 45,8 cm)", 29},
      {29, "Enveloppe C4 (22,9 x 32,4 cm)", 30},
      {30, "Enveloppe C5 (16,2 x 22,9 cm)", 28},
      {31, "Enveloppe C6 (11,4 x 16,2 cm)", 31},
      {41, "Fanfold German Legal (21,59 x 33,02 cm)", 41},
      {42, "Défini par l'utilisateur", 256},
  };
  for (const Entree& e : entrees) {
    EXPECT_EQ(f.CboPapier.List(e.entree - 1), e.libelle) << "entry " << e.entree;
    EXPECT_EQ(f.CboPapier.ItemData(e.entree - 1), e.code) << "entry " << e.entree;
  }
  // Every other entry carries its own position as its code.
  for (int i = 0; i < 41; ++i) {
    // Indexes 27 to 29 are the C3, C4 and C5 envelopes checked above; the loop stops before index
    // 41, whose code is 256.
    if (i >= 27 && i <= 29) continue;
    EXPECT_EQ(f.CboPapier.ItemData(i), i + 1) << "entry " << i + 1;
  }
  EXPECT_EQ(f.CboOrientation.ItemData(0), vb::vbPRORPortrait);
  EXPECT_EQ(f.CboOrientation.ItemData(1), vb::vbPRORLandscape);
}

TEST_F(PanneauImprimanteTest, CurrentPaperSelectsItsEntryOrNone) {
  struct Cas {
    int papier;
    const char* attendu;  // "" no selection
  };
  const Cas cas[] = {
      {vb::vbPRPSUser, "Défini par l'utilisateur"},
      {28, "Enveloppe C5 (16,2 x 22,9 cm)"},
      {70, ""},  // a paper the list does not have
  };
  for (const Cas& c : cas) {
    // Replaces the fixture's printers before the window is built, so the load meets the paper of
    // this case on the current printer.
    vb::SetStandInPrinters({{"A", vb::vbPRORLandscape, c.papier}});
    FenetreAvecPanneau f;
    f.Charger();
    // With no entry selected, an empty text stands for the result, so one comparison serves every
    // case.
    EXPECT_EQ(f.CboPapier.ListIndex() < 0 ? "" : f.CboPapier.Text(), c.attendu) << c.papier;
    EXPECT_EQ(f.CboOrientation.Text(), "Paysage");
    // The saved paper is the printer's real code, 70 included, even though the list could not show
    // it.
    EXPECT_EQ(FormatPapier, c.papier);
  }
}

TEST_F(PanneauImprimanteTest, EmptyFontTakesTheChartLayoutFontAndShowsItOnTheFrame) {
  // A list that is already filled is not read again, so these four names are all the panel offers,
  // whatever fonts the machine has.
  ListePolices = {"Arial", "Courier New", "Times New Roman", "Verdana"};
  PoliceNiveau = {"", "Arial", "Times New Roman", "Courier New", "Verdana"};
  // Index 2 of PoliceNiveau is "Times New Roman", the font expected once NomPolice is found empty.
  TypePresentation = 2;
  NomPolice.clear();
  FenetreAvecPanneau f;
  f.Charger();
  EXPECT_EQ(NomPolice, "Times New Roman");
  EXPECT_EQ(f.LDPolice.Text(), "Times New Roman");
  EXPECT_EQ(f.Frame3D1.FontName(), "Times New Roman");
  EXPECT_EQ(f.TxtAbnaiss.FontName(), "Times New Roman");
  EXPECT_EQ(f.TxtAbMariage.FontName(), "Times New Roman");

  // The font of the last validation is offered again, the last entry too.
  NomPolice = "Verdana";
  FenetreAvecPanneau suivante;
  suivante.panneau.Remplir_Imprimantes();  // the chart window fills the printers first
  suivante.panneau.Remplir_Polices();
  EXPECT_EQ(suivante.LDPolice.ListCount(), 4);
  EXPECT_EQ(suivante.LDPolice.Text(), "Verdana");
  EXPECT_EQ(suivante.Frame3D1.FontName(), "Verdana");
  EXPECT_EQ(suivante.CboImprimante.Text(), "A");

  // Picking another font shows it at once.
  suivante.Choisir(suivante.LDPolice, "Courier New");
  EXPECT_EQ(suivante.Frame3D1.FontName(), "Courier New");
  EXPECT_EQ(NomPolice, "Verdana");  // the validation sets it, not the pick

  // A font no longer installed selects nothing.
  NomPolice = "Zapf Chancery";
  FenetreAvecPanneau sansPolice;
  sansPolice.Charger();
  // Neither the stored name nor a family standing for it is among the four entries, so both
  // attempts of the fill fail.
  EXPECT_EQ(sansPolice.LDPolice.ListIndex(), -1);
}

TEST_F(PanneauImprimanteTest, ScreenFontsAreReadOnceAndAllOffered) {
  // An empty list forces the load to read the installed families.
  ListePolices.clear();
  const QStringList familles = QFontDatabase::families();
  ASSERT_FALSE(familles.isEmpty());
  FenetreAvecPanneau f;
  f.Charger();
  // The count runs across tests, so the second load is compared with the value after the first,
  // not with a fixed number.
  const int lectures = Lectures_ListePolices();
  ASSERT_EQ(f.LDPolice.ListCount(), familles.size());
  // Checking the last family guards against a fill that stops one entry short.
  EXPECT_EQ(f.LDPolice.List(f.LDPolice.ListCount() - 1), S(familles.last()));
  FenetreAvecPanneau suivante;
  suivante.Charger();
  EXPECT_EQ(Lectures_ListePolices(), lectures);
  EXPECT_EQ(suivante.LDPolice.ListCount(), familles.size());
}

TEST_F(PanneauImprimanteTest, AStoredWindowsFontSelectsTheInstalledFamilyThatStandsForIt) {
  ListePolices.clear();
  // The expected names exist only where the Liberation fonts are installed; elsewhere the test is
  // skipped, not failed.
  if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
    GTEST_SKIP() << "fonts-liberation is not installed";
  // "arial" shows that the lookup ignores case, and "Liberation Serif" that an installed name is
  // selected as it is.
  struct Cas {
    const char* stockee;
    const char* choisie;
  } const cas[] = {{"Arial", "Liberation Sans"}, {"arial", "Liberation Sans"},
                   {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
                   {"Liberation Serif", "Liberation Serif"}};
  for (const Cas& c : cas) {
    // Set before the load, which keeps a name that is not empty and looks for its entry.
    NomPolice = c.stockee;
    FenetreAvecPanneau f;
    f.Charger();
    EXPECT_EQ(f.LDPolice.Text(), c.choisie) << c.stockee;
    EXPECT_EQ(f.Frame3D1.FontName(), c.choisie) << c.stockee;
    // The stored name stays until the user validates another.
    EXPECT_EQ(NomPolice, c.stockee);
  }
}

}  // namespace
