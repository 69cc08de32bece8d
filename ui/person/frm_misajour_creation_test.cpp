/*
 * Drives the two create-parent buttons from the click to the stored records and the refreshed
 * window. The fixture enters a mother and her child through the person window itself, then links
 * them in the base. Each test scripts the expected message boxes, presses a button while a modal
 * hook plays the user in the quick creation window, and then checks the records and controls. The
 * base, the current person and the numbering are globals, so they are set up and reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/frm_creation.h"

using persons_test::BaseTest;
using testing_support::ScriptedMessages;

namespace {

// A main window whose load step is empty, so that showing it runs none of the real form's loading.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// The person window on a child whose mother is known, and the create-parent
// buttons driven as the user drives them.
class CreateParentTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // Blank codes in all ten places mean no keyword lines, so the loops over them in the person
    // window stop at the first.
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    ModeTri = "1";
    MotClePrenom = "";
    ConversionNom = ConversionPrenom = ConversionLieu = "";
    RangDansOrdre = [](int32_t n) { return Chercher_RangPersonne(n); };
    Installer_FrmMisajour();
    principale_.Show();
    // Covers the two saves made here and ends with SetUp, before a test creates its own script.
    ScriptedMessages messages;
    mere_ = Saisir("Aubert", "Anne", "1870", 1);
    enfant_ = Saisir("Martin", "Jean", "1900", 0);
    // The link is written on both sides: the child's mother, which makes her the known other
    // parent, and her list of children, from which brothers and sisters are offered a new father.
    Ecrire_Mere(enfant_, mere_);
    Maj_EnfantsPersonne(mere_, enfant_, "A");
  }
  void TearDown() override {
    // The person window is closed while the base and the main window still exist; the globals are
    // reset only afterwards.
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = PersonneAffichee = 0;
    DeCujus1 = 0;
    NumerosDeCujus1.clear();
    Vider_HistoriquePersonnes();
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    BaseTest::TearDown();
  }
  // Enters a person as a user would: opens the window on 0, fills it and saves. The save leaves
  // the new number in PersonneCourante. For sexe, 0 is a man and 1 a woman.
  int32_t Saisir(const std::string& nom, const std::string& prenom, const std::string& annee, int sexe) {
    FrmMisajour& f = Fenetre(0);
    f.T_Nom.SetText(nom);
    f.T_Prénom.SetText(prenom);
    f.T_Naiss.SetText(annee);
    f.O_Sexe(sexe).SetValue(true);
    EXPECT_TRUE(f.C_Maj_Click());
    return PersonneCourante;
  }
  FrmMisajour& Fenetre(int32_t n) {
    // Cleared before opening so that no earlier edit is taken as pending, and again afterwards so
    // that filling the fields does not count as one.
    SaisieEnCours = 0;
    Ouvrir_FichePersonne(n);
    SaisieEnCours = 0;
    return *FicheChargee();
  }
  // Presses the button while the quick creation answers with `saisie`.
  static void Presser(vb::CommandButton& bouton, const std::function<void(FrmCréation&)>& saisie) {
    // The hook runs in place of the modal wait. A creation window that the answer left open is
    // unloaded so that Show can return to Creer_Parent.
    vb::ModalHook hook("FrmCréation", [&](vb::Form& f) {
      saisie(static_cast<FrmCréation&>(f));
      if (f.Loaded()) f.Unload();
    });
    bouton.Click();
    vb::CollectUnloaded();
    // The button must have opened the quick creation exactly once.
    EXPECT_EQ(hook.Calls(), 1);
  }
  static void Entree(FrmCréation& f) {
    int touche = 13;
    f.Form_KeyPress(touche);
  }
  Principale principale_;
  int32_t mere_ = 0, enfant_ = 0;
};

TEST_F(CreateParentTest, ANewFatherIsJoinedToThePersonAndMayBeUnitedToTheMother) {
  // Both answers run on the same base, so the second pass finds the mother already united and
  // "Jean" already given a father. Only the fixture's child is still fatherless, since the offer
  // is declined each time.
  for (const int reponse : {vb::vbYes, vb::vbNo}) {
    SCOPED_TRACE(reponse);
    ScriptedMessages messages;
    const int32_t enfant = Saisir("Martin", reponse == vb::vbYes ? "Jean" : "Luc", "1900", 0);
    Ecrire_Mere(enfant, mere_);
    Maj_EnfantsPersonne(mere_, enfant, "A");
    FrmMisajour& f = *FicheChargee();
    f.Afficher_Personne();
    ASSERT_TRUE(f.CmdCréPère.Enabled());
    // The boxes are scripted in the order Creer_Parent raises them: the union, the death warning
    // (born 1900, died 1895), then the offer to the other child. Declining that offer avoids a
    // second warning.
    messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(639), Nom_Personne(mere_)), reponse);
    // Died before the child was born: warned, joined all the same.
    messages.ExpectMsgBox(Lire_Message(636));
    // The mother's first child, still fatherless, is offered the new father.
    const std::string autre = Remplacer_Param1(Lire_Message(609), Nom_Personne(enfant_));
    // The father does not exist yet when this is written, so the expected text stops before the
    // second parameter.
    messages.ExpectMsgBox(autre.substr(0, autre.find("&2")), vb::vbNo);
    const int32_t unionsAvant = NumeroMaxMariage;
    Presser(f.CmdCréPère, [](FrmCréation& c) {
      // The surname comes from the child through the window's tag, and the sex is already set for
      // a father.
      EXPECT_EQ(c.T_Nom.Text(), "Martin");
      EXPECT_TRUE(c.O_Sexe(0).Value());
      EXPECT_FALSE(c.Picture3.Enabled());
      c.T_Prénom.SetText("Paul");
      c.T_Naiss.SetText("1860");
      c.T_Décès.SetText("1895");
      Entree(c);
    });
    // A new person takes the highest number, which is also how Creer_Parent finds him.
    const int32_t p = NumeroMaxPersonne;
    EXPECT_EQ(Lire_Prenom(p), "Paul");
    EXPECT_EQ(Lire_Sexe(p), "H");
    EXPECT_EQ(Lire_Pere(enfant), p);
    EXPECT_EQ(Enfant_Personne(p, 1), enfant);
    if (reponse == vb::vbYes) {
      const int32_t m = NumeroMaxMariage;
      ASSERT_EQ(m, unionsAvant + 1);
      // The sides follow the sex, not who is new: the father is the husband and the known mother
      // the wife, with the union in both their lists.
      EXPECT_EQ(Lire_Epoux(m), p);
      EXPECT_EQ(Lire_Epouse(m), mere_);
      EXPECT_EQ(Union_Personne(p, 1), m);
      EXPECT_EQ(Union_Personne(mere_, 1), m);
      EXPECT_EQ(Union_Personne(mere_, 2), 0);
      EXPECT_EQ(Lire_AnneeDebutMariage(m), "");
    } else {
      EXPECT_EQ(NumeroMaxMariage, unionsAvant);
      EXPECT_EQ(Union_Personne(p, 1), 0);
    }
    // Shown again: the father in his grid, his create button off.
    EXPECT_NE(f.N_Père.TextMatrix(0, 1).find("Paul"), std::string::npos);
    EXPECT_FALSE(f.CmdCréPère.Enabled());
    EXPECT_TRUE(f.C_Spère.Enabled());
  }
}

TEST_F(CreateParentTest, ANewMotherOfAPersonWithoutFatherAsksNothing) {
  // With no other parent known there is no union to propose and no other child to ask about, and
  // an empty death year raises no warning. The script therefore expects nothing.
  ScriptedMessages messages;
  const int32_t seul = Saisir("Durand", "Luc", "1920", 0);
  FrmMisajour& f = Fenetre(seul);
  Presser(f.CmdCréMère, [](FrmCréation& c) {
    // For a mother the tag carries no surname, so the box opens empty.
    EXPECT_EQ(c.T_Nom.Text(), "");
    EXPECT_TRUE(c.O_Sexe(1).Value());
    c.T_Nom.SetText("Roux");
    c.T_Prénom.SetText("Marie");
    c.T_Naiss.SetText("1895");
    Entree(c);
  });
  const int32_t p = NumeroMaxPersonne;
  EXPECT_EQ(Lire_Mere(seul), p);
  EXPECT_EQ(Lire_Sexe(p), "F");
  EXPECT_EQ(Enfant_Personne(p, 1), seul);
  EXPECT_TRUE(messages.MsgBoxPrompts().empty());
  EXPECT_NE(f.N_Mère.TextMatrix(0, 1).find("Marie"), std::string::npos);
}

TEST_F(CreateParentTest, ClosingTheCreationWritesNothingAndAPendingEditIsSavedAfterACreation) {
  ScriptedMessages messages;
  FrmMisajour& f = Fenetre(enfant_);
  const int32_t max = NumeroMaxPersonne;
  Presser(f.CmdCréPère, [](FrmCréation& c) {
    c.T_Prénom.SetText("Paul");
    // Escape closes the window without a new person. The highest number has not moved, and
    // Creer_Parent returns before writing anything.
    int echap = 27;
    c.Form_KeyPress(echap);
  });
  EXPECT_EQ(NumeroMaxPersonne, max);
  EXPECT_EQ(Lire_Pere(enfant_), 0);

  // An edit typed in the window before the button is saved when the window
  // shows the person again.
  f.Tx_PrénomAutres.SetText("Pierre");
  // Makes sure that the changed text counts as a pending edit; without it the checks below would
  // not exercise the save.
  ASSERT_NE(SaisieEnCours, 0);
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(639), Nom_Personne(mere_)), vb::vbNo);
  Presser(f.CmdCréPère, [](FrmCréation& c) {
    c.T_Prénom.SetText("Paul");
    c.T_Naiss.SetText("1870");
    Entree(c);
  });
  // With an edit pending, Reafficher saves instead of merely redisplaying. The new father must
  // survive that save, the typed names must be stored and the flag must be back to 0.
  EXPECT_EQ(Lire_Pere(enfant_), NumeroMaxPersonne);
  EXPECT_EQ(Lire_AutresPrenoms(enfant_), "Pierre");
  EXPECT_EQ(SaisieEnCours, 0);
}

TEST_F(CreateParentTest, TheReferencePersonsFamilyIsNumberedAgain) {
  ScriptedMessages messages;
  // Creer_Parent renumbers only when the person shown already has a number, so the child is made
  // the reference person and numbered first.
  DeCujus1 = enfant_;
  Numeroter_DeCujus();
  ASSERT_NE(NumerosDeCujus1[static_cast<size_t>(enfant_)], 0);
  FrmMisajour& f = Fenetre(enfant_);
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(639), Nom_Personne(mere_)), vb::vbNo);
  Presser(f.CmdCréPère, [](FrmCréation& c) {
    c.T_Prénom.SetText("Paul");
    c.T_Naiss.SetText("1870");
    Entree(c);
  });
  const int32_t p = NumeroMaxPersonne;
  // Checked before the indexing below. The father was created after the first numbering, so a
  // nonzero entry for him shows that the numbering ran again.
  ASSERT_GT(NumerosDeCujus1.size(), static_cast<size_t>(p));
  EXPECT_NE(NumerosDeCujus1[static_cast<size_t>(p)], 0);
}

}  // namespace
