// The text and couple searches over both record layers: the same persons
// written into the current edition's base and into the earlier edition's
// columns are found, listed and handed on alike.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/orders.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "common/packed.h"
#include "legacy/testing_couche_tvd.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/keywords/testing_keywords.h"
#include "ui/search/fenetres_recherche.h"
#include "ui/search/frm_rech_couple.h"
#include "ui/search/frm_rech_texte.h"
#include "ui/search/testing_recherche.h"
#include "exchange/selection_export.h"
#include "ui/exchange/frm_exporter.h"

using testing_support::ScriptedMessages;

namespace {

enum class Couche { Tv2, Tvd };

// Runs each test once per record layer, with the same expectations for both. Lists are compared as
// decoded numbers or through the edition's own packing, never as fixed bytes.
class RechercheDeuxCouches : public keywords_test::BaseMotsCles, public ::testing::WithParamInterface<Couche> {
 protected:
  void SetUp() override {
    BaseMotsCles::SetUp();
    // The earlier layer is placed over a base that is already set up, and for the same reason
    // TearDown removes it before the base goes.
    if (GetParam() == Couche::Tvd) tvd_.emplace();
    Enregistrer_FenetresRecherche();
    MarqueDonnee.clear();
  }
  void TearDown() override {
    // Tests open several instances of a window, so each name is closed until none is found.
    for (const char* nom : {"FrmRechTexte", "FrmRechCouple", "FrmParentéVisu", "FrmExporter"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmParentéVisu");
    vb::UnregisterForm("FrmExporter");
    vb::Jobs().SetEventPump(nullptr);
    tvd_.reset();
    BaseMotsCles::TearDown();
  }
  // Makes a new instance instead of bringing an open one forward, so a test starts with empty
  // boxes.
  static FrmRechTexte& Ouvrir() {
    auto* f = static_cast<FrmRechTexte*>(vb::NewInstance("FrmRechTexte"));
    vb::BringForward(f);
    return *f;
  }
  static void Chercher(FrmRechTexte& f, int16_t d, const std::string& valeur, bool balayage) {
    // Definitions count from 1 and list rows from 0.
    f.L_MClé(0).SetListIndex(d - 1);
    f.L_MClé_Click(0);
    f.T_Recherche(0).SetText(valeur);
    ScriptedMessages messages;
    // Without an index the window asks before it scans the base; with one no question may appear.
    // The script must therefore live until the click has returned.
    if (balayage) messages.ExpectMsgBox("M559", vb::vbYes);
    f.C_Recherche_Click();
  }
  static std::vector<int32_t> Personnes(const FrmRechTexte& f) {
    std::vector<int32_t> p;
    for (int r = 0; r < f.Grille1.Rows(); ++r) p.push_back(f.Personne_Ligne(r));
    return p;
  }
  // A person whose surname and first name are in its identity and text.
  static int32_t Conjoint(const std::string& nom, const std::string& sexe, const std::string& prenom = "Jean") {
    // The text carries the surname and first name behind their markers for the index, and the
    // identity carries them again for the display name.
    const int32_t p = Personne("|" + nom + " \xB6" + prenom, sexe);
    Ecrire_Identite(p, nom + ";" + prenom + ";;;");
    return p;
  }
  // Decodes a packed list with the current edition's functions, so one expected vector serves both
  // layers.
  static std::vector<int32_t> Numeros(const std::string& liste) {
    std::vector<int32_t> v;
    for (int32_t k = 1; k <= Nombre_NumerosListe(liste); ++k) v.push_back(Lire_NumeroListe(liste, k));
    return v;
  }

 private:
  // Filled for the earlier layer alone; an empty value means the current edition's base is used as
  // it is.
  std::optional<testing_support::CoucheTvd> tvd_;
};

TEST_P(RechercheDeuxCouches, TheIndexedTextSearchWalksTheIndexPersonListsAlike) {
  // The third person has two professions and so stands under two keys, which is what makes it
  // appear twice below.
  const int32_t a = Personne("\\PARIS"), b = Personne("\\PARISOT"), c = Personne("\\PARIS\r\n\\PARISOT");
  Personne("\\PAR");
  Indexer(kProfession);
  // The index person lists are packed as the edition packs numbers.
  EXPECT_EQ(Lire_ListeIndex(Chercher_EntreeIndex(kProfession, "PARIS")), Coder_NumeroListe(a) + Coder_NumeroListe(c));
  FrmRechTexte& f = Ouvrir();
  Chercher(f, kProfession, "PARIS", false);
  // Rows follow the keys: PARIS gives a and c, then PARISOT gives b and c. "PAR" is shorter than
  // the searched text and is not found.
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{a, c, b, c}));
  // Handed to the tree viewer once each, in the edition's packing.
  vb::RegisterForm("FrmParentéVisu", [] { return new recherche_test::Remplacante("FrmParentéVisu", "A"); });
  f.CmdArbre_Click();
  // The repeated c is dropped and the order of first appearance kept.
  EXPECT_EQ(Numeros(EnsembleVisu), (std::vector<int32_t>{a, c, b}));
}

// Keys holding the value alone (the .tv2 form, and .tvd keys as this
// program wrote them before it kept their marker) are found alike.
TEST_P(RechercheDeuxCouches, KeysWithoutTheirMarkerAreFoundAlike) {
  const int32_t a = Personne("\\PARIS"), b = Personne("\\LYON\r\n\\PARIS");
  Indexer(kProfession);
  const std::string entrees = Lire_ListeIndice(kProfession);
  for (int32_t j = 1; j <= Nombre_NumerosListe(entrees); ++j) {
    const int32_t k = Lire_NumeroListe(entrees, j);
    const std::string e = Lire_EntreeIndex(k);
    // The first four bytes of an entry locate its key text. A copy of the key without its marker
    // is appended to the base and the entry pointed to it; the rest of the entry, with its
    // persons, is kept.
    Placer_EntreeIndex(k, Coder_Long(Ajouter_Base(Lire_CleIndex(k) + "#")) + e.substr(4));
  }
  FrmRechTexte& f = Ouvrir();
  Chercher(f, kProfession, "PARIS", false);
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{a, b}));
  Chercher(f, kProfession, "LYON", false);
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{b}));
}

// With 300 persons the numbers pass 255 and no longer fit one byte, so a list cut short or misread
// would show in the grid, on the page or in the set handed on.
TEST_P(RechercheDeuxCouches, ThreeHundredPersonsFoundAreAllListedOnThePageAndHandedOn) {
  std::vector<int32_t> attendues;
  for (int i = 0; i < 300; ++i) {
    attendues.push_back(Personne("\\TISSERAND"));
    // Numbering from 1000 gives names of equal length, N1000 to N1299, so none is the beginning of
    // another.
    Ecrire_Identite(attendues.back(), "N" + std::to_string(1000 + i) + ";Jean");
  }
  Indexer(kProfession);
  FrmRechTexte& f = Ouvrir();
  Chercher(f, kProfession, "TISSERAND", false);
  ASSERT_EQ(Personnes(f), attendues);
  const std::string page = recherche_test::Sortie(f.CmdImprimer, 2, dossier.File("texte.htm"), vb::vbNo);
  size_t depuis = 0;
  for (int32_t p : attendues) {
    ASSERT_NE(Nom_Personne(p).find("N1"), std::string::npos);
    const size_t trouve = page.find(Cnvt_HtmlPage(Nom_Personne(p)), depuis);
    ASSERT_NE(trouve, std::string::npos) << p;
    // The next name is looked for from here on, so the page must list the persons in grid order as
    // well as contain them.
    depuis = trouve;
  }
  vb::RegisterForm("FrmParentéVisu", [] { return new recherche_test::Remplacante("FrmParentéVisu", "A"); });
  f.CmdArbre_Click();
  EXPECT_EQ(Numeros(EnsembleVisu), attendues);
}

// Reads the union behind each grid row, in row order.
std::vector<int32_t> Unions_Trouvees(const FrmRechCouple& f) {
  std::vector<int32_t> u;
  for (int r = 0; r < f.Grille1.Rows(); ++r) u.push_back(f.Union_Ligne(r));
  return u;
}

// The couple search walks the index person lists, the husbands' union lists
// and the couples' children lists: persons above 255 (a NUL inside their
// 2-byte numbers) are found, counted and handed on alike in both bases.
TEST_P(RechercheDeuxCouches, TheCoupleSearchFindsCountsListsAndMarksTheSameCouples) {
  // Fillers that push the numbers of the couples and children above 255.
  for (int i = 0; i < 300; ++i) Personne("|AUTRE");
  const int32_t h = Conjoint("ADAM", "H", "Luc"), w = Conjoint("BRUN", "F", "Zoé");
  const int32_t seconde = Conjoint("CRUZ", "F", "Rose"), lien = Conjoint("DUPONT", "H");
  const int32_t m1 = Union(h, w, "@PARIS"), m2 = Union(h, seconde, "@LYON");
  std::vector<int32_t> enfants;
  // The mothers alternate so that the children of the two unions are mixed in the husband's list:
  // two belong to the first wife, one to the second.
  for (int32_t mere : {w, seconde, w}) {
    const int32_t e = Conjoint("ADAM", "H", "Fils");
    Ecrire_Pere(e, h);
    Ecrire_Mere(e, mere);
    // A child is entered in both parents' lists besides naming them itself, since the searches
    // walk the lists and then read the child's mother.
    Maj_EnfantsPersonne(h, e, "A");
    Maj_EnfantsPersonne(mere, e, "A");
    enfants.push_back(e);
  }
  Maj_LiensPersonne(w, lien, "voisin", "A");
  ASSERT_GT(h, 256);

  // The scan comes first, then the index; both must give the same unions in the same order.
  for (bool indexe : {false, true}) {
    if (indexe)
      Indexer(kNom);
    else
      recherche_test::Desindexer(kNom);
    auto& f = *static_cast<FrmRechCouple*>(vb::NewInstance("FrmRechCouple"));
    vb::BringForward(&f);
    f.TxtEpoux.SetText("ADAM");
    {
      ScriptedMessages messages;
      // Only the scan asks for consent.
      if (!indexe) messages.ExpectMsgBox("M559", vb::vbYes);
      f.C_Recherche_Click();
    }
    ASSERT_EQ(Unions_Trouvees(f), (std::vector<int32_t>{m1, m2})) << indexe;
    // The couple's own children: two of the first union, one of the second.
    EXPECT_EQ(f.Grille1.TextMatrix(0, 1), "2");
    EXPECT_EQ(f.Grille1.TextMatrix(1, 1), "1");
    EXPECT_EQ(f.Grille1.TextMatrix(0, 3), Nom_Personne(h));
    EXPECT_EQ(f.Grille1.TextMatrix(1, 6), Nom_Personne(seconde));
    f.Unload();
    vb::CollectUnloaded();
  }

  // By the indexed marriage place, then printed and exported.
  Indexer(kMariage);
  auto& f = *static_cast<FrmRechCouple*>(vb::NewInstance("FrmRechCouple"));
  vb::BringForward(&f);
  f.TxtLieuMar.SetText("paris");
  {
    // Nothing is scripted, so a question here would mean that the place index was not used.
    ScriptedMessages messages;
    f.C_Recherche_Click();
  }
  ASSERT_EQ(Unions_Trouvees(f), std::vector<int32_t>{m1});
  const std::string page = recherche_test::Sortie(f.CmdImprimer, 2, dossier.File("couples.htm"), vb::vbNo);
  const size_t luc = page.find("Luc"), zoe = page.find(Cnvt_HtmlPage("Zoé"));
  ASSERT_NE(luc, std::string::npos) << page;
  // The husband is written before the wife on the page.
  EXPECT_LT(luc, zoe);
  Enregistrer_FenetreExporter();
  f.CmdExporter.Click();
  ASSERT_NE(vb::FindForm("FrmExporter"), nullptr);
  std::string marques;
  // Only the Paris union is listed, yet the second wife is marked as the husband's other spouse,
  // and her child through his list of children. The linked person comes from the first wife.
  for (int32_t p : {h, w, seconde, enfants[0], enfants[1], enfants[2], lien, h - 1})
    marques += SelectionExport.at(static_cast<size_t>(p));
  // After normalising, the three spouses carry '3', the three children and the linked person '4'.
  // The last filler must have the same mark as person 1, another filler, which shows that
  // unrelated persons were left alone.
  EXPECT_EQ(marques, std::string("3334444") + SelectionExport.at(1));
}

INSTANTIATE_TEST_SUITE_P(Couches, RechercheDeuxCouches, ::testing::Values(Couche::Tv2, Couche::Tvd),
                         [](const ::testing::TestParamInfo<Couche>& i) {
                           // Gives the runs readable names instead of numbers.
                           return i.param == Couche::Tv2 ? std::string("Tv2") : std::string("Tvd");
                         });

}  // namespace
