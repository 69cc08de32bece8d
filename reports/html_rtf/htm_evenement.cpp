/*
 * Writes an event into an HTML report, either inside the single page on #88 or as a page of its
 * own on #89. HTM_Evenement picks the form: a ModeSite from 1 up goes to HTM_PageEvenement,
 * ListeRapide gives a table row, and otherwise Bloc writes the full sheet. Bloc and the page share
 * the helpers for titles, document list and comment, and differ in how they link and which marks
 * they accept. Both finish their own table first and then write the event's documents, whose
 * marks, shared with the person sheets, let these loops skip one already written.
 */
#include "reports/html_rtf/htm_evenement.h"

#include "base/display_names.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/life_dates.h"
#include "base/person_sheet.h"
#include "base/record_layer.h"
#include "common/date_display.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "reports/html_rtf/htm_document.h"
#include "reports/html_rtf/r_html.h"

namespace {

constexpr int32_t kMaxListe = kMaxListeFiche;
constexpr int32_t kMsgDocuments = 645;
constexpr int32_t kMsgDocument = 646;

// Serves as anchor name, page file name and link target alike: event 12 gives "e12", hence "#e12"
// and "e12.htm". The person sheets build the same strings by hand, so a change here must be made
// there too.
std::string Ancre(int32_t n) { return "e" + std::to_string(n); }

std::string Piece_Lieu(int32_t n) {
  const std::string lieu = Lire_LieuEvenement(n);
  return lieu.empty() ? std::string() : Cnvt_HtmlPage(" " + lieu);
}

// The short date and the place of the quick-list row and the index entry.
std::string Date_Courte_Lieu(int32_t n) {
  return Cnvt_HtmlPage(Date_VueEvenement(n, Date_CourteDuNumero) + " " + Lire_LieuEvenement(n));
}

void Progression(int32_t n) { vb::Jobs().SetLine2("Ecriture " + HTM_TitreEvenement(n)); }

// The document list of event n: the heading, then one item a document with
// a record (a title-less one too), linked to `cible` + d + `fin` when
// `lie`(d) says so.
template <typename Lie>
void Liste_Documents(FichierHtml& f, int32_t n, const std::string& cible, const std::string& fin, Lie lie) {
  // The list is filled from entry 1 and a 0 ends it, so an empty first entry means no documents
  // and no heading.
  if (Document_Evenement(n, 1) == 0) return;
  // The second entry alone decides between the two headings, before records are checked, so
  // entries skipped below still count here.
  const int32_t message = Document_Evenement(n, 2) != 0 ? kMsgDocuments : kMsgDocument;
  f.Print("<TR><TD><H4>" + Cnvt_HtmlPage(Lire_Message(message)) + "</H4><UL>");
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t d = Document_Evenement(n, k);
    if (d == 0) break;
    if (!Document_Existe(d)) continue;
    const bool lien = lie(d);
    const std::string type = Lire_TypeDocument(d);
    f.Print("<LI>" + (lien ? "<A HREF=\"" + cible + std::to_string(d) + fin + "\">" : std::string()) +
            Cnvt_HtmlPage(Lire_TitreDocument(d)) + (lien ? "</A> " : "") +
            (type.empty() ? std::string() : Cnvt_HtmlPage(" (" + type + ")")) + "</LI>");
  }
  f.Print("</UL></TD></TR>");
}

void Ligne_Commentaire(FichierHtml& f, int32_t n) {
  const std::string commentaire = Lire_CommentaireEvenement(n);
  if (commentaire.empty()) return;
  f.Print("<TR><TD>");
  f.Print(Convertir_RtfHtml(commentaire));
  f.Print("</TD></TR>");
}

// The documents of event n whose sheet or page is not written yet, through
// `ecrire`, each marked written.
template <typename Ecrire>
void Documents_Apres(int32_t n, Ecrire ecrire) {
  if (FichesDocuments == 0) return;
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t d = Document_Evenement(n, k);
    if (d == 0) break;
    if (Marque_Htm(MarquesDocumentsHtm, d) == '2') continue;
    ecrire(d);
    // The mark goes on once the sheet is out, so a later event or person listing the same document
    // skips it.
    Marquer_Htm(MarquesDocumentsHtm, d, '2');
  }
}

// Leaves the second H3 open: each caller starts its next Print with the closing tag.
void Titres(FichierHtml& f, int32_t n) {
  f.Print("<H3 ALIGN=CENTER><A NAME=\"" + Ancre(n) + "\">");
  f.Print(Cnvt_HtmlPage(Libelle_TypeEvenement(n)) + "</H3><H3 ALIGN=CENTER>" + Cnvt_HtmlPage(Lire_LibelleEvenement(n)));
}

void Bloc(int32_t n) {
  FichierHtml& f = Htm88();
  Titres(f, n);
  f.Print("</H3><TABLE BORDER COLS=1 WIDTH=\"100%\" class=\"defaut\"><TR><TD>");
  f.Print(Cnvt_HtmlPage(HTM_DateEvenement(n)) + Piece_Lieu(n) + "</TD></TR>");
  if (Lien_Evenement(n, 1) != 0) {
    f.Print("<TR><TD><UL>");
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t p = Lien_Evenement(n, k);
      if (p == 0) break;
      const bool lien = Marque_Htm(MarquesPersonnesHtm, p) == '1';
      f.Print("<LI>" + Cnvt_HtmlPage(Role_Participant(p, n)) + " : " +
              (lien ? "<A HREF=\"#i" + std::to_string(p) + "\">" : std::string()) + Cnvt_HtmlPage(Nom_Personne(p)) +
              " " + (lien ? "</A> " : "") + Cnvt_HtmlPage(Nommer_PersonneDates(p)) + "</LI>");
    }
    f.Print("</UL></TD></TR>");
  }
  // Mark '2' links as well as '1': that sheet has already been written, and its anchor is in this
  // same page.
  Liste_Documents(f, n, "#d", "", [](int32_t d) {
    const char m = Marque_Htm(MarquesDocumentsHtm, d);
    return m == '1' || m == '2';
  });
  Ligne_Commentaire(f, n);
  f.Print("</TABLE>");
  // The document sheets go to the same page, so the event's table has to be closed first.
  Documents_Apres(n, [](int32_t d) { HTM_Document(d); });
}

}  // namespace

std::string HTM_DateEvenement(const int32_t& n) { return Date_VueEvenement(n, Date_JourEvenement); }

std::string HTM_TitreEvenement(const int32_t& n) { return Libelle_TypeEvenement(n) + " " + Lire_LibelleEvenement(n); }

void HTM_Evenement(const int32_t& n) {
  if (ModeSite >= 1) return HTM_PageEvenement(n);
  Progression(n);
  // The quick-list row returns before Bloc, so no document is written or marked in that form.
  if (ListeRapide == 1) {
    FichierHtml& f = Htm88();
    f.Print("<TR><TH><A NAME=\"" + Ancre(n) + "\">" + Cnvt_HtmlPage(HTM_TitreEvenement(n)) + "</TH>");
    f.Print("<TD>" + Date_Courte_Lieu(n) + "</TD></TR>");
    return;
  }
  Bloc(n);
}

void HTM_PageEvenement(const int32_t& n) {
  const std::string page = Ancre(n) + ".htm";
  const std::string titre = HTM_TitreEvenement(n);
  if (ModeSite == 1) {
    HTM_SuiteIndex();
    Htm88().Print("<DT><A NAME=\"" + Ancre(n) + "\"><A HREF=\"" + page + "\" TARGET=\"M\">" + Cnvt_HtmlPage(titre) +
                  "</A></DT>");
    Htm88().Print("<DD>" + Date_Courte_Lieu(n) + "</DD>");
  }
  Progression(n);

  FichierHtml& f = Htm89();
  f.Open(Dossier_Site() + page);
  // Only the first page opened sets this; the pages of persons compete for the same variable.
  if (PremierePage.empty()) PremierePage = page;
  f.Print("<HEAD>");
  HTM_LignesMeta(f, titre);
  f.Print("<TITLE>" + Cnvt_HtmlPage(titre) + "</TITLE>");
  f.Print("</HEAD>");
  f.Print("<BODY>");
  Titres(f, n);
  f.Print("</H3><P ALIGN=CENTER>");
  f.Print(Cnvt_HtmlPage(HTM_DateEvenement(n)) + Piece_Lieu(n) + "</P><TABLE BORDER=1 WIDTH=\"100%\" class=\"defaut\">");
  if (Lien_Evenement(n, 1) != 0) {
    f.Print("<TR><TD><UL>");
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t p = Lien_Evenement(n, k);
      if (p == 0) break;
      // ModeSite 3 links every participant whatever the mark; the other site modes need mark '1'.
      const bool lien = Marque_Htm(MarquesPersonnesHtm, p) == '1' || ModeSite == 3;
      f.Print("<LI>" + Cnvt_HtmlPage(Role_Participant(p, n)) + " : " +
              (lien ? "<A HREF=\"i" + std::to_string(p) + ".htm\">" : std::string()) +
              Cnvt_HtmlPage(Nom_Personne(p) + Nommer_PersonneDates(p)) + (lien ? "</A> " : ""));
    }
    f.Print("</UL></TD></TR>");
  }
  Liste_Documents(f, n, "d", ".htm",
                  [](int32_t d) { return Marque_Htm(MarquesDocumentsHtm, d) == '1' || ModeSite == 3; });
  Ligne_Commentaire(f, n);
  f.Print("</TABLE><NOTE>");
  // Points back to the anchor printed above in the index, which is written in ModeSite 1 alone.
  if (ModeSite == 1) f.Print("<A HREF=\"" + NomIndex + ".htm#" + Ancre(n) + "\" TARGET=\"I\">Index</A>");
  HTM_FinNote(f);
  f.Close();
  Documents_Apres(n, [](int32_t d) { HTM_PageDocument(d); });
}
