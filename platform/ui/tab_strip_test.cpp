/*
 * Checks the strip inside a form, first through its own calls for tab count, current tab, captions
 * and Click, then through mouse events sent to the QTabBar it holds. Positions are given to the
 * strip in twips and to Qt in pixels, at 15 twips to the pixel.
 */
#include "platform/ui/tab_strip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

#include <functional>

#include "platform/runtime.h"
#include "platform/ui/form.h"

namespace vb {
namespace {

// Gives 0 when the action raises nothing. Exceptions other than RuntimeError pass through and fail
// the test.
int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(TabStripTest, TabsCaptionsAndClickOnEachChange) {
  Form f("FrmEssai");
  TabStrip bande(f, "TabStrip1", -1, 3);
  int clics = 0;
  bande.Click = [&] { ++clics; };
  EXPECT_EQ(bande.Tabs(), 3);
  EXPECT_EQ(bande.Tab(), 0);
  bande.SetTabCaption(2, "Décès des parents");
  EXPECT_EQ(bande.TabCaption(2), "Décès des parents");
  // The second number is the running total of clicks: choosing tab 2 again leaves it at 1, and
  // moving to tab 0 makes it 2.
  struct Cas {
    int onglet, clics;
  } const cas[] = {{2, 1}, {2, 1}, {0, 2}, {1, 3}};
  for (const Cas& c : cas) {
    bande.SetTab(c.onglet);
    EXPECT_EQ(bande.Tab(), c.onglet);
    EXPECT_EQ(clics, c.clics) << c.onglet;
  }
  // With three tabs the valid indexes are 0 to 2, so 3 and -1 lie just past each end.
  for (const auto& faute : std::vector<std::function<void()>>{[&] { bande.SetTab(3); }, [&] { bande.SetTab(-1); },
                                                               [&] { bande.SetTabCaption(3, "x"); },
                                                               [&] { bande.SetTabs(0); }})
    EXPECT_EQ(ErrorOf(faute), 380);
  // Fewer tabs: the current one past them becomes the last.
  bande.SetTab(2);
  bande.SetTabs(2);
  EXPECT_EQ(bande.Tab(), 1);
  EXPECT_EQ(bande.TabCaption(1), "");
}

TEST(TabStripTest, EqualTabsOverTheWholeWidthAndTheRowsHeight) {
  Form f("FrmEssai");
  TabStrip bande(f, "TabStrip1", -1, 8);
  f.Show();
  bande.Move(0, 0, 12000, 405);
  bande.SetTabFixedHeight(295);
  bande.SetTabCaption(0, "Un titre bien plus long que la part d'un onglet");
  // Eight tabs share 12000 twips, 1500 each whatever the caption's length: 1400 is still in tab 0,
  // 1600 in tab 1 and 11900 in tab 7.
  for (double x : {100.0, 1400.0, 1600.0, 6100.0, 11900.0})
    EXPECT_EQ(bande.TabAt(x, 100), static_cast<int>(x / 1500)) << x;
  // Under the row, the frame: no tab.
  EXPECT_EQ(bande.TabAt(100, 360), -1);
  // The user's click chooses the tab and raises Click.
  int clics = 0;
  bande.Click = [&] { ++clics; };
  QTabBar* barre = bande.widget()->findChild<QTabBar*>();
  ASSERT_NE(barre, nullptr);
  EXPECT_EQ(barre->height(), 20);  // 295 twips
  const QPointF centre = barre->tabRect(5).center();
  QMouseEvent appui(QEvent::MouseButtonPress, centre, barre->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers the press before it returns, so the results can be tested at once.
  QApplication::sendEvent(barre, &appui);
  EXPECT_EQ(bande.Tab(), 5);
  EXPECT_EQ(clics, 1);
  // The pointer's position reaches MouseMove in twips from the strip's edge.
  double x = -1;
  bande.MouseMove = [&](int, int, double X, double) { x = X; };
  QMouseEvent survol(QEvent::MouseMove, QPointF(40, 5), barre->mapToGlobal(QPointF(40, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(barre, &survol);
  // 40 pixels at 15 twips each.
  EXPECT_EQ(x, 600);
  f.Unload();
}

}  // namespace
}  // namespace vb
