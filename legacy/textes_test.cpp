/*
 * Checks the identity, person text and union text columns against a test base, then the readers
 * that derive places, days and notes from those texts. The fixture installs the legacy record
 * layer, so the unqualified calls reach the columns through it while the legacy:: calls act on
 * them directly. Where a test calls Vider_CachesTextes, the next read must come from the file and
 * not from the text just written. The exact positions hold because each test gets its own base,
 * whose first appended byte lands at 3574.
 */
#include "legacy/textes.h"

#include <gtest/gtest.h>

#include <string>

#include "base/base_file.h"
#include "base/messages_persons.h"
#include "base/record_layer.h"
#include "common/message.h"
#include "common/packed.h"
#include "legacy/colonnes.h"
#include "legacy/listes.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/testing_legacy.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

using testing_support::BaseColonnesDeTest;
using testing_support::ScriptedMessages;

namespace {

// Holds the base, the scripted message boxes and the installed layer for one test; the layer that
// was there before is kept so that it can be put back.
class TextesTvd : public ::testing::Test {
 protected:
  // The base and the messages are members, so they already exist when this body sets the
  // capacities and installs the layer.
  TextesTvd() {
    NumeroMaxPersonne = NumeroMaxMariage = 100;
    avant_ = InstallRecordLayer(&legacy::Tvd_RecordLayer());
    Ouvrir_Catalogue(testing_support::TestCataloguePath());
  }
  // The body runs before the members are destroyed, so the former layer is back before the base
  // goes away.
  ~TextesTvd() override {
    Fermer_Catalogue();
    InstallRecordLayer(avant_);
  }
  // Joins the five parts with "|", so that a part in the wrong place shows; an empty identity
  // gives "||||".
  static std::string Parties(int32_t n) {
    return legacy::Lire_Nom(n) + "|" + legacy::Lire_Prenom(n) + "|" + legacy::Lire_AutresPrenoms(n) + "|" +
           legacy::Lire_JourNaissanceCode(n) + "|" + legacy::Lire_JourDecesCode(n);
  }
  BaseColonnesDeTest base;
  ScriptedMessages messages;

 private:
  RecordLayer* avant_;
};

// Each case takes its own person number and is read twice, once from the cache left by the write
// and once from the file, since the two paths must split alike.
TEST_F(TextesTvd, AnIdentityIsSplitIntoItsFiveParts) {
  struct Cas {
    const char* texte;
    const char* parties;
  };
  const Cas cas[] = {
      {"X;Y", "X|Y|||"},
      {";Y;;12/3", "|Y||12/3|"},
      {"A;B;C;D;E;F;G", "A|B|C|D|E;F;G"},  // six ";": the fifth part keeps the rest
      {"MARTIN", "MARTIN||||"},
      {"MARTIN;Jean;Paul Louis;ABT 12/3;BEF 1/JAN", "MARTIN|Jean|Paul Louis|ABT 12/3|BEF 1/JAN"},
  };
  int32_t n = 1;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    legacy::Ecrire_Identite(n, c.texte);
    EXPECT_EQ(Parties(n), c.parties);
    legacy::Vider_CachesTextes();
    EXPECT_EQ(Parties(n), c.parties);  // from the file
    ++n;
  }
}

// Each write of "X;Y" takes 4 bytes with its "#": the first fills 3574 to 3577, the second 3578 to
// 3581. The old copy stays in the file and only the entry moves.
TEST_F(TextesTvd, AnIdentityIsAppendedWithItsHashAndEveryWriteAppendsAgain) {
  DonneesModifiees = "0";
  legacy::Ecrire_Identite(3, "X;Y");
  EXPECT_EQ(Lire_Base(3574, 4), "X;Y#");
  // The length is given because the packed position is binary and may hold zero bytes, which would
  // end a C string early.
  EXPECT_EQ(std::string(legacy::Entree(legacy::Colonne_De(legacy::Champ::Nom), 3), 4), Coder_Long(3574));
  EXPECT_EQ(DonneesModifiees, "1");
  EXPECT_EQ(BaseModifiee, "1");
  legacy::Ecrire_Identite(3, "X;Y");
  EXPECT_EQ(FinBase, 3581);
  EXPECT_EQ(Lire_Base(3578, 4), "X;Y#");
  EXPECT_EQ(legacy::Lire_PositionIdentite(3), 3578);
  // An empty identity points at nothing and writes nothing.
  legacy::Ecrire_Identite(3, "");
  EXPECT_EQ(FinBase, 3581);
  EXPECT_EQ(legacy::Lire_PositionIdentite(3), 0);
  EXPECT_EQ(Parties(3), "||||");
  legacy::Vider_CachesTextes();
  EXPECT_EQ(Parties(3), "||||");
  // Person 0 is no record and reads as five empty parts.
  EXPECT_EQ(Parties(0), "||||");
}

TEST_F(TextesTvd, AnIdentityWhoseHashComesAfter1024BytesReadsAsEmpty) {
  // 1000 + 1 + 22 = 1023 bytes, so the "#" added for person 1 is byte 1024, the last place where
  // the reader still finds it.
  const std::string de1023 = std::string(1000, 'N').append(";").append(22, 'p');
  legacy::Ecrire_PositionIdentite(1, Ajouter_Base(std::string(de1023).append("#")));
  // One more letter moves the "#" to byte 1025, and the whole identity is lost, not just its end.
  legacy::Ecrire_PositionIdentite(2, Ajouter_Base(std::string(de1023).append("x#")));
  EXPECT_EQ(legacy::Lire_Prenom(1), std::string(22, 'p'));
  EXPECT_EQ(Parties(2), "||||");
  // A longer typed identity is kept to what the reader reads back, every
  // part in its place.
  legacy::Ecrire_Identite(3, std::string(2000, 'N').append(";Jean;;12/3;"));
  legacy::Vider_CachesTextes();
  // The tail ";Jean;;12/3;" is 12 bytes, so the name is cut from 2000 to 1011 letters. Cutting the
  // end of the text instead would lose the first name and the birth day.
  EXPECT_EQ(legacy::Lire_Nom(3).size(), 1023u - std::string(";Jean;;12/3;").size());
  EXPECT_EQ(legacy::Lire_Prenom(3), "Jean");
  EXPECT_EQ(legacy::Lire_JourNaissanceCode(3), "12/3");
}

TEST_F(TextesTvd, PersonAndUnionTextsHaveNoLengthLimitAndKeepDonneesModifiees) {
  // 13 bytes for the first line with its CR LF and 87 letters make 100, hence the 101 bytes read
  // below with the "#".
  const std::string cent = std::string("12/3 @Paris\r\n").append(87, 'n');
  const std::string long_ = std::string(5000, 't');
  DonneesModifiees = "0";
  legacy::Ecrire_TexteMariage(2, cent);
  legacy::Ecrire_TextePersonne(4, long_);
  // Unlike an identity, these texts leave the flag as it was.
  EXPECT_EQ(DonneesModifiees, "0");
  EXPECT_EQ(legacy::Lire_PositionTexteMariage(2), 3574);
  EXPECT_EQ(Lire_Base(3574, 101), cent + "#");
  legacy::Vider_CachesTextes();
  EXPECT_EQ(legacy::Lire_TexteMariage(2), cent);
  EXPECT_EQ(legacy::Lire_TextePersonne(4), long_);
  // "#" typed in a text would end it: it becomes "*".
  legacy::Ecrire_TextePersonne(4, "a#b");
  legacy::Vider_CachesTextes();
  EXPECT_EQ(legacy::Lire_TextePersonne(4), "a*b");
  // An empty text points at nothing.
  const int32_t fin = FinBase;
  // Emptying the text only sets the entry to 0; nothing is appended, so FinBase stays put.
  legacy::Ecrire_TexteMariage(2, "");
  EXPECT_EQ(FinBase, fin);
  EXPECT_EQ(legacy::Lire_PositionTexteMariage(2), 0);
  EXPECT_EQ(legacy::Lire_TexteMariage(2), "");
}

// The three texts are in the caches when their entries are set to 0. A cache that kept them would
// go on returning text that the record no longer points at.
TEST_F(TextesTvd, AnEntryWriterForgetsThatRecordsCachedText) {
  legacy::Ecrire_Identite(1, "X;Y");
  legacy::Ecrire_TextePersonne(1, "texte");
  legacy::Ecrire_TexteMariage(1, "union");
  legacy::Ecrire_PositionIdentite(1, 0);
  legacy::Ecrire_PositionTextePersonne(1, 0);
  legacy::Ecrire_PositionTexteMariage(1, 0);
  EXPECT_EQ(Parties(1), "||||");
  EXPECT_EQ(legacy::Lire_TextePersonne(1), "");
  EXPECT_EQ(legacy::Lire_TexteMariage(1), "");
}

TEST_F(TextesTvd, DamagedTextsReadAsEmpty) {
  messages.ExpectMsgBox("2991").ExpectMsgBox("2992");
  // No "#" before the end of the file: the reader stops there.
  legacy::Ecrire_PositionTextePersonne(1, Ajouter_Base("sans fin"));
  EXPECT_EQ(legacy::Lire_TextePersonne(1), "");
  // The last four bytes of "sans fin", again with no "#" before the end of the file.
  legacy::Ecrire_PositionIdentite(1, FinBase - 3);
  EXPECT_EQ(Parties(1), "||||");
  // A position outside the file is told once.
  legacy::Ecrire_PositionTextePersonne(2, FinBase + 1);
  legacy::Ecrire_PositionTexteMariage(2, FinBase + 50);
  EXPECT_EQ(legacy::Lire_TextePersonne(2), "");
  EXPECT_EQ(legacy::Lire_TexteMariage(2), "");
  legacy::Vider_CachesTextes();
  EXPECT_EQ(legacy::Lire_TextePersonne(2), "");
  // Person 2 was read again after the caches were emptied, yet the count is still two: the telling
  // does not depend on the cache.
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 2u);
}

// ---- the derived readers over this layer --------------------------------------

using DerivesTvd = TextesTvd;

// In a person's first line "$" marks the birth place and "~" the death place; a "." inside the
// marked word stands for a blank, so "$Saint.Jean" gives "Saint Jean".
TEST_F(DerivesTvd, PlacesComeFromTheMarkedWordsOfLine1) {
  Ecrire_TextePersonne(1, "$Saint.Jean ~Lyon\r\nnotes");
  EXPECT_EQ(Lire_LieuNaissance(1), "Saint Jean");
  EXPECT_EQ(Lire_LieuDeces(1), "Lyon");
  EXPECT_EQ(Lire_NotesPersonne(1), "notes\r\n");  // notes end with CR LF
  struct Cas {
    const char* texte;
    const char* jour;
    const char* lieu;
  };
  // For a union, what comes before "@" is the day and the word after it the place; without "@" the
  // place is empty, and later lines enter neither.
  const Cas cas[] = {{"12/3 @Paris", "12/3", "Paris"}, {"12/3", "12/3", ""}, {"", "", ""},
                     {"ABT 12/3 @Saint.Malo\r\nnotes", "ABT 12/3", "Saint Malo"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    Ecrire_TexteMariage(3, c.texte);
    EXPECT_EQ(Lire_JourMariageCode(3), c.jour);
    EXPECT_EQ(Lire_LieuMariage(3), c.lieu);
  }
}

TEST_F(DerivesTvd, TheUnionsTextsAreHeadedByMessage918AndTheirRank) {
  const std::string titre = Lire_Message(kMsgUnion);
  // With an empty title the comparisons below could pass without showing that the heading's words
  // are there.
  ASSERT_FALSE(titre.empty());
  Maj_UnionsPersonne(1, 1, "A");
  Ecrire_TexteMariage(1, "12/3 @Paris");
  // A single union has no rank in its heading; the ranks 1 and 2 appear once there is a second.
  EXPECT_EQ(Lire_TexteUnions(1), "\r\n" + titre + " : \r\n12/3 @Paris");
  Maj_UnionsPersonne(1, 2, "A");
  Ecrire_TexteMariage(2, "1/4\r\nnotes 2");
  EXPECT_EQ(Lire_TexteUnions(1), "\r\n" + titre + " 1: \r\n12/3 @Paris\r\n" + titre + " 2: \r\n1/4\r\nnotes 2");
  // Union 1 has only its first line, so it is left out of the notes, but union 2 keeps its rank 2.
  EXPECT_EQ(Lire_NotesUnions(1), "\r\n" + titre + " 2: \r\nnotes 2\r\n");
  Ecrire_TextePersonne(1, "$Lyon\r\nsa vie");
  EXPECT_EQ(Lire_NotesCompletes(1), "sa vie\r\n\r\n" + titre + " 2: \r\nnotes 2\r\n");
  // The complete text keeps the first lines with their marks, which the notes above leave out.
  EXPECT_EQ(Lire_TexteComplet(1), "$Lyon\r\nsa vie" + Lire_TexteUnions(1));
  // This layer tests a union's text position: one that points at an empty
  // text still has its heading.
  legacy::Ecrire_PositionTexteMariage(1, Ajouter_Base("#"));
  legacy::Vider_CachesTextes();
  EXPECT_EQ(Lire_TexteUnions(1), "\r\n" + titre + " 1: \r\n\r\n" + titre + " 2: \r\n1/4\r\nnotes 2");
}

}  // namespace
