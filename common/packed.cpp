/*
 * Converts integers to fixed-width byte strings and back by shifting, most significant byte first
 * for the packed codes and least significant first for the two LongLE functions. The packed
 * functions check range or length and raise ErrInvalidCall. The LongLE pair takes a bare pointer,
 * so its caller must provide four bytes.
 */
#include "common/packed.h"

#include "platform/runtime.h"

std::string Coder_Long(int32_t n) {
  if (n < 0) vb::Raise(vb::ErrInvalidCall);
  uint32_t v = static_cast<uint32_t>(n);
  std::string s(4, '\0');
  s[0] = static_cast<char>((v >> 24) & 0xFF);
  s[1] = static_cast<char>((v >> 16) & 0xFF);
  s[2] = static_cast<char>((v >> 8) & 0xFF);
  s[3] = static_cast<char>(v & 0xFF);
  return s;
}

namespace {
// n, 0 to max, on 2 bytes, most significant first.
std::string Deux_Octets(int32_t n, int32_t max) {
  if (n < 0 || n > max) vb::Raise(vb::ErrInvalidCall);
  std::string s(2, '\0');
  s[0] = static_cast<char>((n >> 8) & 0xFF);
  s[1] = static_cast<char>(n & 0xFF);
  return s;
}
}  // namespace

std::string Coder_Entier(int32_t n) { return Deux_Octets(n, 32767); }
std::string Coder_EntierPositif(int32_t n) { return Deux_Octets(n, 65535); }

namespace {
// Without the unsigned cast a byte such as 0xF5 could widen to 0xFFFFFFF5 and spoil the higher
// bytes.
inline uint32_t B(std::string_view t, size_t i) { return static_cast<unsigned char>(t[i]); }
}  // namespace

int32_t Decoder_Long(std::string_view t) {
  // Two bytes must be accepted before the test for fewer than four, which would reject them.
  if (t.size() == 2) return static_cast<int32_t>(B(t, 0) * 256 + B(t, 1));
  if (t.size() < 4) vb::Raise(vb::ErrInvalidCall);
  uint32_t v = (B(t, 0) << 24) | (B(t, 1) << 16) | (B(t, 2) << 8) | B(t, 3);
  return static_cast<int32_t>(v);
}

int16_t Decoder_Entier(std::string_view t) {
  if (t.size() < 2) vb::Raise(vb::ErrInvalidCall);
  return static_cast<int16_t>(static_cast<uint16_t>(B(t, 0) * 256 + B(t, 1)));
}

int32_t Decoder_EntierPositif(std::string_view t) {
  if (t.size() < 2) vb::Raise(vb::ErrInvalidCall);
  return static_cast<int32_t>(B(t, 0) * 256 + B(t, 1));
}

int32_t Lire_Numero(std::string_view liste, int32_t n) {
  // Zero needs its own test: 0 * 4 passes the size check, and n - 1 would then be negative.
  if (n < 1 || static_cast<size_t>(n) * 4 > liste.size()) vb::Raise(vb::ErrInvalidCall);
  return Decoder_Long(liste.substr(static_cast<size_t>(n - 1) * 4, 4));
}

int32_t Lire_LongLE(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<int32_t>(v);
}

void Placer_LongLE(char* p, int32_t valeur) {
  uint32_t v = static_cast<uint32_t>(valeur);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
