// The common controls: image lists, tool bars with keyed buttons and
// drop-down menus, status bars with panels, the tab control, the flex grid,
// the tree view and the chart's titles.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/control.h"

class QColor;
class QTableWidget;
class QTableWidgetItem;
class QTabBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

namespace vb {

// Error raised when a key is given twice in one collection.
constexpr int ErrKeyNotUnique = 35602;
// Errors raised for an index (35600) or a key (35601) that a collection does not have.
constexpr int ErrIndexOutOfBounds = 35600;
constexpr int ErrElementNotFound = 35601;

// ---- image list ----
class ImageList : public Control {
 public:
  ImageList(Form& form, std::string name, int index = -1);
  ~ImageList() override;
  // ListImages.Add index, key, picture: index -1 appends; a key given twice
  // raises error 35602.
  void Add(int index, const std::string& key, const QIcon& picture);
  int Count() const { return static_cast<int>(images_.size()); }
  // 1-based index of the image with that key, 0 when there is none.
  int IndexOf(const std::string& key) const;
  bool Exists(const std::string& key) const { return IndexOf(key) != 0; }
  // Image by 1-based index or key (errors 35600 and 35601 when there is none).
  QIcon Picture(int index) const;
  QIcon Picture(const std::string& key) const;
  std::string Key(int index) const;
  // The text kept with an image (errors 35600 for an index it does not have).
  std::string Tag(int index) const;
  void SetTag(int index, const std::string& tag);
  void Remove(int index);
  void Clear();
  // Size of the images, in pixels (16 x 16 unless set).
  int ImageWidth() const { return width_; }
  int ImageHeight() const { return height_; }
  void SetImageSize(int width, int height);
  void SetVisible(bool) override {}

  // Lets controls bound to the list refresh their pictures.
  void OnChanged(Control* user, std::function<void()> refresh);
  void Forget(Control* user);

 private:
  struct Entry;
  void Changed();
  std::vector<std::unique_ptr<Entry>> images_;
  std::vector<std::pair<Control*, std::function<void()>>> users_;
  int width_ = 16, height_ = 16;
};

// ---- tool bar ----
enum ButtonStyles : int { tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3,
                          tbrPlaceholder = 4, tbrDropdown = 5 };
enum ButtonValues : int { tbrUnpressed = 0, tbrPressed = 1 };

class Toolbar;

class ButtonMenu {
 public:
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  int Index() const;
  class Button& Parent() const { return *button_; }

 private:
  friend class Button;
  Button* button_ = nullptr;
  std::string key_, text_, tag_;
  bool enabled_ = true, visible_ = true;
  void* action_ = nullptr;  // its QAction
};

class Button {
 public:
  ~Button();
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& key);
  int Index() const;
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::string ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& text);
  // Image: 1-based index into the tool bar's image list (0 for none).
  int Image() const { return image_; }
  void SetImage(int index);
  void SetImage(const std::string& key);
  int Style() const { return style_; }
  void SetStyle(int style);
  int Value() const { return value_; }
  void SetValue(int value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  Toolbar& Parent() const { return *bar_; }

  // ButtonMenus: the entries of the drop-down menu (1-based).
  ButtonMenu& AddMenu(int index, const std::string& key, const std::string& text);
  ButtonMenu& Menu(int index) const;
  ButtonMenu& Menu(const std::string& key) const;
  bool HasMenu(const std::string& key) const;
  int MenuCount() const { return static_cast<int>(menus_.size()); }
  void RemoveMenu(int index);
  void ClearMenus();

  // Presses the button as the user does.
  void Press();

 private:
  friend class Toolbar;
  friend class ButtonMenu;
  void Update();
  void RebuildMenu();
  Toolbar* bar_ = nullptr;
  QToolButton* tool_ = nullptr;
  void* action_ = nullptr;  // its QAction in the tool bar
  std::string key_, caption_, toolTip_, tag_;
  int image_ = 0, style_ = tbrDefault, value_ = tbrUnpressed;
  bool enabled_ = true, visible_ = true;
  std::vector<std::unique_ptr<ButtonMenu>> menus_;
  void* menu_ = nullptr;  // its QMenu
};

class Toolbar : public Control {
 public:
  Toolbar(Form& form, std::string name, int index = -1);
  ~Toolbar() override;
  // Buttons.Add index, key, caption, style, image; index -1 appends.
  Button& Add(int index = -1, const std::string& key = {}, const std::string& caption = {},
              int style = tbrDefault, int image = 0);
  Button& Buttons(int index) const;
  Button& Buttons(const std::string& key) const;
  bool HasButton(const std::string& key) const;
  int Count() const { return static_cast<int>(buttons_.size()); }
  void Remove(int index);
  void Clear();
  ImageList* GetImageList() const { return images_; }
  void SetImageList(ImageList* images);
  ImageList* HotImageList() const { return hotImages_; }
  void SetHotImageList(ImageList* images);
  void SetVisible(bool visible) override;
  void LayoutAligned(int& top, int& bottom, int& left, int& right, int width, int height) override;

  std::function<void(Button& Button)> ButtonClick;
  std::function<void(ButtonMenu& ButtonMenu)> ButtonMenuClick;

 private:
  friend class Button;
  void Rebuild();
  QToolBar* bar_;
  ImageList* images_ = nullptr;
  ImageList* hotImages_ = nullptr;
  std::vector<std::unique_ptr<Button>> buttons_;
};

// ---- status bar ----
enum PanelStyles : int { sbrText = 0, sbrCaps = 1, sbrNum = 2, sbrIns = 3, sbrScrl = 4,
                         sbrTime = 5, sbrDate = 6 };

class StatusBar;
class Panel {
 public:
  ~Panel();
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& text);
  const std::string& Key() const { return key_; }
  // Width in twips.
  double Width() const;
  void SetWidth(double twips);
  // AutoSize 0: fixed, 1: takes the room left, 2: fits its text.
  void SetAutoSize(int mode);
  void SetStyle(int style);
  void SetPicture(const QIcon& picture);
  int Index() const;

 private:
  friend class StatusBar;
  void Update();
  StatusBar* bar_ = nullptr;
  QLabel* label_ = nullptr;
  std::string text_, toolTip_, key_;
  double width_ = 1440;
  int autoSize_ = 0, style_ = sbrText;
};

class StatusBar : public Control {
 public:
  // A new status bar has one panel, as the run time gives it.
  StatusBar(Form& form, std::string name, int index = -1);
  ~StatusBar() override;
  Panel& Add(int index = -1, const std::string& key = {}, int style = sbrText,
             const std::string& text = {});
  Panel& Panels(int index) const;
  Panel& Panels(const std::string& key) const;
  int Count() const { return static_cast<int>(panels_.size()); }
  void Remove(int index);
  void Clear();
  // The panel (from 1) at x twips from the bar's left edge, 0 for none.
  int PanelAt(double x) const;
  // Simple style shows one text over the whole bar.
  void SetSimpleText(const std::string& text);
  void SetStyle(int style);
  void LayoutAligned(int& top, int& bottom, int& left, int& right, int width, int height) override;

 private:
  friend class Panel;
  void Relayout();
  std::vector<std::unique_ptr<Panel>> panels_;
  QLabel* simple_ = nullptr;
  int style_ = 0;
};

// ---- tab control ----
// Tabs counted from 0; the controls placed on a tab show only while it is
// the selected one.
enum SSTabStyle : int { ssStyleTabbedDialog = 0, ssStylePropertyPage = 1 };

class SSTab : public Control {
 public:
  SSTab(Form& form, std::string name, int index = -1, int tabs = 3);
  ~SSTab() override;
  int Tabs() const;
  void SetTabs(int count);
  int TabsPerRow() const { return tabsPerRow_; }
  // The tabs of a row share the width: each is the width over the tabs per row.
  void SetTabsPerRow(int count);
  // ssStylePropertyPage: the tabs are as wide as their captions need, and
  // share what is left of the row (when the captions fit it).
  int Style() const { return style_; }
  void SetStyle(int style);
  int Tab() const;
  // Raises Click(PreviousTab) when the selection changes.
  void SetTab(int tab);
  std::string TabCaption(int tab) const;
  void SetTabCaption(int tab, const std::string& caption);
  bool TabEnabled(int tab) const;
  void SetTabEnabled(int tab, bool on);
  bool TabVisible(int tab) const;
  void SetTabVisible(int tab, bool on);
  void SetTabPicture(int tab, const QIcon& picture);
  QWidget* ContainerWidget() const override;
  // Puts a control on tab `tab`.
  void Place(Control& control, int tab);
  // The tab at a point of the control (twips), -1 for none.
  int TabAt(double x, double y) const;

  std::function<void(int PreviousTab)> TabClick;

 private:
  void ShowTab();
  void CheckTab(int tab) const;
  QTabBar* bar_;
  QWidget* page_;
  int tabsPerRow_ = 3;
  int style_ = ssStyleTabbedDialog;
  int current_ = 0;
  std::vector<std::pair<Control*, int>> placed_;
};

// ---- flex grid ----
enum GridAlignment : int {
  flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
  flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
  flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
  flexAlignGeneral = 9,
};
enum GridSelectionMode : int { flexSelectionFree = 0, flexSelectionByRow = 1,
                               flexSelectionByColumn = 2 };
enum GridScrollBars : int { flexScrollBarNone = 0, flexScrollBarHorizontal = 1,
                            flexScrollBarVertical = 2, flexScrollBarBoth = 3 };

class MSFlexGrid : public Control {
 public:
  // A new grid has 2 rows and 2 columns, one fixed row and one fixed column.
  MSFlexGrid(Form& form, std::string name, int index = -1);
  int Rows() const { return rows_; }
  void SetRows(int rows);
  int Cols() const { return cols_; }
  void SetCols(int cols);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int rows);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int cols);
  // Current cell; setting either raises RowColChange when it moves.
  int Row() const { return row_; }
  void SetRow(int row);
  int Col() const { return col_; }
  void SetCol(int col);
  int RowSel() const { return rowSel_; }
  void SetRowSel(int row);
  int ColSel() const { return colSel_; }
  void SetColSel(int col);
  // Text of the current cell.
  std::string Text() const override;
  void SetText(const std::string& text) override;
  std::string TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const std::string& text);
  // Column width in twips; -1 gives the default width.
  double ColWidth(int col) const;
  void SetColWidth(int col, double twips);
  // Widens column `col`, when it is narrower, to show the text of cell
  // (row, col) whole in the cell's font, its margin and picture included.
  void FitColumnTo(int col, int row);
  double RowHeight(int row) const;
  void SetRowHeight(int row, double twips);
  // Alignment of the cells of column `col` outside the fixed rows, and of
  // its cells in the fixed rows.
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int alignment);
  int FixedAlignment(int col) const;
  void SetFixedAlignment(int col, int alignment);
  // AddItem: one row, cells separated by TAB; index -1 appends.
  void AddItem(const std::string& item, int index = -1);
  // The rows of `items` appended as AddItem appends each, in one change of
  // the grid: for filling a long list.
  void AddItems(const std::vector<std::string>& items);
  // Error 30015 for the last row that is not fixed.
  void RemoveItem(int index);
  // Empties every cell (sizes stay).
  void Clear();
  int TopRow() const;
  void SetTopRow(int row);
  int SelectionMode() const { return selectionMode_; }
  void SetSelectionMode(int mode);
  // The grid's own scroll bars, shown when its cells need them.
  int ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int bars);
  // The cell under the mouse at the last mouse event.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }
  bool CellFontBold() const;
  void SetCellFontBold(bool bold);
  void SetCellForeColor(int32_t color);
  void SetCellBackColor(int32_t color);
  // The picture of the current cell (a null icon removes it).
  QIcon CellPicture() const;
  void SetCellPicture(const QIcon& picture);
  // The picture of cell (row, col), the current cell left where it is.
  void SetCellPicture(int row, int col, const QIcon& picture);
  void CopyFrom(const Control& model) override;

  std::function<void()> RowColChange, EnterCell, LeaveCell, SelChange, Scroll;

 protected:
  // A click on a cell: Click once the button is released, the current cell
  // moved to it.
  bool ClickOnMouseUp() const override { return true; }

 private:
  friend class GridEvents;
  void Resize();
  void CheckCell(int row, int col) const;
  void MoveTo(int row, int col, bool raise, bool byUser = false);
  void Paint();
  // Rows first to end - 1 only.
  void Paint(int first, int end);
  // Gives cell (r, c) its look; `fixed` is the colour of fixed cells.
  void Look(QTableWidgetItem& item, int r, int c, const QColor& fixed) const;
  // New items, with their look, for the cells of row `at` from `item`.
  void SetRowItems(int at, const std::string& item, const QColor& fixed);
  QTableWidget* table_;
  int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int selectionMode_ = flexSelectionFree;
  int scrollBars_ = flexScrollBarBoth;
  int mouseRow_ = 0, mouseCol_ = 0;
  std::vector<int> alignments_, fixedAlignments_;
  bool movingFromCode_ = false;
};

// ---- tree view ----
enum TreeRelationship : int { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class TreeView;
class Node {
 public:
  const std::string& Key() const { return key_; }
  std::string Text() const;
  void SetText(const std::string& text);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  bool Expanded() const;
  void SetExpanded(bool on);
  void SetImage(int index);
  void SetImage(const std::string& key);
  int Image() const { return image_; }
  // The image shown while the node is the selected one (0: its Image).
  int SelectedImage() const { return selectedImage_; }
  void SetSelectedImage(int index);
  Node* Parent() const { return parent_; }
  int Children() const;
  // The first child and the next sibling; nullptr when there is none.
  Node* Child() const;
  Node* Next() const;
  // False inside a folded branch: some node above it is not expanded.
  bool Visible() const;
  // The node's position in the collection, from 1, in the order added; the
  // positions after a removed branch move up.
  int Index() const { return index_; }

 private:
  friend class TreeView;
  TreeView* tree_ = nullptr;
  Node* parent_ = nullptr;
  QTreeWidgetItem* item_ = nullptr;
  std::string key_, tag_;
  int image_ = 0, selectedImage_ = 0;
  int index_ = 0;
};

class TreeView : public Control {
 public:
  TreeView(Form& form, std::string name, int index = -1);
  ~TreeView() override;
  // Nodes.Add relative, relationship, key, text, image, selected image:
  // relative nullptr adds at the top level. A key already present raises
  // run-time error 35602 and adds nothing.
  Node& Add(Node* relative = nullptr, int relationship = tvwLast, const std::string& key = {},
            const std::string& text = {}, int image = 0, int selectedImage = 0);
  Node& Nodes(int index) const;
  Node& Nodes(const std::string& key) const;
  int Count() const { return static_cast<int>(nodes_.size()); }
  // Nodes.Remove: the node at that position and its whole branch.
  void Remove(int index);
  void Clear();
  Node* SelectedItem() const;
  void SetSelectedItem(Node* node);
  ImageList* GetImageList() const { return images_; }
  void SetImageList(ImageList* images);
  ImageList* HotImageList() const { return hotImages_; }
  void SetHotImageList(ImageList* images) { hotImages_ = images; }
  // Paints the tree again.
  void Refresh();

  std::function<void(Node& Node)> NodeClick, Expand, Collapse;

 private:
  friend class Node;
  Node* NodeOf(QTreeWidgetItem* item) const;
  void RefreshImages();
  void RefreshImage(Node& node);
  QTreeWidget* tree_;
  ImageList* images_ = nullptr;
  ImageList* hotImages_ = nullptr;
  // In position order; the maps find a node by key and by item.
  std::vector<std::unique_ptr<Node>> nodes_;
  std::unordered_map<std::string, Node*> keys_;
  std::unordered_map<const QTreeWidgetItem*, Node*> items_;
};

// ---- chart titles ----
// The texts of a chart: its title, the title of the horizontal axis, and the
// legend text of each data set. The chart control (platform/ui/graph.h)
// draws them with its values.
class ChartTitles : public Control {
 public:
  ChartTitles(Form& form, std::string name, int index = -1);
  const std::string& GraphTitle() const { return title_; }
  void SetGraphTitle(const std::string& text) { title_ = text; Changed(); }
  const std::string& BottomTitle() const { return bottom_; }
  void SetBottomTitle(const std::string& text) { bottom_ = text; Changed(); }
  // ThisSet and ThisPoint select the current data set and point (from 1).
  int ThisSet() const { return set_; }
  void SetThisSet(int set) { set_ = set; }
  int ThisPoint() const { return point_; }
  void SetThisPoint(int point) { point_ = point; }
  // Legend text of the current set.
  std::string LegendText() const;
  void SetLegendText(const std::string& text);
  std::string LegendText(int set) const;
  int LegendCount() const { return static_cast<int>(legends_.size()); }

  // Called after a text changed (the chart draws again).
  std::function<void()> TitlesChanged;

 private:
  void Changed();
  std::string title_, bottom_;
  int set_ = 1, point_ = 1;
  std::vector<std::string> legends_;
};

}  // namespace vb
