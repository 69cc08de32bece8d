// The whole open base as one HTML site in the site folder (Dossier_Site,
// r_html.h), written in this order:
//  - for each indexed keyword i: k<i>.htm, its values with their number of
//    persons, and for its j-th value k<i>_<j>.htm, the persons that carry it
//    (continued in k<i>_<j>_1.htm ... past 50000 bytes);
//  - a page per person, event and document, in their orders (i<N>.htm,
//    e<N>.htm, d<N>.htm);
//  - index.htm, the list of the keywords (the title document first);
//  - Telvora.css and homepage.htm, the frame set: index.htm (frame K) over
//    a keyword's values (R) over a value's persons (I), beside the main
//    frame M.
// A long job of the main window: the execution frame is shown from the
// start to the end of index.htm, and its cancel button stops the job, which
// leaves the pages written so far; a stop during the keyword pages leaves
// no index.htm, style sheet or homepage.htm.
#pragma once

#include <string>

enum class FinSite {
  Ecrit,   // the site is complete; CheminSortie is its homepage.htm
  Arrete,  // stopped by the user
  Echec,   // a page could not be written (the user has been told)
};

// Writes the site. Sets the eight data items of the person sheet to 1 and
// ModeSite to 2, then 3, which stays after the job. `titre` is the title of
// homepage.htm (the base's title or name).
FinSite HTM_Site(const std::string& titre);
