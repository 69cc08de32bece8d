/*
 * Checks the baptism import by writing small registers, importing them and reading the resulting
 * records back. The shared register fixture supplies the base, the messages and the import call;
 * this code adds the header and the fifteen-field line. One act is compared in full, then a table
 * varies which parents are named, and the last tests cover dates, separators, quotes, progress and
 * bad lines. Persons are numbered in the order they are created: child, then father if there is
 * one, then mother.
 */
#include "exchange/registers/importer_bapteme.h"

#include <gtest/gtest.h>

#include "base/documents.h"
#include "base/settings_general.h"
#include "exchange/registers/testing_releves.h"
#include "platform/runtime.h"

using testing_releves::Identite;
using testing_releves::Role;

namespace {

// The import passes over the first line, so its six column names need not cover all the fields.
const std::string kEntete = "jour;mois;annee;sexe;prenoms;nom\r\n";

std::string Ligne(const std::vector<std::pair<int, const char*>>& valeurs) {
  return testing_releves::Ligne(15, valeurs);
}

class Baptemes : public testing_releves::Releve {
 protected:
  // The importer has two overloads; the lambda picks the one that takes the parish, so no input
  // box opens.
  Baptemes() : Releve([](const std::string& paroisse) { return Importer_Baptême(paroisse); }) {}
};

TEST_F(Baptemes, OneActGivesTheChildItsParentsTheirUnionAndTheTextsByteForByte) {
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "3"}, {2, "2"}, {3, "1750"}, {4, "F"}, {5, "Marie Anne"}, {6, "Le Goff"},
                                        {7, "Yves"}, {8, "Le Goff"}, {9, "Jeanne"}, {10, "Roux"}, {11, "n\xE9" "e la veille"},
                                        {12, "Pierre Roux"}, {13, "Anne Le Goff"}, {14, "chapelle Saint Yves"},
                                        {15, "laboureur"}, {16, "ignor\xE9"}})));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(PersonneAffichee, 1);
  ASSERT_EQ(NumeroMaxPersonne, 3);
  ASSERT_EQ(NumeroMaxMariage, 1);
  ASSERT_EQ(NumeroMaxEvenement, 1);

  // Day and month go into the identity as "3/2"; the year is stored apart, and a baptised child
  // has no death code.
  EXPECT_EQ(Identite(1), "Le Goff;Marie Anne;;3/2;");
  EXPECT_EQ(Lire_Sexe(1), "F");
  EXPECT_EQ(vb::Trim(Lire_AnneeNaissance(1)), "1750");
  EXPECT_TRUE(vb::Trim(Lire_AnneeDeces(1)).empty());
  EXPECT_EQ(Lire_TextePersonne(1),
            "|Le.Goff \xB6Marie.Anne $Saint.Malo.chapelle.Saint.Yves\r\nCHR 3/2/1750 \xB0Saint.Malo");
  EXPECT_EQ(Role(1), "CHIL");
  // The dots of the coded place read back as spaces, with the place detail after the parish.
  EXPECT_EQ(Lire_LieuNaissance(1), "Saint Malo chapelle Saint Yves");

  EXPECT_EQ(Identite(2), "Le Goff;Yves;;;");
  EXPECT_EQ(Lire_Sexe(2), "H");
  EXPECT_EQ(Lire_TextePersonne(2), "|Le.Goff \xB6Yves\r\nOCCU \\laboureur");
  EXPECT_EQ(Role(2), "FATH");
  EXPECT_TRUE(vb::Trim(Lire_AnneeNaissance(2)).empty());
  EXPECT_EQ(Identite(3), "Roux;Jeanne;;;");
  EXPECT_EQ(Lire_Sexe(3), "F");
  EXPECT_EQ(Lire_TextePersonne(3), "|Roux \xB6Jeanne");
  EXPECT_EQ(Role(3), "MOTH");
  EXPECT_EQ(Lire_Pere(1), 2);
  EXPECT_EQ(Lire_Mere(1), 3);
  EXPECT_EQ(Enfant_Personne(2, 1), 1);
  EXPECT_EQ(Enfant_Personne(3, 1), 1);
  EXPECT_EQ(Lire_Epoux(1), 2);
  EXPECT_EQ(Lire_Epouse(1), 3);
  EXPECT_EQ(Union_Personne(2, 1), 1);
  EXPECT_EQ(Union_Personne(3, 1), 1);
  // The act dates the baptism and not the parents' marriage, so their union has neither year nor
  // text.
  EXPECT_TRUE(vb::Trim(Lire_AnneeDebutMariage(1)).empty());
  EXPECT_TRUE(Lire_TexteMariage(1).empty());

  EXPECT_EQ(Lire_CommentaireEvenement(1),
            "3/2/1750 chapelle Saint Yves\r\nEnfant Marie Anne Le Goff Sexe : F\r\n\tP\xE8re Yves Le Goff laboureur\r\n"
            "\tM\xE8re Jeanne Roux\r\n\tParrain Pierre Roux\r\n\tMarraine Anne Le Goff\r\n\r\nn\xE9" "e la veille");
  // Place, label and type are the three parts the importer joined with NUL characters.
  EXPECT_EQ(Lire_LieuEvenement(1), "Saint Malo");
  EXPECT_EQ(Lire_LibelleEvenement(1), "Marie Anne Le Goff");
  EXPECT_EQ(Lire_TypeEvenement(1), "CHR");
  // DateSerial takes year, month, day: "3/2/1750" is 3 February.
  EXPECT_EQ(Lire_DateEvenement(1), vb::DateSerial(1750, 2, 3));

  EXPECT_EQ(DocumentTitre, 1);
  EXPECT_EQ(Lire_TitreDocument(1), "Relev\xE9 Bapt\xEAme Saint Malo");
  // The title document points to the register that was imported.
  EXPECT_EQ(Lire_FichierDocument(1), NomFichier);
  EXPECT_EQ(ModeTri, "2");
  EXPECT_EQ(AffichageNom[1], "FNAM");
  EXPECT_EQ(AffichageNom[3], "BIRN");
  // Only marriages keep a residence keyword.
  EXPECT_NE(CodesDonneesIndividu[4], "%");
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Baptemes, TheParentsTheActNames) {
  // Each case lists the fields beyond the date and what must come out. A null parent means that no
  // such person is made. Some expect a "?" surname or the child's own surname for a parent the
  // line leaves out; these also appear in the note, so they are in the fields before the act is
  // written.
  struct Cas {
    const char* quoi;
    std::initializer_list<std::pair<int, const char*>> champs;
    int32_t personnes, unions;
    const char* pere;  // identity of person 2 when there is a father
    const char* mere;
    const char* note;  // the note after its first line
  } cas[] = {
      {"the child alone", {{5, "Jean"}, {6, "Roy"}}, 1, 0, nullptr, nullptr, "Enfant Jean Roy"},
      {"the father's first names", {{5, "Jean"}, {6, "Roy"}, {7, "Luc"}}, 3, 1, "Roy;Luc;;;", "?;;;;",
       "Enfant Jean Roy\r\n\tP\xE8re Luc Roy\r\n\tM\xE8re  ?"},
      {"the mother bears the child's surname", {{5, "Jean"}, {6, "Roy"}, {9, "Anne"}, {10, "Roy"}}, 3, 1, "?;;;;",
       "Roy;Anne;;;", "Enfant Jean Roy\r\n\tP\xE8re  ?\r\n\tM\xE8re Anne Roy"},
      {"the mother's surname alone", {{5, "Jean"}, {6, "Roy"}, {10, "Le Goff"}}, 3, 1, "Roy;;;;", "Le Goff;;;;",
       "Enfant Jean Roy\r\n\tP\xE8re  Roy\r\n\tM\xE8re  Le Goff"},
      {"the mother's first names alone", {{5, "Jean"}, {6, "Roy"}, {9, "Anne"}}, 2, 0, nullptr, ";Anne;;;",
       "Enfant Jean Roy\r\n\tM\xE8re Anne "},
      {"a lower-case sex", {{4, "h"}, {5, "Jean"}, {6, "Roy"}}, 1, 0, nullptr, nullptr, "Enfant Jean Roy Sexe : h"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::vector<std::pair<int, const char*>> champs(c.champs);
    // Every case needs the same date, since a line without a usable year is refused.
    champs.insert(champs.begin(), {{1, "1"}, {2, "5"}, {3, "1750"}});
    ASSERT_TRUE(Importer(kEntete + Ligne(champs)));
    EXPECT_EQ(NumeroMaxPersonne, c.personnes);
    EXPECT_EQ(NumeroMaxMariage, c.unions);
    EXPECT_EQ(NumeroMaxEvenement, 1);
    // No case gives a capital H or F, so the child's sex is "I" throughout, for the typed "h" as
    // well.
    EXPECT_EQ(Lire_Sexe(1), "I");
    // The father takes number 2 when there is one and the mother follows; without him she is
    // number 2 herself.
    int32_t p = 2;
    if (c.pere) {
      EXPECT_EQ(Identite(p), c.pere);
      EXPECT_EQ(Lire_Sexe(p), "H");
      EXPECT_EQ(Lire_Pere(1), p);
      ++p;
    } else {
      EXPECT_EQ(Lire_Pere(1), 0);
    }
    if (c.mere) {
      EXPECT_EQ(Identite(p), c.mere);
      EXPECT_EQ(Lire_Sexe(p), "F");
      EXPECT_EQ(Lire_Mere(1), p);
    } else {
      EXPECT_EQ(Lire_Mere(1), 0);
    }
    // A union implies both parents, so the numbers 2 and 3 are certain here.
    if (c.unions) {
      EXPECT_EQ(Lire_Epoux(1), 2);
      EXPECT_EQ(Lire_Epouse(1), 3);
    }
    EXPECT_EQ(Lire_CommentaireEvenement(1), std::string("1/5/1750\r\n") + c.note);
  }
}

TEST_F(Baptemes, DatesSeparatorsAndQuotes) {
  // 31 February: dated the first of the month, the texts keep what was typed.
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "31"}, {2, "2"}, {3, "1750"}, {5, "Jean"}, {6, "Roy"}})));
  // The event needs a real date and falls back to 1 February, while the checks below find "31/2"
  // in the texts.
  EXPECT_EQ(Lire_DateEvenement(1), vb::DateSerial(1750, 2, 1));
  EXPECT_EQ(Lire_JourNaissanceCode(1), "31/2");
  EXPECT_EQ(Lire_TextePersonne(1), "|Roy \xB6Jean $Saint.Malo\r\nCHR 31/2/1750 \xB0Saint.Malo");
  EXPECT_EQ(Lire_CommentaireEvenement(1).substr(0, 10), "31/2/1750\r");
  // No day and month: 1 January.
  ASSERT_TRUE(Importer(kEntete + Ligne({{3, "1750"}, {5, "Jean"}, {6, "Roy"}})));
  EXPECT_EQ(Lire_DateEvenement(1), vb::DateSerial(1750, 1, 1));
  // A comma line that holds a ";" is split on ";"; quotes go, and a quoted
  // field is cut at the separator it holds.
  ASSERT_TRUE(Importer(kEntete + "2;3;1750;H;\"Jean, dit Jeannot\";Roy;;;;;\"voir; marge\"\r\n"));
  // The comma inside the quotes is plain text here because the line is split on semicolons.
  EXPECT_EQ(Lire_Prenom(1), "Jean, dit Jeannot");
  EXPECT_EQ(Lire_Nom(1), "Roy");
  EXPECT_EQ(Lire_Sexe(1), "H");
  EXPECT_EQ(NumeroMaxPersonne, 1);
  // The cut remark leaves "voir" in field 11 and pushes the rest into field 12, where it is read
  // as the godfather with its closing quote.
  EXPECT_EQ(Lire_CommentaireEvenement(1),
            "2/3/1750\r\nEnfant Jean, dit Jeannot Roy Sexe : H\r\n\tParrain marge\"\r\n\r\nvoir");
  // With no semicolon on the line the comma separates.
  ASSERT_TRUE(Importer(kEntete + "2,3,1750,F,\"Marie\",Roy,,,\"\"\r\n"));
  EXPECT_EQ(Lire_Prenom(1), "Marie");
  EXPECT_EQ(Lire_Sexe(1), "F");
  // The quoted empty ninth field counts as empty, so no mother is made.
  EXPECT_EQ(NumeroMaxPersonne, 1);
  // An empty parish: the place and the keyword lines stay in their places.
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "2"}, {2, "3"}, {3, "1750"}, {5, "Jean"}, {6, "Roy"}, {14, "Kerlo"}}), ""));
  EXPECT_EQ(Lire_TextePersonne(1), "|Roy \xB6Jean $Kerlo\r\nCHR 2/3/1750 \xB0");
  // The title keeps the space that would precede the parish.
  EXPECT_EQ(Lire_TitreDocument(1), "Relev\xE9 Bapt\xEAme ");
}

TEST_F(Baptemes, ProgressAndBadLines) {
  std::string t = kEntete;
  // Naming only the father's first names brings in a mother as well, so each act makes three
  // persons: 250 acts give 750.
  for (int k = 1; k <= 250; ++k) t += Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Jean"}, {6, "Roy"}, {7, "Luc"}});
  std::vector<std::string> progres;
  {
    // The view gathers the progress lines while it exists, so they are copied out before its block
    // ends.
    testing_releves::VueProgression vue;
    ASSERT_TRUE(Importer(t));
    progres = vue.lignes;
  }
  EXPECT_EQ(NumeroMaxEvenement, 250);
  EXPECT_EQ(NumeroMaxPersonne, 750);
  ASSERT_GE(progres.size(), 2u);
  // Progress is shown every hundred acts, with the count after message 644.
  EXPECT_EQ(progres[0], Lire_Message(644) + " 100");
  EXPECT_EQ(progres[1], Lire_Message(644) + " 200");

  // An empty line after 10 acts: the 10 acts are kept, nothing after it read.
  t = kEntete;
  for (int k = 1; k <= 10; ++k) t += Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Jean"}, {6, "Roy"}});
  t += "\r\n" + Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Apres"}});
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(979), "12"));
  ASSERT_TRUE(Importer(t));
  EXPECT_EQ(NumeroMaxEvenement, 10);
  EXPECT_EQ(NumeroMaxPersonne, 10);
  EXPECT_EQ(NombreEvenements, 10);
  // No usable year: nothing of the line is written.
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(979), "3"));
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Jean"}}) +
                       Ligne({{1, "1"}, {2, "1"}, {3, "vers 1750"}, {5, "Jean"}})));
  EXPECT_EQ(NumeroMaxEvenement, 1);
  EXPECT_EQ(NumeroMaxPersonne, 1);
  EXPECT_TRUE(messages.AllUsed());
}

}  // namespace
