/*
 * Checks that an exception escaping a handler ends in a message box and a false return from Guard,
 * and that a later handler still runs.
 */
#include "platform/ui/guard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "platform/runtime.h"
#include "testing/scripted_messages.h"

namespace {

TEST(Guard, AnEscapedRunTimeErrorIsShownAndTheProgramGoesOn) {
  testing_support::ScriptedMessages script;
  script.ExpectMsgBox("Erreur d'exécution 53");
  bool after = false;
  EXPECT_FALSE(vb::Guard([] { vb::Raise(53); }));
  EXPECT_TRUE(vb::Guard([&] { after = true; }));
  EXPECT_TRUE(after);
  ASSERT_EQ(script.MsgBoxPrompts().size(), 1u);
  EXPECT_NE(script.MsgBoxPrompts()[0].find("Fichier introuvable"), std::string::npos);
}

// An exception without an error number gets the general message in place of "Erreur d'exécution".
TEST(Guard, OtherExceptionsToo) {
  testing_support::ScriptedMessages script;
  script.ExpectMsgBox("Erreur inattendue");
  EXPECT_FALSE(vb::Guard([] { throw std::runtime_error("boom"); }));
}

}  // namespace
