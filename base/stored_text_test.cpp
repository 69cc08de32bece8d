/*
 * Checks the "#"-ended text reader against a real base file: how many bytes it returns, where it
 * stops searching, and the message it shows on failure. Each test creates a base, opens the
 * message catalogue, appends a text and reads it back at the position returned.
 */
#include "base/stored_text.h"

#include <gtest/gtest.h>

#include "base/base_file.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "testing/scripted_messages.h"

using testing_support::BaseDeTest;

namespace {

// A text is taken in whole pieces, up to the piece that holds its "#"; a
// reader gives up after the pieces that pass 32000 characters.
TEST(Lire_TexteBase, TakesWholePiecesUpToTheHashAndGivesUpPastTheLimit) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  // The pairs of lengths one apart sit on the search limit: 32200 bytes for pieces of 100, 32400
  // for 200 and 32100 for 50.
  struct Cas { int32_t morceau; size_t avant; bool lu; } cas[] = {
      {100, 0, true}, {100, 99, true}, {100, 100, true}, {50, 1234, true},
      {100, 32199, true}, {100, 32200, false}, {200, 32399, true}, {200, 32400, false}, {50, 32099, true},
      {50, 32100, false},
  };
  for (const Cas& c : cas) {
    // The tail after the "#" is longer than the largest piece, so the last piece read lies wholly
    // inside the file.
    const int32_t p = Ajouter_Base(std::string(c.avant, 'a') + "#suite" + std::string(400, 'b'));
    std::string texte = "avant";
    testing_support::ScriptedMessages messages;
    // All failing rows use the same object and number, yet each expects its own box.
    if (!c.lu) messages.ExpectMsgBox("Incident sur l'objet  7 - ");
    EXPECT_EQ(Lire_TexteBase(p, c.morceau, texte, "l'objet", 7), c.lu) << c.morceau << " " << c.avant;
    if (!c.lu) {
      EXPECT_EQ(texte, "");
      continue;
    }
    const size_t longueur = (c.avant / static_cast<size_t>(c.morceau) + 1) * static_cast<size_t>(c.morceau);
    EXPECT_EQ(texte, Lire_Base(p, longueur)) << c.morceau << " " << c.avant;
    EXPECT_EQ(texte.find('#'), c.avant);
  }
}

TEST(Lire_TexteBase, ATextRunningOffTheEndOfTheFileIsAnIncident) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  const int32_t p = Ajouter_Base("sans fin");
  std::string texte;
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("Incident sur l'objet  3 - ");
  EXPECT_FALSE(Lire_TexteBase(p, 100, texte, "l'objet", 3));
}

}  // namespace
