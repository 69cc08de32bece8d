// The tab strip: a row of tabs of equal width over a thin client frame. It
// holds no pages: the window shows its own containers for the tab chosen.
// Tabs are counted from 0; the current tab changes when the user clicks one
// or when the code sets it, and Click runs after each change.
#pragma once

#include <string>

#include "platform/ui/control.h"

class QTabBar;
class QFrame;

namespace vb {

class TabStrip : public Control {
 public:
  TabStrip(Form& form, std::string name, int index = -1, int tabs = 1);
  ~TabStrip() override;

  int Tabs() const;
  // At least 1 (error 380 below); new tabs have empty captions.
  void SetTabs(int count);
  std::string TabCaption(int tab) const;
  void SetTabCaption(int tab, const std::string& caption);
  // The current tab; setting another one raises Click (error 380 outside
  // 0 to Tabs() - 1).
  int Tab() const { return current_; }
  void SetTab(int tab);
  // The height of the tab row, in twips (the control's height by default).
  double TabFixedHeight() const { return tabHeight_; }
  void SetTabFixedHeight(double twips);
  // The tab under a point of the control (twips), -1 for none.
  int TabAt(double x, double y) const;

 private:
  void Arrange();
  void CheckTab(int tab) const;
  QTabBar* bar_;
  QFrame* frame_;
  double tabHeight_ = 0;
  int current_ = 0;
};

}  // namespace vb
