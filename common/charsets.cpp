/*
 * Converts text between Windows-1252 and the character set named by JeuCaracteres.
 * Coder_JeuCaracteres converts towards that set and Decoder_JeuCaracteres back from it; both test
 * the setting on each call, so it must be set beforehand and be the same for both directions. The
 * code page 437 and ANSEL conversions go through lookup tables built on first use and only read
 * afterwards. Some characters share one coded form, so a round trip does not restore every text.
 */
#include "common/charsets.h"

#include <array>

#include "common/html_entities.h"

// "1" copies the text, "2" is ANSEL, "3" HTML entities; any other value, even an empty one, means
// code page 437.
std::string JeuCaracteres = "1";

namespace {

// ---- code page 437 -------------------------------------------------------
// Windows-1252 character of each byte 80 to AF (0 = not converted: the
// peseta sign and the reversed not sign have none).
constexpr unsigned char kCp437Haut[48] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x00, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0x00, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
};
// Used in both directions for code page 437, but only for reading in kAnselSimples, where octet is
// the ANSEL byte.
struct Paire {
  unsigned char octet, caractere;
};
constexpr Paire kCp437Autres[] = {
    {0xB3, 0xA6}, {0xE1, 0xDF}, {0xE6, 0xB5}, {0xE8, 0xFE}, {0xF8, 0xB0}, {0xFA, 0xB7},
    {0xEB, 0xF0}, {0xED, 0xF8}, {0xF1, 0xB1}, {0xF6, 0xF7}, {0xF9, 0x95}, {0xFD, 0xB2},
};

// Two separate maps, since a byte can mean different things each way: lire[0xE1] is 0xDF, while
// ecrire[0xE1] is 0xA0.
struct Cp437 {
  std::array<unsigned char, 256> lire{}, ecrire{};
  Cp437() {
    // Starting from identity lets a byte without an entry pass unchanged. The later steps
    // overwrite this one, so their order matters.
    for (int b = 0; b < 256; ++b) lire[b] = ecrire[b] = static_cast<unsigned char>(b);
    // Skipping the zeros leaves byte 0x9E as it is, and also protects ecrire[0]: without the test
    // a NUL character would be written as 0xA9.
    for (int i = 0; i < 48; ++i)
      if (unsigned char c = kCp437Haut[i]) {
        lire[0x80 + i] = c;
        ecrire[c] = static_cast<unsigned char>(0x80 + i);
      }
    for (const Paire& p : kCp437Autres) {
      lire[p.octet] = p.caractere;
      ecrire[p.caractere] = p.octet;
    }
    lire[0xD5] = 0x92;    // read only: "’"
    ecrire[0xB4] = '\'';  // "´" and "’" are written as an apostrophe
    ecrire[0x92] = '\'';
  }
};
const Cp437& Table437() {
  static const Cp437 t;
  return t;
}

std::string Par437(std::string_view texte, const std::array<unsigned char, 256>& t) {
  std::string r(texte);
  // The cast to unsigned char is needed where char is signed: 0xE9 would otherwise become a
  // negative index.
  for (char& c : r) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return r;
}

// ---- ANSEL writer --------------------------------------------------------
// ANSEL form of each Windows-1252 character (nullptr: copied).
const std::array<const char*, 256>& TableAnsel() {
  static const std::array<const char*, 256> t = [] {
    std::array<const char*, 256> r{};
    struct Forme {
      unsigned char c;
      const char* ansel;
    };
    // Mark and letter are separate literals because a hex escape runs on over any hex digits:
    // "\xE1A" would be read as a single escape.
    static constexpr Forme formes[] = {
        // Combining mark, then the base letter.
        {0xC0, "\xE1" "A"}, {0xC1, "\xE2" "A"}, {0xC2, "\xE3" "A"}, {0xC3, "\xE4" "A"},
        {0xC4, "\xE8" "A"}, {0xC5, "\xEA" "A"}, {0xE0, "\xE1" "a"}, {0xE1, "\xE2" "a"},
        {0xE2, "\xE3" "a"}, {0xE3, "\xE4" "a"}, {0xE4, "\xE8" "a"}, {0xE5, "\xEA" "a"},
        {0xC8, "\xE1" "E"}, {0xC9, "\xE2" "E"}, {0xCA, "\xE3" "E"}, {0xCB, "\xE8" "E"},
        {0xE8, "\xE1" "e"}, {0xE9, "\xE2" "e"}, {0xEA, "\xE3" "e"}, {0xEB, "\xE8" "e"},
        {0xCC, "\xE1" "I"}, {0xCD, "\xE2" "I"}, {0xCE, "\xE3" "I"}, {0xCF, "\xE8" "I"},
        {0xEC, "\xE1" "i"}, {0xED, "\xE2" "i"}, {0xEE, "\xE3" "i"}, {0xEF, "\xE8" "i"},
        {0xD2, "\xE1" "O"}, {0xD3, "\xE2" "O"}, {0xD4, "\xE3" "O"}, {0xD5, "\xE4" "O"},
        {0xD6, "\xE8" "O"}, {0xF2, "\xE1" "o"}, {0xF3, "\xE2" "o"}, {0xF4, "\xE3" "o"},
        {0xF5, "\xE4" "o"}, {0xF6, "\xE8" "o"}, {0xD9, "\xE1" "U"}, {0xDA, "\xE2" "U"},
        {0xDB, "\xE3" "U"}, {0xDC, "\xE8" "U"}, {0xF9, "\xE1" "u"}, {0xFA, "\xE2" "u"},
        {0xFB, "\xE3" "u"}, {0xFC, "\xE8" "u"}, {0xDD, "\xE2" "Y"}, {0xFD, "\xE2" "y"},
        {0xFF, "\xE8" "y"}, {0xC7, "\xF0" "C"}, {0xE7, "\xF0" "c"}, {0xD1, "\xE4" "N"},
        {0xF1, "\xE4" "n"}, {0x8A, "\xE9" "S"}, {0x9A, "\xE9" "s"},
        // One byte.
        {0x8C, "\xA6"}, {0x9C, "\xB6"}, {0xC6, "\xA5"}, {0xE6, "\xB5"}, {0xD8, "\xA2"},
        {0xF8, "\xB2"}, {0xDE, "\xA4"}, {0xFE, "\xB4"}, {0xD0, "\xA3"}, {0xA1, "\xC6"},
        {0xBF, "\xC5"}, {0xA9, "\xC3"}, {0xA3, "\xB9"}, {0xDF, "\xCF"}, {0xF0, "\xB3"},
        {0xD7, "\xA1"}, {0xF7, "\xB1"}, {0xA2, "\xB8"}, {0xA6, "\xB8"}, {0xA4, "\xBA"},
        {0x83, "\xAE"}, {0xB6, "\xAE"}, {0xB5, "\xE9"}, {0xAC, "\xE1"}, {0x88, "\xE3"},
        {0x98, "\xE4"}, {0x93, "\xE8"}, {0x94, "\xEE"}, {0x95, "\xA8"}, {0x96, "\xF6"},
        {0x8B, "\xF7"}, {0x9B, "\xF1"},
        // Two bytes.
        {0x91, "\xED "}, {0x92, "\xFE "}, {0xA8, "\xE8 "}, {0xAF, "\xE5 "}, {0xB0, "\xEA "},
        {0xB4, "\xE2 "}, {0xB7, "\xA8 "}, {0xB8, "\xF0 "}, {0xA5, "\xAE" "Y"}, {0xAA, "\xF6" "a"},
        {0xBA, "\xF6" "o"}, {0xAB, "\xF7\xF7"}, {0xBB, "\xF1\xF1"},
        {0xB2, "2"}, {0xB3, "3"},
    };
    // Characters not listed keep the null pointer from r{}, which Convertir_AnsiAnsel takes as
    // "copy the byte".
    for (const Forme& f : formes) r[f.c] = f.ansel;
    return r;
  }();
  return t;
}

// ---- ANSEL reader --------------------------------------------------------
struct Seconde {
  char suivant;
  unsigned char resultat;
};
// A byte whose meaning depends on the one after it. The string in paires must have an even length,
// as it is walked two characters at a time up to its terminator; seul is the result when no pair
// matches or the text ends.
struct Tete {
  unsigned char tete;
  const char* paires;  // pairs of (next character, result)
  unsigned char seul;
};
// Heads are looked up before kAnselSimples, so a byte listed here would have its entry there
// ignored. Where seul equals the head, an unmatched byte stays unchanged.
constexpr Tete kTetes[] = {
    {0xE1, "A\xC0" "E\xC8" "I\xCC" "O\xD2" "U\xD9" "a\xE0" "e\xE8" "i\xEC" "o\xF2" "u\xF9", 0xAC},
    {0xE2, "A\xC1" "E\xC9" "I\xCD" "O\xD3" "U\xDA" "Y\xDD" "a\xE1" "e\xE9" "i\xED" "o\xF3" "u\xFA" "y\xFD" " \xB4", 0xB4},
    {0xE3, "A\xC2" "E\xCA" "I\xCE" "O\xD4" "U\xDB" "a\xE2" "e\xEA" "i\xEE" "o\xF4" "u\xFB", '^'},
    {0xE4, "A\xC3" "N\xD1" "O\xD5" "a\xE3" "n\xF1" "o\xF5", '~'},
    {0xE5, " \xAF", 0xE5},
    {0xE8, "A\xC4" "E\xCB" "I\xCF" "O\xD6" "U\xDC" "a\xE4" "e\xEB" "i\xEF" "o\xF6" "u\xFC" "y\xFF" " \xA8", 0xA8},
    {0xE9, "S\x8A" "s\x9A", 0xB5},
    {0xEA, "A\xC5" "a\xE5" " \xB0", 0xB0},
    {0xED, " \x91", 0xED},
    {0xF0, "C\xC7" "c\xE7" " \xB8", 0xB8},
    {0xF1, "\xF1\xBB", 0x9B},
    {0xF6, "A\xAA" "a\xAA" "O\xBA" "o\xBA", 0x96},
    {0xF7, "\xF7\xAB", 0x8B},
    {0xFE, " \x92", 0xFE},
    {0xAE, "Y\xA5", 0x83},
    {0xA8, " \xB7", 0x95},
};
constexpr Paire kAnselSimples[] = {
    {0xA1, 0xD7}, {0xA2, 0xD8}, {0xA3, 0xD0}, {0xA4, 0xDE}, {0xA5, 0xC6}, {0xA6, 0x8C}, {0xB1, 0xF7},
    {0xB2, 0xF8}, {0xB3, 0xF0}, {0xB4, 0xFE}, {0xB5, 0xE6}, {0xB6, 0x9C}, {0xB8, 0xA2}, {0xB9, 0xA3},
    {0xBA, 0xA4}, {0xC3, 0xA9}, {0xC5, 0xBF}, {0xC6, 0xA1}, {0xCF, 0xDF}, {0xEE, 0x94},
};

struct LecteurAnsel {
  std::array<const Tete*, 256> tetes{};
  std::array<unsigned char, 256> simples{};
  LecteurAnsel() {
    for (int b = 0; b < 256; ++b) simples[b] = static_cast<unsigned char>(b);
    for (const Paire& p : kAnselSimples) simples[p.octet] = p.caractere;
    // The pointers stay valid because kTetes lasts as long as the program.
    for (const Tete& t : kTetes) tetes[t.tete] = &t;
  }
};
const LecteurAnsel& Lecteur() {
  static const LecteurAnsel l;
  return l;
}

}  // namespace

std::string Convertir_AnsiAnsel(std::string_view texte) {
  const auto& t = TableAnsel();
  std::string r;
  // Room for a quarter of growth, as a character can become two bytes; a text that needs more
  // simply makes the string grow.
  r.reserve(texte.size() + texte.size() / 4);
  for (char c : texte) {
    if (const char* a = t[static_cast<unsigned char>(c)]) r += a;
    else r += c;
  }
  return r;
}

// Reads from left to right with one character of lookahead. 0xE2 then "e" gives the single byte
// 0xE9; 0xE2 then "t" gives 0xB4, and "t" is read on its own in the next turn.
std::string Convertir_AnselAnsi(std::string_view texte) {
  const LecteurAnsel& l = Lecteur();
  std::string r;
  r.reserve(texte.size());
  for (size_t i = 0; i < texte.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(texte[i]);
    if (const Tete* t = l.tetes[c]) {
      unsigned char resultat = t->seul;
      if (i + 1 < texte.size()) {
        for (const char* p = t->paires; *p; p += 2)
          if (p[0] == texte[i + 1]) {
            resultat = static_cast<unsigned char>(p[1]);
            // Consumes the second character of the pair. Three 0xF7 in a row thus give 0xAB for
            // the first two and 0x8B for the last.
            ++i;
            break;
          }
      }
      r += static_cast<char>(resultat);
    } else {
      r += static_cast<char>(l.simples[c]);
    }
  }
  return r;
}

std::string Coder_JeuCaracteres(std::string_view texte) {
  if (JeuCaracteres == "1") return std::string(texte);
  if (JeuCaracteres == "2") return Convertir_AnsiAnsel(texte);
  if (JeuCaracteres == "3") return Cnvt_Html(texte);
  return Par437(texte, Table437().ecrire);
}

// Changes the caller's string as well: each "#" becomes "*" in place, before any conversion and
// whatever the set. The decoded text is only in the return value.
std::string Decoder_JeuCaracteres(std::string& texte) {
  for (char& c : texte)
    if (c == '#') c = '*';
  if (JeuCaracteres == "1") return texte;
  if (JeuCaracteres == "2") return Convertir_AnselAnsi(texte);
  if (JeuCaracteres == "3") return Decoder_EntitesHtml(texte);
  return Par437(texte, Table437().lire);
}
