// Test support of the tree viewer: a viewer opened as the other windows
// open it, on a base with fixed layout colours and fonts, and readers of its
// boxes and picture.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "common/packed.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/draw/image_surface.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/charts/frm_parente_visu.h"
#include "ui/genealogy/frm_asc_desc.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/search/resultats.h"

namespace visu_test {

using testing_support::ScriptedMessages;

using V = std::vector<int32_t>;
constexpr int32_t kBlanc = 0xFFFFFF;

class Visionneuse : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    Famille::SetUp();
    Enregistrer_FenetreParenteVisu();
    ancienDegrade_ = Degrade;
    ancienFond_ = CouleurFond;
    Degrade = "0";
    CouleurFond = kBlanc;
    TypePresentation = 2;
    PoliceNiveau[2] = "DejaVu Sans";
    TaillePoliceNiveau[2] = 8;
    CouleurCadreHomme = 0xFFFF00;
    CouleurCadreFemme = 0x00FFFF;
    CouleurCadreIndetermine = 0xC0C0C0;
    CouleurPoliceHomme = 0x800000;
    CouleurPoliceFemme = 0x0000FF;
    CouleurPoliceIndetermine = 0;
    MaximumRechercheParente = 10;
  }
  void TearDown() override {
    for (const char* nom : {"FrmParentéVisu", "FrmDescendants", "FrmAscendants"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmParentéVisu");
    EnsembleVisu.clear();
    ModeVisu.clear();
    Degrade = ancienDegrade_;
    CouleurFond = ancienFond_;
    Famille::TearDown();
  }
  // A viewer opened as the other windows open it.
  static FrmParentéVisu& Ouvrir(const V& personnes, const std::string& mode = "D") {
    std::string ensemble;
    for (int32_t p : personnes) ensemble += Coder_Long(p);
    const size_t avant = vb::Forms().size();
    recherche::Ouvrir_Arbre(ensemble, mode);
    EXPECT_EQ(vb::Forms().size(), avant + 1);
    return *dynamic_cast<FrmParentéVisu*>(vb::Forms().back());
  }
  static std::vector<std::string> Etiquettes(const FrmParentéVisu& f) {
    std::vector<std::string> v;
    for (int i : f.Descendant.Indexes()) v.push_back(f.Descendant(i).Caption());
    return v;
  }
  static bool Bordee(const vb::Label& l) {
    return static_cast<QLabel*>(l.widget())->frameShape() != QFrame::NoFrame;
  }
  // Whether the picture is black at (x, y) twips or one pixel around.
  static bool Noir(const FrmParentéVisu& f, double x, double y) {
    const QImage& image = f.Cadre.Surface().Image();
    const int px = static_cast<int>(std::lround(x / 15)), py = static_cast<int>(std::lround(y / 15));
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (image.valid(px + dx, py + dy) && (image.pixel(px + dx, py + dy) & 0xFFFFFF) == 0) return true;
    return false;
  }
  static double Milieu(double a, double b) { return (a + b) / 2; }
  // A red square in the picture's corner, gone once the picture is drawn again.
  static void Marquer(FrmParentéVisu& f) { f.Cadre.Surface().Line(0, 0, 300, 300, 0xFF, vb::LineShape::FilledBox); }
  static bool Marque(const FrmParentéVisu& f) { return (f.Cadre.Surface().Image().pixel(5, 5) & 0xFFFFFF) == 0xFF0000; }

 private:
  std::string ancienDegrade_;
  int32_t ancienFond_ = 0;
};

}  // namespace visu_test
