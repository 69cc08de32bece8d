// The display list of a printed chart: the flat list of boxes, lines and
// texts that the chart layouts write and that the renderer and the preview
// replay page by page. It is the text file <DossierTravail>/<NomBase>.tvp,
// Windows-1252, one record a line ended by CR LF, fields joined by "," with
// no blank, texts in straight double quotes, integers in plain decimal and
// the font size in its shortest decimal form with "." ("8", "7.5"):
//
//   header   FeuilletsVerticaux,FeuilletsHorizontaux,HauteurGraphe,LargeurGraphe
//   "C",X,Y,DemiLargeur,DemiHauteur,Epaisseur,Couleur
//            a box centred on (X, Y); Couleur its fill in a colour chart
//            (red in the low byte), -1 in black and white
//   "L",X1,Y1,X2,Y2,Couleur
//            Couleur -1: a black line; any other value, 0 included: the
//            rectangle of corners (X1, Y1) and (X2, Y2) filled with it
//   "T","Texte",X,Y,Taille
//            a text whose top left corner is (X, Y), Taille in points; a "#"
//            inside it starts a new line when replayed
//
// Coordinates are twips of the whole chart (origin at its top left, Y down),
// measured on the printer in the chart font NomPolice. Records are drawn in
// the order written, a later one over an earlier one.
//
// A chart starts by setting NbEnregistrements to 0; the first record written
// then creates the file (emptying an older one) and writes the header with
// the four values as they stand, so they must be final by then. The file
// stays open while records are appended; a reader calls
// Fermer_ListeAffichage before it reads NomFichier.
#pragma once

#include <cstdint>
#include <string>

namespace R_GRAPHE {

// Records written to the current list; 0: no list is open, the next record
// opens one. 32-bit, so a chart of any size keeps a true count.
extern int32_t NbEnregistrements;
// The centre of the last box written by Ajouter_Case: Ecrire_TexteCase
// places a box's texts from it, so a box is written before its texts.
extern int32_t CentreCaseX, CentreCaseY;
// The path of the list, set when it is opened.
extern std::string NomFichier;

// One "C" record; also stores X and Y into CentreCaseX and CentreCaseY.
void Ajouter_Case(const int32_t& X, const int32_t& Y, const int32_t& DemiLargeur, const int32_t& DemiHauteur,
                  const int16_t& Epaisseur, const int32_t& Couleur);
// One "L" record.
void Ajouter_Ligne(const int32_t& X1, const int32_t& Y1, const int32_t& X2, const int32_t& Y2,
                   const int32_t& Couleur);
// One "T" record of a copy of Texte in which every straight double quote
// becomes the closing quote "”" and every line break (CR LF, CR or LF) a
// "#", so that a record never spans two lines; the caller's text is
// unchanged.
void Ajouter_Texte(const std::string& Texte, const int32_t& X, const int32_t& Y, const float& Taille);

// Closes the list's file, which flushes it (nothing when it is not open);
// NbEnregistrements is left as it is, for the reader.
void Fermer_ListeAffichage();
// Closes the list and deletes its file (a chart stopped or failed, or one
// printed); NbEnregistrements is left as it is.
void Supprimer_ListeAffichage();

}  // namespace R_GRAPHE
