// The page of a box chart and what every chart writes besides its boxes:
// the drawing sized as a mosaic of printer sheets with its frame, the data
// word and the union line under a box's name, the notes block of the
// persons who have several unions, and the hand-off of the finished list
// to the preview window.
//
// Sizes are measured on the job's surface (SurfaceImpression()), SW x SH
// being its printable width and height in twips. Whole values are rounded
// to the nearest, halves to even.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace R_GRAPHE {

// Starts a chart, after the sheet counts are final and before any record:
// the next record opens a new display list; the drawing is
// FeuilletsVerticaux x FeuilletsHorizontaux sheets that each add 15/16 of a
// page (neighbours overlap by 1/16), the usable size an eighth of a page
// less; the surface takes the font NomPolice, transparent fill of colour 0;
// the frame (left, top, bottom, right) stands SW/20 and SH/20 inside the
// drawing, its first line writing the list's header; LargeurCase gets a
// first value (SW/6 + SW/16) and the notes are emptied.
void Preparer_Graphe();

// The data word of a person for the marker MarqueDonnee: what follows the
// first occurrence of the marker in the person's whole text (its text and
// those of its unions), up to a blank, a carriage return or the end; ""
// without text, marker or occurrence. Returned as stored (a blank of a
// value stays ".").
std::string Extraire_Donnee(const int32_t& personne);

// Whether union m has a place, a day and month or a year: the charts then
// write its date and place (DateLieu_Mariage, base/marriages.h), with the
// year trimmed in the union line and the notes, untrimmed under a root.
bool Union_Datee(const int32_t& m);

// The union line of a box under the name (MarqueDonnee "#"):
//   - no union: "";
//   - one union: "×", its date and place and "#" when Union_Datee, then the
//     spouse's name (Nom_DatesVie with ImprDates, else Nom_Personne);
//   - several: the next note number NumeroRenvoi in parentheses, the
//     unions going to TexteRenvois as one note: "(n)", then for each union
//     k (at most 200), when dated, TAB "×" date and place LF TAB, and TAB
//     letter(k) "-" spouse; each union's text is wrapped at its last blanks
//     until it is narrower than LargeurCase at 0.6 x TaillePoliceMaxi (the
//     surface is left at that size), and ends with LF TAB, the cut-off rest
//     following as TAB rest LF TAB.
std::string Libelle_Unions(const int32_t& personne);

// Ends the notes of a chart: HauteurGraphe = hauteur; when there are notes,
// they are written as one text record at the left edge, its foot SH/16
// above the bottom of the drawing, its lines joined by "#", sized so that
// the block is about SW/16 + 0.9 x largeur wide (between 0.6 and 1 times
// TaillePoliceMaxi, measured from the family chart's size of the current
// layout). The notes are then emptied (a single tab, NumeroRenvoi 0).
void Ecrire_Renvois(const int32_t& largeur, const int32_t& hauteur);

// Shows the finished list in the preview window instead of printing it:
// hides the execution frame, yields once, then hands SensGraphe to the
// preview, which places itself over the main window's client area, comes
// to the front and reads the list.
void Afficher_Apercu();

// The preview window installs the hand-off when it is registered (an empty
// function takes it away); without it the preview cannot be offered.
using ApercuGraphe = std::function<void(const std::string& sensGraphe)>;
void Installer_Apercu(ApercuGraphe apercu);
bool Apercu_Disponible();

}  // namespace R_GRAPHE
