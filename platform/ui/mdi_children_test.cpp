// The child windows of the MDI frame: which one comes to the front when
// another closes or a modal window opened from it closes, and where a child
// placed before its first showing comes up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/basic_controls.h"

namespace vb {
namespace {

class Enfant : public Form {
 public:
  explicit Enfant(std::string name) : Form(std::move(name), true), Texte(*this, "Texte") {}
  TextBox Texte;
  void Form_Activate() override { ++activations; }
  int activations = 0;
};

// Like the family chart: activated while another window is open, it sends
// itself behind the others.
class Fond : public Enfant {
 public:
  Fond() : Enfant("Chart") {}
  void Form_Activate() override {
    Enfant::Form_Activate();
    if (Forms().size() > 2) ZOrder(1);
  }
};

QMdiSubWindow* Sub(const Form& f) { return qobject_cast<QMdiSubWindow*>(f.window()->parentWidget()); }

// The visible children from the front to the back.
std::vector<std::string> FrontToBack(const MDIForm& frame) {
  std::vector<std::string> out;
  auto subs = frame.area()->subWindowList(QMdiArea::StackingOrder);
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    if (!(*it)->isVisible()) continue;
    for (Form* f : frame.Children())
      if (Sub(*f) == *it) out.push_back(f->Name());
  }
  return out;
}

class MdiChildren : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.Show();
    frame_.Move(0, 0, 12000, 9000);
  }
  void TearDown() override {
    frame_.Unload();
    CollectUnloaded();
  }
  MDIForm frame_{"MDIForm1"};
};

// The window that was active before the closed (or hidden) one comes back
// to the front, and gets the focus, whatever the order the windows were
// made in; the chart still sends itself behind.
TEST_F(MdiChildren, ClosingTheActiveChildBringsBackTheOneActiveBeforeIt) {
  struct Cas {
    const char* comment;
    std::vector<std::string> steps;  // "show X", "front X", "close X", "hide X"
    std::string active;               // the frame's active child, and the active window
    std::vector<std::string> frontToBack;
  };
  const Cas cas[] = {
      {"event window over the person window",
       {"show Chart", "show Fiche", "show Evt", "close Evt"}, "Fiche", {"Fiche", "Chart"}},
      {"the last active one, not the last made",
       {"show Chart", "show Fiche", "show Liste", "show Evt", "front Fiche", "front Evt", "close Evt"},
       "Fiche", {"Fiche", "Liste", "Chart"}},
      {"two closed in turn", {"show Fiche", "show Liste", "show Evt", "close Evt", "close Liste"}, "Fiche", {"Fiche"}},
      {"a hidden child passes the front on too", {"show Chart", "show Fiche", "show Evt", "hide Evt"}, "Fiche",
       {"Fiche", "Chart"}},
      {"closing another child leaves the active one", {"show Chart", "show Fiche", "show Evt", "close Fiche"},
       "Evt", {"Evt", "Chart"}},
      {"the chart alone comes back", {"show Chart", "show Evt", "close Evt"}, "Chart", {"Chart"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.comment);
    Fond chart;
    Enfant fiche("Fiche"), liste("Liste"), evenement("Evt");
    std::map<std::string, Enfant*> fenetres{{"Chart", &chart}, {"Fiche", &fiche}, {"Liste", &liste}, {"Evt", &evenement}};
    for (const std::string& step : c.steps) {
      const std::string verbe = step.substr(0, step.find(' '));
      Enfant& f = *fenetres.at(step.substr(step.find(' ') + 1));
      if (verbe == "show") f.Show();
      if (verbe == "front") f.ZOrder(0);
      if (verbe == "close") {
        EXPECT_TRUE(f.Unload());
      }
      if (verbe == "hide") f.Hide();
      // The user was typing in the window.
      if (verbe == "show" || verbe == "front") f.Texte.SetFocus();
    }
    CollectUnloaded();
    QApplication::processEvents();
    ASSERT_NE(frame_.ActiveChild(), nullptr);
    EXPECT_EQ(frame_.ActiveChild()->Name(), c.active);
    ASSERT_NE(ActiveForm(), nullptr);
    EXPECT_EQ(ActiveForm()->Name(), c.active);
    EXPECT_EQ(FrontToBack(frame_), c.frontToBack);
    EXPECT_EQ(frame_.ActiveChild()->ActiveControl(), &fenetres.at(c.active)->Texte);
    for (auto& [nom, f] : fenetres) f->Unload();
    CollectUnloaded();
  }
}

// A window outside the frame that is active keeps the activation when a
// child is closed from code.
TEST_F(MdiChildren, AnActiveDialogStaysActiveWhenAChildCloses) {
  Enfant fiche("Fiche"), evenement("Evt");
  Form dialogue("FrmDialogue");
  fiche.Show();
  evenement.Show();
  dialogue.Show();
  ASSERT_EQ(ActiveForm(), &dialogue);
  fiche.activations = 0;
  EXPECT_TRUE(evenement.Unload());
  EXPECT_EQ(frame_.ActiveChild(), &fiche);
  EXPECT_EQ(ActiveForm(), &dialogue);
  EXPECT_EQ(fiche.activations, 0);
  dialogue.Unload();
}

// A modal window opened from a child (a chooser from the event window):
// once it is closed, the child that opened it is the active one again, in
// front, with its focus, and stays so when the frame is active again, even
// when code set the focus in another child meanwhile (a window refreshed
// with what was chosen); the chart does not come up.
TEST_F(MdiChildren, AModalWindowClosedGivesBackTheChildThatOpenedIt) {
  struct Cas {
    const char* comment;
    bool focusWhileUp;    // the other child takes the focus while the modal is up
    bool focusAfter;      // ... after it has closed, before the frame is active again
  };
  const Cas cas[] = {
      {"nothing else happens", false, false},
      {"the person window refreshed while the chooser is up", true, false},
      {"the person window refreshed after the choice", false, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.comment);
    Fond chart;
    Enfant fiche("Fiche"), evenement("Evt");
    chart.Show();
    fiche.Show();
    fiche.Texte.SetFocus();
    evenement.Show();
    evenement.Texte.SetFocus();
    QApplication::processEvents();
    Form choix("FrmNom");
    int appels = 0;
    ModalHook hook("FrmNom", [&](Form& f) {
      ++appels;
      EXPECT_EQ(ActiveForm(), &f);
      // The window system makes it the active window, as it comes up.
      f.window()->activateWindow();
      QApplication::processEvents();
      ASSERT_EQ(QApplication::activeWindow(), f.window());
      if (c.focusWhileUp) fiche.Texte.SetFocus();
      f.Hide();
    });
    choix.Show(vbModal);
    EXPECT_EQ(appels, 1);
    if (c.focusAfter) fiche.Texte.SetFocus();
    EXPECT_EQ(ActiveForm(), &evenement);
    // The window system gives the activation back to the frame.
    frame_.window()->activateWindow();
    QApplication::processEvents();
    ASSERT_NE(frame_.ActiveChild(), nullptr);
    EXPECT_EQ(frame_.ActiveChild()->Name(), "Evt");
    EXPECT_EQ(ActiveForm(), &evenement);
    EXPECT_EQ(FrontToBack(frame_), (std::vector<std::string>{"Evt", "Fiche", "Chart"}));
    EXPECT_EQ(frame_.ActiveChild()->ActiveControl(), &evenement.Texte);
    choix.Unload();
    for (Form* f : std::vector<Form*>{&chart, &fiche, &evenement}) f->Unload();
    CollectUnloaded();
  }
}

// A child given a position and size before its first showing comes up at
// that position and size, however its code gave them.
TEST_F(MdiChildren, AChildPlacedBeforeItsFirstShowingComesUpThere) {
  struct Cas {
    const char* comment;
    std::vector<std::vector<double>> moves;  // left, top, width, height (kKeep: unchanged)
  };
  const Cas cas[] = {
      {"one Move", {{600, 300, 4500, 3000}}},
      {"size, then position", {{kKeep, kKeep, 4500, 3000}, {600, 300}}},
      {"position, then size", {{600, 300}, {kKeep, kKeep, 4500, 3000}}},
      {"one property at a time", {{600}, {kKeep, 300}, {kKeep, kKeep, 4500}, {kKeep, kKeep, kKeep, 3000}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.comment);
    Enfant fenetre("FrmUsuels");
    for (const auto& m : c.moves)
      fenetre.Move(m[0], m.size() > 1 ? m[1] : kKeep, m.size() > 2 ? m[2] : kKeep, m.size() > 3 ? m[3] : kKeep);
    EXPECT_EQ(fenetre.Left(), 600);
    EXPECT_EQ(fenetre.Height(), 3000);
    fenetre.Show();
    QApplication::processEvents();
    ASSERT_NE(Sub(fenetre), nullptr);
    EXPECT_EQ(Sub(fenetre)->geometry(), QRect(40, 20, 300, 200));
    EXPECT_EQ(fenetre.Left(), 600);
    EXPECT_EQ(fenetre.Top(), 300);
    EXPECT_EQ(fenetre.Width(), 4500);
    EXPECT_EQ(fenetre.Height(), 3000);
    // The inner area is what the frame leaves of it: well more than a title bar.
    EXPECT_GT(fenetre.ScaleHeight(), 2000);
    EXPECT_TRUE(fenetre.Unload());
  }
}

// Closed and shown again, a child comes up where it was, or where it was
// placed meanwhile.
TEST_F(MdiChildren, AChildShownAgainAfterItsUnloadComesUpWhereItWasOrWasPlaced) {
  Enfant fenetre("FrmLstEvt");
  fenetre.Move(600, 300, 4500, 3000);
  fenetre.Show();
  ASSERT_TRUE(fenetre.Unload());
  CollectUnloaded();
  EXPECT_EQ(fenetre.Left(), 600);
  EXPECT_EQ(fenetre.Height(), 3000);
  fenetre.Show();
  ASSERT_NE(Sub(fenetre), nullptr);
  EXPECT_EQ(Sub(fenetre)->geometry(), QRect(40, 20, 300, 200));
  ASSERT_TRUE(fenetre.Unload());
  CollectUnloaded();
  fenetre.Move(1500, 750);
  fenetre.Show();
  EXPECT_EQ(Sub(fenetre)->geometry(), QRect(100, 50, 300, 200));
}

// A fixed dialog border: the user can neither resize the child nor find a
// minimise or maximise button on it, shown the first time or again after its
// unload; the code still sizes it. A sizable child resizes.
TEST_F(MdiChildren, AChildWithAFixedDialogBorderCannotBeResizedByTheUser) {
  Enfant fixe("FrmImpression");
  fixe.SetBorderStyle(vbFixedDialog);
  fixe.Move(600, 300, 4500, 3000);
  for (int fois = 0; fois < 2; ++fois) {
    fixe.Show();
    QMdiSubWindow* sub = Sub(fixe);
    ASSERT_NE(sub, nullptr);
    sub->resize(400, 350);
    EXPECT_EQ(sub->size(), QSize(300, 200)) << fois;
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint) << fois;
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint) << fois;
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint) << fois;
    ASSERT_TRUE(fixe.Unload());
    CollectUnloaded();
  }
  fixe.Show();
  fixe.Move(kKeep, kKeep, 6000);
  EXPECT_EQ(fixe.Width(), 6000);
  EXPECT_EQ(Sub(fixe)->maximumWidth(), 400);

  Enfant libre("FrmLstEvt");
  libre.Move(0, 0, 4500, 3000);
  libre.Show();
  Sub(libre)->resize(400, 350);
  EXPECT_EQ(Sub(libre)->size(), QSize(400, 350));
}

}  // namespace
}  // namespace vb
