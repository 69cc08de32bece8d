// The text and couple searches over both record layers: the same persons
// written into the current edition's base and into the earlier edition's
// columns are found, listed and handed on alike.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/orders.h"
#include "common/edition.h"
#include "common/html_entities.h"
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

using testing_support::ScriptedMessages;

namespace {

enum class Couche { Tv2, Tvd };

class RechercheDeuxCouches : public keywords_test::BaseMotsCles, public ::testing::WithParamInterface<Couche> {
 protected:
  void SetUp() override {
    BaseMotsCles::SetUp();
    if (GetParam() == Couche::Tvd) tvd_.emplace();
    Enregistrer_FenetresRecherche();
    MarqueDonnee.clear();
  }
  void TearDown() override {
    for (const char* nom : {"FrmRechTexte", "FrmRechCouple", "FrmParentéVisu"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmParentéVisu");
    vb::Jobs().SetEventPump(nullptr);
    tvd_.reset();
    BaseMotsCles::TearDown();
  }
  static FrmRechTexte& Ouvrir() {
    auto* f = static_cast<FrmRechTexte*>(vb::NewInstance("FrmRechTexte"));
    vb::BringForward(f);
    return *f;
  }
  static void Chercher(FrmRechTexte& f, int16_t d, const std::string& valeur, bool balayage) {
    f.L_MClé(0).SetListIndex(d - 1);
    f.L_MClé_Click(0);
    f.T_Recherche(0).SetText(valeur);
    ScriptedMessages messages;
    if (balayage) messages.ExpectMsgBox("M559", vb::vbYes);
    f.C_Recherche_Click();
  }
  static std::vector<int32_t> Personnes(const FrmRechTexte& f) {
    std::vector<int32_t> p;
    for (int r = 0; r < f.Grille1.Rows(); ++r) p.push_back(f.Personne_Ligne(r));
    return p;
  }
  static std::vector<int32_t> Numeros(const std::string& liste) {
    std::vector<int32_t> v;
    for (int32_t k = 1; k <= Nombre_NumerosListe(liste); ++k) v.push_back(Lire_NumeroListe(liste, k));
    return v;
  }

 private:
  std::optional<testing_support::CoucheTvd> tvd_;
};

TEST_P(RechercheDeuxCouches, TheIndexedTextSearchWalksTheIndexPersonListsAlike) {
  const int32_t a = Personne("\\PARIS"), b = Personne("\\PARISOT"), c = Personne("\\PARIS\r\n\\PARISOT");
  Personne("\\PAR");
  Indexer(kProfession);
  // The index person lists are packed as the edition packs numbers.
  EXPECT_EQ(Lire_ListeIndex(Chercher_EntreeIndex(kProfession, "PARIS")), Coder_NumeroListe(a) + Coder_NumeroListe(c));
  FrmRechTexte& f = Ouvrir();
  Chercher(f, kProfession, "PARIS", false);
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{a, c, b, c}));
  // Handed to the tree viewer once each, in the edition's packing.
  vb::RegisterForm("FrmParentéVisu", [] { return new recherche_test::Remplacante("FrmParentéVisu", "A"); });
  f.CmdArbre_Click();
  EXPECT_EQ(Numeros(EnsembleVisu), (std::vector<int32_t>{a, c, b}));
}

TEST_P(RechercheDeuxCouches, ThreeHundredPersonsFoundAreAllListedOnThePageAndHandedOn) {
  std::vector<int32_t> attendues;
  for (int i = 0; i < 300; ++i) {
    attendues.push_back(Personne("\\TISSERAND"));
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
    depuis = trouve;
  }
  vb::RegisterForm("FrmParentéVisu", [] { return new recherche_test::Remplacante("FrmParentéVisu", "A"); });
  f.CmdArbre_Click();
  EXPECT_EQ(Numeros(EnsembleVisu), attendues);
}

INSTANTIATE_TEST_SUITE_P(Couches, RechercheDeuxCouches, ::testing::Values(Couche::Tv2, Couche::Tvd),
                         [](const ::testing::TestParamInfo<Couche>& i) {
                           return i.param == Couche::Tv2 ? std::string("Tv2") : std::string("Tvd");
                         });

}  // namespace
