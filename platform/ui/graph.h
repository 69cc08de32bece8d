// The chart control: data sets of points drawn as a pie, bars (side by side
// or stacked) or lines, with a title above, a title below and a legend of
// the sets. The kind is fixed when the control is made, as in a window's
// design. Values and labels are set at the current set and point
// (ThisSet, ThisPoint, from 1); with AutoInc on, setting one moves on to the
// next point. DrawMode 0 holds the drawing while values change, 2 draws (and
// from then on every change draws again), 4 copies a picture of the chart
// to the clipboard, 5 prints it on one page of the current printer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/common_controls.h"

class QChartView;
class QGraphicsSimpleTextItem;
class QImage;

namespace vb {

// GraphType and GraphStyle.
enum GraphTypes : int { gphPie = 2, gphStackedBars = 3, gphBars = 4, gphLines = 6 };
// DrawMode.
enum GraphDrawModes : int { gphNoDraw = 0, gphDraw = 2, gphCopy = 4, gphPrint = 5 };

class Graph : public ChartTitles {
 public:
  Graph(Form& form, std::string name, int index = -1, int graphType = gphBars, int graphStyle = 0);
  ~Graph() override;

  int GraphType() const { return type_; }
  int GraphStyle() const { return style_; }
  // At least 1. A change keeps the values that still fit; new ones are 0.
  int NumSets() const { return static_cast<int>(values_.size()); }
  void SetNumSets(int sets);
  int NumPoints() const { return static_cast<int>(labels_.size()); }
  void SetNumPoints(int points);
  bool AutoInc() const { return autoInc_; }
  void SetAutoInc(bool on) { autoInc_ = on; }
  // The value of the current set and point (error 380 outside them).
  double GraphData() const;
  void SetGraphData(double value);
  // The label of the current point, under it on the axis or on its slice.
  std::string LabelText() const;
  void SetLabelText(const std::string& text);
  int DrawMode() const { return drawMode_; }
  void SetDrawMode(int mode);

  // What was set, read back: value of point p of set s, label of point p.
  double Value(int set, int point) const;
  std::string Label(int point) const;
  // How many times the chart was drawn from its values.
  int DrawCount() const { return draws_; }
  // The labels as drawn last, one per point ("" where none shows): under
  // the points, or on the slices of a pie.
  std::vector<std::string> DrawnLabels() const;
  // The labels of the value axis as drawn last, from the bottom up (empty
  // for a pie).
  std::vector<std::string> DrawnValueLabels() const;
  // The range of the value axis as drawn last (0, 0 for a pie).
  std::pair<double, double> DrawnRange() const;
  // The legend texts of the sets as drawn last (empty for a pie).
  std::vector<std::string> DrawnLegends() const;
  // The chart as it shows now, a picture of the control's size.
  QImage ChartImage() const;

 private:
  void CheckCurrent(bool setToo) const;
  void Changed();
  void Draw();
  void Print() const;
  void Disposer() const;
  void Placer_Textes() const;

  QChartView* view_;
  int type_, style_;
  std::vector<std::vector<double>> values_;
  std::vector<std::string> labels_;
  bool autoInc_ = true;
  int drawMode_ = gphDraw;
  int draws_ = 0;
  bool pending_ = false;
  // The texts drawn apart: point labels (their point, from 1) and a pie's
  // bottom title (point 0).
  std::vector<std::pair<int, QGraphicsSimpleTextItem*>> textes_;
  // The labels of the value axis, at their values.
  std::vector<std::pair<double, QGraphicsSimpleTextItem*>> valeurs_;
};

}  // namespace vb
