// The web viewer with a recording browser in place of the engine: its
// buttons, address box, captions and layout, the ways the program's windows
// show files and addresses in it; and one page through the real engine.
#include "ui/documents/web/frm_ole.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <QWidget>

#include "base/persons_test_support.h"
#include "base/settings_general.h"
#include "platform/cp1252.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/documents/affichage_web.h"
#include "ui/documents/frm_des_image.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/page_web.h"

namespace {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// Records what the window asks of its browser.
class Enregistreur : public MoteurWeb {
 public:
  explicit Enregistreur(QWidget* parent) : widget_(new QWidget(parent)) {}
  QWidget* Widget() override { return widget_; }
  void Naviguer(const QUrl& url) override {
    adresse = S(url.toString(QUrl::FullyEncoded));
    appels.push_back("naviguer " + adresse);
  }
  void Precedent() override {
    appels.push_back("précédent");
    // No page before: the engine refuses.
    vb::Raise(5);
  }
  void Suivant() override { appels.push_back("suivant"); }
  void Accueil() override { appels.push_back("accueil"); }
  void Arreter() override { appels.push_back("arrêter"); }
  void Recharger() override { appels.push_back("recharger"); }
  std::optional<std::string> Titre() const override { return titre; }
  std::string Adresse() const override { return adresse; }
  // The document has finished loading.
  void Terminer() {
    if (Charge) Charge();
  }
  std::vector<std::string> appels;
  std::optional<std::string> titre;
  std::string adresse;

 private:
  QWidget* widget_;
};

class Web : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    fabrique_ = Fabrique_MoteurWeb();
    Fabrique_MoteurWeb() = [](QWidget* parent) { return std::make_unique<Enregistreur>(parent); };
    Enregistrer_FenetresDocuments();
    Enregistrer_FenetreWeb();
    principale_.Show();
    principale_.Move(0, 0, 15 * 900, 15 * 650);
  }
  void TearDown() override {
    for (vb::Form* f : std::vector<vb::Form*>(vb::Forms()))
      if (f != &principale_) f->Unload();
    vb::CollectUnloaded();
    messages_.ExpectMsgBox("M2978", vb::vbYes);
    principale_.Unload();
    SetDocumentViewers(nullptr);
    Fabrique_MoteurWeb() = fabrique_;
    BaseTest::TearDown();
  }
  static Enregistreur& Moteur(FrmOLE& f) { return static_cast<Enregistreur&>(f.WebBrowser1.Moteur()); }
  static FrmOLE& Globale() { return *static_cast<FrmOLE*>(vb::DefaultForm("FrmOLE")); }
  static std::vector<FrmOLE*> Ouvertes() {
    std::vector<FrmOLE*> v;
    for (vb::Form* f : vb::Forms())
      if (auto* o = dynamic_cast<FrmOLE*>(f); o && o->Loaded()) v.push_back(o);
    return v;
  }

  Principale principale_;
  testing_support::ScriptedMessages messages_;
  FabriqueMoteurWeb fabrique_;
};

TEST_F(Web, TheFiveButtonsRunTheirCommandAndTheOthersNothing) {
  FrmOLE& f = Globale();
  vb::BringForward(&f);
  for (int i = 1; i <= 9; ++i) f.Toolbar1.Buttons(i).Press();
  // Back with no page before raises nothing out of the window.
  EXPECT_EQ(Moteur(f).appels, (std::vector<std::string>{"précédent", "suivant", "accueil", "arrêter", "recharger"}));
  EXPECT_EQ(f.ImageList1.Count(), 5);
  EXPECT_EQ(f.ImageList1.Key(3), "Home");
  EXPECT_EQ(f.Toolbar1.Buttons(6).Image(), 5);
  EXPECT_EQ(f.Toolbar1.Buttons(8).Style(), vb::tbrPlaceholder);
}

TEST_F(Web, TheCaptionIsTheDocumentsTitleWhenItHasOne) {
  FrmOLE& f = Globale();
  vb::BringForward(&f);
  Moteur(f).adresse = "file:///tmp/notes.txt";
  Moteur(f).Terminer();
  EXPECT_EQ(f.Caption(), "");
  EXPECT_EQ(f.TxtUrl.Text(), "file:///tmp/notes.txt");
  Moteur(f).titre = "Arbre de Jean Martin";
  Moteur(f).adresse = "file:///tmp/arbre.html";
  Moteur(f).Terminer();
  EXPECT_EQ(f.Caption(), "Arbre de Jean Martin");
  Moteur(f).titre.reset();
  Moteur(f).adresse = "file:///tmp/notes.txt";
  Moteur(f).Terminer();
  EXPECT_EQ(f.Caption(), "Arbre de Jean Martin");
  EXPECT_EQ(f.TxtUrl.Text(), "file:///tmp/notes.txt");
}

TEST_F(Web, EnterNavigatesToTheBoxAsAnAddressBarReadsIt) {
  FrmOLE& f = Globale();
  vb::BringForward(&f);
  struct Cas {
    std::string tape, adresse;
  } const cas[] = {{"www.exemple.fr", "http://www.exemple.fr"},
                   {"https://exemple.fr/a b", "https://exemple.fr/a%20b"},
                   {"/tmp/page.html", "file:///tmp/page.html"}};
  for (const Cas& c : cas) {
    f.TxtUrl.SetText(c.tape);
    int entree = vb::vbKeyReturn;
    f.TxtUrl.KeyPress(entree);
    EXPECT_EQ(Moteur(f).adresse, c.adresse) << c.tape;
  }
  int lettre = 'a';
  const size_t avant = Moteur(f).appels.size();
  f.TxtUrl.KeyPress(lettre);
  EXPECT_EQ(Moteur(f).appels.size(), avant);
  EXPECT_EQ(Url_Fichier("/tmp/mes pages/été.html"), "file:///tmp/mes%20pages/%C3%A9t%C3%A9.html");
}

TEST_F(Web, EachLoadCoversTheClientAreaAndAMinimisedWindowLaysNothingOut) {
  FrmOLE& f = Globale();
  vb::BringForward(&f);
  EXPECT_NEAR(f.Width(), principale_.ScaleWidth(), 15);
  EXPECT_NEAR(f.Height(), principale_.ScaleHeight(), 15);
  EXPECT_NEAR(f.WebBrowser1.Top(), f.Toolbar1.Height(), 15);
  EXPECT_NEAR(f.WebBrowser1.Height(), f.ScaleHeight() - f.Toolbar1.Height(), 15);
  // The address box over the placeholder, at the buttons' top.
  EXPECT_NEAR(f.TxtUrl.Width(), FrmOLE::kLargeurAdresse, 30);
  EXPECT_GT(f.TxtUrl.Left(), 0);

  f.Move(0, 0, 4000, 3000);
  EXPECT_NEAR(f.WebBrowser1.Width(), f.ScaleWidth(), 15);
  f.SetWindowState(vb::vbMinimized);
  const double largeur = f.WebBrowser1.Width();
  f.Form_Resize();
  EXPECT_EQ(f.WebBrowser1.Width(), largeur);
  int esc = vb::vbKeyEscape;
  f.Form_KeyPress(esc);
  EXPECT_TRUE(Ouvertes().empty());
  vb::CollectUnloaded();
  FrmOLE& g = Globale();
  EXPECT_NEAR(g.Width(), principale_.ScaleWidth(), 15);
}

TEST_F(Web, AReportShownAgainReplacesThePageWhereTheWindowStands) {
  const std::string a = dossier.File("rapport a.html"), b = dossier.File("rapport é.html");
  Afficher_FichierWeb(a);
  ASSERT_EQ(Ouvertes().size(), 1u);
  FrmOLE& f = *Ouvertes()[0];
  EXPECT_EQ(Moteur(f).adresse, Url_Fichier(a));
  EXPECT_EQ(principale_.ActiveChild(), &f);
  vb::Form autre("FrmAutre", true);
  autre.Show();
  Afficher_FichierWeb(b);
  EXPECT_EQ(Ouvertes().size(), 1u);
  EXPECT_EQ(Moteur(f).adresse, Url_Fichier(b));
  EXPECT_EQ(principale_.ActiveChild(), &autre);
  autre.Unload();
}

TEST_F(Web, DocumentsOpenANewViewerEachAndTheWebCommandTheHomePage) {
  const std::string page = dossier.File("page.html");
  testing_support::WriteFile(page, "<html></html>");
  NumeroMaxDocument = NombreDocuments = 2;
  Ecrire_Document(1, Construire_FicheDocument(0, "Site", "https://exemple.fr/", ""));
  Ecrire_Document(2, Construire_FicheDocument(0, "Page", page, ""));
  Afficher_Document(1);
  Afficher_Document(1);
  Afficher_Document(2);
  const std::vector<FrmOLE*> v = Ouvertes();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(Moteur(*v[0]).adresse, "https://exemple.fr/");
  EXPECT_EQ(v[0]->TxtUrl.Text(), "https://exemple.fr/");
  EXPECT_EQ(Moteur(*v[2]).adresse, Url_Fichier(page));

  Commande_Web();
  EXPECT_EQ(Ouvertes().size(), 4u);
  FrmOLE& w = Globale();
  EXPECT_EQ(w.TxtUrl.Text(), Page_Accueil());
  EXPECT_EQ(Moteur(w).adresse, Page_Accueil());
  EXPECT_EQ(Page_Accueil().rfind("file:///", 0), 0u);
}

// ---- the real engine -----------------------------------------------------------------

class MoteurReel : public Web {
 protected:
  void SetUp() override {
    Web::SetUp();
    Fabrique_MoteurWeb() = fabrique_;
  }
};

TEST_F(MoteurReel, AFramesetPageLoadsAndGivesItsTitle) {
  const std::string cadres = dossier.File("cadres.html");
  testing_support::WriteFile(dossier.File("gauche.html"), "<html><body>Index</body></html>");
  testing_support::WriteFile(dossier.File("droite.html"), "<html><body>Fiche</body></html>");
  testing_support::WriteFile(cadres, "<html><head><title>Site de la famille</title></head>"
                                     "<frameset cols=\"30%,70%\"><frame src=\"gauche.html\"><frame src=\"droite.html\">"
                                     "</frameset></html>");
  Afficher_FichierWeb(cadres);
  auto* f = dynamic_cast<FrmOLE*>(vb::LoadedDefaultForm("FrmOLE"));
  ASSERT_NE(f, nullptr);
  int complets = 0;
  const auto suite = f->WebBrowser1.DocumentComplete;
  f->WebBrowser1.DocumentComplete = [&] {
    ++complets;
    suite();
  };
  QElapsedTimer montre;
  montre.start();
  while (complets == 0 && montre.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_GE(complets, 1);
  EXPECT_EQ(f->Caption(), "Site de la famille");
  EXPECT_EQ(f->TxtUrl.Text(), Url_Fichier(cadres));
}

}  // namespace

// The web engine's own libraries, which the sanitizer does not instrument,
// free some of their objects through a type of another size when a page
// closes: that report is theirs, and is turned off for this program alone.
extern "C" __attribute__((used)) const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
