// The places base (.tvx): a reference file of places, the word index of their
// names, the phonetic keys of the words and the places' comments. Each of the
// four kinds of record is reached through a block map of the header and
// 10000-byte directory blocks of 2500 positions; six block slots stay in
// memory. Records are never rewritten in place: a change appends a new copy
// at FinCommunes + 1 and points the directory at it.
#pragma once

#include <cstdint>
#include <string>

namespace vb {
class BinaryFile;
}

constexpr int32_t kTailleEnteteCommunes = 1044;
// A reorganised file starts its records here (1045 to 1144 are not used).
constexpr int32_t kDebutDonneesCommunes = 1145;
constexpr int32_t kParBlocCommunes = 2500;
constexpr int32_t kTailleBlocCommunes = 10000;
constexpr int32_t kBlocsParCarte = 64;
constexpr int32_t kMaxRecordsCommunes = kBlocsParCarte * kParBlocCommunes;
// What the readers take of each kind of record.
constexpr int32_t kLectureCommune = 300;
constexpr int32_t kLectureMot = 50;
constexpr int32_t kLectureSoundex = 400;
constexpr int32_t kLectureCommentaire = 400;
constexpr char kSeparateurCommunes = '#';
constexpr char kMarqueNombre = '\xFF';

// ---- state of the open places base ------------------------------------------
extern int32_t FinCommunes, NombreCommunes, NombreMots, NombreCommentaires, NombreSoundex;
extern std::string CarteCommunes, CarteMots, CarteCommentaires, CarteSoundex;
// "1" once a directory block was written back since the file was opened.
extern std::string CommunesModifiees;

// The open places base file.
vb::BinaryFile& FichierCommunes();
bool Communes_Ouvertes();

// Opens the file for reading and writing, checks its header and runs the
// opening sequence. A file that cannot be opened for writing or whose header
// does not fit the file is refused with a message; nothing is written then.
bool Ouvrir_Communes(const std::string& chemin);
// Reads the header and empties the cache (the file is already open).
void Ouverture_Communes();
// Writes the slots back, then the header when anything changed, and closes.
void Fermer_Communes();
// "" when the 1044 header bytes fit a file of `longueur` bytes, else what is
// wrong with them.
std::string Verifier_EnteteCommunes(const std::string& entete, int64_t longueur);
// The 1044 header bytes of the state in memory.
std::string Composer_EnteteCommunes();

// ---- cache ---------------------------------------------------------------------
void Reinitialiser_Communes();
int32_t Position_Commune(const int32_t& n);
int32_t Position_Mot(const int32_t& w);
int32_t Position_Commentaire(const int32_t& c);
int32_t Position_Soundex(const int32_t& k);
int32_t Lire_CarteCommunes(const int16_t& b);
int32_t Lire_CarteMots(const int16_t& b);
int32_t Lire_CarteCommentaires(const int16_t& b);
int32_t Lire_CarteSoundex(const int16_t& b);
void Pointer_Commune(const int32_t& n, const int32_t& position);
void Pointer_Commentaire(const int32_t& c, const int32_t& position);
// The word and phonetic directories are only filled by the base builder.
void Pointer_Mot(const int32_t& w, const int32_t& position);
void Pointer_Soundex(const int32_t& k, const int32_t& position);
void Ecrire_BlocCommunesA();
void Ecrire_BlocCommunesB();
void Ecrire_BlocMotsA();
void Ecrire_BlocMotsB();
void Ecrire_BlocCommentaires();
void Ecrire_BlocSoundex();

// ---- places --------------------------------------------------------------------
void Charger_Commune(const int32_t& n);
std::string Lire_CodeCommune(const int32_t& n);
std::string Lire_CodeAgglo(const int32_t& n);
std::string Lire_NomCommune(const int32_t& n);
int32_t Lire_NumeroCommentaire(const int32_t& n);
std::string Lire_CodeComReg(const int32_t& n);
std::string Lire_CodesPostaux(const int32_t& n);
int32_t Lire_Population(const int32_t& n);
int32_t Lire_Superficie(const int32_t& n);
std::string Lire_Commentaire(const int32_t& n);
std::string Lire_Agglomeration(const int32_t& n);

// The bytes of a place record ("#" in a text becomes "*", byte 255 in the
// name "y", so that the record reads back as written).
std::string Composer_FicheCommune(const std::string& codeAgglo, const std::string& code,
                                  const std::string& nom, int32_t numeroCommentaire,
                                  const std::string& codeComReg, const std::string& codesPostaux,
                                  int32_t population, int32_t superficie);
// Appends a new copy of place n. A record longer than the 300 bytes the
// reader takes is refused with a message and nothing is written: false.
bool Ecrire_Commune(const int32_t& n, const std::string& codeAgglo, const std::string& code,
                    const std::string& nom, const int32_t& numeroCommentaire,
                    const std::string& codeComReg, const std::string& codesPostaux,
                    const int32_t& population, const int32_t& superficie);

// ---- comments ------------------------------------------------------------------
std::string Lire_TexteCommentaire(const int32_t& c);
// An empty text clears the entry; "#" becomes "*" and the text keeps its
// first 399 characters, what the reader gives back.
void Ecrire_Commentaire(const int32_t& c, const std::string& texte);
constexpr int32_t kLongueurMaxCommentaire = kLectureCommentaire - 1;

// ---- words and phonetic keys ---------------------------------------------------
std::string Lire_MotIndex(const int32_t& w);
std::string Lire_CleSoundexMot(const int32_t& w);
std::string Lire_CommunesMot(const int32_t& w);
void Charger_Soundex(const int32_t& k);
std::string Lire_CleSoundex(const int32_t& k);
int32_t Lire_MotSoundex(const int32_t& k, const int16_t& i);
// The word numbers of phonetic record k, as a ListeNumeros.
std::string Lire_ListeSoundex(const int32_t& k);
std::string Composer_FicheMot(const std::string& mot, const std::string& cle,
                              const std::string& communes);
std::string Composer_FicheSoundex(const std::string& cle, const std::string& mots);

// ---- searches ------------------------------------------------------------------
int32_t Chercher_CodeCommune(const std::string& code);
// Capitalises `texte` in place; gives the first word that does not sort
// before it (NombreMots + 1 past the last word).
int32_t Chercher_Mot(std::string& texte);
int32_t Chercher_CleSoundex(const std::string& cle);
// First character upper case, the rest lower case.
std::string Capitaliser_Mot(const std::string& texte);

// ---- file access -----------------------------------------------------------------
// Appends bytes at FinCommunes + 1 and moves FinCommunes past them.
int32_t Ajouter_Communes(const std::string& octets);

// Called before every write, flush and rename of the places base and of its
// reorganisation file (the crash tests stop the process there); null: none.
extern void (*AvantEcritureCommunes)();

// Reads of directory blocks, per directory, and of the file, since opening.
struct StatistiquesCommunes {
  int64_t blocsLus[4] = {0, 0, 0, 0};  // places, words, comments, phonetic keys
  int64_t lectures = 0, octetsLus = 0;
};
StatistiquesCommunes& Statistiques_Communes();
