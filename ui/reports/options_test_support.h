// The fixture of the tests of the modal print option windows: a base with the
// French catalogue, the stand-in printers A (portrait, letter paper) and B
// (landscape, A4), the help line caught, and the window answered through its
// callers' protocol as the user would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <string>

#include "base/persons_test_support.h"
#include "common/printer_choice.h"
#include "platform/draw/printer.h"
#include "platform/jobs.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

namespace options_test {

inline const char kLettre[] = "Lettre US (21,59 x 27,94 cm)";
inline const char kA4[] = "A4 (21 x 29,7 cm)";

class FenetreOptionsTest : public persons_test::BaseTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  void SetUp() override {
    BaseTest::SetUp();
    vb::SetStandInPrinters(
        {{"A", vb::vbPRORPortrait, vb::vbPRPSLetter}, {"B", vb::vbPRORLandscape, vb::vbPRPSA4}});
    vb::SetHelpLineHook([this](const std::string& t) { aide_ = t; });
  }
  void TearDown() override {
    vb::SetHelpLineHook(nullptr);
    vb::CollectUnloaded();
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    ImprimanteChoisie = {};
    DemandeArret = false;
    BaseTest::TearDown();
  }

  // `protocole` (the callers' entry) with the window of that name answered
  // by `reponse`; the window must be unloaded afterwards.
  template <class F>
  bool Repondre(bool (*protocole)(const std::function<void(F&)>&), const std::string& nom,
                const std::function<void(F&)>& reponse, const std::function<void(F&)>& preReglages) {
    vb::ModalHook hook(nom, [&](vb::Form& f) { reponse(static_cast<F&>(f)); });
    const bool valide = protocole(preReglages);
    EXPECT_EQ(hook.Calls(), 1);
    EXPECT_EQ(vb::FindForm(nom), nullptr) << "the window is unloaded";
    return valide;
  }
  static void Choisir(vb::ComboBox& liste, const std::string& texte) {
    for (int i = 0; i < liste.ListCount(); ++i)
      if (liste.List(i) == texte) {
        liste.SetListIndex(i);
        return;
      }
    ADD_FAILURE() << "no entry " << texte;
  }
  // The help line after the mouse moved over the control.
  std::string Survoler(vb::Control& c) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &e);
    return aide_;
  }

  std::string aide_;
};

}  // namespace options_test
