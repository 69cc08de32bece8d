// The list output of the person and couple searches: the persons of a
// result to the printer, an RTF document or HTML, after the print options
// window, under the title made of a label and a text.
#pragma once

#include <string>

namespace recherche {

struct SortieRecherche {
  std::string liste;    // packed person numbers, in the order written
  std::string libelle;  // the keyword label of the title
  std::string texte;    // the text sought
  // The marker of the search, by which the writers choose the data written
  // with each person; set just before they run, as other windows change
  // MarqueDonnee between a search and its output.
  std::string marque;
  std::string titreHtml;  // the title of the HTML page's head
  bool offrirHtml = true;  // question 569 after the HTML output
};

void Sortie_Recherche(const SortieRecherche& sortie);

}  // namespace recherche
