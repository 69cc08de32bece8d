/*
 * Tests what validating the settings window does to the program's settings, the settings store and
 * the main window. The fixture puts known values in the globals, opens the window on them, and
 * each test edits controls, chooses the validation menu and compares the globals afterwards.
 * Because the settings are globals, the window has to be opened after they are set, and a test
 * that changes more than the fixture resets must put it back itself. Questions to the user are
 * answered by a script, and files and folders are made in a test folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/chart_geometry.h"
#include "common/charsets.h"
#include "common/code_table.h"
#include "common/folding.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/main/barre_outils.h"
#include "ui/main/mdi_form1.h"
#include "ui/pickers/frm_texte.h"
#include "ui/settings/frm_parametre.h"

using testing_support::ScriptedMessages;

namespace {

// A main window without its start-up: its bars and toolbar only.
struct Principale : MDIForm1 {
  void Form_Load() override {}
};

// Validation over a base of three persons in birth-year order.
class Validation : public persons_test::BaseTest {
 protected:
  // The base class is set up first, since the persons added at the end need its base. The values
  // differ from one another where a mix-up could otherwise go unseen, as with the six colours
  // numbered 1 to 6.
  void SetUp() override {
    BaseTest::SetUp();
    ListePolices = {"Alpha", "Beta"};
    FrequenceSauvegarde = 15;
    MaximumRechercheParente = 10;
    BarreMenus = "";
    BarreFenetres = "1";
    Assistant = "0";
    ModeTri = "1";
    JeuCaracteres = "1";
    ConversionNom = "1";
    ConversionPrenom = "2";
    ConversionLieu = "";
    // Type 2 matches generation button 1, as validation stores the button number plus one.
    TypePresentation = 2;
    AffichageNom = {};
    AffichageNom[1] = "FNAM";
    AffichageNom[2] = "BIRN";
    AffichageNom[3] = "NUMB";
    MotClePrenom = "1";
    MotCleNom = "1";
    for (int i = 1; i <= 4; ++i) {
      // Layout 2 alone has the other font and layout 3 alone is not proportional, so a value
      // written to the wrong layout shows up.
      PoliceNiveau[i] = i == 2 ? "Beta" : "Alpha";
      TaillePoliceNiveau[i] = 8.5f;
      NombreCasesNiveau[i] = static_cast<int16_t>(8 * i);
      ProportionnelNiveau[i] = i == 3 ? "0" : "1";
    }
    CouleurFond = 16711808;
    CouleurCadreHomme = 1, CouleurCadreFemme = 2, CouleurCadreIndetermine = 3;
    CouleurPoliceHomme = 4, CouleurPoliceFemme = 5, CouleurPoliceIndetermine = 6;
    Degrade = "1";
    Icones = "0,1,99,22,35";
    Auteur = "Émile Martin";
    Adresse = {};
    Adresse[1] = "12 rue des Lilas";
    Adresse[3] = "75012 Paris";
    ExportRelations = 1, ExportEvenements = 0, ExportDocuments = 1;
    // In the list's sorted order, which validation gives them.
    Definir_Particules({"", "de", "van", "von"}, {0, 1, 0, 1}, {0, 1, 1, 0});
    FichierAide = "/aide/telvora.chm";
    DossierTravail = dossier.File("travail");
    if (!vb::DirExists(DossierTravail)) vb::MkDir(DossierTravail);
    // This path names no file, which makes validation fall back on the stored text; the Généanet
    // path below does name a folder and is accepted.
    vb::SaveSetting(kAppReglages, kSectionDefaut, "Fichier Communes", "/ancien/France.tvx");
    vb::SaveSetting(kAppReglages, kSectionDefaut, "Généanet", dossier.Path());
    // With the entry removed, a later reading of "" shows that validation has not written the work
    // folder.
    vb::DeleteSetting(kAppReglages, kSectionDefaut, "Travail");
    for (const char* p : {"ROUX;Paul;;;", "ABEL;Jean;;;", "MARTIN;Anne;;;"}) {
      // The birth years are ROUX 1800, MARTIN 1850 and ABEL 1900, the reverse of the alphabet, so
      // the order by year and the order by name cannot be confused.
      const int32_t n = Personne_Essai(p, "H", p[0] == 'R' ? "1800" : p[0] == 'A' ? "1900" : "1850");
      Placer_TriPersonnes(NbPersonnesTriees, n);
    }
    // The sequence must agree with ModeTri "1" set above. The flag is cleared afterwards so that a
    // test sees only what validation sets.
    Trier_PersonnesAnnee(TriPersonnes);
    TriPersonnesModifie.clear();
  }
  // The window is unloaded and collected before the base beneath it is taken down. The pointer is
  // null when a test opened no window or has unloaded it itself.
  void TearDown() override {
    if (fenetre_) fenetre_->Unload();
    vb::CollectUnloaded();
    ListePolices.clear();
    BaseTest::TearDown();
  }
  // Opens a new window, which reads the settings as they are now, after unloading the one before.
  // A reference from an earlier call must not be used after this.
  FrmParametre& Ouvrir() {
    if (fenetre_) fenetre_->Unload();
    fenetre_ = &vb::NewForm<FrmParametre>();
    return *fenetre_;
  }
  std::string Communes() const { return vb::GetSetting(kAppReglages, kSectionDefaut, "Fichier Communes"); }

  FrmParametre* fenetre_ = nullptr;
};

// Every setting of the window, as one text, to compare before and after.
std::string Reglages() {
  // One "name=value" line per setting, so that a failed comparison points at the setting that
  // differs. The numbers of generations are not in it, though validation sets them too.
  std::string t;
  auto ajouter = [&t](const std::string& nom, const std::string& valeur) { t.append(nom).append("=").append(valeur).append("\n"); };
  ajouter("FrequenceSauvegarde", std::to_string(FrequenceSauvegarde));
  ajouter("MaximumRechercheParente", std::to_string(MaximumRechercheParente));
  ajouter("BarreMenus", BarreMenus);
  ajouter("BarreFenetres", BarreFenetres);
  ajouter("Assistant", Assistant);
  ajouter("ModeTri", ModeTri);
  ajouter("JeuCaracteres", JeuCaracteres);
  ajouter("Conversions", ConversionNom + "/" + ConversionPrenom + "/" + ConversionLieu);
  ajouter("TypePresentation", std::to_string(TypePresentation));
  ajouter("AffichageNom", JoindreAffichageNom());
  ajouter("MotClePrenom", MotClePrenom);
  ajouter("MotCleNom", MotCleNom);
  for (int i = 1; i <= 4; ++i)
    ajouter("Presentation" + std::to_string(i), PoliceNiveau[i] + "/" + std::to_string(TaillePoliceNiveau[i]) + "/" +
                                                    std::to_string(NombreCasesNiveau[i]) + "/" + ProportionnelNiveau[i]);
  for (int32_t c : {CouleurFond, CouleurCadreHomme, CouleurCadreFemme, CouleurCadreIndetermine, CouleurPoliceHomme,
                    CouleurPoliceFemme, CouleurPoliceIndetermine})
    ajouter("Couleur", std::to_string(c));
  ajouter("Degrade", Degrade);
  ajouter("Icones", Icones);
  ajouter("Auteur", Auteur);
  for (int i = 1; i <= 8; ++i) ajouter("Adresse", Adresse[i]);
  ajouter("Export", std::to_string(ExportRelations) + std::to_string(ExportEvenements) + std::to_string(ExportDocuments));
  // Starts at 1 to pass over the empty placeholder; the same index reads the particle and its two
  // flags.
  for (size_t i = 1; i < Particules.size(); ++i)
    ajouter("Particule", Particules[i] + std::to_string(ParticulesNom[i]) + std::to_string(ParticulesPrenom[i]));
  ajouter("FichierAide", FichierAide);
  ajouter("DossierTravail", DossierTravail);
  ajouter("TriPersonnes", TriPersonnes);
  return t;
}

TEST_F(Validation, ValidatingWithoutAnEditKeepsEverySettingAndTheWindowOpen) {
  const std::string avant = Reglages();
  FrmParametre& f = Ouvrir();
  f.MnuValider.Choose();
  // The text includes TriPersonnes, so this also proves that the persons were not put in another
  // order.
  EXPECT_EQ(Reglages(), avant);
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(TriPersonnesModifie, "");
  // The path that names no file comes back as stored, and nothing is written.
  EXPECT_EQ(f.TxtCom.Text(), "/ancien/France.tvx");
  EXPECT_EQ(vb::GetSetting(kAppReglages, kSectionDefaut, "Travail"), "");
}

// The first-run bar holds 8, the couple search, which the window shows as
// 6 (the same button): validating keeps every button the toolbar showed.
TEST_F(Validation, TheFirstRunToolbarKeepsEveryButtonThroughAValidation) {
  Icones = "0,1,2,3,4,10,99,11,12,13,14,8,99,28,29,99,15,16,99,17,18,99,22,23,24";
  const std::vector<int> boutons = barre::Entrees_Icones(Icones);
  // Checks the premise first: if 8 gave no button here, the comparison below would prove nothing
  // about it.
  ASSERT_NE(std::find(boutons.begin(), boutons.end(), 8), boutons.end());
  FrmParametre& f = Ouvrir();
  f.MnuValider.Choose();
  // Compares the buttons rather than the codes, since validation rewrites 8 as 6 and both must
  // lead to the same button.
  EXPECT_EQ(barre::Entrees_Icones(Icones), boutons) << Icones;
  EXPECT_EQ(Icones, "0,1,2,3,4,10,99,11,12,13,14,6,99,28,29,99,15,16,99,17,18,99,22,23,24");
}

TEST_F(Validation, EachPageIsReadBackIntoItsSettings) {
  FrmParametre& f = Ouvrir();
  // One step up from the 15 of the fixture, hence the 16 expected below.
  f.UDSauve.PressUp();
  f.ChkFenetre.SetValue(vb::vbUnchecked);
  f.ChkAide.SetValue(vb::vbUnchecked);
  // The three groups are each given a different option, so that all three stored values occur: 2
  // gives "", 0 gives "1" and 1 gives "2".
  f.ChkCnvNom(2).SetValue(true);
  f.ChkCnvPrénom(0).SetValue(true);
  f.ChkCnvLieu(1).SetValue(true);
  f.OptMPrénom(0).SetValue(true);
  f.ChkMotCléNom.SetValue(vb::vbUnchecked);
  f.ChkExport(3).SetValue(true);
  f.ChkGen(3).SetValue(true);
  f.ChkDégradé.SetValue(vb::vbUnchecked);
  f.PnlFemme.SetBackColor(0x112233);
  f.PnlHomme.SetForeColor(0x445566);
  f.Picture1.SetBackColor(0x778899);
  f.LstParticule.Clear();
  // Added out of order to show that the flags stay with their particle when the list sorts itself.
  // "de la (N)" has a blank inside the particle and "zu ()" has no flag at all.
  for (const char* p : {"de (NP)", "von (N)", "van (P)", "de la (N)", "zu ()"}) f.LstParticule.AddItem(p);
  // Removes the first part, FNAM; the two others must move up a slot and leave the third empty.
  f.LstNomAff.RemoveItem(0);
  f.TxtAuteur.SetText("Louise Roux");
  // Ten lines for eight slots: 9 and 10 must be dropped.
  f.TxtAdresse.SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
  f.ChkRelations.SetValue(vb::vbUnchecked);
  f.ChkEvénements.SetValue(vb::vbChecked);
  f.TxtAide.SetText("/ailleurs/aide.chm");
  f.MnuValider.Choose();

  EXPECT_EQ(FrequenceSauvegarde, 16);
  EXPECT_EQ(BarreFenetres, "0");
  EXPECT_EQ(Assistant, "1");
  EXPECT_EQ(ConversionNom, "");
  EXPECT_EQ(ConversionPrenom, "1");
  EXPECT_EQ(ConversionLieu, "2");
  EXPECT_EQ(MotClePrenom, "0");
  EXPECT_EQ(MotCleNom, "0");
  EXPECT_EQ(JeuCaracteres, "3");
  EXPECT_EQ(TypePresentation, 4);
  // Button 3 gives 2 * (3 + 1) = 8 generations upwards and 3 + 1 = 4 downwards.
  EXPECT_EQ(GenerationsAscendantes, 8);
  EXPECT_EQ(GenerationsDescendantes, 4);
  EXPECT_EQ(Degrade, "0");
  EXPECT_EQ(CouleurCadreFemme, 0x112233);
  EXPECT_EQ(CouleurPoliceHomme, 0x445566);
  EXPECT_EQ(CouleurFond, 0x778899);
  // The particle before its last " (", the flags from the brackets.
  const std::vector<std::string> particules = {"", "de", "de la", "van", "von", "zu"};
  EXPECT_EQ(Particules, particules);  // in the list's sorted order
  EXPECT_EQ(ParticulesNom, (std::vector<int16_t>{0, 1, 1, 0, 1, 0}));
  EXPECT_EQ(ParticulesPrenom, (std::vector<int16_t>{0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(JoindreAffichageNom(), "BIRN/NUMB/");
  EXPECT_EQ(Auteur, "Louise Roux");
  // Nine entries because slot 0 is unused and stays empty.
  const std::array<std::string, 9> adresse = {"", "1", "2", "3", "4", "5", "6", "7", "8"};
  EXPECT_EQ(Adresse, adresse);
  EXPECT_EQ(ExportRelations, 0);
  EXPECT_EQ(ExportEvenements, 1);
  EXPECT_EQ(FichierAide, "/ailleurs/aide.chm");

  // Opened again, the window shows what was stored.
  FrmParametre& g = Ouvrir();
  // Export button 3 was stored as "3" and generation button 3 as type 4; both must lead back to
  // the same buttons.
  EXPECT_TRUE(g.ChkExport(3).Value());
  EXPECT_TRUE(g.ChkGen(3).Value());
}

TEST_F(Validation, TheKinshipDepthIsHeldWithinTwoAndThirtyAndEmptyListsGiveEmptySettings) {
  FrmParametre& f = Ouvrir();
  // Below the range, above it, inside it, and a text without a number, which reads as 0 and is
  // raised to 2.
  const std::pair<const char*, int16_t> cas[] = {{"1", 2}, {"31", 30}, {"17", 17}, {"x", 2}};
  for (auto [legende, attendu] : cas) {
    f.TxtGenParenté.SetCaption(legende);
    // The same window is validated again and again, which works because validation leaves it open.
    f.MnuValider.Choose();
    EXPECT_EQ(MaximumRechercheParente, attendu) << legende;
  }
  f.LstBarre.Clear();
  f.LstNomAff.Clear();
  f.MnuValider.Choose();
  EXPECT_EQ(Icones, "");
  EXPECT_EQ(AffichageNom[1], "");
}

TEST_F(Validation, OnlyTheShownLayoutIsStored) {
  FrmParametre& f = Ouvrir();
  f.Option1(0).SetValue(true);
  f.Tx_Police.SetText("Beta");
  f.UDCase.PressUp();
  f.Option1(1).SetValue(true);  // layout 1's changes are dropped
  // One step adds half a point: 8.5 becomes the 9 expected below.
  f.UDTaille.PressUp();
  f.Co_Prop.SetValue(vb::vbUnchecked);
  f.MnuValider.Choose();
  EXPECT_EQ(PoliceNiveau[1], "Alpha");
  EXPECT_EQ(NombreCasesNiveau[1], 8);
  EXPECT_EQ(PoliceNiveau[2], "Beta");
  EXPECT_FLOAT_EQ(TaillePoliceNiveau[2], 9.f);
  // Still the fixture's 8 * 2 = 16: the box count was raised while layout 1 was shown and must not
  // reach layout 2.
  EXPECT_EQ(NombreCasesNiveau[2], 16);
  EXPECT_EQ(ProportionnelNiveau[2], "0");
  // Layout 3 had "0" from the start and layout 4 had "1", so both lines show that these layouts
  // were not touched.
  EXPECT_EQ(ProportionnelNiveau[3], "0");
  EXPECT_EQ(ProportionnelNiveau[4], "1");
}

TEST_F(Validation, AChangeOfPersonOrderIsAskedAndRunOnlyOnYes) {
  ScriptedMessages messages;
  FrmParametre& f = Ouvrir();
  // Kept to prove two things: that a No leaves the sequence alone, and that sorting by year at the
  // end gives exactly this sequence again.
  const std::string parAnnee = TriPersonnes;
  // Name order, answered No: nothing changes, and the next validation asks again.
  f.ChkTri(1).SetValue(true);
  // The prompt is the two texts with a line feed between them, their &1 and &2 marks left
  // unfilled.
  messages.ExpectMsgBox("M717 &1 &2\nM629", vb::vbNo);
  f.MnuValider.Choose();
  EXPECT_EQ(ModeTri, "1");
  EXPECT_EQ(TriPersonnes, parAnnee);
  EXPECT_TRUE(f.ChkTri(1).Value());
  messages.ExpectMsgBox("M717", vb::vbYes);
  f.MnuValider.Choose();
  EXPECT_EQ(ModeTri, "2");
  EXPECT_EQ(TriPersonnesModifie, "1");
  EXPECT_NE(TriPersonnes, parAnnee);
  const std::string parNom = TriPersonnes;
  // Confirmed already: asked no more.
  f.MnuValider.Choose();
  // No order, Yes: no sort and no flag.
  TriPersonnesModifie.clear();
  f.ChkTri(2).SetValue(true);
  messages.ExpectMsgBox("M716 &1 &2\nM629", vb::vbYes);
  f.MnuValider.Choose();
  EXPECT_EQ(ModeTri, "0");
  // Giving up the order keeps the persons in the sequence they had, here the one by name.
  EXPECT_EQ(TriPersonnes, parNom);
  EXPECT_EQ(TriPersonnesModifie, "");
  // Back to birth years.
  f.ChkTri(0).SetValue(true);
  messages.ExpectMsgBox("M717", vb::vbYes);
  f.MnuValider.Choose();
  EXPECT_EQ(ModeTri, "1");
  EXPECT_EQ(TriPersonnes, parAnnee);
  // Five validations but four questions: the one that followed the confirmed name order asked
  // nothing.
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 4u);
}

TEST_F(Validation, WithoutABaseThePersonOrderIsLeftAlone) {
  // Cleared before the window opens and set again at the end, so that the teardown finds the base
  // marked as open.
  BaseOuverte.clear();
  ScriptedMessages messages;  // a question would fail the test
  FrmParametre& f = Ouvrir();
  f.ChkTri(2).SetValue(true);
  f.MnuValider.Choose();
  EXPECT_EQ(ModeTri, "1");
  BaseOuverte = "1";
}

TEST_F(Validation, PathsAreWrittenAtOnceOnlyWhenTheyNameWhatTheyShould) {
  FrmParametre& f = Ouvrir();
  const std::string communes = dossier.File("Belgique.tvx");
  testing_support::WriteFile(communes, "x");
  f.TxtCom.SetText(communes);
  f.TxtGénéanet.SetText(dossier.File("absent"));
  f.MnuValider.Choose();
  EXPECT_EQ(Communes(), communes);
  // The missing folder is not stored, and the box shows the stored path again, which is the
  // fixture's.
  EXPECT_EQ(f.TxtGénéanet.Text(), dossier.Path());
  EXPECT_EQ(vb::GetSetting(kAppReglages, kSectionDefaut, "Généanet"), dossier.Path());
  f.TxtCom.SetText(dossier.File("absent.tvx"));
  // The fixture has made this folder, so the path is accepted and written.
  f.TxtGénéanet.SetText(DossierTravail);
  f.MnuValider.Choose();
  // The box falls back on the path stored by the validation before, not on the fixture's.
  EXPECT_EQ(f.TxtCom.Text(), communes);
  EXPECT_EQ(Communes(), communes);
  EXPECT_EQ(vb::GetSetting(kAppReglages, kSectionDefaut, "Généanet"), DossierTravail);

  // The work folder: a new folder under an existing parent is made and kept;
  // a missing parent or a file puts the box back.
  const std::string ancien = DossierTravail;
  struct Cas {
    std::string texte;
    bool pris;
  };
  // The accepted folder has to come last: once it is taken, DossierTravail and its stored entry
  // change, and the refused cases expect the former folder and an empty entry.
  const Cas cas[] = {{dossier.File("absent/travail"), false}, {communes, false}, {dossier.File("nouveau"), true}};
  for (const Cas& c : cas) {
    f.TxtTravail.SetText(c.texte);
    f.MnuValider.Choose();
    if (c.pris) {
      EXPECT_EQ(DossierTravail, c.texte);
      EXPECT_TRUE(vb::DirExists(c.texte));
      EXPECT_EQ(vb::GetSetting(kAppReglages, kSectionDefaut, "Travail"), c.texte);
    } else {
      EXPECT_EQ(DossierTravail, ancien) << c.texte;
      EXPECT_EQ(f.TxtTravail.Text(), ancien) << c.texte;
      EXPECT_EQ(vb::GetSetting(kAppReglages, kSectionDefaut, "Travail"), "") << c.texte;
    }
  }
  // Only the last folder of a path is made, so the missing parent must still be missing.
  EXPECT_FALSE(vb::DirExists(dossier.File("absent")));
}

TEST_F(Validation, TheBarsOfTheMainWindowFollowAndTheToolbarIsRebuiltOnlyWhenShown) {
  Principale principale;
  // The pictures are loaded before the toolbar is built, and the count taken after it is the
  // reference for the rest of the test.
  barre::Charger_Catalogue(principale.ImageList1);
  principale.Construire_BarreOutils();
  const int avant = principale.Toolbar1.Count();
  FrmParametre& f = Ouvrir();
  f.ChkBarre.SetValue(vb::vbUnchecked);
  f.ChkFenetre.SetValue(vb::vbUnchecked);
  f.ChkAide.SetValue(vb::vbUnchecked);
  // A button is removed while the toolbar is being hidden: the stored list loses it at once, but
  // the toolbar keeps its old count.
  f.LstBarre.RemoveItem(0);
  f.MnuValider.Choose();
  EXPECT_EQ(BarreMenus, "1");
  EXPECT_EQ(Icones, "1,99,22,35");
  EXPECT_FALSE(principale.Toolbar1.Visible());
  EXPECT_EQ(principale.Toolbar1.Count(), avant);  // not rebuilt
  EXPECT_FALSE(principale.BarreFenetre.Visible());
  EXPECT_FALSE(principale.Minuterie2.TimerEnabled());
  EXPECT_FALSE(principale.PicAide.Visible());

  f.LstBarre.RemoveItem(0);
  f.ChkBarre.SetValue(vb::vbChecked);
  f.ChkFenetre.SetValue(vb::vbChecked);
  f.ChkAide.SetValue(vb::vbChecked);
  f.MnuValider.Choose();
  EXPECT_EQ(BarreMenus, "");
  EXPECT_TRUE(principale.Toolbar1.Visible());
  // The rebuild catches up with both removals, the one made while hidden and the one just made.
  EXPECT_EQ(principale.Toolbar1.Count(), avant - 2);  // two buttons fewer
  EXPECT_TRUE(principale.BarreFenetre.Visible());
  EXPECT_TRUE(principale.Minuterie2.TimerEnabled());
  EXPECT_TRUE(principale.PicAide.Visible());
  // The main window is a local and is gone before TearDown runs, so the settings window is
  // unloaded here first; the null pointer keeps TearDown from unloading it twice.
  f.Unload();
  fenetre_ = nullptr;
}

}  // namespace
