// The printed event list as the event windows will start it, until they
// have their print button: over a copy of a base (three documents and a long
// comment added to the birth of person 7), the list and sheet print options
// window, with the participants' and documents' sheets ticked, then, for a
// printed output, every event of the base in date order.
// Usage: liste_evenements <base.tv2> <out.pdf> [capture.png]
// With a capture, the window opens on "Fiches partielles" without the links
// and the siblings; after a moment the screen is saved to the capture, and
// "Fichier PDF" is chosen and the window validated as a user would.
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <string>

#include "base/base_file.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/report_options.h"
#include "platform/cp1252.h"
#include "platform/draw/printer.h"
#include "reports/print/r1fiche.h"
#include "tools/copie_base.h"
#include "ui/reports/frm_printer1.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: liste_evenements <base.tv2> <out.pdf> [capture.png]\n");
    return 2;
  }
  QApplication application(argc, argv);
  const std::string sortie = argv[2];
  const std::string capture = argc == 4 ? argv[3] : "";
  const std::string copie = sortie + ".tv2";
  if (!Ouvrir_CopieBase(argv[1], copie)) return 1;
  Ajouter_DocumentsEvenement(Evenement_Personne(7, 1));

  const bool valide = Demander_OptionsImpression([&](FrmPrinter1& f) {
    // As the event windows prepare it.
    f.Chx_Conjoint.SetVisible(false);
    f.Chx_Evt.SetValue(vb::vbChecked);
    f.Chx_Doc.SetValue(vb::vbChecked);
    if (capture.empty()) return;
    f.Chx_Liste(2).SetValue(true);
    f.Chx_Données(4).SetValue(vb::vbUnchecked);
    f.Chx_Données(7).SetValue(vb::vbUnchecked);
    QTimer::singleShot(1500, [&f, &capture] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(capture));
      for (int i = 0; i < f.CboImprimante.ListCount(); ++i)
        if (f.CboImprimante.List(i) == vb::PdfPrinterName()) f.CboImprimante.SetListIndex(i);
      f.MnuValider.Choose();
    });
  });
  if (valide && SortieRtf == 0 && SortieHtml == 0) {
    vb::Printer().SetOutputFile(sortie);
    std::string liste;
    for (int32_t i = 1; i <= NombreEvenements; ++i) liste += Coder_NumeroListe(Evenement_Trie(i));
    Impression_ListeEvenements(liste, NomPolice);
    Terminer_Impression();
  } else if (valide) {
    std::fprintf(stderr, "liste_evenements: only the printed output is made here\n");
  }
  Fermer_CopieBase(copie);
  return 0;
}
