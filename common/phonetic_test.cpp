/*
 * Checks the codes computed from names, then the tolerant comparison of two codes.
 * Calculer_Phonetique follows the running edition, which is shared state, so the codes expected
 * here hold only while the later edition is selected.
 */
#include "common/phonetic.h"

#include <gtest/gtest.h>

#include "common/edition.h"

namespace {

TEST(Phonetic, CodesOfNames) {
  struct Case {
    const char* nom;
    const char* code;
  } cases[] = {
      {"", "0000"},          {"   ", "0000"},        {"'-,", "0000"},
      {"X", "X000"},         {"Martin", "MRDM"},     {"Martins", "MRDM"},
      {"Dupont", "DBM0"},    {"Dupond", "DBM0"},     {"Philippe", "FLB0"},
      {"Antoine", "1DM0"},   {"Anne", "AM00"},       {"Augustin", "OGDM"},
      {"Castro", "KDR0"},    {"Stéphane", "SDFM"},   {"Chevalier", "SFL0"},
      {"Cheval", "SFL0"},    {"Le Gall", "LGL0"},    {"Pharaon", "FRM0"},
      {"Faraon", "FRM0"},    {"Cécile", "SL00"},     {"Georges", "JRG0"},
      {"Quentin", "KMDM"},   {"Wagner", "VM00"},     {"Eaubonne", "OBM0"},
      {"Ours", "3000"},      {"Humbert", "2BR0"},    {"Ain", "2000"},
      {"Einstein", "2DM0"},  {"Yves", "IF00"},       {"Bailly", "BL00"},
      {"Bvaux", "V000"},
  };
  // "Dupont" loses its final T because two consonants end it, leaving D, P as B and N as M:
  // "DBM0". "Antoine" starts with the nasal "1", but the doubled N of "Anne" prevents that and
  // counts once.
  for (const auto& c : cases) EXPECT_EQ(Calculer_Phonetique(c.nom), c.code) << c.nom;
}

TEST(Phonetic, OnlyTheFirstOccurrenceIsRewritten) {
  // The second "PH" reaches the classes as "P" then "H".
  EXPECT_EQ(Calculer_Phonetique("Phaphon"), "FBM0");
  EXPECT_EQ(Calculer_Phonetique("Aphaph"), "AFB0");
}

TEST(Phonetic, EarlierEditionKeepsBV) {
  EXPECT_EQ(Calculer_Phonetique("Lebvre"), "LFR0");
  Choisir_Edition(Edition::Telvora99);
  EXPECT_EQ(Calculer_Phonetique("Lebvre"), "LBFR");
  // The edition must be put back, or tests run afterwards would use the earlier rules.
  Choisir_Edition(Edition::Telvora2001);
  EXPECT_EQ(Calculer_Phonetique("Lebvre"), "LFR0");
}

TEST(Phonetic, Vowels) {
  for (const char* v : {"A", "E", "I", "O", "U", "Y"}) EXPECT_TRUE(Tester_Voyelle(v)) << v;
  for (const char* v : {"", "a", "H", "W", "AE", "É"}) EXPECT_FALSE(Tester_Voyelle(v)) << v;
}

// "MRDM" and "MDM0" agree in one position only, but taking R out of the first gives "MDM", so they
// match. "SFL0" and "SLF0" agree in two positions, one short of the three required, and no single
// removal aligns them.
TEST(Phonetic, TolerantComparison) {
  struct Case {
    const char* a;
    const char* b;
    bool meme;
  } cases[] = {
      {"DBM0", "DBM0", true},
      {"0000", "BLMR", true},
      {"BLMR", "0000", true},
      {"DBM0", "TBM0", true},  // D and T fall in one class
      {"ABCD", "EBCD", true},  // vowels compare as "0"
      {"MRDM", "MDM0", true},  // one letter taken out
      {"MDM0", "MRDM", true},
      {"MRDM", "MRDS", true},  // three positions of four
      {"BLMR", "CDFS", false},
      {"MRDM", "DRMM", false},
      {"SFL0", "SLF0", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Comparer_Phonetiques(c.a, c.b), c.meme) << c.a << " / " << c.b;
}

}  // namespace
