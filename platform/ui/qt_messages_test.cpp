#include "platform/ui/qt_messages.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "testing/test_folder.h"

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
// A menu caption used as a title loses its access key and its dots.
TEST(QtMessagesTest, TitlesShowNoAccessKeyNorTheDotsOfAMenuItem) {
  const struct {
    const char *texte, *titre;
  } cas[] = {{"&Sauvegarde...", "Sauvegarde"}, {"&Fichier d'aide...", "Fichier d'aide"},
             {"Choisir un fichier", "Choisir un fichier"}, {"Recherche && remplacement", "Recherche & remplacement"},
             {"", ""}};
  for (const auto& c : cas) EXPECT_EQ(DialogTitle(c.texte).toStdString(), c.titre) << c.texte;
}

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

// What the real dialog shows for a request: its folder, and the text of
// its name box. The dialog is closed unanswered as soon as it is up.
struct Montre {
  std::string dossier, nom, titre;
};
Montre Ouvrir(bool enregistrer, const FileDialogRequest& demande) {
  Montre vu;
  QTimer::singleShot(0, [&] {
    auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialogue) return;
    vu.dossier = S(dialogue->directory().absolutePath());
    if (auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) vu.nom = S(nom->text());
    vu.titre = S(dialogue->windowTitle());
    dialogue->reject();
  });
  QtMessageService service;
  const std::string choisi = enregistrer ? service.GetSaveFileName(demande) : service.GetOpenFileName(demande);
  EXPECT_EQ(choisi, "");
  return vu;
}

// The dialog opens in the folder asked, with the bare name in its name box,
// however the caller gave them; never in the process's current folder.
TEST(QtMessagesTest, AFileDialogOpensInTheFolderAskedWithTheNameAlone) {
  testing_support::TestFolder racine;
  vb::MkDir(racine.File("Mes documents é"));
  // Each case has a folder of its own: the dialog falls back on the last
  // folder it showed, which would hide a folder it cannot open.
  struct Cas {
    const char* quoi;
    std::string dossier, nom;  // "T" stands for the case's work folder
    bool enregistrer;
    std::string montreNom;
  } const cas[] = {
      {"bare name", "T", "Demo.RTF", true, "Demo.RTF"},
      {"whole path in the name as well", "T", "T/Demo.RTF", true, "Demo.RTF"},
      {"whole path without a folder", "", "T/Demo.htm", true, "Demo.htm"},
      {"open dialog", "T", "Base é.tv2", false, "Base é.tv2"},
      {"missing folder: the nearest above", "T/Sorties/2026", "Demo.RTF", true, "Demo.RTF"},
      {"relative folder in the name", "T", "Sorties/Demo.RTF", true, "Demo.RTF"},
  };
  int numero = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const std::string travail = racine.File("Mes documents é/Temp " + std::to_string(++numero));
    vb::MkDir(travail);
    auto chemin = [&](const std::string& s) { return s.empty() || s[0] != 'T' ? s : travail + s.substr(1); };
    FileDialogRequest demande;
    demande.title = "Enregistrer au format RTF";
    demande.filter = "Rich Text Format (*.rtf) |*.rtf|";
    demande.initialFolder = chemin(c.dossier);
    demande.fileName = chemin(c.nom);
    demande.fileMustExist = false;
    const Montre vu = Ouvrir(c.enregistrer, demande);
    EXPECT_EQ(vu.dossier, travail);
    EXPECT_EQ(vu.nom, c.montreNom);
    EXPECT_EQ(vu.titre, "Enregistrer au format RTF");
    // What the scripted tests read off a request is what the dialog shows.
    EXPECT_EQ(DialogStart(demande), (FileDialogStart{travail, c.montreNom}));
  }
  // Nothing named: the home folder, not the current one.
  FileDialogRequest rien;
  EXPECT_EQ(Ouvrir(true, rien).dossier, S(QDir::homePath()));
}

}  // namespace
}  // namespace vb
