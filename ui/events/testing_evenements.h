// The fixture of the event window's tests: a base of the test's own, the
// French texts, a small event-type table and the event window registered as
// the program registers it.
#pragma once

#include <gtest/gtest.h>

#include <QTabBar>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "common/code_table.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/frm_desevt.h"
#include "ui/main/mdi_form1.h"

namespace evenements_test {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// 12 May 1850, a Sunday.
constexpr int32_t k12Mai1850 = -18129;

// A base of the test's own, the French texts, a small event-type table and
// the event window registered as the program registers it.
class FenetreEvenementTest : public persons_test::BaseTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  void SetUp() override {
    BaseTest::SetUp();
    ancienneTable_ = TableTypesEvenements;
    const std::vector<std::vector<std::string>> types = {
        {"BIRT", "M CHIL", " HFATH", " FMOTH", "  WITN"},
        {"DEAT", "M DEAD", " HWIDR", " FWIDW"},
        {"MARR", "MHHUSB", "MFWIFE", "  WITN"},
        {"CHR", "M CHIL", " HGODF", " FGODM"},
    };
    TableTypesEvenements.Vider(static_cast<int>(types.size()));
    for (size_t i = 0; i < types.size(); ++i)
      for (size_t j = 0; j < types[i].size(); ++j)
        TableTypesEvenements(static_cast<int>(j), static_cast<int>(i + 1)) = types[i][j];
    Enregistrer_FenetresEvenements();
    principale_.Show();
  }
  void TearDown() override {
    while (vb::Form* f = vb::FindForm("FrmDesEvt")) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    TableTypesEvenements = ancienneTable_;
    BaseTest::TearDown();
  }
  // A person in its place in the person order.
  static int32_t Personne(const std::string& sexe, const std::string& nom, const std::string& deces = "") {
    const int32_t n = ++NumeroMaxPersonne;
    Ecrire_Sexe(n, sexe);
    Ecrire_Identite(n, nom + ";Jean;;;");
    Ecrire_AnneeDeces(n, deces);
    const int32_t r = Calculer_RangInsertion(n);
    ++NbPersonnesTriees;
    Maj_TriPersonnes(r, n, "A");
    return n;
  }
  // An event in its place in the date order.
  static int32_t Evt(int32_t jour, const std::string& type, const std::string& lieu = "",
                     const std::string& libelle = "") {
    const int32_t e = ++NumeroMaxEvenement;
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
    Ecrire_TexteEvenement(e, lieu + '\0' + libelle + '\0' + type);
    Inserer_Evenement(e);
    return e;
  }
  static void Lier(int32_t p, int32_t e, const std::string& role) {
    Maj_EvenementsPersonne(p, e, role, "A");
    Maj_LiensEvenement(e, p, "A");
  }
  static std::string Role(int32_t p, int32_t e) {
    for (int32_t j = 1; j <= 200; ++j) {
      const int32_t ej = Evenement_Personne(p, j);
      if (ej == 0) break;
      if (ej == e) return Lire_RoleEvenement(p, j);
    }
    return "<absent>";
  }
  static std::vector<int32_t> Ordre() {
    std::vector<int32_t> o;
    for (int32_t k = 1; k <= NombreEvenements; ++k) o.push_back(Evenement_Trie(k));
    return o;
  }
  static std::vector<int32_t> Liens(int32_t e) {
    std::vector<int32_t> l;
    for (int32_t k = 1; Lien_Evenement(e, k) != 0; ++k) l.push_back(Lien_Evenement(e, k));
    return l;
  }
  static FrmDesEvt& Ouvrir(int32_t e) { return dynamic_cast<FrmDesEvt&>(*Afficher_FenetreEvenement(e)); }
  static FrmDesEvt& Nouveau(int32_t p) { return dynamic_cast<FrmDesEvt&>(*Nouvelle_FenetreEvenement(p)); }
  static bool Marque(FrmDesEvt& f, int onglet) {
    return !f.SSTab1.widget()->findChild<QTabBar*>()->tabIcon(onglet).isNull();
  }

  Principale principale_;

 private:
  TableTypes ancienneTable_;
};

}  // namespace evenements_test
