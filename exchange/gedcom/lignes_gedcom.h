// The lines of a GEDCOM file: the preparation of the file read (line ends,
// UTF-16), the split of a line into level, tag and value, the character set
// the file declares, the keys of cross-references and the age phrases.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Makes CheminGedcom a file whose lines end in CR LF. The first 1000 bytes
// decide: with CR LF the file is read in place; otherwise a copy
// Gedc<NomBase>.tmp in DossierTravail, with the first of LF CR, LF or CR as
// the separator, takes its place (CheminGedcom then names it). A file in
// UTF-16 (its byte-order mark, or NUL bytes between ASCII ones) is copied as
// UTF-8. No line end at all: "Fichier GEDCOM inexploitable", and the file
// is read as it is. True when the copy is in UTF-8 because the file was in
// UTF-16. `octets` receives bytes whose lines, as the line reader reads
// them, are those of the file to read: the file's own bytes when its lines
// end in LF alone and it holds no CR, else the bytes of the file to read.
bool Preparer_FichierGedcom(std::string& octets);

// Splits a line into its level, tag and value. Blanks and tabs before the
// level and between the level, the tag and the value are separators, however
// many; the value is the rest of the line after the tag and the one
// character that ends it, trimmed of its blanks and tabs, not yet converted.
// At level "0" the tags INDI and FAM change places with the value, so that
// "0 INDI @I1@" reads as "0 @I1@ INDI".
void Decouper_LigneGedcom(std::string_view ligne, std::string& niveau, std::string& balise, std::string& valeur);
// The same as views into the line; `brute`, when given, receives the value
// as the writer left it, its blanks at both ends kept. Inline: the import
// splits every line of a file.
inline void Decouper_LigneGedcom(std::string_view ligne, std::string_view& niveau, std::string_view& balise,
                                 std::string_view& valeur, std::string_view* brute = nullptr);

// A blank or a tab, what separates the fields of a line.
inline bool Blanc_Ligne(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks and tabs at its ends.
inline std::string_view Sans_BlancsLigne(std::string_view t) {
  size_t a = 0, b = t.size();
  while (a < b && Blanc_Ligne(t[a])) ++a;
  while (b > a && Blanc_Ligne(t[b - 1])) --b;
  return t.substr(a, b - a);
}

[[gnu::always_inline]] inline void Decouper_LigneGedcom(std::string_view ligne, std::string_view& niveau,
                                                        std::string_view& balise, std::string_view& valeur,
                                                        std::string_view* brute) {
  const char* p = ligne.data();
  const char* const fin = p + ligne.size();
  // Older programs indent their lines and pad their fields with blanks or
  // tabs: every run of them before the value is one separator.
  auto champ = [&] {
    while (p < fin && Blanc_Ligne(*p)) ++p;
    const char* a = p;
    while (p < fin && !Blanc_Ligne(*p)) ++p;
    return std::string_view(a, static_cast<size_t>(p - a));
  };
  // Made in locals and given once: the views given may lie anywhere. Most
  // lines begin with a level of one digit and a blank.
  const std::string_view n =
      fin - p >= 2 && p[0] >= '0' && p[0] <= '9' && Blanc_Ligne(p[1]) ? std::string_view(p++, 1) : champ();
  std::string_view b = champ(), v, r;
  if (p < fin) {
    // The value begins after the one character that ends the tag: its own
    // blanks, inside and at its ends, are the writer's.
    r = std::string_view(p + 1, static_cast<size_t>(fin - p - 1));
    v = Sans_BlancsLigne(r);
  }
  if (n == "0" && (b == "INDI" || b == "FAM")) {
    std::swap(b, v);
    r = v;
  }
  niveau = n;
  balise = b;
  valeur = v;
  if (brute) *brute = r;
}

// The level number of a level text (0 for a text that is no number).
int Niveau_Ligne(std::string_view niveau);

// The key by which a cross-reference is looked up: its whole text between the
// "@" signs ("@IND12@" and "@I12@" are two records).
std::string Cle_Renvoi(std::string_view renvoi);

// The new records of one kind by the cross-references of the file, found by
// their key (Cle_Renvoi): a key made of letters and a number without leading
// zero, as most files write them, is an index in a table of its letters; any
// other key is looked up in a map.
class Renvois {
 public:
  // The record of `renvoi` becomes `numero`, in place of any before.
  void Placer(std::string_view renvoi, int32_t numero);
  // The record of `renvoi`, 0 for none.
  int32_t Trouver(std::string_view renvoi) const;

 private:
  struct Serie {
    std::string lettres;
    std::vector<int32_t> numeros;
  };
  // The table of `cle` (series_.size() for one still to make) and its index
  // there; false for a key of the map.
  bool Place(std::string_view cle, size_t& serie, size_t& numero) const;
  std::vector<Serie> series_;
  std::unordered_map<std::string, int32_t> autres_;
};

// The text of a GEDCOM age ("CHILD", "1y 6m 3d").
std::string Traduire_Age(std::string_view age);

// A value that begins with "(": what lies between its first and its last
// character ("(Témoin)" gives "Témoin"; a lone "(" gives ""). Any other value
// as it is.
std::string Sans_Parentheses(std::string_view valeur);

// The character set that a CHAR value names: "0" to "3" for JeuCaracteres,
// "U" for UTF-8 (and UNICODE, whose UTF-16 was made UTF-8 by the
// preparation), "" for a value that changes nothing.
std::string Jeu_DeLaValeur(std::string_view valeur);

// A UTF-8 value as Windows-1252 text: characters it cannot hold are written
// in Latin letters (those of other scripts transliterated, other Latin ones
// without their marks), "?" when there is none, and `perte` is set; bytes
// that are no UTF-8 are taken as Windows-1252.
std::string Decoder_Utf8(std::string_view utf8, bool& perte);
// The same into `sortie`, whose room is kept.
void Decoder_Utf8(std::string_view utf8, bool& perte, std::string& sortie);
