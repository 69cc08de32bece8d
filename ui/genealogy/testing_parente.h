// Test support of the kinship windows: a kinship window opened as the menu
// opens it, the chooser answered by a modal hook, persons dropped as the
// other windows drop them, the frame's yields recorded, and the tree viewer
// replaced by a stand-in that keeps what it was given.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/life_dates.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/message.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/genealogy/frm_rech_ascendant.h"
#include "ui/pickers/frm_nom.h"

namespace parente_test {

using testing_support::ScriptedMessages;

inline constexpr int32_t kNoir = 0, kBlanc = 0xFFFFFF;

// What a viewer was opened on.
struct Ouverture {
  std::vector<int32_t> personnes;
  std::string mode;
  int32_t generations;
};
inline std::vector<Ouverture> ouvertures;

class VisionneuseTemoin : public vb::Form {
 public:
  VisionneuseTemoin() : vb::Form("FrmParentéVisu", true) {}
  void Form_Load() override {
    Ouverture o{{}, ModeVisu, GenerationsRecherche};
    for (int32_t k = 1; k <= Nombre_NumerosListe(EnsembleVisu); ++k)
      o.personnes.push_back(Lire_NumeroListe(EnsembleVisu, k));
    ouvertures.push_back(o);
  }
};

class RechAscendant : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    Famille::SetUp();
    Enregistrer_FenetreRechAscendant();
    vb::RegisterForm("FrmParentéVisu", [] { return new VisionneuseTemoin; });
    ouvertures.clear();
    ancienMax_ = MaximumRechercheParente;
    MaximumRechercheParente = 10;
    PersonneAffichee = 0;
    dossierCourant_ = std::filesystem::current_path();
    // Every yield runs the events: the clock moves a second a call.
    vb::Jobs().SetClock([this] { return horloge_ += 1000; });
    vb::Jobs().SetEventPump([this] {
      lignes_.push_back(vb::Jobs().Line1());
      if (arreterApres_ > 0 && --arreterApres_ == 0) vb::Jobs().RequestStop();
    });
  }
  void TearDown() override {
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().End();
    for (const char* nom : {"FrmRechAscendant", "FrmParentéAsc", "FrmParentéVisu"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmParentéVisu");
    Analyser_AscendanceSelection = nullptr;
    Classer_CousinagesSelection = nullptr;
    std::filesystem::current_path(dossierCourant_);
    MaximumRechercheParente = ancienMax_;
    PersonneAffichee = 0;
    EnsembleVisu.clear();
    ModeVisu.clear();
    Choisir_Edition(Edition::Telvora2001);
    Famille::TearDown();
  }
  // The window as Recherche > Parenté opens it, on the displayed person.
  static FrmRechAscendant& Ouvrir(int32_t affichee) {
    PersonneAffichee = affichee;
    auto* f = static_cast<FrmRechAscendant*>(vb::NewInstance("FrmRechAscendant"));
    vb::BringForward(f);
    return *f;
  }
  static FrmRechAscendant& Ouvrir(const std::vector<int32_t>& liste, int generations = 10) {
    FrmRechAscendant& f = Ouvrir(liste.at(0));
    for (size_t k = 1; k < liste.size(); ++k) Deposer(f, std::to_string(liste[k]));
    Poser_Generations(f, generations);
    return f;
  }
  static void Poser_Generations(FrmRechAscendant& f, int g) { f.UDGénérations.SetValue(g); }
  // The chooser answers `choisie`.
  static void Choisir(FrmRechAscendant& f, int32_t choisie) {
    vb::ModalHook choix("FrmNom", [&](vb::Form& form) {
      PersonneChoisie = choisie;
      form.Hide();
    });
    f.CmdRechercher_Click();
  }
  // A drag that comes over the grid, then drops; false when the grid did
  // not turn black.
  static bool Deposer(FrmRechAscendant& f, const std::string& tag, bool entree = true) {
    vb::DragSource s;
    s.Tag = tag;
    if (entree) f.Grille1_DragOver(s, vb::vbEnter);
    const bool noir = f.Grille1.BackColor() == kNoir;
    f.Grille1_DragDrop(s);
    EXPECT_EQ(f.Grille1.BackColor(), kBlanc);
    return noir;
  }
  // The grid's rows: name and dates, "*" when marked.
  static std::vector<std::string> Lignes(const FrmRechAscendant& f) {
    std::vector<std::string> v;
    for (int r = 0; r < f.Grille1.Rows(); ++r)
      v.push_back(f.Grille1.TextMatrix(r, 0) + "|" + f.Grille1.TextMatrix(r, 1) + "|" + f.Grille1.TextMatrix(r, 2));
    return v;
  }
  static std::vector<std::string> Attendues(const std::vector<int32_t>& personnes) {
    std::vector<std::string> v;
    for (int32_t p : personnes) v.push_back(Nom_Personne(p) + "|" + Calculer_DatesVie(p) + "|");
    return v;
  }
  static std::string Fichier() {
    const std::string chemin = vb::JoinPath(DossierTravail, "ListeCousins.js");
    return vb::FileExists(chemin) ? vb::ReadAll(chemin) : std::string();
  }
  static void F12(FrmRechAscendant& f) {
    int touche = 123;
    f.PreviewKeyDown(touche, 0, &f.Grille1);
  }
  struct Cousins {
    int32_t gp, gm, c1, c2;
  };
  // Two first cousins through two brothers, sons of one couple.
  static Cousins Deux_Cousins() {
    const int32_t gp = Personne("Aieul", "Louis", "H", "1800"), gm = Personne("Aieule", "Rose", "F", "1802");
    const int32_t f1 = Personne("Fils", "Paul", "H", "1830"), f2 = Personne("Fils", "Henri", "H", "1832");
    const int32_t c1 = Personne("Cousin", "Jean", "H", "1860"), c2 = Personne("Cousine", "Anne", "F", "1862");
    Parents(f1, gp, gm);
    Parents(f2, gp, gm);
    Parents(c1, f1, 0);
    Parents(c2, f2, 0);
    return {gp, gm, c1, c2};
  }

  int64_t horloge_ = 0;
  int arreterApres_ = 0;
  std::vector<std::string> lignes_;

 private:
  int16_t ancienMax_ = 0;
  std::filesystem::path dossierCourant_;
};

}  // namespace parente_test
