// Events and documents in an RTF document (reports/html_rtf/r_rtf.h): the
// sheet of one event or one document, boxed, or its row of the quick-list
// table when ListeRapide is 1, and the closing sheets of the documents an
// event list marked. Comments and descriptions, plain or RTF, are embedded
// as the body of the RTF document the scratch editor makes of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sheet of event e on #88: its type and label in bold, in a box the
// weekday, date and place, the participants with their roles, the
// documents, the comment. Quick list: a row of type and label, date
// (d/m/yyyy) and place. An undated event shows no weekday and no date.
void RTF_Evenement(const int32_t& evenement);
// The sheet of document d on #88: type and title in bold, in a box the file
// name or address, the description. Quick list: a row of type and title,
// file. A document without a record writes nothing.
void RTF_Document(const int32_t& document);
// The sheets of the documents marked '1' in MarquesDocumentsRtf, in title
// order, each once; then the marks are released.
void RTF_DocumentsMarques();

// ---- shared with the person sheet ----

// The first line of a sheet, and the line that boxes its paragraphs.
inline constexpr const char* kDebutFicheRtf = R"(\pard \s2\sl0\tx0\tqc\tx4252\tqr\tx8504)";
inline constexpr const char* kCadreFicheRtf =
    R"(\brdrt\brdrs\brdrw15 \brdrb\brdrs\brdrw15 \brdrl\brdrs\brdrw15 \brdrr\brdrs\brdrw15  )";
// A person named in a sheet, escaped: the name, a blank, the life dates
// (Nommer_PersonneDates, which begins " (").
std::string Entree_PersonneRtf(int32_t personne);
// A document's title, then " (" type ")" when it has a type; not escaped.
std::string Titre_EtType(int32_t document);
// The documents of a list (Document_Evenement, Document_Personne) that still
// have a record, at most 200, read up to the first missing entry.
std::vector<int32_t> Documents_Existants(int32_t (*document)(const int32_t&, const int32_t&), int32_t n);
