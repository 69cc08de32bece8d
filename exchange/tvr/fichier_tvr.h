// The reading of an exchange file (.tvr) into memory, with every check made
// before a base is touched: the banner, the sections in their order up to
// "[FIN]", each record whole and once, the numbers within the edition's
// limits and the references only to records of the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvr {

struct PersonneTvr {
  int32_t numero = 0;
  std::string identite, sexe, naissance, deces;
  int32_t pere = 0, mere = 0;
  std::string texte;  // the text block, its lines joined by CR LF
  std::vector<int32_t> documents;
  std::vector<std::pair<int32_t, std::string>> liens;  // linked person, relation code
  std::vector<int32_t> unions;                          // numbers of the file's unions
  std::vector<std::pair<int32_t, std::string>> evenements;  // event, role code
};

struct UnionTvr {
  int32_t epoux = 0, epouse = 0;
  std::string debut, fin, texte;
};

struct DocumentTvr {
  int32_t numero = 0;
  std::string titre, fichier, commentaire;
};

struct EvenementTvr {
  int32_t numero = 0;
  int32_t jour = 0;  // day number, -1000000 for an event without date
  std::string lieu, type, libelle, commentaire;
  std::vector<int32_t> personnes, documents;
};

struct ContenuTvr {
  std::string banniere;
  bool parametres = false;  // "[PARAMETRES]" was there
  std::string motCleNom, motClePrenom;
  std::vector<std::pair<std::string, std::string>> reglages;  // "[INI]": key, value, trimmed
  int32_t description = 0;                                    // 0: no "[DESCRIPTION]"
  bool sectionMotsCles = false;                                // "[MOTS CLES]" was there
  std::vector<std::pair<char, std::string>> motsCles;         // marker, code
  bool donneesIndividus = false, donneesMariages = false;     // the sections were there
  std::vector<std::pair<char, std::string>> codesIndividus, codesMariages;  // code, display flag
  std::vector<PersonneTvr> personnes;
  std::vector<UnionTvr> unions;
  std::vector<DocumentTvr> documents;
  std::vector<EvenementTvr> evenements;
  bool index = false;  // "[INDEX]" was there
  std::string marqueursIndex;
};

// A file that fails a check: the line (from 1) and the cause, a text for the
// user.
struct ErreurTvr {
  int64_t ligne;
  std::string cause;
};

constexpr int kMaxDonneesTvr = 10;

// Reads and checks the whole file held in `octets`; throws ErreurTvr.
// "#" and byte 255 in one-line fields and texts become "*" (they would end or
// split what the base stores); in a keyword definition they refuse the file.
ContenuTvr Lire_FichierTvr(std::string_view octets);

}  // namespace tvr
