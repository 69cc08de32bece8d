// A child process reorganises a base and is killed (SIGKILL) at one write,
// flush, rename or deletion, every one in turn. Each time the base path
// must hold a base equal, byte for byte, to the one saved before the run or
// to the result of a run left to its end; never a mix, never nothing.
#include <gtest/gtest.h>

#include <string>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "common/packed.h"
#include "maintenance/reorganisation.h"
#include "maintenance/testing_reorganisation_tuee.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "testing/scripted_messages.h"

namespace {

class ReorganisationTuee : public persons_test::BaseTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // Small gatherings: the copy goes to the disk in many writes.
    R_REORG::TamponReorg = 2048;
    avant_ = R_REORG::Installer_EditionReorg(&R_REORG::EditionReorgTv2());
  }
  void TearDown() override {
    R_REORG::TamponReorg = 1 << 20;
    AvantEcritureDisque = nullptr;
    R_REORG::Installer_EditionReorg(avant_);
    BaseTest::TearDown();
  }
  // A few hundred persons with parents, unions, links, events, documents
  // and an index; some left out of the order (deleted), a union without
  // husband, deleted documents and events.
  void Construire() {
    std::string ordre;
    for (int32_t k = 1; k <= 300; ++k) {
      const int32_t pere = k > 20 ? k - 20 : 0;
      const int32_t p = Personne_Essai("NOM" + std::to_string(k % 37) + ";P" + std::to_string(k) + ";;;",
                                       k % 2 ? "H" : "F", std::to_string(1800 + k % 90), pere % 2 ? pere : 0);
      Ecrire_TextePersonne(p, "|NOM" + std::to_string(k % 37) + "\r\nnotes " + std::to_string(k));
      if (k % 11 != 0) ordre += Coder_Long(p);
    }
    for (int32_t k = 1; k + 1 <= 300; k += 4) Union_Essai(k, k + 1, "1850", "", k % 8 ? "" : "12/3 @Brest");
    Union_Essai(0, 4, "1900");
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
    std::string tri;
    for (int32_t d = 12; d >= 1; --d)
      if (d != 4) tri += Coder_Long(d);
    TriDocuments = tri;
    NombreDocuments = 11;
    TriEvenements.clear();
    for (int32_t v = 30; v >= 1; --v)
      if (v != 9) TriEvenements += Coder_Long(v);
    NombreEvenements = 29;
    TriPersonnes = ordre;
    NbPersonnesTriees = static_cast<int32_t>(ordre.size() / 4);
    Indexer("|");
    TriDocumentsModifie = TriEvenementsModifie = TriPersonnesModifie = "1";
    Ouverture::Fermer_Base();
  }
  R_REORG::EditionReorg* avant_ = nullptr;
};

TEST_P(ReorganisationTuee, TheBasePathHoldsTheOldBaseOrTheNewOneWhole) {
  Construire();
  testing_support::Verifier_ReorganisationTuee(GetParam(), dossier.File("Essai.sav"), dossier.File("Essai.fus"));
}

INSTANTIATE_TEST_SUITE_P(Reponses, ReorganisationTuee, ::testing::Values(vb::vbNo, vb::vbYes));

}  // namespace
