/*
 * Runs the Import command of the main window on small GEDCOM and exchange files written to a test
 * folder, and checks the base made beside the file read. A fixture points the program at that
 * folder and loads the window; a helper feeds a path straight to the command, while scripted
 * messages answer its dialogs and questions. Several tests first open a small base of another
 * person, because they check that a refused, declined or failed import leaves that base open and
 * the one it would have replaced unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "testing/scripted_messages.h"
#include "exchange/tvr/importer_tvr.h"
#include "maintenance/liste_doublons.h"
#include "platform/ui/form.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// The literal is split after the byte order mark because a hexadecimal escape takes in all the hex
// digits that follow: the 0 of the first record would join the last byte.
const char kGedcom[] =
    "\xEF\xBB\xBF" "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME H\xC3\xA9l\xC3\xA8ne /Fran\xC3\xA7ois/\n1 SEX F\n0 TRLR\n";

// The main window over a program folder with the French catalogue.
class CommandeImporter : public ::testing::Test {
 protected:
  // The order matters: the program folder is set and the catalogue copied there before the window
  // loads, and the globals that an earlier test may have filled are emptied. A question that no
  // test scripts is answered No, so an unexpected replacement is declined.
  CommandeImporter() {
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) ancienDossier_ = v;
    const std::string catalogue = testing_support::FrenchCataloguePath();
    setenv("TELVORA_PROGRAM_DIR", vb::OsPath(base_.dossier.Path()).c_str(), 1);
    vb::FileCopy(catalogue, Fichier("Français.mes"));
    CheminBase.clear();
    CheminJournal.clear();
    NomBase.clear();
    SaisieEnCours = 0;
    LigneCommande.clear();
    messages_.AllowAnyMsgBox(vb::vbNo);
    fenetre_ = std::make_unique<MDIForm1>();
    fenetre_->Load();
    DossierTravail = base_.dossier.Path();
  }
  // The window goes first, while the base file and the catalogue are still open; then the globals
  // are emptied and the environment variable is put back, since they outlive the test.
  ~CommandeImporter() override {
    if (vb::Jobs().Visible()) vb::Jobs().End();
    fenetre_.reset();
    SetBaseNotifications(nullptr);
    FichierBase().Close();
    BaseOuverte.clear();
    CheminBase.clear();
    Fermer_Catalogue();
    if (ancienDossier_.empty()) unsetenv("TELVORA_PROGRAM_DIR");
    else setenv("TELVORA_PROGRAM_DIR", ancienDossier_.c_str(), 1);
  }
  std::string Fichier(const std::string& nom) const { return base_.dossier.File(nom); }
  void Importer(const std::string& chemin) {
    // A path left here takes the place of the file dialog; the command empties it as it reads it,
    // so the next click opens the dialog again.
    fenetre_->FichierDemande = chemin;
    fenetre_->Mnu("MnuImporter").Click();
  }
  // A base of one person, open.
  void Ouvrir_Autre() {
    WriteFile(Fichier("autre.ged"), "0 @I1@ INDI\r\n1 NAME Paul /Autre/\r\n0 TRLR\r\n");
    Importer(Fichier("autre.ged"));
    ASSERT_EQ(CheminBase, Fichier("autre.tv2"));
  }

  testing_support::BaseDeTest base_;
  testing_support::ScriptedMessages messages_;
  std::unique_ptr<MDIForm1> fenetre_;
  std::string ancienDossier_;
};

// A window that saves a file beside the base it belongs to when it goes,
// as the merge window saves its pairs.
class FenetreDeLaBase : public vb::Form {
 public:
  explicit FenetreDeLaBase(std::vector<std::string>& ecrits) : vb::Form("FrmFusion"), ecrits_(ecrits) {}
  // Records the path derived at the time of unloading and writes the current base path as the
  // file's content, so a test can see from both which base was current.
  void Form_Unload(int&) override {
    const std::string chemin = Chemin_ListeDoublons();
    ecrits_.push_back(chemin);
    WriteFile(chemin, CheminBase);
  }

 private:
  std::vector<std::string>& ecrits_;
};

// Ouvrir, Nouveau, Importer and Fermer unload the windows while the paths
// are still those of the base the windows belong to.
TEST_F(CommandeImporter, TheWindowsOfABaseGoBeforeThePathsMoveToTheNextBase) {
  Ouvrir_Autre();
  WriteFile(Fichier("famille.ged"), kGedcom);
  Importer(Fichier("famille.ged"));  // a second base to open
  // Written but not imported yet: a base already there would bring up the replace question, which
  // is answered No unless scripted.
  WriteFile(Fichier("troisieme.ged"), kGedcom);
  const std::string autre = Fichier("autre.tv2"), famille = Fichier("famille.tv2");
  struct Cas {
    const char* commande;
    std::string avant;  // the base open when the window is loaded
    std::function<void()> executer;
  };
  MDIForm1& f = *fenetre_;
  // The rows form a chain, each starting from the base that the step before left open: famille,
  // autre, neuve, troisieme. Their order cannot change.
  const std::vector<Cas> cas = {
      {"Ouvrir", famille,
       [&] {
         f.FichierDemande = autre;
         f.MnuOuvrir_Click();
       }},
      {"Nouveau", autre,
       [&] {
         messages_.ExpectSaveFile(Fichier("neuve.tv2"));
         f.MnuNouveau_Click();
       }},
      {"Importer", Fichier("neuve.tv2"), [&] { Importer(Fichier("troisieme.ged")); }},
      {"Fermer", Fichier("troisieme.tv2"), [&] { f.MnuFermer_Click(); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.commande);
    ASSERT_EQ(CheminBase, c.avant);
    std::vector<std::string> ecrits;
    vb::NewForm<FenetreDeLaBase>(ecrits).Show();
    c.executer();
    vb::CollectUnloaded();
    // The last three characters give way to the other extension: famille.tv2 becomes famille.fus.
    const std::string fus = c.avant.substr(0, c.avant.size() - 3) + "fus";
    // A single entry also shows that the window went once, though the Import command unloads
    // windows twice.
    EXPECT_EQ(ecrits, std::vector<std::string>{fus});
    EXPECT_EQ(ReadFile(fus), c.avant);
    vb::Kill(fus);
  }
  EXPECT_FALSE(vb::FileExists("fus"));
}

TEST_F(CommandeImporter, AGedcomFileBecomesANewBaseBesideItThatIsOpened) {
  WriteFile(Fichier("famille.ged"), kGedcom);
  MDIForm1& f = *fenetre_;
  EXPECT_TRUE(f.Mnu("MnuImporter").Enabled());
  EXPECT_FALSE(f.Mnu("MnuTelvora97").Visible());
  EXPECT_FALSE(f.Mnu("MnuTelvora97").Enabled());
  messages_.ExpectOpenFile(Fichier("famille.ged"));
  f.Mnu("MnuImporter").Click();
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(539));
  EXPECT_EQ(messages_.LastFileRequest().filter,
            "Export (*.ged;*.tvr)|*.ged;*.tvr|Export GEDCOM (*.ged) |*.ged|Export Telvora (*.tvr) |*.tvr|");
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, Fichier("famille.tv2"));
  EXPECT_EQ(NomBase, "famille");
  // The two-byte accented letters of the file come out as single bytes, E9 and E8.
  EXPECT_EQ(Lire_Prenom(1), "H\xE9l\xE8ne");
  EXPECT_TRUE(f.Mnu("MnuFermer").Enabled());
  EXPECT_FALSE(f.Mnu("MnuTelvora97").Visible());
  EXPECT_FALSE(f.CdrExecution.Visible());
  // Saved once: no journal is left to replay.
  EXPECT_FALSE(vb::FileExists(Fichier("famille.log")));
  // The item is hidden, so a click must leave the open base alone.
  f.Mnu("MnuTelvora97").Click();
  EXPECT_EQ(CheminBase, Fichier("famille.tv2"));
}

TEST_F(CommandeImporter, AnExistingBaseIsReplacedOnlyOnYes) {
  WriteFile(Fichier("famille.ged"), kGedcom);
  Importer(Fichier("famille.ged"));
  fenetre_->MnuFermer_Click();
  const std::string avant = ReadFile(Fichier("famille.tv2"));
  Ouvrir_Autre();
  // Two persons this time, the second without a name, so the highest person number tells the new
  // content from the old.
  WriteFile(Fichier("famille.ged"), "0 @I1@ INDI\r\n1 NAME Jean /Neuf/\r\n0 @I2@ INDI\r\n0 TRLR\r\n");
  messages_.ExpectMsgBox(Lire_Message(537) + Fichier("famille.tv2") + "?", vb::vbNo);
  Importer(Fichier("famille.ged"));
  const auto& question = messages_.asked().back();
  EXPECT_EQ(question.title, Lire_Message(538));
  EXPECT_EQ(question.buttons, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
  // No: the base that was open goes on, the other one is untouched.
  EXPECT_EQ(CheminBase, Fichier("autre.tv2"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(Lire_Nom(1), "Autre");
  EXPECT_EQ(ReadFile(Fichier("famille.tv2")), avant);
  messages_.ExpectMsgBox(Lire_Message(537) + Fichier("famille.tv2") + "?", vb::vbYes);
  Importer(Fichier("famille.ged"));
  EXPECT_EQ(CheminBase, Fichier("famille.tv2"));
  EXPECT_EQ(NumeroMaxPersonne, 2);
  EXPECT_EQ(Lire_Nom(1), "Neuf");
}

TEST_F(CommandeImporter, AnExchangeFileThatIsNoneIsRefusedAndThePreviousBaseGoesOn) {
  Ouvrir_Autre();
  WriteFile(Fichier("echange.tvr"), "[PERSONNES]\r\n");
  messages_.ExpectMsgBox(Message_Refus(Fichier("echange.tvr"), 1, Lire_Message(2956)));
  Importer(Fichier("echange.tvr"));
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_EQ(CheminBase, Fichier("autre.tv2"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(Lire_Nom(1), "Autre");
  EXPECT_FALSE(vb::FileExists(Fichier("echange.tv2")));
}

// An exchange file becomes a base beside it, opened on the person it names,
// with its settings; a refused one leaves the base there to the byte.
TEST_F(CommandeImporter, AnExchangeFileBecomesANewBaseOpenedOnItsPerson) {
  // Persons 3 and 8 leave gaps: the highest number must be 8 while two persons are sorted, and the
  // marriage must link to 8. The presentation type 3 has to survive, as the command forces type 2
  // for GEDCOM files alone.
  const std::string fichier =
      "[Telvora Version 2001.0]\r\n[PARAMETRES]\r\n1\r\n1\r\n[FIN PARAMETRES]\r\n[INI]\r\nType Pr\xE9sentation=3\r\n"
      "Personne en cours=8\r\nAuteur=Jean Martin\r\n[FIN INI]\r\n[INDIVIDUS]\r\n"
      " 3 \r\nMartin;Jean;;;\r\nH\r\n1850\r\n\r\n 0 \r\n 0 \r\n|Martin\r\n#\r\n#\r\n{Mariages}\r\n1\r\n#\r\n"
      " 8 \r\nDurand;Marie;;;\r\nF\r\n1855\r\n\r\n 0 \r\n 0 \r\n#\r\n#\r\n{Mariages}\r\n1\r\n#\r\n"
      "[FIN INDIVIDUS]\r\n[MARIAGES]\r\n 3 \r\n 8 \r\n1875\r\n\r\n#\r\n[FIN MARIAGES]\r\n[FIN]\r\n";
  WriteFile(Fichier("echange.tvr"), fichier);
  messages_.ExpectOpenFile(Fichier("echange.tvr"));
  fenetre_->Mnu("MnuImporter").Click();
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, Fichier("echange.tv2"));
  EXPECT_EQ(NomBase, "echange");
  EXPECT_EQ(NumeroMaxPersonne, 8);
  EXPECT_EQ(NbPersonnesTriees, 2);
  EXPECT_EQ(Lire_Epouse(1), 8);
  EXPECT_EQ(PersonneAffichee, 8);
  EXPECT_EQ(RangPersonneAffichee, 2);
  EXPECT_EQ(TypePresentation, 3);
  EXPECT_EQ(Auteur, "Jean Martin");
  EXPECT_FALSE(fenetre_->CdrExecution.Visible());
  EXPECT_FALSE(vb::FileExists(Fichier("echange.log")));
  EXPECT_FALSE(vb::FileExists(Fichier("echange.tv2.import")));

  fenetre_->MnuFermer_Click();
  const std::string avant = ReadFile(Fichier("echange.tv2"));
  Ouvrir_Autre();
  // Cuts the seven characters of the closing [FIN] line, five and a line end of two, so the file
  // stops short and the import must fail after the Yes.
  WriteFile(Fichier("echange.tvr"), fichier.substr(0, fichier.size() - 7));
  messages_.ExpectMsgBox(Lire_Message(537) + Fichier("echange.tv2") + "?", vb::vbYes);
  messages_.ExpectMsgBox(Lire_Message(2957));
  Importer(Fichier("echange.tvr"));
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_TRUE(ReadFile(Fichier("echange.tv2")) == avant);
  EXPECT_EQ(CheminBase, Fichier("autre.tv2"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(Lire_Nom(1), "Autre");
}

// A picture renamed .ged holds no GEDCOM record: the import says so, the
// base it would have replaced stays to the byte and the open base goes on.
TEST_F(CommandeImporter, APictureRenamedGedNeverReplacesABase) {
  WriteFile(Fichier("famille.ged"), kGedcom);
  Importer(Fichier("famille.ged"));
  fenetre_->MnuFermer_Click();
  const std::string avant = ReadFile(Fichier("famille.tv2"));
  Ouvrir_Autre();
  QImage image(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb((x * 7 + y) % 256, (x * y) % 256, (y * 13) % 256));
  QByteArray png;
  QBuffer tampon(&png);
  tampon.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&tampon, "PNG"));
  // toStdString keeps the zero bytes of the image, so the file is the whole PNG under the
  // extension that picks the GEDCOM reader.
  WriteFile(Fichier("famille.ged"), png.toStdString());
  messages_.ExpectMsgBox(Lire_Message(537) + Fichier("famille.tv2") + "?", vb::vbYes);
  messages_.ExpectMsgBox(Remplacer_Param1(Lire_Message(2944), Fichier("famille.ged")));
  Importer(Fichier("famille.ged"));
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_TRUE(ReadFile(Fichier("famille.tv2")) == avant);
  EXPECT_EQ(CheminBase, Fichier("autre.tv2"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(Lire_Nom(1), "Autre");
}

TEST_F(CommandeImporter, AFailedImportOpensThePreviousBaseAgain) {
  Ouvrir_Autre();
  // A lone line end holds no record, so the import fails after the command has already moved the
  // paths; the previous base is then opened again from its file.
  WriteFile(Fichier("vide.ged"), "\r\n");
  messages_.ExpectMsgBox(Lire_Message(825));
  Importer(Fichier("vide.ged"));
  EXPECT_EQ(CheminBase, Fichier("autre.tv2"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(Lire_Nom(1), "Autre");
  EXPECT_FALSE(vb::FileExists(Fichier("vide.tv2")));
  EXPECT_TRUE(fenetre_->Mnu("MnuFermer").Enabled());
}

}  // namespace
