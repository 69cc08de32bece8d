#include "ui/pickers/champ_usuel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

namespace {

struct Fenetre : vb::Form {
  explicit Fenetre(const char* nom) : vb::Form(nom, true) {}
  vb::TextBox Texte{*this, "TxtLieuNaiss"};
};

// The target survives the focus going to the usual words (and, for the
// fields that take places, to the places window); any other window drops it.
TEST(ChampUsuelTest, KeptOnlyForTheWindowsThatFillIt) {
  vb::MDIForm principale("MDIForm1");
  principale.Load();
  principale.Show();
  QApplication::setActiveWindow(principale.window());
  Fenetre saisie("FrmMisajour"), usuels("FrmUsuels"), communes("FrmCommune"), autre("FrmNom");
  for (Fenetre* f : {&saisie, &usuels, &communes, &autre}) f->Show();

  struct Cas {
    Fenetre* vers;
    bool aussiCommune;
    bool garde;
  };
  const Cas cas[] = {
      {&usuels, false, true},    {&usuels, true, true},  {&communes, true, true},
      {&communes, false, false}, {&autre, true, false},  {&saisie, true, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.vers->Name() + (c.aussiCommune ? " with places" : ""));
    saisie.Show();
    saisie.Texte.SetFocus();
    Cibler_ChampUsuel(saisie.Texte);
    // The focus goes into the other window before it is activated.
    c.vers->Texte.widget()->setFocus();
    Relacher_ChampUsuel(c.aussiCommune);
    EXPECT_EQ(ChampUsuel.Get(), c.garde ? &saisie.Texte : nullptr);
  }
  for (Fenetre* f : {&saisie, &usuels, &communes, &autre}) f->Unload();
  principale.Unload();
}

TEST(ChampUsuelTest, NeverHandsOutAFieldWhoseWindowIsGone) {
  auto* saisie = new Fenetre("FrmMisajour");
  saisie->SetDeleteOnUnload(true);
  saisie->Load();
  ChampUsuel.Set(&saisie->Texte);
  EXPECT_EQ(ChampUsuel.Get(), &saisie->Texte);
  saisie->Unload();
  EXPECT_TRUE(ChampUsuel.IsNothing());
  vb::CollectUnloaded();
  EXPECT_TRUE(ChampUsuel.IsNothing());
  EXPECT_FALSE(ChampUsuel.Remplacer_Selection("Roi"));
}

}  // namespace
