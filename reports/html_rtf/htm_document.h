// Documents in HTML output: a sheet inside a single page, a page of its own
// in a site (d<N>.htm, anchor "d<N>"), the closing list of the documents an
// output marked, and the conversion of the stored rich-text comments (of
// documents, events and persons) into HTML.
#pragma once

#include <cstdint>
#include <string>

// In a single page (ModeSite 0) the sheet of document n on #88 (a row of
// the quick-list table when ListeRapide is 1); in a site, HTM_PageDocument.
// A document without a record writes nothing.
void HTM_Document(const int32_t& n);
// In ModeSite 1 the document's index entry on #88 (after HTM_SuiteIndex);
// in every site mode its page d<n>.htm on #89, which becomes PremierePage
// when none is set yet. Its picture is copied into the site's "images"
// folder (images/d<n>.<ext>); one that cannot be read is named as text.
// A document without a record writes nothing.
void HTM_PageDocument(const int32_t& n);
// The sheets of the documents marked exactly '1', in the documents' title
// order.
void HTM_DocumentsMarques();

// True when the file name ends in jpg, gif, bmp, wmf or pcx (any case).
bool Est_ImageHtml(const std::string& fichier);
// The SRC of a picture: a web address as it stands; otherwise "\" turned
// into "/", a name with a drive letter as it stands, another relative name
// in the base's folder, then Url_Fichier.
std::string Source_ImageHtml(const std::string& fichier);

// The HTML of a stored comment, read through RichTextBox1 (which keeps it):
// bold, underline and italic as <B>, <U>, <I> opened and closed where they
// change (they may overlap); each paragraph with text starts with "<BR>"
// and its alignment tag (<LEFT>, <RIGHT>, <CENTER>; a justified one with
// "<BR>" only), which closes the one before; the first paragraph's tag also
// comes first of all; the last is closed after the text. Characters go
// through Cnvt_HtmlPage; fonts, sizes and colours are dropped.
std::string Convertir_RtfHtml(const std::string& rtf);
