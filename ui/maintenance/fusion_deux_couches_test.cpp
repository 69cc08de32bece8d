// The duplicate merge window over both record layers: the same persons
// written through the layer into a .tv2 base and into a new .tvd base give
// the same candidate pairs, and a merge driven through the window's pages
// leaves the same relatives, links, events and documents, read back from
// the file once the base is saved and reopened.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/events.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "common/edition.h"
#include "exchange/gedcom/export_test_support.h"
#include "legacy/testing_couche_tvd.h"
#include "maintenance/liste_doublons.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/r_affich.h"
#include "ui/maintenance/frm_fusion.h"

namespace {

using Paires = std::vector<std::pair<int32_t, int32_t>>;

enum class Couche { Tv2, Tvd };

class FusionDeuxCouches : public persons_test::BaseTest, public ::testing::WithParamInterface<Couche> {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    if (GetParam() == Couche::Tvd) {
      tvd_.emplace();
      ASSERT_TRUE(tvd_->Creee());
    }
    Enregistrer_FenetreFusion();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    FenetreFiche = [this]() -> vb::Form* {
      if (!fiche_.Loaded()) fiche_.Load();
      return &fiche_;
    };
    PersonneCourante = 0;
    SaisieEnCours = 0;
    messages_.AllowAnyMsgBox(vb::vbNo);
    vb::Jobs().SetClock([this] { return ++horloge_; });
    // 300 persons first: the 2-byte numbers of the persons that follow
    // hold a NUL byte or a byte above 127.
    for (int i = 0; i < 300; ++i) P("N" + std::to_string(1000 + i) + ";Louis;;;");
  }
  void TearDown() override {
    if (vb::Form* f = vb::FindForm("FrmFusion")) {
      Fenetre().CmdQuitter.SetEnabled(true);
      f->Unload();
    }
    if (fiche_.Loaded()) fiche_.Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmFusion");
    FenetreFiche = nullptr;
    Reafficher_Fiche = nullptr;
    EnregistrerFicheEnCours = nullptr;
    Ouvrir_FusionUnions = nullptr;
    FrmFusion::Recherche = nullptr;
    FrmFusion::Demarrage = nullptr;
    SaisieEnCours = 0;
    vb::Jobs().SetClock(nullptr);
    if (vb::Jobs().Visible()) vb::Jobs().End();
    tvd_.reset();
    BaseTest::TearDown();
  }
  static FrmFusion& Fenetre() { return *static_cast<FrmFusion*>(vb::FindForm("FrmFusion")); }
  static int32_t P(const std::string& identite, const std::string& sexe = "H", const std::string& texte = "") {
    return testing_support::Personne_Base(identite, texte, sexe);
  }
  static void Fermer() {
    if (vb::Form* f = vb::FindForm("FrmFusion")) {
      Fenetre().CmdQuitter.SetEnabled(true);
      f->Unload();
      vb::CollectUnloaded();
    }
  }
  // The window, the merge of (a, b) started.
  static FrmFusion& Demarrer(int32_t a, int32_t b) {
    Fermer();
    auto& f = *static_cast<FrmFusion*>(vb::BringForward("FrmFusion"));
    f.LblFiche(0).SetTag(vb::Str(a));
    f.LblFiche(1).SetTag(vb::Str(b));
    f.CmdFusion.SetEnabled(true);
    f.CmdFusion.SetValue(true);
    return f;
  }
  static void Jusqu_AuBout(FrmFusion& f) {
    for (int n = 20; f.CmdSuite.Enabled() && n > 0; --n) f.CmdSuite.SetValue(true);
  }
  static Paires Lignes(const FrmFusion& f) {
    Paires v;
    for (int r = 0; r < f.GrdFusion.Rows(); ++r)
      v.emplace_back(std::stoi(f.GrdFusion.TextMatrix(r, 1)), std::stoi(f.GrdFusion.TextMatrix(r, 2)));
    return v;
  }
  // The entries of person p's list through the layer's k-th reader.
  static std::vector<int32_t> Liste(int32_t (*lire)(const int32_t&, const int32_t&), int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; lire(p, k) != 0; ++k) v.push_back(lire(p, k));
    return v;
  }
  static void Rouvrir() {
    ::Fermer_Base();
    ASSERT_TRUE(::Ouvrir_Base());
  }

  testing_support::ScriptedMessages messages_;
  vb::Form fiche_{"FrmMisajour"};
  int64_t horloge_ = 0;

 private:
  std::optional<testing_support::CoucheTvd> tvd_;
};

// The search of the first level walks the surname index's person lists.
TEST_P(FusionDeuxCouches, TheSearchFindsTheSamePairs) {
  std::vector<int32_t> maris, femmes;
  for (int i = 0; i < 2; ++i) {
    const int32_t h = P("DUPONT;JEAN;;;", "H", Ligne_Valeurs("DUPONT", "JEAN", "", ""));
    const int32_t w = P("MARTIN;MARIE;;;", "F", Ligne_Valeurs("MARTIN", "MARIE", "", ""));
    testing_support::Union_Base(h, w);
    maris.push_back(h);
    femmes.push_back(w);
  }
  Indexer("|");
  Ouvrir_FusionUnions(1, NumeroMaxMariage);
  FrmFusion& f = Fenetre();
  f.OptSeuil(1).SetValue(true);
  EXPECT_EQ(Lignes(f), (Paires{{maris[1], maris[0]}, {femmes[1], femmes[0]}}));
  EXPECT_EQ(testing_support::ReadFile(Chemin_ListeDoublons()),
            Texte_ListeDoublons({{maris[1], maris[0]}, {femmes[1], femmes[0]}}));
}

// A couple entered twice: the husbands merged, then the wives. The second
// husband's link, event and document go to the first, the neighbour's link
// back and the event's participant are repointed, the children gathered.
TEST_P(FusionDeuxCouches, ACoupleEnteredTwiceBecomesOneAndStaysOneAfterASave) {
  const int32_t h1 = P("MARTIN;Jean;;;"), f1 = P("DURAND;Marie;;;", "F");
  const int32_t h2 = P("MARTIN;Jean;;;"), f2 = P("DURAND;Marie;;;", "F");
  const int32_t voisin = P("LEROY;Paul;;;");
  const int32_t u1 = testing_support::Union_Base(h1, f1, "", "1860");
  const int32_t u2 = testing_support::Union_Base(h2, f2, "", "1860");
  const int32_t e1 = P("MARTIN;Paul;;;"), e2 = P("MARTIN;Anne;;;", "F");
  testing_support::Enfant_Base(e1, h1, f1);
  testing_support::Enfant_Base(e2, h2, f2);
  Maj_LiensPersonne(h2, voisin, "Voisin", "A");
  Maj_LiensPersonne(voisin, h2, "Voisin", "A");
  const int32_t ev = ++NumeroMaxEvenement;
  Ecrire_EnteteEvenement(ev, Construire_EnteteEvenement(-18129, 0, 0, 0, 0));
  Ecrire_TexteEvenement(ev, std::string("Lyon") + '\0' + "recensement" + '\0' + "CENS");
  Inserer_Evenement(ev);
  TriEvenementsModifie = "1";
  Maj_EvenementsPersonne(h2, ev, "WITN", "A");
  Maj_LiensEvenement(ev, h2, "A");
  Document(1, "Acte", "ACTE");
  Maj_DocumentsPersonne(h2, 1, "A");
  ASSERT_GT(h1, 256);

  FrmFusion& f = Demarrer(h1, h2);
  ASSERT_TRUE(f.PnlConjoint.Visible());
  ASSERT_EQ(f.LstConjoint.ListCount(), 1);
  f.LstConjoint.SetListIndex(0);
  Jusqu_AuBout(f);
  ASSERT_EQ(Lignes(f), (Paires{{f1, f2}}));
  FrmFusion& g = Demarrer(f1, f2);
  Jusqu_AuBout(g);
  EXPECT_EQ(g.GrdFusion.Rows(), 0);
  Fermer();

  for (bool rouverte : {false, true}) {
    SCOPED_TRACE(rouverte ? "reopened" : "in memory");
    if (rouverte) Rouvrir();
    EXPECT_EQ(Liste(&Union_Personne, h1), std::vector<int32_t>{u1});
    EXPECT_EQ(Liste(&Union_Personne, f1), std::vector<int32_t>{u1});
    EXPECT_EQ(Liste(&Enfant_Personne, h1), (std::vector<int32_t>{e1, e2}));
    EXPECT_EQ(Liste(&Enfant_Personne, f1), (std::vector<int32_t>{e1, e2}));
    EXPECT_EQ(Lire_Pere(e2), h1);
    EXPECT_EQ(Lire_Mere(e2), f1);
    EXPECT_EQ(Liste(&Lien_Personne, h1), std::vector<int32_t>{voisin});
    EXPECT_EQ(Libelle_Lien(h1, 1), "Voisin");
    EXPECT_EQ(Liste(&Lien_Personne, voisin), std::vector<int32_t>{h1});
    EXPECT_EQ(Liste(&Evenement_Personne, h1), std::vector<int32_t>{ev});
    EXPECT_EQ(Lire_RoleEvenement(h1, 1), "WITN");
    EXPECT_EQ(Lire_LiensEvenement(ev), Coder_NumeroListe(h1));
    EXPECT_EQ(Liste(&Document_Personne, h1), std::vector<int32_t>{1});
    for (int32_t p : {h2, f2}) {
      EXPECT_EQ(Lire_UnionsPersonne(p), "") << p;
      EXPECT_EQ(Lire_EnfantsPersonne(p), "") << p;
      EXPECT_EQ(Lire_LiensPersonne(p), "") << p;
      EXPECT_EQ(Lire_EvenementsPersonne(p), "") << p;
      EXPECT_EQ(Lire_DocumentsPersonne(p), "") << p;
    }
    EXPECT_EQ(Lire_Epoux(u2), 0);
  }
}

// A person entered twice as husband and wife of the same marriages, with
// their child and a link from one to the other: the marriages with himself
// go, the child keeps him once, the link goes, and so after a save.
TEST_P(FusionDeuxCouches, TheKeptPersonIsNeitherHisOwnSpouseNorTwiceTheParent) {
  const int32_t h = P("MARTIN;Claude;;;"), w = P("MARTIN;Claude;;;", "I"), t = P("DURAND;Rose;;;", "F");
  const int32_t entreEux = testing_support::Union_Base(h, w, "", "1860");
  const int32_t avecRose = testing_support::Union_Base(h, t);
  const int32_t encore = testing_support::Union_Base(w, h);
  const int32_t enfant = P("MARTIN;Paul;;;");
  testing_support::Enfant_Base(enfant, h, w);
  Maj_LiensPersonne(h, w, "Doublon", "A");
  FrmFusion& f = Demarrer(h, w);
  Jusqu_AuBout(f);
  ASSERT_FALSE(f.CmdSuite.Enabled());
  Fermer();
  for (bool rouverte : {false, true}) {
    SCOPED_TRACE(rouverte ? "reopened" : "in memory");
    if (rouverte) Rouvrir();
    EXPECT_EQ(Liste(&Union_Personne, h), std::vector<int32_t>{avecRose});
    for (const int32_t u : {entreEux, encore}) {
      EXPECT_EQ(Lire_Epoux(u), 0) << u;
      EXPECT_EQ(Lire_Epouse(u), 0) << u;
    }
    EXPECT_EQ(Liste(&Enfant_Personne, h), std::vector<int32_t>{enfant});
    EXPECT_EQ(Lire_Pere(enfant), h);
    EXPECT_EQ(Lire_Mere(enfant), 0);
    EXPECT_EQ(Lire_LiensPersonne(h), "");
    EXPECT_EQ(Lire_UnionsPersonne(w), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Couches, FusionDeuxCouches, ::testing::Values(Couche::Tv2, Couche::Tvd),
                         [](const ::testing::TestParamInfo<Couche>& i) {
                           return i.param == Couche::Tv2 ? std::string("Tv2") : std::string("Tvd");
                         });

}  // namespace
