/*
 * Checks the About box's texts and lines without running it modally: the French size format, the
 * hiding of lines that have no value, and the size and date read from the test program's own file.
 * The box is built directly by Construire and its labels are found by object name.
 */
#include "ui/main/frm_about.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QWidget>
#include <memory>

#include "platform/cp1252.h"

namespace {

TEST(BoiteAPropos, SizesReadInFrench) {
  struct Cas {
    int64_t octets;
    const char* texte;
  };
  // The cases stand on both sides of the first grouping limit (999 and 1000), need two blanks, or
  // begin with a minus sign, which must not count as a digit.
  const Cas cas[] = {{0, "0 octets."}, {999, "999 octets."}, {1000, "1\u00A0000 octets."},
                     {1234567, "1\u00A0234\u00A0567 octets."}, {-12345, "-12\u00A0345 octets."}};
  for (const Cas& c : cas) EXPECT_EQ(About::Texte_Taille(c.octets), c.texte);
}

TEST(BoiteAPropos, LinesWithoutValueAreHidden) {
  About::Infos infos;
  infos.version = "Telvora";
  infos.taille = About::Texte_Taille(0);
  std::unique_ptr<QWidget> boite(About::Construire(infos, nullptr));
  // isVisible is true only when the parents are shown too, so the box is shown before its labels
  // are tested.
  boite->show();
  auto label = [&](const char* nom) { return boite->findChild<QLabel*>(QString::fromLatin1(nom)); };
  EXPECT_FALSE(label("lblUserId")->isVisible());
  EXPECT_FALSE(label("lblOrgId")->isVisible());
  EXPECT_FALSE(label("lblModId")->isVisible());
  // Zero bytes still makes a text, and only an empty text hides a line.
  EXPECT_TRUE(label("lblModSize")->isVisible());
  EXPECT_EQ(label("lblModSize")->text(), QStringLiteral("0 octets."));

  infos.utilisateur = "Jean Martin";
  boite.reset(About::Construire(infos, nullptr));
  boite->show();
  EXPECT_TRUE(label("lblUserId")->isVisible());
  EXPECT_EQ(label("lblUserId")->text(), QStringLiteral("Jean Martin"));
}

TEST(BoiteAPropos, TheProgramFileGivesItsSizeAndDate) {
  About::Infos infos = About::Lire_Infos(S(QCoreApplication::applicationFilePath()));
  EXPECT_FALSE(infos.taille.empty());
  EXPECT_FALSE(infos.date.empty());
  // The date and time of the file in French words, on the 24-hour clock.
  const QDateTime quand = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
  const QLocale francais(QLocale::French, QLocale::France);
  EXPECT_TRUE(Q(infos.date).contains(francais.monthName(quand.date().month()))) << infos.date;
  EXPECT_TRUE(Q(infos.date).endsWith(quand.time().toString(QStringLiteral("HH:mm.")))) << infos.date;
  for (const char* anglais : {"AM", "PM", "day,", "bytes"}) EXPECT_EQ(infos.date.find(anglais), std::string::npos);
  EXPECT_FALSE(infos.dossierCourant.empty());
}

}  // namespace
