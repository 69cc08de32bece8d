// HTML named entities: the escaping of texts written into pages and into
// GEDCOM files in the HTML character set, and its reader.
#pragma once

#include <string>
#include <string_view>

// "&", "<", ">", "©" and the Latin-1 letters as named entities ("ö" is
// written "&otilde;"; "Ï", "õ", "×", "÷" are copied).
std::string Cnvt_Html(std::string_view texte);
// The escaping of the program's HTML pages: Cnvt_Html's table, with "ö"
// written "&ouml;" so that browsers show it as it is.
std::string Cnvt_HtmlPage(std::string_view texte);
// The entities of the reader's table back to their characters; what one
// replacement produces is never read again as part of an entity.
std::string Decoder_EntitesHtml(std::string_view texte);
