// The lines of a GEDCOM file: the preparation of the file read (line ends,
// UTF-16), the split of a line into level, tag and value, the character set
// the file declares, the keys of cross-references and the age phrases.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
// as the writer left it, its blanks at both ends kept.
void Decouper_LigneGedcom(std::string_view ligne, std::string_view& niveau, std::string_view& balise,
                          std::string_view& valeur, std::string_view* brute = nullptr);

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
