/*
 * Writes members of a person and a marriage through the earlier edition's record layer, then
 * checks what the readers give back and what the column holds.
 */
#include <gtest/gtest.h>

#include "base/record_layer.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/testing_legacy.h"
#include "platform/runtime.h"

namespace {

TEST(TvdRecordLayer, AnswersTheColumns) {
  testing_support::BaseColonnesDeTest base;
  NumeroMaxPersonne = NumeroMaxMariage = 10;
  RecordLayer* avant = InstallRecordLayer(&legacy::Tvd_RecordLayer());
  Ecrire_Sexe(2, "F");
  Ecrire_Pere(2, 5);
  Ecrire_AnneeNaissance(2, "50");
  Ecrire_Epoux(3, 4);
  Ecrire_AnneeFinMariage(3, "1901");
  EXPECT_EQ(Lire_Sexe(2), "F");
  EXPECT_EQ(Lire_Pere(2), 5);
  // Never written, so the column answers 0, no mother.
  EXPECT_EQ(Lire_Mere(2), 0);
  // The key fills "50" out to four characters with zeros.
  EXPECT_EQ(Cle_AnneeNaissance(2), "0050");
  EXPECT_EQ(Lire_Epoux(3), 4);
  EXPECT_EQ(Cle_AnneeFinMariage(3), "1901");
  // What the columns hold, not the current edition's records.
  EXPECT_EQ(std::string(legacy::Entree(legacy::Colonne_De(legacy::Champ::Pere), 2), 2), std::string("\0\5", 2));
  EXPECT_EQ(Lire_Nom(2), "");
  InstallRecordLayer(avant);
}

}  // namespace
