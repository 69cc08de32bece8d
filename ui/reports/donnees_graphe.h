// What the report window and the chart print options window share about the
// chart options: the list of the one further data item of the boxes, and the
// check of a sheet count typed by the user.
#pragma once

#include <string>

namespace vb {
class ListBox;
class TextBox;
}  // namespace vb

// Entry 0 the spouses (message 579), then entry n the label of keyword
// definition n without its marker, for n from 1 to NombreMotsCles.
void Remplir_ListeDonnees(vb::ListBox& liste);

// The marker of the data item of entry `index` of that list: "#" for the
// spouses, "" for no entry (-1), else the marker of keyword definition n.
std::string Marque_Donnee(int index);

// A sheet-count box: entering it selects its whole text; leaving it, an empty
// box gets "1", and a text whose numeric value is 0 is told by message 586
// and left as it is. Other values pass, negative ones too (the chart computes
// a count below 1 itself).
void Brancher_Feuillets(vb::TextBox& boite);
