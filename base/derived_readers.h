// What the two record layers share besides the seam of base/record_layer.h,
// whose derived readers (places, notes, keyword tables, the unions' texts
// ...) are plain procedures over its members (base/derived_readers.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Personne {
// Identite_Stockable (base/person_texts.h) with the edition's limit: what
// its identity reader reads back.
std::string Identite_Stockable(const std::string& texte, size_t longueur);
}  // namespace Personne
