// Checks of the HTML pages the writers produce, for the tests of every HTML
// output: tidy's report on a page, the links of a site, and the DOM that a
// headless chromium builds of a page (a launch costs seconds: keep them few).
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// tidy's warnings and errors on a page (Windows-1252), one per line, with
// the line and column left out ("<a> escaping malformed URI reference").
std::vector<std::string> Avertissements_Tidy(const std::string& page);
// The warnings that no page may give: a missing trailing quote mark, an
// unescaped "&", a malformed URI, illegal characters in a URI, a missing
// </table>, a heading left open (the rest of the page would be a heading),
// or a proprietary attribute other than COLS.
std::vector<std::string> Fautes_Tidy(const std::string& page);

// The site checker: every relative HREF and SRC of the pages names a file
// of `fichiers` (paths beside the page, "%XX" decoded), and its "#"
// fragment a NAME of that file. Gives one line per broken link.
std::vector<std::string> Liens_Casses(const std::vector<std::string>& pages, const std::vector<std::string>& fichiers);

// The DOM of a page as headless chromium builds it (UTF-8), "" when
// chromium cannot be run.
std::string Dom_Chromium(const std::string& page);
// The value of a JavaScript expression in a page as headless chromium shows
// it, the page's style sheets applied (a copy of the page beside it runs the
// expression once loaded); "" when chromium cannot be run. For instance
// "getComputedStyle(document.body).backgroundColor" gives "rgb(0, 255, 255)".
std::string Calcul_Chromium(const std::string& page, const std::string& expression);
// A PNG screenshot of a page, at the given size; false when it failed.
bool Capture_Chromium(const std::string& page, const std::string& png, int largeur = 1200, int hauteur = 900);

}  // namespace testing_support
