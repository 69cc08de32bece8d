// The reading of an exchange file (.tvr) into memory, with every check made
// before a base is touched: the banner, the sections in their order up to
// "[FIN]", each record whole and once, the numbers within the limits of a
// base. A reference to a record the file lacks (a document deleted after it
// was cited, a person left out of a selection) is dropped and counted; the
// record that made it is kept.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvr {

// The texts of the records are views into the bytes their ContenuTvr keeps
// (the file's own bytes, or a copy where a field had to be changed): they
// live as long as it does.
struct PersonneTvr {
  int64_t ligne = 0;  // the record's first line in the file
  int32_t numero = 0;
  std::string_view identite, sexe, naissance, deces;
  int32_t pere = 0, mere = 0;
  std::string_view texte;  // the text block, its lines joined by CR LF
  std::vector<int32_t> documents;
  std::vector<std::pair<int32_t, std::string_view>> liens;  // linked person, relation code
  std::vector<int32_t> unions;                               // numbers of the file's unions
  std::vector<std::pair<int32_t, std::string_view>> evenements;  // event, role code
};

struct UnionTvr {
  int64_t ligne = 0;
  int32_t epoux = 0, epouse = 0;
  std::string_view debut, fin, texte;
};

struct DocumentTvr {
  int64_t ligne = 0;
  int32_t numero = 0;
  std::string_view titre, fichier, type, commentaire;
};

struct EvenementTvr {
  int64_t ligne = 0;
  int32_t numero = 0;
  int32_t jour = 0;  // day number, -1000000 for an event without date
  std::string_view lieu, type, libelle, commentaire;
  std::vector<int32_t> personnes, documents;
};

struct ContenuTvr {
  std::string banniere;
  bool parametres = false;  // "[PARAMETRES]" was there
  std::string motCleNom, motClePrenom;
  std::vector<std::pair<std::string, std::string>> reglages;  // "[INI]": key, value, trimmed
  int32_t description = 0;                                    // 0: no "[DESCRIPTION]"
  int64_t ligneDescription = 0;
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
  // The references to records, or index markers to keywords, that the file
  // lacks: left out of the contents.
  int64_t renvoisOtes = 0;
  // The first lines of the events and documents whose place, title, file
  // name, type or comment the base could not read back whole: those texts
  // are cut at their end to what it reads back.
  std::vector<int64_t> lignesCoupees;
  // What the views of the records point into: the file read, and the fields
  // changed on the way in. Neither moves when the contents do.
  std::unique_ptr<const std::string> octets;
  std::deque<std::string> changes;
};

// A file that fails a check: the line (from 1) and the cause, a text for the
// user.
struct ErreurTvr {
  int64_t ligne;
  std::string cause;
};

constexpr int kMaxDonneesTvr = 10;

// Reads and checks the whole file whose bytes are `octets`, which the
// contents keep; throws ErreurTvr.
// "#" and byte 255 in one-line fields and texts become "*" (they would end or
// split what the base stores); in a keyword definition they refuse the file.
// The texts of events and documents are cut to what the base reads back.
ContenuTvr Lire_FichierTvr(std::string octets);

// The highest numbers the file's records are numbered on from: the open
// base's for a merge, none for a new base.
struct DecalagesTvr {
  int32_t personnes = 0, unions = 0, documents = 0, evenements = 0;
};

// Every record numbered on from `d` must stay within what a base of the
// installed record layer holds (the earlier edition's lists hold no higher
// number): throws ErreurTvr with `cause` at the first record that would not.
void Verifier_LimitesTvr(const ContenuTvr& c, const DecalagesTvr& d, const std::string& cause);

}  // namespace tvr
