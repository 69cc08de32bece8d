/*
 * Compares the packed codes with byte lists written out by hand, in both directions where a value
 * can be encoded. Failures go through Erreur, which turns a raised run-time error into its number,
 * so a call that wrongly succeeds shows up as 0 instead of 5.
 */
#include "common/packed.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace {

// Bytes are appended one by one so that zeros are kept; a string built from a C literal would stop
// at the first one.
std::string Octets(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

// The run-time error raised by f, 0 when none.
template <class F>
int Erreur(F f) {
  try {
    f();
  } catch (const vb::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(Packed, LongsBothWays) {
  struct Case {
    int32_t n;
    std::string octets;
  } cases[] = {
      {0, Octets({0, 0, 0, 0})},
      {501, Octets({0, 0, 1, 0xF5})},
      {65536, Octets({0, 1, 0, 0})},
      {2147483647, Octets({0x7F, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Coder_Long(c.n), c.octets) << c.n;
    EXPECT_EQ(Decoder_Long(c.octets), c.n) << c.n;
  }
  // Negative values are tested in this direction only, because Coder_Long refuses them.
  EXPECT_EQ(Decoder_Long(Octets({0xFF, 0xFF, 0xFF, 0xFF})), -1);
  EXPECT_EQ(Decoder_Long(Octets({0x80, 0, 0, 0})), INT32_MIN);
  EXPECT_EQ(Decoder_Long(Octets({0xFF, 0xFE, 0x00, 0x01})), -131071);
  EXPECT_EQ(Decoder_Long(Octets({0x01, 0xF5})), 501);
  EXPECT_EQ(Decoder_Long(Octets({0xFF, 0xFF})), 65535);
  // Only the first four bytes count; what follows is ignored.
  EXPECT_EQ(Decoder_Long(Octets({0, 0, 1, 0xF5, 0x7F, 0x23})), 501);
}

TEST(Packed, IntegersBothWays) {
  EXPECT_EQ(Coder_Entier(300), Octets({0x01, 0x2C}));
  EXPECT_EQ(Coder_Entier(0), Octets({0, 0}));
  EXPECT_EQ(Coder_Entier(32767), Octets({0x7F, 0xFF}));
  EXPECT_EQ(Decoder_Entier(Octets({0x01, 0x2C})), 300);
  // The same two bytes give -32768 here and 32768 below: the signed version reads the top bit as
  // the sign.
  EXPECT_EQ(Decoder_Entier(Octets({0x80, 0x00})), -32768);
  EXPECT_EQ(Decoder_EntierPositif(Octets({0x80, 0x00})), 32768);
  EXPECT_EQ(Decoder_Entier(Octets({0xFF, 0xFF, 0x12})), -1);
  EXPECT_EQ(Decoder_EntierPositif(Octets({0xFF, 0xFF, 0x12})), 65535);
}

TEST(Packed, BadArgumentsRaiseError5) {
  const std::string trois = Octets({1, 2, 3});
  const std::string liste = Octets({0, 0, 0, 7, 0, 0, 0, 9});
  EXPECT_EQ(Erreur([] { Coder_Long(-1); }), 5);
  EXPECT_EQ(Erreur([] { Coder_Long(INT32_MIN); }), 5);
  EXPECT_EQ(Erreur([] { Coder_Entier(-1); }), 5);
  EXPECT_EQ(Erreur([] { Coder_Entier(32768); }), 5);
  // Three bytes fail although two are accepted, since a 2-byte text is a case of its own.
  for (const std::string& t : {std::string(), Octets({1}), trois})
    EXPECT_EQ(Erreur([&] { Decoder_Long(t); }), 5) << t.size();
  for (const std::string& t : {std::string(), Octets({1})}) {
    EXPECT_EQ(Erreur([&] { Decoder_Entier(t); }), 5) << t.size();
    EXPECT_EQ(Erreur([&] { Decoder_EntierPositif(t); }), 5) << t.size();
  }
  EXPECT_EQ(Lire_Numero(liste, 1), 7);
  EXPECT_EQ(Lire_Numero(liste, 2), 9);
  EXPECT_EQ(Nombre_Numeros(liste), 2);
  // The list has 8 bytes, so element 3 would need 12 and is the first number past the end.
  for (int32_t n : {0, -1, 3, INT32_MAX}) EXPECT_EQ(Erreur([&] { Lire_Numero(liste, n); }), 5) << n;
  EXPECT_EQ(Erreur([] { Lire_Numero("", 1); }), 5);
}

}  // namespace
