/*
 * Writes events and documents to #88, which the caller must have opened and given its head.
 * RTF_Evenement and RTF_Document read their texts from the base, escape them with Cnvt_Rtf and
 * choose by ListeRapide between a table row and a boxed sheet. Long texts are not escaped: they
 * pass through the scratch editor, and the body of its RTF is embedded in a group of the sheet.
 * Neither function sets a mark, so avoiding duplicates is the caller's task; RTF_DocumentsMarques
 * does it for documents by reading the marks and then releasing them.
 */
#include "reports/html_rtf/rtf_fiches.h"

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/life_dates.h"
#include "base/orders.h"
#include "base/person_sheet.h"
#include "base/person_texts.h"
#include "common/date_display.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "platform/rtf.h"
#include "platform/runtime.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"

namespace {

constexpr int32_t kMsgDocuments = 645;
constexpr int32_t kMsgDocument = 646;

// The RTF document the scratch editor makes of a stored text, plain or RTF.
std::string Texte_Editeur(const std::string& texte) {
  // The editor is shared by the program's code, so whatever it held is replaced here.
  RichTextBox1.SetTextRTF(texte);
  return RichTextBox1.TextRTF();
}

// "d/m/yyyy".
std::string Date_Courte(int32_t jour) {
  int annee = 0, mois = 0, quantieme = 0;
  vb::YmdOfDay(jour, annee, mois, quantieme);
  std::string an = std::to_string(annee);
  // The year is padded to four digits, day and month are not: 2 May 987 gives "2/5/0987".
  an.insert(0, an.size() < 4 ? 4 - an.size() : 0, '0');
  return std::to_string(quantieme) + "/" + std::to_string(mois) + "/" + an;
}

// The layout depends on how many documents still exist, not on how many are linked: with two links
// and one deleted record, the singular heading is used and the title follows on the same line.
void Documents_Evenement(vb::TextWriter& f, int32_t e) {
  const std::vector<int32_t> documents = Documents_Existants(Document_Evenement, e);
  const bool plusieurs = documents.size() > 1;
  for (size_t k = 0; k < documents.size(); ++k) {
    // The singular heading gets its colon here; the plural one is followed directly by a paragraph
    // end and shows just what message 645 contains.
    if (k == 0)
      f.Print(plusieurs ? R"({\plain \b\f0\fs16 )" + Cnvt_Rtf(Lire_Message(kMsgDocuments)) + R"(}{ \plain \f0\fs16 \par })"
                        : R"({\plain \b\f0\fs16 )" + Cnvt_Rtf(Lire_Message(kMsgDocument)) + R"(}{ \plain \f0\fs16 : })");
    f.Print(std::string(plusieurs ? R"({\plain \f0\fs16  \tab }{\plain \f0\fs16 )" : R"({\plain \f0\fs16 )") +
            Cnvt_Rtf(Titre_EtType(documents[k])) + R"(}{\plain \f0\fs16 \par })");
  }
}

}  // namespace

std::string Entree_PersonneRtf(int32_t personne) {
  return Cnvt_Rtf(Nom_Personne(personne)) + Cnvt_Rtf(Nommer_PersonneDates(personne));
}

std::string Titre_EtType(int32_t document) {
  const std::string type = Lire_TypeDocument(document);
  return Lire_TitreDocument(document) + (type.empty() ? "" : " (" + type + ")");
}

// A zero entry ends the list, whereas a deleted document is passed over: entries 2, 1, 0 with
// record 2 deleted give {1}.
std::vector<int32_t> Documents_Existants(int32_t (*document)(const int32_t&, const int32_t&), int32_t n) {
  std::vector<int32_t> documents;
  for (int32_t k = 1; k <= kMaxListeFiche; ++k) {
    const int32_t d = document(n, k);
    if (d == 0) break;
    if (Document_Existe(d)) documents.push_back(d);
  }
  return documents;
}

void RTF_Evenement(const int32_t& evenement) {
  const int32_t e = evenement;
  const std::string titre = Libelle_TypeEvenement(e) + " " + Lire_LibelleEvenement(e);
  vb::Jobs().SetLine2("Ecriture " + titre);
  const std::string lieu = Lire_LieuEvenement(e), date = Date_VueEvenement(e, Date_Courte);
  vb::TextWriter& f = Rtf88();
  if (ListeRapide == 1) {
    // The row is one unit spread over four prints: each text group opened at the end of a line is
    // closed by the "}" that starts the next. Dropping or reordering a line would unbalance the
    // document.
    f.Print(R"(\trowd \trgaph70\trleft-70 \cellx4000 \cellx8504\pard\plain \li400\ri100\intbl )");
    f.Print(R"(\plain \f0\fs16 {\plain \f0\fs16 )" + Cnvt_Rtf(titre));
    f.Print(R"(}\plain \f0\fs16 \cell {\plain \f0\fs16 )" + Cnvt_Rtf(date.empty() ? lieu : date + " " + lieu));
    f.Print(R"(}\plain \f0\fs16 \cell {\plain \f0\fs16 \row })");
    return;
  }
  f.Print(kDebutFicheRtf);
  f.Print(R"(\li0\sl0\tx0\tx424 {\plain \f0 }{\plain \b\f0 )" + Cnvt_Rtf(titre) + R"(}{\plain \b\f0 \par })");
  // The border codes come after the title's \par, so the title stays above the box and the
  // paragraphs that follow are framed.
  f.Print(kCadreFicheRtf);
  // An undated event shows its place alone.
  std::string ligne = Date_VueEvenement(e, Date_JourEvenement);
  // The blank is added just between two non-empty parts, so a lone place does not start with one.
  if (!lieu.empty()) ligne += (ligne.empty() ? "" : " ") + lieu;
  f.Print(R"(\li0\sl0\tx0\tx424 {\tab \plain \f0\fs20 )" + Cnvt_Rtf(ligne) + R"( \par})");
  for (int32_t k = 1; k <= kMaxListeFiche; ++k) {
    const int32_t q = Lien_Evenement(e, k);
    if (q == 0) break;
    f.Print(R"({\plain \b\f0\fs16 )" + Cnvt_Rtf(Role_Participant(q, e)) + R"(}{\plain \f0\fs16 : )" +
            Entree_PersonneRtf(q) + R"(}{\plain \f0\fs16 \par })");
  }
  Documents_Evenement(f, e);
  if (const std::string commentaire = Lire_CommentaireEvenement(e); !commentaire.empty()) {
    f.Print(R"({\plain \f0\fs16 \par )");
    // The extraction drops the closing brace of the editor's document, so the "}" added here
    // closes the group opened on the line before.
    f.Print(Personne::Extraire_CorpsRtf(Texte_Editeur(commentaire)) + "}");
  }
  // \pard resets the paragraph properties, borders included, which ends the box before the next
  // sheet.
  f.Print(R"(\pard \par \intbl {\plain \f0\fs16 })");
}

void RTF_Document(const int32_t& document) {
  const int32_t d = document;
  // A mark or a link can outlive its document, so callers may pass the number of a deleted record.
  if (!Document_Existe(d)) return;
  const std::string titre = Lire_TypeDocument(d) + " " + Lire_TitreDocument(d);
  vb::Jobs().SetLine2("Ecriture " + titre);
  vb::TextWriter& f = Rtf88();
  if (ListeRapide == 1) {
    f.Print(R"(\trowd \trgaph70\trleft-70 \cellx4000 \cellx8505\pard\plain \li400\ri100\intbl )");
    f.Print(R"(\plain \f0\fs16 {\plain \f0\fs16 )" + Cnvt_Rtf(titre));
    f.Print(R"(}\plain \f0\fs16 \cell {\plain \f0\fs16 )" + Cnvt_Rtf(Lire_FichierDocument(d)));
    f.Print(R"(}\plain \f0\fs16 \cell {\plain \f0\fs16 \row })");
    return;
  }
  f.Print(kDebutFicheRtf);
  f.Print(R"(\li0\sl0\tx0\tx424\tx1132 {\plain \f0 }{\plain \b\f0 )" + Cnvt_Rtf(titre) + R"(}{\plain \b\f0 \par })");
  f.Print(kCadreFicheRtf);
  f.Print(R"(\li0\sl0\tx0\tx424\tx1132 {\tab \plain \f0\fs20 )");
  // The "}" closes the group opened by the line before, after the file name's paragraph has ended.
  f.Print(Cnvt_Rtf(Lire_FichierDocument(d)) + R"( \par } )");
  if (const std::string description = Lire_CommentaireDocument(d); !description.empty()) {
    f.Print(R"(\par )");
    f.Print(R"({\plain \f0\fs16 \par )");
    // The brace appended is the one the extraction cuts off: the line ends
    // with the document's own closing brace, which closes the group above.
    f.Print(Personne::Extraire_CorpsRtf(Texte_Editeur(description) + " }"));
  }
  f.Print(R"(\pard \par \intbl {\plain \f0\fs16 })");
}

// Marks are indexed by record number but the walk follows the sort order, which gives the title
// order. With order 2, 4, 3, 1 and marks " 11 1", sheets are asked for 2, 4 and 1, and 4 writes
// nothing if it was deleted.
void RTF_DocumentsMarques() {
  for (int32_t k = 1; k <= NombreDocuments; ++k) {
    const int32_t d = Document_Trie(k);
    if (Marque_Htm(MarquesDocumentsRtf, d) == '1') RTF_Document(d);
  }
  // clear alone would normally keep the memory, so the shrink request follows. The array must be
  // sized again before another document uses it.
  MarquesDocumentsRtf.clear();
  MarquesDocumentsRtf.shrink_to_fit();
}
