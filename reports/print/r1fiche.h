// The printed sheets: the page header every printed page starts with, the
// page layout the sheets share, the printed person, event and document
// sheets, the sheets of the records marked during a job, printed at its
// end, and the printed event list.
//
// A printed job draws on SurfaceImpression() (common/print_surface.h), in
// twips. Its driver sets PoliceImpression on the surface, sets
// TitreImpression (or calls Preparer_Impression), prints the first page's
// header with Impression_EntetePage(TitreImpression), then prints its sheets,
// which advance PositionLigne and turn pages themselves.
//
// Page geometry, with W x H the paper and SW x SH the printable area:
//   yHaut = H/30 (top margin), xG = W/30 (left edge of frames and titles),
//   xD = SW - W/30 (right edge of frames), yMax = SH - H/30 (bottom limit).
// Text sizes: 8 points for the header lines and the sheets' text blocks, 10
// for the page label, the sheets' title lines and the quick-list lines, 12
// for the page title. A frame is four black lines (left, right, top, bottom)
// of the line width the header leaves (3).
//
// Page turning: a sheet measures what it is about to print and, when it
// would pass yMax, moves whole to a new page (Tourner_PageSiBesoin). A block
// taller than the room of a fresh page is printed in parts, each up to yMax
// and framed, with a new page and its header before each next part
// (Imprimer_BlocCadre).
#pragma once

#include <cstdint>
#include <string>

// ---- state of the printed job, kept for the whole run --------------------------

// Vertical position (twips) of the top of the next line on the current page.
extern double PositionLigne;
// Font of the current job, set on the surface before the first header.
extern std::string PoliceImpression;
// Title of the current job, given to the first page header.
extern std::string TitreImpression;
// The last non-empty title given to Impression_EntetePage, printed on the
// pages that continue a job; never cleared.
extern std::string TitrePage;

// ---- page layout -------------------------------------------------------------------

constexpr double kPoliceBloc = 8;    // header lines, text blocks of the sheets
constexpr double kPoliceLigne = 10;  // page label, title lines, quick-list lines
constexpr double kPoliceTitre = 12;  // page title

struct GeometrieImpression {
  double W = 0, H = 0;    // paper
  double SW = 0, SH = 0;  // printable area
  double yHaut() const { return H / 30; }
  double xG() const { return W / 30; }
  double xD() const { return SW - W / 30; }
  double yMax() const { return SH - H / 30; }
};
// The geometry of the surface printed jobs draw on.
GeometrieImpression Geometrie_Impression();

// The frame from y1 to y2 between xG and xD.
void Cadre_Impression(double y1, double y2);

// The header of the current page (the caller has turned the page, except for
// the first): the banner and "<message 570>dd/mm/yyyy" at the top left, the
// page label "<message 744> <page>" at the top right (also shown at once in
// the execution frame's second line), the title centred in a box; an empty
// titre repeats TitrePage. Leaves PositionLigne one empty title line below
// the box, font size 8, line width 3, transparent text and fill.
void Impression_EntetePage(const std::string& titre);

// True from the first page header of a job until Terminer_Impression ends
// it: a report printed into a job already begun starts on a new page.
bool Impression_EnCours();

// TitreImpression := titre, then the marks of the job (Impression_InitMarques).
void Preparer_Impression(const std::string& titre);

// New page, then its header with an empty title, then font size 10.
void Nouvelle_PageImpression();
// The page-turning rule: a new page (Nouvelle_PageImpression) when
// PositionLigne + hauteur passes yMax and something was printed below the
// header of the current page. True when it turned the page.
bool Tourner_PageSiBesoin(double hauteur);

// Prints a text block (lines separated by LF) at x from PositionLigne in the
// font size in force, framed, and moves PositionLigne below it. What passes
// yMax goes to the next pages, cut between lines, each part framed.
void Imprimer_BlocCadre(const std::string& bloc, double x);

// The free-text wrapping of notes and comments, in the font size in force:
// `texte` is plain text whose paragraphs end with CR LF (text after the last
// CR LF is dropped); each paragraph is cut at blanks into lines no wider
// than W - TW(retrait) - W/10 (a longer word stands alone on its line), and
// each line becomes retrait, the line and LF (a paragraph's last line keeps
// its CR).
std::string Decouper_TexteLibre(const std::string& texte, const std::string& retrait);

// ---- the printed person sheet ------------------------------------------------------

// Prints person `personne` at PositionLigne: its quick-list line when
// ListeRapide is 1, else its sheet (the name with the caption lines, the
// framed data block, the framed notes). `lignes` holds caption lines, each
// ended by "#"; in the quick-list form an empty lignes becomes "#" (for the
// caller too). Turns the page when the sheet does not fit; marks the
// person's events and documents for the end of the job (FichesEvenements,
// FichesDocuments). Leaves the font size 8 after a sheet, 10 after a
// quick-list line.
void Impression_Personne(const int32_t& personne, std::string& lignes);

// The data block of the person sheet (the text Impression_Personne frames):
// sex, birth, death, names, keywords, reference numbers and the sections
// the data items ask for, ending with LF.
std::string Bloc_DonneesPersonne(const int32_t& personne);
// The notes block: the person's notes and those of its unions, plain text
// without keyword markers, wrapped; "" without notes or ImprTexte.
std::string Bloc_NotesPersonne(const int32_t& personne);

// ---- the printed couple sheet -------------------------------------------------------

// Prints union `mariage` at PositionLigne: its quick-list entry when
// ListeRapide is 1 (both spouses with their life years, the parts of
// `legende` ended by "#" from the middle of the page, the first on the
// wife's line; a legende without "#" shows none), else its sheet: the title
// "husband - wife" with the caption lines under it, the framed block of both
// spouses, the union and its children, the framed notes. A missing spouse
// is "?" in the title and the quick entry and has no block. An empty
// legende becomes "#". Turns the page when the sheet does not fit (a block
// taller than a page goes on in framed parts); marks both spouses' events
// and documents for the end of the job. Leaves the font size 8 after a
// sheet, 10 after a quick-list entry.
void Impression_Couple(const int32_t& mariage, std::string& legende);
// The framed block of the couple sheet: the husband's and the wife's data,
// then the union's date, keywords and children, ending with LF.
std::string Bloc_Couple(const int32_t& mariage);
// The notes block of the couple sheet: the husband's, the wife's and the
// union's notes under their headings, plain text without keyword markers,
// wrapped; "" without notes or ImprTexte.
std::string Bloc_NotesCouple(const int32_t& mariage);

// ---- the printed event and document sheets -------------------------------------------

// Prints event `evenement` at PositionLigne: its quick-list line when
// ListeRapide is 1 (type, label, then from the middle of the page the date
// "d/m/yyyy" and the place), else its sheet (the title line "type label",
// the framed detail block, the framed comment when there is one). An event
// without a known day (Jour_Connu) shows no weekday and no date. Turns the
// page when the sheet does not fit; marks nothing. Leaves the font size 8
// after a sheet, 10 after a quick-list line.
void Impression_Evenement(const int32_t& evenement);
// The same for document `document`: the quick-list line "title - type", then
// from the middle of the page the file name or address; the sheet's title
// line "title - type", its detail block (the file name or address) only when
// there is one, and its framed comment.
void Impression_Document(const int32_t& document);

// The detail block of the event sheet: the weekday, date and place line, the
// participants with their roles (at most 200), the documents with their
// types (at most 200); each line ends with LF.
std::string Bloc_DetailEvenement(const int32_t& evenement);
// The comment block of the event and document sheets from a stored comment:
// its plain text wrapped two tabs in, "" for an empty comment.
std::string Bloc_Commentaire(const std::string& commentaire);

// ---- the marked records, at the end of a job -----------------------------------------

// The sheets of the events marked in MarquesEvenementsImpr, in the event
// order (by date), each once; then the marks are released (empty). No stop
// test: once started it prints them all.
void Imprimer_EvenementsMarques();
// The same for MarquesDocumentsImpr, in the document order (by title).
void Imprimer_DocumentsMarques();
// The end of a job of person sheets: the marked events when FichesEvenements
// is 1, then the marked documents when FichesDocuments is 1.
void Imprimer_FichesMarquees();

// The end of a printed job started after a print options window: the
// document ended, then the printer the window found made current again
// (Selectionner_Imprimante). Ending a job that has already ended prints
// nothing more.
void Terminer_Impression();
// A stopped job: dropped, nothing of it printed, then the printer made
// current again as Terminer_Impression does.
void Abandonner_Impression();

// ---- the printed event list ----------------------------------------------------------

// One character per person number, 0 to NumeroMaxPersonne: '1' marks a
// person linked to an event of the last printed event list.
extern std::string MarquesPersonnes;

// The whole printed job of an event list: `liste` holds the event numbers
// (as the edition packs record numbers), `police` the job's font. The execution
// frame shows while it runs; the page header titled message 643, then each
// event's sheet (or quick-list line), marking its participants when
// FichesEvenements is 1 and its documents when FichesDocuments is 1; a stop
// request is honoured after each event. With FichesEvenements, the marked
// persons' sheets follow in the sorted person order (a stop honoured after
// each), then the marked documents unless stopped, and the job is ended
// here and the saved printer restored. Otherwise only the marked documents
// follow and the caller ends the job. A stop ends the job here too.
void Impression_ListeEvenements(const std::string& liste, const std::string& police);
