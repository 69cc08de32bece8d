#include "platform/ui/qt_messages.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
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
      {"Texte (*.txt, *.csv)|*.txt;*.csv", "Texte (*.txt *.csv)"},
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

// The box of a short prompt is still wide enough for its whole title.
TEST(QtMessagesTest, AMessageBoxIsAsWideAsItsTitle) {
  QtMessageService service;
  int largeur = 0, titre = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    largeur = box->width();
    titre = box->fontMetrics().horizontalAdvance(box->windowTitle());
    box->accept();
  });
  service.MsgBox("Personnes : 4", vbOKOnly, "Base de données généalogiques de la famille");
  EXPECT_GT(largeur, titre + 100);
}

// Qt's own dialogs speak French: the buttons and labels of a file dialog.
TEST(QtMessagesTest, AFileDialogReadsInFrench) {
  ASSERT_TRUE(InstallFrenchQtTexts());
  EXPECT_TRUE(InstallFrenchQtTexts());  // once is enough
  QFileDialog dialogue(nullptr, QStringLiteral("Ouvrir une base"));
  dialogue.setOption(QFileDialog::DontUseNativeDialog);
  dialogue.setAcceptMode(QFileDialog::AcceptOpen);
  QStringList boutons;
  for (QDialogButtonBox* b : dialogue.findChildren<QDialogButtonBox*>())
    for (QAbstractButton* bouton : b->buttons()) boutons << bouton->text().remove(u'&');
  EXPECT_TRUE(boutons.contains(QStringLiteral("Annuler"))) << boutons.join(u'|').toStdString();
  EXPECT_TRUE(boutons.contains(QStringLiteral("Ouvrir"))) << boutons.join(u'|').toStdString();
  QStringList etiquettes;
  for (QLabel* l : dialogue.findChildren<QLabel*>()) etiquettes << l->text();
  const QString tout = etiquettes.join(u'|');
  for (const char* anglais : {"Look in", "File name", "Files of type"})
    EXPECT_FALSE(tout.contains(QString::fromLatin1(anglais))) << tout.toStdString();
}

}  // namespace
}  // namespace vb
