/*
 * Pins down the rules applied to text typed into name, date and year boxes. Tables of cases give
 * an input and its expected result, and SCOPED_TRACE or a streamed text names the case that
 * failed. The tests on caret and selection build a real form with a text box, because those rules
 * depend on where the caret stands. The date order is a global, OrdreDate, so a test that varies
 * it assigns it before the call.
 */
#include "ui/pickers/regles_saisie.h"

#include <gtest/gtest.h>

#include "common/dates_test_support.h"
#include "common/folding.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

namespace {

class ReglesSaisie : public dates_test::DatesTest {};

TEST_F(ReglesSaisie, CapitalisationBySetting) {
  Retablir_ParticulesParDefaut();
  struct Cas {
    const char* texte;
    const char* reglage;
    const char* genre;
    const char* attendu;
  };
  // Setting "1" with "N" gives capitals, accented letters included; "2" with "P" keeps a capital
  // after the hyphen too. Both "0" and an empty setting leave the text as typed.
  const Cas cas[] = {
      {"dupont", "1", "N", "DUPONT"},
      {"JEAN-PIERRE", "2", "P", "Jean-Pierre"},
      {"saint-étienne", "1", "N", "SAINT-ÉTIENNE"},
      {"JEAN", "0", "P", "JEAN"},
      {"jean", "", "P", "jean"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(Convertir_Casse(c.texte, c.reglage, c.genre), c.attendu);
  }
}

// Typed at the end, a name stays as typed until the box is left; a letter
// put inside converts it at once, the caret staying after the letter.
TEST_F(ReglesSaisie, TypedAtTheEndConvertedOnLeaving) {
  vb::Form f("FrmMisajour");
  vb::TextBox nom(f, "T_Nom");
  nom.Change = [&] { Convertir_EnSaisie(nom, "1", "N"); };
  nom.SetSelText("dupont");  // typed at the end
  EXPECT_EQ(nom.Text(), "dupont");
  nom.SetSelText("d");
  EXPECT_EQ(nom.Text(), "dupontd");
  // With the caret at 1 in "dupontd", the "x" lands after the "d". The whole text is converted,
  // not just the new letter, and the caret must read 2 rather than jump to an end.
  nom.SetSelStart(1);
  nom.SetSelText("x");  // inside
  EXPECT_EQ(nom.Text(), "DXUPONTD");
  EXPECT_EQ(nom.SelStart(), 2);
  // Set by code, a text is converted at once (the caret is at its start).
  nom.SetText("martin");
  EXPECT_EQ(nom.Text(), "MARTIN");
  // Without the handler the second "martin" stays in small letters, so the capitals found below
  // can only come from Convertir_EnSortie.
  nom.Change = nullptr;
  nom.SetText("martin");
  nom.SetSelStart(3);
  Convertir_EnSortie(nom, "1", "N", true);
  EXPECT_EQ(nom.Text(), "MARTIN");
  EXPECT_EQ(nom.SelStart(), 3);
}

TEST_F(ReglesSaisie, DayAndMonthRewrittenInWords) {
  struct Cas {
    const char* ordre;
    const char* tape;
    const char* attendu;
  };
  // The day is read first under all three orders: "3/5" gives "3 mai" even with "mm/dd/yyyy". With
  // no year, 29 February is accepted, while "31/2" comes back as typed.
  const Cas cas[] = {
      {"dd/mm/yyyy", "3/5", "3 mai"},     {"dd/mm/yyyy", "1/5", "1er mai"},
      {"dd/mm/yyyy", "29/2", "29 février"}, {"dd/mm/yyyy", "31/2", "31/2"},
      {"dd/mm/yyyy", "ABT 5/3", "ABT 5/3"}, {"dd/mm/yyyy", "vers mai", "vers mai"},
      {"dd/mm/yyyy", "12/03", "12 mars"},  {"mm/dd/yyyy", "13/5", "13 mai"},
      {"mm/dd/yyyy", "3/5", "3 mai"},      {"yyyy/mm/dd", "3/5", "3 mai"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.ordre) + " " + c.tape);
    OrdreDate = c.ordre;
    EXPECT_EQ(Reecrire_JourMois(c.tape), c.attendu);
  }
}

TEST_F(ReglesSaisie, AYearTypedAfterTheDayAndMonthIsTakenApart) {
  OrdreDate = "dd/mm/yyyy";
  struct Cas {
    const char* tape;
    bool separe;
    const char* jourMois;
    const char* annee;
  };
  // A year of three or four digits is split off, one of two digits is not. "12/13/1850" is refused
  // because 13 is no month, and a refusal leaves both outputs empty.
  const Cas cas[] = {
      {"12/03/1850", true, "12/03", "1850"}, {"12 mars 1850", true, "12 mars", "1850"},
      {"1er mai 850", true, "1er mai", "850"}, {" 3/5 1901 ", true, "3/5", "1901"},
      {"12/03", false, "", ""},              {"12 mars", false, "", ""},
      {"vers 1850", false, "", ""},          {"entre 1850 et 1860", false, "", ""},
      {"12/03/50", false, "", ""},           {"1850", false, "", ""},
      {"12/13/1850", false, "", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tape);
    std::string jourMois, annee;
    EXPECT_EQ(Separer_Annee(c.tape, jourMois, annee), c.separe);
    EXPECT_EQ(jourMois, c.jourMois);
    EXPECT_EQ(annee, c.annee);
  }
}

TEST_F(ReglesSaisie, ADayTheMonthCannotHaveIsFoundWithTheYearWhenThereIsOne) {
  struct Cas {
    const char* jourMois;
    const char* annee;
    bool existe;
  };
  // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 does. Texts that give no
  // day to check, such as "vers mai", pass.
  const Cas cas[] = {
      {"31/02", "1900", false}, {"29/02", "1900", false}, {"29/02", "2000", true},
      {"29/02", "", true},      {"29 février", "1901", false}, {"31 avril", "", false},
      {"30/04", "1850", true},  {"0/5", "", true},         {"vers mai", "1900", true},
      {"31/02", "ABT", false},  {"28 février", "1900", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.jourMois) + " " + c.annee);
    EXPECT_EQ(JourMois_Existe(c.jourMois, c.annee), c.existe);
  }
}

TEST_F(ReglesSaisie, AYearIsDigitsWithAMinusOrUnknownLastDigits) {
  const struct {
    const char* annee;
    bool valide;
  } cas[] = {
      {"", true},     {"1905", true},  {" 850", true},  {"-50", true},   {"185?", true},  {"18??", true},
      {"7", true},    {"19x5", false}, {"ca18", false}, {"?850", false}, {"1?50", false}, {"-", false},
      {"12 5", false}, {"18.5", false}, {"+185", false}, {"----", false},
  };
  for (const auto& c : cas) EXPECT_EQ(Annee_Valide(c.annee), c.valide) << '"' << c.annee << '"';
}

TEST_F(ReglesSaisie, TheWholeTextIsSelectedOnEntryUnlessTheCaretIsInside) {
  vb::Form f("FrmMisajour");
  vb::TextBox boite(f, "TxtLieuNaiss");
  struct Cas {
    long curseur;
    long debut, longueur;
  };
  // In "Paris", carets 0 and 5 are the two ends and select all five letters; caret 2 is inside and
  // stays put with nothing selected.
  const Cas cas[] = {{0, 0, 5}, {5, 0, 5}, {2, 2, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.curseur);
    boite.SetText("Paris");
    boite.SetSelStart(c.curseur);
    Selectionner_EnEntree(boite);
    EXPECT_EQ(boite.SelStart(), c.debut);
    EXPECT_EQ(boite.SelLength(), c.longueur);
  }
}

}  // namespace
