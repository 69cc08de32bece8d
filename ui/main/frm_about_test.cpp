#include "ui/main/frm_about.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QWidget>
#include <memory>

#include "platform/cp1252.h"

namespace {

TEST(BoiteAPropos, SizesUseTheThousandsSeparatorOfTheSystem) {
  EXPECT_EQ(About::Texte_Taille(0), "0 bytes.");
  QString sep = QLocale::system().groupSeparator();
  EXPECT_EQ(Q(About::Texte_Taille(1234567)),
            QStringLiteral("1") + sep + QStringLiteral("234") + sep + QStringLiteral("567 bytes."));
}

TEST(BoiteAPropos, LinesWithoutValueAreHidden) {
  About::Infos infos;
  infos.version = "Telvora";
  infos.taille = About::Texte_Taille(0);
  std::unique_ptr<QWidget> boite(About::Construire(infos, nullptr));
  boite->show();
  auto label = [&](const char* nom) { return boite->findChild<QLabel*>(QString::fromLatin1(nom)); };
  EXPECT_FALSE(label("lblUserId")->isVisible());
  EXPECT_FALSE(label("lblOrgId")->isVisible());
  EXPECT_FALSE(label("lblModId")->isVisible());
  EXPECT_TRUE(label("lblModSize")->isVisible());
  EXPECT_EQ(label("lblModSize")->text(), QStringLiteral("0 bytes."));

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
  EXPECT_FALSE(infos.dossierCourant.empty());
}

}  // namespace
