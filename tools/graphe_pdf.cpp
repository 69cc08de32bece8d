// Prints the box charts of a person into PDF files, to look at them: the
// person's chart and the chart of its first union, in the four orientations,
// plain, detailed, in colour and with the union lines of the marker "#"
// (with their notes), on an A4 landscape page over the automatic mosaic.
// Usage: graphe_pdf <base.tv2> <person number> <ancestor generations>
//                   <descendant generations> <folder>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/index.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "charts/graphes.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: graphe_pdf <base.tv2> <person> <ancestor gen.> <descendant gen.> <folder>\n");
    return 2;
  }
  // The printer measures and draws with Qt's fonts.
  QGuiApplication application(argc, argv);
  const std::string dossier = argv[5];
  InstallRecordLayer(&Tv2RecordLayer());
  CheminBase = argv[1];
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  if (!Ouvrir_Catalogue(vb::ProgramFolder() + "/Français.mes") || !Ouvrir_Base()) {
    std::fprintf(stderr, "graphe_pdf: cannot open the catalogue or the base\n");
    return 1;
  }
  // The settings, then the base's own: the frame colours of the boxes.
  Lire_Reglages();
  Lire_ReglagesBase(CheminBase);
  DossierTravail = dossier;
  NomBase = "Graphe";
  const int32_t personne = std::atoi(argv[2]);
  const int32_t ascendants = std::atoi(argv[3]), descendants = std::atoi(argv[4]);
  const int32_t mariage = Union_Personne(personne, 1);
  NomPolice = "DejaVu Sans";
  TaillePoliceMaxi = 12;
  ImprDates = 1;
  const struct {
    const char* nom;
    int16_t detaille, couleurs;
    const char* marque;
  } variantes[] = {{"simple", 0, 0, ""}, {"detaille", 1, 0, ""}, {"couleurs", 0, 1, ""}, {"diese", 0, 0, "#"}};
  for (const bool couple : {false, true}) {
    if (couple && mariage == 0) break;
    for (const auto& v : variantes) {
      for (int16_t o = 0; o <= 3; ++o) {
        GrapheDetaille = v.detaille;
        ImprCouleurs = v.couleurs;
        MarqueDonnee = v.marque;
        OrientationGraphe = o;
        FeuilletsVerticaux = FeuilletsHorizontaux = 99;
        Apercu = 0;
        vb::SetPrinter({vb::PdfPrinterName(), vb::vbPRORLandscape, vb::vbPRPSA4});
        const std::string pdf = vb::JoinPath(
            dossier, std::string(couple ? "couple" : "personne") + "-" + v.nom + "-" + std::to_string(o) + ".pdf");
        vb::Printer().SetOutputFile(pdf);
        if (couple)
          R_GRAPHE::Graphe_Couple(mariage, ascendants, descendants);
        else
          R_GRAPHE::Graphe_Personne(personne, ascendants, descendants);
        SurfaceImpression().EndDoc();
        std::printf("%s: %d x %d sheets\n", pdf.c_str(), FeuilletsVerticaux, FeuilletsHorizontaux);
      }
    }
  }
  return 0;
}
