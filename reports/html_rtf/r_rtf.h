// The frame of every RTF document: the output file #88, the document head,
// the page header and footer, the character escaping and the marks that
// keep an event or document sheet from being written twice in a document.
// Documents are RTF 1 text in the Windows ANSI code page, lines ended by
// CR LF: one font (number 0), one colour, A4 paper, a header with the
// banner, the date and the report title in a box, a footer with the page
// number.
//
// One document at a time, in this order:
//  1. the caller sets the report options and CheminSortie and opens #88
//     (Rtf88().Open(CheminSortie));
//  2. RTF_EnteteDocument(font), then RTF_EntetePage(title) or a page
//     header of the writer's own;
//  3. the body: sheets (reports/html_rtf/rtf_fiches.h, rtf_personne.h),
//     list lines, tables, paragraphs, each closing the groups it opens;
//  4. RTF_FinDocument: the "}" that closes the document, and #88 closed.
//     A document stopped by the user gets no closing "}".
// A file that cannot be created or written raises the run-time file error.
#pragma once

#include <string>

#include "platform/files.h"

// #88, the RTF document being written.
vb::TextWriter& Rtf88();

// The text escaped for RTF, character by character (Windows-1252 codes):
// 128 and above and 22 to 29 as "\'hh" (upper-case digits), TAB as
// "\tab \plain \f0\fs16 ", "{", "}", "\" and the codes 30 and 31 after a
// backslash, any other character (CR and LF included) unchanged.
std::string Cnvt_Rtf(const std::string& texte);

// The document head on #88 (the "{\rtf1" group is left open): font table
// of the one font `police` (written as it stands), colour table, the
// header, footer and Normal styles, A4 paper; then RTF_InitMarques.
void RTF_EnteteDocument(const std::string& police);
// The page header (banner and message 570 with a date field, then `titre`
// centred in bold in a box) and the page footer ("Page " and the page
// number), written once right after the head.
void RTF_EntetePage(const std::string& titre);
// The line "}" that closes the document, then #88 closed.
void RTF_FinDocument();

// ---- marks (one document at a time) ----

// One character per record number from 0 to the highest in use; '1' marks
// (shared helpers: Marquer_Htm and Marque_Htm, reports/html_rtf/r_html.h).
//  MarquesEvenementsRtf: the event's sheet is written in this document;
//  MarquesDocumentsRtf: the document's sheet is written, or (event lists)
//    it is to be written at the end;
//  MarquesPersonnesRtf: the person takes part in a listed event (sized by
//    the event-list driver).
extern std::string MarquesEvenementsRtf, MarquesDocumentsRtf, MarquesPersonnesRtf;
// Sizes MarquesEvenementsRtf afresh, all unmarked, when FichesEvenements is
// set, and MarquesDocumentsRtf when FichesDocuments is set; an array whose
// option is not set keeps what it held.
void RTF_InitMarques();
