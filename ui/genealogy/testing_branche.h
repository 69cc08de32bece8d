// Test support of the branch outlines: both windows registered, opened as
// the menu items open them, clicks and Développer as the user gives them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/marriages.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/message.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/genealogy/frm_branche.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/traduire_feuille.h"

namespace branche_test {

using testing_support::ScriptedMessages;

// The main window without its start-up.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

class Branches : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    Famille::SetUp();
    Enregistrer_FenetresBranche();
    PersonneAffichee = PersonneCourante = 0;
    vb::SetHelpLineHook([this](const std::string& t) { aide_ = t; });
  }
  void TearDown() override {
    vb::SetHelpLineHook(nullptr);
    for (const char* nom : {"FrmBrancheAsc", "FrmBrancheDesc"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    FenetreFiche = nullptr;
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    PersonneAffichee = PersonneCourante = 0;
    Famille::TearDown();
  }
  // Opened as the menu items open them: the tag, then brought forward.
  static FrmBrancheAsc& Ascendants(int32_t racine) {
    return static_cast<FrmBrancheAsc&>(Ouvrir("FrmBrancheAsc", racine));
  }
  static FrmBrancheDesc& Descendants(int32_t racine) {
    return static_cast<FrmBrancheDesc&>(Ouvrir("FrmBrancheDesc", racine));
  }
  static vb::Form& Ouvrir(const char* nom, int32_t racine) {
    vb::Form* f = vb::DefaultForm(nom);
    f->SetTag(std::to_string(racine));
    return *vb::BringForward(f);
  }
  // A click on a node, as the tree view raises it.
  static void Cliquer(FrmBranche& f, vb::Node& n) {
    f.OutBranche.SetSelectedItem(&n);
    f.OutBranche_NodeClick(n);
  }
  static void Cliquer(FrmBranche& f, const std::string& cle) { Cliquer(f, f.OutBranche.Nodes(cle)); }
  static void Developper(FrmBranche& f, const std::string& cle) {
    f.OutBranche.SetSelectedItem(&f.OutBranche.Nodes(cle));
    f.CmdDévelopper.SetValue(true);
  }
  // The keys in collection order.
  static std::vector<std::string> Cles(const FrmBranche& f) {
    std::vector<std::string> v;
    for (int i = 1; i <= f.OutBranche.Count(); ++i) v.push_back(f.OutBranche.Nodes(i).Key());
    return v;
  }
  static vb::DragSource Glisse(const std::string& tag) {
    vb::DragSource s;
    s.Tag = tag;
    return s;
  }

  ScriptedMessages messages_;
  std::string aide_;
};

}  // namespace branche_test
