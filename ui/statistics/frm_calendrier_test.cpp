// The converter window driven as the user drives it: opened from the main
// window's menu, dates chosen in the lists and stepped with the arrows, the
// arrow buttons pressed.
#include "ui/statistics/frm_calendrier.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "platform/cp1252.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/menu.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/main/barre_outils.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/traduire_feuille.h"

namespace {

using testing_support::ScriptedMessages;

// The main window without its start-up.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// What both sides show: day, month and year of each.
struct Etat {
  std::string jourG, moisG, anneeG, jourR, moisR, anneeR;
  bool operator==(const Etat&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Etat& e) {
  return os << "[" << e.jourG << "|" << e.moisG << "|" << e.anneeG << "] [" << e.jourR << "|" << e.moisR << "|"
            << e.anneeR << "]";
}

class Calendrier : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    Enregistrer_FenetreCalendrier();
    BaseOuverte = "1";
    principale_.Show();
    principale_.Appliquer_EtatMenus(true);
    vb::SetHelpLineHook([this](const std::string& t) { aide_ = t; });
  }
  void TearDown() override {
    vb::SetHelpLineHook(nullptr);
    if (vb::Form* f = vb::FindForm("FrmCalendrier")) f->Unload();
    vb::CollectUnloaded();
    BaseOuverte.clear();
    messages_.ExpectMsgBox("M2978", vb::vbYes);
    principale_.Unload();
    vb::UnregisterForm("FrmCalendrier");
    Fermer_Catalogue();
  }
  // Affichage > Calendrier.
  FrmCalendrier& Ouvrir() {
    principale_.Mnu("MnuCalendrier").Click();
    auto* f = dynamic_cast<FrmCalendrier*>(vb::FindForm("FrmCalendrier"));
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // A date chosen on one side: the day stepped to with the arrows, the
  // month and the year picked by their position in the list (-1: none).
  static void Choisir(vb::UpDown& fleches, vb::ComboBox& mois, vb::ComboBox& annee, int j, int m, int a) {
    fleches.SetValue(j);
    mois.SetListIndex(m - 1);
    annee.SetListIndex(a - 1);
  }
  static Etat Lire(const FrmCalendrier& f) {
    return {f.TxtJourG.Caption(), f.LstMoisG.Text(), f.LstAnnéeG.Text(),
            f.TxtJourR.Caption(), f.LstMoisR.Text(), f.LstAnnéeR.Text()};
  }
  static std::vector<std::string> Items(const vb::ComboBox& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i));
    return v;
  }
  static QString Montre(const vb::CommandButton& b) {
    return qobject_cast<QAbstractButton*>(b.widget())->text();
  }
  std::string Survoler(vb::Control& c) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &e);
    return aide_;
  }

  Principale principale_;
  ScriptedMessages messages_;
  std::string aide_;
};

TEST_F(Calendrier, TheMenuAndTheToolbarButtonWaitForTheWindow) {
  // The toolbar with its button 25, "Calendrier".
  const std::string icones = Icones;
  Icones = "25";
  barre::Charger_Catalogue(principale_.ImageList1);
  principale_.Construire_BarreOutils();
  Icones = icones;
  vb::UnregisterForm("FrmCalendrier");
  principale_.Appliquer_EtatMenus(true);
  EXPECT_FALSE(principale_.Mnu("MnuCalendrier").Enabled());
  EXPECT_FALSE(principale_.Toolbar1.Buttons("Calendrier").Enabled());
  Enregistrer_FenetreCalendrier();
  principale_.Appliquer_EtatMenus(true);
  EXPECT_TRUE(principale_.Mnu("MnuCalendrier").Enabled());
  EXPECT_TRUE(principale_.Toolbar1.Buttons("Calendrier").Enabled());
  principale_.Toolbar1.Buttons("Calendrier").Press();
  auto* f = dynamic_cast<FrmCalendrier*>(vb::FindForm("FrmCalendrier"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
}

TEST_F(Calendrier, TheWindowOpensWithItsListsFilledAndNothingChosen) {
  FrmCalendrier& f = Ouvrir();
  EXPECT_TRUE(textes::Verifier_Table(f).empty());
  EXPECT_TRUE(f.MDIChild());
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(f.KeyPreview());
  EXPECT_EQ(f.Caption(), "M109 &1 &2");
  EXPECT_EQ(f.CdrRepublicain.Caption(), "M110 &1 &2");
  EXPECT_EQ(f.CdrGregorien.Caption(), "M111 &1 &2");
  // Day, month and year on each side; the years are headed by a text of
  // their own, not the place heading 861.
  for (int i : {0, 3}) EXPECT_EQ(f.Etiquette(i).Caption(), "M867 &1 &2");
  for (int i : {1, 4}) EXPECT_EQ(f.Etiquette(i).Caption(), "M866 &1 &2");
  for (int i : {2, 5}) EXPECT_EQ(f.Etiquette(i).Caption(), "M2410 &1 &2");
  EXPECT_EQ(f.Etiquette(1).Container(), &f.CdrGregorien);
  EXPECT_EQ(f.Etiquette(4).Container(), &f.CdrRepublicain);
  EXPECT_EQ(Items(f.LstMoisR),
            (std::vector<std::string>{"Vendémiaire", "Brumaire", "Frimaire", "Nivôse", "Pluviôse", "Ventôse",
                                      "Germinal", "Floréal", "Prairial", "Messidor", "Thermidor", "Fructidor",
                                      "Sans-culottide"}));
  EXPECT_EQ(Items(f.LstAnnéeR), (std::vector<std::string>{"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X",
                                                         "XI", "XII", "XIII", "XIV"}));
  std::vector<std::string> annees, mois;
  for (int a = 1792; a <= 1805; ++a) annees.push_back(std::to_string(a));
  for (int m = 730; m <= 741; ++m) mois.push_back("M" + std::to_string(m) + " &1 &2");
  EXPECT_EQ(Items(f.LstAnnéeG), annees);
  EXPECT_EQ(Items(f.LstMoisG), mois);
  for (const vb::ComboBox* c : {&f.LstMoisG, &f.LstAnnéeG, &f.LstMoisR, &f.LstAnnéeR}) {
    EXPECT_EQ(c->ListIndex(), -1) << c->Name();
    EXPECT_EQ(c->Style(), 2) << c->Name();
  }
  EXPECT_EQ(Lire(f), (Etat{"1", "", "", "1", "", ""}));
  // The accented month names reach the widget whole.
  EXPECT_EQ(qobject_cast<QComboBox*>(f.LstMoisR.widget())->itemText(0), QStringLiteral("Vendémiaire"));
  // The arrows step the days within 1 to 31 and 1 to 30.
  for (int i = 0; i < 40; ++i) {
    f.UpDownG.PressUp();
    f.UpDownR.PressUp();
  }
  EXPECT_EQ(f.TxtJourG.Caption(), "31");
  EXPECT_EQ(f.TxtJourR.Caption(), "30");
  f.UpDownR.PressDown();
  EXPECT_EQ(f.TxtJourR.Caption(), "29");
  // Arrows in the symbol font: the Gregorian button points to the
  // republican side, the other back; each has its help line.
  EXPECT_EQ(f.CmdGR.Caption(), "\xF0");
  EXPECT_EQ(f.CmdRG.Caption(), "\xEF");
  EXPECT_EQ(Montre(f.CmdGR), QString(QChar(0x2192)));
  EXPECT_EQ(Montre(f.CmdRG), QString(QChar(0x2190)));
  EXPECT_LT(f.CdrGregorien.Left(), f.CdrRepublicain.Left());
  EXPECT_EQ(f.CmdGR.ToolTipText(), "M1093 &1 &2");
  EXPECT_EQ(Survoler(f.CmdGR), "M1093 &1 &2");
  EXPECT_EQ(Survoler(f.CmdRG), "M1094 &1 &2");
  // Centred in the main window.
  const vb::MDIForm& cadre = principale_;
  EXPECT_NEAR(f.Left(), std::max(0.0, (cadre.ScaleWidth() - f.Width()) / 2), 30);
  EXPECT_NEAR(f.Top(), std::max(0.0, (cadre.ScaleHeight() - f.Height()) / 2), 30);
}

TEST_F(Calendrier, ADateConvertsOneWayThenBackLeavingItsSourceAsItWas) {
  FrmCalendrier& f = Ouvrir();
  // 14 July 1794 is 26 Messidor II.
  Choisir(f.UpDownG, f.LstMoisG, f.LstAnnéeG, 14, 7, 3);
  f.CmdGR.SetValue(true);
  EXPECT_EQ(Lire(f), (Etat{"14", "M736 &1 &2", "1794", " 26", "Messidor", "II"}));
  // Back from another republican date: 1 Vendémiaire I is 22 September 1792.
  Choisir(f.UpDownR, f.LstMoisR, f.LstAnnéeR, 1, 1, 1);
  f.CmdRG.SetValue(true);
  EXPECT_EQ(Lire(f), (Etat{" 22", "M738 &1 &2", "1792", "1", "Vendémiaire", "I"}));
  // The day shown with its blank is read again as its number.
  f.CmdGR.SetValue(true);
  EXPECT_EQ(Lire(f), (Etat{" 22", "M738 &1 &2", "1792", " 1", "Vendémiaire", "I"}));
  // 10 Nivôse XIV, the last day, and a complementary day of III.
  Choisir(f.UpDownR, f.LstMoisR, f.LstAnnéeR, 10, 4, 14);
  f.CmdRG.SetValue(true);
  EXPECT_EQ(Lire(f), (Etat{" 31", "M741 &1 &2", "1805", "10", "Nivôse", "XIV"}));
  Choisir(f.UpDownR, f.LstMoisR, f.LstAnnéeR, 6, 13, 3);
  f.CmdRG.SetValue(true);
  EXPECT_EQ(Lire(f), (Etat{" 22", "M738 &1 &2", "1795", "6", "Sans-culottide", "III"}));
  // The menu again brings the same window forward, as it was left.
  FrmCalendrier& g = Ouvrir();
  EXPECT_EQ(&g, &f);
  EXPECT_EQ(Lire(g), (Etat{" 22", "M738 &1 &2", "1795", "6", "Sans-culottide", "III"}));
}

TEST_F(Calendrier, ARefusedDateShowsItsFirstFaultAndChangesNothing) {
  struct Cas {
    const char* quoi;
    bool gregorien;  // the side converted from
    const char* jour;
    int mois, annee;  // positions in the lists, 0: none chosen
    const char* message;
  };
  const Cas cas[] = {
      {"no month", true, "14", 0, 3, "M728 "},
      {"no year", true, "14", 7, 0, "M729 "},
      {"no republican month", false, "14", 0, 3, "M728 "},
      {"no republican year", false, "14", 7, 0, "M729 "},
      {"day 0", true, "0", 7, 3, "M726 "},
      {"republican day 0", false, "0", 7, 3, "M727 "},
      {"day 0, no month", true, "0", 0, 3, "M726 "},
      {"day 32", true, "32", 7, 3, "M726 "},
      {"republican day 31", false, "31", 7, 3, "M727 "},
      {"republican day 30.6", false, "30.6", 7, 3, "M727 "},
      {"1 March 1792", true, "1", 3, 1, "M2411 "},
      {"21 September 1792", true, "21", 9, 1, "M2411 "},
      {"11 Nivôse XIV", false, "11", 4, 14, "M2411 "},
      {"1 Pluviôse XIV", false, "1", 5, 14, "M2411 "},
  };
  FrmCalendrier& f = Ouvrir();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // Both sides hold a date: 14 July 1794 and 26 Messidor II.
    Choisir(f.UpDownG, f.LstMoisG, f.LstAnnéeG, 14, 7, 3);
    Choisir(f.UpDownR, f.LstMoisR, f.LstAnnéeR, 26, 10, 2);
    vb::Label& jour = c.gregorien ? f.TxtJourG : f.TxtJourR;
    vb::ComboBox& mois = c.gregorien ? f.LstMoisG : f.LstMoisR;
    vb::ComboBox& annee = c.gregorien ? f.LstAnnéeG : f.LstAnnéeR;
    jour.SetCaption(c.jour);
    mois.SetListIndex(c.mois - 1);
    annee.SetListIndex(c.annee - 1);
    const Etat avant = Lire(f);
    messages_.ExpectMsgBox(c.message);
    (c.gregorien ? f.CmdGR : f.CmdRG).SetValue(true);
    EXPECT_TRUE(messages_.AllUsed());
    EXPECT_EQ(Lire(f), avant);
  }
  EXPECT_EQ(messages_.MsgBoxPrompts().size(), std::size(cas));
}

TEST_F(Calendrier, ADayWithAFractionIsRoundedAndTheLastDaysRunOn) {
  FrmCalendrier& f = Ouvrir();
  // 19.6 February 1800 is read as the 20th: 1 Ventôse VIII.
  Choisir(f.UpDownG, f.LstMoisG, f.LstAnnéeG, 1, 2, 9);
  f.TxtJourG.SetCaption("19.6");
  f.CmdGR.SetValue(true);
  EXPECT_EQ(Lire(f), (Etat{"19.6", "M731 &1 &2", "1800", " 1", "Ventôse", "VIII"}));
  // 30 February 1800 runs on into March: 11 Ventôse VIII.
  f.UpDownG.SetValue(30);
  f.CmdGR.SetValue(true);
  EXPECT_EQ(f.TxtJourR.Caption(), " 11");
  EXPECT_EQ(f.LstMoisR.Text(), "Ventôse");
}

TEST_F(Calendrier, EscapeClosesTheWindowAndTheNextOpeningStartsAfresh) {
  FrmCalendrier& f = Ouvrir();
  Choisir(f.UpDownG, f.LstMoisG, f.LstAnnéeG, 14, 7, 3);
  f.CmdGR.SetValue(true);
  QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  QApplication::sendEvent(f.LstMoisG.widget(), &echap);
  vb::CollectUnloaded();
  EXPECT_EQ(vb::FindForm("FrmCalendrier"), nullptr);
  FrmCalendrier& g = Ouvrir();
  EXPECT_EQ(Lire(g), (Etat{"1", "", "", "1", "", ""}));
  EXPECT_EQ(g.LstMoisR.ListCount(), 13);
}

}  // namespace
