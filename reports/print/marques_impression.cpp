/*
 * Sizes each mark string so that a record number is its own index, which lets marking check bounds
 * against the string alone.
 */
#include "reports/print/marques_impression.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/keywords.h"
#include "common/report_options.h"

std::string MarquesEvenementsImpr;
std::string MarquesDocumentsImpr;
std::vector<std::string> MarqueursMotsClesImpr;

void Impression_InitMarques() {
  if (FichesEvenements == 1)
    MarquesEvenementsImpr.assign(static_cast<size_t>(std::max<int32_t>(NumeroMaxEvenement, 0)) + 1, ' ');
  if (FichesDocuments == 1)
    MarquesDocumentsImpr.assign(static_cast<size_t>(std::max<int32_t>(NumeroMaxDocument, 0)) + 1, ' ');
  MarqueursMotsClesImpr.assign(1, "");
  // Pushed in order after element 0, so position stays equal to k.
  for (int16_t k = 1; k <= NombreMotsCles; ++k) MarqueursMotsClesImpr.push_back(Lire_Indice(k).substr(0, 1));
}

void Marquer_Impression(std::string& marques, int32_t numero) {
  // With four characters, 3 is marked while 0 and 4 are ignored.
  if (numero >= 1 && static_cast<size_t>(numero) < marques.size()) marques[static_cast<size_t>(numero)] = '1';
}
