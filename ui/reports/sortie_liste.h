// The list output of the windows that ask FrmPrinter1 for their options
// (event windows, searches, lists of ancestors and descendants, the tree
// viewer, the person page): refused with message 503 while a long job runs;
// the options asked with the caller's presets, a cancel ending the output;
// then by SortieRtf, SortieHtml and ModeSite the file chosen in the save
// dialog (or the site folder's index.htm), the caller's writer on
// CheminSortie, and the offers and the end of the printed job the caller's
// window makes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class FrmPrinter1;

struct SortieListe {
  // Run on the freshly loaded options window before it shows (captions,
  // values and visibility of its check boxes).
  std::function<void(FrmPrinter1&)> preReglages;
  // Not 0 when the caller has nothing to write (no person to report on):
  // this message is shown in place of the options window and nothing else is
  // asked or written.
  int32_t messageSansContenu = 0;

  // The writers. An empty one makes its output end with nothing done.
  // The printed list: the dispatch ends the job afterwards
  // (Terminer_Impression), also when the writer ended it itself.
  std::function<void()> Imprimer;
  // The RTF document at CheminSortie: the writer opens and closes it.
  std::function<void()> EcrireRtf;
  // The HTML page on Htm88(), which the dispatch has opened on CheminSortie
  // and closes afterwards; in a site CheminSortie is the site folder's
  // index.htm, and the site writers move it on to the home page.
  std::function<void()> EcrireHtml;
  // The HTML writer opens and closes CheminSortie itself (a report driver):
  // the dispatch leaves Htm88() alone.
  bool pageParEcrivain = false;

  // The save dialog of each file output.
  int32_t titreRtf = 567;
  std::string filtreRtf = "Rich Text Format (*.rtf) |*.rtf|";
  std::string extensionRtf = "rtf";
  int32_t titreHtml = 568;
  std::string filtreHtml = "HTML (*.htm) |*.htm|";
  std::string extensionHtml = "htm";
  // Shown when the save dialog is cancelled (0: the output ends silently).
  int32_t messageAbandon = 0;
  // A single page gets Telvora.css beside it (in the chosen file's folder).
  bool feuilleStylePage = true;
  // A single page whose style sheet cannot be written is not written either
  // (the output ends without a word).
  bool pageSansFeuilleAbandonnee = false;

  // After the RTF document: question 569, the document opened in the
  // desktop's program on Yes, message 701 when that fails. Off for writers
  // that ask it themselves.
  bool offrirRtf = false;
  // After the HTML output: question 569, the web viewer on CheminSortie on
  // Yes, message 701 when it cannot show it.
  bool offrirHtml = true;
};

// The save dialog opening in DossierTravail with NomBase.<extension>
// proposed, asking before it replaces a file; "" when cancelled.
std::string Choisir_FichierSortie(const std::string& titre, const std::string& filtre, const std::string& extension);
// Question 569; on Yes CheminSortie in the web viewer, message 701 when it
// cannot be shown.
void Offrir_PageHtml();
// `ecrire` writes an HTML output, then the frame it left shown is hidden and
// question 569 offers its page, unless it was stopped (DemandeArret) or
// failed (Abandonner_SortieHtml): such a page lacks its end or is missing.
void Ecrire_PageHtml(const std::function<void()>& ecrire);

// The whole output. Nothing is offered after a writer that was stopped
// (DemandeArret set) and the execution frame the writers left shown is
// hidden before any question.
void Sortie_Liste(const SortieListe& sortie);

// A writer run as an output: an RTF document or page it left open (a stop,
// an error) is closed however it ends, so that the next output can open its
// own (the writers' jobs show the frame and hide it).
void Ecrire_Sortie(const std::function<void()>& ecrire);
// A printed list run the same way, ended through Terminer_Impression; a
// printer or file error drops the document and puts the saved printer
// back (Abandonner_Impression) before it is shown.
void Imprimer_Sortie(const std::function<void()>& imprimer);
