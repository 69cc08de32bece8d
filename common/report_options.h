// The report options: what the last validated print option window chose,
// read by the back-end called next (the printed sheets and lists, the RTF
// and HTML writers, the chart engine, the ancestor and descendant walks).
// They start at zero or empty, last for the whole run and are never saved.
#pragma once

#include <cstdint>
#include <string>

// 1: a person reached a second time in an ancestor or descendant walk is
// not walked again (0: every path is followed).
extern int16_t Implexe;
// The window whose computation the ancestor and descendant work files now
// hold (its handle, a number proper to each window; 0 none); a list window
// recomputes its list before its tree, print and statistics commands when
// it differs.
extern int32_t ProprietaireAscDesc;
// Form of an HTML output: 0 one file; 1 a report site (a folder with one
// page per record, an index and a home page); 2 and 3 the two stages of the
// whole-base site (2 while it writes the keyword pages, 3 while it writes
// the person pages; it stays 3 afterwards).
extern int16_t ModeSite;
// The person the report is about: set by the report chooser's person
// chooser; the ancestor and descendant list windows copy their root into it.
extern int32_t PersonneRapport;

// ---- output ----
// Numbers are 16-bit; a check box's value is 0 (cleared) or 1 (checked).

// -1: the report goes to an RTF file (written by the list and sheet print
// options window only: -1 for its RTF output, 0 for the others).
extern int16_t SortieRtf;
// -1: the report goes to HTML; SortieRtf and SortieHtml both 0: the printer
// (written by the list and sheet print options window only).
extern int16_t SortieHtml;
// Full path of the RTF or HTML file being written; the HTML writers move it
// along the index parts and, for a site, to its home page at the end.
extern std::string CheminSortie;

// ---- content of sheets and lists ----

// 1: a quick list, one line per record, in place of full sheets.
extern int16_t ListeRapide;
// What a person sheet shows (0 or 1): the parents, the children, the spouses
// and unions, the person's text, the links to other persons, the documents,
// the events, the brothers and sisters. A complete-sheets validation sets all
// eight to 1; a quick-list validation leaves them as they were.
extern int16_t ImprParents, ImprEnfants, ImprConjoints, ImprTexte, ImprLiens, ImprDocuments,
    ImprEvenements, ImprFratrie;
// 1: the sheets of the spouses are given too.
extern int16_t FichesConjoints;
// 1: the sheets of the events (documents) met in the report come at its end.
extern int16_t FichesEvenements, FichesDocuments;
// 1: a person with unions gets the couple sheets of its unions in place of
// its person sheet.
extern int16_t FichesCouples;
// Font of the printed, RTF and HTML outputs, of the charts and of the chart
// preview (Windows-1252); a print option window gives an empty one its
// default when it loads.
extern std::string NomPolice;

// ---- charts and tables ----

// Largest font size, in whole points, of the text in chart boxes.
extern int16_t TaillePoliceMaxi;
// Sheets down and across over which a chart is spread; 99: the chart driver
// computes the number and writes it back here.
extern int16_t FeuilletsVerticaux, FeuilletsHorizontaux;
// 1: dates are printed in chart boxes and table cells.
extern int16_t ImprDates;
// 1: the detailed chart (the detailed box content of charts and tables).
extern int16_t GrapheDetaille;
// 1: the chart is drawn in colour.
extern int16_t ImprCouleurs;
// Not 0: a chart is shown in the chart preview window instead of being
// printed (the report chooser writes -1, the chart print options window 1).
extern int16_t Apercu;
// The further data item of chart boxes and table cells is MarqueDonnee
// (base/index.h): "" none, "#" the person's unions, another character the
// marker of a keyword definition.

// The chart choices of the report chooser, written by its report command
// when it runs (the chart engine and the HTML tables read them here):
// 0 ancestors left and descendants right, 1 the mirror, 2 ancestors above
// and descendants below, 3 the mirror.
extern int16_t OrientationGraphe;
// True: the chart is a couple's (its report kind "couple").
extern bool GrapheCouple;
// 1: an ancestor already collected is not walked again in the chart.
extern int16_t GrapheSansImplexe;
// The symbols written before birth, marriage and death data in chart boxes
// and table cells (Windows-1252); until a report sets them, the report
// chooser's own: "º" (186), "×" (215), "†" (134).
extern std::string AbreviationNaissance, AbreviationMariage, AbreviationDeces;
