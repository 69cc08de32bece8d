// Menu items: a menu bar item, an item of a menu, or a sub-menu (an item
// with items under it); elements of menu arrays are loaded at run time.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

class QAction;
class QMenu;

namespace vb {

class Menu : public Control {
 public:
  // `parentMenu` nullptr: an item of the window's menu bar. A caption "-"
  // makes a separator.
  Menu(Form& form, std::string name, int index = -1, Menu* parentMenu = nullptr);
  ~Menu() override;
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;
  Menu* ParentMenu() const { return parent_; }
  const std::vector<Menu*>& Items() const { return items_; }
  // The Qt menu that shows the items under this one (made on first use).
  QMenu* SubMenu();
  QAction* action() const { return action_; }
  // Runs Click, as choosing the item does.
  void Choose();
  void CopyFrom(const Control& model) override;

 private:
  void Insert(QAction* after);
  Menu* parent_;
  QAction* action_;
  QMenu* subMenu_ = nullptr;
  std::vector<Menu*> items_;
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
};

}  // namespace vb
