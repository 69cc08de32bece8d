#include "ui/main/releve_commande.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/marriages.h"
#include "base/ouverture.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/chart_geometry.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/message.h"
#include "exchange/registers/registres.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "testing/scripted_messages.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

const std::string kEntete = "jour;mois;annee;prenoms;nom\r\n";

// A marriage line of the husband's and the wife's names.
std::string Acte(const std::string& annee, const std::string& epoux, const std::string& nomEpoux,
                 const std::string& epouse, const std::string& nomEpouse) {
  // The day and month are fixed at 12 June. The husband fills fields 4 and 5; the seven semicolons
  // after his surname leave fields 6 to 11 empty, so that the wife falls in fields 12 and 13. A
  // semicolon more or less would shift her into other columns.
  std::string l = std::string("12;6;").append(annee).append(";").append(epoux).append(";").append(nomEpoux);
  l.append(";;;;;;;").append(epouse).append(";").append(nomEpouse);
  return l.append(";;;;;;;;;;;;;;;;;;;\r\n");
}

// A child window of some other part of the program.
class Fille : public vb::Form {
 public:
  // Its Loaded() tells how far a command went: still true when it stopped before the import, false
  // once the child windows were unloaded for it.
  Fille() : vb::Form("FrmFille", true) {}
  void Form_Load() override {}
};

// The main window over a program folder with the French catalogue.
class CommandeReleve : public ::testing::Test {
 protected:
  CommandeReleve() {
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) ancienDossier_ = v;
    // Asked for while the variable still has its former value; from the next line on, the program
    // folder is the test's own.
    const std::string catalogue = testing_support::FrenchCataloguePath();
    setenv("TELVORA_PROGRAM_DIR", vb::OsPath(base_.dossier.Path()).c_str(), 1);
    vb::FileCopy(catalogue, Fichier("Français.mes"));
    // These variables outlive a test. A path left here would be taken for the previous base, and a
    // pending edit would bring up question 847.
    CheminBase.clear();
    CheminJournal.clear();
    NomBase.clear();
    SaisieEnCours = 0;
    LigneCommande.clear();
    fenetre_ = std::make_unique<MDIForm1>();
    fenetre_->Load();
    // Takes the place of the real chart: each drawing adds the person shown, so that a test can
    // check both how many times the chart was drawn and on whom.
    fenetre_->Afficher_Famille = [this] { dessins_.push_back(PersonneAffichee); };
    DossierTravail = base_.dossier.Path();
    // The three settings do not read the same way: "0" shows the toolbar and the help picture,
    // while it is "1" that shows the window bar. All three are therefore shown at the start of a
    // test.
    BarreMenus = "0";
    BarreFenetres = "1";
    Assistant = "0";
  }
  ~CommandeReleve() override {
    // A test that leaves early may still have its job running; it must not reach the next test.
    if (vb::Jobs().Visible()) vb::Jobs().End();
    // The child window goes before the main window, and both go before the base is closed.
    fille_.reset();
    fenetre_.reset();
    SetBaseNotifications(nullptr);
    FichierBase().Close();
    BaseOuverte.clear();
    CheminBase.clear();
    Fermer_Catalogue();
    // Empty stands for a variable that was not set, which is then removed rather than set to an
    // empty text.
    if (ancienDossier_.empty()) unsetenv("TELVORA_PROGRAM_DIR");
    else setenv("TELVORA_PROGRAM_DIR", ancienDossier_.c_str(), 1);
  }
  std::string Fichier(const std::string& nom) const { return base_.dossier.File(nom); }
  MDIForm1& F() { return *fenetre_; }

  // Relevé > Mariage on the pending file, the parish answered.
  void Importer(const std::string& chemin, const std::string& paroisse = "Saint Malo") {
    // A pending file makes the command pass over its file dialog. When the target base exists, the
    // caller scripts the answer to 537 before calling, since that question comes before the import
    // asks for the parish.
    F().FichierDemande = chemin;
    messages_.ExpectInputBox(Lire_Message(978), paroisse);
    F().Mnu("MnuRelevéMariage").Click();
  }
  // The base of "Autre.txt" open, with a child window loaded.
  void Ouvrir_Autre() {
    WriteFile(Fichier("Autre.txt"), kEntete + Acte("1801", "Paul", "Autre", "Rose", "Vieux"));
    // A second call in the same test finds the base of the first one, and the command then asks
    // before replacing it.
    if (vb::FileExists(Fichier("Autre.tv2")))
      messages_.ExpectMsgBox(Lire_Message(537) + Fichier("Autre.tv2") + "?", vb::vbYes);
    Importer(Fichier("Autre.txt"), "Brest");
    ASSERT_EQ(CheminBase, Fichier("Autre.tv2"));
    ASSERT_EQ(BaseOuverte, "1");
    // Made after the import, which unloads the child windows; a window made earlier would already
    // be gone.
    fille_ = std::make_unique<Fille>();
    fille_->Load();
  }
  // The base that was open goes on: open again, its child window still there.
  void Attendre_Autre() {
    EXPECT_EQ(CheminBase, Fichier("Autre.tv2"));
    EXPECT_EQ(CheminJournal, Fichier("Autre.log"));
    EXPECT_EQ(NomBase, "Autre");
    EXPECT_EQ(BaseOuverte, "1");
    // Person 1 is Paul Autre, the husband of the only act. Reading his name checks that the
    // records answer again, not just that the paths were put back.
    EXPECT_EQ(Lire_Nom(1), "Autre");
    EXPECT_TRUE(fille_->Loaded());
  }

  // Declared first, so the folder is there before the window is made and goes after it.
  testing_support::BaseDeTest base_;
  testing_support::ScriptedMessages messages_;
  std::unique_ptr<MDIForm1> fenetre_;
  std::unique_ptr<Fille> fille_;
  // The value of PersonneAffichee at each drawing of the chart, oldest first.
  std::vector<int32_t> dessins_;
  std::string ancienDossier_;
};

TEST_F(CommandeReleve, TheMarriageItemImportsTheChosenFileIntoANewBaseShownOnItsChart) {
  EXPECT_TRUE(F().Mnu("MnuRelevé").Enabled());
  for (const char* item : {"MnuRelevéMariage", "MnuBaptème", "MnuSépulture"})
    EXPECT_TRUE(F().Mnu(item).Enabled()) << item;
  EXPECT_TRUE(F().Mnu("MnuRelevéAscendance").Enabled());
  WriteFile(Fichier("Mar.1750.txt"), kEntete + Acte("1750", "Jean", "Martin", "Anne", "Roux") +
                                         Acte("1751", "Yves", "Abgrall", "Rose", "Le Goff"));
  // Moved away from 2 and 4, the values the command sets, so that the checks below prove it set
  // them.
  TypePresentation = 3;
  GenerationsAscendantes = 6;
  messages_.ExpectOpenFile(Fichier("Mar.1750.txt"));
  messages_.ExpectInputBox(Lire_Message(978), "Saint Malo");
  F().Mnu("MnuRelevéMariage").Click();
  EXPECT_TRUE(messages_.AllUsed());
  const vb::FileDialogRequest& demande = messages_.LastFileRequest();
  EXPECT_EQ(demande.title, Lire_Message(539));
  EXPECT_EQ(demande.filter, "Texte (*.txt, *.csv)|*.txt;*.csv");
  EXPECT_TRUE(demande.fileMustExist);

  EXPECT_EQ(NomFichier, Fichier("Mar.1750.txt"));
  EXPECT_EQ(NomBase, "Mar");
  EXPECT_EQ(CheminBase, Fichier("Mar.tv2"));
  EXPECT_EQ(CheminExport, Fichier("Mar.tvr"));
  EXPECT_EQ(CheminJournal, Fichier("Mar.log"));
  EXPECT_EQ(CheminGedcom, Fichier("Mar.ged"));
  EXPECT_EQ(BaseOuverte, "1");
  // Two acts of two spouses, numbered in file order: husband 1 and wife 2, then husband 3 and wife
  // 4.
  EXPECT_EQ(NumeroMaxPersonne, 4);
  // The first husband, at his place in the name order (Abgrall, Le Goff, Martin, Roux).
  EXPECT_EQ(PersonneAffichee, 1);
  EXPECT_EQ(RangPersonneAffichee, 3);
  EXPECT_EQ(dessins_, (std::vector<int32_t>{1}));
  EXPECT_EQ(DonneesModifiees, "1");
  // The command first puts the base's path in the caption; the title of the imported document has
  // replaced it by the end. \xE9 is é in a single-byte encoding.
  EXPECT_EQ(F().Caption(), "Relev\xE9 Mariage Saint Malo");
  EXPECT_EQ(TypePresentation, 2);
  EXPECT_EQ(GenerationsAscendantes, 4);
  EXPECT_EQ(GenerationsDescendantes, 2);
  EXPECT_EQ(F().Toolbar1.Buttons(1).MenuCount(), 0);
  EXPECT_TRUE(F().Toolbar1.Visible());
  EXPECT_TRUE(F().BarreFenetre.Visible());
  EXPECT_TRUE(F().PicAide.Visible());
  EXPECT_FALSE(F().L_Accueil.Visible());
  EXPECT_FALSE(F().CdrExecution.Visible());
  for (const char* menu : {"MnuEditer", "MnuRech", "MnuAffichage", "MnuFenêtre", "MnuUtilitaires"}) {
    EXPECT_TRUE(F().Mnu(menu).Visible()) << menu;
    EXPECT_TRUE(F().Mnu(menu).Enabled()) << menu;
  }
  for (const char* menu : {"MnuEnregistrer", "MnuFermer", "MnuSauvegarde", "MnuIntégrerTelvora", "MnuGénéanet"})
    EXPECT_TRUE(F().Mnu(menu).Enabled()) << menu;
  EXPECT_FALSE(F().Mnu("MnuRestauration").Enabled());
  // Saved once: the base reads back whole, no journal to replay.
  EXPECT_FALSE(vb::FileExists(Fichier("Mar.log")));
  // The work file that tested the folder was deleted again.
  EXPECT_FALSE(vb::FileExists(Fichier("Mar.tv2.import")));
  // Closed and opened again from its path, so that the counts and names below come from the disk
  // and not from what the import left in memory.
  F().MnuFermer_Click();
  CheminBase = Fichier("Mar.tv2");
  CheminJournal = Fichier("Mar.log");
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NumeroMaxPersonne, 4);
  EXPECT_EQ(Lire_Nom(4), "Le Goff");
  EXPECT_EQ(Lire_TitreDocument(DocumentTitre), "Relev\xE9 Mariage Saint Malo");
}

TEST_F(CommandeReleve, DuringALongJobEveryItemAnswers503AndTheBaseStaysOpen) {
  Ouvrir_Autre();
  // The whole content is kept, to show that the refusal did not even write the base back.
  const std::string avant = ReadFile(Fichier("Autre.tv2"));
  vb::Jobs().Begin("travail");
  for (const char* item : {"MnuRelevéMariage", "MnuBaptème", "MnuSépulture"}) {
    messages_.ExpectMsgBox(Lire_Message(503));
    F().Mnu(item).Click();
  }
  messages_.ExpectMsgBox(Lire_Message(503));
  // The refusal is the command's first step, so the import must not be reached. The false is there
  // for the return type.
  Executer_Releve(F(), [] {
    ADD_FAILURE() << "import run during a job";
    return false;
  });
  vb::Jobs().End();
  EXPECT_TRUE(messages_.AllUsed());
  Attendre_Autre();
  EXPECT_EQ(ReadFile(Fichier("Autre.tv2")), avant);
}

TEST_F(CommandeReleve, ACancelledDialogLeavesTheProgramAsItWas) {
  // Without a base: no base, the welcome panels.
  messages_.ExpectOpenFile("");
  F().Mnu("MnuRelevéMariage").Click();
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_TRUE(CheminBase.empty());
  EXPECT_TRUE(F().L_Accueil.Visible());
  EXPECT_FALSE(F().Mnu("MnuFermer").Enabled());
  // With a base: written back, open again, its windows still there.
  Ouvrir_Autre();
  // Changes Paul to Pierre after the base was saved. The command closes the open base before it
  // asks for a file, so the change must reach the base file and still be there once the cancel
  // opens it again.
  Ecrire_Identite(1, "Autre;Pierre");
  messages_.ExpectOpenFile("");
  F().Mnu("MnuRelevéMariage").Click();
  Attendre_Autre();
  EXPECT_FALSE(vb::FileExists(Fichier("Autre.log")));
  EXPECT_EQ(Lire_Prenom(1), "Pierre");
  EXPECT_TRUE(messages_.AllUsed());
}

TEST_F(CommandeReleve, AnExistingBaseIsReplacedOnYesOnlyAndTheOpenBaseMayBeTheTarget) {
  Ouvrir_Autre();
  WriteFile(Fichier("Mar.txt"), kEntete + Acte("1750", "Jean", "Martin", "Anne", "Roux"));
  Importer(Fichier("Mar.txt"));
  F().MnuFermer_Click();
  // Kept to compare byte for byte after the No.
  const std::string ancienne = ReadFile(Fichier("Mar.tv2"));
  Ouvrir_Autre();
  WriteFile(Fichier("Mar.txt"), kEntete + Acte("1760", "Louis", "Neuf", "Marie", "Neuve"));
  // No: that base stays as it was, the open one goes on.
  F().FichierDemande = Fichier("Mar.txt");
  messages_.ExpectMsgBox(Lire_Message(537) + Fichier("Mar.tv2") + "?", vb::vbNo);
  F().Mnu("MnuRelevéMariage").Click();
  const auto& question = messages_.asked().back();
  EXPECT_EQ(question.title, Lire_Message(538));
  // The second button, No, is the default, so that pressing Enter does not replace a base.
  EXPECT_EQ(question.buttons, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
  Attendre_Autre();
  EXPECT_EQ(ReadFile(Fichier("Mar.tv2")), ancienne);
  // Yes: the new acts in its place.
  messages_.ExpectMsgBox(Lire_Message(537) + Fichier("Mar.tv2") + "?", vb::vbYes);
  Importer(Fichier("Mar.txt"));
  EXPECT_EQ(CheminBase, Fichier("Mar.tv2"));
  EXPECT_EQ(Lire_Nom(1), "Neuf");
  // The windows of the base that was open go once the import is certain to run.
  EXPECT_FALSE(fille_->Loaded());
  // The open base itself, rebuilt from its transcription.
  WriteFile(Fichier("Mar.txt"), kEntete + Acte("1770", "Yves", "Dernier", "Rose", "Autre") +
                                    Acte("1771", "Luc", "Second", "Rose", "Autre"));
  // The open base is closed before the target is looked for, so it is asked about like any other
  // base on disk.
  messages_.ExpectMsgBox(Lire_Message(537) + Fichier("Mar.tv2") + "?", vb::vbYes);
  Importer(Fichier("Mar.txt"));
  EXPECT_EQ(CheminBase, Fichier("Mar.tv2"));
  // Four persons for two couples: the two wives named Rose Autre stay separate. The base held two
  // persons before, so the count also shows that the old content is gone.
  EXPECT_EQ(NumeroMaxPersonne, 4);
  EXPECT_EQ(Lire_Nom(1), "Dernier");
  EXPECT_TRUE(messages_.AllUsed());
}

TEST_F(CommandeReleve, TheBaseLiesBesideTheFileNamedUpToTheFirstDotOfItsName) {
  // A dot in the folder's name must not count. For registres.1790/Mar.csv the file's name is
  // Mar.csv, 7 characters with its first dot at position 3: the stem is the path less 7
  // characters, plus 4, which ends in "Mar." and takes "tv2".
  vb::MkDir(Fichier("registres.1790"));
  struct Cas {
    std::string fichier, base, nom;
  } cas[] = {
      {Fichier("Bapt.1790.txt"), Fichier("Bapt.tv2"), "Bapt"},
      {Fichier("registres.1790/Mar.csv"), Fichier("registres.1790/Mar.tv2"), "Mar"},
  };
  for (const Cas& c : cas) {
    WriteFile(c.fichier, kEntete + Acte("1790", "Jean", "Martin", "Anne", "Roux"));
    Importer(c.fichier);
    EXPECT_EQ(CheminBase, c.base) << c.fichier;
    EXPECT_EQ(NomBase, c.nom) << c.fichier;
    EXPECT_EQ(BaseOuverte, "1") << c.fichier;
    EXPECT_TRUE(vb::FileExists(c.base)) << c.fichier;
    // The pending name is used once; left in place, it would make the next command import the same
    // file without its dialog.
    EXPECT_TRUE(F().FichierDemande.empty());
  }
  EXPECT_TRUE(messages_.AllUsed());
}

// The earlier edition names the base and its companion files in capitals.
TEST_F(CommandeReleve, TheEarlierEditionNamesTheBaseAndItsFilesWithItsOwnExtensions) {
  WriteFile(Fichier("Bapt.1790.txt"), kEntete);
  F().FichierDemande = Fichier("Bapt.1790.txt");
  // The extensions are looked up when the command runs, so the edition has to be chosen before the
  // call.
  Choisir_Edition(Edition::Telvora99);
  std::vector<std::string> noms;
  // The names are noted during the import, because its false makes the command clear them: no base
  // was open before.
  Executer_Releve(F(), [&noms] {
    noms = {NomBase, CheminBase, CheminExport, CheminJournal, CheminGedcom};
    return false;
  });
  // Put back at once: the edition is shared by the whole program, and the other tests expect the
  // .tv2 names.
  Choisir_Edition(Edition::Telvora2001);
  EXPECT_EQ(noms, (std::vector<std::string>{"Bapt", Fichier("Bapt.TVD"), Fichier("Bapt.TVR"), Fichier("Bapt.LOG"),
                                            Fichier("Bapt.GED")}));
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_TRUE(F().L_Accueil.Visible());
}

TEST_F(CommandeReleve, AFileOrFolderThatCannotGiveABaseIsFoundBeforeAnythingIsUnloaded) {
  Ouvrir_Autre();
  // A name without a dot has no stem.
  WriteFile(Fichier("releve"), kEntete + Acte("1750", "Jean", "Martin", "Anne", "Roux"));
  F().FichierDemande = Fichier("releve");
  messages_.ExpectMsgBox(Remplacer_Param1(Lire_Message(2980), Fichier("releve")));
  F().Mnu("MnuRelevéMariage").Click();
  Attendre_Autre();
  // A folder where the new base cannot be written.
  WriteFile(Fichier("Mar.txt"), kEntete + Acte("1750", "Jean", "Martin", "Anne", "Roux"));
  // A folder bearing the work file's name, the base's path followed by ".import", makes its
  // opening fail and so stands for a folder that cannot be written.
  vb::MkDir(Fichier("Mar.tv2.import"));
  F().FichierDemande = Fichier("Mar.txt");
  // The message names the folder without its final separator, which the command removes.
  messages_.ExpectMsgBox(Remplacer_Param1(Lire_Message(2990), base_.dossier.Path()));
  F().Mnu("MnuRelevéMariage").Click();
  Attendre_Autre();
  EXPECT_FALSE(vb::FileExists(Fichier("Mar.tv2")));
  // A pending file that went away.
  F().FichierDemande = Fichier("parti.txt");
  // A pending file passes by the dialog and its fileMustExist, so it is the command's own check
  // that finds it missing.
  messages_.ExpectMsgBox(Lire_Message(700));
  F().Mnu("MnuRelevéMariage").Click();
  Attendre_Autre();
  EXPECT_TRUE(messages_.AllUsed());
}

TEST_F(CommandeReleve, AnImportThatGivesNoBaseBringsThePreviousBaseBack) {
  Ouvrir_Autre();
  WriteFile(Fichier("Mar.txt"), kEntete);
  F().FichierDemande = Fichier("Mar.txt");
  // Opening the first base drew the chart once; only the drawings of the next command are to
  // count.
  dessins_.clear();
  // Checks the state promised to an import: no base open, nobody shown, the new names in place and
  // the child windows unloaded.
  Executer_Releve(F(), [this] {
    EXPECT_TRUE(BaseOuverte.empty());
    EXPECT_EQ(PersonneAffichee, 0);
    EXPECT_EQ(CheminBase, Fichier("Mar.tv2"));
    EXPECT_EQ(F().Caption(), Fichier("Mar.tv2"));
    EXPECT_FALSE(fille_->Loaded());
    return false;
  });
  EXPECT_EQ(CheminBase, Fichier("Autre.tv2"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(Lire_Nom(1), "Autre");
  // The caption held the path of the base that failed; the title of the earlier base is back.
  EXPECT_EQ(F().Caption(), "Relev\xE9 Mariage Brest");
  EXPECT_EQ(dessins_, (std::vector<int32_t>{1}));
  EXPECT_TRUE(F().Mnu("MnuFermer").Enabled());
  // Without a base before: the welcome state.
  F().MnuFermer_Click();
  // Autre.tv2 is still on disk, and the command would open it again if its path were kept. The
  // welcome state therefore also depends on the close having emptied CheminBase.
  F().FichierDemande = Fichier("Mar.txt");
  Executer_Releve(F(), [] { return false; });
  EXPECT_TRUE(CheminBase.empty());
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_TRUE(F().L_Accueil.Visible());
  EXPECT_FALSE(F().Mnu("MnuFermer").Enabled());
}

TEST_F(CommandeReleve, TheBarsFollowTheSettingsAndThePendingEditIsSettledFirst) {
  WriteFile(Fichier("Mar.txt"), kEntete + Acte("1750", "Jean", "Martin", "Anne", "Roux"));
  Importer(Fichier("Mar.txt"));
  ASSERT_TRUE(F().Toolbar1.Visible());
  // Each setting is turned to its other value, so that all three bars have to go.
  BarreMenus = "1";
  BarreFenetres = "0";
  Assistant = "1";
  // An entry in the history of the first button, to see it emptied even though the toolbar stays
  // hidden.
  F().Toolbar1.Buttons(1).AddMenu(1, "I3", "quelqu'un");
  // A button that a rebuilt toolbar would not have.
  F().Toolbar1.Add(-1, "marque");
  messages_.ExpectMsgBox(Lire_Message(537) + Fichier("Mar.tv2") + "?", vb::vbYes);
  Importer(Fichier("Mar.txt"));
  // Hidden and not rebuilt, yet the history of its first button is emptied.
  EXPECT_FALSE(F().Toolbar1.Visible());
  // Still there, so the hidden toolbar was not built again.
  EXPECT_TRUE(F().Toolbar1.HasButton("marque"));
  EXPECT_EQ(F().Toolbar1.Buttons(1).MenuCount(), 0);
  EXPECT_FALSE(F().BarreFenetre.Visible());
  EXPECT_FALSE(F().Minuterie2.TimerEnabled());
  EXPECT_FALSE(F().PicAide.Visible());
  // A person being edited: the question comes before anything else.
  SaisieEnCours = 1;
  messages_.ExpectMsgBox(Lire_Message(847), vb::vbNo);
  messages_.ExpectOpenFile("");
  F().Mnu("MnuRelevéMariage").Click();
  // The answer No settles the edit by itself: it is no longer pending although the file dialog was
  // then cancelled.
  EXPECT_EQ(SaisieEnCours, 0);
  EXPECT_EQ(CheminBase, Fichier("Mar.tv2"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_TRUE(messages_.AllUsed());
}

// Relevé > Ascendance: no parish asked, the caption stays the base's path,
// the chart on person 1.
TEST_F(CommandeReleve, TheAscendancyItemImportsAListWithoutAskingAParish) {
  Ouvrir_Autre();
  // This list has no header line: its first line is already person 1. The marriage is on the
  // wife's line, after her names.
  WriteFile(Fichier("Ascendance Martin.csv"),
            "1;Jean;Martin;H\r\n2;Pierre;Martin\r\n3;Anne;Roux;;;;;;;;;;;12;6;1775;Saint Malo\r\n");
  F().FichierDemande = Fichier("Ascendance Martin.csv");
  dessins_.clear();
  // An input box would fail the test: none is scripted.
  F().Mnu("MnuRelevéAscendance").Click();
  EXPECT_EQ(CheminBase, Fichier("Ascendance Martin.tv2"));
  EXPECT_EQ(NomBase, "Ascendance Martin");
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(F().Caption(), Fichier("Ascendance Martin.tv2"));
  // With no title document there is nothing to replace the path in the caption.
  EXPECT_EQ(DocumentTitre, 0);
  EXPECT_EQ(PersonneAffichee, 1);
  // Name order: Martin Jean, Martin Pierre, Roux Anne.
  EXPECT_EQ(RangPersonneAffichee, 1);
  EXPECT_EQ(dessins_, (std::vector<int32_t>{1}));
  // Numbers 2 and 3 of the list become the father and mother of number 1, as in the usual
  // numbering where n has 2n for father and 2n + 1 for mother.
  EXPECT_EQ(Lire_Pere(1), 2);
  EXPECT_EQ(Lire_Mere(1), 3);
  // Day, month and place make one text, with a dot for the space in the place's name; the year is
  // not part of it.
  EXPECT_EQ(Lire_TexteMariage(1), "12/6 @Saint.Malo");
  EXPECT_EQ(TypePresentation, 2);
  EXPECT_FALSE(fille_->Loaded());
  EXPECT_TRUE(messages_.AllUsed());
}

// A base that has no room for the next act stops there, like a bad line:
// the acts before are kept and the base opens on its chart.
TEST_F(CommandeReleve, AFullBaseStopsAtTheActWithoutRoomAndKeepsTheActsBefore) {
  // Room for 10 persons: two acts of 4 persons, then one of 2 that fits,
  // then one of 4 that does not.
  const CapacitesBase petite{10, 100, 100, 100};
  // The import is given the address of a local variable, so the setting must be taken back before
  // the test ends.
  registres::Fixer_CapacitesImport(&petite);
  std::string avecParents = "1;1;1750;Jean;Martin;Pierre;;Marie;;;;Anne;Roux;;;;;;;\r\n";
  std::string texte = kEntete + avecParents + avecParents + Acte("1752", "Luc", "Petit", "Rose", "Grand") +
                      avecParents + Acte("1753", "Paul", "Jamais", "Lise", "Lue");
  WriteFile(Fichier("Plein.txt"), texte);
  F().FichierDemande = Fichier("Plein.txt");
  messages_.ExpectInputBox(Lire_Message(978), "Saint Malo");
  messages_.ExpectMsgBox(Remplacer_Param1(Lire_Message(2989), "5"));
  F().Mnu("MnuRelevéMariage").Click();
  registres::Fixer_CapacitesImport(nullptr);
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(NumeroMaxPersonne, 10);
  EXPECT_EQ(NumeroMaxEvenement, 3);
  EXPECT_EQ(Lire_Nom(10), "Grand");
  EXPECT_EQ(dessins_.back(), 1);
  // Saved whole: it opens again with the three acts.
  F().MnuFermer_Click();
  CheminBase = Fichier("Plein.tv2");
  CheminJournal = Fichier("Plein.log");
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NbPersonnesTriees, 10);
  EXPECT_EQ(NombreEvenements, 3);
}

// Relevé > Baptême and > Sépulture run the same steps around their own
// imports: the base beside the file, its caption from the document, the
// chart on the first child or the first deceased.
TEST_F(CommandeReleve, TheBaptismAndBurialItemsImportTheirFilesAndShowTheFirstChildOrDeceased) {
  struct Cas {
    const char* item;
    const char* fichier;
    std::string texte;
    const char* base;
    const char* nom;
    const char* type;
    std::string legende;
    // The persons count those named around each act. The baptisms give Marie and her two parents,
    // then Luc alone: 4. The burials give Jean and Marie DURAND, then Rose and her two parents: 5.
    // The rank is that of person 1 by name: Le Goff comes second, after Abgrall, and Roy last of
    // five, after Roux.
    int32_t personnes, rang;
  } cas[] = {
      {"MnuBaptème", "Bapt.1790.txt",
       "jour;mois;annee;sexe;prenoms;nom\r\n3;2;1790;F;Marie;Le Goff;Yves;;Jeanne;Roux\r\n"
       "5;6;1791;H;Luc;Abgrall\r\n",
       "Bapt.tv2", "Bapt", "CHR", "Relev\xE9 Bapt\xEAme Saint Malo", 4, 2},
      {"MnuSépulture", "Sep.1790.csv",
       "jour;mois;annee;sexe;prenoms;nom;age\r\n15;3;1790;H;Jean;Roy;30 ans;;;;;Marie DURAND;;veuf de\r\n"
       "2;4;1790;F;Rose;Abgrall;Nourisson;Luc;;Anne;Roux\r\n",
       "Sep.tv2", "Sep", "BURI", "Relev\xE9 " + Convertir_CodeLibelle("BURI") + " Saint Malo", 5, 5},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.item);
    Ouvrir_Autre();
    WriteFile(Fichier(c.fichier), c.texte);
    dessins_.clear();
    messages_.ExpectOpenFile(Fichier(c.fichier));
    messages_.ExpectInputBox(Lire_Message(978), "Saint Malo");
    F().Mnu(c.item).Click();
    EXPECT_TRUE(messages_.AllUsed());
    EXPECT_FALSE(fille_->Loaded());
    EXPECT_EQ(CheminBase, Fichier(c.base));
    EXPECT_EQ(NomBase, c.nom);
    EXPECT_EQ(BaseOuverte, "1");
    EXPECT_EQ(NumeroMaxPersonne, c.personnes);
    EXPECT_EQ(NumeroMaxEvenement, 2);
    EXPECT_EQ(Lire_TypeEvenement(1), c.type);
    // The first child or deceased, at its place in the name order.
    EXPECT_EQ(PersonneAffichee, 1);
    EXPECT_EQ(RangPersonneAffichee, c.rang);
    EXPECT_EQ(dessins_, (std::vector<int32_t>{1}));
    EXPECT_EQ(F().Caption(), c.legende);
    EXPECT_EQ(TypePresentation, 2);
    EXPECT_FALSE(F().CdrExecution.Visible());
    EXPECT_FALSE(F().Mnu("MnuRestauration").Enabled());
    // Saved once: it opens again whole.
    F().MnuFermer_Click();
    CheminBase = Fichier(c.base);
    // The journal's path is derived from the base's, as the command may have named it for either
    // case.
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    ASSERT_TRUE(Ouvrir_Base());
    EXPECT_EQ(NumeroMaxPersonne, c.personnes);
    EXPECT_EQ(Lire_TitreDocument(DocumentTitre), c.legende);
    // Opened here without the command, so closed here before the next case imports.
    Fermer_Base();
  }
  // A bad line: its message, the acts before it kept and shown.
  Ouvrir_Autre();
  WriteFile(Fichier("Sep2.txt"), "jour;mois;annee;sexe;prenoms;nom\r\n1;1;1790;H;Jean;Roy\r\n\r\n1;1;1790;H;Luc;Roy\r\n");
  F().FichierDemande = Fichier("Sep2.txt");
  messages_.ExpectInputBox(Lire_Message(978), "Brest");
  messages_.ExpectMsgBox(Remplacer_Param1(Lire_Message(979), "3"));
  F().Mnu("MnuSépulture").Click();
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_EQ(CheminBase, Fichier("Sep2.tv2"));
  EXPECT_EQ(NumeroMaxPersonne, 1);
  EXPECT_EQ(Lire_Prenom(1), "Jean");
  EXPECT_EQ(PersonneAffichee, 1);
}

}  // namespace
