#include "common/phonetic.h"

#include "common/edition.h"
#include "common/folding.h"

namespace {

bool Voyelle(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}

// Class letter of a consonant, 0 for any other character.
char Classe(char c) {
  switch (c) {
    case 'B': case 'P': return 'B';
    case 'C': case 'K': case 'Q': return 'C';
    case 'D': case 'T': return 'D';
    case 'L': return 'L';
    case 'M': case 'N': return 'M';
    case 'R': return 'R';
    case 'G': case 'J': return 'G';
    case 'S': case 'X': case 'Z': return 'S';
    case 'F': case 'V': return 'F';
    default: return 0;
  }
}

bool Commence(const std::string& s, std::string_view x) { return s.compare(0, x.size(), x) == 0; }
bool Finit(const std::string& s, std::string_view x) {
  return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}
// Character i (from 0), 0 when missing.
char At(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }

// The first occurrence of x becomes y; with `sauf_debut`, only when that
// first occurrence does not start the text.
void PremierePar(std::string& s, std::string_view x, std::string_view y, bool sauf_debut = false) {
  size_t p = s.find(x);
  if (p == std::string::npos || (sauf_debut && p == 0)) return;
  s.replace(p, x.size(), y);
}

void Reecrire(std::string& s, bool editionAnterieure) {
  if (Commence(s, "H")) s.erase(0, 1);
  PremierePar(s, "PH", "F");
  PremierePar(s, "CH", "S");
  if (!editionAnterieure) PremierePar(s, "BV", "V");
  PremierePar(s, "CE", "SE");
  PremierePar(s, "CI", "SI");
  PremierePar(s, "CY", "SI");
  PremierePar(s, "GN", "N");
  PremierePar(s, "ST", "T", true);
  PremierePar(s, "SN", "N", true);
  PremierePar(s, "LN", "N", true);
  PremierePar(s, "SM", "M", true);
  if (Finit(s, "ER")) s.pop_back();
  if (Commence(s, "C"))
    s[0] = (Commence(s, "CE") || Commence(s, "CI") || Commence(s, "CY")) ? 'S' : 'K';
  if (Commence(s, "GE")) s[0] = 'J';
  if (Commence(s, "GI")) s[0] = 'J';
  if (Commence(s, "GY")) s[0] = 'J';
  if (Commence(s, "Y")) s[0] = 'I';
  if (Commence(s, "QU")) s.replace(0, 2, "K");
  if (Commence(s, "W")) s[0] = 'V';
  if (Commence(s, "AU")) s.replace(0, 2, "O");
  if (Commence(s, "EAU")) s.replace(0, 3, "O");
  {
    // Nasal or "OU" sound at the start; a missing third character counts as
    // different and as no vowel.
    std::string_view p = std::string_view(s).substr(0, 2);
    char second = At(s, 1), third = At(s, 2);
    bool nasale = p.size() == 2 && second != third && !Voyelle(third);
    if (nasale && (p == "EN" || p == "EM" || p == "AN" || p == "AM")) s.replace(0, 2, "1");
    else if (nasale && (p == "IN" || p == "IM" || p == "UN" || p == "UM")) s.replace(0, 2, "2");
    else if (p == "OU" && !Voyelle(third)) s.replace(0, 2, "3");
  }
  if (Commence(s, "AIN") || Commence(s, "AIM") || Commence(s, "EIN") || Commence(s, "EIM")) {
    if (s.size() == 3) s = "2";
    else if (s[2] != s[3] && !Voyelle(s[3])) s.replace(0, 3, "2");
  }
  if (Finit(s, "S")) s.pop_back();
  if (s.size() > 1 && !Voyelle(s[s.size() - 1]) && !Voyelle(s[s.size() - 2])) s.pop_back();
  if (Finit(s, "X")) s.pop_back();
}

// The one-insertion test: the first three characters of a are the first
// four of b with one of b's first three characters taken out.
bool UneInsertion(const char* a, const char* b) {
  int j = 1;
  for (int i = 1; i <= 3; ++i) {
    if (a[i] == b[j]) ++j;
    else if (j == i && a[i] == b[i + 1]) j = i + 2;
    else return false;
  }
  return true;
}

// Code with its first character replaced by its class ("0" when none);
// characters are counted from 1, with room for the look-ahead.
void Forme(std::string_view code, char (&f)[6]) {
  char c0 = At(code, 0);
  char k = Classe(c0);
  f[0] = 0;
  f[1] = k ? k : '0';
  // The last three characters of the code.
  size_t from = code.size() > 3 ? code.size() - 3 : (code.empty() ? 0 : 1);
  for (int i = 0; i < 3; ++i) f[2 + i] = At(code, from + static_cast<size_t>(i));
  f[5] = 0;
}

}  // namespace

bool Tester_Voyelle(std::string_view c) { return c.size() == 1 && Voyelle(c[0]); }

std::string Calculer_Phonetique(std::string_view nom) {
  std::string s = Normaliser_Majuscules(nom);
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "0000";
  s = s.substr(a, s.find_last_not_of(' ') - a + 1);
  if (s.size() > 1) Reecrire(s, EditionCourante().Programme() == Edition::Telvora99);

  char code[4] = {'0', '0', '0', '0'};
  size_t n = 0;
  auto ajouter = [&](char c) {
    if (n < 4 && (n == 0 || code[n - 1] != c)) code[n++] = c;
  };
  if (!s.empty()) ajouter(s[0]);
  for (size_t i = 1; i < s.size() && n < 4; ++i)
    if (char k = Classe(s[i])) ajouter(k);
  return std::string(code, 4);
}

bool Comparer_Phonetiques(std::string_view code1, std::string_view code2) {
  if (code1 == code2 || code1 == "0000" || code2 == "0000") return true;
  char a[6], b[6];
  Forme(code1, a);
  Forme(code2, b);
  int memes = 0;
  for (int i = 1; i <= 4; ++i) memes += a[i] == b[i];
  if (memes >= 3) return true;
  return UneInsertion(a, b) || UneInsertion(b, a);
}
