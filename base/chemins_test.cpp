#include "base/chemins.h"

#include <gtest/gtest.h>

#include "base/base_file.h"

namespace {

struct CasChemin {
  const char* fichier;
  const char* journal;
  const char* exportation;
  const char* choisi;   // short name from the dialog or the recent bases
  const char* demande;  // short name from the command line or a drop
};

TEST(CheminsBase, CompanionFilesShareTheStemAndTheBaseIsTheFileItself) {
  const CasChemin cas[] = {
      {"/b/Mes.Docs/famille.tv2", "/b/Mes.Docs/famille.log", "/b/Mes.Docs/famille.tvr", "famille", "famille"},
      {"/b/ma.famille.tv2", "/b/ma.famille.log", "/b/ma.famille.tvr", "ma", "ma.famille"},
      {"/b/FAMILLE.TV2", "/b/FAMILLE.log", "/b/FAMILLE.tvr", "FAMILLE", "FAMILLE"},
      {"/b.c/base", "/b.c/base.log", "/b.c/base.tvr", "base", "base"},
  };
  for (const CasChemin& c : cas) {
    SCOPED_TRACE(c.fichier);
    Deriver_Chemins(c.fichier);
    EXPECT_EQ(CheminBase, c.fichier);
    EXPECT_EQ(CheminJournal, c.journal);
    EXPECT_EQ(CheminExport, c.exportation);
    EXPECT_EQ(NomBase_Choisi(c.fichier), c.choisi);
    EXPECT_EQ(NomBase_Demande(c.fichier), c.demande);
  }
  EXPECT_EQ(CheminGedcom, "/b.c/base.ged");
  CheminBase.clear();
  CheminJournal.clear();
}

}  // namespace
