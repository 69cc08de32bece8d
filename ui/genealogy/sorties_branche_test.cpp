// The outputs of the branch outlines: the printed branch, the RTF document
// and the HTML page, driven from the outline's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/html_entities.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "reports/html_rtf/r_rtf.h"
#include "testing/recording_desktop.h"
#include "testing/test_folder.h"
#include "ui/documents/affichage_web.h"
#include "ui/genealogy/testing_branche.h"

namespace {

using branche_test::Branches;

// Clicks the print, RTF and HTML buttons of the branch outlines and compares what they write, line
// by line, with the outline's own texts. Ascendance and Descendance build a small family, unfold
// it and select the root, where the outputs start. Rtf and Html queue the dialog answers, click,
// then read the file back through Lignes, which cuts it at CR LF, and keep the part that depends
// on the nodes. Printed output goes to a recorder surface instead. Expected lines are built with
// the same converters as the outputs, so these tests fix structure, order and indents more than
// the conversion of characters.
std::vector<std::string> Lignes(const std::string& chemin) {
  const std::string texte = testing_support::ReadFile(chemin);
  std::vector<std::string> lignes;
  size_t debut = 0;
  while (debut < texte.size()) {
    size_t fin = texte.find("\r\n", debut);
    // A last piece without CR LF is still kept: "a", CR LF, "b" gives two lines. A text that ends
    // with CR LF gives no empty line after it, so back() is the last line written.
    if (fin == std::string::npos) fin = texte.size();
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 2;
  }
  return lignes;
}

// Adds to Branches a page viewer and a desktop that record what they are asked to show. Pages go
// to montres_ and RTF documents to bureau_.opened, so a test can tell which way an output took.
class SortiesBranche : public Branches {
 protected:
  void SetUp() override {
    Branches::SetUp();
    vb::RegisterForm("FrmOLE", [] { return new vb::Form("FrmOLE"); });
    Voies_Web().NaviguerFichier = [this](vb::Form&, const std::string& chemin) { montres_.push_back(chemin); };
  }
  void TearDown() override {
    // The window goes before its factory is unregistered and before the base fixture is torn down.
    if (vb::Form* ole = vb::FindForm("FrmOLE")) ole->Unload();
    vb::CollectUnloaded();
    // The closure set in SetUp points to this fixture and must not outlive it.
    Voies_Web().NaviguerFichier = nullptr;
    vb::UnregisterForm("FrmOLE");
    if (vb::Jobs().Visible()) vb::Jobs().End();
    CheminSortie.clear();
    Branches::TearDown();
  }

  static std::string Question() { return Lire_Message(569).substr(0, 20); }

  // The RTF document of the selected branch written to `chemin`, not shown;
  // its lines of nodes.
  std::vector<std::string> Rtf(FrmBranche& f, const std::string& chemin) {
    // Queued before the click, because the command opens both boxes before SetValue returns. The
    // path answers the save dialog, and vbNo declines to show the result.
    messages_.ExpectSaveFile(chemin).ExpectMsgBox(Question(), vb::vbNo);
    f.CmdRTF.SetValue(true);
    std::vector<std::string> corps;
    // RTF_Arbre starts each node's line with this prefix; the document's header, title and closing
    // brace are dropped by the filter.
    for (const std::string& l : Lignes(chemin))
      if (l.rfind("{\\plain \\f0\\fs16 ", 0) == 0) corps.push_back(l);
    return corps;
  }
  // The HTML page of the selected branch written to `chemin`, not shown;
  // its lines from the list on.
  std::vector<std::string> Html(FrmBranche& f, const std::string& chemin) {
    messages_.ExpectSaveFile(chemin).ExpectMsgBox(Question(), vb::vbNo);
    f.CmdHTML.SetValue(true);
    const std::vector<std::string> lignes = Lignes(chemin);
    size_t k = 0;
    while (k < lignes.size() && lignes[k] != "<UL>") ++k;
    // Keeps everything from the first "<UL>", the outer list opened by the command itself, to the
    // end. Without such a line the result is empty and the comparison fails.
    return {lignes.begin() + static_cast<std::ptrdiff_t>(k), lignes.end()};
  }
  // The exact line RTF_Arbre writes for one node. The text must already have gone through
  // Cnvt_Rtf, since nothing is converted here.
  static std::string R(const std::string& ligne) {
    return std::string("{\\plain \\f0\\fs16 ").append(ligne).append("}{ \\plain \\f0\\fs16 \\par }");
  }
  // The pages, documents and style sheets in the work folder.
  std::string Sorties() const {
    std::string noms;
    // Directory order is unspecified, so the result is fit for comparison with the empty string,
    // not with a list of several names.
    for (const auto& e : std::filesystem::directory_iterator(vb::OsPath(dossier.Path()))) {
      const std::string ext = e.path().extension().string();
      if (ext == ".rtf" || ext == ".htm" || ext == ".css") noms += e.path().filename().string() + " ";
    }
    return noms;
  }
  // Read from the outline at the time of the call, so expected lines follow its wording instead of
  // repeating names and dates.
  static std::string T(const FrmBranche& f, const std::string& cle) { return f.OutBranche.Nodes(cle).Text(); }

  // Root Émile with father Paul and mother Marie; Paul's parents Jean and
  // Jeanne. The root and the father unfolded.
  FrmBrancheAsc& Ascendance() {
    // The keys number the ancestors: the root is I1, its father I2 and mother I3, the father's
    // parents I4 and I5.
    const int32_t r = Personne("Martin", "Émile", "H", "1900");
    const int32_t pere = Personne("Martin", "Paul", "H", "1870"), mere = Personne("Durand", "Marie", "F", "1872");
    Parents(r, pere, mere);
    const int32_t gp = Personne("Martin", "Jean", "H"), gm = Personne("Leroy", "Jeanne", "F");
    Parents(pere, gp, gm);
    FrmBrancheAsc& f = Ascendants(r);
    Cliquer(f, "I1");
    Cliquer(f, "I2");
    // Clicking a line also selects it, and the outputs start from the selection; without this they
    // would start on the father.
    f.OutBranche.SetSelectedItem(&f.OutBranche.Nodes("I1"));
    return f;
  }
  // A root with two unions: two children of the first, one of the second.
  FrmBrancheDesc& Descendance() {
    // Persons and unions alternate in the keys: root I1, unions I1a and I1b, then children I1a1,
    // I1a2 and I1b1.
    const int32_t r = Personne("Garnier", "Alain", "H", "1850");
    const int32_t a = Personne("Roux", "Anne", "F"), b = Personne("Blanc", "Berthe", "F");
    Union(r, a, "", "1875");
    Union(r, b, "", "1890");
    Parents(Personne("Garnier", "Louis", "H", "1876"), r, a);
    Parents(Personne("Garnier", "Lucie", "F", "1878"), r, a);
    Parents(Personne("Garnier", "Hélène", "F", "1892"), r, b);
    FrmBrancheDesc& f = Descendants(r);
    // One click on the root is enough to bring the unions' children into view as well; the
    // expected outputs contain them.
    Cliquer(f, "I1");
    f.OutBranche.SetSelectedItem(&f.OutBranche.Nodes("I1"));
    return f;
  }

  testing_support::RecordingDesktop bureau_;
  std::vector<std::string> montres_;
};

TEST_F(SortiesBranche, TheAncestorBranchInRtfAndHtmlWithTheRootAndTheFatherUnfolded) {
  FrmBrancheAsc& f = Ascendance();
  const std::string racine = T(f, "I1");
  ASSERT_NE(racine.find("Émile"), std::string::npos);
  // The walk goes down before it goes on, so the father's parents come before the mother. The dots
  // count the levels below the starting line: I4 is at level 2 and becomes "..4 - " and its text.
  EXPECT_EQ(Rtf(f, dossier.File("asc.rtf")),
            (std::vector<std::string>{R("1 - " + Cnvt_Rtf(racine)), R(".2 - " + Cnvt_Rtf(T(f, "I2"))),
                                      R("..4 - " + Cnvt_Rtf(T(f, "I4"))), R("..5 - " + Cnvt_Rtf(T(f, "I5"))),
                                      R(".3 - " + Cnvt_Rtf(T(f, "I3")))}));
  EXPECT_NE(R("1 - " + Cnvt_Rtf(racine)).find("\\'C9mile"), std::string::npos);
  const std::vector<std::string> rtf = Lignes(dossier.File("asc.rtf"));
  EXPECT_EQ(rtf.back(), "}");
  EXPECT_EQ(rtf.front().rfind("{\\rtf1\\ansi \\deff0\\deflang1036{\\fonttbl", 0), 0u);
  EXPECT_EQ(f.TitreArbre, Remplacer_Param1(Lire_Message(575), racine));

  const auto h = [&](const std::string& ligne) { return "<LI>" + Cnvt_HtmlPage(ligne); };
  // Each node with parents opens a list after its own item. The three "<UL>" belong to the
  // command, the root and the father; they close in reverse order, with the mother's item after
  // the father's list.
  EXPECT_EQ(Html(f, dossier.File("asc.htm")),
            (std::vector<std::string>{"<UL>", h("1 - " + racine), "<UL>", h("2 - " + T(f, "I2")), "<UL>",
                                      h("4 - " + T(f, "I4")), h("5 - " + T(f, "I5")), "</UL>",
                                      h("3 - " + T(f, "I3")), "</UL>", "</UL>"}));
  EXPECT_NE(h(racine).find("&Eacute;mile"), std::string::npos);
  // The page links its style sheet, written beside it; no foot.
  const std::string page = testing_support::ReadFile(dossier.File("asc.htm"));
  EXPECT_NE(page.find("Telvora.css"), std::string::npos);
  // The command closes the file right after the outer "</UL>", which is why Html can compare up to
  // the last line.
  EXPECT_EQ(page.find("</BODY>"), std::string::npos);
  EXPECT_TRUE(vb::FileExists(dossier.File("Telvora.css")));
  // The selection followed the walk and came back.
  EXPECT_EQ(f.OutBranche.SelectedItem(), &f.OutBranche.Nodes("I1"));
  EXPECT_EQ(f.NoeudCourant, &f.OutBranche.Nodes("I1"));
  EXPECT_TRUE(montres_.empty());
  EXPECT_TRUE(bureau_.opened.empty());
}

TEST_F(SortiesBranche, AFoldedBranchIsLeftOutOfAllThreeOutputs) {
  FrmBrancheAsc& f = Ascendance();
  // The walks return at once on a node that is not visible, so folding the father removes I4 and
  // I5 while his own line stays.
  f.OutBranche.Nodes("I2").SetExpanded(false);
  const auto h = [&](const std::string& ligne) { return "<LI>" + Cnvt_HtmlPage(ligne); };
  EXPECT_EQ(Rtf(f, dossier.File("a.rtf")), (std::vector<std::string>{R("1 - " + Cnvt_Rtf(T(f, "I1"))),
                                                                     R(".2 - " + Cnvt_Rtf(T(f, "I2"))),
                                                                     R(".3 - " + Cnvt_Rtf(T(f, "I3")))}));
  // A folded node with parents still opens and closes their list.
  EXPECT_EQ(Html(f, dossier.File("a.htm")),
            (std::vector<std::string>{"<UL>", h("1 - " + T(f, "I1")), "<UL>", h("2 - " + T(f, "I2")), "<UL>", "</UL>",
                                      h("3 - " + T(f, "I3")), "</UL>", "</UL>"}));
  EXPECT_FALSE(f.OutBranche.Nodes("I2").Expanded()) << "the outputs unfold nothing";

  vb::RecorderSurface page(12240, 15840);
  // Must live through the click. Being declared after the recorder, it is also destroyed before
  // it.
  const SurfaceImpressionRemplacee remplacee(page);
  f.CmdImprimer.SetValue(true);
  std::string lignes;
  for (const std::string& l : page.Log())
    if (l.rfind("text ", 0) == 0) lignes += l + "\n";
  // The recorder puts the text in quotes, and the opening quote matters: it proves that the root
  // has no dot before its number.
  EXPECT_NE(lignes.find("\"1 - " + T(f, "I1") + "\""), std::string::npos) << lignes;
  EXPECT_NE(lignes.find("\".2 - " + T(f, "I2") + "\""), std::string::npos);
  EXPECT_NE(lignes.find("\".3 - " + T(f, "I3") + "\""), std::string::npos);
  EXPECT_EQ(lignes.find("..4 - "), std::string::npos);
  EXPECT_EQ(lignes.find("..5 - "), std::string::npos);
  EXPECT_EQ(page.Log().back(), "enddoc");
}

TEST_F(SortiesBranche, TheDescendantBranchOfARootWithTwoUnions) {
  FrmBrancheDesc& f = Descendance();
  ASSERT_EQ(f.OutBranche.Nodes("I1a").Children(), 2);
  // Unions carry neither number nor dots. They are indented by one space less than their level, so
  // I1a at level 1 has none, while its child at level 2 is written "..1a1 - ".
  EXPECT_EQ(Rtf(f, dossier.File("d.rtf")),
            (std::vector<std::string>{R("1 - " + Cnvt_Rtf(T(f, "I1"))), R(Cnvt_Rtf(T(f, "I1a"))),
                                      R("..1a1 - " + Cnvt_Rtf(T(f, "I1a1"))), R("..1a2 - " + Cnvt_Rtf(T(f, "I1a2"))),
                                      R(Cnvt_Rtf(T(f, "I1b"))), R("..1b1 - " + Cnvt_Rtf(T(f, "I1b1")))}));
  const auto c = [](const std::string& t) { return Cnvt_HtmlPage(t); };
  // A person opens no list for its unions: they follow as "<BR>" lines inside its item. Each union
  // then opens a numbered list for its children.
  EXPECT_EQ(Html(f, dossier.File("d.htm")),
            (std::vector<std::string>{"<UL>", "<LI>" + c(T(f, "I1")), "<BR>" + c(T(f, "I1a")), "<OL TYPE=1>",
                                      "<LI>" + c(T(f, "I1a1")), "<LI>" + c(T(f, "I1a2")), "</OL>",
                                      "<BR>" + c(T(f, "I1b")), "<OL TYPE=1>", "<LI>" + c(T(f, "I1b1")), "</OL>",
                                      "</UL>"}));
  EXPECT_NE(c(T(f, "I1b1")).find("H&eacute;l&egrave;ne"), std::string::npos);
  EXPECT_EQ(f.TitreArbre, Remplacer_Param1(Lire_Message(702), T(f, "I1")));

  // A folded union keeps its empty numbered list; started on a union, the
  // first line has no indent.
  f.OutBranche.Nodes("I1a").SetExpanded(false);
  // The list tags depend on the number of children, not on whether they are visible, so the folded
  // union still writes both tags with nothing between them.
  EXPECT_EQ(Html(f, dossier.File("d2.htm")),
            (std::vector<std::string>{"<UL>", "<LI>" + c(T(f, "I1")), "<BR>" + c(T(f, "I1a")), "<OL TYPE=1>",
                                      "</OL>", "<BR>" + c(T(f, "I1b")), "<OL TYPE=1>", "<LI>" + c(T(f, "I1b1")),
                                      "</OL>", "</UL>"}));
  f.OutBranche.SetSelectedItem(&f.OutBranche.Nodes("I1b"));
  // Levels are counted from the starting line, not from the root: the union is now level 0 and its
  // child level 1, so "..1b1" becomes ".1b1".
  EXPECT_EQ(Rtf(f, dossier.File("d2.rtf")),
            (std::vector<std::string>{R(Cnvt_Rtf(T(f, "I1b"))), R(".1b1 - " + Cnvt_Rtf(T(f, "I1b1")))}));
  // The title also follows the starting line and now carries the union's text.
  EXPECT_EQ(f.TitreArbre, Remplacer_Param1(Lire_Message(702), T(f, "I1b")));
  EXPECT_EQ(f.OutBranche.SelectedItem(), &f.OutBranche.Nodes("I1b"));
}

TEST_F(SortiesBranche, AStartOnALeafWritesOneLineAndNoNestedList) {
  FrmBrancheAsc& f = Ascendance();
  f.OutBranche.SetSelectedItem(&f.OutBranche.Nodes("I3"));
  // The number comes from the key and stays 3, but the dot is gone because the mother is now at
  // level 0.
  EXPECT_EQ(Rtf(f, dossier.File("l.rtf")), (std::vector<std::string>{R("3 - " + Cnvt_Rtf(T(f, "I3")))}));
  // A node without children returns before a list is opened, unlike a folded one.
  EXPECT_EQ(Html(f, dossier.File("l.htm")),
            (std::vector<std::string>{"<UL>", "<LI>" + Cnvt_HtmlPage("3 - " + T(f, "I3")), "</UL>"}));
}

TEST_F(SortiesBranche, CancellingTheDialogShows701AndWritesNothing) {
  FrmBrancheAsc& f = Ascendance();
  for (vb::CommandButton* b : {&f.CmdRTF, &f.CmdHTML}) {
    // Unlike a cancelled report of the lists, a cancelled dialog here goes through the failure
    // path and shows 701.
    messages_.ExpectSaveFile("").ExpectMsgBox(Lire_Message(701));
    b->SetValue(true);
  }
  EXPECT_EQ(Sorties(), "");
  // The last dialog is that of the HTML button, second in the loop, hence the htm extension and
  // title 568.
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.htm"}));
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(568));
  // A file that cannot be made: 701 as well, and no file left open.
  messages_.ExpectSaveFile(dossier.File("absent/x.rtf")).ExpectMsgBox(Lire_Message(701));
  // The folder does not exist, so the failure comes after a path was accepted. The command then
  // closes its files and puts the selection back, which the last check covers.
  f.CmdRTF.SetValue(true);
  messages_.ExpectSaveFile(dossier.File("absent/x.htm")).ExpectMsgBox(Lire_Message(701));
  f.CmdHTML.SetValue(true);
  EXPECT_EQ(f.OutBranche.SelectedItem(), &f.OutBranche.Nodes("I1"));
}

TEST_F(SortiesBranche, ThePagesInAnotherFolderGetTheirStyleSheetAndAreShownOnYes) {
  FrmBrancheDesc& f = Descendance();
  const std::string autre = dossier.File("ailleurs");
  vb::MkDir(autre);
  messages_.ExpectSaveFile(autre + "/page.htm").ExpectMsgBox(Question(), vb::vbYes);
  f.CmdHTML.SetValue(true);
  // The folder is what precedes the last slash of the chosen path, so the style sheet lands beside
  // page.htm.
  EXPECT_TRUE(vb::FileExists(autre + "/Telvora.css"));
  EXPECT_FALSE(vb::FileExists(dossier.File("Telvora.css")));
  EXPECT_EQ(montres_, (std::vector<std::string>{autre + "/page.htm"}));
  // The RTF document goes to the desktop's program; when it cannot, the
  // message names the document.
  messages_.ExpectSaveFile(autre + "/doc.rtf").ExpectMsgBox(Question(), vb::vbYes);
  f.CmdRTF.SetValue(true);
  EXPECT_EQ(bureau_.opened, (std::vector<std::string>{autre + "/doc.rtf"}));
  // From here the desktop reports failure: the user still answers yes, then message 576 follows
  // with the document's path in it.
  bureau_.succeeds = false;
  messages_.ExpectSaveFile(autre + "/doc.rtf").ExpectMsgBox(Question(), vb::vbYes)
      .ExpectMsgBox(Remplacer_Param1(Lire_Message(576), autre + "/doc.rtf"));
  f.CmdRTF.SetValue(true);
}

TEST_F(SortiesBranche, ALongJobRefusesTheOutputsWith503) {
  FrmBrancheAsc& f = Ascendance();
  // The job stays open until TearDown. It is tested before the selection and before a path is
  // asked, so one 503 box per button is all that may appear.
  vb::Jobs().Begin("Importation");
  vb::RecorderSurface page;
  const SurfaceImpressionRemplacee remplacee(page);
  for (vb::CommandButton* b : {&f.CmdImprimer, &f.CmdRTF, &f.CmdHTML}) {
    messages_.ExpectMsgBox(Lire_Message(503));
    b->SetValue(true);
  }
  EXPECT_TRUE(page.Log().empty());
  EXPECT_TRUE(vb::Jobs().Visible()) << "the job keeps its frame";
  EXPECT_EQ(Sorties(), "");
}

// Each output says why it writes nothing, prints nothing and asks for no
// file: before a line is chosen (558), and on an outline opened for no
// person, as on an empty base (2891).
TEST_F(SortiesBranche, WithoutALineOrAPersonEachOutputSaysWhyItWritesNothing) {
  vb::RecorderSurface page;
  const SurfaceImpressionRemplacee remplacee(page);
  for (FrmBranche* f : {static_cast<FrmBranche*>(&Ascendants(0)), static_cast<FrmBranche*>(&Descendants(0))}) {
    // An outline that has just been opened has no selected line, which the first round with 558
    // needs.
    ASSERT_EQ(f->OutBranche.SelectedItem(), nullptr);
    for (int message : {558, 2891}) {
      // The order of the two messages matters: this click selects the line, after which 558 can no
      // longer occur. I1 is there even without a person, but its tag is 0, which leads to 2891.
      if (message == 2891) Cliquer(*f, "I1");
      for (vb::CommandButton* b : {&f->CmdImprimer, &f->CmdRTF, &f->CmdHTML}) {
        SCOPED_TRACE(f->Name() + " " + b->Name() + " " + std::to_string(message));
        messages_.ExpectMsgBox(Lire_Message(message));
        b->SetValue(true);
        EXPECT_TRUE(messages_.AllUsed());
      }
    }
  }
  EXPECT_TRUE(page.Log().empty());
  EXPECT_EQ(Sorties(), "");
}

TEST_F(SortiesBranche, ABranchLongerThanAPageRepeatsTheHeaderWithTheSameTitle) {
  const int32_t r = Personne("Grand", "Pere", "H", "1800");
  const int32_t e = Personne("Grande", "Mere", "F");
  Union(r, e, "", "1820");
  // Forty children of one union make 42 lines with the root and the union itself, more than a page
  // 5000 high can hold.
  for (int k = 0; k < 40; ++k) Parents(Personne("Enfant", "N" + std::to_string(k), "H"), r, e);
  FrmBrancheDesc& f = Descendants(r);
  Cliquer(f, "I1");
  f.OutBranche.SetSelectedItem(&f.OutBranche.Nodes("I1"));
  vb::RecorderSurface page(12240, 5000);
  const SurfaceImpressionRemplacee remplacee(page);
  f.CmdImprimer.SetValue(true);
  const std::string titre = Remplacer_Param1(Lire_Message(702), T(f, "I1"));
  // The count starts at 1 because "newpage" is logged when a further page begins, not for the
  // first.
  int pages = 1, titres = 0, lignes = 0;
  double yMax = 0;
  for (const std::string& l : page.Log()) {
    if (l == "newpage") ++pages;
    if (l.find("\"" + titre + "\"") != std::string::npos) ++titres;
    // Three patterns for the three kinds of line: the children, whose keys begin with I1. here,
    // the root, and the union by its whole text.
    if (l.find("\"..1.") != std::string::npos || l.find("\"1 - ") != std::string::npos ||
        l.find("\"" + T(f, "I1.") + "\"") != std::string::npos) {
      ++lignes;
      const size_t virgule = l.find(',');
      // The number after the entry's first comma is the line's vertical position; stod stops at
      // the first character that is not part of it.
      yMax = std::max(yMax, std::stod(l.substr(virgule + 1)));
    }
  }
  EXPECT_EQ(lignes, 42);
  EXPECT_GE(pages, 3);
  // The title is set once before the walk, so the header repeated on later pages does not change
  // with the node being printed.
  EXPECT_EQ(titres, pages) << "one header per page, the same title";
  // The limit is 5000 - 156.25 = 4843.75. A line may start exactly there; the walk changes page
  // when the position is greater.
  EXPECT_LE(yMax, 5000 - 5000.0 / 32) << "no line starts past the limit";
  EXPECT_EQ(page.Log().back(), "enddoc");
}

}  // namespace
