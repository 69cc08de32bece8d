// What the two record layers share besides the seam of base/record_layer.h,
// whose derived readers (places, notes, keyword tables, the unions' texts
// ...) are plain procedures over its members (base/derived_readers.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A record layer that tells whether a union has a text by its text position
// (the earlier edition) says so through this interface; the texts of a
// person's unions test the others' unions by their text.
class PresenceTexteMariage {
 public:
  virtual bool TexteMariage_Present(const int32_t& m) = 0;

 protected:
  ~PresenceTexteMariage() = default;
};

namespace Personne {
// Identite_Stockable (base/person_texts.h) with the edition's limit: what
// its identity reader reads back.
std::string Identite_Stockable(const std::string& texte, size_t longueur);
}  // namespace Personne
