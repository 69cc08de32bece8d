/*
 * Checks that a question put with no service in use throws vb::RuntimeError, and that scripted
 * answers come back in turn while the questions are recorded with their title and buttons.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "testing/scripted_messages.h"

namespace {

TEST(Messages, WithoutAServiceNothingIsAnsweredSilently) {
  EXPECT_THROW(vb::MsgBox("Question ?", vb::vbYesNo), vb::RuntimeError);
}

TEST(Messages, ScriptedAnswersInOrderAndRecordsTheQuestions) {
  testing_support::ScriptedMessages script;
  script.ExpectMsgBox("Enregistrer", vb::vbYes).ExpectInputBox("Nom", "Dupont").ExpectSaveFile("/tmp/x.sav");
  vb::SetAppTitle("Telvora 2001");
  EXPECT_EQ(vb::MsgBox("Enregistrer les modifications ?", vb::vbYesNo + vb::vbQuestion), vb::vbYes);
  EXPECT_EQ(vb::InputBox("Nom de famille"), "Dupont");
  vb::FileDialogRequest r;
  r.title = "Sauvegarde";
  EXPECT_EQ(vb::Messages().GetSaveFileName(r), "/tmp/x.sav");
  ASSERT_EQ(script.asked().size(), 3u);
  // No title was passed to MsgBox, so the application title set above takes its place.
  EXPECT_EQ(script.asked()[0].title, "Telvora 2001");
  // vbYesNo (4) + vbQuestion (32) = 36: the style reaches the service as one sum.
  EXPECT_EQ(script.asked()[0].buttons, 36);
  EXPECT_TRUE(script.AllUsed());
}

}  // namespace
