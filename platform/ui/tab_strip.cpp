/*
 * Shows a row of equally wide tabs above a raised frame and reports the tab chosen. The bar asks
 * the strip for the row height when sizing its tabs, and the strip places bar and frame again
 * whenever its widget is resized or that height is set. A user's click and a call to SetTab both
 * arrive through the bar's currentChanged signal, which updates the current tab and raises Click.
 */
#include "platform/ui/tab_strip.h"

#include <QEvent>
#include <QFrame>
#include <QProxyStyle>
#include <QTabBar>

#include <algorithm>

#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vb {
namespace {

[[noreturn]] void InvalidValue() { Raise(380, "Valeur de propriété non valide"); }

// Narrow margins around the captions, so that small tabs keep their text.
class NarrowTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 6;
    if (metric == PM_TabBarTabVSpace) return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// The tabs share the row's width equally and take the row's height.
class EqualTabBar : public QTabBar {
 public:
  EqualTabBar(const TabStrip& strip, QWidget* parent) : QTabBar(parent), strip_(strip) {
    setElideMode(Qt::ElideRight);
    // Qt must not stretch the tabs, since tabSizeHint already shares out the full width.
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(false);
    auto* style = new NarrowTabStyle;
    // setStyle does not take ownership, so the bar is made the parent and deletes the style with
    // itself.
    style->setParent(this);
    setStyle(style);
  }

 protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    const int n = std::max(1, count());
    // The last tab takes what the division leaves, so the row is filled.
    int w = width() / n;
    // A width of 100 over 3 tabs gives 33, 33 and 34.
    if (index == n - 1) w = width() - w * (n - 1);
    size.setWidth(std::max(1, w));
    const int h = ToPixels(strip_.TabFixedHeight());
    // Without a fixed height, the height Qt works out for the tab stands.
    if (h > 0) size.setHeight(h);
    return size;
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

 private:
  const TabStrip& strip_;
};

}  // namespace

TabStrip::TabStrip(Form& form, std::string name, int index, int tabs) : Control(form, std::move(name), index) {
  auto* w = new QWidget(ParentWidget());
  frame_ = new QFrame(w);
  frame_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  bar_ = new EqualTabBar(*this, w);
  Attach(w, {bar_, frame_});
  SetTabs(tabs);
  QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int tab) {
    // Qt reports -1 when the bar has no current tab.
    if (tab < 0 || tab == current_) return;
    current_ = tab;
    RaiseEvent(Click);
  });
  struct Sizer : QObject {
    TabStrip* strip;
    explicit Sizer(TabStrip* s, QObject* parent) : QObject(parent), strip(s) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize) strip->Arrange();
      // The event is only observed: returning false lets the widget handle its resize as usual.
      return false;
    }
  };
  w->installEventFilter(new Sizer(this, w));
}
TabStrip::~TabStrip() = default;

void TabStrip::Arrange() {
  QWidget* w = widget();
  const int rangee = tabHeight_ > 0 ? std::min(w->height(), ToPixels(tabHeight_)) : w->height();
  bar_->setGeometry(0, 0, w->width(), rangee);
  // The tabs are sized from the bar's width: lay them out again.
  bar_->setElideMode(bar_->elideMode());
  // The frame starts on the row's last pixel line: with a height of 100 and a row of 20 it runs
  // from 19 and is 81 high. Raising the bar keeps the tabs drawn over that shared line.
  frame_->setGeometry(0, rangee - 1, w->width(), std::max(0, w->height() - rangee + 1));
  frame_->setVisible(w->height() > rangee);
  bar_->raise();
}

int TabStrip::Tabs() const { return bar_->count(); }
void TabStrip::SetTabs(int count) {
  if (count < 1) InvalidValue();
  while (bar_->count() < count) bar_->addTab(QString());
  while (bar_->count() > count) bar_->removeTab(bar_->count() - 1);
  if (current_ >= count) SetTab(count - 1);
}
// Called ahead of the bar's own methods, which would quietly ignore a bad index instead of raising
// an error.
void TabStrip::CheckTab(int tab) const {
  if (tab < 0 || tab >= Tabs()) InvalidValue();
}
std::string TabStrip::TabCaption(int tab) const {
  CheckTab(tab);
  return cp1252::FromQt(bar_->tabText(tab));
}
void TabStrip::SetTabCaption(int tab, const std::string& caption) {
  CheckTab(tab);
  bar_->setTabText(tab, cp1252::ToQt(caption));
}
void TabStrip::SetTab(int tab) {
  CheckTab(tab);
  // current_ is left to the currentChanged handler; assigning it here first would make the handler
  // see no change and skip Click.
  bar_->setCurrentIndex(tab);
}
void TabStrip::SetTabFixedHeight(double twips) {
  // A negative height becomes 0, which makes the row as high as the control and hides the frame.
  tabHeight_ = std::max(0.0, twips);
  Arrange();
}
int TabStrip::TabAt(double x, double y) const {
  return bar_->tabAt(bar_->mapFrom(widget(), QPoint(ToPixels(x), ToPixels(y))));
}

}  // namespace vb
