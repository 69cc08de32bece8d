/*
 * Tests the ways of bringing up windows through what the windows log and which child the main
 * window reports as active. The fixture registers two names whose factory makes a logging child
 * window, and the tests compare the shared log after each step, clearing it where only later
 * events matter.
 */
#include "platform/ui/form_ways.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/form.h"

namespace vb {
namespace {

// Every window made through the registry writes its life into one log.
std::string journal;

class Journal : public Form {
 public:
  explicit Journal(std::string name) : Form(std::move(name), true) {}
  void Form_Load() override { journal += Name() + ":Load "; }
  void Form_Activate() override { journal += Name() + ":Activate "; }
};

// The log is global, so it is emptied before each test. The main window is shown before any child
// is made, and on the way out it is unloaded and the unloaded forms collected before the factories
// are withdrawn.
class WaysTest : public ::testing::Test {
 protected:
  WaysTest() {
    journal.clear();
    frame_.Show();
    // Capturing the pointer by value is enough: it points to a string literal, which outlives the
    // loop.
    for (const char* nom : {"FrmA", "FrmB"}) RegisterForm(nom, [nom] { return new Journal(nom); });
  }
  ~WaysTest() override {
    frame_.Unload();
    CollectUnloaded();
    UnregisterForm("FrmA");
    UnregisterForm("FrmB");
  }
  MDIForm frame_{"MDIForm1"};
};

TEST_F(WaysTest, BringForwardLoadsOnceAndActivatesEachTimeItComesToTheFront) {
  Form* a = BringForward("FrmA");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(journal, "FrmA:Load FrmA:Activate ");
  BringForward("FrmB");
  EXPECT_EQ(BringForward("FrmA"), a);
  EXPECT_EQ(journal, "FrmA:Load FrmA:Activate FrmB:Load FrmB:Activate FrmA:Activate ");
  EXPECT_EQ(frame_.ActiveChild(), a);
  // Brought forward again while in front: no second Activate.
  journal.clear();
  BringForward("FrmA");
  EXPECT_EQ(journal, "");
  // Re-activating it does run Activate again: sent behind, the window under
  // it is active for a moment.
  EXPECT_EQ(Reactivate("FrmA"), a);
  EXPECT_EQ(journal, "FrmB:Activate FrmA:Activate ");
  EXPECT_EQ(frame_.ActiveChild(), a);
}

TEST_F(WaysTest, AnUnloadedWindowIsMadeAnewAndNewInstancesAreSeparate) {
  Form* a = BringForward("FrmA");
  a->Unload();
  CollectUnloaded();
  journal.clear();
  ASSERT_NE(BringForward("FrmA"), nullptr);
  // A second Load in the log shows that a new window was made; comparing pointers would not, since
  // a freed address can be used again.
  EXPECT_EQ(journal, "FrmA:Load FrmA:Activate ");
  Form* un = NewInstance("FrmB");
  Form* deux = NewInstance("FrmB");
  ASSERT_NE(un, nullptr);
  EXPECT_NE(un, deux);
  EXPECT_NE(DefaultForm("FrmB"), un);
  int b = 0;
  for (Form* f : Forms()) b += f->Name() == "FrmB";
  // Two from NewInstance and the shared one that DefaultForm made just above.
  EXPECT_EQ(b, 3);
}

TEST_F(WaysTest, SendBackPutsTheWindowBehindAndAWindowWithoutClassIsNotMade) {
  Form* a = BringForward("FrmA");
  Form* b = BringForward("FrmB");
  SendBack("FrmB");
  EXPECT_EQ(frame_.ActiveChild(), a);
  EXPECT_TRUE(b->Loaded());
  EXPECT_EQ(BringForward("FrmInconnue"), nullptr);
  EXPECT_EQ(NewInstance("FrmInconnue"), nullptr);
  EXPECT_FALSE(FormRegistered("FrmInconnue"));
  UnregisterForm("FrmA");
  // The shared FrmA window was never unloaded here, so this checks that registration depends on
  // the factory alone.
  EXPECT_FALSE(FormRegistered("FrmA"));
}

}  // namespace
}  // namespace vb
