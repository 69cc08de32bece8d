/*
 * Packs record numbers into lists and reads them back, in four bytes or two as TailleNumero()
 * says. The edition is one global object, so a list must be read under the edition that packed it.
 * Lire_Numero checks the position, then leaves the bytes to Decoder_Numero.
 */
#include "common/edition.h"

#include "common/packed.h"
#include "platform/runtime.h"

std::string EditionProgramme::Coder_Numero(int32_t n) const {
  if (TailleNumero() == 4) return Coder_Long(n);
  return Coder_EntierPositif(n);
}

void EditionProgramme::Ajouter_Numero(std::string& liste, int32_t n) const {
  if (n < 0 || (TailleNumero() == 2 && n > 65535)) vb::Raise(vb::ErrInvalidCall);
  const auto v = static_cast<uint32_t>(n);
  const char octets[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                          static_cast<char>(v)};
  // The low bytes stand last: 501 is 00 00 01 F5, so a width of 2 starts at octets + 2 and appends
  // 01 F5.
  liste.append(octets + 4 - TailleNumero(), static_cast<size_t>(TailleNumero()));
}

int32_t EditionProgramme::Decoder_Numero(std::string_view octets) const {
  const size_t taille = static_cast<size_t>(TailleNumero());
  if (octets.size() < taille) vb::Raise(vb::ErrInvalidCall);
  if (taille == 4) return Decoder_Long(octets.substr(0, 4));
  return Decoder_EntierPositif(octets);
}

int32_t EditionProgramme::Lire_Numero(std::string_view liste, int32_t k) const {
  const size_t taille = static_cast<size_t>(TailleNumero());
  if (k < 1 || static_cast<size_t>(k) * taille > liste.size()) vb::Raise(vb::ErrInvalidCall);
  return Decoder_Numero(liste.substr(static_cast<size_t>(k - 1) * taille, taille));
}

namespace {
EditionProgramme g_edition{Edition::Telvora2001};
}  // namespace

const EditionProgramme& EditionCourante() { return g_edition; }
void Choisir_Edition(Edition e) { g_edition = EditionProgramme(e); }
