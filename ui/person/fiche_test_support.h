// Fixture of the person window's tests of relatives: the main window, the
// person window on persons written straight into the base (in the order
// they were made), drags onto its grids and the questions they ask.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/display_names.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/system_colors.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"

namespace fiche_test {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

class FicheTest : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    ModeTri = "0";
    Installer_FrmMisajour();
    principale_.Show();
  }
  void TearDown() override {
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = 0;
    Vider_HistoriquePersonnes();
    ModeTri = "1";
    BaseTest::TearDown();
  }
  static int32_t Creer(const std::string& nom, const std::string& sexe, const std::string& naissance = "",
                       const std::string& deces = "") {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, nom + ";Jean;;;");
    Ecrire_Sexe(n, sexe);
    Ecrire_AnneeNaissance(n, naissance);
    Ecrire_AnneeDeces(n, deces);
    TriPersonnes += Coder_NumeroListe(n);
    return n;
  }
  FrmMisajour& Fiche(int32_t n) {
    SaisieEnCours = 0;
    Ouvrir_FichePersonne(n);
    SaisieEnCours = 0;
    return *FicheChargee();
  }
  // A drag of `tag` entering the grid, then dropped on it.
  static void Deposer(vb::MSFlexGrid& grille, const std::string& tag) {
    vb::DragSource s;
    s.Tag = tag;
    grille.DragOver(s, 0, 0, vb::vbEnter);
    grille.DragDrop(s, 0, 0);
  }
  static bool Surligne(const vb::MSFlexGrid& grille) { return grille.BackColor() == vb::SystemColor(13); }
  static std::string Question(int message, int32_t a, int32_t b = 0) {
    std::string t = Remplacer_Param1(Lire_Message(message), Nom_Personne(a));
    return b ? Remplacer_Param2(t, Nom_Personne(b)) : t;
  }
  // The question with its first name in, up to its second one.
  static std::string Avant_Param2(int message, int32_t a) {
    const std::string t = Question(message, a);
    return t.substr(0, t.find("&2"));
  }
  Principale principale_;
};

}  // namespace fiche_test
