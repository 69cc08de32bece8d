// The reorganisation of an earlier-edition base: the fresh file's bytes,
// every record renumbered in its order and answering as before, the lists
// copied whole, the older bases' texts coded again, the backup's name, and a
// failure that leaves the base as it was.
#include "legacy/reorganisation_tvd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "common/code_table.h"
#include "common/packed.h"
#include "legacy/colonnes.h"
#include "legacy/entete.h"
#include "legacy/format.h"
#include "legacy/testing_reorg_tvd.h"
#include "legacy/textes.h"
#include "maintenance/reorganisation.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"

namespace {

using testing_support::BaseReorgTvd;
using testing_support::ScriptedMessages;
using Table = std::vector<int32_t>;

// Positions in the file count from 1, so one is taken off for the string: Sous(f, 3473, 100) reads
// offsets 3472 to 3571. Near the end of the file it returns fewer than n bytes, and a position
// more than one past the end throws.
std::string Sous(const std::string& f, int64_t position, size_t n) { return f.substr(static_cast<size_t>(position - 1), n); }
int32_t Long_A(const std::string& f, int64_t position) { return Decoder_Long(Sous(f, position, 4)); }
// Built with a length, because a literal holding NUL bytes would be cut at the first one.
std::string Nuls(size_t n) { return std::string(n, '\0'); }
// Two bytes per number, which is why an order block of 1000 entries takes 2000 bytes and two
// numbers are followed by 1996 blanks.
std::string Num(int32_t n) { return Coder_EntierPositif(n); }

// The renumbering of each kind: old number to new (empty: the numbers stay).
struct Traduction {
  // Each table is indexed by the old number, with an unused entry 0: {0, 2, 3, 1} turns 1 into 2,
  // 2 into 3 and 3 into 1. Tests fill the struct by position, so the order of these four fields
  // matters.
  Table personnes, mariages, evenements, documents;
  // With an empty table the number passes unchanged. A default Traduction therefore describes a
  // base that already carries its new numbers.
  static int32_t Par(const Table& t, int32_t x) { return t.empty() ? x : R_REORG::Nouveau_Numero(t, x); }
  int32_t P(int32_t x) const { return Par(personnes, x); }
  int32_t M(int32_t x) const { return Par(mariages, x); }
  int32_t E(int32_t x) const { return Par(evenements, x); }
  int32_t D(int32_t x) const { return Par(documents, x); }
};

// The comma keeps neighbouring numbers apart: 1 then 12 gives "1,12," and 11 then 2 gives "11,2,",
// which would both read "112" without it.
std::string Nombre(int32_t n) { return std::to_string(n) + ","; }

// Describes the event by its content as well as its translated number, so an event that kept its
// place but took another's text or links is noticed.
std::string Evenement_Decrit(int32_t v, const Traduction& t) {
  std::string s = "e" + Nombre(t.E(v)) + Nombre(Lire_DateEvenement(v)) + Lire_LieuEvenement(v) + "|" +
                  Lire_LibelleEvenement(v) + "|" + Lire_TypeEvenement(v) + "|" + Lire_CommentaireEvenement(v) + "|";
  const std::string liens = Lire_LiensEvenement(v), documents = Lire_DocumentsEvenement(v);
  for (int32_t k = 1; k <= Nombre_NumerosListe(liens); ++k) s += Nombre(t.P(Lire_NumeroListe(liens, k)));
  // Separates the linked persons from the documents; without it a number that slid from one list
  // to the other would give the same text.
  s += "/";
  for (int32_t k = 1; k <= Nombre_NumerosListe(documents); ++k) s += Nombre(t.D(Lire_NumeroListe(documents, k)));
  return s;
}

// Everything the accessors tell of person p, every record number through t.
std::string Reponses(int32_t p, const Traduction& t) {
  // Person p's own number is not part of the text. The caller files the result under the new
  // number, and that is where the comparison is made.
  std::string s = Lire_Sexe(p) + Nombre(t.P(Lire_Pere(p))) + Nombre(t.P(Lire_Mere(p))) + Lire_AnneeNaissance(p) + "|" +
                  Lire_AnneeDeces(p) + "|" + Lire_Nom(p) + ";" + Lire_Prenom(p) + ";" + Lire_AutresPrenoms(p) + ";" +
                  Lire_JourNaissanceCode(p) + ";" + Lire_JourDecesCode(p) + "|" + Lire_TextePersonne(p) + "|c";
  // Each list is walked from 1 until the accessor answers 0. The letters c, u, l, v and d open the
  // lists, so an entry moved from one list to another changes the text even when its number is the
  // same.
  for (int32_t k = 1; Enfant_Personne(p, k) != 0; ++k) s += Nombre(t.P(Enfant_Personne(p, k)));
  s += "u";
  for (int32_t k = 1; Union_Personne(p, k) != 0; ++k) {
    const int32_t m = Union_Personne(p, k);
    // The union is described through both spouses, its year and its text, so a union that got a
    // valid but wrong number still shows up as a difference.
    s += Nombre(t.M(m)) + Nombre(t.P(Lire_Epoux(m))) + Nombre(t.P(Lire_Epouse(m))) + Lire_AnneeDebutMariage(m) +
         Lire_TexteMariage(m) + ";";
  }
  s += "l";
  for (int32_t k = 1; Lien_Personne(p, k) != 0; ++k) s += Nombre(t.P(Lien_Personne(p, k))) + Lire_CodeLien(p, k) + ";";
  s += "v";
  for (int32_t k = 1; Evenement_Personne(p, k) != 0; ++k)
    s += Evenement_Decrit(Evenement_Personne(p, k), t) + Lire_RoleEvenement(p, k) + ";";
  s += "d";
  for (int32_t k = 1; Document_Personne(p, k) != 0; ++k) {
    const int32_t d = Document_Personne(p, k);
    s += Nombre(t.D(d)) + Lire_TitreDocument(d) + "|" + Lire_FichierDocument(d) + "|" + Lire_TypeDocument(d) + ";";
  }
  return s;
}

// The index of definition 1: each entry's key and persons, in key order.
std::string Index_Decrit(const Traduction& t) {
  std::string s;
  const std::string entrees = Lire_ListeIndice(1);
  for (int32_t j = 1; j <= Nombre_NumerosListe(entrees); ++j) {
    // The entry number k stays out of the text: entries numbered differently in two bases still
    // compare equal when their keys, order and persons agree.
    const int32_t k = Lire_NumeroListe(entrees, j);
    s += Lire_CleIndex(k) + ":";
    const std::string personnes = Lire_ListeIndex(k);
    for (int32_t i = 1; i <= Nombre_NumerosListe(personnes); ++i) s += Nombre(t.P(Lire_NumeroListe(personnes, i)));
    s += ";";
  }
  return s;
}

// The tests build a small base with the fixture's helpers and set its order. They then either call
// Copier and examine the bytes of the fresh file, or call Reorganiser and question the base
// through its accessors after the whole run.
class ReorganisationTvd : public BaseReorgTvd {
 protected:
  // Runs the command answering No to its question; true when it was made.
  // `pertes`: the closing message tells what was left out.
  bool Reorganiser(std::vector<int32_t>* nouveaux = nullptr, bool pertes = false) {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(842), vb::vbNo);
    if (pertes) messages.ExpectMsgBox(Lire_Message(2995));
    const bool fait = R_REORG::Reorganiser_Base(nouveaux);
    // A scripted message that never appeared fails the test here, so `pertes` checks that the
    // closing message is really shown.
    EXPECT_TRUE(messages.AllUsed());
    return fait;
  }
};

// ---- the fresh file, byte for byte ----

TEST_F(ReorganisationTvd, TheFileOfATwoPersonBase) {
  const int32_t martin = Personne("MARTIN;Jean;;3/4;", "H", "1900");
  const int32_t durand = Personne("DURAND;Marie;;;", "F");
  // Martin was created first and is old number 1, but Durand leads the order: she becomes 1 and he
  // becomes 2, so each block below has her value first.
  Ordre({durand, martin});
  Rouvrir();
  R_REORG::EtatReorg e;
  const std::string f = Copier(e);

  // The definitions from 3573, unpadded: the surname one with its empty
  // index list right behind it.
  EXPECT_EQ(Sous(f, 1, 30).substr(0, 22), "[Telvora Version 99.0]");
  EXPECT_EQ(Sous(f, 3473, 100), Nuls(100));
  // The definition takes 6 + 4 + 1 = 11 bytes, so the position it carries, 3584, is the byte just
  // after its "#". The two NUL there are the count of an empty list, and the next definition
  // starts at 3586.
  EXPECT_EQ(Sous(f, 3573, 13), std::string("|BIRN\xFF", 6) + Coder_Long(3584) + "#" + Nuls(2));
  EXPECT_EQ(Long_A(f, 201), 3573);
  EXPECT_EQ(Long_A(f, 205), 3586);
  // The literal is split because a \x escape swallows every hexadecimal digit that follows, and
  // the F of FNAM is one. The same holds for the C of CHR and the D of DIV below.
  EXPECT_EQ(Sous(f, 3586, 6), "\xB6" "FNAM#");
  const char* suivantes[] = {"$BIRT#", "@MARR#", "~DEAT#", "\\OCCU#", "\xB0" "CHR#", "^BURI#", "%RESI#",
                             "\xA4" "DIV#", "\xB2" "OTHR#"};
  // 3586 plus the 6 bytes of the second definition. Seven of the nine that follow take 6 bytes and
  // two take 5, so the walk ends at 3592 + 52 = 3644.
  int64_t p = 3592;
  for (int n = 3; n <= 11; ++n) {
    const std::string d = suivantes[n - 3];
    // The directory starts at 201 with 4 bytes per definition: number 3 is at 209 and number 11 at
    // 241, so the unused entries run from 245 to 400.
    EXPECT_EQ(Long_A(f, 201 + 4 * (n - 1)), p) << n;
    EXPECT_EQ(Sous(f, p, d.size()), d) << n;
    p += static_cast<int64_t>(d.size());
  }
  EXPECT_EQ(p, 3644);
  EXPECT_EQ(Sous(f, 245, 156), Nuls(156)) << "directory entries 12 to 50";

  // The person order block: 1, 2 then blanks.
  EXPECT_EQ(Long_A(f, legacy::kPositionCarteTriPersonnes), 3644);
  EXPECT_EQ(Sous(f, 3644, 2000), Num(1) + Num(2) + std::string(1996, ' '));
  // Birth years (a person with none is blank), then the sex block; no death,
  // father or mother block.
  EXPECT_EQ(Long_A(f, legacy::kPositionCarteNaissance), 5644);
  // Four characters per person: four blanks for Durand, who has no year, then 1900 for Martin. The
  // block's 4000 bytes put the sex block at 9644.
  EXPECT_EQ(Sous(f, 5644, 4000), "    1900" + std::string(3992, ' '));
  EXPECT_EQ(Long_A(f, legacy::kPositionCarteSexe), 9644);
  EXPECT_EQ(Sous(f, 9644, 1000), "FH" + std::string(998, ' '));
  // A block that is left out shows as NUL in its map, which is 32 entries of 4 bytes.
  for (int32_t carte : {legacy::kPositionCarteDeces, legacy::kPositionCartePere, legacy::kPositionCarteMere})
    EXPECT_EQ(Sous(f, carte, 128), Nuls(128)) << carte;
  // The identities in the new order, then the identity and text blocks.
  EXPECT_EQ(Sous(f, 10644, 34), "DURAND;Marie;;;#MARTIN;Jean;;3/4;#");
  EXPECT_EQ(Long_A(f, legacy::kPositionCarteNom), 10678);
  EXPECT_EQ(Sous(f, 10678, 4000), Coder_Long(10644) + Coder_Long(10660) + Nuls(3992));
  EXPECT_EQ(Long_A(f, legacy::kPositionCarteTexte), 14678);
  // Nobody has a text, yet this block is written: unlike the other position blocks it is not
  // dropped when it is NUL throughout.
  EXPECT_EQ(Sous(f, 14678, 4000), Nuls(4000));
  for (int32_t carte : {legacy::kPositionCarteEnfants, legacy::kPositionCarteUnions, legacy::kPositionCarteDocuments,
                        legacy::kPositionCarteLiens, legacy::kPositionCarteEpoux, legacy::kPositionCarteTexteMariage,
                        legacy::kPositionCarteRepertoireDocuments, legacy::kPositionCarteTriDocuments,
                        legacy::kPositionCarteIndex})
    EXPECT_EQ(Sous(f, carte, 128), Nuls(128)) << carte;
  EXPECT_EQ(Sous(f, 3089, 384), Nuls(384)) << "no event maps";

  // The header names all of it.
  ASSERT_EQ(f.size(), 18677u);
  const legacy::EnteteBaseColonnes h = legacy::Lire_Entete(f.substr(0, 200));
  EXPECT_EQ(h.FinBase, 18677);
  EXPECT_EQ(h.NbPersonnesTriees, 2);
  EXPECT_EQ(h.NumeroMaxPersonne, 2);
  EXPECT_EQ(h.NumeroMaxMariage, 0);
  EXPECT_EQ(h.NombreMotsCles, 11);
  EXPECT_EQ(h.PositionCarteRepertoireEvenements, 0);
  EXPECT_EQ(h.PositionCarteEvenements, 0);
  EXPECT_EQ(h.PositionCarteTriEvenements, 0);
  EXPECT_EQ(h.PositionDebordementPersonnes, 0);
  EXPECT_EQ(h.IndicateurIdentite, "1");
  EXPECT_EQ(Sous(f, 50, 12), Nuls(12));
}

// Above 32,000 persons the person overflow area comes first, at 3573, and
// the definitions after it; the person maps' entries 33 to 64 lie in it.
TEST_F(ReorganisationTvd, Above32000PersonsTheOverflowAreaComesFirst) {
  // One person more than 32 blocks of 1000 can hold, the least that needs a 33rd entry in the
  // maps.
  constexpr int32_t kNombre = 32001;
  std::vector<int32_t> ordre;
  for (int32_t k = 1; k <= kNombre; ++k) {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Sexe(n, n == 1 ? "F" : "H");
    // The order is reversed: person 1 brings 32001 and person 32001 brings 1. The only "F", old
    // person 1, thus becomes 32001, the first place of block 33.
    ordre.push_back(kNombre + 1 - n);
  }
  Ordre(ordre);
  Rouvrir();
  R_REORG::EtatReorg e;
  const std::string f = Copier(e);
  const legacy::EnteteBaseColonnes h = legacy::Lire_Entete(f.substr(0, 200));
  EXPECT_EQ(h.PositionDebordementPersonnes, 3573);
  EXPECT_EQ(h.PositionDebordementIndex, 0);
  EXPECT_EQ(h.NumeroMaxPersonne, kNombre);
  EXPECT_EQ(Long_A(f, 201), 3573 + 1664) << "the first definition after the area";
  // The old person 1 is the last of the order: block 33 of the sex
  // column, named by the area, holds it first.
  const int32_t bloc33 = Long_A(f, 3573 + 128);
  ASSERT_GT(bloc33, 3573 + 1664);
  // One person falls in this block, so everything after the first byte must be blank. An "H" there
  // would mean that a neighbouring block was written or named in its place.
  EXPECT_EQ(Sous(f, bloc33, 2), "F ");
  EXPECT_EQ(Sous(f, bloc33 + 1, 999), std::string(999, ' '));
  EXPECT_EQ(static_cast<int64_t>(f.size()), Long_A(f, 31));
}

// The flags tell which orders the copy has rewritten. With no event and no document theirs stay
// blank, while the persons' flag and the base's own become "1".
TEST_F(ReorganisationTvd, ABaseWithoutEventsGetsNoEventBlockAndKeepsItsEventFlag) {
  Ordre({Personne("MARTIN;Jean;;;")});
  Rouvrir();
  // Checked before the copy, since the same check afterwards would prove nothing if the flag had
  // started out set.
  ASSERT_EQ(TriEvenementsModifie, " ");
  R_REORG::EtatReorg e;
  const std::string f = Copier(e);
  EXPECT_EQ(TriEvenementsModifie, " ");
  EXPECT_EQ(TriDocumentsModifie, " ");
  EXPECT_EQ(TriPersonnesModifie, "1");
  EXPECT_EQ(BaseModifiee, "1");
  EXPECT_EQ(legacy::CarteTriEvenements, Nuls(128));
  EXPECT_EQ(legacy::CarteRepertoireEvenements, Nuls(128));
  EXPECT_EQ(Sous(f, 50, 12), Nuls(12));
  EXPECT_EQ(static_cast<int64_t>(f.size()), Long_A(f, 31));
}

TEST_F(ReorganisationTvd, EventsAndDocumentsFollowTheirOrdersWithTheirMapsAt3089) {
  const int32_t p = Personne("MARTIN;Jean;;;");
  Ordre({p});
  Evenement(1, 20000, "BIRT", "Naissance", "Brest");
  Evenement(2, 21000, "DEAT");
  // Old event 2 leads the order and becomes 1. The documents below are swapped in the same way, so
  // a copy made in the old order would fail on every record.
  TriEvenements = Coder_NumeroListe(2) + Coder_NumeroListe(1);
  Maj_LiensEvenement(1, p, "A");
  Ecrire_CommentaireEvenement(2, "vu");
  Document(1, "Acte");
  Document(2, "Photo", "JPG");
  TriDocuments = Coder_NumeroListe(2) + Coder_NumeroListe(1);
  DocumentTitre = 1;
  Rouvrir();
  R_REORG::EtatReorg e;
  const std::string f = Copier(e);
  EXPECT_EQ(TriEvenementsModifie, "1");
  EXPECT_EQ(TriDocumentsModifie, "1");
  const legacy::EnteteBaseColonnes h = legacy::Lire_Entete(f.substr(0, 200));
  EXPECT_EQ(h.PositionCarteRepertoireEvenements, 3089);
  EXPECT_EQ(h.PositionCarteEvenements, 3217);
  EXPECT_EQ(h.PositionCarteTriEvenements, 3345);
  EXPECT_EQ(h.NombreEvenements, 2);
  EXPECT_EQ(h.NumeroMaxEvenement, 2);
  EXPECT_EQ(h.NombreDocuments, 2);
  EXPECT_EQ(h.NumeroMaxDocument, 2);
  EXPECT_EQ(h.DocumentTitre, 2) << "the title document under its new number";
  // f is indexed from 0 here, so this is position 149 in the file's own numbering.
  EXPECT_EQ(f[148], '1');

  // Documents: the order block, each record (its comment position, title,
  // NUL, file, FF type) then the directory block.
  const int32_t triDocuments = Long_A(f, legacy::kPositionCarteTriDocuments);
  EXPECT_EQ(Sous(f, triDocuments, 2000), Num(1) + Num(2) + std::string(1996, ' '));
  const int32_t d1 = triDocuments + 2000;
  // The record is 4 + 5 + 1 + 8 + 1 + 3 + 1 = 23 bytes long. The file name still reads doc2.jpg
  // although the document is now number 1: renumbering leaves the name alone. The other record has
  // no type, so it has no FF byte either.
  const std::string photo = Nuls(4) + "Photo" + Nuls(1) + "doc2.jpg\xFFJPG#";
  EXPECT_EQ(Sous(f, d1, photo.size()), photo);
  const int32_t d2 = d1 + static_cast<int32_t>(photo.size());
  const std::string acte = Nuls(4) + "Acte" + Nuls(1) + "doc1.jpg#";
  EXPECT_EQ(Sous(f, d2, acte.size()), acte);
  const int32_t repertoire = d2 + static_cast<int32_t>(acte.size());
  EXPECT_EQ(Long_A(f, legacy::kPositionCarteRepertoireDocuments), repertoire);
  // Four bytes per document in the new order; the third entry is NUL because there are only two
  // documents.
  EXPECT_EQ(Sous(f, repertoire, 12), Coder_Long(d1) + Coder_Long(d2) + Nuls(4));

  // Events: the order block, then for the old event 2 its comment, text and
  // header; for the old 1 its link list, text and header; the directory block.
  const int32_t triEvenements = repertoire + 4000;
  EXPECT_EQ(Long_A(f, 3345), triEvenements);
  EXPECT_EQ(Sous(f, triEvenements, 4), Num(1) + Num(2));
  int32_t q = triEvenements + 2000;
  EXPECT_EQ(Sous(f, q, 3), "vu#");
  // The text holds place, label and type, with a NUL after each of the first two. Event 2 has
  // neither place nor label, which leaves two NUL before DEAT.
  const std::string texte2 = Nuls(2) + "DEAT#";
  EXPECT_EQ(Sous(f, q + 3, texte2.size()), texte2);
  const int32_t entete2 = q + 3 + static_cast<int32_t>(texte2.size());
  // The header comes after the event's other parts because it holds their positions, which are
  // known only once they are written. A part the event lacks, such as the link list here, has
  // position 0.
  EXPECT_EQ(Sous(f, entete2, 20), Construire_EnteteEvenement(21000, q, 0, 0, q + 3));
  q = entete2 + 20;
  EXPECT_EQ(Sous(f, q, 4), Num(1) + Nuls(2)) << "the person under its new number, the end marker";
  const std::string texte1 = std::string("Brest") + Nuls(1) + "Naissance" + Nuls(1) + "BIRT#";
  // The link list before it took four bytes, one number and the end marker, so the text starts at
  // q + 4.
  EXPECT_EQ(Sous(f, q + 4, texte1.size()), texte1);
  const int32_t entete1 = q + 4 + static_cast<int32_t>(texte1.size());
  EXPECT_EQ(Sous(f, entete1, 20), Construire_EnteteEvenement(20000, 0, q, 0, q + 4));
  EXPECT_EQ(Long_A(f, 3089), entete1 + 20);
  EXPECT_EQ(Sous(f, entete1 + 20, 8), Coder_Long(entete2) + Coder_Long(entete1));
  // The directory block is the last thing in the file: its start plus 4000 gives the first
  // position after the end, hence the minus one.
  EXPECT_EQ(static_cast<int64_t>(f.size()), entete1 + 20 + 4000 - 1);
}

// ---- renumbering ----

TEST_F(ReorganisationTvd, ThreePersonsInTheOrder312BecomeOneTwoThreeWithEverythingFollowing) {
  const int32_t marie = Personne("DUPONT;Marie;;;", "F", "1875");
  const int32_t jean = Personne("MARTIN;Jean;;;", "H", "1870");
  const int32_t paul = Personne("MARTIN;Paul;;2/5;", "H", "1901", jean, marie);
  ASSERT_EQ(paul, 3);
  // Persons 2 (Jean), 1 (Marie), 3 (Paul) here are 3, 1, 2 in the order.
  Ordre({paul, marie, jean});
  Ecrire_TextePersonne(marie, "|DUPONT\r\nnotes");
  Ecrire_TextePersonne(jean, "|MARTIN");
  Ecrire_TextePersonne(paul, "|MARTIN");
  Indexer();
  const int32_t m = Union(jean, marie, "1899", "3/6 @BREST");
  Maj_LiensPersonne(paul, marie, "GODM", "A");
  Evenement(1, 365, "BIRT", "", "Brest");
  Evenement(2, 300, "MARR");
  TriEvenements = Coder_NumeroListe(2) + Coder_NumeroListe(1);
  Maj_LiensEvenement(1, paul, "A");
  Maj_EvenementsPersonne(paul, 1, "CHIL", "A");
  Maj_LiensEvenement(2, jean, "A");
  Maj_LiensEvenement(2, marie, "A");
  Maj_EvenementsPersonne(jean, 2, "HUSB", "A");
  Maj_EvenementsPersonne(marie, 2, "WIFE", "A");
  Document(1, "Acte");
  Document(2, "Photo");
  TriDocuments = Coder_NumeroListe(2) + Coder_NumeroListe(1);
  Maj_DocumentsPersonne(marie, 1, "A");
  Maj_DocumentsPersonne(paul, 2, "A");
  Maj_DocumentsEvenement(1, 2, "A");
  Rouvrir();

  // Marie, Jean and Paul, created as 1, 2 and 3, become 2, 3 and 1. The single union keeps its
  // number, and the two events and the two documents change places.
  const Traduction t{{0, 2, 3, 1}, {0, 1}, {0, 2, 1}, {0, 2, 1}};
  std::vector<std::string> avant(4);
  // The answers are taken before the run, translated and filed under the new numbers. After the
  // run the same questions, asked with no translation, must give the same texts.
  for (int32_t o = 1; o <= 3; ++o) avant[static_cast<size_t>(t.P(o))] = Reponses(o, t);
  const std::string index = Index_Decrit(t);
  PersonneAffichee = marie;
  DeCujus1 = paul;
  // Receives the table of persons, old number to new, in the same form as the first table of `t`.
  std::vector<int32_t> nouveaux;
  ASSERT_TRUE(Reorganiser(&nouveaux));
  EXPECT_EQ(nouveaux, (std::vector<int32_t>{0, 2, 3, 1}));

  EXPECT_EQ(NbPersonnesTriees, 3);
  for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(Personne_Triee(k), k);
  EXPECT_EQ(Lire_Prenom(1), "Paul");
  EXPECT_EQ(Lire_Pere(1), 3);
  EXPECT_EQ(Lire_Mere(1), 2);
  EXPECT_EQ(Enfant_Personne(3, 1), 1);
  EXPECT_EQ(Union_Personne(3, 1), m);
  EXPECT_EQ(Lire_Epoux(1), 3);
  EXPECT_EQ(Lire_Epouse(1), 2);
  EXPECT_EQ(Lien_Personne(1, 1), 2);
  // Paul's birth was event 1, but the marriage leads the event order, so the birth is now event 2.
  EXPECT_EQ(Evenement_Personne(1, 1), 2);
  EXPECT_EQ(Evenement_Trie(1), 1);
  EXPECT_EQ(Lire_TypeEvenement(1), "MARR");
  EXPECT_EQ(Lire_TitreDocument(1), "Photo");
  EXPECT_EQ(Document_Personne(2, 1), 2);
  const Traduction pareil;
  for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(Reponses(k, pareil), avant[static_cast<size_t>(k)]) << k;
  EXPECT_EQ(Index_Decrit(pareil), index);
  // Guards the comparison above, which two empty index descriptions would also pass.
  EXPECT_NE(index.find("MARTIN:"), std::string::npos);
  EXPECT_EQ(PersonneAffichee, 2);
  EXPECT_EQ(DeCujus1, 1);
  // The reference person and his father numbered anew under their new numbers.
  ASSERT_GE(NumerosDeCujus1.size(), 4u);
  EXPECT_GT(NumerosDeCujus1[1], 0);
  EXPECT_GT(NumerosDeCujus1[3], 0);
}

// Unions are numbered from the men's lists first and from the other persons afterwards. This
// husband is not "H", so the union is reached only in the second pass and must be neither lost nor
// numbered twice.
TEST_F(ReorganisationTvd, AUnionWhoseHusbandIsOfSexIKeepsItsUnionAndItsText) {
  const int32_t a = Personne("NOM;A;;;", "I"), b = Personne("NOM;B;;;", "F");
  Union(a, b, "1850", "1/2 @PARIS\r\nnote");
  Ordre({b, a});
  Rouvrir();
  ASSERT_TRUE(Reorganiser());
  EXPECT_EQ(NumeroMaxMariage, 1);
  EXPECT_EQ(Lire_Epoux(1), 2);
  EXPECT_EQ(Lire_Epouse(1), 1);
  EXPECT_EQ(Lire_AnneeDebutMariage(1), "1850");
  EXPECT_EQ(Lire_TexteMariage(1), "1/2 @PARIS\r\nnote");
  EXPECT_EQ(Union_Personne(1, 1), 1);
  EXPECT_EQ(Union_Personne(2, 1), 1);
}

TEST_F(ReorganisationTvd, UnionsAreNumberedMenFirstThenTheOthersOnceEach) {
  // Union 1: two women; union 2: a man and a woman; union 3 listed by two men.
  const int32_t f1 = Personne("A;F1;;;", "F"), f2 = Personne("A;F2;;;", "F");
  const int32_t h1 = Personne("A;H1;;;", "H"), h2 = Personne("A;H2;;;", "H");
  Union(0, f1);
  // The second woman is attached through her own union list only, so union 1 is listed by two
  // persons and must still be numbered once.
  Maj_UnionsPersonne(f2, 1, "A");
  Union(h1, f2);
  const int32_t m3 = Union(h1, 0);
  Maj_UnionsPersonne(h2, m3, "A");
  Ordre({f1, f2, h2, h1});
  Rouvrir();
  R_REORG::EtatReorg e;
  Copier(e);
  // h2 lists 3, h1 lists 2 and 3; then the women: 1.
  EXPECT_EQ(e.AncienNumeroMariage, (std::vector<int32_t>{0, 3, 2, 1}));
  EXPECT_EQ(NumeroMaxMariage, 3);
}

TEST_F(ReorganisationTvd, AnEventWith250LinkedPersonsKeepsThemAllInOrder) {
  std::vector<int32_t> ordre;
  std::string liens;
  for (int32_t k = 1; k <= 250; ++k) {
    // Each person goes in front of the earlier ones, so old person k becomes 251 - k.
    ordre.insert(ordre.begin(), Personne("N;P" + std::to_string(k) + ";;;"));
    liens += Coder_NumeroListe(k);
  }
  Ordre(ordre);
  Evenement(1, 1000, "CENS");
  Ecrire_LiensEvenement(1, liens);
  Rouvrir();
  ASSERT_TRUE(Reorganiser());
  const std::string l = Lire_LiensEvenement(1);
  ASSERT_EQ(Nombre_NumerosListe(l), 250);
  // The list keeps its places while its numbers change: it now starts at 250 and ends at 1. A copy
  // that sorted the list or cut it short would fail here.
  for (int32_t k = 1; k <= 250; ++k) EXPECT_EQ(Lire_NumeroListe(l, k), 251 - k) << k;
}

TEST_F(ReorganisationTvd, EveryIndexKeyIsWrittenWithItsMarkerWhateverItsFormBefore) {
  std::vector<int32_t> ordre;
  for (const char* nom : {"ALPHA", "BETA"}) {
    const int32_t p = Personne(std::string(nom) + ";X;;;");
    Ecrire_TextePersonne(p, std::string("|") + nom);
    ordre.push_back(p);
  }
  Ordre(ordre);
  Indexer();
  // ALPHA's key as this program wrote it before: no marker.
  const int32_t alpha = Lire_NumeroListe(Lire_ListeIndice(1), 1);
  ASSERT_EQ(Lire_CleIndex(alpha), "ALPHA");
  const std::string entree = Lire_EntreeIndex(alpha);
  // The first four bytes of an entry are the position of its key. They are pointed at the key
  // without marker just added to the base, and the rest of the entry is kept.
  Placer_EntreeIndex(alpha, Coder_Long(Ajouter_Base("ALPHA#")) + entree.substr(4));
  Rouvrir();
  ASSERT_TRUE(Reorganiser());
  EXPECT_EQ(Index_Decrit(Traduction{}), "ALPHA:1,;BETA:2,;");
  for (int32_t k = 1; k <= NombreEntreesIndex; ++k) {
    const int32_t cle = Decoder_Long(Lire_EntreeIndex(k).substr(0, 4));
    // The marker is read straight from the base because Lire_CleIndex does not return it; ALPHA
    // and |ALPHA would look alike through that accessor.
    EXPECT_EQ(Lire_Base(cle, 1), "|") << k;
  }
}

TEST_F(ReorganisationTvd, AnIndexEntryOfCountZeroKeepsTheEntriesAfterIt) {
  std::vector<int32_t> ordre;
  for (const char* nom : {"ALPHA", "BETA", "GAMMA"}) {
    const int32_t p = Personne(std::string(nom) + ";X;;;");
    Ecrire_TextePersonne(p, std::string("|") + nom);
    ordre.push_back(p);
  }
  Ordre(ordre);
  Indexer();
  ASSERT_EQ(NombreEntreesIndex, 3);
  // BETA's entry emptied in place: its count is 0.
  const std::string liste = Lire_ListeIndice(1);
  const int32_t beta = Lire_NumeroListe(liste, 2);
  ASSERT_EQ(Lire_CleIndex(beta), "BETA");
  std::string entree = Lire_EntreeIndex(beta);
  // The count is the two bytes after the key's position, at offsets 4 and 5.
  entree.replace(4, 2, Num(0));
  Placer_EntreeIndex(beta, entree);
  Rouvrir();
  ASSERT_TRUE(Reorganiser());
  EXPECT_EQ(NombreEntreesIndex, 3);
  // BETA stays as an entry with no person, and GAMMA keeps its own. A copy that took a count of 0
  // for the end of the index would lose GAMMA.
  EXPECT_EQ(Index_Decrit(Traduction{}), "ALPHA:1,;BETA:;GAMMA:3,;");
}

TEST_F(ReorganisationTvd, APersonOutsideTheOrderIsLeftOutWithTheReferencesToIt) {
  const int32_t pere = Personne("A;Pere;;;");
  const int32_t fils = Personne("A;Fils;;;", "H", "", pere);
  Maj_LiensPersonne(fils, pere, "GODP", "A");
  Ecrire_TextePersonne(pere, "|A");
  Ecrire_TextePersonne(fils, "|A");
  Ordre({fils, pere});
  Indexer();
  // The index was built while both persons were in the order. Removing the father only now leaves
  // references to him in the index, in the son's record and in his link list.
  Ordre({fils});
  Rouvrir();
  // References were dropped, so the closing message 2995 is expected as well.
  ASSERT_TRUE(Reorganiser(nullptr, true));
  EXPECT_EQ(NumeroMaxPersonne, 1);
  EXPECT_EQ(Lire_Prenom(1), "Fils");
  EXPECT_EQ(Lire_Pere(1), 0);
  EXPECT_EQ(Lire_LiensPersonne(1), "") << "a list left empty is not written";
  EXPECT_EQ(Index_Decrit(Traduction{}), "A:1,;") << "the entry's count lowered";
}

TEST_F(ReorganisationTvd, AnEmptyIdentityBecomesFourSemicolons) {
  const int32_t p = Nouvelle_Personne();
  Ecrire_Sexe(p, "H");
  Ordre({p});
  Rouvrir();
  // Makes sure the person really has no identity record, position 0, before checking what the copy
  // writes for it.
  ASSERT_EQ(legacy::Lire_PositionIdentite(p), 0);
  R_REORG::EtatReorg e;
  const std::string f = Copier(e);
  const int32_t noms = Long_A(f, legacy::kPositionCarteNom);
  // The first entry of the identity block leads to the text: four semicolons separating five empty
  // fields, then the "#".
  EXPECT_EQ(Sous(f, Long_A(f, noms), 5), ";;;;#");
}

TEST_F(ReorganisationTvd, ABaseOfBefore97IsCodedAgain) {
  // The month names and the labels as a French user reads them.
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  const int32_t h = Personne("DURAND;Jean;;12 mars;1er mai", "H");
  const int32_t f = Personne("DUPONT;Anne;;;", "F");
  // The date of this text is coded again, "2 juin" to "2/6", and the rest is kept, including the
  // dot in the place name. The expected text below also gains a line end at its close.
  Union(h, f, "1880", "2 juin @Saint.Malo\r\nvu au registre");
  // A definition, a link, a role and an event type held by their labels,
  // as the older versions held them.
  const int32_t definition = Ajouter_Base(std::string("\\").append(Lire_Message(795)).append("#"));
  // Directory entry 12 starts at offset 4 x 11 = 44. A base has 11 definitions of its own, so the
  // count goes up with it.
  RepertoireMotsCles.replace(44, 4, Coder_Long(definition));
  NombreMotsCles = 12;
  const int32_t relation = Ajouter_Base(Lire_Message(Message_Code("GODF")) + "#");
  // A link here is the person's two-byte number followed by the four-byte position of the label's
  // text.
  Ecrire_LiensPersonne(h, Coder_EntierPositif(f) + Coder_Long(relation));
  Evenement(1, 100, Lire_Message(Message_Code("BIRT")));
  Maj_EvenementsPersonne(h, 1, Lire_Message(Message_Code("CHIL")), "A");
  Ordre({h, f});
  Rouvrir();
  // The value "0" is what makes the copy code the texts again. The next test does not set it, and
  // there "12 mars" stays as it is.
  legacy::IndicateurIdentite = "0";
  ASSERT_EQ(Lire_Indice(12), "\\" + Lire_Message(795));
  // An empty label would let the comparison on the next line pass without proving anything.
  ASSERT_FALSE(Lire_Message(Message_Code("GODF")).empty());
  ASSERT_EQ(Lire_CodeLien(h, 1), Lire_Message(Message_Code("GODF")));
  ASSERT_TRUE(Reorganiser());
  EXPECT_EQ(Lire_JourNaissanceCode(1), "12/3");
  EXPECT_EQ(Lire_JourDecesCode(1), "1/5");
  EXPECT_EQ(Lire_TexteMariage(1), "2/6 @Saint.Malo\r\nvu au registre\r\n");
  EXPECT_EQ(Lire_Indice(12), "\\OCCU");
  EXPECT_EQ(Lien_Personne(1, 1), 2);
  EXPECT_EQ(Libelle_Lien(1, 1), Lire_Message(Message_Code("GODF")));
  // The label read above is unchanged for the user, but what is stored is now the code and no
  // longer the label's text.
  EXPECT_EQ(Lire_CodeLien(1, 1), "GODF");
  EXPECT_EQ(Lire_RoleEvenement(1, 1), "CHIL");
  EXPECT_EQ(Lire_TypeEvenement(1), "BIRT");
}

TEST_F(ReorganisationTvd, ABaseOfThisEditionKeepsItsTextsAsTheyAre) {
  const int32_t h = Personne("DURAND;Jean;;12 mars;", "H");
  Union(h, 0, "1880", "2 juin @Saint-Malo");
  Ordre({h});
  Rouvrir();
  ASSERT_TRUE(Reorganiser());
  EXPECT_EQ(Lire_JourNaissanceCode(1), "12 mars");
  EXPECT_EQ(Lire_TexteMariage(1), "2 juin @Saint-Malo");
}

// ---- the run ----

TEST(SauvegardeTvd, TheBackupNameStopsAtTheFirstDotOfTheFileName) {
  // A dot in a folder name does not count: the search starts after the last separator, "/" or "\".
  // A base without extension simply gets .SAV added.
  const std::pair<const char*, const char*> cas[] = {
      {"/d/Demo.tvd", "/d/Demo.SAV"},
      {"/d/mes.bases/Demo.tvd", "/d/mes.bases/Demo.SAV"},
      {"/d/mes.bases/Ma.famille.tvd", "/d/mes.bases/Ma.SAV"},
      {"/d/mes.bases/Demo", "/d/mes.bases/Demo.SAV"},
      {"C:\\a.b\\Demo.TVD", "C:\\a.b\\Demo.SAV"},
  };
  for (const auto& [base, sauvegarde] : cas) EXPECT_EQ(legacy::Chemin_SauvegardeTvd(base), sauvegarde) << base;
}

TEST_F(ReorganisationTvd, YesKeepsTheSavedBaseBesideItUnderItsSavName) {
  std::vector<int32_t> ordre;
  for (int32_t k = 1; k <= 3; ++k) ordre.insert(ordre.begin(), Personne("N;P" + std::to_string(k) + ";;;"));
  Ordre(ordre);
  Rouvrir();
  // The base is closed before its bytes are read, so the copy in `avant` is the complete file on
  // disk, then opened again for the run.
  Fermer_Base();
  const std::string avant = vb::ReadAll(CheminBase);
  ASSERT_TRUE(Ouvrir_Base());
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbYes);
  ASSERT_TRUE(R_REORG::Reorganiser_Base());
  EXPECT_EQ(vb::ReadAll(dossier.File("Essai.SAV")), avant);
  // The work file has taken the base's place, so nothing remains under its own name.
  EXPECT_FALSE(vb::FileExists(dossier.File("Reorg.fic")));
  EXPECT_EQ(Lire_Prenom(1), "P3");
}

// The merge candidate list beside the base, with the edition's extension,
// follows its persons; a person left out becomes 0. Without a list nothing
// is made.
TEST_F(ReorganisationTvd, TheMergeCandidateListFollowsItsPersons) {
  const int32_t a = Personne("N;A;;;"), b = Personne("N;B;;;"), c = Personne("N;C;;;");
  Ordre({c, a});
  Rouvrir();
  ASSERT_EQ(b, 2);
  const std::string fus = dossier.File("Essai.FUS");
  vb::AtomicReplace(fus, " 1\r\n 3\r\n 2\r\n");
  ASSERT_TRUE(Reorganiser());
  EXPECT_EQ(vb::ReadAll(fus), " 2\r\n 1\r\n 0\r\n");
  vb::Kill(fus);
  ASSERT_TRUE(Reorganiser());
  EXPECT_FALSE(vb::FileExists(fus));
}

// Cancel must stop the run before anything is written: the base stays open and unchanged, with
// neither backup nor work file beside it.
TEST_F(ReorganisationTvd, CancelChangesNothing) {
  Ordre({Personne("N;P;;;")});
  Rouvrir();
  Fermer_Base();
  const std::string avant = vb::ReadAll(CheminBase);
  ASSERT_TRUE(Ouvrir_Base());
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbCancel);
  EXPECT_FALSE(R_REORG::Reorganiser_Base());
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(vb::ReadAll(CheminBase), avant);
  EXPECT_FALSE(vb::FileExists(dossier.File("Essai.SAV")));
  EXPECT_FALSE(vb::FileExists(dossier.File("Reorg.fic")));
}

TEST_F(ReorganisationTvd, AFailureDuringThePersonsLeavesTheBaseByteForByteAndNoWorkFile) {
  std::vector<int32_t> ordre;
  for (int32_t k = 1; k <= 1500; ++k) ordre.insert(ordre.begin(), Personne("NOM;P" + std::to_string(k) + ";;;"));
  Ordre(ordre);
  Rouvrir();
  Fermer_Base();
  const std::string avant = vb::ReadAll(CheminBase);
  ASSERT_TRUE(Ouvrir_Base());
  // A small buffer sends the copy to disk in many pieces. With a large one the persons might not
  // cause any write during their own stage, and the failure below would never be raised.
  R_REORG::TamponReorg = 4096;
  // Static, so the hook can use it without capturing it. It is set again on the next line because
  // it keeps its value when the test is repeated in the same process.
  static bool lancee;
  lancee = false;
  AvantEcritureDisque = [] {
    // Fails a single write, during the persons' stage. The writes that follow, such as those made
    // while the old base is restored, go through.
    if (vb::Jobs().Line1() == "Recopie Individus" && !lancee) {
      lancee = true;
      throw vb::RuntimeError(vb::ErrDiskFull, vb::ErrorDescription(vb::ErrDiskFull));
    }
  };
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbNo).ExpectMsgBox("M2994");
  EXPECT_FALSE(R_REORG::Reorganiser_Base());
  // Removed before the base is used again, so the hook does not act on later writes or in the next
  // test.
  AvantEcritureDisque = nullptr;
  EXPECT_TRUE(lancee);
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_FALSE(vb::FileExists(dossier.File("Reorg.fic")));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(Lire_Prenom(1), "P1") << "the old base open with its old numbers";
  // The old order is still in force: it was built in reverse, so old person 1500 leads it.
  EXPECT_EQ(Personne_Triee(1), 1500);
  Fermer_Base();
  EXPECT_EQ(vb::ReadAll(CheminBase), avant);
}

TEST_F(ReorganisationTvd, TheStagesShowTheirTextsAndCountsWithoutEventLoopTurns) {
  std::vector<int32_t> ordre;
  for (int32_t k = 1; k <= 250; ++k) ordre.push_back(Personne("N;P;;;"));
  Ordre(ordre);
  Rouvrir();
  int tours = 0;
  // Counts the turns of the event loop. The count must stay 0: the run shows its progress without
  // letting other events in while the base is being rewritten.
  vb::Jobs().SetEventPump([&tours] { ++tours; });
  std::vector<std::string> etapes, comptes;
  struct Vue : vb::JobView {
    std::vector<std::string>* etapes;
    std::vector<std::string>* comptes;
    void JobChanged() override {
      const vb::JobHost& j = vb::Jobs();
      // A text is added only when it differs from the last one, because the view is also told of
      // changes to the other line.
      if (etapes->empty() || etapes->back() != j.Line1()) etapes->push_back(j.Line1());
      if (comptes->empty() || comptes->back() != j.Line2()) comptes->push_back(j.Line2());
    }
    void HourglassChanged(bool) override {}
  } vue;
  vue.etapes = &etapes;
  vue.comptes = &comptes;
  vb::Jobs().SetView(&vue);
  const bool fait = Reorganiser();
  // The view and the pump refer to local variables of this test, so both are withdrawn before it
  // ends. The ASSERT comes after them because it returns at once on failure and would leave the
  // job host holding dangling references.
  vb::Jobs().SetView(nullptr);
  vb::Jobs().SetEventPump(nullptr);
  ASSERT_TRUE(fait);
  EXPECT_EQ(tours, 0);
  for (const char* etape : {"Contrôle Documents", "Contrôle Evénements", "Réorganisation Documents",
                            "Réorganisation Evénements", "Réorganisation Mariages", "Réorganisation Index",
                            "Réorganisation Indices", "Recopie fichier", "Recopie Mots-Clés", "Recopie Index",
                            "Recopie Individus", "Recopie Mariages", "Recopie Documents", "Recopie Evénements"})
    EXPECT_NE(std::find(etapes.begin(), etapes.end(), etape), etapes.end()) << etape;
  // With 250 persons the count passes 200, so a text with that number must have been shown along
  // the way.
  EXPECT_NE(std::find(comptes.begin(), comptes.end(), "M651 &1 &2 200"), comptes.end());
  EXPECT_NE(std::find(comptes.begin(), comptes.end(), "Réorganisation terminée"), comptes.end());
}

}  // namespace
