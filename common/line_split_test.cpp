#include "common/line_split.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Champs(const std::string& ligne) { return Decouper_Champs(ligne, 31); }
using V = std::vector<std::string>;

TEST(LineSplit, SeparatorAndQuotes) {
  struct Case {
    std::string ligne;
    V champs;
  } cases[] = {
      {"a;b;\"c\";  d  ;e", {"a", "b", "c", "d", "e"}},
      {"a;;b", {"a", "", "b"}},
      {"a; \"b\" ;c", {"a", "\"b\"", "c"}},  // the quote is not the first character
      {"a;\"b\" ;c", {"a", "b\"", "c"}},     // the blank is the last character cut
      {"a;\"b,c\";d", {"a", "b,c", "d"}},
      {"\"a;b\"", {"a", "b\""}},            // quotes do not protect a separator
      {"\"Dupont;\"Jean\"", {"Dupont", "Jean"}},  // no closing quote: nothing else lost
      {"\"x\";\"\"", {"x", ""}},
      {"a;\";b", {"a", "", "b"}},            // a lone quote
      {"a;b;", {"a", "b"}},                  // a final separator adds no field
      {"a\tb;c", {"a\tb", "c"}},
      {"a,b\tc", {"a,b", "c"}},
      {"a,b,c", {"a", "b", "c"}},
      {"\"Jean\" \"Dupont\" \"Lyon\"", {"Jean", "Dupont", "Lyon"}},
      {" \"Jean\" \"\" \"Lyon\" ", {"Jean", "", "Lyon"}},
      {"\"Jean\" \"\"\" \"Lyon\"", {"Jean", "", "Lyon"}},
      {"\"O\"Neil\" \"x\"", {"O\"Neil", "x"}},
      {"texte sans separateur", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Champs(c.ligne), c.champs) << c.ligne;
}

TEST(LineSplit, FieldCountsOfTheFourLayouts) {
  std::string ligne;
  for (int k = 1; k <= 35; ++k) ligne += (k > 1 ? ";" : "") + std::string("v") + std::to_string(k);
  struct Case {
    void (*decouper)(const std::string&, ChampsLigne&);
    size_t n;
  } cases[] = {
      {Decouper_Ligne, 31},
      {Decouper_LigneAscendance, 17},
      {Decouper_LigneBapteme, 15},
      {Decouper_LigneSepulture, 15},
  };
  for (const auto& c : cases) {
    ChampsLigne champs{"reste"};
    c.decouper(ligne, champs);
    ASSERT_EQ(champs.size(), c.n + 1);
    EXPECT_EQ(champs[0], "");
    for (size_t k = 1; k <= c.n; ++k) EXPECT_EQ(champs[k], "v" + std::to_string(k));
  }
  // A short line leaves the later fields empty.
  ChampsLigne champs;
  Decouper_LigneAscendance("12;Jean;Dupont", champs);
  EXPECT_EQ(champs[3], "Dupont");
  EXPECT_EQ(champs[17], "");
}

TEST(LineSplit, LineWithoutSeparatorIsAnError) {
  for (const char* ligne : {"", "une ligne sans champs"}) {
    ChampsLigne m, a, b, s;
    Decouper_Ligne(ligne, m);
    Decouper_LigneAscendance(ligne, a);
    Decouper_LigneBapteme(ligne, b);
    Decouper_LigneSepulture(ligne, s);
    for (ChampsLigne* c : {&m, &a, &b, &s}) EXPECT_EQ((*c)[1], "Erreur") << ligne;
    EXPECT_EQ(m[5], "?");
    EXPECT_EQ(m[13], "?");
    EXPECT_EQ(a[3], "");
  }
}

// A marriage line whose fields 5 to 9 (groom) and 13 to 17 (bride) are given.
ChampsLigne Mariage(const V& epoux, const V& epouse) {
  std::string ligne = "1;2;1850;Jean";
  for (const auto& v : epoux) ligne += ";" + v;
  ligne += ";lieu;veuve;Marie";
  for (const auto& v : epouse) ligne += ";" + v;
  ligne += ";lieu2;;remarque";
  ChampsLigne c;
  Decouper_Ligne(ligne, c);
  return c;
}

TEST(LineSplit, FamilyNamesFilledInOnMarriages) {
  struct Case {
    V donne;   // fields 5 to 9: surname, father's first name and surname, mother's first name and surname
    V obtenu;  // outputs 5, 7 and 9
  } cases[] = {
      {{"S", "", "", "", "S"}, {"S", "?", "S"}},       // the mother has the child's surname
      {{"S", "Paul", "", "", "S"}, {"S", "S", "S"}},
      {{"S", "", "F", "", ""}, {"S", "F", "?"}},
      {{"", "Paul", "", "", ""}, {"?", "?", "?"}},
      {{"S", "Paul", "", "Anne", ""}, {"S", "S", "?"}},
      {{"S", "", "", "Anne", ""}, {"S", "", ""}},
      {{"S", "", "", "", "M"}, {"S", "S", "M"}},
      {{"S", "", "", "", ""}, {"S", "", ""}},
  };
  for (const auto& c : cases) {
    // The same rule for the groom and for the bride.
    ChampsLigne m = Mariage(c.donne, c.donne);
    V groom{m[5], m[7], m[9]}, bride{m[13], m[15], m[17]};
    EXPECT_EQ(groom, c.obtenu) << c.donne[0] << "|" << c.donne[1] << "|" << c.donne[4];
    EXPECT_EQ(bride, c.obtenu);
    EXPECT_EQ(m[20], "remarque");
  }
}

TEST(LineSplit, FamilyNamesFilledInOnBaptismsAndBurials) {
  ChampsLigne b;
  Decouper_LigneBapteme("3;4;1790;M;Pierre;Martin;Jacques;;Anne;", b);
  EXPECT_EQ(b[8], "Martin");
  EXPECT_EQ(b[10], "?");
  ChampsLigne s;
  Decouper_LigneSepulture("3;4;1790;F;Marie;Durand;2 ans;;;Jeanne;Durand", s);
  EXPECT_EQ(s[9], "?");  // no father's first name, the mother has her surname
  EXPECT_EQ(s[11], "Durand");
  ChampsLigne t;
  Decouper_LigneSepulture("3;4;1790;F;Marie;Durand;2 ans;Louis;;;", t);
  EXPECT_EQ(t[9], "Durand");
  EXPECT_EQ(t[11], "?");
}

}  // namespace
