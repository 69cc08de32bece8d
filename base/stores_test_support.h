// Test support of the event and document stores: a new base in the test's
// own folder, reopened on demand so that every cache starts empty.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/testing_base.h"
#include "common/packed.h"

namespace stores_test {

// The ListeNumeros of these numbers.
inline std::string Liste(const std::vector<int32_t>& numeros) {
  std::string l;
  for (int32_t n : numeros) l += Coder_Long(n);
  return l;
}

class BaseNeuve : public ::testing::Test {
 protected:
  BaseNeuve() { EXPECT_TRUE(base.Creer()); }
  // Writes the base back and opens it again. The counts are the callers':
  // here every event and document up to the highest number exists.
  void Rouvrir() {
    NombreEvenements = NumeroMaxEvenement;
    NombreDocuments = NumeroMaxDocument;
    Ouverture::Fermer_Fichiers();
    ASSERT_TRUE(Ouverture::Ouvrir_Fichiers());
  }
  std::string Fichier(const std::string& nom) const { return base.dossier.File(nom); }

  testing_support::BaseDeTest base;
};

}  // namespace stores_test
