// The chart print options window as the tree viewer's print command will
// show it, until the viewer has that command: over a copy of a base, the
// window loaded, two sheet counts proposed, the window shown modally; then
// the options written, or the cancellation, on the terminal.
// Usage: options_graphe <base.tv2> [capture.png]
// With a capture, the first keyword of the base is chosen in the data item
// list; after a moment the screen is saved to the capture and the window is
// validated as a user would.
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <string>

#include "base/index.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "platform/ui/guard.h"
#include "tools/copie_base.h"
#include "ui/reports/frm_printer.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: options_graphe <base.tv2> [capture.png]\n");
    return 2;
  }
  vb::GuardedApplication application(argc, argv);
  const std::string capture = argc == 3 ? argv[2] : "";
  const std::string copie = capture.empty() ? std::string("options_graphe.tv2") : capture + ".tv2";
  if (!Ouvrir_CopieBase(argv[1], copie)) return 1;

  const bool valide = Demander_OptionsGraphe([&](FrmPrinter& f) {
    // The viewer's own proposals.
    f.TxHorizon.SetText("2");
    f.TxVertical.SetText("3");
    if (capture.empty()) return;
    if (f.LstMotClé.ListCount() > 1) f.LstMotClé.SetListIndex(1);
    QTimer::singleShot(1500, [&f, &capture] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(capture));
      f.MnuValider.Choose();
    });
  });
  if (valide)
    std::printf("feuillets %d x %d, taille %d, police \"%s\", dates %d, couleurs %d, apercu %d, donnee \"%s\"\n",
                FeuilletsHorizontaux, FeuilletsVerticaux, TaillePoliceMaxi, NomPolice.c_str(), ImprDates,
                ImprCouleurs, Apercu, MarqueDonnee.c_str());
  else
    std::printf("annule\n");
  Fermer_CopieBase(copie);
  return 0;
}
