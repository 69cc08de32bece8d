#include <gtest/gtest.h>

#include <string>

#include "base/event_types.h"
#include "base/events.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "common/code_table.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/frm_desevt.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"

namespace {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// The person window and the event windows, as the program installs them.
class EventsTabTest : public persons_test::BaseTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  void SetUp() override {
    BaseTest::SetUp();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    ancienneTable_ = TableTypesEvenements;
    TableTypesEvenements.Vider(1);
    TableTypesEvenements(0, 1) = "BIRT";
    TableTypesEvenements(1, 1) = "M CHIL";
    Vider_HistoriquePersonnes();
    Installer_FrmMisajour();
    Enregistrer_FenetresEvenements();
    principale_.Show();
  }
  void TearDown() override {
    while (vb::Form* f = vb::FindForm("FrmDesEvt")) f->Unload();
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = 0;
    Vider_HistoriquePersonnes();
    TableTypesEvenements = ancienneTable_;
    BaseTest::TearDown();
  }
  FrmMisajour& Fiche(int32_t n) {
    Ouvrir_FichePersonne(n);
    return *FicheChargee();
  }

  Principale principale_;

 private:
  TableTypes ancienneTable_;
};

TEST_F(EventsTabTest, AnEventRowOpensItsWindowOnceAndTheNewEventButtonStartsOneForThePerson) {
  const int32_t p = Nouvelle_Personne();
  Ecrire_Identite(p, "Martin;Jean;;;");
  Ecrire_Sexe(p, "H");
  const int32_t e = ++NumeroMaxEvenement;
  Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(-18129, 0, 0, 0, 0));
  Ecrire_TexteEvenement(e, std::string("Lyon") + '\0' + "" + '\0' + "BIRT");
  Inserer_Evenement(e);
  Maj_EvenementsPersonne(p, e, "CHIL", "A");
  Maj_LiensEvenement(e, p, "A");

  FrmMisajour& f = Fiche(p);
  ASSERT_EQ(f.GrdEvts.Rows(), 1);
  f.GrdEvts.SetRow(0);
  f.GrdEvts.Click();
  auto* fenetre = dynamic_cast<FrmDesEvt*>(vb::FindFormByTag("FrmDesEvt", "E" + std::to_string(e)));
  ASSERT_NE(fenetre, nullptr);
  EXPECT_EQ(fenetre->TxtLieu.Text(), "Lyon");
  EXPECT_EQ(fenetre->TxtDate.Text(), "12 mai 1850");
  // The edit button finds the same window and keeps it for the save.
  f.CmdEditEvt.Click();
  EXPECT_EQ(f.FenetreEvenement, fenetre);

  // A new event of the person, saved with no role: the person's grid lists it.
  f.CmdCréEvt.Click();
  FrmDesEvt* nouveau = nullptr;
  for (vb::Form* w : vb::Forms())
    if (w->Name() == "FrmDesEvt" && w->Tag() == "E0") nouveau = dynamic_cast<FrmDesEvt*>(w);
  ASSERT_NE(nouveau, nullptr);
  EXPECT_EQ(nouveau->PersonneEvenement, p);
  nouveau->TxtDate.SetText("1/1/1900");
  nouveau->CboTypeEvt.SetText(Convertir_CodeLibelle("BIRT"));
  nouveau->CmdMaj_Click();
  EXPECT_EQ(FicheChargee()->GrdEvts.Rows(), 2);
}

}  // namespace
