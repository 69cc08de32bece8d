// The places window hands a place's name on to the birth place of the
// person window, as the field's focus makes it the target.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QMainWindow>
#include <QWidget>

#include "base/persons_test_support.h"
#include "base/settings_general.h"
#include "platform/settings.h"
#include "platform/clipboard.h"
#include "testing/scripted_messages.h"
#include "tools/places_builder.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"
#include "platform/ui/form_ways.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/fenetres_choix.h"
#include "ui/pickers/frm_commune.h"
#include "ui/pickers/places/communes.h"

namespace {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

class CommuneVersFiche : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    const std::string communes = dossier.File("Communes.tvx");
    places_builder::Ecrire_Base(communes, places_builder::Departement_Demo());
    vb::SaveSetting(kAppReglages, kSectionDefaut, "Fichier Communes", communes);
    Installer_FrmMisajour();
    principale_.Show();
  }
  void TearDown() override {
    ChampUsuel.Set(nullptr);
    ChampLieu.Set(nullptr);
    if (communes_.Loaded()) communes_->Unload();
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = 0;
    BaseTest::TearDown();
  }
  // The person window on a new person.
  static FrmMisajour* Fiche() {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, "Martin;Jean;;;");
    Ecrire_Sexe(n, "H");
    Ouvrir_FichePersonne(n);
    return FicheChargee();
  }
  // The place of the directing word "Ormes" found, then double-clicked.
  static void Choisir_Ormes(FrmCommune& f) {
    ASSERT_TRUE(f.BaseChargee());
    f.TxtIndex.SetText("Ormes");
    f.Commande1.SetValue(true);
    f.Grille1.SetRow(0);
    f.Grille1.Click();
    ASSERT_EQ(f.LstCommune.ListCount(), 1);
    f.LstCommune.SetListIndex(0);
    f.LstCommune.DblClick();
  }
  Principale principale_;
  vb::Instance<FrmCommune> communes_;
};

TEST_F(CommuneVersFiche, ADoubleClickReplacesTheSelectionOfTheBirthPlace) {
  FrmMisajour* fiche = Fiche();
  ASSERT_NE(fiche, nullptr);
  fiche->TxtLieuNaiss.SetText("Paroisse de ?");
  fiche->TxtLieuNaiss.SetSelStart(12);
  fiche->TxtLieuNaiss.SetSelLength(1);
  Cibler_ChampUsuel(fiche->TxtLieuNaiss, true);

  Choisir_Ormes(*communes_);
  EXPECT_EQ(fiche->TxtLieuNaiss.Text(), "Paroisse de Ormes (96)");
  EXPECT_EQ(vb::Clipboard().GetText(vb::vbCFText), "Ormes (96)");
}

// As the user does it: the focus in the birth place, then Affichage >
// Communes from the menu bar, which opens the places window for the first
// time, and a double click on a place.
TEST_F(CommuneVersFiche, APlaceChosenThroughTheMenuLandsInTheFocusedField) {
  Enregistrer_FenetresChoix();
  FrmMisajour* fiche = Fiche();
  ASSERT_NE(fiche, nullptr);
  QApplication::setActiveWindow(principale_.window());
  fiche->TxtLieuNaiss.SetFocus();
  QApplication::processEvents();
  ASSERT_EQ(ChampUsuel.Get(), &fiche->TxtLieuNaiss);
  // Opening the menu takes the focus away for the popup, then gives it back.
  QWidget* champ = fiche->TxtLieuNaiss.widget();
  QFocusEvent sortie(QEvent::FocusOut, Qt::PopupFocusReason), retour(QEvent::FocusIn, Qt::PopupFocusReason);
  QApplication::sendEvent(champ, &sortie);
  QApplication::sendEvent(champ, &retour);
  // The command shows the new window; the focus leaves the field before the
  // window is active.
  principale_.Mnu("MnuCommune").Click();
  champ->clearFocus();
  QApplication::processEvents();
  auto* f = dynamic_cast<FrmCommune*>(vb::FindForm("FrmCommune"));
  ASSERT_NE(f, nullptr);
  Choisir_Ormes(*f);
  EXPECT_EQ(fiche->TxtLieuNaiss.Text(), "Ormes (96)");
  f->Unload();
}

// The focus in the surname, then Affichage > Communes: the place goes to the
// clipboard only, never into the name. Once the birth place has had the
// focus, it is the target, wherever the focus is when the menu is used.
TEST_F(CommuneVersFiche, APlaceGoesOnlyIntoTheLastPlaceFieldThatHadTheFocus) {
  Enregistrer_FenetresChoix();
  FrmMisajour* fiche = Fiche();
  ASSERT_NE(fiche, nullptr);
  QApplication::setActiveWindow(principale_.window());
  auto choisir_par_le_menu = [&](vb::TextBox& champ) {
    champ.SetFocus();
    QApplication::processEvents();
    principale_.Mnu("MnuCommune").Click();
    champ.widget()->clearFocus();
    QApplication::processEvents();
    auto* f = dynamic_cast<FrmCommune*>(vb::FindForm("FrmCommune"));
    ASSERT_NE(f, nullptr);
    Choisir_Ormes(*f);
    f->Unload();
    vb::CollectUnloaded();
  };
  const std::string nom = fiche->T_Nom.Text();
  vb::Clipboard().Clear();
  choisir_par_le_menu(fiche->T_Nom);
  EXPECT_EQ(fiche->T_Nom.Text(), nom);
  EXPECT_EQ(fiche->TxtLieuNaiss.Text(), "");
  EXPECT_EQ(vb::Clipboard().GetText(vb::vbCFText), "Ormes (96)");

  fiche->TxtLieuNaiss.SetFocus();
  QApplication::processEvents();
  choisir_par_le_menu(fiche->T_Nom);
  EXPECT_EQ(fiche->T_Nom.Text(), nom);
  EXPECT_EQ(fiche->TxtLieuNaiss.Text(), "Ormes (96)");
}

}  // namespace
