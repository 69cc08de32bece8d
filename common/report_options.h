// The report options: what the last validated print option window chose,
// read by the back-end called next (the printed sheets and lists, the RTF
// and HTML writers, the chart engine, the ancestor and descendant walks).
// They start at zero or empty, last for the whole run and are never saved.
#pragma once

#include <cstdint>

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
// whole-base site.
extern int16_t ModeSite;
// The person the report is about: set by the report chooser's person
// chooser; the ancestor and descendant list windows copy their root into it.
extern int32_t PersonneRapport;
