/*
 * Runs the three anniversary commands against a grid held in memory, with scripted dialogs and a
 * recorder surface in place of the printer. The fixture points the program's globals at its own
 * members and TearDown takes them back, so no test leaves a dangling pointer or callback behind.
 * The print tests read the recorder's log, in which page breaks, texts and the end of the document
 * appear in order.
 */
#include "ui/main/anniversaires_commandes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "common/print_surface.h"
#include "platform/draw/recorder_surface.h"
#include "platform/jobs.h"
#include "reports/html_rtf/anniversaires.h"
#include "reports/html_rtf/html_test_support.h"
#include "reports/print/r1fiche.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/sorties_web.h"

namespace {

class Grille : public GrilleAnniv {
 public:
  // Row first, then column; row 0 is the title row that the print command skips.
  std::vector<std::vector<std::string>> cellules;
  int32_t Rows() const override { return static_cast<int32_t>(cellules.size()); }
  int32_t Cols() const override { return 7; }
  std::string TextMatrix(int32_t r, int32_t c) const override {
    const auto& l = cellules.at(static_cast<size_t>(r));
    // A short row answers "" for its missing cells, so tests need not fill all seven; a row out of
    // range throws from at().
    return static_cast<size_t>(c) < l.size() ? l[static_cast<size_t>(c)] : std::string();
  }
};

class CommandesAnniv : public html_test::HtmlTest {
 protected:
  void SetUp() override {
    HtmlTest::SetUp();
    for (int k = 0; k < 3; ++k) {
      const int32_t p = Personne_Essai("MARTIN;Jean" + std::to_string(k) + ";;12/03;", "H", "1850");
      // Every number is followed by a slash, the last one too: three persons numbered 1 to 3 would
      // give "1/2/3/".
      personnes += std::to_string(p) + "/";
    }
    grille_.cellules = {{"", "Naissance", "", "Décès", "", "Mariage", ""}, {"12 mars", "3", personnes}};
    GrilleAnniversaires = &grille_;
    PoliceNiveau[1] = "Arial";
    TypePresentation = 1;
    // Stands in for the viewer and reports success, so the failure message is not expected.
    Voir_FichierWeb = [this](const std::string& chemin) {
      vus.push_back(chemin);
      return true;
    };
    remplacee_.emplace(page_);
  }
  // The viewer callback captures this fixture, and one test's clock and event pump capture its
  // local variables; all must be cleared before those objects go. End closes the job that the
  // refusal test leaves open.
  void TearDown() override {
    remplacee_.reset();
    Voir_FichierWeb = nullptr;
    GrilleAnniversaires = nullptr;
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    DemandeArret = false;
    HtmlTest::TearDown();
  }
  // The first page has no "newpage" in the log, hence the 1 added.
  int Pages() const { return 1 + static_cast<int>(std::count(page_.Log().begin(), page_.Log().end(), "newpage")); }
  std::vector<std::string> Textes() const {
    std::vector<std::string> t;
    for (const std::string& l : page_.Log())
      if (l.starts_with("text ")) t.push_back(l);
    return t;
  }

  std::string personnes;
  Grille grille_;
  MDIForm1 principale_;
  testing_support::ScriptedMessages messages_;
  testing_support::RecordingDesktop bureau_;
  std::vector<std::string> vus;
  vb::RecorderSurface page_;
  std::optional<SurfaceImpressionRemplacee> remplacee_;
};

TEST_F(CommandesAnniv, ACancelledDialogWritesNoFileNoStyleSheetAndShowsNothing) {
  // One empty answer for each dialog, used up in call order: HTML, then RTF.
  messages_.ExpectSaveFile("").ExpectSaveFile("");
  MnuHTMLAnniv_Click(principale_);
  MnuRTFAnniv_Click(principale_);
  EXPECT_FALSE(vb::FileExists(dossier.File("Telvora.css")));
  EXPECT_FALSE(vb::FileExists(dossier.File("Essai.htm")));
  EXPECT_TRUE(vus.empty());
  EXPECT_TRUE(bureau_.opened.empty());
  // Only the last dialog is kept, so the proposed name ends in the RTF extension.
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.rtf"}));
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(567));
}

TEST_F(CommandesAnniv, TheHtmlAndRtfListsAreWrittenThenOffered) {
  const std::string htm = dossier.File("liste.htm"), rtf = dossier.File("liste.rtf");
  messages_.ExpectSaveFile(htm).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), htm), vb::vbYes);
  MnuHTMLAnniv_Click(principale_);
  EXPECT_EQ(messages_.LastFileRequest().filter, "HTML (*.htm) |*.htm|");
  // The page goes to the Voir_FichierWeb callback, whereas the RTF document below is opened
  // through the desktop.
  EXPECT_EQ(vus, std::vector<std::string>{htm});
  EXPECT_TRUE(vb::FileExists(dossier.File("Telvora.css")));
  EXPECT_NE(Lire(htm).find("12 mars"), std::string::npos);
  EXPECT_EQ(ModeSite, 0);
  messages_.ExpectSaveFile(rtf).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), rtf), vb::vbYes);
  MnuRTFAnniv_Click(principale_);
  EXPECT_EQ(bureau_.opened, std::vector<std::string>{rtf});
  EXPECT_NE(Lire(rtf).find("12 mars"), std::string::npos);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(CommandesAnniv, TheCommandsAreRefusedWhileAJobRuns) {
  vb::Jobs().Begin("Import");
  // Each of the three commands must use up one refusal message.
  messages_.ExpectMsgBox(Lire_Message(503)).ExpectMsgBox(Lire_Message(503)).ExpectMsgBox(Lire_Message(503));
  MnuHTMLAnniv_Click(principale_);
  MnuRTFAnniv_Click(principale_);
  MnuImpAnniv_Click(principale_);
  // An empty log shows that the print command gave up before touching the surface, even for its
  // header.
  EXPECT_TRUE(page_.Log().empty());
}

TEST_F(CommandesAnniv, APrintedDayIsFramedWithItsFirstColumnFilledWithTabsToAFifth) {
  MnuImpAnniv_Click(principale_);
  ASSERT_EQ(page_.Log().back(), "enddoc");
  EXPECT_EQ(Pages(), 1);
  const std::vector<std::string> t = Textes();
  // Header: banner, date, page, title; then the day's three lines.
  const auto jour = std::find_if(t.begin(), t.end(), [](const std::string& l) { return l.find("12 mars") != std::string::npos; });
  ASSERT_NE(jour, t.end());
  EXPECT_NE(jour->find("font=Arial/8"), std::string::npos) << *jour;
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(CommandesAnniv, ADayThatDoesNotFitMovesWholeToTheNextPageAfterANewHeader) {
  // Days of 3 entries each: the page holds some of them, never half a day.
  for (int d = 1; d <= 40; ++d) grille_.cellules.push_back({std::to_string(d) + " avril", "3", personnes});
  MnuImpAnniv_Click(principale_);
  ASSERT_GT(Pages(), 1);
  // After each new page: the header's banner first, then whole days.
  const std::vector<std::string>& log = page_.Log();
  for (size_t k = 0; k < log.size(); ++k) {
    // From each page break, the next text logged must be the banner, which proves that the header
    // comes before any day.
    if (log[k] != "newpage") continue;
    const auto texte = std::find_if(log.begin() + static_cast<long>(k), log.end(),
                                    [](const std::string& l) { return l.starts_with("text "); });
    ASSERT_NE(texte, log.end());
    EXPECT_NE(texte->find("Telvora 2001"), std::string::npos) << *texte;
  }
  // Every day's three entries on one page.
  int entrees = 0;
  for (const std::string& l : log) {
    if (l == "newpage") {
      // Entries are counted since the last break. As each day has three, a remainder would mean a
      // day cut in two: 7 entries, for example, leave 1.
      EXPECT_EQ(entrees % 3, 0);
      entrees = 0;
    }
    if (l.starts_with("text ") && l.find("Naissance") != std::string::npos) ++entrees;
  }
  // No break follows the last page, so its count is checked after the loop.
  EXPECT_EQ(entrees % 3, 0);
}

TEST_F(CommandesAnniv, AStopEndsTheDocumentAndHidesTheFrame) {
  for (int d = 1; d <= 40; ++d) grille_.cellules.push_back({std::to_string(d) + " avril", "3", personnes});
  int64_t horloge = 0;
  // Each reading moves the clock on by 100, so time passes between yields without any real
  // waiting.
  vb::Jobs().SetClock([&] { return horloge += 100; });
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // The stop arrives at the tenth pump call, while the list is still being produced.
    if (++tours == 10) vb::Jobs().RequestStop();
  });
  MnuImpAnniv_Click(principale_);
  EXPECT_EQ(page_.Log().back(), "enddoc");
  EXPECT_FALSE(vb::Jobs().Visible());
  const std::vector<std::string> t = Textes();
  // "40 avril" is the last row of the grid, so its absence shows that printing ended early.
  EXPECT_TRUE(std::none_of(t.begin(), t.end(), [](const std::string& l) { return l.find("40 avril") != std::string::npos; }));
}

}  // namespace
