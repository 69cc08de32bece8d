/*
 * Runs the commands of the picker's menu Impression as a user would and compares what they leave
 * behind with literal expected lines. A test creates persons, queues the answers to the dialogs in
 * the order they will be asked, then opens the picker through Ouvrir, Menu or Ensemble. The result
 * is read back from the files in the test's folder, from the recorder surface standing for the
 * printer, or from the lists of opened documents and shown pages. The output options, the work
 * folder and the base name are globals, so the fixture sets them before a test and puts them back
 * or clears them after it. Stops are simulated by an event pump that presses Escape or the close
 * box while an output yields.
 */
#include "ui/keywords/recaps_mots_cles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "legacy/testing_couche_tvd.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "ui/documents/affichage_web.h"
#include "ui/keywords/frm_l_mot_cle.h"
#include "ui/keywords/testing_keywords.h"
#include "ui/main/choix_valeur.h"
#include "ui/reports/frm_printer1.h"

namespace {

using testing_support::ReadFile;
using Lignes = std::vector<std::string>;

// The lines of a file ended by CR LF.
Lignes Lignes_Fichier(const std::string& chemin) {
  const std::string texte = ReadFile(chemin);
  Lignes lignes;
  size_t debut = 0;
  // Each turn takes the text before the next CR LF and restarts two characters further, past the
  // pair. "a\r\nb\r\n" gives "a" and "b".
  for (size_t fin; (fin = texte.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
    lignes.push_back(texte.substr(debut, fin - debut));
  // A text that ends with CR LF adds no empty last line, so back() is the last line really
  // written; an unended one is still kept.
  if (debut < texte.size()) lignes.push_back(texte.substr(debut));
  return lignes;
}

// The lines from the first equal to `premiere` to the end.
Lignes Depuis(const Lignes& lignes, const std::string& premiere) {
  // When no line matches, the result is empty, and comparing it with the expected lines then fails
  // and shows the difference.
  const auto it = std::find(lignes.begin(), lignes.end(), premiere);
  return Lignes(it, lignes.end());
}

// The test catalogue's texts hold "&", written as entities in the pages.
std::string Html(std::string texte) {
  // The search resumes just after the "&" it has completed; the inserted "amp;" holds no "&", so
  // the loop moves on. "M570 &1" becomes "M570 &amp;1".
  for (size_t i = texte.find('&'); i != std::string::npos; i = texte.find('&', i + 1)) texte.insert(i + 1, "amp;");
  return texte;
}

bool Contient(const Lignes& lignes, const std::string& ligne) {
  return std::find(lignes.begin(), lignes.end(), ligne) != lignes.end();
}

int Compter(const Lignes& lignes, const std::string& ligne) {
  return static_cast<int>(std::count(lignes.begin(), lignes.end(), ligne));
}

// The picker opened on a type as its callers open it, the user running one
// of its menu items; the work folder is the test's, the base "Famille".
class RecapTest : public keywords_test::BaseMotsCles {
 protected:
  // The base fixture goes first because it provides the folder used here. The three globals are
  // saved before being overwritten, and the page viewer is replaced by a function that only notes
  // the path in montres_.
  void SetUp() override {
    BaseMotsCles::SetUp();
    vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    ancienAuteur_ = Auteur;
    DossierTravail = dossier.Path();
    NomBase = "Famille";
    Auteur.clear();
    vb::RegisterForm("FrmOLE", [] { return new vb::Form("FrmOLE"); });
    Voies_Web().NaviguerFichier = [this](vb::Form&, const std::string& chemin) { montres_.push_back(chemin); };
  }
  // The pump goes first, so that nothing a test installed runs during the cleanup. FrmOLE is
  // unloaded before its registration is dropped, and NaviguerFichier is cleared because its
  // function captures this fixture.
  void TearDown() override {
    vb::Jobs().SetEventPump(nullptr);
    if (vb::Form* ole = vb::FindForm("FrmOLE")) ole->Unload();
    vb::CollectUnloaded();
    Voies_Web().NaviguerFichier = nullptr;
    vb::UnregisterForm("FrmOLE");
    // A test may leave a job running on purpose, as the one that begins "Importation" does; it is
    // ended here so that the next test starts without one.
    if (vb::Jobs().Visible()) vb::Jobs().End();
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    Auteur = ancienAuteur_;
    // The options window and some tests set these globals; left as they are, a site or a title
    // document would carry over into the next test.
    SortieRtf = SortieHtml = ModeSite = ListeRapide = 0;
    CheminSortie.clear();
    DocumentTitre = 0;
    BaseMotsCles::TearDown();
  }

  // Opens the picker on `marqueur`; `action` runs on the filled window, which
  // is then left (when still open).
  void Ouvrir(const std::string& marqueur, const std::function<void(FrmLMotClé&)>& action) {
    MarqueDonnee = marqueur;
    ValeurChoisie.clear();
    TexteDepart.clear();
    // The hook runs in place of the user while the modal window is shown, so the action works on a
    // filled picker, and Afficher_ChoixValeur returns once the window is left.
    vb::ModalHook hook("FrmLMotClé", [&](vb::Form& f) {
      auto& picker = static_cast<FrmLMotClé&>(f);
      // The title is kept now because the outputs repeat it and the window is gone when the files
      // are compared.
      caption_ = picker.Caption();
      action(picker);
      // An action that pressed Escape or the close box may already have unloaded the picker;
      // choosing Quit on it again would act on a closed window.
      if (picker.Loaded()) picker.MnuFin.Choose();
    });
    Afficher_ChoixValeur();
    ASSERT_EQ(hook.Calls(), 1);
    vb::CollectUnloaded();
  }
  // The menu item `item` of the picker on `marqueur`.
  void Menu(const std::string& marqueur, vb::Menu FrmLMotClé::*item) {
    Ouvrir(marqueur, [item](FrmLMotClé& f) { (f.*item).Choose(); });
  }
  // MnuEnsemble with the options window validated on `format` (its OptFormat
  // index; -1 cancels it) and the quick list as `rapide`.
  void Ensemble(int format, int rapide = 0) {
    // This hook must outlive the call to Menu below: the options window opens from inside the
    // picker's own hook. The tests use format 0 for the printer, 1 for RTF, 2 for one HTML page
    // and 3 for the site.
    vb::ModalHook options("FrmPrinter1", [format, rapide](vb::Form& f) {
      auto& o = static_cast<FrmPrinter1&>(f);
      if (format < 0) return o.MnuAnnuler.Choose();
      o.OptFormat(format).SetValue(true);
      o.Chx_Liste(rapide != 0 ? 0 : 1).SetValue(true);
      o.MnuValider.Choose();
    });
    Menu("|", &FrmLMotClé::MnuEnsemble);
  }
  // Persons holding the surnames, in this order.
  std::vector<int32_t> Noms(const std::vector<std::string>& noms) {
    // The numbers follow the order of the names, not that of the keys: in the site test p[1] is
    // the first Durand although "Martin" was created before.
    std::vector<int32_t> personnes;
    for (const std::string& nom : noms) personnes.push_back(Personne("|" + nom));
    return personnes;
  }
  // The site form asks for no path: its folder takes the base name, "Famille" here, under the work
  // folder.
  std::string Site() const { return dossier.Path() + "/Famille/"; }

  testing_support::ScriptedMessages messages_;
  testing_support::RecordingDesktop bureau_;
  std::vector<std::string> montres_;
  std::string caption_;

 private:
  std::string ancienDossier_, ancienNom_, ancienAuteur_;
};

// Opening of a table row with two bordered cells, whose right edges are at 6000 and 8505 twips:
// the value, then its count. It is written once for each value, so the expected document repeats
// it.
constexpr const char* kLigneRtf =
    R"(\trowd \trgaph70\trleft-70 \clbrdrt\brdrs\brdrw15 \clbrdrl\brdrs\brdrw15 \clbrdrb\brdrs\brdrw15 \clbrdrr\brdrs\brdrw15 \cellx6000\clbrdrt\brdrs\brdrw15 \clbrdrl\brdrs\brdrw15 \clbrdrb\brdrs\brdrw15 \clbrdrr\brdrs\brdrw15 \cellx8505\pard\plain \li100\ri100\intbl )";

TEST_F(RecapTest, TheRtfRecapOfTwoValues) {
  Noms({"Martin", "Durand", "Martin"});
  const std::string rtf = dossier.File("noms.rtf");
  // The answers are consumed in order: the path first, then Yes to the question asked once the
  // file is written, which is what makes the document open on the desktop.
  messages_.ExpectSaveFile(rtf).ExpectMsgBox("M569", vb::vbYes);
  Menu("|", &FrmLMotClé::MnuRécapRTF);

  const vb::FileDialogRequest& demande = messages_.LastFileRequest();
  EXPECT_EQ(demande.title, "M567 &1 &2");
  EXPECT_EQ(demande.filter, "Rich Text Format (*.rtf) |*.rtf|");
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.rtf"}));
  EXPECT_TRUE(demande.overwritePrompt);
  const Lignes lignes = Lignes_Fichier(rtf);
  ASSERT_FALSE(lignes.empty());
  ASSERT_GE(lignes.size(), 2u);
  EXPECT_EQ(lignes[1].rfind("{\\f0\\froman " + PoliceNiveau[TypePresentation] + ";}}", 0), 0u)
      << "the chart layout's font";
  // DURAND comes before MARTIN although Martin was created first, and the two Martins make one row
  // with the count 2. The last line is the brace that closes the whole document.
  const Lignes attendu = {
      R"({\header \pard \s1\fi0\sl0)",
      R"({\plain \f0\fs14 Telvora 2001 \tab \tab \tab)",
      R"(M570 &1 &2 {\field{\*\fldinst time \\@ "d MMMM yyyy"}{\fldrslt }})",
      R"(\par }\pard \s1\sl0\tx0\tqc\tx4251\tqr\tx8496 \brdrt\brdrs\brdrcf0\brdrb\brdrs\brdrcf0\brdrl\brdrs\brdrcf0\brdrr\brdrs\brdrcf0   {\plain \f0\fs16 \tab }{\plain \b\f0 )" +
          caption_,
      R"(}\pard \s1\sl0\tx0\tx708\tx1416\tx2124\tx2832\tx3540\tx4248\tx4956\tx5664\tx6372\tx7080\tx7788\tx8496  })",
      R"({\footer \pard \s2\sl0\tx0\tqc\tx4536\tqr\tx8496\tx8640\tx9360\tx10080\tx10800\tx11520\tx12240\tx12960\tx13680\tx14400\tx15120\tx15840\tx16560\tx17280\tx18000\tx18720\tx19440 \brdrt\brdrs\brdrcf0  {\plain \tab \f0\fs16 Page \chpgn \par }})",
      kLigneRtf,
      R"({\plain \b\f0\fs20 DURAND} )",
      R"(\cell {\plain \f0\fs20 1)",
      R"(} \cell {\plain \f0\fs20 \row })",
      kLigneRtf,
      R"({\plain \b\f0\fs20 MARTIN} )",
      R"(\cell {\plain \f0\fs20 2)",
      R"(} \cell {\plain \f0\fs20 \row })",
      "}",
  };
  EXPECT_EQ(Depuis(lignes, attendu[0]), attendu);
  EXPECT_EQ(bureau_.opened, std::vector<std::string>{rtf});
  EXPECT_EQ(vb::FindForm("FrmLMotClé"), nullptr) << "the picker is left as usual";
}

TEST_F(RecapTest, TheHtmlRecapOfATypeThatIsNotIndexedFollowsTheGrid) {
  // "Lyon" and "lyon" are one value with the count 2, and "Évreux" is listed without its accent.
  // The "<" of the third value must come out as an entity or it would open a tag.
  Personne("$Lyon $Évreux");
  Personne("$lyon $A<B");
  // The last report was a site with a quick list: this page is a page of its own.
  ModeSite = 1;
  ListeRapide = 1;
  // A folder other than the work folder shows that the style sheet is written beside the chosen
  // page, while the dialog still starts in the work folder.
  vb::MkDir(dossier.File("pages"));
  const std::string page = dossier.File("pages/lieux.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbYes);
  Menu("$", &FrmLMotClé::MnuRécapHTML);

  EXPECT_EQ(messages_.LastFileRequest().title, "M568 &1 &2");
  EXPECT_EQ(messages_.LastFileRequest().filter, "HTML (*.htm) |*.htm|");
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.htm"}));
  const Lignes lignes = Lignes_Fichier(page);
  ASSERT_GE(lignes.size(), 8u);
  EXPECT_EQ(lignes[0], "<HTML><HEAD>");
  EXPECT_TRUE(Contient(lignes, "<TITLE>" + Html(caption_) + "</TITLE>"));
  const Lignes attendu = {
      "<TABLE BORDER=1 WIDTH=\"100%\" class=\"defaut\">",
      "<TR><TH>A&lt;B</TH>",
      "<TD>1</TD></TR>",
      "<TR><TH>EVREUX</TH>",
      "<TD>1</TD></TR>",
      "<TR><TH>LYON</TH>",
      "<TD>2</TD></TR>",
      "</TABLE>",
      "<NOTE>",
      "<CENTER>M570 &amp;1 &amp;2" + Date_Jour(),
      "</NOTE>",
      "</BODY>",
      "</HTML>",
  };
  EXPECT_EQ(Depuis(lignes, attendu[0]), attendu);
  EXPECT_TRUE(vb::FileExists(dossier.File("pages/Telvora.css")));
  EXPECT_FALSE(vb::FileExists(Site() + "homepage.htm")) << "no site's home page";
  EXPECT_EQ(montres_, std::vector<std::string>{page});
  EXPECT_EQ(ModeSite, 1) << "the options are left as they were";
}

TEST_F(RecapTest, AnIndexedTypeIsWrittenFromEveryEntryWhateverPageIsShown) {
  // The persons are created from NOM20 down to NOM01, so the order found in the page can't come
  // from the creation order. The zero in front keeps NOM02 ahead of NOM10 in key order.
  for (int k = 20; k >= 1; --k) Personne("|NOM" + std::string(k < 10 ? "0" : "") + std::to_string(k));
  const std::string page = dossier.File("noms.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbNo);
  Ouvrir("|", [](FrmLMotClé& f) {
    f.VScroll1.SetValue(f.VScroll1.Max());
    // Makes sure the grid really starts past the first three values; otherwise the page could hold
    // all twenty just because they were on screen.
    ASSERT_EQ(f.Grille1.TextMatrix(0, 0), "NOM04");
    f.MnuRécapHTML.Choose();
  });
  Lignes valeurs;
  for (const std::string& l : Lignes_Fichier(page))
    if (l.rfind("<TR><TH>", 0) == 0) valeurs.push_back(l);
  ASSERT_EQ(valeurs.size(), 20u);
  EXPECT_EQ(valeurs.front(), "<TR><TH>NOM01</TH>");
  EXPECT_EQ(valeurs.back(), "<TR><TH>NOM20</TH>");
  EXPECT_TRUE(montres_.empty()) << "No leaves the viewer alone";
}

// The recap page of an indexed type over both record layers: the same values
// with the same counts, persons above 255 included.
class RecapDeuxCouches : public RecapTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The other record layer is put over a base that already exists and is taken off before the base
  // is closed, hence the reversed order in TearDown.
  void SetUp() override {
    RecapTest::SetUp();
    if (GetParam()) tvd_.emplace();
  }
  void TearDown() override {
    tvd_.reset();
    RecapTest::TearDown();
  }
  std::optional<testing_support::CoucheTvd> tvd_;
};

TEST_P(RecapDeuxCouches, TheHtmlRecapGivesEachValueItsCount) {
  // 260 persons on the first value push the ten that follow to numbers above 255, where a number
  // no longer fits in one byte.
  for (int i = 0; i < 260; ++i) Personne("|AUTRE");
  // NOM01 to NOM04 are held by 1, 2, 3 and 4 persons, so a count given to the wrong value shows at
  // once.
  for (int k = 1; k <= 4; ++k)
    for (int j = 0; j < k; ++j) Personne("|NOM0" + std::to_string(k));
  const std::string page = dossier.File("noms.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbNo);
  Ouvrir("|", [](FrmLMotClé& f) { f.MnuRécapHTML.Choose(); });
  Lignes valeurs;
  const Lignes lignes = Lignes_Fichier(page);
  // A value and its count are on two successive lines, joined here to be compared as one; the
  // bound i + 1 keeps the last line from reading past the end.
  for (size_t i = 0; i + 1 < lignes.size(); ++i)
    if (lignes[i].rfind("<TR><TH>", 0) == 0) valeurs.push_back(lignes[i] + lignes[i + 1]);
  EXPECT_EQ(valeurs, (Lignes{"<TR><TH>AUTRE</TH><TD>260</TD></TR>", "<TR><TH>NOM01</TH><TD>1</TD></TR>",
                             "<TR><TH>NOM02</TH><TD>2</TD></TR>", "<TR><TH>NOM03</TH><TD>3</TD></TR>",
                             "<TR><TH>NOM04</TH><TD>4</TD></TR>"}));
}

INSTANTIATE_TEST_SUITE_P(Couches, RecapDeuxCouches, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? std::string("Tvd") : std::string("Tv2");
                         });

TEST_F(RecapTest, ACancelledDialogOrALongJobWritesNothing) {
  Noms({"Martin"});
  // An empty path stands for a cancelled file dialog. No M569 is queued, since a cancelled output
  // has no file to offer.
  messages_.ExpectSaveFile("").ExpectSaveFile("");
  Menu("|", &FrmLMotClé::MnuRécapRTF);
  Menu("|", &FrmLMotClé::MnuRécapHTML);
  vb::Jobs().Begin("Importation");
  // While a job is running, each of the four commands answers with M503 and does nothing else,
  // hence four expected messages.
  messages_.ExpectMsgBox("M503").ExpectMsgBox("M503").ExpectMsgBox("M503").ExpectMsgBox("M503");
  for (auto item : {&FrmLMotClé::MnuRécapImp, &FrmLMotClé::MnuRécapRTF, &FrmLMotClé::MnuRécapHTML,
                    &FrmLMotClé::MnuEnsemble})
    Menu("|", item);
  EXPECT_TRUE(vb::Jobs().Visible()) << "the job goes on";
  // Dir with a pattern gives the first match and Dir without one the next; the empty answer that
  // follows proves the base is the only file in the folder.
  EXPECT_EQ(vb::Dir(dossier.File("*.*")), "Essai.tv2");
  EXPECT_EQ(vb::Dir(), "") << "no file but the base";
}

TEST_F(RecapTest, TheMenuOffersTheValuesOfEveryValueOnlyForAnIndexedType) {
  Personne("|Martin $Lyon");
  struct Cas {
    const char* marqueur;
    bool ensemble;
  };
  // "|" is indexed and "$" is not in a new base; only the command that needs the persons of each
  // value depends on it.
  for (const Cas& c : {Cas{"|", true}, Cas{"$", false}}) {
    std::vector<bool> actifs;
    Ouvrir(c.marqueur, [&](FrmLMotClé& f) {
      for (vb::Menu* m : {&f.MnuImpression, &f.MnuRécapImp, &f.MnuRécapRTF, &f.MnuRécapHTML, &f.MnuEnsemble})
        actifs.push_back(m->Enabled());
    });
    EXPECT_EQ(actifs, (std::vector<bool>{true, true, true, true, c.ensemble})) << c.marqueur;
  }
}

// ---- the printed recap ----

class RecapImprime : public RecapTest {
 protected:
  void SetUp() override {
    RecapTest::SetUp();
    // A printable area smaller than the paper.
    page_.SetDrawableArea(11000, 15000);
  }
  // The text lines printed, without the page heads.
  Lignes Textes() const {
    // Page heads use other sizes than 10 points and drop out with the font test, but the page
    // label has to be excluded by its text. What is kept stops before the font, leaving the
    // position and the words.
    Lignes t;
    for (const std::string& l : page_.Log())
      if (l.rfind("text ", 0) == 0 && l.find("font=" + PoliceNiveau[TypePresentation] + "/10") != std::string::npos &&
          l.find("\"Page ") == std::string::npos)
        t.push_back(l.substr(0, l.find(" font=")));
    return t;
  }
  // The box around the title of each page is logged like the row frames, so a page gives one box
  // more than it has rows.
  Lignes Cadres() const {
    Lignes t;
    for (const std::string& l : page_.Log())
      if (l.rfind("box ", 0) == 0) t.push_back(l.substr(0, l.find(" pen=")));
    return t;
  }
  // The replacement refers to the surface, so it is declared after it and destroyed before it.
  vb::RecorderSurface page_{12240, 15840};
  SurfaceImpressionRemplacee remplacee_{page_};
};

TEST_F(RecapImprime, RowsWithTabsUpToTwoThirdsAndAFrameEach) {
  const std::string longue(75, 'W');  // 75 characters of 100 twips: past two thirds
  Noms({"Martin", longue, "Martin"});
  Menu("|", &FrmLMotClé::MnuRécapImp);

  // Recorder metrics: 20 twips a line per point; the page label is measured
  // once the title's 12 points are set.
  const double haut = 15840.0 / 40 + 240 + 2 * 240;
  const Lignes textes = Textes();
  // MARTIN and its count are two texts because tabs part them; the long value and its count are
  // one.
  ASSERT_EQ(textes.size(), 3u) << "the page number aside";
  // Two thirds of 11000 is 7333: the count goes to the first stop past it.
  EXPECT_EQ(textes[0], "text 720," + std::to_string(static_cast<int>(haut)) + " \"MARTIN\"");
  // Stops are 720 twips apart: 7200 is still short of 7333, so the count goes to 7920. The long
  // value starts at 720 and ends at 8220, already past the limit, so no tab is added.
  EXPECT_EQ(textes[1], "text 7920," + std::to_string(static_cast<int>(haut)) + " \"    2\"");
  EXPECT_EQ(textes[2], "text 720," + std::to_string(static_cast<int>(haut + 200)) + " \"" + longue + "    1\"")
      << "a single tab, no filler";
  const Lignes cadres = Cadres();
  ASSERT_EQ(cadres.size(), 3u);
  // cadres[0] is the title's box, so the first row is at index 1.
  EXPECT_EQ(cadres[1], "box 0," + std::to_string(static_cast<int>(haut)) + "-11000," +
                           std::to_string(static_cast<int>(haut + 200)))
      << "an indexed type: up to the printable width";
  EXPECT_EQ(page_.Log().back(), "enddoc");
  EXPECT_FALSE(vb::Jobs().Visible());
  const std::string entete = "text 1," + std::to_string(static_cast<int>(15840.0 / 40)) + " \"Telvora 2001\"";
  // Both rows fit on one page, so the head must have been printed exactly once.
  EXPECT_EQ(std::count_if(page_.Log().begin(), page_.Log().end(),
                          [&](const std::string& l) { return l.rfind(entete, 0) == 0; }),
            1);
}

TEST_F(RecapImprime, ATypeThatIsNotIndexedFramesUpToThePaperAndTurnsPagesAtTheFoot) {
  std::string texte;
  // One person holds the 80 values L100 to L179. At 200 twips a row they need 16000, more than the
  // 15000 of one page, which forces a single page turn.
  for (int k = 0; k < 80; ++k) texte += "$L" + std::to_string(100 + k) + " ";
  Personne(texte);
  Menu("$", &FrmLMotClé::MnuRécapImp);
  const Lignes cadres = Cadres();
  ASSERT_EQ(cadres.size(), 80u + 2u) << "a title box on each of the two pages";
  EXPECT_EQ(std::count(page_.Log().begin(), page_.Log().end(), "newpage"), 1);
  for (const std::string& c : cadres)
    if (c.rfind("box 0,", 0) == 0) {
      // The right edge expected is the paper's 12240, not the printable 11000 used for an indexed
      // type.
      EXPECT_NE(c.find("-12240,"), std::string::npos) << c;
    }
  // Every row ends within the printable height.
  for (const std::string& c : cadres) EXPECT_LE(std::stod(c.substr(c.rfind(',') + 1)), 15000.0) << c;
  EXPECT_NE(std::find(page_.Log().begin(), page_.Log().end(), "newpage"), page_.Log().end());
}

TEST_F(RecapImprime, AStopStillEndsTheDocumentAndHidesTheFrame) {
  Noms({"Abel", "Bard", "Cros", "Dupin"});
  int tours = 0;
  Ouvrir("|", [&](FrmLMotClé& f) {
    // The yield before the first row (the page head yields first): Escape
    // pressed in the picker.
    vb::Jobs().SetEventPump([&] {
      if (++tours == 2) {
        int touche = vb::vbKeyEscape;
        f.PreviewKeyDown(touche, 0, &f.Grille1);
      }
    });
    f.MnuRécapImp.Choose();
    // The pump refers to tours and to the picker, so it is removed before the action returns and
    // the window goes.
    vb::Jobs().SetEventPump(nullptr);
  });
  EXPECT_TRUE(Textes().empty()) << "no row printed after the stop";
  EXPECT_FALSE(page_.Log().empty()) << "the page head was";
  EXPECT_EQ(page_.Log().back(), "enddoc");
  EXPECT_FALSE(vb::Jobs().Visible());
  // The flag stays raised after the output; the base fixture lowers it in SetUp for the next test.
  EXPECT_TRUE(DemandeArret);
  EXPECT_EQ(ValeurChoisie, "");
  EXPECT_EQ(vb::FindForm("FrmLMotClé"), nullptr) << "Escape then leaves the picker";
}

TEST_F(RecapTest, AStoppedRtfRecapLacksItsClosingBraceAndAsksNothing) {
  Noms({"Abel", "Bard"});
  const std::string rtf = dossier.File("arret.rtf");
  // Only the path is queued: a question asked after the stop would find no answer ready.
  messages_.ExpectSaveFile(rtf);
  Ouvrir("|", [&](FrmLMotClé& f) {
    // The close box is pressed at each yield while the output is still using the window: the first
    // press only asks for the stop, and the picker closes once the output has returned.
    vb::Jobs().SetEventPump([&] { f.Unload(vb::vbFormControlMenu); });  // the close box
    f.MnuRécapRTF.Choose();
    vb::Jobs().SetEventPump(nullptr);
  });
  const Lignes lignes = Lignes_Fichier(rtf);
  ASSERT_FALSE(lignes.empty());
  EXPECT_EQ(lignes.back().rfind("{\\footer ", 0), 0u) << "no row and no closing brace";
  EXPECT_TRUE(bureau_.opened.empty());
  EXPECT_EQ(vb::FindForm("FrmLMotClé"), nullptr) << "the close box then closes it";
}

// ---- the persons of every value ----

TEST_F(RecapTest, TheSiteOfThePersonsOfEveryValue) {
  // In key order the values are DURAND, MARTIN, O"HARA, which number the pages r1, r2 and r3. The
  // quote must become an entity inside the NAME attribute but stays as it is in the visible text.
  const std::vector<int32_t> p = Noms({"Martin", "Durand", "O\"Hara", "Durand"});
  Auteur = "Jean \"le Vieux\" <jv>";
  messages_.ExpectMsgBox("M569", vb::vbYes);
  Ensemble(3);

  EXPECT_TRUE(vb::FileExists(Site() + "Telvora.css"));
  // r1 is the first value in key order.
  const Lignes r1 = Lignes_Fichier(Site() + "r1.htm");
  EXPECT_TRUE(Contient(r1, "<H2><A NAME=\"DURAND\">DURAND</A></H2>"));
  EXPECT_TRUE(Contient(Lignes_Fichier(Site() + "r2.htm"), "<H2><A NAME=\"MARTIN\">MARTIN</A></H2>"));
  EXPECT_TRUE(Contient(Lignes_Fichier(Site() + "r3.htm"), "<H2><A NAME=\"O&quot;HARA\">O\"HARA</A></H2>"))
      << "a quote keeps the anchor whole";
  EXPECT_EQ(r1.back(), "</HTML>");
  EXPECT_TRUE(vb::FileExists(Site() + "i" + std::to_string(p[1]) + ".htm")) << "the persons' pages";

  const Lignes index = Lignes_Fichier(Site() + "index.htm");
  const Lignes lignesIndex = {
      "<TABLE WIDTH=\"100%\" class=\"defaut\">",
      "<TR><TH><A HREF=\"r1.htm\" TARGET=\"I\">DURAND</A></TH>",
      "<TD>2</TD></TR>",
      "<TR><TH><A HREF=\"r2.htm\" TARGET=\"I\">MARTIN</A></TH>",
      "<TD>1</TD></TR>",
      "<TR><TH><A HREF=\"r3.htm\" TARGET=\"I\">O\"HARA</A></TH>",
      "<TD>1</TD></TR>",
      "</TABLE>",
      "<NOTE>",
      "<CENTER>Telvora 2001<BR>",
      "<CENTER>M570 &amp;1 &amp;2" + Date_Jour(),
      "</NOTE>",
      "</BODY>",
      "</HTML>",
  };
  EXPECT_EQ(Depuis(index, lignesIndex[0]), lignesIndex);

  // Frame R holds the index, whose links open the lists in frame I; frame M starts on p[1], the
  // first person of the first value.
  const Lignes accueil = {
      "<HTML><HEAD>",
      "<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
      "<META NAME=\"AUTHOR\" CONTENT=\"Jean &quot;le Vieux&quot; &lt;jv&gt;\">",
      "<META NAME=\"KEYWORDS\" CONTENT=\"genealogie telvora Jean &quot;le Vieux&quot; &lt;jv&gt;\">",
      "<TITLE>" + Html(caption_) + "</TITLE>",
      "</HEAD>",
      "<frameset rows=\"100%\" cols=\"40%,*\">",
      "<frameset rows=\"50%,*\" cols=\"100%\">",
      "<FRAME src=\"index.htm\" name=\"R\">",
      "<FRAME src=\"r1.htm\" name=\"I\">",
      "</frameset>",
      "<FRAME src=\"i" + std::to_string(p[1]) + ".htm\" name=\"M\">",
      "</frameset>",
      "</HTML>",
  };
  EXPECT_EQ(Lignes_Fichier(Site() + "homepage.htm"), accueil);
  EXPECT_EQ(montres_, std::vector<std::string>{Site() + "homepage.htm"});
  EXPECT_TRUE(messages_.asked().size() == 1u) << "no dialog in the site form";
}

TEST_F(RecapTest, TheTitleDocumentIsTheSitesMainPage) {
  Noms({"Martin"});
  const int32_t d = 1;
  Document(d, "Histoire de la famille", "Texte");
  // With a title document set, frame M opens on its page, d1.htm, instead of the first person's.
  DocumentTitre = d;
  messages_.ExpectMsgBox("M569", vb::vbNo);
  Ensemble(3);
  const Lignes accueil = Lignes_Fichier(Site() + "homepage.htm");
  EXPECT_TRUE(Contient(accueil, "<FRAME src=\"d" + std::to_string(d) + ".htm\" name=\"M\">"));
  EXPECT_TRUE(vb::FileExists(Site() + "d" + std::to_string(d) + ".htm"));
  EXPECT_TRUE(montres_.empty());
}

TEST_F(RecapTest, TheOnePageFormHoldsHeadIndexSectionsAndOneFoot) {
  Noms({"Martin", "Durand"});
  const std::string page = dossier.File("valeurs.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbYes);
  Ensemble(2);
  EXPECT_EQ(messages_.LastFileRequest().title, "M568 &1 &2");
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.htm"}));

  const Lignes lignes = Lignes_Fichier(page);
  ASSERT_FALSE(lignes.empty());
  EXPECT_EQ(lignes.front(), "<HTML><HEAD>");
  // An absent line gives the size of the list. The chain of strict comparisons ending with that
  // size therefore proves both that the four lines are present and that they are in order.
  auto position = [&](const std::string& l) { return std::find(lignes.begin(), lignes.end(), l) - lignes.begin(); };
  const auto index = position("<TR><TH><A HREF=\"#DURAND\">DURAND</A></TH>");
  const auto finIndex = position("<CENTER>Telvora 2001<BR>");
  const auto durand = position("<H2><A NAME=\"DURAND\">DURAND</A></H2>");
  const auto martin = position("<H2><A NAME=\"MARTIN\">MARTIN</A></H2>");
  EXPECT_LT(index, finIndex);
  EXPECT_LT(finIndex, durand);
  EXPECT_LT(durand, martin);
  EXPECT_LT(martin, static_cast<long>(lignes.size()));
  // Index and sections share one page, so none of them may close it: a second foot would mean that
  // a list was written as a page of its own.
  EXPECT_EQ(Compter(lignes, "</BODY>"), 1);
  EXPECT_EQ(Compter(lignes, "</HTML>"), 1);
  EXPECT_EQ(lignes.back(), "</HTML>");
  EXPECT_TRUE(vb::FileExists(dossier.File("Telvora.css")));
  EXPECT_FALSE(vb::FileExists(Site() + "r1.htm"));
  EXPECT_EQ(montres_, std::vector<std::string>{page});
}

TEST_F(RecapTest, TheRtfOfEveryValueIsOneDocumentWithASectionPerValue) {
  Noms({"Martin", "Durand"});
  const std::string rtf = dossier.File("valeurs.rtf");
  messages_.ExpectSaveFile(rtf).ExpectMsgBox("M569", vb::vbYes);
  Ensemble(1);
  const Lignes lignes = Lignes_Fichier(rtf);
  // Two values give two section marks, and the single closing brace shows that the lists don't end
  // the document one by one.
  EXPECT_EQ(Compter(lignes, R"(\f0\fs16 \sect \sectd \endnhere )"), 2);
  EXPECT_EQ(lignes.back(), "}");
  EXPECT_EQ(Compter(lignes, "}"), 1);
  const std::string texte = ReadFile(rtf);
  EXPECT_LT(texte.find("DURAND"), texte.find("MARTIN"));
  EXPECT_EQ(bureau_.opened, std::vector<std::string>{rtf});
}

TEST_F(RecapImprime, ThePrintedListsOfEveryValueStartEachOnANewPage) {
  Noms({"Martin", "Durand", "Roux"});
  Ensemble(0);
  // Three values need two page turns: one between lists, none before the first or after the last.
  EXPECT_EQ(std::count(page_.Log().begin(), page_.Log().end(), "newpage"), 2);
  EXPECT_EQ(page_.Log().back(), "enddoc");
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(RecapTest, CancellingTheOptionsOrAStopBetweenValuesEndsEveryValueOutput) {
  Noms({"Martin", "Durand"});
  Ensemble(-1);
  EXPECT_FALSE(vb::DirExists(Site()));
  // The close box during the first value's list: the site stops after it.
  Ouvrir("|", [&](FrmLMotClé& f) {
    // Ensemble can't be used here because the pump needs the open picker, so the options are
    // validated by a hook of its own inside the action.
    vb::ModalHook options("FrmPrinter1", [](vb::Form& o) {
      static_cast<FrmPrinter1&>(o).OptFormat(3).SetValue(true);
      static_cast<FrmPrinter1&>(o).MnuValider.Choose();
    });
    vb::Jobs().SetEventPump([&] {
      // Waiting for the job's frame keeps the close box from being pressed before the output has
      // begun.
      if (vb::Jobs().Visible()) f.Unload(vb::vbFormControlMenu);
    });
    f.MnuEnsemble.Choose();
    vb::Jobs().SetEventPump(nullptr);
  });
  // The index and the list in progress are finished, then the loop ends: no second list, and no
  // home page, which comes after the lists.
  EXPECT_TRUE(vb::FileExists(Site() + "index.htm"));
  EXPECT_TRUE(vb::FileExists(Site() + "r1.htm"));
  EXPECT_FALSE(vb::FileExists(Site() + "r2.htm"));
  EXPECT_FALSE(vb::FileExists(Site() + "homepage.htm"));
  EXPECT_TRUE(montres_.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
}

}  // namespace
