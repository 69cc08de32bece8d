// The frame of every HTML output, a single page or a site of linked pages:
// the four output files, the site folder, the page head and foot, the style
// sheet, the site index split into parts, the frame-set page homepage.htm
// and the marks that tell the sheet writers which records belong to the
// output. Pages are Windows-1252 text declared as iso-8859-1, lines ended
// by CR LF. Texts of the base go through Cnvt_HtmlPage (element content) or
// Cnvt_HtmlAttribut (attribute values), paths through Url_Fichier
// (common/html_entities.h).
//
// One report at a time, in this order:
//  1. the caller sets the report options and ModeSite, then calls
//     Preparer_SortieHtml (site folder, Telvora.css, CheminSortie);
//  2. the driver calls HTM_InitMarques, opens CheminSortie as Htm88(), sets
//     TitreRapport, shows the execution frame, marks the records, calls
//     HTM_EnteteIndex(TitreRapport), writes the sheets (in a site each page
//     writer calls HTM_SuiteIndex before its index entry), calls
//     HTM_PiedPage and closes Htm88();
//  3. the caller offers to show CheminSortie (message 569).
// A file that cannot be opened or written throws ErreurSortieHtml; the
// driver catches it and calls Abandonner_SortieHtml, which ends the output.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files.h"

// An output file of the frame: a text file written line by line, which
// counts the bytes written since it was opened. The lines go to the file
// in writes that end on multiples of 64 KB (vb::PieceWriter): a page of a
// site in one write.
class FichierHtml {
 public:
  // Creates or replaces the file; ErreurSortieHtml when it cannot.
  void Open(const std::string& chemin);
  // The line and CR LF; ErreurSortieHtml when it cannot be written.
  void Print(const std::string& ligne);
  // Part of a line, without CR LF.
  void Write(std::string_view texte);
  // Writes what is gathered and closes; ErreurSortieHtml when it cannot.
  void Close();
  // Writes what it can of what is gathered and closes, reporting nothing
  // (after an error or a stop).
  void Abandonner() { fichier_.Abandon(); }
  bool IsOpen() const { return fichier_.IsOpen(); }
  int64_t Octets() const { return octets_; }
  const std::string& Chemin() const { return chemin_; }

 private:
  vb::PieceWriter fichier_;
  std::string chemin_;
  int64_t octets_ = 0;
};

// A page or the style sheet could not be created or written.
class ErreurSortieHtml : public std::runtime_error {
 public:
  explicit ErreurSortieHtml(const std::string& chemin) : std::runtime_error(chemin), chemin_(chemin) {}
  const std::string& Chemin() const { return chemin_; }

 private:
  std::string chemin_;
};

// #86 homepage.htm, #87 Telvora.css, #88 the report page or the current
// index part, #89 one site page.
FichierHtml& Htm86();
FichierHtml& Htm87();
FichierHtml& Htm88();
FichierHtml& Htm89();

// Message of a page that could not be written ("&1" the file).
constexpr int32_t kMsgPageHtmlImpossible = 2950;

// Ends an output after ErreurSortieHtml: the four files closed, the
// execution frame hidden, then message kMsgPageHtmlImpossible naming the file.
void Abandonner_SortieHtml(const ErreurSortieHtml& erreur);
// How many outputs Abandonner_SortieHtml has ended so far: an output failed
// when the count after it differs from the count before it.
int32_t Sorties_HtmlAbandonnees();
// The four files closed as they stand, reporting nothing (any other error).
void Abandonner_PagesHtml();

// ---- module state (one report at a time) ----

// Title of the current report: TITLE of homepage.htm and of the index parts.
extern std::string TitreRapport;
// File name of the first site page of the report ("" none yet).
extern std::string PremierePage;
// Stem of the current index part ("index", "index_1" ...).
extern std::string NomIndex;
// Number of the current index part (0 the first).
extern int16_t NumeroPartieIndex;
// One character per record number (index 0 unused): '1' the record belongs
// to the output (its sheet is to be written), '2' its sheet was written;
// anything else unmarked.
extern std::string MarquesPersonnesHtm, MarquesEvenementsHtm, MarquesDocumentsHtm;

// ---- where an output goes ----

// The site folder: DossierTravail/NomBase, with its final "/".
std::string Dossier_Site();

// Makes the site folder when it is missing; false when it cannot.
bool Creer_DossierSite();

enum class PreparationHtml {
  Prete,          // the folder exists and Telvora.css is written
  DossierEchoue,  // the site folder could not be made (nothing written)
  StyleEchoue,    // Telvora.css could not be written
};
// Step 1 of an HTML report. In a site mode (ModeSite > 0) makes the site
// folder when missing, writes Telvora.css into it and sets CheminSortie to
// its index.htm; for a single page writes Telvora.css beside `fichierChoisi`
// and sets CheminSortie to it. CheminSortie is set in every case; the
// caller decides whether a failure ends its output. Shows no message.
PreparationHtml Preparer_SortieHtml(const std::string& fichierChoisi);

// ---- page head and foot ----

// Head of a report page on #88; in ModeSite 1 and 2 starts the site index
// (and writes the title document's page when the base has one).
void HTM_EnteteIndex(const std::string& titre);
// Head of a page on #88 without the quick-list table and the index
// heading; in ModeSite 2 an H2 title; in a site mode starts the index state
// under `nomIndex`.
void HTM_Entete(const std::string& titre, const std::string& nomIndex);
// Before an index entry: when #88 holds more than 50000 bytes, closes the
// part and opens the next one (index_1.htm, index_2.htm ...) as #88. In
// ModeSite 2 the page named NomIndex (k1_2) goes on in k1_2_1.htm,
// k1_2_2.htm ..., its entries' table closed and opened again.
void HTM_SuiteIndex();
// Foot of the page on #88 (not closed); in a site mode writes homepage.htm
// and sets CheminSortie to it. Releases the person marks.
void HTM_PiedPage();
// Writes the style element to #87 (opened by the caller) and closes it.
void HTM_FeuilleStyle();

// The META lines of a page head (Content-Type, AUTHOR when Auteur is set,
// KEYWORDS with `motsCles` in lower case), written to `f`.
void HTM_LignesMeta(FichierHtml& f, const std::string& motsCles);
// The same lines with Auteur as the keywords, as it stands (the site's
// index.htm and homepage.htm).
void HTM_LignesMetaAuteur(FichierHtml& f);
// The foot line "<CENTER>" + message 570 + today (Date_Jour,
// common/date_display.h), escaped.
std::string HTM_LigneImprime();
// The end of a page after its "<NOTE>" and links: the banner line, the
// HTM_LigneImprime line, "</NOTE>", "</BODY>", "</HTML>".
void HTM_FinNote(FichierHtml& f);
// The program banner, escaped (it links nowhere: the program has no address).
std::string HTM_Banniere();

// ---- marks ----

// The three mark arrays sized 0 .. NumeroMax of their kind, all unmarked.
void HTM_InitMarques();
// Marks '1' the person's first 200 events (when FichesEvenements is set) or
// documents (when FichesDocuments is set).
void HTM_MarquerEvenements(const int32_t& personne);
void HTM_MarquerDocuments(const int32_t& personne);
// Sets the mark of record n (nothing outside the array).
void Marquer_Htm(std::string& marques, int32_t n, char marque);
// The mark of record n (' ' outside the array).
char Marque_Htm(const std::string& marques, int32_t n);

// True when document n has a record: a document whose record is gone
// (lists may still name it) is never marked, listed or given a page.
bool Document_Existe(int32_t n);
