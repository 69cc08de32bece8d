#include <gtest/gtest.h>

#include <vector>

#include "base/documents.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/person_lists.h"
#include "base/settings_base.h"
#include "common/code_table.h"
#include "common/packed.h"
#include "exchange/gedcom/import_gedcom.h"
#include "exchange/gedcom/import_test_support.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace {

using testing_support::ImportTest;

class ImportSources : public ImportTest {};

// A "#"-ended text of the base as stored, without its "#".
std::string Texte(int32_t position) {
  const std::string t = Lire_Base(position, 400);
  return t.substr(0, t.find('#'));
}

std::string Fiche_Document(int32_t d) {
  const std::string t = Lire_Base(Position_Document(d), 200);
  return t.substr(0, t.find('#') + 1);
}

TEST_F(ImportSources, TheHeaderDescribesTheBaseWhenItHoldsText) {
  ASSERT_TRUE(Importer(Lignes({"0 HEAD", "1 SOUR X", "2 NAME Y", "1 CHAR ANSI", "0 TRLR"})));
  ASSERT_EQ(DocumentTitre, 1);
  EXPECT_EQ(Lire_TitreDocument(1), "");
  EXPECT_EQ(Lire_TypeDocument(1), Lire_Message(967));
  EXPECT_EQ(Texte(Lire_PositionCommentaireDocument(1)), "\r\n" + Lire_Message(894) + " : X\r\n" + Lire_Message(865) + ": Y");
  EXPECT_EQ(Fiche_Document(1), Coder_Long(Lire_PositionCommentaireDocument(1)) + std::string(1, '\0') + "\xFF" +
                                   Lire_Message(967) + "#");
  ASSERT_TRUE(Importer(Lignes({"0 HEAD", "1 CHAR ANSI", "1 GEDC", "2 VERS 5.5", "0 TRLR"})));
  EXPECT_EQ(DocumentTitre, 0);
  EXPECT_EQ(NumeroMaxDocument, 0);
}

TEST_F(ImportSources, NoteRecordsBecomeDocuments) {
  ASSERT_TRUE(Importer(Lignes({"0 @N7@ NOTE", "0 @N1@ NOTE First line", "1 CONT Second line", "0 @N2@ NOTE Portrait",
                               "1 REFN photo.jpg", "1 TYPE Photo", "0 @T1@ TITL Acte", "1 REFN ref", "0 TRLR"})));
  EXPECT_EQ(Lire_TitreDocument(1), "@N7@");
  EXPECT_EQ(Lire_TitreDocument(2), "First line");
  EXPECT_EQ(Texte(Lire_PositionCommentaireDocument(2)), "\r\nSecond line");
  EXPECT_EQ(Fiche_Document(3), Coder_Long(0) + "Portrait" + std::string(1, '\0') + "photo.jpg\xFFPhoto#");
  // In a record of the kind TITL, REFN is a note line.
  EXPECT_EQ(Lire_FichierDocument(4), "");
  EXPECT_EQ(Texte(Lire_PositionCommentaireDocument(4)), "\r\n" + Lire_Message(646) + ": ref");
  EXPECT_EQ(NombreDocuments, 4);
}

TEST_F(ImportSources, SourceRecordsBecomeEventsInEveryDateOrder) {
  for (const char* ordre : {"dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd"}) {
    OrdreDate = ordre;
    ASSERT_TRUE(Importer(Lignes({"0 @S1@ SOUR", "1 TITL Acte de naissance", "1 DATA", "2 EVEN BIRT",
                                 "3 DATE 12 JAN 1900", "3 PLAC Paris", "0 @S2@ SOUR", "1 DATA",
                                 "2 EVEN (Recensement)", "3 DATE vers la guerre", "0 TRLR"})));
    const int32_t position = Position_Evenement(1);
    const std::string entete = Lire_Base(position, 20);
    const int32_t texte = Decoder_Long(entete.substr(16, 4));
    EXPECT_EQ(entete, Coder_Long(vb::DayNumber(1900, 1, 12) + 1000000) + Coder_Long(0) + Coder_Long(0) +
                          Coder_Long(0) + Coder_Long(texte))
        << ordre;
    EXPECT_EQ(Lire_Base(texte, 29), std::string("Paris\0Acte de naissance\0BIRT#", 29));
    // A date that cannot be read leaves the event undated and is a line of the comment.
    EXPECT_EQ(Lire_DateEvenement(2), kJourSansDate) << ordre;
    EXPECT_EQ(Lire_TypeEvenement(2), "Recensement");
    EXPECT_EQ(Lire_LibelleEvenement(2), "@S2@");
    EXPECT_EQ(Texte(Lire_PositionCommentaireEvenement(2)), "\r\nvers la guerre");
    EXPECT_EQ(Evenement_Trie(1), 2);
    EXPECT_EQ(Evenement_Trie(2), 1);
  }
}

// A source dated by its year only stays undated, its year a line of its
// comment, and goes into the date order at the head of its year; the
// persons citing it list it there too.
TEST_F(ImportSources, ASourceKnownByItsYearOnlyStandsAtTheHeadOfItsYear) {
  ASSERT_TRUE(Importer(Lignes({"0 @S1@ SOUR", "1 DATA", "2 EVEN BIRT", "3 DATE 3 MAR 1870", "0 @S2@ SOUR", "1 DATA",
                               "2 EVEN MARR", "3 DATE 1865", "3 PLAC Dijon", "0 @S3@ SOUR", "1 DATA", "2 EVEN BIRT",
                               "3 DATE 12 JUN 1860", "0 @S4@ SOUR", "1 DATA", "2 EVEN CENS", "3 DATE ABT 1862",
                               "0 @S5@ SOUR", "1 DATA", "2 EVEN BIRT", "3 DATE 1 JAN 1865", "0 @S6@ SOUR", "1 TITL Registre",
                               "0 @I1@ INDI", "1 NAME Jean /Martin/", "1 SOUR @S1@", "1 SOUR @S2@", "1 SOUR @S3@",
                               "1 SOUR @S6@", "0 TRLR"})));
  EXPECT_EQ(Lire_DateEvenement(2), kJourSansDate);
  EXPECT_EQ(Texte(Lire_PositionCommentaireEvenement(2)), "\r\n1865");
  EXPECT_EQ(Annee_EvenementSansJour(2), 1865);
  EXPECT_EQ(Annee_EvenementSansJour(4), 1862);
  EXPECT_EQ(Annee_EvenementSansJour(6), 0);
  std::vector<int32_t> ordre;
  for (int32_t k = 1; k <= NombreEvenements; ++k) ordre.push_back(Evenement_Trie(k));
  EXPECT_EQ(ordre, (std::vector<int32_t>{6, 3, 4, 2, 5, 1}));
  std::vector<int32_t> personne;
  for (int32_t k = 1; Evenement_Personne(1, k) != 0; ++k) personne.push_back(Evenement_Personne(1, k));
  EXPECT_EQ(personne, (std::vector<int32_t>{6, 3, 2, 1}));
}

// A source's Julian date is dated on the Gregorian day it is, and listed.
TEST_F(ImportSources, AJulianDateOfASourceIsItsGregorianDay) {
  ASSERT_TRUE(Importer(Lignes({"0 @S1@ SOUR", "1 DATA", "2 EVEN BIRT", "3 DATE @#DJULIAN@ 12 JAN 1700", "0 TRLR"})));
  EXPECT_EQ(Lire_DateEvenement(1), vb::DayNumber(1700, 1, 22));
  EXPECT_NE(testing_support::ReadFile(Fichier("famille.import.txt")).find("@S1@\tEVEN DATE\t@#DJULIAN@ 12 JAN 1700 = 22 JAN 1700\r\n"),
            std::string::npos);
}

// A source that records no event reads as a source: its type and the role
// of those citing it are in the event-type table.
TEST_F(ImportSources, ASourceWithoutEventIsASourceAndItsNotePointersLinkDocuments) {
  ASSERT_TRUE(Importer(Lignes({"0 @N1@ NOTE Registre", "0 @S1@ SOUR", "1 NOTE @N1@", "0 @S3@ SOUR Livre de raison",
                               "1 NOTE @N1@", "1 PLAC Lyon", "0 @I1@ INDI", "1 NAME Jean /Dupont/", "1 SOUR @S1@",
                               "0 TRLR"})));
  EXPECT_EQ(Lire_TypeEvenement(1), Lire_Message(894));
  EXPECT_EQ(Libelle_TypeEvenement(1), "Source");
  EXPECT_EQ(Lire_RoleEvenement(1, 1), Lire_Message(2874));
  int ligne = 1;
  while (ligne <= TableTypesEvenements.Derniere() && TableTypesEvenements(0, ligne) != Lire_Message(894)) ++ligne;
  ASSERT_LE(ligne, TableTypesEvenements.Derniere());
  EXPECT_EQ(TableTypesEvenements(1, ligne), "M " + Lire_Message(2874));
  EXPECT_EQ(TableTypesEvenements(2, ligne), "");
  EXPECT_EQ(Document_Evenement(1, 1), 1);
  // Text after SOUR on its first line: the label, and no links.
  EXPECT_EQ(Lire_LibelleEvenement(2), "Livre de raison");
  EXPECT_EQ(Document_Evenement(2, 1), 0);
  EXPECT_EQ(Texte(Lire_PositionCommentaireEvenement(2)), "\r\n" + Convertir_CodeLibelle("SOUR") + " - " + Lire_Message(757) + "Lyon");
}

// The event type of "(Décès)" is what lies between the parentheses; a lone
// "(" is an empty type and costs nothing else of the file.
TEST_F(ImportSources, AnEventTypeInParenthesesAndALoneParenthesis) {
  ASSERT_TRUE(Importer("0 S SOUR\n1 EVEN (\n"));
  EXPECT_EQ(NumeroMaxEvenement, 1);
  EXPECT_EQ(Lire_TypeEvenement(1), "");
  ASSERT_TRUE(Importer(Lignes({"0 @S1@ SOUR", "1 EVEN (", "0 @S2@ SOUR", "1 EVEN (D\xE9" "c\xE8s)", "0 @S3@ SOUR",
                               "1 EVEN ((", "0 @I1@ INDI", "1 NAME Jean /Martin/", "1 SOUR @S2@", "0 TRLR"})));
  EXPECT_EQ(NumeroMaxEvenement, 3);
  EXPECT_EQ(Lire_TypeEvenement(1), "");
  EXPECT_EQ(Lire_TypeEvenement(2), "D\xE9" "c\xE8s");
  EXPECT_EQ(Lire_TypeEvenement(3), "");
  EXPECT_EQ(Lire_Nom(1), "Martin");
  EXPECT_EQ(Evenement_Personne(1, 1), 2);
}

// Texts longer than the base reads back are cut to it, each part of a
// record keeping its place, and listed whole beside the base.
TEST_F(ImportSources, TitlesAndPlacesTooLongForTheBaseAreCutAndListed) {
  const std::string titre(40000, 't'), lieu(20000, 'l');
  ASSERT_TRUE(Importer(Lignes({"0 @S1@ SOUR", ("1 TITL " + titre).c_str(), "1 DATA", "2 EVEN BIRT",
                               ("3 PLAC " + lieu).c_str(), ("0 @N1@ NOTE " + titre).c_str(), "1 TYPE Acte",
                               "0 @S2@ SOUR", "1 TITL Court", "0 TRLR"})));
  for (const std::string& m : messages.MsgBoxPrompts()) EXPECT_EQ(m.find("Incident"), std::string::npos) << m;
  const std::string l = Lire_LieuEvenement(1), t = Lire_LibelleEvenement(1);
  EXPECT_EQ(l.size() + t.size() + Lire_TypeEvenement(1).size() + 2, gedcom::kLongueurTexteMax);
  EXPECT_EQ(l, lieu.substr(0, l.size()));
  EXPECT_EQ(t, titre.substr(0, l.size()));
  EXPECT_EQ(Lire_TypeEvenement(1), "BIRT");
  EXPECT_EQ(Lire_LibelleEvenement(2), "Court");
  EXPECT_EQ(Lire_TitreDocument(1), titre.substr(0, Lire_TitreDocument(1).size()));
  EXPECT_GT(Lire_TitreDocument(1).size(), 31000u);
  EXPECT_EQ(Lire_TypeDocument(1), "Acte");
  const std::string rubrique = "3 " + Remplacer_Param1(Lire_Message(2873), "PLAC, TITL, NOTE");
  EXPECT_NE(messages.MsgBoxPrompts().back().find("\n- " + rubrique), std::string::npos);
  EXPECT_NE(testing_support::ReadFile(Fichier("famille.import.txt"))
                .find("\r\n\r\n" + cp1252::ToUtf8(rubrique) + "\r\n@S1@\tPLAC\t" + lieu + "\r\n@S1@\tTITL\t" + titre +
                      "\r\n@N1@\tNOTE\t" + titre + "\r\n"),
            std::string::npos);
}

TEST_F(ImportSources, SubmittersGiveTheAuthorAndEightAddressLines) {
  ASSERT_TRUE(Importer(Lignes({"0 @U1@ SUBM", "1 NAME Premier", "1 ADDR l1", "2 CONT l2", "2 CONT l3", "0 @U2@ SUBM",
                               "1 NAME Second", "1 ADDR m1", "2 CONT m2", "1 PHON p1", "2 CONT x", "1 PHON p2",
                               "1 PHON p3", "1 PHON p4", "1 PHON p5", "0 TRLR"})));
  EXPECT_EQ(Auteur, "Second");
  const std::string attendu[] = {"", "m1", "l2", "l3", "m2", "p1", "p2", "p3", "p4"};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(Adresse[i], attendu[i]) << i;
}

TEST_F(ImportSources, TheDocumentAndEventOrdersAreThoseOfTheInsertionsOneByOne) {
  // Titles that fold equal, and dates met more than once.
  const char* const titres[] = {"abc", "Abc", "\xC3\x80" "BC", "b", "a-b", "A B", "zz", "abc "};
  std::string t = "0 HEAD\r\n1 CHAR UTF-8\r\n";
  for (int i = 1; i <= 3000; ++i) {
    t += "0 @N" + std::to_string(i) + "@ NOTE " + titres[(i * 7) % 8] + std::to_string(i % 5) + "\r\n";
    t += "0 @S" + std::to_string(i) + "@ SOUR\r\n1 DATA\r\n2 EVEN BIRT\r\n3 DATE " + std::to_string(1 + i % 3) +
         " JAN " + std::to_string(1900 + (i * 13) % 7) + "\r\n";
  }
  ASSERT_TRUE(Importer(t + "0 TRLR\r\n"));
  ASSERT_EQ(NombreDocuments, 3000);
  const std::string documents = TriDocuments, evenements = TriEvenements;
  // The same orders made by the searches of the base, one insertion at a time.
  TriDocuments.clear();
  NombreDocuments = 0;
  for (int32_t d = 1; d <= 3000; ++d) {
    const int32_t r = Chercher_RangDocument(d);
    TriDocuments.insert(static_cast<size_t>(r - 1) * 4, Coder_Long(d));
    ++NombreDocuments;
  }
  EXPECT_EQ(TriDocuments, documents);
  TriEvenements.clear();
  NombreEvenements = 0;
  for (int32_t e = 1; e <= 3000; ++e) Inserer_Evenement(e);
  EXPECT_EQ(TriEvenements, evenements);
}

}  // namespace
