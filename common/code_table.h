// The code table: the known codes of event types, roles, keyword types,
// months and date words, each with the catalogue number of its label.
// Stored values hold codes, windows show labels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct LigneCodeLibelle {
  const char* code;
  int32_t message;
};

// The 135 rows, in the order in which labels are searched.
std::span<const LigneCodeLibelle> Table_CodesLibelles();
// Catalogue number of a code's label, 0 when the code is not in the table.
int32_t Message_Code(std::string_view code);

// The label of a known code, else the argument unchanged.
std::string Convertir_CodeLibelle(std::string_view code);
// The code of a label: a direct code comes back as it is, otherwise the code
// of the first row whose label equals the text, otherwise the text unchanged.
std::string Convertir_LibelleCode(std::string_view libelle);
