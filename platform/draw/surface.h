// The drawing surface: the run time's drawing members (a picture box's or the
// printer's), in the surface's scale (twips by default), over one of three
// devices: an image (a picture box's persistent image), a printer page, or a
// recorder with fixed metrics that tests read.
//
// Text: Print draws at CurrentX/CurrentY (the top left of the text); a line
// feed starts a new line at the x where the Print began; a tab moves to the
// next tab stop (every kTabStopTwips from that same x). TextWidth/TextHeight
// measure with the device that draws, in the font size in effect, so that
// Print advances exactly TextWidth and TextHeight.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QImage;

namespace vb {

// Scale modes.
enum ScaleModeCode : int { vbUser = 0, vbTwips = 1, vbPoints = 2, vbPixels = 3 };
// Line drawing styles (DrawStyle); the broken styles apply with DrawWidth 1 only.
enum DrawStyleCode : int {
  vbSolid = 0, vbDash = 1, vbDot = 2, vbDashDot = 3, vbDashDotDot = 4, vbInvisible = 5,
  vbInsideSolid = 6,
};
// Fill styles of boxes and circles (FillStyle).
enum FillStyleCode : int {
  vbFSSolid = 0, vbFSTransparent = 1, vbHorizontalLine = 2, vbVerticalLine = 3,
  vbUpwardDiagonal = 4, vbDownwardDiagonal = 5, vbCross = 6, vbDiagonalCross = 7,
};
// DrawMode: only the plain pen (13) is drawn; the value is kept for callers
// that save and restore it.
constexpr int vbCopyPen = 13;

// Colours are the run time's RGB longs: red in the low byte, then green, blue.
constexpr int32_t RGB(int red, int green, int blue) {
  return (red & 255) | ((green & 255) << 8) | ((blue & 255) << 16);
}

// Line(x1, y1)-(x2, y2): a segment, a box (B) or a filled box (BF).
enum class LineShape { Segment, Box, FilledBox };

constexpr double kTwipsPerInch = 1440;
// Tab stops of Print, from the x where the Print began.
constexpr double kTabStopTwips = 720;

// A font as the device uses it.
struct SurfaceFont {
  std::string name = "Arial";
  double size = 10;  // points
  bool bold = false, italic = false, underline = false;
};

// Pen of a drawing operation: width in device dots, a DrawStyle, a colour.
struct SurfacePen {
  int width = 1;
  int style = vbSolid;
  int32_t color = 0;
};

// Filling of a box or circle: a FillStyle and a colour.
struct SurfaceFill {
  int style = vbFSTransparent;
  int32_t color = 0;
};

class Surface {
 public:
  virtual ~Surface();

  // ---- scale ----
  // ScaleMode: vbTwips, vbPoints, vbPixels, or vbUser after a ScaleWidth,
  // ScaleHeight, ScaleLeft or ScaleTop was set. Setting a mode other than
  // vbUser puts the origin back at the top left.
  int ScaleMode() const { return scaleMode_; }
  void SetScaleMode(int mode);
  double ScaleLeft() const;
  double ScaleTop() const;
  double ScaleWidth() const;
  double ScaleHeight() const;
  void SetScaleLeft(double value);
  void SetScaleTop(double value);
  void SetScaleWidth(double value);   // error 380 for 0
  void SetScaleHeight(double value);  // error 380 for 0
  // Whole page (paper) or canvas, in twips; the drawable area may be smaller.
  virtual double Width() const = 0;
  virtual double Height() const = 0;

  // ---- drawing state ----
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double x) { currentX_ = x; }
  void SetCurrentY(double y) { currentY_ = y; }

  const std::string& FontName() const { return font_.name; }
  // The size in effect: the size asked for, as the device can show it.
  double FontSize() const { return font_.size; }
  bool FontBold() const { return font_.bold; }
  bool FontItalic() const { return font_.italic; }
  bool FontUnderline() const { return font_.underline; }
  void SetFontName(const std::string& name);
  void SetFontSize(double points);  // error 380 for a size not above 0
  void SetFontBold(bool on) { font_.bold = on; }
  void SetFontItalic(bool on) { font_.italic = on; }
  void SetFontUnderline(bool on) { font_.underline = on; }
  const SurfaceFont& Font() const { return font_; }
  // False: text is drawn on a box of BackColor.
  bool FontTransparent() const { return fontTransparent_; }
  void SetFontTransparent(bool on) { fontTransparent_ = on; }

  int32_t ForeColor() const { return foreColor_; }
  int32_t BackColor() const { return backColor_; }
  void SetForeColor(int32_t color) { foreColor_ = color; }
  void SetBackColor(int32_t color) { backColor_ = color; }
  int DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(int dots);  // error 380 below 1
  int DrawStyle() const { return drawStyle_; }
  void SetDrawStyle(int style);  // error 380 outside 0 to 6
  int DrawMode() const { return drawMode_; }
  void SetDrawMode(int mode);  // error 380 outside 1 to 16
  int FillStyle() const { return fillStyle_; }
  void SetFillStyle(int style);  // error 380 outside 0 to 7
  int32_t FillColor() const { return fillColor_; }
  void SetFillColor(int32_t color) { fillColor_ = color; }

  // ---- drawing ----
  // Clears to BackColor; CurrentX and CurrentY go back to the origin.
  virtual void Cls();
  // Line (x1, y1)-(x2, y2) in `color` (-1: ForeColor). A box is outlined in
  // the colour and filled by FillStyle/FillColor; a filled box is filled in
  // the colour. CurrentX/CurrentY move to (x2, y2).
  void Line(double x1, double y1, double x2, double y2, int32_t color = -1,
            LineShape shape = LineShape::Segment);
  // A circle (aspect 1) or an ellipse whose height is aspect times its width
  // (aspect above 1: the radius is the half height), filled by FillStyle.
  void Circle(double x, double y, double radius, int32_t color = -1, double aspect = 1);
  // Draws the text at CurrentX/CurrentY. With `newLine`, CurrentX goes back to
  // ScaleLeft and CurrentY moves below the text's last line (by TextHeight);
  // without it, CurrentX/CurrentY stay at the end of the last line.
  void Print(std::string_view text, bool newLine = true);
  // Width of the widest line and height of all lines (an empty text is one line).
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;
  // Paints a picture at (x, y), at its own size (a pixel is 15 twips) or
  // stretched to width x height when both are given (above 0).
  void PaintPicture(const QImage& picture, double x, double y, double width = -1,
                    double height = -1);

  // ---- pages ----
  // The number of the page being drawn (1 for the first page of a job).
  int Page() const { return page_; }
  virtual void NewPage();
  virtual void EndDoc();
  // Drops the job being drawn: nothing of it is printed.
  virtual void KillDoc();

  // Conversions between the surface's scale and twips.
  double ToTwipsX(double x) const;
  double ToTwipsY(double y) const;
  double ToTwipsWidth(double w) const;
  double ToTwipsHeight(double h) const;
  double FromTwipsWidth(double w) const;
  double FromTwipsHeight(double h) const;

 protected:
  Surface();

  // The device. Coordinates and sizes are twips from the top left of the
  // drawable area; a pen width is in device dots.
  virtual double DrawableWidth() const = 0;   // twips
  virtual double DrawableHeight() const = 0;  // twips
  virtual double TwipsPerDot() const = 0;     // one pixel or printer dot
  virtual double EffectiveFontSize(const SurfaceFont& font) const = 0;
  virtual double MeasureWidth(const SurfaceFont& font, std::string_view line) const = 0;
  virtual double LineHeight(const SurfaceFont& font) const = 0;
  virtual void DeviceClear(int32_t color) = 0;
  virtual void DeviceLine(double x1, double y1, double x2, double y2, const SurfacePen& pen) = 0;
  // Corners given as drawn: the box covers both corner points.
  virtual void DeviceBox(double x1, double y1, double x2, double y2, const SurfacePen* pen,
                         const SurfaceFill& fill) = 0;
  virtual void DeviceEllipse(double cx, double cy, double rx, double ry, const SurfacePen& pen,
                             const SurfaceFill& fill) = 0;
  // One line of text, top left at (x, y); `background` < 0: transparent.
  virtual void DeviceText(double x, double y, std::string_view line, const SurfaceFont& font,
                          int32_t color, int32_t background) = 0;
  virtual void DevicePicture(const QImage& picture, double x, double y, double width,
                             double height) = 0;

  void SetPage(int page) { page_ = page; }
  // Applies the size in effect again (after a change of device).
  void RefreshFont();

 private:
  double UnitTwipsX() const;  // twips per scale unit
  double UnitTwipsY() const;
  SurfacePen Pen(int32_t color) const;

  int scaleMode_ = vbTwips;
  // A user scale: origin and size in user units.
  double userLeft_ = 0, userTop_ = 0, userWidth_ = 0, userHeight_ = 0;
  double currentX_ = 0, currentY_ = 0;
  SurfaceFont font_;
  double requestedSize_ = 10;
  bool fontTransparent_ = true;
  int32_t foreColor_ = 0;
  int32_t backColor_ = RGB(255, 255, 255);
  int drawWidth_ = 1;
  int drawStyle_ = vbSolid;
  int drawMode_ = vbCopyPen;
  int fillStyle_ = vbFSTransparent;
  int32_t fillColor_ = 0;
  int page_ = 1;
};

}  // namespace vb
