// The family chart's canvas and its boxes. The boxes are labels without a
// window of their own: the canvas paints them over what was drawn on it and
// finds the box under the mouse, so that a chart of many boxes on a large
// zoomed canvas costs only what the screen shows. A box has the members of a
// label (Caption, Tag, colours, font, position, Visible, tool tip, mouse
// pointer, drag) and its mouse events.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/draw/list_surface.h"
#include "platform/draw/surface.h"
#include "platform/ui/control.h"

class QPainter;
class QPoint;
class QRect;

class CadreFamille;

class CaseFamille : public vb::Control {
 public:
  CaseFamille(vb::Form& form, std::string name, int index = -1);
  ~CaseFamille() override;

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  // The canvas that paints the box.
  void SetContainer(vb::Control* container) override;

  // Position and size in twips, kept in whole pixels as a window's are.
  double Left() const { return vb::ToTwips(x_); }
  double Top() const { return vb::ToTwips(y_); }
  double Width() const { return vb::ToTwips(w_); }
  double Height() const { return vb::ToTwips(h_); }
  void SetLeft(double twips) { Move(twips); }
  void SetTop(double twips) { Move(vb::kKeep, twips); }
  void SetWidth(double twips) { Move(vb::kKeep, vb::kKeep, twips); }
  void SetHeight(double twips) { Move(vb::kKeep, vb::kKeep, vb::kKeep, twips); }
  void Move(double left, double top = vb::kKeep, double width = vb::kKeep,
            double height = vb::kKeep);

  int32_t BackColor() const { return back_; }
  void SetBackColor(int32_t color) override;
  int32_t ForeColor() const { return fore_; }
  void SetForeColor(int32_t color);
  std::string FontName() const { return font_.name; }
  void SetFontName(const std::string& name);
  double FontSize() const { return font_.size; }
  void SetFontSize(double points);
  bool FontBold() const { return font_.bold; }
  void SetFontBold(bool bold);
  // Size of a text in the box's font, in twips.
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;
  std::string ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& text) { toolTip_ = text; }

  // Drag(vbBeginDrag) makes the box the source of a drag that starts once
  // the mouse, its left button down, moves away; vbCancel_Drag and
  // vbEndDrag give it up.
  void Drag(int action = vb::vbBeginDrag);
  bool DragPending() const { return dragPending_; }
  void Refresh();

  void CopyFrom(const vb::Control& model) override;

 private:
  friend class CadreFamille;
  friend class CadreFamilleWidget;
  void Changed() const;
  void Paint(QPainter& painter) const;
  bool Contains(int x, int y) const { return x >= x_ && y >= y_ && x < x_ + w_ && y < y_ + h_; }

  CadreFamille* canvas_ = nullptr;
  std::string caption_, toolTip_;
  int alignment_ = 0;
  bool visible_ = true;
  bool dragPending_ = false;
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;  // pixels
  int32_t back_, fore_;
  vb::SurfaceFont font_;
};

// The canvas: a picture box whose drawing is kept as a list of operations
// (see ListSurface) and that carries the boxes.
class CadreFamille : public vb::Control {
 public:
  CadreFamille(vb::Form& form, std::string name, int index = -1);
  ~CadreFamille() override;

  // The drawing surface, sized to the canvas.
  vb::ListSurface& Surface() const;
  double ScaleWidth() const { return Surface().ScaleWidth(); }
  double ScaleHeight() const { return Surface().ScaleHeight(); }
  bool AutoRedraw() const { return surface_.AutoRedraw(); }
  void SetAutoRedraw(bool on) { surface_.SetAutoRedraw(on); }
  void Cls();
  void SetBackColor(int32_t color) override;

  // The visible box on top at (x, y) pixels of the canvas, or nullptr.
  CaseFamille* CaseEn(int x, int y) const;
  // Visible boxes that touch `area` (pixels), as a repaint of it paints them.
  int CasesDans(const QRect& area) const;
  // Paints `area` (pixels) of the canvas: the drawing, then the boxes.
  void Paint(QPainter& painter, const QRect& area) const;

 private:
  friend class CaseFamille;
  friend class CadreFamilleWidget;
  void Ajouter(CaseFamille* box);
  void Retirer(CaseFamille* box);
  void Repeindre(const QRect& area) const;

  mutable vb::ListSurface surface_;
  // The boxes by index: painted in this order, the last on top.
  std::map<int, CaseFamille*> cases_;
};
