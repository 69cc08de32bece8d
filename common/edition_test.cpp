/*
 * Checks the packing of record numbers in both editions, first on edition objects of its own and
 * then through the global edition and its helper functions. Expected bytes are written out, so a
 * change in the list format fails here.
 */
#include "common/edition.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace {

std::string Liste(const EditionProgramme& e, std::initializer_list<int32_t> numeros) {
  std::string l;
  for (int32_t n : numeros) l += e.Coder_Numero(n);
  return l;
}

// The expected strings carry their length because they contain zero bytes. 70000 is hexadecimal
// 11170, hence 00 01 11 70.
TEST(Edition, ARecordNumberInAListTakesFourBytesOrTwo) {
  const EditionProgramme courante(Edition::Telvora2001), ancienne(Edition::Telvora99);
  // The current edition's bytes are the LongCode list they have always been.
  EXPECT_EQ(Liste(courante, {7, 501, 70000}),
            std::string("\0\0\0\x07\0\0\x01\xF5\0\x01\x11\x70", 12));
  EXPECT_EQ(Liste(ancienne, {7, 501, 65535}), std::string("\0\x07\x01\xF5\xFF\xFF", 6));
  struct Cas {
    const EditionProgramme& edition;
    std::string liste;
  } const cas[] = {{courante, Liste(courante, {7, 501, 70000})}, {ancienne, Liste(ancienne, {7, 501, 65535})}};
  for (const Cas& c : cas) {
    EXPECT_EQ(c.edition.Nombre_Numeros(c.liste), 3);
    EXPECT_EQ(c.edition.Lire_Numero(c.liste, 1), 7);
    EXPECT_EQ(c.edition.Lire_Numero(c.liste, 2), 501);
    EXPECT_THROW(c.edition.Lire_Numero(c.liste, 0), vb::RuntimeError);
    EXPECT_THROW(c.edition.Lire_Numero(c.liste, 4), vb::RuntimeError);
    EXPECT_THROW(c.edition.Coder_Numero(-1), vb::RuntimeError);
  }
  EXPECT_EQ(ancienne.Lire_Numero(Liste(ancienne, {7, 501, 65535}), 3), 65535);
  // The earlier edition has no room for a larger number.
  EXPECT_THROW(ancienne.Coder_Numero(65536), vb::RuntimeError);
  EXPECT_EQ(courante.Decoder_Numero(courante.Coder_Numero(65536)), 65536);
  // Appended to a list, a number takes the same bytes, and is refused alike.
  for (const EditionProgramme* e : {&courante, &ancienne}) {
    // Starting from a list that is not empty shows that the number is added behind what is already
    // there.
    std::string l = "x";
    for (int32_t n : {0, 7, 501, 65535}) e->Ajouter_Numero(l, n);
    EXPECT_EQ(l, "x" + Liste(*e, {0, 7, 501, 65535}));
    EXPECT_THROW(e->Ajouter_Numero(l, -1), vb::RuntimeError);
  }
  std::string l;
  courante.Ajouter_Numero(l, 70000);
  EXPECT_EQ(l, courante.Coder_Numero(70000));
  // The refusal must come before any byte is appended; the next line checks that the list is
  // unchanged.
  EXPECT_THROW(ancienne.Ajouter_Numero(l, 65536), vb::RuntimeError);
  EXPECT_EQ(l, courante.Coder_Numero(70000));
}

// Relies on no earlier test having left another edition chosen.
TEST(Edition, TheProgramChoosesItsEditionOnce) {
  EXPECT_EQ(EditionCourante().Programme(), Edition::Telvora2001);
  EXPECT_EQ(Coder_NumeroListe(9), std::string("\0\0\0\x09", 4));
  EXPECT_EQ(Banniere_Programme(), "Telvora 2001");
  Choisir_Edition(Edition::Telvora99);
  EXPECT_EQ(Banniere_Programme(), "Telvora 99");
  EXPECT_EQ(Coder_NumeroListe(9), std::string("\0\x09", 2));
  EXPECT_EQ(Lire_NumeroListe(std::string("\0\x09\0\x0A", 4), 2), 10);
  // The edition is shared by the whole process, so it is put back for the tests that follow.
  Choisir_Edition(Edition::Telvora2001);
  EXPECT_EQ(Taille_NumeroListe(), 4);
}

}  // namespace
