// Character sets of GEDCOM files: IBM PC code page 437, ANSI (Windows-1252,
// unchanged), ANSEL and HTML named entities, chosen by JeuCaracteres.
#pragma once

#include <string>
#include <string_view>

// "0" code page 437, "1" ANSI, "2" ANSEL, "3" HTML entities; any other
// value is taken as "0". "1" at start-up.
extern std::string JeuCaracteres;

// The text in the chosen set, for writing.
std::string Coder_JeuCaracteres(std::string_view texte);
// A value read in the chosen set, as program text. Every "#" of the caller's
// variable first becomes "*" (the base ends its texts with "#").
std::string Decoder_JeuCaracteres(std::string& texte);

std::string Convertir_AnsiAnsel(std::string_view texte);
std::string Convertir_AnselAnsi(std::string_view texte);
