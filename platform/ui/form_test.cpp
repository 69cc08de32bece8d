/*
 * Drives windows and their controls through the calls and Qt events a running program would
 * produce, then compares what was recorded. Most window tests use a form whose handlers append
 * words to one string, so a single comparison checks which handlers ran, how often and in what
 * order. Unloading and deletion are separate steps: an unloaded window leaves the registry at
 * once, while a heap-made one is deleted later, when CollectUnloaded finds nothing still using it.
 * The registry, the job event pump and the help line hook outlive a single test, so tests that
 * change them put them back before their locals go.
 */
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/menu.h"
#include "testing/scripted_messages.h"

namespace vb {
namespace {

// A small window that records its life cycle.
class LogForm : public Form {
 public:
  // The controls are built after the Form base, which they join, and destroyed before it, so they
  // can still leave their window while it exists.
  explicit LogForm(std::string name = "FrmEssai", bool mdiChild = false)
      : Form(std::move(name), mdiChild), Valider(*this, "C_Valider"), Nom(*this, "T_Nom") {}

  void Form_Load() override { log += "Load "; }
  void Form_Activate() override { log += "Activate "; }
  void Form_Deactivate() override { log += "Deactivate "; }
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    // The mode is logged as its number, so the text tells who asked: 0 the user, 1 code, 4 the MDI
    // frame.
    log += "QueryUnload(" + std::to_string(UnloadMode) + ") ";
    // Any non-zero value cancels. The test sets the field between two calls to make the same
    // window refuse, then accept.
    Cancel = refuseQuery;
  }
  void Form_Unload(int& Cancel) override {
    log += "Unload ";
    Cancel = refuseUnload;
  }
  void Form_KeyDown(int& KeyCode, int) override {
    log += "FormKeyDown(" + std::to_string(KeyCode) + ") ";
    // Setting the code to 0 uses the key up, so neither the control nor a default button gets it.
    // The initial -1 matches no key sent here.
    if (KeyCode == swallowKey) KeyCode = 0;
  }

  CommandButton Valider;
  TextBox Nom;
  std::string log;
  int refuseQuery = 0, refuseUnload = 0, swallowKey = -1;
};

// Sends the press straight to the widget, whether or not it has the focus, and returns once it is
// handled. No release follows. The text matters for KeyPress, which works on the typed character
// and not on the key.
void SendKey(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}

TEST(FormTest, RegistryKeepsLoadOrderAndFindsWindowsByNameAndTag) {
  LogForm a("FrmDesEvt"), b("FrmDesImage"), c("FrmDesEvt");
  a.SetTag("E12");
  c.SetTag("E40");
  // The load order b, a, c differs from the order of construction a, b, c, so the checks below can
  // tell which one the registry keeps.
  b.Load();
  a.Load();
  c.Load();
  ASSERT_EQ(Forms().size(), 3u);
  EXPECT_EQ(Forms()[0], &b);
  EXPECT_EQ(Forms()[1], &a);
  // Both a and c carry this name; a wins because it was loaded before c.
  EXPECT_EQ(FindForm("frmdesevt"), &a);
  EXPECT_EQ(FindFormByTag("FrmDesEvt", "E40"), &c);
  EXPECT_EQ(FindFormByTag("FrmDesEvt", "e40"), nullptr);  // tags compare exactly
  EXPECT_EQ(FindFormByTag("FrmDesImage", "E40"), nullptr);
  EXPECT_TRUE(a.Unload());
  // The object a still exists and keeps its tag; leaving the registry is enough for it not to be
  // found.
  EXPECT_EQ(FindFormByTag("FrmDesEvt", "E12"), nullptr);
  EXPECT_EQ(Forms().size(), 2u);
  b.Unload();
  c.Unload();
  EXPECT_TRUE(Forms().empty());
}

TEST(FormTest, ShowLoadsThenActivatesAndUnloadAsksFirst) {
  LogForm f;
  f.Show();
  EXPECT_EQ(f.log, "Load Activate ");
  EXPECT_TRUE(f.Visible());
  f.refuseQuery = 1;
  // A refusal at either stage leaves the window loaded, and the same window can be asked again
  // afterwards.
  EXPECT_FALSE(f.Unload());
  EXPECT_TRUE(f.Loaded());
  f.refuseQuery = 0;
  f.refuseUnload = 1;
  EXPECT_FALSE(f.Unload());
  EXPECT_TRUE(f.Loaded());
  f.refuseUnload = 0;
  // The two refused attempts were logged too, so the text is emptied to show the accepted one
  // alone.
  f.log.clear();
  EXPECT_TRUE(f.Unload());
  EXPECT_EQ(f.log, "QueryUnload(1) Unload ");
  EXPECT_FALSE(f.Loaded());
  EXPECT_FALSE(f.Visible());
}

TEST(FormTest, AWindowWhoseLoadingRaisesIsNotLeftHalfFilled) {
  struct Rate : LogForm {
    // Replaces the logging handler without calling it, so the empty log at the end means that no
    // other logged handler ran either.
    void Form_Load() override {
      Nom.SetText("lu");
      // Raised after the field is filled, which leaves the window half loaded at this point.
      Raise(ErrOverflow);
    }
  } f;
  testing_support::ScriptedMessages messages;
  // The script must be in place before Show: the error ends in a message box there and does not
  // reach the caller as an exception.
  messages.ExpectMsgBox(ErrorDescription(ErrOverflow));
  f.Show();
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_FALSE(f.Loaded());
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(FindForm("FrmEssai"), nullptr);
  // Its unload handlers, which would act on what it did not load, are not run.
  EXPECT_EQ(f.log, "");
}

TEST(FormTest, ClosingTheWindowIsAnUnloadByTheUser) {
  LogForm f;
  f.Show();
  f.log.clear();
  // close() delivers the close event before it returns, so the log can be read on the next line.
  // Mode 0 sets it apart from an Unload in code.
  f.window()->close();
  EXPECT_EQ(f.log, "QueryUnload(0) Unload ");
  EXPECT_FALSE(f.Loaded());
}

TEST(FormTest, ActivatingAnotherWindowDeactivatesTheFirst) {
  LogForm a("FrmA"), b("FrmB");
  a.Show();
  b.Show();
  EXPECT_EQ(a.log, "Load Activate Deactivate ");
  EXPECT_EQ(b.log, "Load Activate ");
  // Sent behind, then brought to the front: the window activates again and
  // so reads its input again.
  a.log.clear();
  b.log.clear();
  a.ZOrder(0);
  b.ZOrder(1);
  b.ZOrder(0);
  // Three calls give one Deactivate and one Activate: sending b behind when a is already in front
  // does not deactivate it a second time.
  EXPECT_EQ(b.log, "Deactivate Activate ");
  a.Unload();
  b.Unload();
}

TEST(FormTest, InstanceIsMadeOnFirstUseAndAnewAfterUnload) {
  Instance<LogForm> frm;
  EXPECT_FALSE(frm.Loaded());
  LogForm* first = &frm.Get();
  EXPECT_TRUE(frm.Loaded());
  // Get loads the window but does not show it, hence no Activate in the log.
  EXPECT_EQ(first->log, "Load ");
  first->Nom.SetText("Dupont");
  // The unload hook clears the instance's pointer at once, while the object waits for
  // CollectUnloaded. After that call `first` dangles and must not be used.
  first->Unload();
  EXPECT_FALSE(frm.Loaded());
  CollectUnloaded();
  EXPECT_EQ(frm->Nom.Text(), "");  // a new window, as designed
  // The arrow would load a window that is not loaded; here the line above has already done so, and
  // this unloads that same one.
  frm->Unload();
  CollectUnloaded();
}

// A window that says when it is deleted.
class CountedForm : public LogForm {
 public:
  // The counter is held by reference and written in the destructor, so it must outlive the window.
  explicit CountedForm(int& deleted) : deleted_(deleted) {}
  ~CountedForm() override { ++deleted_; }

 private:
  int& deleted_;
};

TEST(FormTest, AWindowClosedDuringItsOwnJobStaysUntilTheJobAndItsHandlerAreOver) {
  int deleted = 0;
  // Made on the heap and set to delete itself once unloaded; a window on the stack could not show
  // when deletion happens.
  CountedForm& f = NewForm<CountedForm>(deleted);
  f.Show();
  int turns = 0, stepsAfterClose = 0;
  bool stopped = false;
  // The job of its button: the window is closed by the user at the second
  // yield, and the event loop runs what is due at every yield.
  Jobs().SetEventPump([&] {
    if (++turns == 2) {
      // Sent directly to the window, the event takes the path of a user's close while the Click
      // handler is still further up the stack.
      QCloseEvent close;
      QCoreApplication::sendEvent(f.window(), &close);
    }
    // Runs right after the close, in the same turn, so the window would be deleted here if the
    // open job did not hold it.
    CollectUnloaded();
  });
  f.Valider.Click = [&] {
    Job job("Recherche");  // the active window's: this one
    for (int i = 0; i < 10; ++i) {
      if (Ceder(true)) {
        stopped = true;
        break;
      }
      // The window's own members are still there to be read.
      if (!f.Loaded()) stepsAfterClose += f.Nom.Text().empty() ? 1 : 0;
    }
    EXPECT_EQ(deleted, 0);
    // Ending the job first leaves the running handler as the one thing that still holds the window
    // for the next collection.
    job.End();
    CollectUnloaded();
    EXPECT_EQ(deleted, 0);  // its handler still runs
  };
  // Runs the Click handler to its end before returning, so the results can be checked straight
  // after.
  f.Valider.SetValue(true);
  // The pump refers to this test's locals and must be taken out before they go.
  Jobs().SetEventPump(nullptr);
  EXPECT_TRUE(stopped);        // as if the cancel button had been pressed
  // The close came at turn 2 of a loop of up to 10, and no further turn ran: the yield told the
  // job to stop.
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(stepsAfterClose, 0);
  EXPECT_FALSE(Jobs().Visible());
  CollectUnloaded();
  // With job and handler both over, this collection deletes the window; `f` must not be used from
  // here on.
  EXPECT_EQ(deleted, 1);
  // The flag is not local to the test, so its value would carry over to later ones.
  DemandeArret = false;
}

TEST(FormTest, AWindowUnloadedByItsHandlerIsDeletedOnceTheHandlerHasReturned) {
  int deleted = 0;
  CountedForm& f = NewForm<CountedForm>(deleted);
  f.Show();
  f.Valider.Click = [&] {
    f.Unload();
    // A yield of the handler (a message box's loop) deletes nothing.
    CollectUnloaded();
    EXPECT_EQ(deleted, 0);
    // Writes to a member after the unload, which works only because deletion waits for the handler
    // to return.
    f.log += "after ";
  };
  f.Valider.SetValue(true);
  CollectUnloaded();
  EXPECT_EQ(deleted, 1);
}

TEST(FormTest, ModalWindowIsAnsweredByTheTestHook) {
  LogForm dialog("FrmNom");
  std::string seen;
  // Hiding is what ends a modal Show while keeping the window loaded.
  dialog.Valider.Click = [&] {
    seen = dialog.Nom.Text();
    dialog.Hide();
  };
  ModalHook hook("FrmNom", [](Form& f) {
    // The cast holds because the hook answers by name and this is the one window of that name in
    // the test.
    auto& d = static_cast<LogForm&>(f);
    d.Nom.SetText("Martin");
    d.Valider.SetValue(true);
  });
  dialog.Show(vbModal);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(seen, "Martin");
  EXPECT_FALSE(dialog.Visible());
  EXPECT_TRUE(dialog.Loaded());  // hidden, not unloaded: the caller reads it
  dialog.Unload();
}

TEST(FormTest, ModalWindowWithoutAnAnswerFailsInsteadOfWaiting) {
  LogForm dialog("FrmPère");
  try {
    dialog.Show(vbModal);
    // Reached only if Show returns; the expected way out is the exception, whose text must name
    // the window that nobody answered.
    FAIL() << "a modal window without an answer must not return normally";
  } catch (const RuntimeError& e) {
    EXPECT_NE(e.description().find("FrmPère"), std::string::npos);
  }
  EXPECT_FALSE(dialog.Visible());
  dialog.Unload();
}

TEST(FormTest, ModalWindowAnsweredByUnloadingItself) {
  LogForm dialog("FrmCréation");
  // The hook's name differs in case from the window's and still matches. The window is unloaded
  // inside its own modal Show, which must then return normally.
  ModalHook hook("frmcréation", [](Form& f) { f.Unload(); });
  dialog.Show(vbModal);
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_FALSE(dialog.Loaded());
}

TEST(FormTest, ExceptionInAnEventHandlerIsShownAndTheProgramGoesOn) {
  testing_support::ScriptedMessages messages;
  // The boxes are expected in this order: the run-time error of the first click, then the plain
  // C++ exception of the second.
  messages.ExpectMsgBox("Erreur d'exécution 53");
  messages.ExpectMsgBox("plus de place");
  LogForm f;
  f.Show();
  int clicks = 0;
  f.Valider.Click = [&] {
    ++clicks;
    // Raise throws, so the first click never gets to the line below; the second click does.
    if (clicks == 1) Raise(ErrFileNotFound);
    throw std::runtime_error("plus de place");
  };
  f.Valider.SetValue(true);
  f.Valider.SetValue(true);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(f.Loaded());
  f.Unload();
}

TEST(FormTest, KeyPreviewSeesKeysFirstAndEnterPressesTheDefaultButton) {
  LogForm f;
  f.Show();
  int pressed = 0;
  std::string typed;
  f.Valider.Click = [&] { ++pressed; };
  f.Valider.SetDefault(true);
  f.Nom.KeyDown = [&](int& KeyCode, int) { typed += "KeyDown(" + std::to_string(KeyCode) + ") "; };
  f.SetKeyPreview(true);
  f.swallowKey = vbKeyF1;
  SendKey(f.Nom.widget(), Qt::Key_F1);
  EXPECT_EQ(f.log, "Load Activate FormKeyDown(112) ");
  EXPECT_EQ(typed, "");  // swallowed by the window
  // The preview is still on but lets Return through, and the default button then uses it up. The
  // field's KeyDown does not run, which is why `typed` later holds only the 65 of the letter A.
  SendKey(f.Nom.widget(), Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(pressed, 1);
  f.SetKeyPreview(false);
  SendKey(f.Nom.widget(), Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(typed, "KeyDown(65) ");
  f.Unload();
}

// KeyPress may change the typed character or swallow it, as code that
// capitalises names or refuses a "#" does.
TEST(FormTest, KeyPressChangesOrSwallowsTheTypedCharacter) {
  LogForm f;
  f.Show();
  // The handler works on one-byte codes: "d" is 100 and becomes 68, "D". The casts keep accented
  // letters positive where char is signed, and 0 drops the character.
  f.Nom.KeyPress = [](int& KeyAscii) {
    if (KeyAscii == '#') KeyAscii = 0;
    else if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
    else if (KeyAscii == static_cast<unsigned char>('é')) KeyAscii = static_cast<unsigned char>('É');
  };
  struct Typed { int key; const char16_t* text; };
  for (Typed t : {Typed{Qt::Key_D, u"d"}, Typed{Qt::Key_NumberSign, u"#"}, Typed{Qt::Key_Eacute, u"\u00e9"},
                  Typed{Qt::Key_1, u"1"}})
    SendKey(f.Nom.widget(), t.key, QString::fromUtf16(t.text));
  // Four keys give three characters: "d" and "é" are raised, "#" is dropped and "1" passes
  // unchanged.
  EXPECT_EQ(f.Nom.Text(), "DÉ1");
  // The edit field of a combo box the same way.
  ComboBox lieu(f, "CboLieu");
  lieu.KeyPress = f.Nom.KeyPress;
  // The keys must go to the line edit inside the combo box, since that is where typing happens; it
  // is taken from the focus proxy or else searched for.
  QWidget* edit = lieu.widget()->focusProxy() ? lieu.widget()->focusProxy() : lieu.widget()->findChild<QLineEdit*>();
  for (Typed t : {Typed{Qt::Key_N, u"n"}, Typed{Qt::Key_NumberSign, u"#"}, Typed{Qt::Key_Eacute, u"\u00e9"}})
    SendKey(edit, t.key, QString::fromUtf16(t.text));
  EXPECT_EQ(lieu.Text(), "NÉ");
  f.Unload();
}

TEST(FormTest, MdiFrameAsksEveryChildBeforeClosing) {
  MDIForm frame("MDIForm1");
  frame.Show();
  LogForm one("FrmDébut", true), two("FrmMisajour", true);
  one.Show();
  two.Show();
  EXPECT_EQ(frame.ActiveChild(), &two);
  ASSERT_EQ(frame.Children().size(), 2u);
  two.refuseQuery = 1;
  EXPECT_FALSE(frame.Unload());
  // A refusal by one child leaves the other loaded as well, so a cancelled close changes nothing.
  EXPECT_TRUE(one.Loaded());
  EXPECT_TRUE(frame.Loaded());
  two.refuseQuery = 0;
  // The refused attempt may have asked this child too; emptying the log leaves only the second
  // attempt.
  one.log.clear();
  EXPECT_TRUE(frame.Unload());
  EXPECT_EQ(one.log, "QueryUnload(4) Unload ");
  EXPECT_FALSE(two.Loaded());
  EXPECT_FALSE(frame.Loaded());
}

// A child window given the frame's inner size fills the area that the frame's
// aligned bars leave, and no more.
TEST(FormTest, AnMdiFramesInnerSizeLeavesOutItsAlignedBars) {
  MDIForm frame("MDIForm1");
  PictureBox barre(frame, "Toolbar1"), aide(frame, "PicAide");
  // The bars take 600 + 300 = 900 twips of height, which is 60 pixels at 15 twips each.
  barre.SetAlign(vbAlignTop);
  aide.SetAlign(vbAlignBottom);
  barre.SetHeight(600);
  aide.SetHeight(300);
  frame.Show();
  frame.Move(0, 0, 9000, 7500);
  QRect area = frame.area()->contentsRect();
  EXPECT_EQ(frame.ScaleWidth(), area.width() * 15.0);
  EXPECT_EQ(frame.ScaleHeight(), area.height() * 15.0);
  // The client area still includes the bars, so the inner height must be 900 twips less than the
  // client's.
  EXPECT_EQ(frame.ScaleHeight(), frame.client()->height() * 15.0 - 900);
  LogForm child("FrmDébut", true);
  child.Show();
  child.Move(0, 0, frame.ScaleWidth(), frame.ScaleHeight());
  // Inside the frame the form's window is wrapped in a subwindow, and it is that outer frame,
  // border included, which must end at the area's last pixel row.
  auto* sub = qobject_cast<QMdiSubWindow*>(child.window()->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->frameGeometry().bottom(), area.bottom());
  frame.Unload();
}

TEST(FormTest, ClosingTheActiveChildActivatesTheOneUnderIt) {
  MDIForm frame("MDIForm1");
  frame.Show();
  LogForm graphique("FrmDébut", true), fiche("FrmMisajour", true), document("FrmDesImage", true);
  graphique.Show();
  fiche.Show();
  document.Show();
  ASSERT_EQ(frame.ActiveChild(), &document);
  EXPECT_TRUE(document.Unload());
  EXPECT_EQ(frame.ActiveChild(), &fiche);
  // Qt lists this order from the bottom up, so the last entry is the window on top. Activation and
  // stacking are checked separately, as they could disagree.
  const auto subs = frame.area()->subWindowList(QMdiArea::StackingOrder);
  ASSERT_FALSE(subs.isEmpty());
  EXPECT_EQ(subs.back()->widget(), fiche.window());
  frame.Unload();
}

TEST(FormTest, MdiChildShowsAgainInTheFrameAfterUnload) {
  MDIForm frame("MDIForm1");
  frame.Show();
  LogForm child("FrmLstEvt", true);
  child.Show();
  child.Move(0, 0, 4500, 3000);
  EXPECT_TRUE(child.Unload());
  EXPECT_TRUE(frame.Children().empty());
  // Carries out deletions left due by the unload, so the second Show cannot depend on anything
  // that was waiting to go.
  CollectUnloaded();
  child.log.clear();
  child.Show();
  // The same object goes through loading again, because Unload left it unloaded and not merely
  // hidden.
  EXPECT_EQ(child.log, "Load Activate ");
  EXPECT_TRUE(child.Visible());
  EXPECT_EQ(frame.ActiveChild(), &child);
  auto* sub = qobject_cast<QMdiSubWindow*>(child.window()->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->mdiArea(), frame.area());
  frame.Unload();
}

TEST(FormTest, ControlsAreFoundByNameAndIndexWithoutRegardToCase) {
  Form f("FrmMisajour");
  Label plain(f, "Etiquette");
  ControlArray<OptionButton> sexe(f, "O_Sexe");
  sexe.Add(0);
  sexe.Add(1);
  sexe.Add(2);
  CommandButton prec(f, "C_Préc");
  EXPECT_EQ(f.FindControl("ETIQUETTE"), &plain);
  // The case is ignored for accented letters too, not just for A to Z.
  EXPECT_EQ(f.FindControl("c_prÉc"), &prec);
  EXPECT_EQ(f.FindControl("o_sexe", 2), &sexe(2));
  EXPECT_EQ(f.FindControl("O_Sexe"), nullptr);  // the array, not an element
  EXPECT_EQ(f.FindControl("O_Sexe", 3), nullptr);
  // A plain control has index -1, so asking for element 0 of its name finds nothing.
  EXPECT_EQ(f.FindControl("Etiquette", 0), nullptr);
  EXPECT_EQ(f.FindControlByReference("O_SEXE(1)"), &sexe(1));
  EXPECT_EQ(f.FindControlByReference("c_préc"), &prec);
  // An index that is not a number gives nullptr, not an error or element 0.
  EXPECT_EQ(f.FindControlByReference("O_Sexe(x)"), nullptr);
}

TEST(FormTest, DropBringsTheTagOfTheDraggedControl) {
  Form f("FrmLstEvt");
  Label source(f, "Grille1");
  source.SetTag("E17");
  Label target(f, "Cible");
  DragSource got;
  target.DragDrop = [&](const DragSource& s, double, double) { got = s; };
  // Qt delivers drops only during a real drag: the test hands the dragged
  // data to the target as the drop does.
  std::unique_ptr<QMimeData> data(MakeDragData(source));
  target.DropFrom(ReadDragData(data.get()), 45, 60);
  EXPECT_EQ(got.Tag, "E17");
  EXPECT_EQ(got.control, &source);
  EXPECT_EQ(got.Name, "Grille1");
  EXPECT_EQ(got.FormName, "FrmLstEvt");
}

TEST(FormTest, DropFromAControlThatIsGoneStillBringsItsTag) {
  Form f("FrmLstEvt");
  Label target(f, "Cible");
  std::unique_ptr<QMimeData> data;
  {
    // The source is destroyed at the end of this block, before the drop. The drag data must
    // therefore carry the tag itself and not read it from the control later.
    Label source(f, "Grille1");
    source.SetTag("I5");
    data.reset(MakeDragData(source));
  }
  DragSource got;
  // A marker that the drop must overwrite: an empty name afterwards comes from the data and not
  // from a fresh DragSource.
  got.Name = "unchanged";
  target.DragDrop = [&](const DragSource& s, double, double) { got = s; };
  target.DropFrom(ReadDragData(data.get()), 15, 15);
  EXPECT_EQ(got.Tag, "I5");
  EXPECT_EQ(got.control, nullptr);
  EXPECT_EQ(got.Name, "");
}

// A drag of ours over a widget, as Qt's drag machinery sends it.
void Survoler(QWidget* w, const QMimeData& data, QEvent::Type type) {
  const QPointF centre(w->width() / 2.0, w->height() / 2.0);
  // A leave event has neither position nor data, so it is a separate class; entering and moving
  // share one class and differ only in type.
  if (type == QEvent::DragLeave) {
    QDragLeaveEvent e;
    QApplication::sendEvent(w, &e);
    return;
  }
  QDragMoveEvent move(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier, type);
  QApplication::sendEvent(w, &move);
}

TEST(FormTest, DragOverTellsEnteringMovingAndLeavingOnceEach) {
  Form f("FrmMisajour");
  f.Show();
  Label source(f, "Grille1");
  source.SetTag("12");
  PictureBox cadre(f, "Picture3");
  cadre.Move(0, 0, 3000, 1500);
  TextBox dedans(f, "T_Nom");  // no drop of its own: the drag goes on to its box
  dedans.SetContainer(&cadre);
  dedans.Move(150, 150, 1200, 300);
  Label ailleurs(f, "Autre");
  ailleurs.Move(4000, 0, 600, 300);
  std::vector<std::pair<std::string, int>> etats;
  cadre.DragOver = [&](const DragSource& s, double, double, int etat) { etats.emplace_back(s.Tag, etat); };
  // Has a drop handler and no DragOver yet, so it can take the drag without adding to the list.
  ailleurs.DragDrop = [](const DragSource&, double, double) {};
  std::unique_ptr<QMimeData> data(MakeDragData(source));

  Survoler(cadre.widget(), *data, QEvent::DragEnter);
  Survoler(cadre.widget(), *data, QEvent::DragMove);
  // Onto the box inside: Qt leaves the outer widget, then enters the inner one.
  Survoler(cadre.widget(), *data, QEvent::DragLeave);
  Survoler(dedans.widget(), *data, QEvent::DragEnter);
  // A leave that was put off would be told in this turn of the loop; none may come, as the drag is
  // still within the outer box.
  QCoreApplication::processEvents();
  using E = std::vector<std::pair<std::string, int>>;
  // Entering the inner box counts as one more move over the outer one, so the four events sent
  // give Enter, Over, Over and no Leave.
  EXPECT_EQ(etats, (E{{"12", vbEnter}, {"12", vbOver}, {"12", vbOver}}));
  // Out of the box onto another control: left at once.
  Survoler(dedans.widget(), *data, QEvent::DragLeave);
  Survoler(ailleurs.widget(), *data, QEvent::DragEnter);
  // No turn of the loop is needed here: entering another control settles that the box was left.
  EXPECT_EQ(etats.back(), (std::pair<std::string, int>{"12", vbLeave}));
  etats.clear();
  // Back in, then out of the window: left once the event loop has turned.
  Survoler(cadre.widget(), *data, QEvent::DragEnter);
  Survoler(cadre.widget(), *data, QEvent::DragLeave);
  // Still only the Enter: the leave waits, since an enter on a control inside the box could follow
  // and cancel it.
  EXPECT_EQ(etats, (E{{"12", vbEnter}}));
  QCoreApplication::processEvents();
  EXPECT_EQ(etats, (E{{"12", vbEnter}, {"12", vbLeave}}));
  // One more turn shows that the delayed leave is told once and not repeated.
  QCoreApplication::processEvents();
  EXPECT_EQ(etats.size(), 2u);
  // A control that holds no other is left at once.
  etats.clear();
  ailleurs.DragOver = [&](const DragSource& s, double, double, int etat) { etats.emplace_back(s.Tag, etat); };
  Survoler(ailleurs.widget(), *data, QEvent::DragEnter);
  Survoler(ailleurs.widget(), *data, QEvent::DragLeave);
  EXPECT_EQ(etats, (E{{"12", vbEnter}, {"12", vbLeave}}));
}

TEST(FormTest, MouseOverAControlWritesItsHelpLine) {
  std::string line;
  // The hook writes to a local string, so it is removed at the end of the test.
  SetHelpLineHook([&](const std::string& text) { line = text; });
  Form f("FrmMisajour");
  TextBox nom(f, "T_Nom");
  Label plain(f, "Etiquette");
  nom.SetHelpLine([] { return std::string("Nom de famille de la personne"); });
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(nom.widget(), &move);
  EXPECT_EQ(line, "Nom de famille de la personne");
  QMouseEvent over(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(plain.widget(), &over);
  EXPECT_EQ(line, "Nom de famille de la personne");  // a control without a help line keeps it
  SetHelpLineHook(nullptr);
}

// A mouse event that a label inside a frame does not take reaches the frame
// too: only the label's events run.
TEST(FormTest, MouseEventsRunForTheInnermostControlOnly) {
  Form f("FrmMisajour");
  Frame cadre(f, "FraNaissance");
  Label date(f, "LblDate");
  date.SetContainer(&cadre);
  std::string got;
  cadre.MouseDown = [&](int, int, double, double) { got += "cadre "; };
  date.MouseDown = [&](int, int, double, double) { got += "date "; };
  quint64 time = 1000;
  auto press = [&time](QWidget* w) {
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    // The clock runs on between calls: 1300 and 1400, 1700 and 1800, then 2100 and 2200. Presses
    // at the same point thus remain distinct events.
    down.setTimestamp(time += 300);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    up.setTimestamp(time += 100);
    QApplication::sendEvent(w, &up);
  };
  press(date.widget());
  press(date.widget());
  press(cadre.widget());
  // The second press on the label counts again though it repeats the first, and "cadre" appears
  // once, for the press sent to the frame itself.
  EXPECT_EQ(got, "date date cadre ");
}

TEST(FormTest, PopupMenuIsAnsweredByItsHook) {
  Form f("FrmDébut");
  Menu famille(f, "MnuFamille");
  Menu pere(f, "MnuPère", -1, &famille);
  pere.SetCaption("Père");
  int chosen = 0;
  pere.Click = [&] { ++chosen; };
  // The lambda's parameter type selects the menu form of the hook. It must exist before PopupMenu,
  // which runs the answer in place of waiting for a choice.
  ModalHook hook("MnuFamille", [](Menu& m) { m.Items()[0]->Choose(); });
  f.PopupMenu(famille);
  EXPECT_EQ(chosen, 1);
}

}  // namespace
}  // namespace vb
