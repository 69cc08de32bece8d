/*
 * Ties each menu item to one QAction, placed in the window's menu bar or in the QMenu of its
 * parent item. Choosing the action or opening its sub-menu raises Click. Items and parents point
 * at each other, so the constructor and destructor keep both sides in step.
 */
#include "platform/ui/menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "platform/cp1252.h"
#include "platform/ui/form.h"

namespace vb {

Menu::Menu(Form& form, std::string name, int index, Menu* parentMenu)
    : Control(form, std::move(name), index), parent_(parentMenu) {
  action_ = new QAction(form.window());
  QObject::connect(action_, &QAction::triggered, action_, [this] { RaiseEvent(Click); });
  if (parent_) {
    parent_->SubMenu()->addAction(action_);
    parent_->items_.push_back(this);
  } else {
    form.window()->menuBar()->addAction(action_);
  }
  form.AddMenu(this);
}

// The items under this one may outlive it, so they lose their parent pointer first and will not
// reach back into it. The QMenu was made without a Qt parent and is deleted here.
Menu::~Menu() {
  Parent().RemoveMenu(this);
  for (Menu* item : items_) item->parent_ = nullptr;
  if (parent_) parent_->items_.erase(std::remove(parent_->items_.begin(), parent_->items_.end(), this), parent_->items_.end());
  delete action_;
  delete subMenu_;
}

QMenu* Menu::SubMenu() {
  if (!subMenu_) {
    subMenu_ = new QMenu();
    subMenu_->setTitle(Q(caption_));
    action_->setMenu(subMenu_);
    // Opening a menu is its Click: the window updates the items under it.
    QObject::connect(subMenu_, &QMenu::aboutToShow, subMenu_, [this] { RaiseEvent(Click); });
  }
  return subMenu_;
}

void Menu::SetCaption(const std::string& caption) {
  caption_ = caption;
  // A separator shows no text (some styles draw a separator's text as a heading).
  action_->setSeparator(caption == "-");
  action_->setText(caption == "-" ? QString() : Q(caption));
  if (subMenu_) subMenu_->setTitle(Q(caption));
}

void Menu::SetChecked(bool checked) {
  checked_ = checked;
  // Once checkable, an item stays so when unchecked; one never checked is not made checkable.
  action_->setCheckable(checked || action_->isCheckable());
  action_->setChecked(checked);
}

void Menu::SetEnabled(bool enabled) {
  enabled_ = enabled;
  action_->setEnabled(enabled);
}

void Menu::SetVisible(bool visible) {
  Control::SetVisible(visible);
  action_->setVisible(visible);
}

void Menu::Choose() {
  if (enabled_) RaiseEvent(Click);
}

// An `after` that is last or not found puts the action at the end.
void Menu::Insert(QAction* after) {
  QWidget* host = parent_ ? static_cast<QWidget*>(parent_->SubMenu()) : static_cast<QWidget*>(Parent().window()->menuBar());
  host->removeAction(action_);
  QList<QAction*> actions = host->actions();
  qsizetype at = actions.indexOf(after);
  if (at < 0 || at + 1 >= actions.size()) host->addAction(action_);
  else host->insertAction(actions[at + 1], action_);
}

void Menu::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  auto* m = dynamic_cast<const Menu*>(&model);
  if (!m) return;
  SetCaption(m->caption_);
  SetChecked(m->checked_);
  SetEnabled(m->enabled_);
  // A loaded element goes after the element of its array just below it.
  const Menu* before = m;
  // With elements 0, 1 and 3 present, a new element 2 copied from 0 goes after 1: the highest
  // index below its own.
  std::vector<Menu*> siblings = parent_ ? parent_->items_ : Parent().Menus();
  for (Menu* s : siblings)
    if (s != this && s->ParentMenu() == parent_ && s->Name() == Name() && s->Index() < Index() &&
        s->Index() > before->Index())
      before = s;
  QAction* last = before->action_;
  Insert(last);
}

}  // namespace vb
