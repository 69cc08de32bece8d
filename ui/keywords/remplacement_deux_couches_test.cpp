// The replacement of a value across the base over both record layers: it
// walks the index person list of the value and changes the same persons'
// and unions' texts in the current edition's base and in the earlier
// edition's columns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/index.h"
#include "base/keywords.h"
#include "common/edition.h"
#include "legacy/testing_couche_tvd.h"
#include "testing/scripted_messages.h"
#include "ui/keywords/frm_remplacement.h"
#include "ui/keywords/testing_keywords.h"

namespace {

enum class Couche { Tv2, Tvd };

class RemplacementDeuxCouches : public keywords_test::BaseMotsCles, public ::testing::WithParamInterface<Couche> {
 protected:
  void SetUp() override {
    BaseMotsCles::SetUp();
    // Tv2 runs on the base as created; Tvd adds the other layer over it, which TearDown removes
    // only after the window is unloaded.
    if (GetParam() == Couche::Tvd) tvd_.emplace();
  }
  void TearDown() override {
    if (fenetre_) fenetre_->Unload();
    vb::CollectUnloaded();
    tvd_.reset();
    BaseMotsCles::TearDown();
  }
  // The window is created on the first call and kept for the next ones. The list counts from 0 and
  // definitions from 1, so kNaissance, 3, is entry 2. Setting the button's value to true clicks
  // it.
  void Remplacer(int16_t d, const std::string& ancienne, const std::string& nouvelle) {
    if (!fenetre_) fenetre_ = &vb::NewForm<FrmRemplacement>();
    fenetre_->Combo1.SetListIndex(d - 1);
    fenetre_->T_Recherche(0).SetText(ancienne);
    fenetre_->T_Recherche(1).SetText(nouvelle);
    fenetre_->ChkTout.SetValue(vb::vbUnchecked);
    fenetre_->CmdRemplacer.SetValue(true);
  }
  static std::vector<int32_t> Numeros(const std::string& liste) {
    std::vector<int32_t> v;
    // Positions in a number list start at 1 and go up to the count included.
    for (int32_t k = 1; k <= Nombre_NumerosListe(liste); ++k) v.push_back(Lire_NumeroListe(liste, k));
    return v;
  }
  using Cles_t = std::vector<std::pair<std::string, std::vector<int32_t>>>;
  static Cles_t Cles(int16_t d) {
    Cles_t v;
    // Goes from the definition's list of entries to the key and the person numbers of each entry.
    for (int32_t k : Numeros(Lire_ListeIndice(d))) v.push_back({Lire_CleIndex(k), Numeros(Lire_ListeIndex(k))});
    return v;
  }
  testing_support::ScriptedMessages messages_;

 private:
  std::optional<testing_support::CoucheTvd> tvd_;
  FrmRemplacement* fenetre_ = nullptr;
};

TEST_P(RemplacementDeuxCouches, TheValuesPersonsAndTheirUnionsAreChangedAlike) {
  // Persons above 255 make a 2-byte number with a NUL in it.
  for (int i = 0; i < 300; ++i) Personne("$Paris");
  const int32_t a = Personne("|Roux $Saint.Etienne ~Lyon", "H", "1850");
  const int32_t b = Personne("|Abel $Paris", "F", "1860");
  const int32_t c = Personne("|Seule $Saint-Etienne", "F", "1870");
  Union(a, b, "1/5/1880 @Saint.Etienne");
  Indexer(kNaissance);
  Indexer(kMariage);
  // The value typed differs in case, accent and separator from both stored spellings, yet both are
  // replaced; the space of the new value is stored as a dot.
  Remplacer(kNaissance, "saint-étienne", "Saint Priest");
  EXPECT_EQ(Lire_TextePersonne(a), "|Roux $Saint.Priest ~Lyon");
  EXPECT_EQ(Lire_TextePersonne(c), "|Seule $Saint.Priest");
  EXPECT_EQ(Lire_TextePersonne(b), "|Abel $Paris");
  const Cles_t cles = Cles(kNaissance);
  ASSERT_EQ(cles.size(), 2u);
  EXPECT_EQ(cles[1], (std::pair<std::string, std::vector<int32_t>>{"SAINT PRIEST", {a, c}}));
  EXPECT_EQ(cles[0].second.size(), 301u);
  Remplacer(kMariage, "Saint Etienne", "Lyon");
  EXPECT_EQ(Lire_TexteMariage(1), "1/5/1880 @Lyon");
  // The union's text was indexed for both spouses, so the new key must list a and b.
  EXPECT_EQ(Cles(kMariage), (Cles_t{{"LYON", {a, b}}}));
  EXPECT_TRUE(messages_.asked().empty());
}

INSTANTIATE_TEST_SUITE_P(Couches, RemplacementDeuxCouches, ::testing::Values(Couche::Tv2, Couche::Tvd),
                         [](const ::testing::TestParamInfo<Couche>& i) {
                           return i.param == Couche::Tv2 ? std::string("Tv2") : std::string("Tvd");
                         });

}  // namespace
