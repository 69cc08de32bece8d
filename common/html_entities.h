// HTML named entities: the escaping of texts written into pages and into
// GEDCOM files in the HTML character set, and its reader.
#pragma once

#include <string>
#include <string_view>

// "&", "<", ">", "©" and the Latin-1 letters as named entities ("ö" is
// written "&otilde;"; "Ï", "õ", "×", "÷" are copied).
std::string Cnvt_Html(std::string_view texte);
// The escaping of the program's HTML pages: Cnvt_Html's table, with "ö"
// written "&ouml;" so that browsers show it as it is, and a control
// character other than TAB, LF and CR (DEL included) written as a blank.
std::string Cnvt_HtmlPage(std::string_view texte);
// Appends Cnvt_HtmlPage(texte) to `sortie`.
void Ajouter_HtmlPage(std::string& sortie, std::string_view texte);
// A text for an attribute value between double quotes in a page:
// Cnvt_HtmlPage with '"' written "&quot;".
std::string Cnvt_HtmlAttribut(std::string_view texte);
// A file path (Windows-1252) as a URL path for SRC or HREF: its UTF-8 bytes,
// every byte but the letters, digits and "-._~/" written %XX (upper-case
// hexadecimal), so that blanks, "#", "?", "%", ":" or '"' neither cut the
// address nor end the attribute.
std::string Url_Fichier(std::string_view chemin);
// An e-mail address for "mailto:": as Url_Fichier, "@" kept.
std::string Url_Mail(std::string_view adresse);
// The entities of the reader's table back to their characters; what one
// replacement produces is never read again as part of an entity.
std::string Decoder_EntitesHtml(std::string_view texte);
