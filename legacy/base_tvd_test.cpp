// The life of an earlier-edition base: its bytes after a creation and a
// close, its reopening, the versions read from older headers, the refusals
// of files that are no such base, and the overflow areas.
#include "legacy/base_tvd.h"

#include <gtest/gtest.h>

#include "base/base_file.h"
#include "base/journal.h"
#include "base/keywords.h"
#include "base/notifications.h"
#include "base/record_layer.h"
#include "base/sauvegarde.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/settings_takeover.h"
#include "common/edition_base.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "legacy/colonnes.h"
#include "legacy/format.h"
#include "legacy/record_layer_tvd.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "testing/bases_tvd.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

// The test catalogue (message n reads "M<n> &1 &2") while a test runs; the
// catalogue open before it afterwards.
struct CatalogueDeTest {
  // The member below is initialised before this body runs, so it holds the path of the catalogue
  // that was open earlier, not that of the test catalogue.
  CatalogueDeTest() { EXPECT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath())); }
  ~CatalogueDeTest() {
    // An empty path means no catalogue was open before the test, so the test one is closed with
    // nothing put in its place.
    if (avant.empty())
      Fermer_Catalogue();
    else
      Ouvrir_Catalogue(avant);
  }
  std::string avant = Chemin_Catalogue();
};

using testing_support::AncienneTvd;
using testing_support::Long_Tvd;
using testing_support::Numero_Tvd;

// A .tvd base in the test's folder with the earlier edition's layer.
class BaseTvd {
 public:
  // Only the layer, the edition and the paths are set up here; no file is created or opened. The
  // recent bases are cleared so that a test reading them sees only the bases it closed itself.
  explicit BaseTvd(const std::string& nom = "Essai.tvd") {
    avant_ = InstallRecordLayer(&legacy::Tvd_RecordLayer());
    Choisir_Edition(Edition::Telvora99);
    HistoriqueBases = {};
    Choisir(nom);
  }
  // The file is closed directly, not through Fermer_Base, so a test that leaves its base open gets
  // no write-back here. The members are destroyed after this body, so the file is already closed
  // when the folder object goes.
  ~BaseTvd() {
    AvantEcritureDisque = nullptr;
    FichierBase().Close();
    BaseOuverte.clear();
    BaseModifiee = " ";
    InstallRecordLayer(avant_);
    Choisir_Edition(Edition::Telvora2001);
  }
  // The journal path is always derived along with the base path; changing CheminBase alone would
  // leave the journal of the previous base in use.
  void Choisir(const std::string& nom) {
    CheminBase = dossier.File(nom);
    CheminJournal = legacy::Chemin_Journal(CheminBase);
  }
  std::string Octets() const { return testing_support::ReadFile(CheminBase); }
  void Ecrire(const std::string& octets) const { testing_support::WriteFile(CheminBase, octets); }
  testing_support::TestFolder dossier;

 private:
  RecordLayer* avant_;
};

// Positions count from 1, as in the layout, while a direct f[n] counts from 0: Long_A(f, 31)
// decodes f[30] to f[33], and f[104] is byte 105.
std::string Sous(const std::string& f, int32_t position, size_t n) { return f.substr(static_cast<size_t>(position - 1), n); }
int32_t Long_A(const std::string& f, int32_t position) { return Decoder_Long(Sous(f, position, 4)); }
int32_t Numero_A(const std::string& f, int32_t position) { return Decoder_EntierPositif(Sous(f, position, 2)); }
std::string Nuls(size_t n) { return std::string(n, '\0'); }

TEST(BaseTvdNouvelle, ANewBaseClosedAtOnceHoldsItsHeaderDirectoryDefinitionsAndEmptyMaps) {
  BaseTvd base;
  ASSERT_TRUE(Nouvelle_Base());
  Fermer_Base();
  const std::string f = base.Octets();
  ASSERT_EQ(static_cast<int32_t>(f.size()), Long_A(f, 31));

  // Header: banner blank-padded, counts, keyword count, positions.
  EXPECT_EQ(Sous(f, 1, 30), std::string("[Telvora Version 99.0]") + std::string(8, ' '));
  EXPECT_EQ(Sous(f, 35, 10), Nuls(10));  // persons, events, unions
  // The number of definitions, matched below by the 11 positions that start at byte 201.
  EXPECT_EQ(Numero_A(f, 46), 11);
  EXPECT_EQ(Sous(f, 50, 12), Nuls(12)) << "no event, no event map";
  EXPECT_EQ(Sous(f, 62, 39), Nuls(39));
  EXPECT_EQ(Sous(f, 101, 4), Nuls(4));
  EXPECT_EQ(f[104], '0') << "MotClePrenom written as 0 when empty";
  EXPECT_EQ(f[107], '1') << "IndicateurIdentite";
  // The default data keywords: persons \ (not shown), ° and ^ (shown), the
  // rest " "; unions ¤ shown.
  EXPECT_EQ(Sous(f, 109, 8), std::string("\\ \xB0" "1^1 ", 8));
  // Each data keyword takes two bytes, its marker and then its display flag. From byte 109 that
  // leaves room for ten person pairs before the first union pair, which is bytes 129 and 130.
  EXPECT_EQ(f[128], '\xA4');
  EXPECT_EQ(f[129], '1');
  EXPECT_EQ(f[130], ' ');
  EXPECT_EQ(f[148], '0') << "no title document";
  EXPECT_EQ(Sous(f, 150, 2), Nuls(2));
  EXPECT_EQ(Sous(f, 152, 49), Nuls(49)) << "no overflow area";

  // The 11 definitions: the first at 3574, its surname index list right
  // behind it, the ten others after that list, 40 bytes each.
  const int32_t d1 = Long_A(f, 201);
  // New data is appended right after the reserved area, so the first definition begins one byte
  // past the end that an empty base starts with.
  EXPECT_EQ(d1, legacy::kFinBaseNouvelle + 1);
  EXPECT_EQ(Sous(f, d1, 5), "|BIRN");
  // Index d1 + 4 is the sixth byte of the definition, just after the five characters of "|BIRN".
  // The four bytes that follow it, from position d1 + 6, hold the position of the index list.
  EXPECT_EQ(static_cast<unsigned char>(f[static_cast<size_t>(d1 + 4)]), 0xFF);
  const int32_t liste = Long_A(f, d1 + 6);
  EXPECT_EQ(liste, d1 + 40);
  const int32_t d2 = Long_A(f, 205);
  // Only a lower bound is checked, since the length of the list is not fixed here; the later
  // definitions are then measured from d2.
  EXPECT_GE(d2, liste);
  const char* suivantes[] = {"\xB6" "FNAM#", "$BIRT#", "@MARR#", "~DEAT#", "\\OCCU#", "\xB0" "CHR#",
                             "^BURI#", "%RESI#", "\xA4" "DIV#", "\xB2" "OTHR#"};
  // The ten definitions must be contiguous: the second is at d2, the third at d2 + 40 and the
  // eleventh at d2 + 360, which makes d2 + 399 the last byte of the file.
  for (int n = 2; n <= 11; ++n) {
    const int32_t d = Long_A(f, 201 + 4 * (n - 1));
    EXPECT_EQ(d, d2 + 40 * (n - 2)) << n;
    std::string attendu = suivantes[n - 2];
    attendu.resize(40, ' ');
    EXPECT_EQ(Sous(f, d, 40), attendu) << n;
  }
  // Eleven positions of 4 bytes fill 44 of the 200 bytes of the directory; the places of the other
  // 39 definitions stay zero.
  EXPECT_EQ(Sous(f, 201 + 44, 200 - 44), Nuls(156));
  EXPECT_EQ(static_cast<int32_t>(f.size()), d2 + 400 - 1);
  // Maps without a block, the never-written gap before the appended data.
  EXPECT_EQ(Sous(f, 401, 3088 - 400), Nuls(3088 - 400));
  EXPECT_EQ(Sous(f, 3089, 3573 - 3088), Nuls(3573 - 3088));
}

// A close without a change must be byte-neutral, and everything the open is expected to restore
// has to come from the file.
TEST(BaseTvdNouvelle, ReopenedItHasTheSameStateAndAnUnchangedCloseLeavesItsBytes) {
  BaseTvd base;
  ASSERT_TRUE(Nouvelle_Base());
  Fermer_Base();
  const std::string f = base.Octets();
  const int32_t fin = FinBase;
  // These three values are spoilt on purpose: were the open to leave one of them alone, the checks
  // below would find the spoilt value instead of the stored one.
  NombreMotsCles = 0;
  CodesDonneesIndividu[2] = "x";
  legacy::IndicateurIdentite = "0";
  {
    testing_support::ScriptedMessages aucunMessage;
    ASSERT_TRUE(Ouvrir_Base());
  }
  EXPECT_EQ(FinBase, fin);
  EXPECT_EQ(NombreMotsCles, 11);
  EXPECT_EQ(Lire_Indice(1), std::string("|BIRN"));
  EXPECT_EQ(Lire_Indice(11), std::string("\xB2" "OTHR"));
  EXPECT_EQ(CodesDonneesIndividu[2], "\xB0");
  EXPECT_EQ(LibellesDonneesIndividu[2], "CHR");
  EXPECT_EQ(CodesDonneesMariage[1], "\xA4");
  EXPECT_EQ(legacy::IndicateurIdentite, "1");
  EXPECT_EQ(legacy::PositionCarteRepertoireEvenements, 0);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_FALSE(vb::FileExists(CheminJournal));
  Fermer_Base();
  EXPECT_EQ(base.Octets(), f);
}

// The dot in the folder name "b.c" must not be taken for the start of an extension, and a path
// without an extension gets one added.
TEST(BaseTvdNouvelle, TheJournalIsTheBasesPathWithTheEditionsExtension) {
  EXPECT_EQ(legacy::Chemin_Journal("/a/b.c/Famille.tvd"), "/a/b.c/Famille.LOG");
  EXPECT_EQ(legacy::Chemin_Journal("/a/b.c/Famille"), "/a/b.c/Famille.LOG");
  EXPECT_EQ(std::string(Extensions_Base(EditionProgramme(Edition::Telvora99)).journal), "LOG");
}

TEST(BaseTvdNouvelle, TheEditionsCapacitiesAreThoseOfTheLayout) {
  const CapacitesBase c = Capacites_Base(EditionProgramme(Edition::Telvora99));
  EXPECT_EQ(c.personnes, legacy::kMaxPersonnes);
  EXPECT_EQ(c.unions, legacy::kMaxMariages);
  EXPECT_EQ(c.evenements, legacy::kMaxEvenements);
  EXPECT_EQ(c.documents, legacy::kMaxDocuments);
  // 64 blocks of 1000 records a column, 32 of 1000 a directory.
  EXPECT_EQ(legacy::kBlocsColonne * legacy::kEntreesParBloc, c.personnes);
  // A map entry is 4 bytes, so the size of the map divided by 4 gives the number of blocks.
  EXPECT_EQ(legacy::kTailleCarteStore / 4 * 1000, c.evenements);
}

// The area from 3089 is never written in a new base, so any 'x' surviving there would show that
// the old file had been reused without being emptied.
TEST(BaseTvdNouvelle, CreatingOverAFileEmptiesItAndDeletesAStaleJournal) {
  BaseTvd base;
  base.Ecrire(std::string(20000, 'x'));
  testing_support::WriteFile(CheminJournal, std::string(1004, 'j'));
  ASSERT_TRUE(Nouvelle_Base());
  EXPECT_FALSE(vb::FileExists(CheminJournal));
  Fermer_Base();
  // The file ends exactly at FinBase, with no tail of the old content behind it.
  EXPECT_EQ(base.Octets().size(), static_cast<size_t>(FinBase));
  EXPECT_EQ(Sous(base.Octets(), 3089, 100), Nuls(100));
}

// The base is closed and reopened first, so that `fin` is the end already on disk. Whatever lies
// past it afterwards was added by the second close.
TEST(BaseTvdEvenements, TheFirstCloseWithAnEventReservesTheThreeEventMapsAtTheEnd) {
  BaseTvd base;
  ASSERT_TRUE(Nouvelle_Base());
  Fermer_Base();
  ASSERT_TRUE(Ouvrir_Base());
  const int32_t fin = FinBase;
  // An event, and map entries of its stores (inside the file).
  NumeroMaxEvenement = NombreEvenements = 1;
  // Each map gets a different value, so a map written at the place of another would be noticed
  // when 7, 8 and 9 are read back.
  legacy::CarteRepertoireEvenements.replace(0, 4, Coder_Long(7));
  legacy::CarteTriEvenements.replace(0, 4, Coder_Long(8));
  legacy::Colonne_De(legacy::Champ::Evenements).Carte.replace(0, 4, Coder_Long(9));
  // The counts and maps were changed directly in memory, so the change flag is raised by hand for
  // the close to write them.
  BaseModifiee = "1";
  Fermer_Base();
  const std::string f = base.Octets();
  // In the order event directory, event order, person event lists.
  EXPECT_EQ(Long_A(f, 50), fin + 1);
  // Each map has 32 entries of 4 bytes, that is 128 bytes: the three start at fin + 1, fin + 129
  // and fin + 257, and the last one ends at fin + 384.
  EXPECT_EQ(Long_A(f, 54), fin + 129);
  EXPECT_EQ(Long_A(f, 58), fin + 257);
  EXPECT_EQ(Long_A(f, 31), fin + 384);
  EXPECT_EQ(Long_A(f, fin + 1), 7);
  EXPECT_EQ(Long_A(f, fin + 129), 8);
  EXPECT_EQ(Long_A(f, fin + 257), 9);
  EXPECT_EQ(Sous(f, 3089, 3573 - 3088), Nuls(3573 - 3088)) << "the first places stay unwritten";
  // The next close keeps the places.
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Decoder_Long(legacy::CarteTriEvenements.substr(0, 4)), 8);
  // With the flag raised the parameter area is written again; equal bytes then prove that maps
  // which already have a place are rewritten there and not appended a second time.
  BaseModifiee = "1";
  Fermer_Base();
  EXPECT_EQ(base.Octets(), f);
}

TEST(BaseTvdVersions, TheBannerIsComparedCharacterByCharacter) {
  struct Cas {
    const char* banniere;
    bool avant30, depuis970, depuis972;
  };
  // The comparison is of text, not of numbers. "97.10" sorts below "97.2" because '1' comes before
  // '2', yet above "97.0"; "100.0" sorts below "3.0" for the same reason and so counts as the
  // oldest layout. An empty banner sorts below everything.
  const Cas cas[] = {
      {"[Telvora Version 99.0]", false, true, true},
      {"[TELVORA VERSION 97.2]", false, true, true},
      {"[telvora version 97.2] ", false, true, true},
      {"[Telvora Version 97.10]", false, true, false},
      {"[Telvora Version 97.0]", false, true, false},
      {"[Telvora Version 96.5]", false, false, false},
      {"[Telvora Version 3.0]", false, false, false},
      {"[Telvora Version 2.5]", true, false, false},
      {"[Telvora Version 100.0]", true, false, false},
      {"", true, false, false},
  };
  for (const Cas& c : cas) {
    legacy::VersionBase v = legacy::Version_Banniere(c.banniere);
    EXPECT_EQ(v.avant30, c.avant30) << c.banniere;
    EXPECT_EQ(v.depuis970, c.depuis970) << c.banniere;
    EXPECT_EQ(v.depuis972, c.depuis972) << c.banniere;
  }
}

// A 97.0 banner passes the 97.0 test but not the 97.2 one. The event counts are therefore read,
// while the title and the data keywords take fixed values whatever the previous base left in
// memory.
TEST(BaseTvdVersions, A970BaseHasItsEventsNoTitleAndDataKeywordsFromTheMarkers) {
  BaseTvd base;
  AncienneTvd a;
  a.banniere = "[Telvora Version 97.0]";
  a.numeroMaxEvenement = 5;
  a.nombreEvenements = 4;
  a.indicateurIdentite = '0';
  base.Ecrire(testing_support::Octets_AncienneTvd(a));
  // What a base with a title and its own data keywords left in memory.
  DocumentTitre = 3;
  CodesDonneesMariage[1] = "\xA4";
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NumeroMaxEvenement, 5);
  EXPECT_EQ(NombreEvenements, 4);
  EXPECT_EQ(DocumentTitre, 0);
  EXPECT_EQ(legacy::IndicateurIdentite, "0") << "as stored";
  EXPECT_EQ(CodesDonneesIndividu[1], "\\");
  EXPECT_EQ(LibellesDonneesIndividu[1], "OCCU");
  EXPECT_EQ(AffichageDonneesIndividu[1], " ");
  EXPECT_EQ(CodesDonneesIndividu[2], "\xB0");
  EXPECT_EQ(AffichageDonneesIndividu[2], "1");
  EXPECT_EQ(CodesDonneesIndividu[3], "^");
  EXPECT_EQ(LibellesDonneesIndividu[3], "BURI");
  EXPECT_EQ(CodesDonneesIndividu[4], " ");
  EXPECT_EQ(CodesDonneesMariage[1], " ");
  // In this older file the event maps have a fixed place at 3089, the very area that a new base
  // leaves unwritten.
  EXPECT_EQ(legacy::PositionCarteRepertoireEvenements, 3089);
  EXPECT_EQ(Lire_Sexe(1), "H");
  EXPECT_EQ(Lire_Nom(1), "MARTIN");
  EXPECT_EQ(Lire_Prenom(2), "Marie");
}

TEST(BaseTvdVersions, A97_10BaseIsReadAs970AndA100BaseAsOlderThan30) {
  BaseTvd base;
  AncienneTvd a;
  a.banniere = "[Telvora Version 97.10]";
  a.numeroMaxEvenement = 2;
  a.nombreEvenements = 2;
  // A keyword of its own is put in the file so that the default "\" found after the open can only
  // mean that these bytes were ignored.
  a.donneesIndividu[0] = {'%', '1'};
  base.Ecrire(testing_support::Octets_AncienneTvd(a));
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NumeroMaxEvenement, 2);
  EXPECT_EQ(CodesDonneesIndividu[1], "\\") << "bytes 109-151 are not read";
  // Closing the file directly skips the write-back, so nothing of this base reaches the disk
  // before the next content is written over the same path.
  FichierBase().Close();

  a.banniere = "[Telvora Version 100.0]";
  a.personneAffichee = 2;
  a.typePresentation = 3;
  base.Ecrire(testing_support::Octets_AncienneTvd(a));
  ASSERT_TRUE(Ouvrir_Base());
  // The description still asks for two events; the count is 0 because a banner read as older than
  // 3.0 gives the base no events.
  EXPECT_EQ(NumeroMaxEvenement, 0);
  EXPECT_EQ(legacy::IndicateurIdentite, "0");
  EXPECT_EQ(Lire_Nom(1), "MARTIN");
}

TEST(BaseTvdVersions, APre30BaseGivesItsDisplaySettingsAndIsRewrittenAtItsFirstChangedClose) {
  BaseTvd base;
  AncienneTvd a;
  a.banniere = "[Telvora Version 2.1]";
  a.personneAffichee = 2;
  a.typePresentation = 4;
  // Each record reads font#size#proportional flag, and the first one belongs to level 1:
  // "Times#10#1" sets level 1 and "Courier New#9#0" level 3. An empty record leaves the level as
  // it was, which the "Arial" set below verifies for level 2.
  a.affichages = {"Times#10#1", "", "Courier New#9#0", ""};
  // A value outside '1' and '2' is chosen to show that the open falls back to "1".
  a.indicateurNouvelleBase = '7';
  a.indicateurImport = '1';
  a.avecCouleurs = true;
  // Seven distinct colours, so that a shift in the order would show: the first must reach
  // CouleurFond, the third CouleurCadreFemme and the seventh CouleurPoliceIndetermine.
  a.couleurs = {11, 12, 13, 14, 15, 16, 17};
  a.assistant = '1';
  a.barreMenus = '0';
  const std::string ancienne = testing_support::Octets_AncienneTvd(a);
  base.Ecrire(ancienne);
  PoliceNiveau[2] = "Arial";
  ASSERT_TRUE(Ouvrir_Base());
  // The base's settings are read after the header and replace its person
  // and layout: a base without settings of its own starts on person 1, in
  // layout 2.
  EXPECT_EQ(PersonneAffichee, 1);
  EXPECT_EQ(TypePresentation, 2);
  EXPECT_EQ(PoliceNiveau[1], "Times");
  EXPECT_FLOAT_EQ(TaillePoliceNiveau[1], 10);
  EXPECT_EQ(ProportionnelNiveau[1], "1");
  EXPECT_EQ(PoliceNiveau[2], "Arial") << "no record for layout 2";
  EXPECT_EQ(PoliceNiveau[3], "Courier New");
  EXPECT_FLOAT_EQ(TaillePoliceNiveau[3], 9);
  EXPECT_EQ(ProportionnelNiveau[3], "0");
  EXPECT_EQ(IndicateurNouvelleBase, "1") << "neither 1 nor 2";
  EXPECT_EQ(IndicateurImport, "1");
  EXPECT_EQ(CouleurFond, 11);
  EXPECT_EQ(CouleurCadreFemme, 13);
  EXPECT_EQ(CouleurPoliceIndetermine, 17);
  EXPECT_EQ(Assistant, "1");
  EXPECT_EQ(BarreMenus, "0");
  EXPECT_EQ(NumeroMaxDocument, 0);
  EXPECT_EQ(legacy::IndicateurIdentite, "0");
  EXPECT_EQ(Lire_Nom(1), "MARTIN");

  // Closed without a change it keeps its old header.
  Fermer_Base();
  EXPECT_EQ(base.Octets(), ancienne);
  // Its first changed close writes this edition's header.
  ASSERT_TRUE(Ouvrir_Base());
  Ecrire_AnneeNaissance(1, "1850");
  // The only change since the open is the birth year written just above; it is enough for this
  // close to convert the header.
  Fermer_Base();
  const std::string f = base.Octets();
  EXPECT_EQ(Sous(f, 1, 22), "[Telvora Version 99.0]");
  EXPECT_EQ(Numero_A(f, 37), 2);
  EXPECT_EQ(Numero_A(f, 48), 2);
  EXPECT_EQ(f[107], '0') << "still an upgraded base";
  EXPECT_EQ(Sous(f, 39, 4), Nuls(4)) << "no events";
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_AnneeNaissance(1), "1850");
  EXPECT_EQ(Lire_Nom(2), "DURAND");
  // The base now carries a 99.0 banner, so this "0" is read back from the header and no longer
  // deduced from the age of the file.
  EXPECT_EQ(legacy::IndicateurIdentite, "0");
}

TEST(BaseTvdVersions, TheGenerationsFollowTheLayoutAndAnOtherLayoutKeepsThem) {
  // The value -1 stands for "not called", which sets a layout that sends no generations apart from
  // one that sends some.
  struct Generations : BaseNotifications {
    int16_t asc = -1, desc = -1;
    void ChartGenerations(int16_t a, int16_t d) override { asc = a, desc = d; }
  } generations;
  BaseNotifications* avant = SetBaseNotifications(&generations);
  BaseTvd base;
  AncienneTvd a;
  a.banniere = "[Telvora Version 2.0]";
  // Layouts 1 and 3 announce 2t ascending and t descending generations, so layout 3 gives 6 and 3.
  // Layout 7 announces nothing.
  for (int16_t t : {1, 3, 7}) {
    // The layout of the base's own settings, read after the header's.
    vb::SaveSetting("Telvora", CheminBase, "Personne en cours", "1");
    // The setting name is spelt with the single byte E9 for its accented letter, not with a
    // two-byte UTF-8 sequence.
    vb::SaveSetting("Telvora", CheminBase, "Type Pr\xE9sentation", std::to_string(t));
    base.Ecrire(testing_support::Octets_AncienneTvd(a));
    generations.asc = generations.desc = -1;
    ASSERT_TRUE(Ouvrir_Base());
    FichierBase().Close();
    if (t == 7) {
      EXPECT_EQ(generations.asc, -1);
    } else {
      EXPECT_EQ(generations.asc, 2 * t);
      EXPECT_EQ(generations.desc, t);
    }
  }
  // The listener is a local of this test, so the previous one is put back before it goes out of
  // scope.
  SetBaseNotifications(avant);
}

TEST(BaseTvdVersions, ABaseOlderThan972OpenedAfterOneWithATitleHasNone) {
  BaseTvd base;
  AncienneTvd a;
  a.numeroMaxDocument = a.nombreDocuments = 1;
  a.documentTitre = 1;
  base.Ecrire(testing_support::Octets_AncienneTvd(a));
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(DocumentTitre, 1);
  // DocumentTitre keeps the value 1 in memory after this direct close, so the second open has to
  // clear it by itself.
  FichierBase().Close();
  base.Choisir("Ancienne.tvd");
  // "97.1" fails the 97.2 test, so the title number still set in the description must not be taken
  // over.
  a.banniere = "[Telvora Version 97.1]";
  base.Ecrire(testing_support::Octets_AncienneTvd(a));
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(DocumentTitre, 0);
}

TEST(BaseTvdRefus, FilesThatAreNoEarlierEditionBaseAreRefusedUnchanged) {
  AncienneTvd sain;
  const std::string tvd = testing_support::Octets_AncienneTvd(sain);
  // Patches a copy of a sound base at a 1-based position without changing its length, so each case
  // below differs from a valid file only in the field it names.
  auto avec = [&](int32_t position, const std::string& octets) {
    std::string f = tvd;
    f.replace(static_cast<size_t>(position - 1), octets.size(), octets);
    return f;
  };
  std::string tv2(5000, '\0');
  tv2.replace(0, 30, "[Telvora Version 2001.0]      ");
  struct Cas {
    const char* nom;
    std::string octets;
    const char* attendu;  // a part of the message
  };
  // The limits are tested just past their edge: 64,001 persons or unions, 51 definitions, 32,001
  // events. The last two cases start inside the file but run over its end: a definition at size -
  // 3 has only 4 of its 40 bytes left.
  const Cas cas[] = {
      {"empty", "", "M2913"},
      {"text", "Ceci est un fichier texte.\r\nDeux lignes.\r\n", "M2913"},
      {"current edition", tv2, "M2914"},
      {"end beyond the file", avec(31, Long_Tvd(static_cast<int32_t>(tvd.size()) + 1)), "M2906"},
      {"too many persons", avec(35, Numero_Tvd(64001) + Numero_Tvd(64001)), "M2907"},
      {"sorted above the highest", avec(35, Numero_Tvd(3)), "M2907"},
      {"too many unions", avec(43, Numero_Tvd(64001)), "M2907"},
      {"too many definitions", avec(46, Numero_Tvd(51)), "M2907"},
      {"too many events", avec(39, Numero_Tvd(32001) + Numero_Tvd(1)), "M2907"},
      {"a map entry beyond the end", avec(529, Long_Tvd(static_cast<int32_t>(tvd.size()) - 10)), "M2908"},
      {"a definition beyond the end", avec(201, Long_Tvd(static_cast<int32_t>(tvd.size()) - 3)), "M2908"},
  };
  CatalogueDeTest catalogue;
  for (const Cas& c : cas) {
    BaseTvd base;
    base.Ecrire(c.octets);
    testing_support::ScriptedMessages messages;
    messages.ExpectMsgBox(c.attendu);
    EXPECT_FALSE(Ouvrir_Base()) << c.nom;
    // A refusal must come before any write: the file keeps its bytes, and the two checks that
    // follow make sure that nothing is left half open.
    EXPECT_EQ(base.Octets(), c.octets) << c.nom;
    EXPECT_TRUE(BaseOuverte.empty());
    EXPECT_FALSE(FichierBase().IsOpen());
  }
}

// A backup is restored only when its header can be a base's of the
// installed edition: one of the other edition, or damaged, is refused before
// the base beside it is replaced.
TEST(BaseTvdRestauration, ABackupOfTheOtherEditionOrDamagedIsRefusedAndTheBaseKept) {
  const std::string tvd = testing_support::Octets_AncienneTvd(AncienneTvd{});
  std::string tv2(5000, '\0');
  tv2.replace(0, 30, "[Telvora Version 2001.0]      ");
  std::string finAuDela = tvd;
  // Index 30 is byte 31, the stored end of the base, here set one byte past the real size.
  finAuDela.replace(30, 4, Long_Tvd(static_cast<int32_t>(tvd.size()) + 1));
  CatalogueDeTest catalogue;
  struct Cas {
    const char* nom;
    std::string octets;
    const char* attendu;  // a part of the message
  };
  const Cas cas[] = {
      {"current edition", tv2, "M2914"},
      {"empty", "", "M2913"},
      {"end beyond the file", finAuDela, "M2906"},
  };
  BaseTvd base("Essai.TVD");
  base.Ecrire(tvd);
  const std::string copie = base.dossier.File("Essai.sav");
  for (const Cas& c : cas) {
    testing_support::WriteFile(copie, c.octets);
    testing_support::ScriptedMessages messages;
    messages.ExpectOpenFile(copie).ExpectMsgBox(c.attendu);
    EXPECT_EQ(Sauvegarde::Restaurer_Base(), "") << c.nom;
    ASSERT_EQ(messages.MsgBoxPrompts().size(), 1u) << c.nom;
    // The message must name the backup, not the base beside it, since the backup is the file being
    // refused.
    EXPECT_NE(messages.MsgBoxPrompts()[0].find(copie), std::string::npos) << c.nom;
    EXPECT_EQ(base.Octets(), tvd) << c.nom;
  }
  {
    // The counter-check: a sound backup passes the header test and gets as far as the
    // confirmation, whose yes lets the restore return the path of the base.
    testing_support::WriteFile(copie, tvd);
    testing_support::ScriptedMessages messages;
    messages.ExpectOpenFile(copie).ExpectMsgBox("M537", vb::vbYes);
    EXPECT_EQ(Sauvegarde::Restaurer_Base(), base.dossier.File("Essai.TVD"));
  }

  // The current edition refuses an earlier-edition backup the same way.
  RecordLayer* avant = InstallRecordLayer(&Tv2RecordLayer());
  Choisir_Edition(Edition::Telvora2001);
  const std::string tv2Base = base.dossier.File("Essai.tv2");
  testing_support::WriteFile(tv2Base, tv2);
  testing_support::ScriptedMessages messages;
  // The backup still holds the sound earlier-edition base from the step above, so only its edition
  // can be the reason for this refusal.
  messages.ExpectOpenFile(copie).ExpectMsgBox("M2901");
  EXPECT_EQ(Sauvegarde::Restaurer_Base(), "");
  EXPECT_EQ(testing_support::ReadFile(tv2Base), tv2);
  InstallRecordLayer(avant);
  Choisir_Edition(Edition::Telvora99);
}

TEST(BaseTvdRefus, OpeningAMissingBaseCreatesNoFile) {
  BaseTvd base("Absente.tvd");
  CatalogueDeTest catalogue;
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("M2902");
  EXPECT_FALSE(Ouvrir_Base());
  // The open must fail without leaving an empty file behind, which a later open would find in
  // place of a missing base.
  EXPECT_FALSE(vb::FileExists(CheminBase));
}

// Person 32,001 reserves the person overflow area at once; union 32,001 and
// index entry 25,601 reserve theirs at the next close.
TEST(BaseTvdDebordement, ThePersonAreaAt32001AndTheUnionAndIndexAreasAtTheNextClose) {
  BaseTvd base;
  ASSERT_TRUE(Nouvelle_Base());
  NumeroMaxPersonne = NbPersonnesTriees = 32000;
  Maj_DebordementPersonnes(31999);
  EXPECT_EQ(legacy::PositionDebordementPersonnes, 0) << "32,000 persons need no area";
  int32_t fin = FinBase;
  // The counter is read before it is raised: `ancien` is 32,000 and the number becomes 32,001, the
  // one step that crosses the limit. On the next step both values are above it and nothing is
  // reserved.
  int32_t ancien = NumeroMaxPersonne++;
  Maj_DebordementPersonnes(ancien);
  EXPECT_EQ(legacy::PositionDebordementPersonnes, fin + 1);
  EXPECT_EQ(FinBase, fin + 1664);
  ancien = NumeroMaxPersonne++;
  Maj_DebordementPersonnes(ancien);
  EXPECT_EQ(FinBase, fin + 1664) << "person 32,002 appends nothing";
  const int32_t zoneP = legacy::PositionDebordementPersonnes;
  // Person 32,002 is the second record of block 33, and union 32,001 the first record of its own
  // block 33. The 32 entries of the fixed maps stop at block 32, so both positions must go to the
  // overflow areas.
  Ecrire_Sexe(32002, "F");
  NumeroMaxMariage = 32001;
  Ecrire_Epoux(32001, 32002);
  NombreEntreesIndex = 25601;
  // Taken again here because the person area is already in the file; what follows counts only what
  // the close appends.
  fin = FinBase;
  Fermer_Base();
  const std::string f = base.Octets();
  // Two blocks appended (sex 1000, husband 2000), then the two areas.
  const int32_t blocSexe = Long_A(f, zoneP + 128);
  const int32_t blocEpoux = Long_A(f, Long_A(f, 169));
  EXPECT_EQ(Sous(f, 529 + 4 * 32, 4), Sous(Nuls(4), 1, 4)) << "entry 33 lies in the area";
  // The order is 1000 bytes of sex, 2000 bytes of husbands, the union area of 640 from fin + 3001,
  // then the index area of 384 from fin + 3641, ending at fin + 4024.
  EXPECT_EQ(blocSexe, fin + 1);
  EXPECT_EQ(f[static_cast<size_t>(blocSexe - 1 + 1)], 'F');
  EXPECT_EQ(Long_A(f, 169), fin + 3001) << "union area after the blocks";
  EXPECT_EQ(blocEpoux, blocSexe + 1000);
  EXPECT_EQ(Numero_A(f, blocEpoux), 32002);
  EXPECT_EQ(Long_A(f, 165), fin + 3001 + 640) << "index area after it";
  EXPECT_EQ(Long_A(f, 161), zoneP);
  EXPECT_EQ(Long_A(f, 31), fin + 3000 + 640 + 384);
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Sexe(32002), "F");
  EXPECT_EQ(Lire_Epoux(32001), 32002);
  EXPECT_EQ(legacy::PositionDebordementMariages, fin + 3001);
}

TEST(BaseTvdDebordement, ABaseAbove32000PersonsWithoutItsAreaGetsItAtTheClose) {
  BaseTvd base;
  ASSERT_TRUE(Nouvelle_Base());
  NumeroMaxPersonne = NbPersonnesTriees = 32001;  // raised without the call
  Ecrire_Sexe(32001, "H");
  Fermer_Base();
  const std::string f = base.Octets();
  const int32_t zone = Long_A(f, 161);
  ASSERT_NE(zone, 0);
  EXPECT_EQ(static_cast<int32_t>(f.size()), Long_A(f, 31));
  ASSERT_TRUE(Ouvrir_Base());
  // The sex comes back only if the position of block 33 was both saved in the new area and read
  // from it again.
  EXPECT_EQ(Lire_Sexe(32001), "H");
}

TEST(BaseTvdDebordement, TheCurrentEditionsLayerHasNothingToReserve) {
  InstallRecordLayer(&Tv2RecordLayer());
  const int32_t avant = FinBase;
  NumeroMaxPersonne = 32001;
  // The same crossing that reserves 1664 bytes under the earlier edition's layer; here the end of
  // the base must not move.
  Maj_DebordementPersonnes(32000);
  EXPECT_EQ(FinBase, avant);
  // No fixture cleans up in this test, so the shared counter is reset by hand.
  NumeroMaxPersonne = 0;
}

// Closing "Un", "Deux", "Trois" and then "Un" again must give Un, Trois, Deux: a base already in
// the list moves to the front instead of appearing twice.
TEST(BaseTvdHistorique, AClosedBaseHeadsTheRecentBases) {
  BaseTvd base;
  std::vector<std::string> chemins;
  for (const char* nom : {"Un.tvd", "Deux.tvd", "Trois.tvd"}) {
    base.Choisir(nom);
    ASSERT_TRUE(Nouvelle_Base());
    Fermer_Base();
    chemins.push_back(CheminBase);
  }
  base.Choisir("Un.tvd");
  ASSERT_TRUE(Ouvrir_Base());
  Fermer_Base();
  EXPECT_EQ(HistoriqueBases.elements[0].Tag, chemins[0]);
  EXPECT_EQ(HistoriqueBases.elements[0].Caption, "Un");
  EXPECT_EQ(HistoriqueBases.elements[1].Tag, chemins[2]);
  EXPECT_EQ(HistoriqueBases.elements[2].Tag, chemins[1]);
  EXPECT_TRUE(HistoriqueBases.elements[2].Visible);
}

}  // namespace
