// The RTF event and document sheets, their quick-list rows and the closing
// sheets of the marked documents.
#include "reports/html_rtf/rtf_fiches.h"

#include <gtest/gtest.h>

#include "base/events.h"
#include "base/orders.h"
#include "platform/jobs.h"
#include "platform/rtf.h"
#include "platform/runtime.h"
#include "reports/html_rtf/rtf_test_support.h"

namespace {

// The helpers build small records directly in the base. The tests then run a writer through the
// inherited Corps, which yields the body's lines, Texte, which yields readable text, or Document,
// which yields the RTF that can be parsed again.
class FichesRtf : public rtf_test::RtfTest {
 protected:
  // Event e on a date (0: undated) at a place, with its type and label.
  static void Evenement_Lieu(int32_t e, int32_t jour, const std::string& lieu, const std::string& type,
                             const std::string& libelle) {
    Evenement(e, jour, type, libelle);
    // Place, label and type are stored in this order with a NUL between them. The NUL is built as
    // a one-character string because a "\0" literal would be appended as an empty text.
    Ecrire_TexteEvenement(e, lieu + std::string(1, '\0') + libelle + std::string(1, '\0') + type);
  }
  // Person p takes part in event e with a role code.
  static void Participant(int32_t e, int32_t p, const std::string& role) {
    // Participation has two sides: the event's list of persons, and the person's list of events,
    // which carries the role. An empty role writes just the first side.
    Maj_LiensEvenement(e, p, "A");
    if (!role.empty()) Maj_EvenementsPersonne(p, e, role, "A");
  }
  // Returns the new record number, which the tests need for linking; the sex is fixed at "H".
  static int32_t Personne(const std::string& identite, const std::string& naissance = "") {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, identite);
    Ecrire_Sexe(n, "H");
    Ecrire_AnneeNaissance(n, naissance);
    return n;
  }
};

// Goes through the full sheet in one comparison, so a missing, extra or misplaced line fails as
// well as a wrong text. The parts cover a dated event with a place, one participant with a role,
// one document with a type, and a plain comment.
TEST_F(FichesRtf, AnEventSheetGivesItsTitleDateParticipantsDocumentAndComment) {
  Evenement_Lieu(1, vb::DayNumber(1850, 5, 2), "Saint-Étienne", "MARR", "Dupont-Roux");
  const int32_t jean = Personne("DUPONT;Jean;;12/3;", "1825");
  Participant(1, jean, "HUSB");
  Document_Complet(1, "Acte n° 3", "acte.jpg", "Acte");
  Maj_DocumentsEvenement(1, 1, "A");
  Ecrire_CommentaireEvenement(1, "abc");
  const std::vector<std::string> l = Corps([] { RTF_Evenement(1); });
  // The type's label is fetched rather than spelled out, so the test does not depend on its
  // wording; just the label "Dupont-Roux" is fixed.
  const std::string titre = Cnvt_Rtf(Libelle_TypeEvenement(1) + " Dupont-Roux");
  const std::vector<std::string> attendu = {
      "\\pard \\s2\\sl0\\tx0\\tqc\\tx4252\\tqr\\tx8504",
      "\\li0\\sl0\\tx0\\tx424 {\\plain \\f0 }{\\plain \\b\\f0 " + titre + "}{\\plain \\b\\f0 \\par }",
      "\\brdrt\\brdrs\\brdrw15 \\brdrb\\brdrs\\brdrw15 \\brdrl\\brdrs\\brdrw15 \\brdrr\\brdrs\\brdrw15  ",
      "\\li0\\sl0\\tx0\\tx424 {\\tab \\plain \\f0\\fs20 jeudi 2 mai 1850 Saint-\\'C9tienne \\par}",
      "{\\plain \\b\\f0\\fs16 \\'C9poux}{\\plain \\f0\\fs16 : Jean DUPONT (o12 mars 1825)}{\\plain \\f0\\fs16 \\par }",
      "{\\plain \\b\\f0\\fs16 Document}{ \\plain \\f0\\fs16 : }",
      "{\\plain \\f0\\fs16 Acte n\\'B0 3 (Acte)}{\\plain \\f0\\fs16 \\par }",
      "{\\plain \\f0\\fs16 \\par ",
      Personne::Extraire_CorpsRtf(rtf::Write(rtf::FromPlainText("abc"))) + "}",
      "\\pard \\par \\intbl {\\plain \\f0\\fs16 }",
  };
  // The comment's expected line is built with the same RTF writer and extraction, so what is
  // checked is its place and its closing "}", not the editor's exact codes.
  EXPECT_EQ(l, attendu);
  EXPECT_EQ(vb::Jobs().Line2(), "Ecriture " + Libelle_TypeEvenement(1) + " Dupont-Roux");
  // The event is written a second time, this time to check what a reader would see once the codes
  // are gone. That works because RTF_Evenement sets no mark that would hold back a repeat.
  const std::string texte = Texte([] { RTF_Evenement(1); });
  EXPECT_NE(texte.find("jeudi 2 mai 1850 Saint-Étienne"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Époux: Jean DUPONT (o12 mars 1825)"), std::string::npos) << texte;
  EXPECT_NE(texte.find("abc"), std::string::npos) << texte;
}

// With two documents the heading stands on its own line and ends with the colon of the message
// itself. The first document has no type, so its title must come without brackets.
TEST_F(FichesRtf, TwoDocumentsComeUnderTheirHeadingEachAfterATab) {
  Evenement_Lieu(1, vb::DayNumber(1850, 5, 2), "", "BIRT", "");
  Document_Complet(1, "Acte", "a.txt");
  Document_Complet(2, "Photo", "p.jpg", "Image");
  Maj_DocumentsEvenement(1, 1, "A");
  Maj_DocumentsEvenement(1, 2, "A");
  const std::vector<std::string> l = Corps([] { RTF_Evenement(1); });
  EXPECT_TRUE(Contient(l, "{\\plain \\b\\f0\\fs16 Documents :}{ \\plain \\f0\\fs16 \\par }"));
  EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16  \\tab }{\\plain \\f0\\fs16 Acte}{\\plain \\f0\\fs16 \\par }"));
  EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16  \\tab }{\\plain \\f0\\fs16 Photo (Image)}{\\plain \\f0\\fs16 \\par }"));
  // Without a place the date line ends with the year.
  EXPECT_TRUE(Contient(l, "\\li0\\sl0\\tx0\\tx424 {\\tab \\plain \\f0\\fs20 jeudi 2 mai 1850 \\par}"));
}

// The event names the person, but the person's own list has no matching entry to hold a role. The
// participant must still be printed, with an empty bold group before the colon.
TEST_F(FichesRtf, AParticipantWhoseListLacksTheEventHasAnEmptyRole) {
  Evenement_Lieu(1, vb::DayNumber(1850, 5, 2), "", "BIRT", "");
  Participant(1, Personne("ROUX;Anne;;;"), "");
  const std::vector<std::string> l = Corps([] { RTF_Evenement(1); });
  EXPECT_TRUE(Contient(l, "{\\plain \\b\\f0\\fs16 }{\\plain \\f0\\fs16 : Anne ROUX}{\\plain \\f0\\fs16 \\par }"));
}

// Three degrees of missing data: place but no date, neither of them, and a year without a day. The
// second leaves just the blank that precedes \par, so the date line is printed even when it has
// nothing to show.
TEST_F(FichesRtf, AnUndatedEventShowsItsPlaceWithoutWeekdayOrDate) {
  Evenement_Lieu(1, kJourSansDate, "Lyon", "BIRT", "");
  Evenement_Lieu(2, kJourSansDate, "", "BIRT", "");
  // Known by its year only, as the GEDCOM import keeps it: its year shows.
  Evenement_Lieu(3, kJourSansDate, "Dijon", "MARR", "");
  // The comment's first line is empty and its second holds the year, which is where the displayed
  // 1865 comes from.
  Ecrire_CommentaireEvenement(3, "\r\n1865");
  const std::vector<std::string> l = Corps([] {
    RTF_Evenement(1);
    RTF_Evenement(2);
    RTF_Evenement(3);
  });
  EXPECT_TRUE(Contient(l, "\\li0\\sl0\\tx0\\tx424 {\\tab \\plain \\f0\\fs20 Lyon \\par}"));
  EXPECT_TRUE(Contient(l, "\\li0\\sl0\\tx0\\tx424 {\\tab \\plain \\f0\\fs20  \\par}"));
  EXPECT_TRUE(Contient(l, "\\li0\\sl0\\tx0\\tx424 {\\tab \\plain \\f0\\fs20 1865 Dijon \\par}"));
  // The quick list must show the same year although it formats dates through another function. The
  // option is shared by the whole program, so it is put back to 0 afterwards.
  ListeRapide = 1;
  EXPECT_TRUE(Contient(Corps([] { RTF_Evenement(3); }), "}\\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 1865 Dijon"));
  ListeRapide = 0;
}

// The three events differ in which parts they have: date and place are joined by a blank, a date
// alone keeps a trailing blank, and a place alone has no leading one. The address shows that "?",
// "=" and "&" need no escaping.
TEST_F(FichesRtf, QuickListRowsOfEventsAndDocuments) {
  ListeRapide = 1;
  Evenement_Lieu(1, vb::DayNumber(1850, 5, 2), "Lyon", "BIRT", "Léon");
  Evenement_Lieu(2, vb::DayNumber(1901, 3, 12), "", "BIRT", "");
  Evenement_Lieu(3, kJourSansDate, "Ars", "BIRT", "");
  Document_Complet(1, "Registre", "http://archives.example/r?a=1&b=2");
  const std::string type = Cnvt_Rtf(Libelle_TypeEvenement(1));
  const std::vector<std::string> l = Corps([] {
    RTF_Evenement(1);
    RTF_Evenement(2);
    RTF_Evenement(3);
    RTF_Document(1);
  });
  // Four rows of four lines each. The document row ends at 8505 and the event rows at 8504, so the
  // exact comparison keeps the two apart.
  const std::vector<std::string> attendu = {
      "\\trowd \\trgaph70\\trleft-70 \\cellx4000 \\cellx8504\\pard\\plain \\li400\\ri100\\intbl ",
      "\\plain \\f0\\fs16 {\\plain \\f0\\fs16 " + type + " L\\'E9on",
      "}\\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 2/5/1850 Lyon",
      "}\\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 \\row }",
      "\\trowd \\trgaph70\\trleft-70 \\cellx4000 \\cellx8504\\pard\\plain \\li400\\ri100\\intbl ",
      "\\plain \\f0\\fs16 {\\plain \\f0\\fs16 " + type + " ",
      "}\\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 12/3/1901 ",
      "}\\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 \\row }",
      "\\trowd \\trgaph70\\trleft-70 \\cellx4000 \\cellx8504\\pard\\plain \\li400\\ri100\\intbl ",
      "\\plain \\f0\\fs16 {\\plain \\f0\\fs16 " + type + " ",
      "}\\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 Ars",
      "}\\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 \\row }",
      // An empty type keeps the blank before the title.
      "\\trowd \\trgaph70\\trleft-70 \\cellx4000 \\cellx8505\\pard\\plain \\li400\\ri100\\intbl ",
      "\\plain \\f0\\fs16 {\\plain \\f0\\fs16  Registre",
      "}\\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 http://archives.example/r?a=1&b=2",
      "}\\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 \\row }",
  };
  EXPECT_EQ(l, attendu);
}

// The description is prepared as formatted RTF, with its first eight characters, "Registre", in
// bold. The test then follows that formatting through the extraction and into the finished
// document.
TEST_F(FichesRtf, ADocumentSheetEmbedsItsFormattedDescriptionInItsOwnGroup) {
  RichTextBox1.SetText("Registre de l'état civil");
  RichTextBox1.SetSelStart(0);
  RichTextBox1.SetSelLength(8);
  RichTextBox1.SetSelBold(true);
  Document_Complet(1, "Acte de naissance", "C:\\Actes\\né.jpg", "", RichTextBox1.TextRTF());
  // The editor is emptied once its RTF has been stored, so the text found in the sheet must come
  // from the record and not from what the editor still held.
  RichTextBox1.SetText("");
  const std::vector<std::string> l = Corps([] { RTF_Document(1); });
  // Nine lines: the opening, title, frame, indent, file name, blank paragraph, group opening,
  // description and closing line. The size is asserted first because the checks below index into
  // the list.
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[1], "\\li0\\sl0\\tx0\\tx424\\tx1132 {\\plain \\f0 }{\\plain \\b\\f0  Acte de naissance}{\\plain \\b\\f0 \\par }");
  EXPECT_EQ(l[3], "\\li0\\sl0\\tx0\\tx424\\tx1132 {\\tab \\plain \\f0\\fs20 ");
  EXPECT_EQ(l[4], "C:\\\\Actes\\\\n\\'E9.jpg \\par } ");
  EXPECT_EQ(l[5], "\\par ");
  EXPECT_EQ(l[6], "{\\plain \\f0\\fs16 \\par ");
  // The description's own closing brace ends the line, then the blank.
  EXPECT_EQ(l[7].substr(l[7].size() - 2), "} ");
  // A \pard inside the description would reset the paragraph and with it the frame that surrounds
  // the sheet.
  EXPECT_EQ(l[7].find("\\pard"), std::string::npos);
  EXPECT_EQ(l[8], "\\pard \\par \\intbl {\\plain \\f0\\fs16 }");
  const std::string rtf = Document([] { RTF_Document(1); });
  const rtf::Document lu = rtf::Read(rtf);
  bool gras = false;
  // The flag turns true if a run holding exactly "Registre" is found and is bold; formatting
  // spread over more text than the selection would not match.
  for (const rtf::Paragraph& p : lu.paragraphs)
    for (const rtf::Run& r : p.runs)
      if (r.text == "Registre") gras = r.format.bold;
  EXPECT_TRUE(gras);
  EXPECT_NE(testing_support::Texte_Rtf(rtf).find("Registre de l'état civil"), std::string::npos);
}

// Positions 1 to 4 of the sort order hold documents 2, 4, 3 and 1. The marks, read from index 0,
// select 1, 2 and 4, so the output should be Acte and then Zola; Mairie is not marked and Bail has
// no record.
TEST_F(FichesRtf, MarkedDocumentsComeInTitleOrderOnceAndTheMarksAreReleased) {
  Document_Complet(1, "Zola", "z.txt");
  Document_Complet(2, "Acte", "a.txt");
  Document_Complet(3, "Mairie", "m.txt");
  Document_Complet(4, "Bail", "b.txt");
  Ecrire_Document(4, "");  // deleted: its mark stays, it writes nothing
  for (int32_t pos : {1, 2, 3, 4}) Placer_TriDocuments(pos, pos == 1 ? 2 : pos == 2 ? 4 : pos == 3 ? 3 : 1);
  MarquesDocumentsRtf = " 11 1";
  const std::string texte = Texte([] { RTF_DocumentsMarques(); });
  // The searches start with a blank because these documents have no type, and the title line keeps
  // the blank that would separate the two.
  EXPECT_LT(texte.find(" Acte"), texte.find(" Zola"));
  EXPECT_EQ(texte.find("Mairie"), std::string::npos);
  EXPECT_EQ(texte.find("Bail"), std::string::npos);
  EXPECT_TRUE(MarquesDocumentsRtf.empty());

  // Marks that select nothing must produce no line, yet the array is released just the same.
  MarquesDocumentsRtf = "    ";
  EXPECT_TRUE(Corps([] { RTF_DocumentsMarques(); }).empty());
  EXPECT_TRUE(MarquesDocumentsRtf.empty());
}

// The deleted document is linked first, so the test would notice if a missing record ended the
// list instead of being passed over.
TEST_F(FichesRtf, ADeletedDocumentIsNeitherListedNorGivenASheet) {
  Evenement_Lieu(1, vb::DayNumber(1850, 5, 2), "", "BIRT", "");
  Document_Complet(1, "Acte", "a.txt");
  Document_Complet(2, "Perdu", "p.txt");
  Maj_DocumentsEvenement(1, 2, "A");
  Maj_DocumentsEvenement(1, 1, "A");
  Ecrire_Document(2, "");
  const std::vector<std::string> l = Corps([] {
    RTF_Evenement(1);
    RTF_Document(2);
  });
  // One document left: the singular heading, no sheet for the deleted one.
  EXPECT_TRUE(Contient(l, "{\\plain \\b\\f0\\fs16 Document}{ \\plain \\f0\\fs16 : }"));
  EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16 Acte}{\\plain \\f0\\fs16 \\par }"));
  for (const std::string& ligne : l) EXPECT_EQ(ligne.find("Perdu"), std::string::npos) << ligne;
  // RTF_Document(2) was called after the event, so finding the event's closing line at the end
  // proves that the call wrote nothing.
  EXPECT_EQ(l.back(), "\\pard \\par \\intbl {\\plain \\f0\\fs16 }");
}

}  // namespace
