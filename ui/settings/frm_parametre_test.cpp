/*
 * Checks the whole settings window: how stored settings appear on its eight pages, how its
 * controls react, and what quitting or validating does to the settings. The fixture opens a
 * message catalogue, sets every test's starting values in globals and the settings store, and
 * captures the help line. The window reads these values while loading, so the tests change a
 * setting first and then open a window, often several times. Layout choices read their own stored
 * values again later, and the modal tests act from a hook while the window is shown.
 */
#include "ui/settings/frm_parametre.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/event_types.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/charsets.h"
#include "common/code_table.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/settings.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/textes_coupes.h"
#include "testing/test_folder.h"
#include "ui/main/geneanet_commande.h"
#include "ui/pickers/frm_texte.h"
#include "ui/texts/traduire_feuille.h"

using testing_support::ScriptedMessages;

namespace {

// Twenty-five toolbar entries, 99 being a separator. It holds 8, which the window shows and stores
// as 6.
constexpr const char* kIconesPremierLancement = "0,1,2,3,4,10,99,11,12,13,14,8,99,28,29,99,15,16,99,17,18,99,22,23,24";

class Parametres : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fatal: a failed ASSERT in SetUp skips the test body, which compares nearly all its texts
    // with catalogue messages.
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    vb::SetHelpLineHook([this](const std::string& t) { aide_ = t; });
    Valeurs_Initiales();
  }
  // The settings every test starts from.
  static void Valeurs_Initiales() {
    // A fixed font list makes the font indexes independent of the machine: Alpha is 0, Beta 1,
    // Gamma 2.
    ListePolices = {"Alpha", "Beta", "Gamma"};
    FrequenceSauvegarde = 15;
    MaximumRechercheParente = 10;
    BarreMenus = "0";
    BarreFenetres = "1";
    Assistant = "0";
    ModeTri = "1";
    JeuCaracteres = "1";
    ConversionNom = ConversionPrenom = ConversionLieu = "";
    TypePresentation = 2;
    AffichageNom = {};
    AffichageNom[1] = "FNAM";
    AffichageNom[2] = "BIRN";
    for (std::string& l : LibellesDonneesIndividu) l.clear();
    MotClePrenom = "0";
    MotCleNom = "0";
    for (int i = 1; i <= 4; ++i) {
      PoliceNiveau[i] = "Alpha";
      TaillePoliceNiveau[i] = 8;
      // Gives 8, 32, 48 and 64 for layouts 1 to 4. The product is an int, hence the cast.
      NombreCasesNiveau[i] = static_cast<int16_t>(i == 1 ? 8 : 16 * i);
      ProportionnelNiveau[i] = "1";
    }
    CouleurFond = 16711808;
    Degrade = "0";
    Icones = kIconesPremierLancement;
    Auteur.clear();
    Adresse = {};
    ExportRelations = ExportEvenements = ExportDocuments = 1;
    Definir_Particules({"", "de", "van"}, {0, 1, 1}, {0, 1, 0});
    // Three rows, of which row 2 gets no code; the event list is expected to leave it out and show
    // two.
    TableTypesEvenements.Vider(3);
    TableTypesEvenements(0, 1) = "BIRT";
    TableTypesEvenements(0, 3) = "Fiançailles";
    FichierAide = "/aide/telvora.chm";
    DossierTravail = "/travail";
    // These two live in the settings store, not in globals, and would carry over from a test that
    // saved them.
    vb::DeleteSetting(kAppReglages, kSectionDefaut, "Généanet");
    vb::DeleteSetting(kAppReglages, kSectionDefaut, "Fichier Communes");
  }
  // The catalogue is closed last, after the windows that take their texts from it are gone.
  void TearDown() override {
    if (fenetre_) fenetre_->Unload();
    vb::CollectUnloaded();
    vb::SetHelpLineHook(nullptr);
    ListePolices.clear();
    Fermer_Catalogue();
  }

  // A window still open is unloaded first, so one is open at a time. A reference returned by an
  // earlier call must not be used after the next.
  FrmParametre& Ouvrir() {
    if (fenetre_) fenetre_->Unload();
    fenetre_ = &vb::NewForm<FrmParametre>();
    return *fenetre_;
  }
  // Needs an open window: the pointer is used without a test.
  void Fermer() {
    fenetre_->Unload();
    fenetre_ = nullptr;
  }
  // The help line after the mouse moved over the control.
  std::string Survoler(vb::Control& c) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &e);
    return aide_;
  }
  static int Choisi(const vb::ControlArray<vb::OptionButton>& groupe) {
    // Gives the index of the chosen option, or -1 if there is none. A second chosen option is
    // reported as a failure, but the scan goes on and returns the last one.
    int choisi = -1;
    for (int i : groupe.Indexes())
      if (groupe(i).Value()) {
        EXPECT_EQ(choisi, -1) << groupe.Name() << ": two options chosen";
        choisi = i;
      }
    return choisi;
  }
  static std::vector<int32_t> Donnees(const vb::ListBox& l) {
    std::vector<int32_t> d;
    for (int i = 0; i < l.ListCount(); ++i) d.push_back(l.ItemData(i));
    return d;
  }
  static std::vector<std::string> Entrees(const vb::ListBox& l) {
    std::vector<std::string> e;
    for (int i = 0; i < l.ListCount(); ++i) e.push_back(l.List(i));
    return e;
  }

  std::string aide_;
  FrmParametre* fenetre_ = nullptr;
};

TEST_F(Parametres, TheWindowHasItsTextsCentredAndEightTabsDownItsRightEdge) {
  FrmParametre& f = Ouvrir();
  EXPECT_TRUE(textes::Verifier_Table(f).empty());
  EXPECT_EQ(f.Caption(), Lire_Message(281));
  EXPECT_EQ(f.Panel3D(20).Caption(), Lire_Message(869));
  EXPECT_EQ(f.PnlGénéanet.Caption(), "GénéaNet");
  EXPECT_EQ(f.ChkExport(3).Caption(), "HTML");
  EXPECT_EQ(f.ChkCnvLieu(1).Caption(), "Initiales seulement");
  EXPECT_EQ(f.GrdRole.TextMatrix(0, 1), Lire_Message(972));
  EXPECT_NEAR(f.Left() + f.Width() / 2, vb::ScreenWidth() / 2, 15);
  EXPECT_NEAR(f.Top() + f.Height() / 2, vb::ScreenHeight() / 2, 15);

  const std::string titres[] = {Lire_Message(308), Lire_Message(249), Lire_Message(323), Lire_Message(283),
                                Lire_Message(284), "GEDCOM",          Lire_Message(643), Lire_Message(359)};
  ASSERT_EQ(f.TitreOnglet.Count(), 8);
  // The eight tabs share the full height equally, so tab k starts at k - 1 shares from the top.
  const double hauteur = FrmParametre::kHauteur / 8;
  for (int k = 1; k <= 8; ++k) {
    const vb::OptionButton& tab = f.TitreOnglet(k);
    EXPECT_EQ(tab.Caption(), titres[k - 1]) << k;
    EXPECT_TRUE(tab.Visible()) << k;
    EXPECT_NEAR(tab.Height(), hauteur, 15) << k;
    EXPECT_NEAR(tab.Top(), hauteur * (k - 1), 15) << k;
    // A tab's position is relative to its container, whose own left is added to obtain the right
    // edge in the window.
    EXPECT_NEAR(tab.Container()->Left() + tab.Left() + tab.Width(), FrmParametre::kLargeur, 15) << k;
  }
  // The first page, and only it, under the first tab.
  EXPECT_TRUE(f.TitreOnglet(1).Value());
  for (int i = 0; i <= 7; ++i) EXPECT_EQ(f.Onglet(i).Visible(), i == 0) << i;
  for (int i = 0; i <= 7; ++i) {
    EXPECT_EQ(f.Onglet(i).Top(), 0);
    EXPECT_EQ(f.Onglet(i).Left(), 0);
    EXPECT_NEAR(f.Onglet(i).Height(), FrmParametre::kHauteur, 15);
  }
}

TEST_F(Parametres, EachTabShowsItsPageTab7TheEventTypesAndTab8TheFiles) {
  FrmParametre& f = Ouvrir();
  // The page under each tab, in tab order. The last two are crossed: tab 7 shows page 7 and tab 8
  // shows page 6.
  const int pages[] = {0, 1, 2, 3, 4, 5, 7, 6};
  // Visited out of order, so that hiding the page just left is tested between pages that are not
  // neighbours.
  for (int k : {8, 3, 7, 1, 6, 2, 5, 4}) {
    f.TitreOnglet(k).SetValue(true);
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(f.Onglet(i).Visible(), i == pages[k - 1]) << "tab " << k << " page " << i;
    for (int j = 1; j <= 8; ++j) EXPECT_EQ(f.TitreOnglet(j).Value(), j == k);
  }
  f.TitreOnglet(8).SetValue(true);
  // The window is not shown here, so isVisible would be false; isVisibleTo tells whether the box
  // would appear once the client area does.
  EXPECT_TRUE(f.TxtTravail.widget()->isVisibleTo(f.client()));
}

// How a stored value shows: the element of an option group or a box's state.
TEST_F(Parametres, StoredValuesShowAsTheirElementOrStateAndAnyOtherValueAsTheFallback) {
  using Groupe = vb::ControlArray<vb::OptionButton> FrmParametre::*;
  // The group is a pointer to member because every case opens a new window and applies it to that
  // one.
  struct CasOption {
    std::string* variable;
    const char* valeur;
    Groupe groupe;
    int element;
  };
  // The fallback differs by setting: an unknown sort mode shows as element 1, like "2"; an unknown
  // character set as element 1, like "0"; an unknown first-name keyword as element 0. An empty
  // conversion has an element of its own, 2.
  const CasOption options[] = {
      {&ModeTri, "1", &FrmParametre::ChkTri, 0},           {&ModeTri, "2", &FrmParametre::ChkTri, 1},
      {&ModeTri, "0", &FrmParametre::ChkTri, 2},           {&ModeTri, "x", &FrmParametre::ChkTri, 1},
      {&JeuCaracteres, "1", &FrmParametre::ChkExport, 0},  {&JeuCaracteres, "0", &FrmParametre::ChkExport, 1},
      {&JeuCaracteres, "2", &FrmParametre::ChkExport, 2},  {&JeuCaracteres, "3", &FrmParametre::ChkExport, 3},
      {&JeuCaracteres, "9", &FrmParametre::ChkExport, 1},  {&ConversionNom, "", &FrmParametre::ChkCnvNom, 2},
      {&ConversionNom, "1", &FrmParametre::ChkCnvNom, 0},  {&ConversionNom, "2", &FrmParametre::ChkCnvNom, 1},
      {&ConversionPrenom, "2", &FrmParametre::ChkCnvPrénom, 1},
      {&ConversionLieu, "1", &FrmParametre::ChkCnvLieu, 0},
      {&MotClePrenom, "1", &FrmParametre::OptMPrénom, 1},  {&MotClePrenom, "z", &FrmParametre::OptMPrénom, 0},
  };
  for (const CasOption& c : options) {
    // Saved and put back after the check, so that the next case starts from the initial settings.
    const std::string avant = *c.variable;
    *c.variable = c.valeur;
    FrmParametre& f = Ouvrir();
    EXPECT_EQ(Choisi(f.*c.groupe), c.element) << (f.*c.groupe).Name() << " \"" << c.valeur << "\"";
    *c.variable = avant;
  }

  struct CasCase {
    // One of the two pointers is set and the other is null, according to the type of the setting.
    std::string* texte;  // or
    int16_t* nombre;
    const char* valeur;
    vb::CheckBox FrmParametre::*boite;
    int etat;
  };
  // The direction differs: ChkBarre and ChkAide are ticked by "0" and cleared by "1", the others
  // the other way round. An unknown value ticks ChkBarre but clears ChkDégradé. For the numeric
  // settings, -1, the Visual Basic True, ticks as 1 does.
  const CasCase cases[] = {
      {&BarreMenus, nullptr, "", &FrmParametre::ChkBarre, vb::vbChecked},
      {&BarreMenus, nullptr, "1", &FrmParametre::ChkBarre, vb::vbUnchecked},
      {&BarreMenus, nullptr, "x", &FrmParametre::ChkBarre, vb::vbChecked},
      {&Assistant, nullptr, "0", &FrmParametre::ChkAide, vb::vbChecked},
      {&Assistant, nullptr, "1", &FrmParametre::ChkAide, vb::vbUnchecked},
      {&BarreFenetres, nullptr, "1", &FrmParametre::ChkFenetre, vb::vbChecked},
      {&BarreFenetres, nullptr, "0", &FrmParametre::ChkFenetre, vb::vbUnchecked},
      {&BarreFenetres, nullptr, "", &FrmParametre::ChkFenetre, vb::vbUnchecked},
      {&MotCleNom, nullptr, "1", &FrmParametre::ChkMotCléNom, vb::vbChecked},
      {&Degrade, nullptr, "1", &FrmParametre::ChkDégradé, vb::vbChecked},
      {&Degrade, nullptr, "2", &FrmParametre::ChkDégradé, vb::vbUnchecked},
      {nullptr, &ExportRelations, "-1", &FrmParametre::ChkRelations, vb::vbChecked},
      {nullptr, &ExportEvenements, "0", &FrmParametre::ChkEvénements, vb::vbUnchecked},
      {nullptr, &ExportDocuments, "1", &FrmParametre::ChkDocuments, vb::vbChecked},
  };
  for (const CasCase& c : cases) {
    // All settings are reset, since a case changes either a text or a number and does not restore
    // it.
    Valeurs_Initiales();
    if (c.texte) *c.texte = c.valeur;
    else *c.nombre = static_cast<int16_t>(std::stoi(c.valeur));
    FrmParametre& f = Ouvrir();
    EXPECT_EQ((f.*c.boite).Value(), c.etat) << (f.*c.boite).Name() << " \"" << c.valeur << "\"";
  }
}

TEST_F(Parametres, TheFirstRunToolbarShowsItsEntriesAndOffersTheOthersThenASeparator) {
  FrmParametre& f = Ouvrir();
  // 8, the couple search, is the button that 6 names.
  const std::vector<int32_t> barre = {0,  1,  2,  3,  4,  10, 99, 11, 12, 13, 14, 6,
                                      99, 28, 29, 99, 15, 16, 99, 17, 18, 99, 22, 23, 24};
  EXPECT_EQ(Donnees(f.LstBarre), barre);
  // The numbers from 0 to 35 that the bar does not hold, without 7 and 8, then the separator,
  // which is offered even though the bar has some.
  const std::vector<int32_t> offerts = {5, 9, 19, 20, 21, 25, 26, 27, 30, 31, 32, 33, 34, 35, 99};
  EXPECT_EQ(Donnees(f.LstIcones), offerts);
  // Entries 0 to 6 show the image two further on, the others their own:
  // 0 is "Ouvrir" (message 63), 10 "Quitter" (73), 22 "Paramètres" (85).
  EXPECT_EQ(f.LstBarre.List(0), Lire_Message(63));
  // List takes a place, not an entry number: place 5 holds entry 10. At place 22 the two happen to
  // agree.
  EXPECT_EQ(f.LstBarre.List(5), Lire_Message(73));
  EXPECT_EQ(f.LstBarre.List(22), Lire_Message(85));
  EXPECT_EQ(f.LstBarre.List(11), Lire_Message(367));  // 6: "Couple"
  EXPECT_EQ(f.LstBarre.List(6), "_____________");
  EXPECT_EQ(f.LstIcones.List(0), Lire_Message(837));  // 5: "Importer"
  EXPECT_EQ(f.LstIcones.List(f.LstIcones.ListCount() - 1), "_____________");
}

TEST_F(Parametres, AnEmptyToolbarOffersAllThirtyFourEntriesAndStrayNumbersAreLeftOut) {
  Icones = "";
  FrmParametre& f = Ouvrir();
  EXPECT_EQ(f.LstBarre.ListCount(), 0);
  // Thirty-four buttons, from 0 to 35 less 7 and 8, and the separator after them.
  std::vector<int32_t> tous;
  for (int i = 0; i <= 35; ++i)
    if (i != 7 && i != 8) tous.push_back(i);
  tous.push_back(99);
  EXPECT_EQ(Donnees(f.LstIcones), tous);

  // 7 is never shown, nor a number the catalogue lacks; 8 shows as 6, the
  // same button, once.
  Icones = "7,8,36,35,99,-1, 6";
  FrmParametre& g = Ouvrir();
  // Of the seven numbers, 7, 36 and -1 are dropped, 8 becomes 6, and the final 6, read despite its
  // blank, is a repeat. That leaves 6, 35 and 99 in the order met.
  EXPECT_EQ(Donnees(g.LstBarre), (std::vector<int32_t>{6, 35, 99}));
}

// A toolbar setting no Integer holds (a hand-edited store) shows the
// default bar, every other field is loaded, and Valider keeps them.
TEST_F(Parametres, AToolbarNumberBeyondAnIntegerShowsTheDefaultBarAndTheRestIsLoaded) {
  // The bar of the first-run setting, read from a window, serves as the expected default.
  FrmParametre& premier = Ouvrir();
  const std::vector<int32_t> barre = Donnees(premier.LstBarre);
  Fermer();
  // All exceed 32767, the largest Integer; 32768 is the nearest. In the last text, one number too
  // large discards the three valid ones as well.
  for (const char* icones : {"99999", "1e400", "32768", "1,2,3,1e9"}) {
    SCOPED_TRACE(icones);
    Icones = icones;
    Auteur = "Jean Martin";
    Adresse[1] = "12 rue Haute";
    FichierAide = "/aide/telvora.chm";
    FrmParametre& f = Ouvrir();
    // Fatal, as the checks below would say nothing if loading had been abandoned.
    ASSERT_TRUE(f.Loaded());
    EXPECT_EQ(Donnees(f.LstBarre), barre);
    EXPECT_EQ(f.TxtAuteur.Text(), "Jean Martin");
    EXPECT_EQ(f.TxtAide.Text(), "/aide/telvora.chm");
    f.MnuValider.Choose();
    EXPECT_EQ(Auteur, "Jean Martin");
    EXPECT_EQ(Adresse[1], "12 rue Haute");
    EXPECT_EQ(FichierAide, "/aide/telvora.chm");
    // Validation replaces the unreadable setting by the default bar, with 6 where the first-run
    // text has 8.
    EXPECT_EQ(Icones, "0,1,2,3,4,10,99,11,12,13,14,6,99,28,29,99,15,16,99,17,18,99,22,23,24");
    // Closed at the end of the round, so that the next setting is read by a window loaded from
    // scratch.
    Fermer();
  }
}

TEST_F(Parametres, TheNameOrderOffersTheDataKeywordTagsOnlyWhenAKeywordHasThem) {
  FrmParametre& f = Ouvrir();
  EXPECT_EQ(Entrees(f.LstNomAff), (std::vector<std::string>{Convertir_CodeLibelle("FNAM"), Convertir_CodeLibelle("BIRN")}));
  // Expected labels come from the code table and are sorted here, so the test does not depend on
  // their wording.
  std::vector<std::string> offerts;
  for (const char* t : {"OFNM", "FATN", "MOTN", "NUMB"}) offerts.push_back(Convertir_CodeLibelle(t));
  std::sort(offerts.begin(), offerts.end());
  EXPECT_EQ(Entrees(f.LstNomDisp), offerts);

  // A single keyword carrying the tag is enough for it to be offered, even though the first one is
  // empty.
  LibellesDonneesIndividu[2] = "NICK";
  FrmParametre& g = Ouvrir();
  offerts.push_back(Convertir_CodeLibelle("NICK"));
  std::sort(offerts.begin(), offerts.end());
  EXPECT_EQ(Entrees(g.LstNomDisp), offerts);

  // Ten parts shown: nothing is offered, even the parts not among them.
  const char* dix[] = {"FNAM", "BIRN", "OFNM", "FATN", "MOTN", "NICK", "SURN", "TITL", "NPFX", "NSFX"};
  // NUMB is not among the ten, yet the offered list must stay empty because no slot is left.
  for (int i = 0; i < 10; ++i) AffichageNom[i + 1] = dix[i];
  FrmParametre& h = Ouvrir();
  EXPECT_EQ(h.LstNomAff.ListCount(), 10);
  EXPECT_EQ(h.LstNomDisp.ListCount(), 0);
}

TEST_F(Parametres, ListsAndBoxesOfTheOtherPagesAreFilledFromTheSettings) {
  // Address lines count from 1. The empty second line must be kept, or the town would move up.
  Adresse[1] = "12 rue des Lilas";
  Adresse[2] = "";
  Adresse[3] = "75012 Paris";
  Auteur = "Émile Martin";
  FrmParametre& f = Ouvrir();
  // Seven lines, each ended by a line break, the unused ones included.
  EXPECT_EQ(f.TxtAdresse.Text(), "12 rue des Lilas\r\n\r\n75012 Paris\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(f.TxtAuteur.Text(), "Émile Martin");
  EXPECT_EQ(Entrees(f.LstParticule), (std::vector<std::string>{"de (NP)", "van (N)"}));
  // The event types but the deleted one, by label, with their rows.
  ASSERT_EQ(f.LstEvt.ListCount(), 2);
  // The item data of each entry is its table row. The label is checked through that row, without
  // assuming a sort order.
  for (int i = 0; i < 2; ++i) {
    const int32_t r = f.LstEvt.ItemData(i);
    EXPECT_EQ(f.LstEvt.List(i), Convertir_CodeLibelle(TableTypesEvenements(0, r)));
  }
  EXPECT_EQ(f.TxtAide.Text(), "/aide/telvora.chm");
  EXPECT_EQ(f.TxtTravail.Text(), "/travail");
  EXPECT_EQ(f.TxtCom.Text(), "");
  // Nothing is stored for this folder, so the box shows the default one, while the municipality
  // file above stays blank.
  EXPECT_EQ(f.TxtGénéanet.Text(), Dossier_GeneanetParDefaut());
  EXPECT_EQ(f.TxtSauve.Caption(), "15");
  EXPECT_EQ(f.TxtGenParenté.Caption(), "10");
  EXPECT_EQ(Choisi(f.ChkGen), 1);
  EXPECT_EQ(f.Picture1.BackColor(), 16711808);

  // Once both values are stored, a new window must show them instead of the default and the blank.
  vb::SaveSetting(kAppReglages, kSectionDefaut, "Généanet", "/site");
  vb::SaveSetting(kAppReglages, kSectionDefaut, "Fichier Communes", "/lieux/France.tvx");
  FrmParametre& g = Ouvrir();
  EXPECT_EQ(g.TxtGénéanet.Text(), "/site");
  EXPECT_EQ(g.TxtCom.Text(), "/lieux/France.tvx");
}

TEST_F(Parametres, EachSampleShowsTheTextAndBoxColoursOfItsSex) {
  // Six different values, so that an exchange between text and box, or between sexes, would be
  // seen.
  CouleurPoliceHomme = 1, CouleurCadreHomme = 2;
  CouleurPoliceFemme = 3, CouleurCadreFemme = 4;
  CouleurPoliceIndetermine = 0x123456, CouleurCadreIndetermine = 0x654321;
  FrmParametre& f = Ouvrir();
  EXPECT_EQ(f.PnlHomme.ForeColor(), 1);
  EXPECT_EQ(f.PnlHomme.BackColor(), 2);
  EXPECT_EQ(f.PnlFemme.ForeColor(), 3);
  EXPECT_EQ(f.PnlFemme.BackColor(), 4);
  EXPECT_EQ(f.PnlIndéterminé.ForeColor(), 0x123456);
  EXPECT_EQ(f.PnlIndéterminé.BackColor(), 0x654321);
}

TEST_F(Parametres, ChoosingAnotherLayoutShowsItsStoredSettingsAndAMissingFontByName) {
  // Layout settings count from 1 and the option buttons from 0: layout 2, current at the start, is
  // Option1(1).
  PoliceNiveau[2] = "Beta";
  TaillePoliceNiveau[2] = 10;
  NombreCasesNiveau[2] = 32;
  ProportionnelNiveau[2] = "1";
  PoliceNiveau[3] = "Arial";  // not among the screen's fonts
  TaillePoliceNiveau[3] = 12.5;
  NombreCasesNiveau[3] = 48;
  ProportionnelNiveau[3] = "0";
  FrmParametre& f = Ouvrir();
  EXPECT_EQ(f.PresentationAffichee, 2);
  EXPECT_EQ(Choisi(f.Option1), 1);
  EXPECT_EQ(f.Tx_Police.Text(), "Beta");
  // Beta's place in the fixture's font list.
  EXPECT_EQ(f.Tx_Police.ListIndex(), 1);
  EXPECT_EQ(f.Panel3D(20).FontName(), "Beta");
  EXPECT_EQ(f.Tx_Taille.Caption(), "10");
  EXPECT_DOUBLE_EQ(f.Tx_Police.FontSize(), 10);
  EXPECT_EQ(f.TxCase.Caption(), "32");
  EXPECT_EQ(f.Co_Prop.Value(), vb::vbChecked);

  f.Co_Prop.SetValue(vb::vbUnchecked);  // changed, not validated: lost
  // The change of layout reads everything for layout 3 from the stored settings, including a size
  // with a decimal part.
  f.Option1(2).SetValue(true);
  EXPECT_EQ(f.PresentationAffichee, 3);
  EXPECT_EQ(f.Co_Prop.Value(), vb::vbUnchecked);
  EXPECT_EQ(f.Tx_Taille.Caption(), "12.5");
  EXPECT_EQ(f.TxCase.Caption(), "48");
  // The box shows the stored name although the list has no such entry, so the setting is not
  // silently replaced.
  EXPECT_EQ(f.Tx_Police.Text(), "Arial");
  EXPECT_EQ(f.Panel3D(20).FontName(), "Beta");  // the frame keeps the font shown before

  // Back on layout 2, the box is ticked again: the unvalidated change was not kept for that
  // layout.
  f.Option1(1).SetValue(true);
  EXPECT_EQ(f.Co_Prop.Value(), vb::vbChecked);
  EXPECT_EQ(f.Tx_Police.Text(), "Beta");
}

TEST_F(Parametres, TheUpDownsStepFromTheValueTheirLabelsShowWithinTheirRanges) {
  // Both values start at an end of their range, 60 at the top and 2 at the bottom, so the first
  // press outward must change nothing.
  FrequenceSauvegarde = 60;
  MaximumRechercheParente = 2;
  NombreCasesNiveau[3] = 48;
  TaillePoliceNiveau[3] = 20;
  FrmParametre& f = Ouvrir();
  f.UDSauve.PressUp();
  EXPECT_EQ(f.TxtSauve.Caption(), "60");
  f.UDSauve.PressDown();
  EXPECT_EQ(f.TxtSauve.Caption(), "59");
  f.UDGenParenté.PressDown();
  EXPECT_EQ(f.TxtGenParenté.Caption(), "2");
  f.UDGenParenté.PressUp();
  EXPECT_EQ(f.TxtGenParenté.Caption(), "3");
  // Layout 2: 32 boxes; layout 3: 48 boxes at size 20.
  f.UDCase.PressUp();
  // The step is 8 boxes: 32 goes to 40 here, and 48 goes down to 40 below.
  EXPECT_EQ(f.TxCase.Caption(), "40");
  f.Option1(2).SetValue(true);
  // Changing the layout must also move the up-down to 48. If it kept the 40 of layout 2, the next
  // press down would give 32.
  EXPECT_EQ(f.UDCase.Value(), 48);
  f.UDCase.PressDown();
  EXPECT_EQ(f.TxCase.Caption(), "40");
  f.UDTaille.PressUp();
  EXPECT_EQ(f.Tx_Taille.Caption(), "20");
  f.UDTaille.PressDown();
  EXPECT_EQ(f.Tx_Taille.Caption(), "19");
  // Set while the window is open and still taken into account, because the layout's values are
  // read when it is chosen. 128 is the upper limit, so the press up leaves it.
  NombreCasesNiveau[4] = 128;
  f.Option1(3).SetValue(true);
  f.UDCase.PressUp();
  EXPECT_EQ(f.TxCase.Caption(), "128");
}

TEST_F(Parametres, TheFileChoosersPresetTheirBoxAndTakeTheChoiceOrLeaveTheBoxOnACancel) {
  ScriptedMessages messages;
  FrmParametre& f = Ouvrir();
  f.TxtGénéanet.SetText("/site");
  struct Cas {
    const char* choisi;
    const char* attendu;
  };
  // The folder is what precedes the first script name. The match is case-sensitive, so GED2GEN.PL
  // changes nothing. In the fourth path ged2gen.pl comes first as a folder name, and the cut is
  // made there, giving "/conv". An empty choice is a cancel.
  const Cas cas[] = {{"/conv/ged2gen.pl", "/conv"},    {"/conv/ged2gen.bat", "/conv"},
                     {"/conv/GED2GEN.PL", "/site"},    {"/conv/ged2gen.pl/x/ged2gen.bat", "/conv"},
                     {"/a/b/autre.pl", "/site"},       {"", "/site"}};
  for (const Cas& c : cas) {
    f.TxtGénéanet.SetText("/site");
    // The chooser's answer has to be queued before the button opens it.
    messages.ExpectOpenFile(c.choisi);
    f.CmdGeneanet.SetValue(true);
    // The request starts from the box's folder with the script name added, which is why the box is
    // reset to "/site" for each case.
    EXPECT_EQ(messages.LastFileRequest().fileName, "/site/ged2gen.pl");
    EXPECT_EQ(f.TxtGénéanet.Text(), c.attendu) << c.choisi;
  }
  EXPECT_EQ(messages.LastFileRequest().title, Lire_Message(256));
  EXPECT_NE(messages.LastFileRequest().filter.find("|ged2gen.pl;ged2gen.bat"), std::string::npos);

  f.TxtCom.SetText("/lieux/France.tvx");
  messages.ExpectOpenFile("/autres/Belgique.tvx");
  f.CmdCommune.SetValue(true);
  EXPECT_EQ(messages.LastFileRequest().fileName, "/lieux/France.tvx");
  EXPECT_EQ(messages.LastFileRequest().filter, "Base communes (*.tvx) |*.tvx");
  EXPECT_EQ(f.TxtCom.Text(), "/autres/Belgique.tvx");
  // A cancel must leave the file chosen just before, not the one shown first.
  messages.ExpectOpenFile("");
  f.CmdCommune.SetValue(true);
  EXPECT_EQ(f.TxtCom.Text(), "/autres/Belgique.tvx");

  messages.ExpectOpenFile("/aide/autre.chm");
  f.CmdHelp.SetValue(true);
  EXPECT_EQ(messages.LastFileRequest().fileName, "/aide/telvora.chm");
  EXPECT_EQ(messages.LastFileRequest().filter, "HTML compilé (*.chm) |*.chm");
  EXPECT_EQ(f.TxtAide.Text(), "/aide/autre.chm");
  // Nothing is stored before a validation.
  EXPECT_EQ(FichierAide, "/aide/telvora.chm");
  // The chosen municipality file stays in its box and has not reached the settings store.
  EXPECT_EQ(vb::GetSetting(kAppReglages, kSectionDefaut, "Fichier Communes"), "");
}

TEST_F(Parametres, EachControlOfTheTableWritesItsHelpLineAndTheOthersWriteNone) {
  FrmParametre& f = Ouvrir();
  struct Aide {
    vb::Control* controle;
    int32_t message;
  };
  // The list-editing buttons among these are disabled when the window opens, and must write their
  // line all the same. Some pairs share a message, such as the two name add and remove buttons
  // with 1331.
  std::vector<Aide> aides = {
      {&f.ChkAide, 1220},         {&f.ChkBarre, 1219},          {&f.TxtGenParenté, 1237},
      {&f.TxtSauve, 1240},        {&f.LstParticule, 1239},      {&f.TxtParticule, 1238},
      {&f.CmdAjtParticule, 1232}, {&f.CmdSupParticule, 1233},   {&f.ChkMotCléNom, 1234},
      {&f.LstNomAff, 1329},       {&f.LstNomDisp, 1328},        {&f.CmdAjtNom, 1331},
      {&f.CmdSupNom, 1331},       {&f.CmdNomUp, 1332},          {&f.CmdNomDown, 1333},
      {&f.LstBarre, 1242},        {&f.LstIcones, 1241},         {&f.CmdAjoutBarre, 1243},
      {&f.CmdSuppBarre, 1244},    {&f.CmdBarreUp, 1245},        {&f.CmdBarreDown, 1245},
      {&f.TxCase, 1255},          {&f.Tx_Taille, 1124},         {&f.Co_Prop, 1120},
      {&f.MnuPoliceHomme, 1253},  {&f.MnuPoliceFemme, 1252},    {&f.MnuPoliceIndéterminé, 1254},
      {&f.MnuCadreHomme, 1248},   {&f.MnuCadreFemme, 1247},     {&f.MnuCadreIndéterminé, 1249},
      {&f.ChkDégradé, 1246},      {&f.MnuFond, 1250},           {&f.MnuImage, 1251}};
  // Options of one group share a line here, unlike the case conversions, where each option has its
  // own.
  for (int i = 0; i < 4; ++i) {
    aides.push_back({&f.ChkGen(i), 1231});
    aides.push_back({&f.Option1(i), 1122});
    aides.push_back({&f.ChkExport(i), 1221});
  }
  for (int i = 0; i < 3; ++i) aides.push_back({&f.ChkTri(i), 1224});
  for (const Aide& a : aides) {
    aide_.clear();
    EXPECT_EQ(Survoler(*a.controle), Lire_Message(a.message)) << a.controle->Name() << "(" << a.controle->Index() << ")";
  }
  // Controls that must leave the help line alone, among them the tab buttons, which are made when
  // the window loads.
  std::vector<vb::Control*> muets = {&f.ChkFenetre, &f.ChkRelations, &f.ChkEvénements, &f.ChkDocuments,
                                     &f.ChkPartNom, &f.ChkPartPrénom, &f.Tx_Police,     &f.PnlHomme,
                                     &f.Picture1,   &f.TxtTravail,    &f.CmdGeneanet,   &f.LstEvt,
                                     &f.GrdRole,    &f.Onglet(0)};
  for (int i = 0; i < 3; ++i) muets.push_back(&f.ChkCnvLieu(i));
  for (int k = 1; k <= 8; ++k) muets.push_back(&f.TitreOnglet(k));
  for (vb::Control* c : muets) {
    // A marker text tells a control that writes nothing from one that writes an empty line.
    aide_ = "avant";
    EXPECT_EQ(Survoler(*c), "avant") << c->Name() << "(" << c->Index() << ")";
  }
}

TEST_F(Parametres, QuittingUnloadsTheWindowAndAppliesNothing) {
  FrmParametre& f = Ouvrir();
  f.ChkTri(2).SetValue(true);
  f.ChkBarre.SetValue(vb::vbUnchecked);
  f.UDSauve.PressUp();
  f.TxtAuteur.SetText("Quelqu'un");
  f.MnuQuitter.Choose();
  // The window is already unloaded; with the pointer cleared, neither Ouvrir nor TearDown unloads
  // it a second time.
  fenetre_ = nullptr;
  vb::CollectUnloaded();
  EXPECT_EQ(vb::FindForm("FrmParametre"), nullptr);
  EXPECT_EQ(ModeTri, "1");
  EXPECT_EQ(BarreMenus, "0");
  EXPECT_EQ(FrequenceSauvegarde, 15);
  EXPECT_EQ(Auteur, "");
  // Opened again, it loads afresh: the tab buttons made anew.
  FrmParametre& g = Ouvrir();
  // Eight and not sixteen: the tabs made for the first window must not add up with those of the
  // second.
  EXPECT_EQ(g.TitreOnglet.Count(), 8);
  EXPECT_EQ(Choisi(g.ChkTri), 0);
}

TEST_F(Parametres, TheRegisteredWindowOpensModallyByItsName) {
  Enregistrer_FenetreParametre();
  // Counted because the expectations inside the hook would pass unnoticed if it were never called.
  int ouvertures = 0;
  {
    // ShowModal holds the test until the window closes, so the checks run in this hook, which must
    // end by quitting.
    vb::ModalHook hook("FrmParametre", [&](vb::Form& fenetre) {
      ++ouvertures;
      auto& f = static_cast<FrmParametre&>(fenetre);
      EXPECT_TRUE(f.Onglet(0).Visible());
      // Shown, it has the inner size of its design.
      EXPECT_NEAR(f.ScaleWidth(), FrmParametre::kLargeur, 15);
      EXPECT_NEAR(f.ScaleHeight(), FrmParametre::kHauteur, 15);
      f.MnuQuitter.Choose();
    });
    // Opened twice to show that the name still gives a usable window after the first has been
    // unloaded.
    vb::ShowModal("FrmParametre");
    vb::ShowModal("FrmParametre");
  }
  EXPECT_EQ(ouvertures, 2);
  EXPECT_EQ(vb::FindForm("FrmParametre"), nullptr);
  // The registration is global and would otherwise remain for the tests that follow.
  vb::UnregisterForm("FrmParametre");
}

TEST_F(Parametres, NoTextOfAnyPageIsCutInFrench) {
  // Replaces the catalogue opened by SetUp, since the width of the texts depends on the language.
  // TearDown closes this one.
  Fermer_Catalogue();
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  Enregistrer_FenetreParametre();
  std::string coupes;
  vb::ModalHook hook("FrmParametre", [&](vb::Form& fenetre) {
    auto& f = static_cast<FrmParametre&>(fenetre);
    for (int k = 1; k <= 8; ++k) {
      f.TitreOnglet(k).SetValue(true);
      // Pending events are processed after each change of tab, so that the page is laid out before
      // its texts are measured.
      QApplication::processEvents();
      // Cut texts from all pages are gathered, so that a single failure lists them together.
      for (const std::string& c : testing_support::Textes_Coupes(f)) coupes.append(c).append("\n");
    }
    f.MnuQuitter.Choose();
  });
  vb::ShowModal("FrmParametre");
  // An empty list proves something only if the hook really ran.
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(coupes, "");
  vb::UnregisterForm("FrmParametre");
}

}  // namespace
