// The family chart's canvas with as many boxes as a drawing can load (box
// indexes stop at 32767; a deeper chart takes the drawing's failure path),
// spread over the largest zoomed canvas: loading the boxes, repainting a
// window's worth of it, and finding the box under the mouse.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <memory>

#include "bench/grande_base.h"
#include "platform/draw/surface.h"
#include "platform/ui/form.h"
#include "ui/main/chart_canvas.h"
#include "ui/main/chart_layout.h"

namespace {

constexpr int kCases = 32768;  // boxes 0 to 32767
constexpr int kCote = 32000;  // pixels

// A window with its canvas and the boxes of a full chart, each with its
// relief and bar drawn, in 64 columns of 512 rows.
struct Graphique {
  vb::Form fenetre{"FrmDébut", false};
  CadreFamille cadre{fenetre, "Cadre"};
  vb::ControlArray<CaseFamille> cases{fenetre, "Circle1"};

  Graphique() {
    cadre.Move(0, 0, kCote * 15.0, kCote * 15.0);
    cadre.Surface().SetScaleMode(vb::vbPixels);
    cases.Add(0).SetContainer(&cadre);
    for (int i = 1; i < kCases; ++i) cases.Load(i);
    for (int i = 0; i < kCases; ++i) {
      const int x = (i / 512) * 500, y = (i % 512) * 62;
      CaseFamille& c = cases(i);
      c.SetCaption("Jean-Baptiste MARTIN");
      c.SetBackColor(vb::RGB(0, 255, 255));
      c.Move(x * 15.0, y * 15.0, 120 * 15.0, 40 * 15.0);
      Dessiner_ReliefCase(cadre.Surface(), x, y, 120, 40, vb::RGB(191, 255, 128), vb::RGB(127, 255, 0),
                          vb::RGB(64, 128, 0));
      Dessiner_Barre(cadre.Surface(), x + 114, y + 40, 22, vb::RGB(127, 255, 0), vb::RGB(64, 128, 0));
      c.SetVisible(true);
    }
  }
};

Graphique& LeGraphique() {
  grande_base::Application();
  static Graphique* g = new Graphique();
  return *g;
}

void BM_ChargerCases(benchmark::State& state) {
  grande_base::Application();
  for (auto _ : state) {
    auto g = std::make_unique<Graphique>();
    benchmark::DoNotOptimize(g.get());
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_ChargerCases)->Unit(benchmark::kMillisecond)->Iterations(1);

// Closing the window: the boxes go with it.
void BM_DechargerCases(benchmark::State& state) {
  grande_base::Application();
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Graphique>();
    state.ResumeTiming();
    g.reset();
  }
  state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_DechargerCases)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RepeindreUneFenetre(benchmark::State& state) {
  Graphique& g = LeGraphique();
  QImage image(1280, 800, QImage::Format_RGB32);
  const QRect zone(16000, 16000, 1280, 800);
  for (auto _ : state) {
    QPainter p(&image);
    p.translate(-zone.topLeft());
    g.cadre.Paint(p, zone);
  }
}
BENCHMARK(BM_RepeindreUneFenetre)->Unit(benchmark::kMillisecond);

void BM_CaseSousLaSouris(benchmark::State& state) {
  Graphique& g = LeGraphique();
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.cadre.CaseEn(x % kCote, (x * 7) % kCote));
    x += 977;
  }
}
BENCHMARK(BM_CaseSousLaSouris)->Unit(benchmark::kMicrosecond);

}  // namespace
