// The tree viewer's export of its persons and its kinship report, driven
// from its toolbar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/person_lists.h"
#include "charts/liste_affichage.h"
#include "charts/page_graphe.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "exchange/selection_export.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/ui/form.h"
#include "testing/scripted_messages.h"
#include "testing/recording_desktop.h"
#include "testing/test_folder.h"
#include "ui/charts/testing_visu.h"
#include "ui/documents/affichage_web.h"
#include "ui/exchange/frm_exporter.h"
#include "ui/reports/frm_printer.h"
#include "ui/reports/frm_printer1.h"

namespace {

using testing_support::ReadFile;
using visu_test::V;
using visu_test::Visionneuse;

std::string Marques(const std::vector<int32_t>& personnes) {
  std::string m;
  for (int32_t p : personnes)
    m += static_cast<size_t>(p) < SelectionExport.size() ? SelectionExport[static_cast<size_t>(p)] : '-';
  return m;
}

class SortiesVisu : public Visionneuse {
 protected:
  void SetUp() override {
    Visionneuse::SetUp();
    vb::RegisterForm("FrmOLE", [] { return new vb::Form("FrmOLE"); });
    Voies_Web().NaviguerFichier = [this](vb::Form&, const std::string& chemin) { montres_.push_back(chemin); };
  }
  void TearDown() override {
    for (const char* nom : {"FrmExporter", "FrmOLE"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmExporter");
    Voies_Web().NaviguerFichier = nullptr;
    vb::UnregisterForm("FrmOLE");
    if (vb::Jobs().Visible()) vb::Jobs().End();
    SortieRtf = SortieHtml = ModeSite = 0;
    CheminSortie.clear();
    Visionneuse::TearDown();
  }
  // Button 3's second entry, the options window validated on `format`
  // (OptFormat: 0 printer, 1 RTF, 2 a page, 3 a site; -1 cancels).
  static int Parente(FrmParentéVisu& f, int format) {
    vb::ModalHook hook("FrmPrinter1", [format](vb::Form& w) {
      auto& options = static_cast<FrmPrinter1&>(w);
      if (format < 0) return options.MnuAnnuler.Choose();
      options.OptFormat(format).SetValue(true);
      options.MnuValider.Choose();
    });
    f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(3).Menu(2));
    return hook.Calls();
  }
  static std::string Question() { return Lire_Message(569).substr(0, 20); }

  std::vector<std::string> montres_;
  testing_support::ScriptedMessages messages_;
  testing_support::RecordingDesktop bureau_;
};

TEST_F(SortiesVisu, TheExportMarksTheBoxesTheirSpousesAndTheirRelativesAndCountsThem) {
  Enregistrer_FenetreExporter();
  const int32_t h = Personne("Martin", "Jean", "H", "1850");
  const int32_t w1 = Personne("Roux", "Anne", "F", "1852"), w2 = Personne("Blanc", "Berthe", "F", "1860");
  Union(h, w1, "", "1875");
  Union(h, w2, "", "1890");
  const int32_t c = Personne("Martin", "Louis", "H", "1880");
  Parents(c, h, w1);
  const int32_t l = Personne("Voisin", "Victor", "H");
  Maj_LiensPersonne(h, l, "voisin", "A");
  const int32_t seul = Personne("Seul", "Simon", "H");
  // Jean and his first wife as boxes: she is a box and his spouse.
  FrmParentéVisu& f = Ouvrir({h, w1});
  ASSERT_EQ(f.Arbre().NombreCases, 2);
  ASSERT_TRUE(f.Toolbar1.Buttons(5).Enabled());
  f.Toolbar1.Buttons(5).Press();
  auto* exporter = dynamic_cast<FrmExporter*>(vb::FindForm("FrmExporter"));
  ASSERT_NE(exporter, nullptr);
  EXPECT_EQ(Marques({h, w1, w2, c, l, seul}), std::string("33344") + '\0');
  EXPECT_EQ(exporter->LblFiche.Caption(), "3" + Lire_Message(565));
  EXPECT_TRUE(exporter->CmdLancer.Enabled());
  // With the collaterals: the children and the linked person count.
  exporter->ChkCollateraux.SetValue(vb::vbChecked);
  EXPECT_EQ(exporter->LblFiche.Caption(), "5" + Lire_Message(565));
  // A second export: the marks already there stay and are counted again.
  f.Toolbar1.Buttons(5).Press();
  EXPECT_EQ(Marques({h, w1, w2, c, l, seul}), std::string("33344") + '\0');
  EXPECT_EQ(exporter->LblFiche.Caption(), "5" + Lire_Message(565));
}

TEST_F(SortiesVisu, TheKinshipReportGoesToTheChosenRtfOrToTheSiteWithoutDialogAndIsNotShown) {
  const auto [gp, pa, en] = Trois_Generations();
  FrmParentéVisu& f = Ouvrir({en, gp});
  ASSERT_EQ(f.Arbre().NombreCases, 3);
  ASSERT_TRUE(f.Toolbar1.Buttons(3).Enabled());
  EXPECT_TRUE(f.Toolbar1.Buttons(3).Menu(2).Enabled());

  const std::string rtf = dossier.File("parente.rtf");
  messages_.ExpectSaveFile(rtf).ExpectMsgBox(Question(), vb::vbNo);
  EXPECT_EQ(Parente(f, 1), 1);
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.RTF"}));
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(567));
  const std::string document = ReadFile(rtf);
  for (int32_t p : {gp, pa, en}) EXPECT_NE(document.find(Nom_Personne(p)), std::string::npos) << p;

  // The site: the base's folder under the work folder, no dialog, no offer.
  Parente(f, 3);
  const std::string site = dossier.File("Essai") + "/";
  EXPECT_TRUE(vb::FileExists(site + "index.htm"));
  EXPECT_TRUE(vb::FileExists(site + "Telvora.css"));
  // A single page: its own dialog title and the style sheet beside it.
  vb::MkDir(dossier.File("ailleurs"));
  messages_.ExpectSaveFile(dossier.File("ailleurs/p.htm"));
  Parente(f, 2);
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(568));
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.htm"}));
  EXPECT_TRUE(vb::FileExists(dossier.File("ailleurs/Telvora.css")));
  EXPECT_NE(ReadFile(dossier.File("ailleurs/p.htm")).find(Cnvt_HtmlPage(Nom_Personne(pa))), std::string::npos);
  EXPECT_TRUE(montres_.empty());
  EXPECT_TRUE(bureau_.opened.empty());

  // Cancelled in the options or in the dialog: nothing, no message.
  Parente(f, -1);
  messages_.ExpectSaveFile("");
  Parente(f, 1);
  EXPECT_TRUE(messages_.MsgBoxPrompts().size() == 1u) << "only the RTF offer was asked";
  // A long job: 503.
  vb::Jobs().Begin("Importation");
  messages_.ExpectMsgBox(Lire_Message(503));
  EXPECT_EQ(Parente(f, 1), 0);
}

TEST_F(SortiesVisu, ThePrintedKinshipReportEndsItsJob) {
  const auto [gp, pa, en] = Trois_Generations();
  FrmParentéVisu& f = Ouvrir({en, gp});
  vb::RecorderSurface feuille;
  const SurfaceImpressionRemplacee remplacee(feuille);
  Parente(f, 0);
  std::string textes;
  for (const std::string& l : feuille.Log())
    if (l.rfind("text ", 0) == 0) textes += l + "\n";
  EXPECT_NE(textes.find(Nom_Personne(pa)), std::string::npos) << textes;
  EXPECT_EQ(feuille.Log().back(), "enddoc");
  EXPECT_FALSE(vb::Jobs().Visible());
}

}  // namespace

namespace {

// The paged chart on a recorder surface of fixed measures: a sheet of
// 12000 x 16000 twips whose printable area is 9600 x 14400; the preview
// stands in for the window and keeps the display list it was handed.
class GrapheVisu : public SortiesVisu {
 protected:
  void SetUp() override {
    SortiesVisu::SetUp();
    feuille_.SetDrawableArea(9600, 14400);
    remplacee_ = std::make_unique<SurfaceImpressionRemplacee>(feuille_);
    R_GRAPHE::Installer_Apercu([this](const std::string&) {
      R_GRAPHE::Fermer_ListeAffichage();
      liste_ = Lignes(ReadFile(R_GRAPHE::NomFichier));
      ++apercus_;
    });
    FeuilletsVerticaux = FeuilletsHorizontaux = 99;
    MarqueDonnee.clear();
    ImprDates = ImprCouleurs = 0;
    NomPolice = "Arial";
    TaillePoliceMaxi = 10;
  }
  void TearDown() override {
    R_GRAPHE::Installer_Apercu(nullptr);
    remplacee_.reset();
    MarqueDonnee.clear();
    FeuilletsVerticaux = FeuilletsHorizontaux = 0;
    Apercu = 0;
    SortiesVisu::TearDown();
  }
  static std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> v;
    size_t debut = 0;
    while (debut < texte.size()) {
      size_t fin = texte.find("\r\n", debut);
      if (fin == std::string::npos) fin = texte.size();
      v.push_back(texte.substr(debut, fin - debut));
      debut = fin + 2;
    }
    return v;
  }
  // Button 3's first entry; the options window gets `regler` (the
  // proposals are read first), then is validated, or cancelled when
  // `annuler`.
  void Imprimer(FrmParentéVisu& f, const std::function<void(FrmPrinter&)>& regler = {}, bool annuler = false) {
    vb::ModalHook hook("FrmPrinter", [&](vb::Form& w) {
      auto& o = static_cast<FrmPrinter&>(w);
      propositions_ = {o.TxVertical.Text(), o.TxHorizon.Text()};
      if (annuler) return o.MnuAnnuler.Choose();
      o.ChkVisu.SetValue(vb::vbChecked);
      if (regler) regler(o);
      o.MnuValider.Choose();
    });
    f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(3).Menu(1));
    fenetres_ += hook.Calls();
  }
  // The records of the list but its header and the frame's four lines.
  std::vector<std::string> Records() const {
    std::vector<std::string> v;
    for (size_t k = 5; k < liste_.size(); ++k) v.push_back(liste_[k]);
    return v;
  }

  vb::RecorderSurface feuille_{12000, 16000};
  std::unique_ptr<SurfaceImpressionRemplacee> remplacee_;
  std::vector<std::string> liste_, propositions_;
  int apercus_ = 0, fenetres_ = 0;
};

// Only the boxes ("C") and the lines ("L").
std::vector<std::string> Formes(const std::vector<std::string>& records) {
  std::vector<std::string> v;
  for (const std::string& r : records)
    if (r.rfind("\"C\"", 0) == 0 || r.rfind("\"L\"", 0) == 0) v.push_back(r);
  return v;
}
bool Texte_Avec(const std::vector<std::string>& records, const std::string& mot) {
  for (const std::string& r : records)
    if (r.rfind("\"T\"", 0) == 0 && r.find(mot) != std::string::npos) return true;
  return false;
}

// Page 9600 x 14400, sheet 12000 wide: SH/16 = 900, SW/16 = 600, SW/8 = 1200,
// SH/8 = 1800. With 99 typed, one sheet down and two across (one more than
// the one proposed): the chart is 14400 high and 18600 wide; usable 17400 x
// 12600; boxes 630 high (ten rows), 3955 wide (a quarter of 17400, / 1.1).
TEST_F(GrapheVisu, ThreeBoxesInRowsParentsJoinedAndTheirChildToTheMiddle) {
  const int32_t pere = Personne("Martin", "Paul", "H", "1800");
  const int32_t mere = Personne("Durand", "Anne", "F", "1802");
  const int32_t enfant = Personne("Martin", "Jean", "H", "1830");
  Parents(enfant, pere, mere);
  Union(pere, mere);
  FrmParentéVisu& f = Ouvrir({pere, mere, enfant});
  ASSERT_EQ(f.Arbre().CasesParGeneration, (V{1, 2, 3}));
  const auto automatique = [](FrmPrinter& o) {
    o.TxVertical.SetText("99");
    o.TxHorizon.SetText("99");
  };
  Imprimer(f, automatique);
  EXPECT_EQ(propositions_, (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(apercus_, 1);
  EXPECT_EQ(FeuilletsVerticaux, 1);
  EXPECT_EQ(FeuilletsHorizontaux, 2);
  ASSERT_GT(liste_.size(), 5u);
  EXPECT_EQ(liste_[0], "1,2,14400,18600");
  EXPECT_EQ(Formes(Records()), (std::vector<std::string>{
                                   "\"C\",4950,10350,1978,315,6,-1",
                                   "\"C\",13650,10350,1978,315,6,-1",
                                   "\"L\",6928,10350,11672,10350,-1",
                                   "\"C\",9300,4050,1978,315,6,-1",
                                   "\"L\",9300,4365,9300,10350,-1",
                               }));
  for (int32_t p : {pere, mere, enfant}) EXPECT_TRUE(Texte_Avec(Records(), Nom_Personne(p))) << p;
  EXPECT_FALSE(vb::Jobs().Visible());

  // The proposals as they stand: one sheet across, 8400 usable, boxes
  // 1909 wide. A stranger born between the parents stands between them: no
  // couple, a line to each parent; three boxes in the row, 8400 / 6 a slot.
  const int32_t autre = Personne("Petit", "Luc", "H", "1801");
  FrmParentéVisu& g = Ouvrir({pere, mere, enfant, autre});
  ASSERT_EQ(g.Arbre().ListeVisu, (V{pere, autre, mere, enfant}));
  Imprimer(g);
  EXPECT_EQ(liste_[0], "1,1,14400,9600");
  EXPECT_EQ(Formes(Records()), (std::vector<std::string>{
                                   "\"C\",2000,10350,954,315,6,-1",
                                   "\"C\",4800,10350,954,315,6,-1",
                                   "\"C\",7600,10350,954,315,6,-1",
                                   "\"C\",4800,4050,954,315,6,-1",
                                   "\"L\",4800,4365,2000,10035,-1",
                                   "\"L\",4800,4365,7600,10035,-1",
                               }));
}

// Married twice to each other: one spouse line per union, and the child
// one line to the middle for each.
TEST_F(GrapheVisu, TwoUnionsOfOneCoupleGiveTwoLines) {
  const int32_t pere = Personne("Martin", "Paul", "H", "1800");
  const int32_t mere = Personne("Durand", "Anne", "F", "1802");
  const int32_t enfant = Personne("Martin", "Jean", "H", "1830");
  Parents(enfant, pere, mere);
  Union(pere, mere, "", "1825");
  Union(pere, mere, "", "1829");
  FrmParentéVisu& f = Ouvrir({pere, mere, enfant});
  Imprimer(f);
  EXPECT_EQ(Formes(Records()), (std::vector<std::string>{
                                   "\"C\",2700,10350,954,315,6,-1",
                                   "\"C\",6900,10350,954,315,6,-1",
                                   "\"L\",3654,10350,5946,10350,-1",
                                   "\"L\",3654,10350,5946,10350,-1",
                                   "\"C\",4800,4050,954,315,6,-1",
                                   "\"L\",4800,4365,4800,10350,-1",
                                   "\"L\",4800,4365,4800,10350,-1",
                               }));
}

// G = 1: the row in the middle of the usable height, as high as for ten.
TEST_F(GrapheVisu, OneRowStandsInTheMiddleAndColoursFollowTheSex) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  FrmParentéVisu& f = Ouvrir({a});
  Imprimer(f, [](FrmPrinter& o) { o.ChkCouleur.SetValue(vb::vbChecked); });
  EXPECT_EQ(Formes(Records()), (std::vector<std::string>{"\"C\",4800,7200,954,315,6," +
                                                         std::to_string(CouleurCadreHomme)}));
}

// Columns: three rows across one sheet, 8400 usable wide; boxes 1400 wide
// (8400 / 4 / 1.5), at most SW / 10 = 960 high; one box a column centred
// in the usable height.
TEST_F(GrapheVisu, ThreeBoxesInColumnsTheOldestAtTheLeft) {
  const auto [gp, pa, en] = Trois_Generations();
  FrmParentéVisu& f = Ouvrir({en, gp});
  f.Basculer_Disposition();
  Imprimer(f);
  EXPECT_EQ(propositions_, (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(liste_[0], "1,1,14400,9600");
  // Boxes Pierre, Paul, Jean from the left; each child's line from its left
  // edge to its parent's right edge.
  EXPECT_EQ(Formes(Records()), (std::vector<std::string>{
                                   "\"C\",2000,7200,700,480,6,-1",
                                   "\"C\",4800,7200,700,480,2,-1",
                                   "\"C\",7600,7200,700,480,6,-1",
                                   "\"L\",6900,7200,5500,7200,-1",
                                   "\"L\",4100,7200,2700,7200,-1",
                               }));
  EXPECT_TRUE(Texte_Avec(Records(), Nom_Personne(gp)));
}

TEST_F(GrapheVisu, TheUnionMarkerLeavesAStripAndWritesTheUnionLine) {
  const int32_t pere = Personne("Martin", "Paul", "H", "1800");
  const int32_t mere = Personne("Durand", "Anne", "F", "1802");
  Union(pere, mere);
  FrmParentéVisu& f = Ouvrir({pere});
  Imprimer(f, [](FrmPrinter& o) { o.LstMotClé.SetListIndex(0); });
  EXPECT_EQ(MarqueDonnee, "#");
  // C = 1 and "#": Int(1 / 6 + 1) = 1 sheet across: 9600 wide, 8400
  // usable less the strip of 1600: the box 6800 / 4 / 1.1 = 1545 wide, its
  // centre 600 + 3400 moved right by the strip.
  EXPECT_EQ(liste_[0], "1,1,14400,9600");
  EXPECT_EQ(Formes(Records()), (std::vector<std::string>{"\"C\",5600,7200,772,315,6,-1"}));
  EXPECT_TRUE(Texte_Avec(Records(), Nom_Personne(mere)));
}

// Columns with "#": the strip is one column of the 8400 usable (3 rows:
// 2800), the boxes 5600 / 4 / 1.5 = 933 wide.
TEST_F(GrapheVisu, TheUnionMarkerInColumnsLeavesOneColumnFree) {
  const auto [gp, pa, en] = Trois_Generations();
  FrmParentéVisu& f = Ouvrir({en, gp});
  f.Basculer_Disposition();
  MarqueDonnee = "#";
  Imprimer(f, [](FrmPrinter& o) { o.LstMotClé.SetListIndex(0); });
  EXPECT_EQ(propositions_, (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(Formes(Records()), (std::vector<std::string>{
                                   "\"C\",4333,7200,466,480,6,-1",
                                   "\"C\",6200,7200,466,480,2,-1",
                                   "\"C\",8067,7200,466,480,6,-1",
                                   "\"L\",7600,7200,6666,7200,-1",
                                   "\"L\",5734,7200,4800,7200,-1",
                               }));
}

TEST_F(GrapheVisu, CancelledOrEmptyNothingIsWrittenAndALongJobAnswers503) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  FrmParentéVisu& f = Ouvrir({a});
  Imprimer(f, {}, true);
  EXPECT_EQ(fenetres_, 1);
  EXPECT_EQ(apercus_, 0);
  EXPECT_FALSE(vb::Jobs().Visible());
  // A view without rows is not printed: no options window.
  FrmParentéVisu& vide = Ouvrir({});
  Imprimer(vide);
  EXPECT_EQ(fenetres_, 1);
  EXPECT_EQ(apercus_, 0);
  vb::Jobs().Begin("Importation");
  messages_.ExpectMsgBox(Lire_Message(503));
  Imprimer(f);
  EXPECT_EQ(fenetres_, 1);
  vb::Jobs().End();
  // A count typed below 1 is automatic.
  Imprimer(f, [](FrmPrinter& o) {
    o.TxVertical.SetText("-1");
    o.TxHorizon.SetText("-3");
  });
  EXPECT_EQ(liste_[0], "1,2,14400,18600");
}

TEST_F(GrapheVisu, AStopInEitherArrangementLeavesNoOpenListAndNothingRendered) {
  const auto [gp, pa, en] = Trois_Generations();
  FrmParentéVisu& f = Ouvrir({en, gp});
  for (int disposition = 0; disposition < 2; ++disposition) {
    if (disposition == 1) f.Basculer_Disposition();
    int tours = 0;
    vb::Jobs().SetEventPump([&] {
      if (++tours == 2) DemandeArret = true;
    });
    Imprimer(f);
    vb::Jobs().SetEventPump(nullptr);
    EXPECT_EQ(apercus_, 0) << disposition;
    EXPECT_FALSE(vb::Jobs().Visible());
    // The list is closed: it can be read whole, with the first row group.
    const std::vector<std::string> liste = Lignes(ReadFile(R_GRAPHE::NomFichier));
    EXPECT_EQ(Formes(std::vector<std::string>(liste.begin() + 5, liste.end())).size(), 1u) << disposition;
    DemandeArret = false;
  }
}

// A preview goes to the chart preview window when it is there; the printer
// otherwise prints and ends the job.
TEST_F(GrapheVisu, WithoutThePreviewTheChartIsPrinted) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  FrmParentéVisu& f = Ouvrir({a});
  vb::ModalHook hook("FrmPrinter", [](vb::Form& w) { static_cast<FrmPrinter&>(w).MnuValider.Choose(); });
  f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(3).Menu(1));
  EXPECT_EQ(apercus_, 0);
  bool nom = false;
  for (const std::string& l : feuille_.Log()) nom = nom || l.find(Nom_Personne(a)) != std::string::npos;
  EXPECT_TRUE(nom);
  EXPECT_EQ(feuille_.Log().back(), "enddoc");
}

}  // namespace
