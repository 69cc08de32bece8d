// The reorganisation of an earlier-edition base killed at each of its disk
// points (maintenance/testing_reorganisation_tuee.h): the base path holds the
// old base or the new one whole.
#include <gtest/gtest.h>

#include <string>

#include "legacy/testing_reorg_tvd.h"
#include "maintenance/testing_reorganisation_tuee.h"
#include "platform/messages.h"

namespace {

class ReorganisationTvdTuee : public testing_support::BaseReorgTvd, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    BaseReorgTvd::SetUp();
    // Small gatherings: the copy goes to the disk in many writes.
    R_REORG::TamponReorg = 2048;
  }
  // A few hundred persons with parents, unions, links, events, documents
  // and an index; some left out of the order (deleted), a union without
  // husband, deleted documents and events.
  void Construire() {
    std::vector<int32_t> ordre;
    for (int32_t k = 1; k <= 300; ++k) {
      const int32_t pere = k > 20 ? k - 20 : 0;
      const int32_t p = Personne("NOM" + std::to_string(k % 37) + ";P" + std::to_string(k) + ";;;", k % 2 ? "H" : "F",
                                 std::to_string(1800 + k % 90), pere % 2 ? pere : 0);
      Ecrire_TextePersonne(p, "|NOM" + std::to_string(k % 37) + "\r\nnotes " + std::to_string(k));
      if (k % 11 != 0) ordre.push_back(p);
    }
    for (int32_t k = 1; k + 1 <= 300; k += 4) Union(k, k + 1, "1850", k % 8 ? "" : "12/3 @BREST");
    Union(0, 4, "1900");
    for (int32_t k = 3; k <= 300; k += 9) Maj_LiensPersonne(k, k + 2 <= 300 ? k + 2 : 1, "GODP", "A");
    for (int32_t v = 1; v <= 30; ++v) {
      Evenement(v, 20000 + v * 13 % 17, "BIRT", "Evt" + std::to_string(v));
      Maj_LiensEvenement(v, v * 7, "A");
      Maj_EvenementsPersonne(v * 7, v, v % 3 ? "CHIL" : "", "A");
    }
    for (int32_t d = 1; d <= 12; ++d) {
      Document(d, "Doc" + std::to_string(d), d % 2 ? "JPG" : "");
      Maj_DocumentsPersonne(d * 5, d, "A");
    }
    Ecrire_Document(4, "");
    TriDocuments.clear();
    for (int32_t d = 12; d >= 1; --d)
      if (d != 4) TriDocuments += Coder_NumeroListe(d);
    NombreDocuments = 11;
    TriEvenements.clear();
    for (int32_t v = 30; v >= 1; --v)
      if (v != 9) TriEvenements += Coder_NumeroListe(v);
    NombreEvenements = 29;
    Ordre(ordre);
    Indexer();
    Fermer_Base();
  }
};

TEST_P(ReorganisationTvdTuee, TheBasePathHoldsTheOldBaseOrTheNewOneWhole) {
  Construire();
  testing_support::Verifier_ReorganisationTuee(GetParam(), dossier.File("Essai.SAV"), dossier.File("Essai.FUS"));
}

INSTANTIATE_TEST_SUITE_P(Reponses, ReorganisationTvdTuee, ::testing::Values(vb::vbNo, vb::vbYes));

}  // namespace
