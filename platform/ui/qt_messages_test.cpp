#include "platform/ui/qt_messages.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "platform/cp1252.h"

namespace vb {
namespace {

TEST(QtMessagesTest, FiltersTakeQtsForm) {
  struct Case {
    const char* filter;
    const char* qt;
  };
  const Case cases[] = {
      {"Bases Telvora (*.tv2)|*.tv2|Tous les fichiers (*.*)|*.*", "Bases Telvora (*.tv2);;Tous les fichiers (*.*)"},
      {"Fichiers GEDCOM|*.ged", "Fichiers GEDCOM (*.ged)"},
      {"Images (*.bmp;*.jpg)|*.bmp;*.jpg", "Images (*.bmp *.jpg)"},
      {"Images|*.bmp;*.gif;*.jpg", "Images (*.bmp *.gif *.jpg)"},
      {"Fichiers d'échange|*.tvr", "Fichiers d'échange (*.tvr)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QtFilter(c.filter), Q(c.qt)) << c.filter;
}

// The message box answers with the run time's codes: the button pressed,
// the default button on Enter, Cancel (when there is one) on Escape.
TEST(QtMessagesTest, MessageBoxAnswersWithTheRunTimeCodes) {
  struct Case {
    int buttons;
    const char* press;  // the button's text; "" presses Enter, "Esc" presses Escape
    int answer;
  };
  const Case cases[] = {
      {vbYesNo, "Oui", vbYes},
      {vbYesNo | vbQuestion, "Non", vbNo},
      {vbYesNoCancel | vbExclamation, "Annuler", vbCancel},
      {vbYesNoCancel, "Esc", vbCancel},
      {vbYesNoCancel | vbDefaultButton2, "", vbNo},
      {vbOKCancel | vbDefaultButton2, "", vbCancel},
      {vbOKOnly, "", vbOK},
      {vbRetryCancel, "Réessayer", vbRetry},
      {vbAbortRetryIgnore | vbCritical, "Ignorer", vbIgnore},
  };
  QtMessageService service;
  for (const Case& c : cases) {
    std::string press = c.press;
    QTimer::singleShot(0, [press] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      if (press.empty() || press == "Esc") {
        QKeyEvent key(QEvent::KeyPress, press.empty() ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &key);
        return;
      }
      for (QAbstractButton* b : box->buttons())
        if (b->text() == Q(press)) b->click();
    });
    EXPECT_EQ(service.MsgBox("Voulez-vous enregistrer la fiche ?", c.buttons, "Telvora"), c.answer)
        << c.buttons << " " << c.press;
  }
}

}  // namespace
}  // namespace vb
