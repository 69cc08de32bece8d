#include "platform/ui/graph.h"

#include <QCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>
#include <QStackedBarSeries>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui/qt_clipboard.h"
#include "platform/cp1252.h"
#include "platform/draw/printer.h"
#include "platform/runtime.h"

namespace vb {

namespace {

[[noreturn]] void InvalidValue() { Raise(380, "Valeur de propriété non valide"); }

}  // namespace

Graph::Graph(Form& form, std::string name, int index, int graphType, int graphStyle)
    : ChartTitles(form, std::move(name), index), type_(graphType), style_(graphStyle) {
  view_ = new QChartView(ParentWidget());
  view_->setRenderHint(QPainter::Antialiasing);
  view_->chart()->setBackgroundRoundness(0);
  QObject::connect(view_->chart(), &QChart::plotAreaChanged, view_, [this] { Placer_Textes(); });
  Attach(view_);
  values_.assign(1, std::vector<double>(5, 0.0));
  labels_.assign(5, std::string());
  TitlesChanged = [this] { Changed(); };
}

Graph::~Graph() = default;

void Graph::SetNumSets(int sets) {
  if (sets < 1) InvalidValue();
  values_.resize(static_cast<size_t>(sets), std::vector<double>(labels_.size(), 0.0));
  Changed();
}

void Graph::SetNumPoints(int points) {
  if (points < 1) InvalidValue();
  for (std::vector<double>& set : values_) set.resize(static_cast<size_t>(points), 0.0);
  labels_.resize(static_cast<size_t>(points));
  Changed();
}

void Graph::CheckCurrent(bool setToo) const {
  if (ThisPoint() < 1 || ThisPoint() > NumPoints()) InvalidValue();
  if (setToo && (ThisSet() < 1 || ThisSet() > NumSets())) InvalidValue();
}

double Graph::GraphData() const {
  CheckCurrent(true);
  return Value(ThisSet(), ThisPoint());
}

void Graph::SetGraphData(double value) {
  CheckCurrent(true);
  values_[static_cast<size_t>(ThisSet() - 1)][static_cast<size_t>(ThisPoint() - 1)] = value;
  if (autoInc_) {
    // Past the last point: the first point of the next set.
    if (ThisPoint() < NumPoints()) {
      SetThisPoint(ThisPoint() + 1);
    } else {
      SetThisPoint(1);
      SetThisSet(ThisSet() < NumSets() ? ThisSet() + 1 : 1);
    }
  }
  Changed();
}

std::string Graph::LabelText() const {
  CheckCurrent(false);
  return Label(ThisPoint());
}

void Graph::SetLabelText(const std::string& text) {
  CheckCurrent(false);
  labels_[static_cast<size_t>(ThisPoint() - 1)] = text;
  if (autoInc_) SetThisPoint(ThisPoint() < NumPoints() ? ThisPoint() + 1 : 1);
  Changed();
}

double Graph::Value(int set, int point) const {
  if (set < 1 || set > NumSets() || point < 1 || point > NumPoints()) return 0;
  return values_[static_cast<size_t>(set - 1)][static_cast<size_t>(point - 1)];
}

std::string Graph::Label(int point) const {
  if (point < 1 || point > NumPoints()) return {};
  return labels_[static_cast<size_t>(point - 1)];
}

void Graph::SetDrawMode(int mode) {
  switch (mode) {
    case gphNoDraw:
      drawMode_ = mode;
      return;
    case gphDraw:
      drawMode_ = mode;
      Draw();
      return;
    case gphCopy:
      if (pending_) Draw();
      SetClipboardImage(ChartImage());
      return;
    case gphPrint:
      if (pending_) Draw();
      Print();
      return;
    default:
      InvalidValue();
  }
}

// While the drawing is not held, a change draws again once the events run,
// however many values the code sets meanwhile.
void Graph::Changed() {
  if (drawMode_ != gphDraw || pending_) return;
  pending_ = true;
  QTimer::singleShot(0, view_, [this] {
    if (pending_) Draw();
  });
}

void Graph::Draw() {
  pending_ = false;
  ++draws_;
  QChart* chart = view_->chart();
  for (const auto& [point, texte] : textes_) delete texte;
  textes_.clear();
  for (const auto& [valeur, texte] : valeurs_) delete texte;
  valeurs_.clear();
  chart->removeAllSeries();
  for (QAbstractAxis* axe : chart->axes()) {
    chart->removeAxis(axe);
    delete axe;
  }
  if (type_ == gphPie) {
    // One set: its points are the slices, named by their labels.
    auto* camembert = new QPieSeries;
    for (int p = 1; p <= NumPoints(); ++p) {
      QPieSlice* part = camembert->append(Q(Label(p)), std::max(0.0, Value(1, p)));
      part->setLabelVisible(!Label(p).empty() && Value(1, p) > 0);
    }
    // Room around the pie for the labels beside its slices, which the
    // chart would shorten at its edges.
    camembert->setPieSize(0.55);
    chart->addSeries(camembert);
    chart->legend()->hide();
    const QString dessous = Q(BottomTitle());
    chart->setTitle(Q(GraphTitle()));
    // The bottom title under the pie.
    if (!dessous.isEmpty()) textes_.push_back({0, new QGraphicsSimpleTextItem(dessous, chart)});
    Placer_Textes();
    return;
  }
  chart->setTitle(Q(GraphTitle()));
  // The axis keeps a band for the labels, which are drawn apart, each
  // centred under its own point: the axis would shorten a label wider than
  // one point's space.
  auto* axeX = new QCategoryAxis;
  axeX->setRange(-0.5, NumPoints() - 0.5);
  axeX->setStartValue(-0.5);
  axeX->append(QStringLiteral(" "), NumPoints() - 0.5);
  for (int p = 1; p <= NumPoints(); ++p)
    if (!Label(p).empty()) textes_.push_back({p, new QGraphicsSimpleTextItem(Q(Label(p)), chart)});
  axeX->setTitleText(Q(BottomTitle()));
  axeX->setGridLineVisible(false);
  auto* axeY = new QValueAxis;
  chart->addAxis(axeX, Qt::AlignBottom);
  chart->addAxis(axeY, Qt::AlignLeft);
  double bas = 0, haut = 0;
  if (type_ == gphLines) {
    for (int s = 1; s <= NumSets(); ++s) {
      auto* ligne = new QLineSeries;
      ligne->setName(Q(LegendText(s)));
      for (int p = 1; p <= NumPoints(); ++p) {
        ligne->append(p - 1, Value(s, p));
        bas = std::min(bas, Value(s, p));
        haut = std::max(haut, Value(s, p));
      }
      chart->addSeries(ligne);
      ligne->attachAxis(axeX);
      ligne->attachAxis(axeY);
    }
  } else {
    const bool empile = type_ == gphStackedBars;
    QAbstractBarSeries* barres = empile ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                        : static_cast<QAbstractBarSeries*>(new QBarSeries);
    for (int p = 1; p <= NumPoints(); ++p) {
      // Stacked sets add up apart above and below the axis.
      double dessus = 0, dessous = 0;
      for (int s = 1; s <= NumSets(); ++s) {
        const double v = Value(s, p);
        if (empile) (v < 0 ? dessous : dessus) += v;
        else {
          dessous = std::min(dessous, v);
          dessus = std::max(dessus, v);
        }
      }
      bas = std::min(bas, dessous);
      haut = std::max(haut, dessus);
    }
    for (int s = 1; s <= NumSets(); ++s) {
      auto* serie = new QBarSet(Q(LegendText(s)));
      for (int p = 1; p <= NumPoints(); ++p) serie->append(Value(s, p));
      barres->append(serie);
    }
    chart->addSeries(barres);
    barres->attachAxis(axeX);
    barres->attachAxis(axeY);
  }
  // The value axis steps by a round number (1, 2 or 5 times a power of ten),
  // a whole one when every value is whole (counts, ages), from a step at or
  // below the lowest value to one at or above the highest. Stacked bars stand on either side of the axis, so
  // their labels give the size on each side (3 below as above). The labels
  // are drawn apart, over the axis' own, which keep their room.
  bool entieres = true;
  for (int s = 1; s <= NumSets(); ++s)
    for (int p = 1; p <= NumPoints(); ++p)
      if (Value(s, p) != std::floor(Value(s, p))) entieres = false;
  // As many steps as the height holds apart, from 2 to 10.
  const double marches = std::clamp(view_->height() / 40, 2, 10);
  double pas = 1;
  const double etendue = haut - bas;
  if (etendue > 0) {
    const double puissance = std::pow(10.0, std::floor(std::log10(etendue / marches)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
      if (etendue / (f * puissance) <= marches) {
        pas = f * puissance;
        break;
      }
    if (entieres) pas = std::max(pas, 1.0);
  }
  bas = std::floor(bas / pas + 1e-9) * pas;
  haut = std::ceil(haut / pas - 1e-9) * pas;
  if (haut <= bas) haut = bas + pas;
  const int traits = static_cast<int>(std::lround((haut - bas) / pas));
  const int decimales = pas >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(pas) - 1e-9));
  axeY->setRange(bas, haut);
  axeY->setTickCount(traits + 1);
  axeY->setLabelFormat(QStringLiteral("%.") + QString::number(decimales) + QStringLiteral("f"));
  axeY->setLabelsBrush(Qt::transparent);
  const bool symetrique = type_ == gphStackedBars;
  QLocale nombres;
  nombres.setNumberOptions(QLocale::OmitGroupSeparator);
  for (int i = 0; i <= traits; ++i) {
    double v = bas + i * pas;
    if (symetrique) v = std::fabs(v);
    if (std::fabs(v) < pas / 2) v = 0;
    auto* texte = new QGraphicsSimpleTextItem(nombres.toString(v, 'f', decimales), chart);
    texte->setFont(axeY->labelsFont());
    valeurs_.push_back({bas + i * pas, texte});
  }
  // A legend names the sets when there are several.
  chart->legend()->setVisible(NumSets() > 1);
  chart->legend()->setAlignment(Qt::AlignBottom);
  Placer_Textes();
}

// The point labels under their points, in the axis' band; a pie's bottom
// title under the pie. Placed again whenever the plot area moves.
void Graph::Placer_Textes() const {
  QChart* chart = view_->chart();
  const QRectF zone = chart->plotArea();
  const QList<QAbstractSeries*> series = chart->series();
  for (const auto& [point, texte] : textes_) {
    const QRectF r = texte->boundingRect();
    double x = zone.center().x();
    if (point > 0 && !series.isEmpty()) x = chart->mapToPosition(QPointF(point - 1, 0), series.first()).x();
    texte->setPos(x - r.width() / 2, zone.bottom() + (point > 0 ? 4 : 8));
  }
  if (series.isEmpty()) return;
  for (const auto& [valeur, texte] : valeurs_) {
    const QRectF r = texte->boundingRect();
    const double y = chart->mapToPosition(QPointF(0, valeur), series.first()).y();
    texte->setPos(zone.left() - 8 - r.width(), y - r.height() / 2);
  }
}

std::vector<std::string> Graph::DrawnLabels() const {
  std::vector<std::string> out;
  for (QAbstractSeries* serie : view_->chart()->series())
    if (auto* camembert = qobject_cast<QPieSeries*>(serie))
      for (QPieSlice* part : camembert->slices()) out.push_back(part->isLabelVisible() ? S(part->label()) : "");
  if (type_ != gphPie) {
    out.assign(static_cast<size_t>(NumPoints()), std::string());
    for (const auto& [point, texte] : textes_)
      if (point >= 1 && point <= NumPoints()) out[static_cast<size_t>(point - 1)] = S(texte->text());
  }
  return out;
}

std::vector<std::string> Graph::DrawnValueLabels() const {
  std::vector<std::string> out;
  for (const auto& [valeur, texte] : valeurs_) out.push_back(S(texte->text()));
  return out;
}

std::pair<double, double> Graph::DrawnRange() const {
  for (QAbstractAxis* axe : view_->chart()->axes(Qt::Vertical))
    if (auto* valeurs = qobject_cast<QValueAxis*>(axe)) return {valeurs->min(), valeurs->max()};
  return {0, 0};
}

std::vector<std::string> Graph::DrawnLegends() const {
  std::vector<std::string> out;
  if (type_ == gphPie) return out;
  for (QAbstractSeries* serie : view_->chart()->series()) {
    if (auto* barres = qobject_cast<QAbstractBarSeries*>(serie)) {
      for (QBarSet* s : barres->barSets()) out.push_back(S(s->label()));
    } else {
      out.push_back(S(serie->name()));
    }
  }
  return out;
}

// The chart laid out at the control's size, as the events would lay it out
// before it shows.
void Graph::Disposer() const {
  if (view_->testAttribute(Qt::WA_PendingResizeEvent)) {
    QResizeEvent redimension(view_->size(), QSize());
    QCoreApplication::sendEvent(view_, &redimension);
    view_->setAttribute(Qt::WA_PendingResizeEvent, false);
  }
  // A view not shown yet has not sized its chart.
  if (!view_->isVisible()) {
    view_->scene()->setSceneRect(QRectF(QPointF(0, 0), QSizeF(view_->size())));
    view_->chart()->setGeometry(QRectF(QPointF(0, 0), QSizeF(view_->size())));
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QImage Graph::ChartImage() const {
  Disposer();
  return view_->grab().toImage();
}

// On one page, under the chart's title (the title above it, else the one
// below), in the whole of the rest of the printable area: the chart is laid
// out once in that area's shape (on a portrait page it takes the page's
// height, not a third of it), then given back its size on screen.
void Graph::Print() const {
  PrinterSurface& imprimante = Printer();
  const QSize taille = view_->size();
  if (taille.isEmpty()) return;
  Disposer();
  const std::string titre = !GraphTitle().empty() ? GraphTitle() : BottomTitle();
  double haut = 0;
  if (!titre.empty()) {
    const SurfaceFont police = imprimante.Font();
    imprimante.SetFontName("Arial");
    imprimante.SetFontSize(14);
    imprimante.SetFontBold(true);
    imprimante.SetFontItalic(false);
    imprimante.SetFontUnderline(false);
    imprimante.SetCurrentX(std::max(0.0, (imprimante.ScaleWidth() - imprimante.TextWidth(titre)) / 2));
    imprimante.SetCurrentY(0);
    imprimante.Print(titre);
    haut = imprimante.CurrentY() + imprimante.TextHeight(titre) / 2;
    imprimante.SetFontName(police.name);
    imprimante.SetFontSize(police.size);
    imprimante.SetFontBold(police.bold);
    imprimante.SetFontItalic(police.italic);
    imprimante.SetFontUnderline(police.underline);
  }
  const double largeur = imprimante.ScaleWidth(), hauteur = imprimante.ScaleHeight() - haut;
  // The chart's width on screen, its height in the page's proportion (within
  // reason for a page of unusual shape).
  const double proportion = largeur > 0 && hauteur > 0 ? std::clamp(hauteur / largeur, 0.25, 4.0) : 1.0;
  const QSizeF page(taille.width(), std::round(taille.width() * proportion));
  // Fine enough for print, without a picture of hundreds of megabytes.
  const double finesse = std::min(4.0, 4000.0 / std::max(page.width(), page.height()));
  QImage image((page * finesse).toSize(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QChart* chart = view_->chart();
  const QRectF geometrie = chart->geometry();
  chart->setGeometry(QRectF(QPointF(0, 0), page));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  {
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    view_->scene()->render(&peintre, QRectF(QPointF(0, 0), QSizeF(image.size())), QRectF(QPointF(0, 0), page));
  }
  chart->setGeometry(geometrie);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const double echelle = std::min(largeur / page.width(), hauteur / page.height());
  const double w = page.width() * echelle, h = page.height() * echelle;
  imprimante.PaintPicture(image, (largeur - w) / 2, titre.empty() ? (hauteur - h) / 2 : haut, w, h);
  imprimante.EndDoc();
}

}  // namespace vb
