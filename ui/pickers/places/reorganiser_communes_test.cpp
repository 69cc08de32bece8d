/*
 * Checks the reorganisation on generated places bases from three sides: the records read the same
 * before and after, the bytes of the new file follow the expected layout, and a stopped or failed
 * run changes nothing. One helper turns what the readers return into a text, so that two states
 * compare as strings. The fixture resets the global hooks and the stop flag after each test.
 * Whole-file reads happen while the base is closed.
 */
#include "ui/pickers/places/reorganiser_communes.h"

#include <gtest/gtest.h>

#include <set>

#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "tools/places_builder.h"
#include "ui/pickers/places/communes.h"

using testing_support::ReadFile;

namespace {

int32_t Long_A(const std::string& octets, int64_t position) {
  // Positions count from 1 as in the file, hence the minus one for the string.
  return Decoder_Long(std::string_view(octets).substr(static_cast<size_t>(position - 1), 4));
}

// Everything the readers give of the open places base.
std::string Etat() {
  std::string s = std::to_string(NombreCommunes) + "/" + std::to_string(NombreMots) + "/" +
                  std::to_string(NombreCommentaires) + "/" + std::to_string(NombreSoundex) + "\n";
  for (int32_t n = 1; n <= NombreCommunes; ++n)
    s += Lire_CodeCommune(n) + "|" + Lire_CodeAgglo(n) + "|" + Lire_NomCommune(n) + "|" +
         std::to_string(Lire_NumeroCommentaire(n)) + "|" + Lire_CodeComReg(n) + "|" + Lire_CodesPostaux(n) +
         "|" + std::to_string(Lire_Population(n)) + "|" + std::to_string(Lire_Superficie(n)) + "\n";
  for (int32_t w = 1; w <= NombreMots; ++w)
    s += Lire_MotIndex(w) + "|" + Lire_CleSoundexMot(w) + "|" + Lire_CommunesMot(w) + "\n";
  for (int32_t k = 1; k <= NombreSoundex; ++k) s += Lire_CleSoundex(k) + "|" + Lire_ListeSoundex(k) + "\n";
  for (int32_t c = 1; c <= NombreCommentaires; ++c) s += Lire_TexteCommentaire(c) + "\n";
  return s;
}

class Reorganisation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    chemin = dossier.File("Communes.tvx");
    reo = dossier.File("Commune.reo");
  }
  void TearDown() override {
    // Both hooks capture locals of a test by reference and must not outlive it.
    vb::Jobs().SetEventPump(nullptr);
    FinReorganisationCommunes = nullptr;
    DemandeArret = false;
    Fermer_Communes();
  }
  testing_support::TestFolder dossier;
  std::string chemin, reo;
  testing_support::ScriptedMessages messages;
};

TEST_F(Reorganisation, EveryRecordComesOutOnceInNumberOrderAndReadsAsBefore) {
  // More than 2500 places and words, so that both sections need a second directory block.
  places_builder::Ecrire_BaseGeneree(chemin, {2600, 2700, 900, 300, 400});
  ASSERT_TRUE(Ouvrir_Communes(chemin));
  // A comment cleared, a place without a record, a changed name still in
  // the cache only.
  Ecrire_Commentaire(5, "");
  ++NombreCommunes;
  Ecrire_Commune(9, "", Lire_CodeCommune(9), "Lieu changé (00)", 0, "", "", 1, 2);
  // Taken after the edits, so that the comparison also proves that changes held only in the cache
  // reach the new file.
  const std::string avant = Etat();
  const int64_t longueurAvant = vb::FileLen(chemin);
  bool fini = false;
  FinReorganisationCommunes = [&fini] { fini = true; };

  ASSERT_TRUE(Reorganiser_Communes());
  EXPECT_TRUE(fini);
  EXPECT_FALSE(vb::FileExists(reo));
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(vb::Jobs().Hourglass());
  EXPECT_TRUE(Communes_Ouvertes());
  EXPECT_EQ(Etat(), avant);

  Fermer_Communes();
  const std::string f = ReadFile(chemin);
  EXPECT_LT(static_cast<int64_t>(f.size()), longueurAvant);
  EXPECT_EQ(Long_A(f, 1), static_cast<int32_t>(f.size()));
  // 100 zero bytes separate the 1044-byte header from the data at 1145.
  EXPECT_EQ(f.substr(kTailleEnteteCommunes, 100), std::string(100, '\0'));
  // Walking the file from 1145: each place record, a block after 2500 and
  // after the last, then the words, the keys and the comments the same way;
  // every map entry names the block found there.
  ASSERT_TRUE(Ouvrir_Communes(chemin));
  int64_t p = kDebutDonneesCommunes;
  // The table follows the order of the sections in the file, with Soundex keys before comments,
  // since p runs on from one section into the next.
  struct Section {
    int32_t nombre;
    int32_t (*position)(const int32_t&);
    int32_t (*carte)(const int16_t&);
  } sections[] = {{NombreCommunes, Position_Commune, Lire_CarteCommunes},
                  {NombreMots, Position_Mot, Lire_CarteMots},
                  {NombreSoundex, Position_Soundex, Lire_CarteSoundex},
                  {NombreCommentaires, Position_Commentaire, Lire_CarteCommentaires}};
  std::set<int64_t> copies;
  for (const Section& s : sections) {
    for (int32_t r = 1; r <= s.nombre; ++r) {
      int32_t q = s.position(r);
      if (q != 0) {
        // q is where the base says the record is, p is where the bytes walked so far put it; their
        // equality for each record rules out gaps between records.
        EXPECT_EQ(q, p) << "record " << r;
        EXPECT_TRUE(copies.insert(q).second);
        // The record is composed again from the readers to get its length; a comment counts one
        // byte more for its closing "#".
        if (&s == &sections[0]) p += static_cast<int64_t>(Composer_FicheCommune(Lire_CodeAgglo(r), Lire_CodeCommune(r), Lire_NomCommune(r), Lire_NumeroCommentaire(r), Lire_CodeComReg(r), Lire_CodesPostaux(r), Lire_Population(r), Lire_Superficie(r)).size());
        else if (&s == &sections[1]) p += static_cast<int64_t>(Composer_FicheMot(Lire_MotIndex(r), Lire_CleSoundexMot(r), Lire_CommunesMot(r)).size());
        else if (&s == &sections[2]) p += static_cast<int64_t>(Composer_FicheSoundex(Lire_CleSoundex(r), Lire_ListeSoundex(r)).size());
        else p += static_cast<int64_t>(Lire_TexteCommentaire(r).size()) + 1;
      }
      // Same condition as in the writer: with 2601 places, blocks follow records 2500 and 2601.
      if (r % kParBlocCommunes == 0 || r == s.nombre) {
        EXPECT_EQ(s.carte(static_cast<int16_t>((r - 1) / kParBlocCommunes + 1)), p) << r;
        p += kTailleBlocCommunes;
      }
    }
  }
  // p ends one past the last byte, so nothing follows the last block.
  EXPECT_EQ(p, static_cast<int64_t>(f.size()) + 1);
  // The place without a record has one of empty texts and zero numbers; the
  // cleared comment has none.
  const int32_t vide = Position_Commune(NombreCommunes);
  EXPECT_EQ(f.substr(static_cast<size_t>(vide - 1), 14), "######" + std::string(8, '\0'));
  EXPECT_EQ(Position_Commentaire(5), 0);
}

TEST_F(Reorganisation, AWordWithoutKeyHasNoSeparatorAndFullBlocksCloseTheirRun) {
  // 2500 places fill one block exactly and must not open a second; 2501 leave a single entry in
  // the second; with none there is no block at all.
  struct Cas {
    int32_t communes;
    int32_t blocs;
    int32_t dernierBloc;  // entries in use in the last block
  } cas[] = {{2500, 1, 2500}, {2501, 2, 1}, {0, 0, 0}};
  for (const Cas& c : cas) {
    places_builder::Ecrire_BaseGeneree(chemin, {c.communes, 3, 0, 0, 0});
    ASSERT_TRUE(Ouvrir_Communes(chemin));
    ASSERT_TRUE(Reorganiser_Communes());
    // All 64 map entries are checked, so that those past the last block are known to be zero.
    for (int16_t b = 1; b <= 64; ++b) EXPECT_EQ(Lire_CarteCommunes(b) != 0, b <= c.blocs) << c.communes << " " << b;
    EXPECT_EQ(Lire_CarteSoundex(1), 0);
    EXPECT_EQ(Lire_CarteCommentaires(1), 0);
    if (c.blocs > 0) {
      // The last block comes right after the record of its last entry.
      int32_t dernier = c.communes;
      int32_t q = Position_Commune(dernier);
      int32_t bloc = Lire_CarteCommunes(static_cast<int16_t>(c.blocs));
      EXPECT_EQ(bloc, q + static_cast<int32_t>(Composer_FicheCommune(Lire_CodeAgglo(dernier), Lire_CodeCommune(dernier), Lire_NomCommune(dernier), 0, Lire_CodeComReg(dernier), Lire_CodesPostaux(dernier), Lire_Population(dernier), Lire_Superficie(dernier)).size()));
      const std::string f = FichierCommunes().Get(bloc, kTailleBlocCommunes);
      // Entry k sits at 4 * (k - 1) + 1: byte 9997 for entry 2500, byte 1 for the lone entry of
      // the second block.
      EXPECT_EQ(Long_A(f, 4 * (c.dernierBloc - 1) + 1), q);
      if (c.dernierBloc < kParBlocCommunes) {
        EXPECT_EQ(Long_A(f, 4 * c.dernierBloc + 1), 0);
      }
    }
    const int32_t w = 1;
    const std::string mot = FichierCommunes().Get(Position_Mot(w), 9);
    // The two-byte number starts right after the \xFF, in the eighth and ninth bytes, so an empty
    // key adds no byte between them.
    EXPECT_EQ(mot.substr(0, 7), "Maaaaa\xFF") << c.communes;
    EXPECT_EQ(Decoder_EntierPositif(mot.substr(7)), c.communes > 0 ? 2 : 0) << c.communes;
    Fermer_Communes();
  }
}

TEST_F(Reorganisation, ItShowsItsProgressAndAStopLeavesTheBaseByteForByte) {
  // 250 places and 260 words tick twice each, 150 keys once and 230 comments twice, so the stop
  // requested at the second comment tick still falls inside the copy.
  places_builder::Ecrire_BaseGeneree(chemin, {250, 260, 150, 230, 10});
  const std::string s0 = ReadFile(chemin);
  ASSERT_TRUE(Ouvrir_Communes(chemin));
  std::set<std::string> lignes;
  std::string titre;
  vb::Jobs().SetEventPump([&] {
    titre = vb::Jobs().Title();
    lignes.insert(vb::Jobs().Line1() + " / " + vb::Jobs().Line2());
    // This line is written at comment 100, and the pump first sees it at comment 200. The stop is
    // tested straight after the events, so the line for 200 is never shown.
    if (vb::Jobs().Line2() == "No Ordre 100")
      vb::Jobs().RequestStop();
  });
  bool fini = false;
  FinReorganisationCommunes = [&fini] { fini = true; };
  EXPECT_FALSE(Reorganiser_Communes());
  EXPECT_FALSE(fini);
  EXPECT_EQ(titre, "Réorganisation communes");
  // At each tick the frame still shows what the tick before wrote.
  EXPECT_EQ(lignes, (std::set<std::string>{
                        "Réorganisation Communes / ",
                        "Réorganisation Communes / Lieu aadv (00)",  // place 100
                        "Réorganisation Index / Lieu aahr (00)",     // place 200
                        "Réorganisation Index / Maaadv",             // word 100
                        "Réorganisation Soundex / Maaahr",           // word 200
                        "Réorganisation Commentaire / AADV",         // key 100
                        "Réorganisation Commentaire / No Ordre 100",
                    }));
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(vb::FileExists(reo));
  EXPECT_TRUE(Communes_Ouvertes());
  EXPECT_EQ(Lire_NomCommune(3), "Lieu aaac Neuf (00)");
  // Closing first lets the comparison cover anything that closing might write.
  Fermer_Communes();
  EXPECT_EQ(ReadFile(chemin), s0);
}

TEST_F(Reorganisation, ANewFileThatCannotBeMadeLeavesTheOldOneOpenAndUnchanged) {
  places_builder::Ecrire_Base(chemin, places_builder::Departement_Demo());
  const std::string s0 = ReadFile(chemin);
  ASSERT_TRUE(Ouvrir_Communes(chemin));
  const std::string avant = Etat();
  // A folder under that name makes opening the output fail before any record is copied.
  vb::MkDir(reo);  // in the way of the new file
  messages.ExpectMsgBox("M2984");
  EXPECT_FALSE(Reorganiser_Communes());
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_TRUE(Communes_Ouvertes());
  EXPECT_EQ(Etat(), avant);
  Fermer_Communes();
  EXPECT_EQ(ReadFile(chemin), s0);
}

}  // namespace
