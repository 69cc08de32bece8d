// The earlier edition's INI files: the general one, "telvora.ini" in the
// folder of the INI files, and one per base in its "Telvora" folder. These
// readers only read; each opens the file, reads it from the start and closes
// it within the call. Names are found without regard to case (the files come
// from a system whose names ignore it); the text is Windows-1252, or UTF-8
// when the file is plainly UTF-8 (a byte-order mark, or valid UTF-8 holding
// bytes above 127).
//
// A section starts at the line "[" + name + "]" exactly (case counts) and
// ends at the next line that starts with "["; a key answers every line that
// starts with it ("Adresse 1" also answers "Adresse 10=x" when it comes
// first); a value is what follows the first "=", blanks removed at both
// ends. Empty lines are passed over; there are no comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace legacy {

// The folder of the INI files: the one the environment variable
// TELVORA_INI_DIR names, else the user's configuration folder; "<Unknown>"
// when that folder does not exist.
std::string Lire_RepertoireWindows();

// The value of the first line of `cle` in the first occurrence of the
// section (a line of the key without "=" gives the whole line, trimmed);
// empty when the file cannot be read, the section is missing or it ends
// before the key. The lines of the keys `autres` (the text before their
// "=", trimmed) are passed over: the entries of longer keys that begin with
// `cle` ("Affichage Nom/Prénom" for "Affichage Nom").
std::string Lire_ValeurIni(const std::string& fichier, const std::string& section, const std::string& cle,
                           const std::vector<std::string>& autres = {});
// The names of the sections, in file order from position 0 (every line that
// starts with "[", without its first and last characters); their number.
// No result (and an empty list) when the file cannot be read or such a line
// has fewer than two characters.
std::optional<int32_t> Lire_SectionsIni(const std::string& fichier, std::vector<std::string>& liste);
// The keys of the section, in file order from position 1 (position 0
// empty); 1 + their number when the section is there, 0 when it is missing.
// No result (and an empty list) when the file cannot be read or a non-empty
// line of the section has no "=". A second header line of the section
// starts the list again.
std::optional<int32_t> Lire_ClesIni(const std::string& fichier, const std::string& section,
                                    std::vector<std::string>& liste);

// The file that a path names without regard to case, below the deepest
// folder of the path that exists as written; the path itself when no file
// answers.
std::string Chemin_SansCasse(const std::string& chemin);

}  // namespace legacy
