// Folding of names, places and words for comparison and sorting, the stored
// form of a value (blanks written as "."), surname keys and the capitalisation
// of typed names, with the program-wide list of name particles.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- name particles ------------------------------------------------------
// Elements 1 to n; element 0 is an empty text with both flags 0. A flag is 1
// when the particle applies to surnames (ParticulesNom) or first names
// (ParticulesPrenom). They hold the default list until the settings replace it.
extern std::vector<std::string> Particules;
extern std::vector<int16_t> ParticulesNom;
extern std::vector<int16_t> ParticulesPrenom;
// "1": leading particles move to the end of surname keys (setting "Mot clé Nom",
// replaced by the open base's own value while a base is open).
extern std::string MotCleNom;

struct ParticuleParDefaut {
  const char* particule;
  int16_t nom;
  int16_t prenom;
};
// The particles written on the first run, in their order.
std::span<const ParticuleParDefaut> Particules_ParDefaut();
// Replaces the three tables (elements 0 to n, element 0 empty); the tables
// must have the same size. Error 5 otherwise.
void Definir_Particules(std::vector<std::string> particules, std::vector<int16_t> nom,
                        std::vector<int16_t> prenom);
// Puts the default list back in the tables.
void Retablir_ParticulesParDefaut();

// ---- folding and keys ----------------------------------------------------
// Upper case, accents removed, ' - . _ ’ ´ , ; : turned into blanks; the
// length never changes.
std::string Normaliser_Majuscules(std::string_view texte);
// The same, in place.
void Normaliser_MajusculesSur(std::string& texte);
// Folded form of one character.
char Normaliser_Caractere(char c);

// The stored form of a value in a marked line: trimmed, inner blanks
// written as ".", and its own periods as "\xB7" (a value without a period
// is stored as it always was).
std::string Coder_Cle(std::string_view texte);
// The same appended to `sortie`.
void Ajouter_Cle(std::string& sortie, std::string_view texte);
// "." back to blanks and "\xB7" to periods, then trimmed.
std::string Decoder_Cle(std::string_view texte);
// Sorting key of a surname (case kept): with MotCleNom "1" the leading
// particles move behind the name in parentheses; separators become ".".
std::string Calculer_CleNom(std::string_view nom);
// Capitalisation of a typed name; genre "N" surname, "P" first name (particles
// in their listed form), anything else: capitals only.
std::string Mettre_Initiales(std::string_view texte, std::string_view genre);

// Blank, "'", "-", "_", "’" and "´" separate the words of a name.
bool Est_SeparateurNom(char c);
