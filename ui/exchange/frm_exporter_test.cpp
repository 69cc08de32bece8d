/*
 * Drives the export window through its controls against a small base of persons. The fixture puts
 * recording writers in place of the program's own, registers a bare FrmNom and resets the shared
 * globals; its teardown closes the window and clears what an interrupted test may leave. The
 * writers copy the marks, the job frame and the stop flag into vu while they run, because the
 * window ends the job and releases the marks before the test can look. The last test puts the
 * program's writers back and checks the file produced.
 */
#include "ui/exchange/frm_exporter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/display_names.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "exchange/gedcom/export_test_support.h"
#include "exchange/selection_export.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/texts/traduire_feuille.h"

using testing_support::ScriptedMessages;

namespace {

// What a writer saw when the window ran it.
struct Vu {
  int appels = 0;
  std::string marques;
  bool cadre = false;
  std::string titre;
  // Starts true, the opposite of what the tests expect, so a writer that never ran cannot pass for
  // one that found the flag cleared.
  bool arret = true;
  CasesExport cases;
};

class ExporterTest : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetreExporter();
    // The real chooser is replaced by an empty form, which a ModalHook can act on when a test
    // opens it.
    vb::RegisterForm("FrmNom", [] { return new vb::Form("FrmNom"); });
    // Enregistrer_FenetreExporter has just installed the program's writers, so the recording ones
    // have to come after it.
    for (FormatExport format : {kFormatTelvora, kFormatGedcom}) Ecrivain(format, [] { return FinExport::Complete; });
    Auteur.clear();
    Adresse = {};
    PersonneAffichee = 0;
  }
  void TearDown() override {
    // The window is unloaded and collected before its writers and FrmNom are withdrawn.
    if (vb::Form* f = vb::FindForm("FrmExporter")) f->Unload();
    vb::CollectUnloaded();
    for (FormatExport format : {kFormatTelvora, kFormatGedcom}) Installer_EcrivainExport(format, nullptr);
    vb::UnregisterForm("FrmNom");
    // A job left open by a failed assertion would make the next test's launch refused.
    if (vb::Jobs().Visible()) vb::Jobs().End();
    DemandeArret = false;
    ErreurExport.clear();
    BaseTest::TearDown();
  }
  // A writer of the format that records what it saw, then ends as `fin` says.
  void Ecrivain(FormatExport format, std::function<FinExport()> fin) {
    // The lambda holds a pointer to the fixture, so it must not outlive it: TearDown empties the
    // slots. What the writer sees is recorded before fin runs, since fin may raise an error.
    Installer_EcrivainExport(format, [this, fin] {
      ++vu.appels;
      vu.marques = SelectionExport;
      vu.cadre = vb::Jobs().Visible();
      vu.titre = vb::Jobs().Title();
      vu.arret = DemandeArret;
      vu.cases = CasesSelectionExport;
      return fin();
    });
  }
  // Form_Load has run by the time this returns, so the marks are dimensioned. The cast relies on
  // the name being registered for FrmExporter.
  static FrmExporter& Ouvrir() { return *static_cast<FrmExporter*>(vb::BringForward("FrmExporter")); }
  static bool Ouverte() { return vb::FindForm("FrmExporter") != nullptr; }
  // Persons are numbered from 1 in the order of creation, and the expected mark strings below
  // depend on that order.
  static int32_t P(const std::string& sexe = "H", const std::string& nom = "Martin;Jean;;;") {
    return testing_support::Personne_Base(nom, "", sexe);
  }
  static void Enfant(int32_t c, int32_t pere, int32_t mere) { testing_support::Enfant_Base(c, pere, mere); }
  static std::string Compte(int32_t n) { return std::to_string(n) + Lire_Message(565); }

  Vu vu;
};

TEST_F(ExporterTest, LoadsWithItsDesignStatesAndTheChartsPerson) {
  const int32_t a = P(), b = P("F", "Durand;Marie;;;");
  PersonneAffichee = b;
  FrmExporter& f = Ouvrir();
  EXPECT_TRUE(textes::Verifier_Table(f).empty());
  // The constructor set other texts; this shows that Form_Load replaced them from the message
  // table.
  EXPECT_EQ(f.Caption(), Lire_Message(207));
  EXPECT_EQ(f.CmdLancer.Caption(), Lire_Message(208));
  EXPECT_EQ(f.CmdLancer.ToolTipText(), Lire_Message(1169));
  EXPECT_EQ(f.OptExport(1).ToolTipText(), Lire_Message(1173));
  EXPECT_TRUE(f.MDIChild());
  EXPECT_TRUE(f.KeyPreview());
  EXPECT_EQ(PersonneChoisie, b);
  EXPECT_EQ(f.EtiNom.Caption(), Nom_DatesVie(b));
  // Two persons and slot 0.
  EXPECT_EQ(SelectionExport, std::string(3, '\0'));
  EXPECT_EQ(f.TxtGen.Caption(), "30");
  EXPECT_TRUE(f.ChxFormat(kFormatTelvora).Value());
  EXPECT_TRUE(f.OptExport(0).Value());
  EXPECT_TRUE(f.CmdSélection.Default());
  EXPECT_TRUE(f.MnuFin.Cancel());
  EXPECT_FALSE(f.CmdLancer.Enabled());
  EXPECT_EQ(f.CmdListe.FontName(), "Wingdings");
  EXPECT_EQ(f.CmdListe.Caption(), "\xF2");
  EXPECT_EQ(f.LblFiche.Caption(), "");
  // The arrows step by one between 0 and 99.
  for (int i = 0; i < 80; ++i) f.UpDown1.PressUp();
  EXPECT_EQ(f.TxtGen.Caption(), "99");
  for (int i = 0; i < 120; ++i) f.UpDown1.PressDown();
  EXPECT_EQ(f.TxtGen.Caption(), "0");
  (void)a;
}

TEST_F(ExporterTest, TheChooserSetsTheStartPersonAndClosingItKeepsIt) {
  const int32_t a = P(), b = P("F", "Durand;Marie;;;");
  PersonneAffichee = a;
  FrmExporter& f = Ouvrir();
  int32_t choix = b, depart = -1;
  // Plays the user in the chooser: it notes the person found on entry, leaves its choice and
  // closes.
  vb::ModalHook chooser("FrmNom", [&](vb::Form& nom) {
    depart = PersonneChoisie;
    PersonneChoisie = choix;
    nom.Unload();
  });
  f.CmdListe.SetValue(true);
  EXPECT_EQ(depart, a);
  EXPECT_EQ(PersonneChoisie, b);
  EXPECT_EQ(f.EtiNom.Caption(), Nom_DatesVie(b));
  // From here on the chooser closes without a choice, and the second opening has to start from b
  // and end with b.
  choix = 0;
  f.CmdListe.SetValue(true);
  EXPECT_EQ(depart, b);
  EXPECT_EQ(PersonneChoisie, b);
  EXPECT_EQ(f.EtiNom.Caption(), Nom_DatesVie(b));
}

TEST_F(ExporterTest, WalksAddUpAndTheCollateralsBoxSwitchesTheCount) {
  // s's parents (ancestors, generation limit 0), then the descendants of
  // another person: its child, and the child's mother as a spouse.
  const int32_t s = P(), pere = P(), mere = P("F"), soeur = P("F"), grandpere = P();
  Enfant(s, pere, mere);
  Enfant(soeur, pere, mere);
  // The grandfather is one generation beyond the limit 0 and serves to show that the walk stops.
  Enfant(pere, grandpere, 0);
  const int32_t autre = P(), femme = P("F"), fils = P();
  testing_support::Union_Base(autre, femme);
  Enfant(fils, autre, femme);
  PersonneAffichee = s;
  FrmExporter& f = Ouvrir();
  // Before any walk the box counts nobody and selects nothing.
  f.ChkCollateraux.SetValue(1);
  EXPECT_EQ(f.LblFiche.Caption(), Compte(0));
  EXPECT_FALSE(f.CmdLancer.Enabled());
  f.ChkCollateraux.SetValue(0);
  f.TxtGen.SetCaption("0");
  f.CmdSélection.SetValue(true);
  // The start person and two parents: 1 + 2 = 3.
  EXPECT_EQ(f.LblFiche.Caption(), Compte(3));
  EXPECT_TRUE(f.CmdLancer.Enabled());
  PersonneChoisie = autre;
  f.OptExport(1).SetValue(true);
  f.CmdSélection.SetValue(true);
  // The first walk's 3 marks are kept, and autre, femme and fils bring them to 6. The sister,
  // marked '4', is the seventh when collaterals are counted.
  EXPECT_EQ(f.NbSelection, 6);
  EXPECT_EQ(f.NbSelectionCollateraux, 7);
  EXPECT_EQ(f.LblFiche.Caption(), Compte(6));
  // Kept to show that ticking and unticking the box changes the number displayed but leaves the
  // marks alone.
  const std::string marques = SelectionExport;
  EXPECT_EQ(marques[soeur], '4');
  EXPECT_EQ(marques[grandpere], '\0');
  f.ChkCollateraux.SetValue(1);
  EXPECT_EQ(f.LblFiche.Caption(), Compte(7));
  EXPECT_TRUE(CasesSelectionExport.collateraux);
  EXPECT_EQ(SelectionExport, marques);
  f.ChkCollateraux.SetValue(0);
  EXPECT_EQ(f.LblFiche.Caption(), Compte(6));
  EXPECT_EQ(SelectionExport, marques);
}

TEST_F(ExporterTest, WithoutAStartPersonTheWalkSelectsNobody) {
  P();
  FrmExporter& f = Ouvrir();
  ASSERT_EQ(PersonneChoisie, 0);
  f.CmdSélection.SetValue(true);
  EXPECT_EQ(f.LblFiche.Caption(), Compte(0));
  // One person and slot 0, both unmarked.
  EXPECT_EQ(SelectionExport, std::string(2, '\0'));
}

TEST_F(ExporterTest, TheWholeBaseMarksEveryNumberAndUntickingBlanksEveryMark) {
  const int32_t s = P(), pere = P();
  Enfant(s, pere, 0);
  // Raises the highest number to 3 while two persons exist, so that marks and count differ.
  ++NumeroMaxPersonne;  // a deleted number
  PersonneAffichee = s;
  FrmExporter& f = Ouvrir();
  // A walk and the 1900 box come first, to show that the whole base replaces the one and unticks
  // the other.
  f.CmdSélection.SetValue(true);
  f.Chk1900.SetValue(1);
  f.ChkComplet.SetValue(1);
  // Slot 0 and the numbers 1 to 3, the deleted one included; the label still counts the 2 persons
  // that exist.
  EXPECT_EQ(SelectionExport, "3333");
  EXPECT_EQ(f.LblFiche.Caption(), Compte(2));
  EXPECT_FALSE(f.Picture2.Visible());
  EXPECT_EQ(f.Chk1900.Value(), 0);
  EXPECT_FALSE(f.CmdSélection.Enabled());
  EXPECT_TRUE(f.CmdLancer.Enabled());
  EXPECT_TRUE(CasesSelectionExport.complet);
  EXPECT_FALSE(CasesSelectionExport.sans1900);
  f.ChkComplet.SetValue(0);
  // Blanks, not the null characters of a freshly loaded window.
  EXPECT_EQ(SelectionExport, "    ");
  EXPECT_EQ(f.LblFiche.Caption(), "");
  EXPECT_TRUE(f.Picture2.Visible());
  EXPECT_TRUE(f.CmdSélection.Enabled());
  EXPECT_FALSE(f.CmdLancer.Enabled());
  EXPECT_FALSE(CasesSelectionExport.complet);
}

TEST_F(ExporterTest, TheExportIsRefusedDuringAJobAndForGedcomWithoutAuthor) {
  struct Cas {
    const char* nom;
    FormatExport format;
    std::string auteur;
    int ligne;  // the address line given (0: none)
    bool tache;
    const char* refus;  // the message shown, nullptr: the export runs
  } const cas[] = {
      {"job running", kFormatTelvora, "", 0, true, "M503"},
      {"GEDCOM without author", kFormatGedcom, "", 3, false, "M959"},
      {"GEDCOM without address", kFormatGedcom, "Jean Martin", 0, false, nullptr},
      {"GEDCOM with one address line", kFormatGedcom, "Jean Martin", 8, false, nullptr},
      {"exchange file without author", kFormatTelvora, "", 0, false, nullptr},
  };
  const int32_t s = P();
  for (const Cas& c : cas) {
    vu = {};
    PersonneAffichee = s;
    Auteur = c.auteur;
    Adresse = {};
    if (c.ligne) Adresse[c.ligne] = "12 rue des Lilas";
    FrmExporter& f = Ouvrir();
    f.ChxFormat(c.format).SetValue(true);
    f.CmdSélection.SetValue(true);
    // Begun after the selection, so that the refusal comes from the launch itself.
    if (c.tache) vb::Jobs().Begin("autre travail");
    {
      // Scoped so that the scripted messages last for the click alone.
      ScriptedMessages messages;
      if (c.refus) messages.ExpectMsgBox(c.refus);
      f.CmdLancer.SetValue(true);
    }
    if (c.refus) {
      EXPECT_EQ(vu.appels, 0) << c.nom;
      EXPECT_TRUE(Ouverte()) << c.nom;
      // A refused launch keeps the selection, ready for another try.
      EXPECT_EQ(SelectionExport[s], '3') << c.nom;
      // The refusal must not end the job that caused it, nor leave a frame behind when there was
      // none.
      EXPECT_EQ(vb::Jobs().Visible(), c.tache) << c.nom;
      if (c.tache) vb::Jobs().End();
      f.Unload();
    } else {
      EXPECT_EQ(vu.appels, 1) << c.nom;
      EXPECT_FALSE(Ouverte()) << c.nom;
    }
    vb::CollectUnloaded();
  }
}

TEST_F(ExporterTest, HoweverTheWriterEndsTheFrameIsHiddenTheMarksReleasedAndTheWindowUnloaded) {
  struct Cas {
    const char* nom;
    std::function<FinExport()> fin;
    const char* message;  // shown after the run, nullptr: none
  } const cas[] = {
      {"complete", [] { return FinExport::Complete; }, nullptr},
      {"stopped", [] { return FinExport::Arretee; }, nullptr},
      {"failed",
       [] {
         ErreurExport = "disque plein";
         return FinExport::Echec;
       },
       "M2940 disque plein"},
      {"error raised", []() -> FinExport { vb::Raise(61); }, "M2940"},
  };
  const int32_t s = P(), femme = P("F"), cousin = P();
  testing_support::Union_Base(s, femme);
  // The linked person is neither parent nor spouse, so it can enter the selection as a collateral
  // alone.
  Maj_LiensPersonne(s, cousin, "voisin", "A");
  for (const Cas& c : cas) {
    vu = {};
    PersonneAffichee = s;
    Auteur = "Jean Martin";
    Adresse[1] = "Lyon";
    Ecrivain(kFormatGedcom, c.fin);
    FrmExporter& f = Ouvrir();
    f.ChxFormat(kFormatGedcom).SetValue(true);
    f.CmdSélection.SetValue(true);
    f.ChkCollateraux.SetValue(1);
    // A stale stop request: vu.arret below is false because the launch clears it before calling
    // the writer.
    DemandeArret = true;
    {
      ScriptedMessages messages;
      if (c.message) messages.ExpectMsgBox(c.message);
      f.CmdLancer.SetValue(true);
    }
    EXPECT_EQ(vu.appels, 1) << c.nom;
    EXPECT_TRUE(vu.cadre) << c.nom;
    EXPECT_EQ(vu.titre, Lire_Message(652)) << c.nom;
    EXPECT_FALSE(vu.arret) << c.nom;
    EXPECT_TRUE(vu.cases.collateraux) << c.nom;
    // Slot 0 is skipped. The start person and the spouse carry '3', the linked person '4', in
    // order of creation.
    EXPECT_EQ(vu.marques.substr(1), "334") << c.nom;
    EXPECT_FALSE(vb::Jobs().Visible()) << c.nom;
    EXPECT_TRUE(SelectionExport.empty()) << c.nom;
    EXPECT_FALSE(Ouverte()) << c.nom;
    vb::CollectUnloaded();
  }
}

TEST_F(ExporterTest, EscapeInAnyControlClosesTheWindowAndReleasesTheMarks) {
  using Controle = std::function<vb::Control&(FrmExporter&)>;
  const std::vector<Controle> controles = {
      [](FrmExporter& f) -> vb::Control& { return f.ChkComplet; },
      [](FrmExporter& f) -> vb::Control& { return f.Chk1900; },
      [](FrmExporter& f) -> vb::Control& { return f.ChxFormat(kFormatGedcom); },
      [](FrmExporter& f) -> vb::Control& { return f.CmdListe; },
      [](FrmExporter& f) -> vb::Control& { return f.OptExport(1); },
      [](FrmExporter& f) -> vb::Control& { return f.ChkCollateraux; },
      [](FrmExporter& f) -> vb::Control& { return f.CmdSélection; },
      [](FrmExporter& f) -> vb::Control& { return f.MnuFin; },
  };
  P();
  for (const Controle& controle : controles) {
    FrmExporter& f = Ouvrir();
    vb::Control& c = controle(f);
    // Without this the check for empty marks after the key would prove nothing.
    ASSERT_FALSE(SelectionExport.empty());
    // The key goes to the control's own widget, so the test passes only if the form sees it
    // whichever control receives it.
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(c.widget(), &echap);
    // An unloaded form exists until CollectUnloaded, which is why c.Name() can still be read here.
    EXPECT_FALSE(Ouverte()) << c.Name();
    EXPECT_TRUE(SelectionExport.empty()) << c.Name();
    vb::CollectUnloaded();
  }
}

TEST_F(ExporterTest, AFormatWithoutWriterIsNotOffered) {
  const int32_t s = P();
  PersonneAffichee = s;
  // Withdrawn before the window opens, because Form_Load decides which options are enabled.
  Installer_EcrivainExport(kFormatTelvora, nullptr);
  FrmExporter& f = Ouvrir();
  EXPECT_FALSE(f.ChxFormat(kFormatTelvora).Enabled());
  // The window moved the choice away from the disabled default.
  EXPECT_TRUE(f.ChxFormat(kFormatGedcom).Value());
  f.CmdSélection.SetValue(true);
  EXPECT_TRUE(f.CmdLancer.Enabled());
  f.Unload();
  // A second window is needed for Form_Load to look at the table again.
  vb::CollectUnloaded();
  Installer_EcrivainExport(kFormatGedcom, nullptr);
  FrmExporter& g = Ouvrir();
  EXPECT_FALSE(g.ChxFormat(kFormatGedcom).Enabled());
  g.CmdSélection.SetValue(true);
  EXPECT_EQ(g.LblFiche.Caption(), Compte(1));
  // One person is selected, yet without a writer for either format the button stays disabled.
  EXPECT_FALSE(g.CmdLancer.Enabled());
}

}  // namespace

TEST_F(ExporterTest, TheWholeBaseGoesToTheExchangeFileTheUserNames) {
  const int32_t a = P(), b = P("F", "Durand;Marie;;;");
  testing_support::Union_Base(a, b);
  PersonneAffichee = a;
  DossierTravail = dossier.Path();
  NomBase = "Essai";
  Enregistrer_FenetreExporter();  // the program's own writers
  FrmExporter& f = Ouvrir();
  EXPECT_TRUE(f.ChxFormat(kFormatTelvora).Enabled());
  // Needs no walk: the box marks the base and enables the export by itself.
  f.ChkComplet.SetValue(1);
  ASSERT_TRUE(f.CmdLancer.Enabled());
  const std::string chemin = dossier.File("famille.tvr");
  ScriptedMessages messages;
  messages.ExpectSaveFile(chemin);
  f.CmdLancer.SetValue(true);
  // The dialog is proposed the working folder and the name of the base with the extension of the
  // format.
  EXPECT_EQ(messages.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.tvr"}));
  EXPECT_TRUE(messages.MsgBoxPrompts().empty());
  EXPECT_FALSE(Ouverte());
  EXPECT_FALSE(vb::Jobs().Visible());
  const std::string octets = testing_support::ReadFile(chemin);
  EXPECT_TRUE(octets.starts_with("[Telvora Version 2001.0]\r\n[PARAMETRES]\r\n"));
  EXPECT_TRUE(octets.ends_with("[FIN INDEX]\r\n[FIN]\r\n"));
  // The union of a and b, whose numbers are 1 and 2, written with a blank on both sides of each
  // number.
  EXPECT_NE(octets.find("[MARIAGES]\r\n 1 \r\n 2 \r\n"), std::string::npos);
}
