#include "maintenance/depannage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/display_names.h"
#include "base/ouverture.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"

using testing_support::RecordingDesktop;
using testing_support::ScriptedMessages;

namespace {

class Depannage : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Essai";
  }
  void TearDown() override {
    if (vb::Jobs().Visible()) vb::Jobs().End();
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    BaseTest::TearDown();
  }
  // Persons in the order, in the order given.
  static void Ordre(const std::vector<int32_t>& personnes) {
    TriPersonnes.clear();
    for (int32_t p : personnes) TriPersonnes += Coder_Long(p);
    NbPersonnesTriees = static_cast<int32_t>(personnes.size());
    TriPersonnesModifie = "1";
  }
  static std::vector<int32_t> Unions(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Union_Personne(p, k) != 0; ++k) v.push_back(Union_Personne(p, k));
    return v;
  }
  static std::vector<int32_t> Enfants(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Enfant_Personne(p, k) != 0; ++k) v.push_back(Enfant_Personne(p, k));
    return v;
  }
  // Fathers missing their children, whose lists the repair fills in.
  static std::vector<int32_t> Peres_SansEnfants(int peres) {
    std::vector<int32_t> ordre, resultat;
    for (int p = 0; p < peres; ++p) {
      resultat.push_back(Personne_Essai("PERE;Jean" + std::to_string(p) + ";;;", "H"));
      ordre.push_back(resultat.back());
      for (int i = 0; i < 200; ++i) {
        ordre.push_back(Personne_Essai("FILS;Paul" + std::to_string(i) + ";;;", "H"));
        Ecrire_Pere(ordre.back(), resultat.back());
      }
    }
    TriPersonnes.clear();
    for (int32_t p : ordre) TriPersonnes += Coder_Long(p);
    NbPersonnesTriees = static_cast<int32_t>(ordre.size());
    TriPersonnesModifie = "1";
    return resultat;
  }
  // A run answering No; the lines of the repair list.
  std::vector<std::string> Depanner(int reponse = vb::vbNo) {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M842", reponse);
    EXPECT_TRUE(R_REORG::Depanner_Base());
    return Lignes();
  }
  std::vector<std::string> Lignes() const {
    std::vector<std::string> lignes;
    vb::LineReader lecteur(dossier.File("Essai.txt"));
    for (std::string l; lecteur.ReadLine(l);) lignes.push_back(l);
    return lignes;
  }

  RecordingDesktop bureau;

 private:
  std::string ancienDossier_, ancienNom_;
};

TEST_F(Depannage, ASoundBaseGivesAnEmptyListThatTheEditorStillOpens) {
  const int32_t h = Personne_Essai("PERE;Jean;;;", "H", "1850");
  const int32_t f = Personne_Essai("MERE;Anne;;;", "F", "1852");
  const int32_t e = Personne_Essai("FILS;Paul;;;", "H", "1880", h, f);
  Union_Essai(h, f, "1879");
  Ordre({h, f, e});
  EXPECT_TRUE(Depanner().empty());
  EXPECT_EQ(vb::FileLen(dossier.File("Essai.txt")), 0);
  EXPECT_EQ(bureau.opened, (std::vector<std::string>{dossier.File("Essai.txt")}));
  EXPECT_EQ(NomFichier, dossier.File("Essai.txt"));
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(vb::Jobs().Hourglass());
}

TEST_F(Depannage, CancelLeavesEverythingAndNoSavesNothing) {
  const int32_t h = Personne_Essai("PERE;Jean;;;");
  Ordre({h});
  Rouvrir();
  vb::AtomicReplace(dossier.File("Essai.txt"), "ancienne liste\r\n");
  const std::string avant = vb::ReadAll(CheminBase);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M842", vb::vbCancel);
    EXPECT_FALSE(R_REORG::Depanner_Base());
    EXPECT_EQ(messages.asked()[0].buttons, vb::vbYesNoCancel + vb::vbQuestion);
    EXPECT_EQ(messages.asked()[0].title, "M843 &1 &2");
  }
  EXPECT_EQ(vb::ReadAll(dossier.File("Essai.txt")), "ancienne liste\r\n");
  EXPECT_FALSE(vb::FileExists(dossier.File("Essai.sav")));
  EXPECT_TRUE(bureau.opened.empty());
  EXPECT_EQ(vb::ReadAll(CheminBase), avant);
  // No: a pending change stays pending (no save), no copy.
  Ecrire_AnneeNaissance(h, "1900");
  BaseModifiee = "1";
  Depanner(vb::vbNo);
  EXPECT_EQ(BaseModifiee, "1");
  EXPECT_FALSE(vb::FileExists(dossier.File("Essai.sav")));
}

TEST_F(Depannage, YesSavesAndCopiesBeforeRepairing) {
  const int32_t h = Personne_Essai("PERE;Jean;;;", "H");
  const int32_t e = Personne_Essai("FILS;Paul;;;", "H");
  Ecrire_Pere(e, h);  // missing from the father's list
  Ordre({h, e});
  BaseModifiee = "1";
  EXPECT_EQ(Depanner(vb::vbYes).size(), 1u);
  const std::string sauve = vb::ReadAll(dossier.File("Essai.sav"));
  ASSERT_FALSE(sauve.empty());
  // The copy is the base as saved before the repair: opened, its father
  // still misses the child.
  FichierBase().Close();
  const std::string base = CheminBase;
  CheminBase = dossier.File("Essai.sav");
  ASSERT_TRUE(Ouverture::Ouvrir_Base());
  EXPECT_EQ(Lire_Pere(e), h);
  EXPECT_TRUE(Enfants(h).empty());
  FichierBase().Close();
  CheminBase = base;
}

TEST_F(Depannage, AnOutOfRangeSpouseDropsTheUnionOnBothSides) {
  const int32_t w = Personne_Essai("FEMME;Anne;;;", "F", "1850");
  const int32_t h = Personne_Essai("MARI;Jean;;;", "H", "1848");
  for (int k = 1; k <= 11; ++k) Union_Essai(h, w);
  const int32_t m = Union_Essai(h, w, "1870");
  ASSERT_EQ(m, 12);
  Ecrire_Epoux(m, NumeroMaxPersonne + 5);
  Ordre({w, h});
  const std::vector<std::string> lignes = Depanner();
  EXPECT_EQ(Lire_Epoux(m), 0);
  EXPECT_EQ(Lire_Epouse(m), w);
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0], "Mariage  12 incohérent supprimé");
  // The woman's pass takes it out of her list (its husband is 0), the man's
  // out of his (he is no longer its husband).
  EXPECT_EQ(lignes[1], "Suppression lien mariage de " + Nom_DatesVie(w));
  EXPECT_EQ(lignes[2], "Suppression lien mariage de " + Nom_DatesVie(h));
  EXPECT_EQ(Unions(w).size(), 11u);
  EXPECT_EQ(Unions(h).size(), 11u);
}

TEST_F(Depannage, MissingUnionEntriesAreAppendedAndAUnionWithoutWifeRepeats) {
  const int32_t h = Personne_Essai("MARI;Jean;;;", "H");
  const int32_t w = Personne_Essai("FEMME;Anne;;;", "F");
  const int32_t m1 = Union_Essai(h, w);
  const int32_t m2 = Union_Essai(h, w);
  Maj_UnionsPersonne(h, m1, "S");  // h lists m2 only
  const int32_t seul = Union_Essai(0, 0);
  Ecrire_Epoux(seul, h);  // a union without wife, in no list
  Ordre({h, w});
  std::vector<std::string> lignes = Depanner();
  const std::string nomH = Nom_Personne(h), nomW = Nom_Personne(w);
  EXPECT_EQ(lignes, (std::vector<std::string>{"Lien mariage de " + nomH + " avec " + nomW + " créé",
                                              "Lien mariage de " + nomH + " avec  créé",
                                              "Suppression lien mariage de " + Nom_DatesVie(h)}));
  EXPECT_EQ(Unions(h), (std::vector<int32_t>{m2, m1}));
  EXPECT_EQ(Depanner(), (std::vector<std::string>{lignes[1], lignes[2]}));
}

TEST_F(Depannage, ChildListsFollowTheParentsExceptForSexI) {
  const int32_t pere = Personne_Essai("PERE;Jean;;;", "H", "1820");
  const int32_t autre = Personne_Essai("AUTRE;Paul;;;", "H", "1821");
  const int32_t neutre = Personne_Essai("NEUTRE;Camille;;;", "I", "1822");
  const int32_t a = Personne_Essai("A;Un;;;", "F", "1850", pere);
  const int32_t c = Personne_Essai("C;Trois;;;", "F", "1870", pere);
  const int32_t b = Personne_Essai("B;Deux;;;", "F", "1860");
  Ecrire_Pere(b, pere);                 // missing from the father's list
  Maj_EnfantsPersonne(autre, a, "A");   // listed by a man who is not her father
  Maj_EnfantsPersonne(neutre, c, "A");  // kept: sex "I"
  Ordre({pere, autre, neutre, a, b, c});
  const std::vector<std::string> lignes = Depanner();
  EXPECT_EQ(lignes, (std::vector<std::string>{
                        "Suppression lien enfant de " + Nom_DatesVie(autre) + " avec " + Nom_DatesVie(a),
                        "Ajout lien enfant de " + Nom_DatesVie(pere) + " avec " + Nom_DatesVie(b)}));
  // At its birth-year place.
  EXPECT_EQ(Enfants(pere), (std::vector<int32_t>{a, b, c}));
  EXPECT_TRUE(Enfants(autre).empty());
  EXPECT_EQ(Enfants(neutre), (std::vector<int32_t>{c}));
}

TEST_F(Depannage, OutOfRangeNumbersLeaveTheirListsAndTheOrder) {
  const int32_t pere = Personne_Essai("PERE;Jean;;;", "H");
  const int32_t a = Personne_Essai("A;Un;;;", "H", "1850", pere);
  const int32_t b = Personne_Essai("B;Deux;;;", "H", "1851", pere);
  // The child list: a, an out-of-range number, b.
  Ecrire_EnfantsPersonne(pere, Coder_Long(a) + Coder_Long(NumeroMaxPersonne + 9) + Coder_Long(b));
  Ecrire_Mere(a, NumeroMaxPersonne + 3);
  Ordre({NumeroMaxPersonne + 1, NumeroMaxPersonne + 2, pere, a, b});
  const std::vector<std::string> lignes = Depanner();
  EXPECT_EQ(lignes, (std::vector<std::string>{"Suppression individu  4", "Suppression individu  5",
                                              "Suppression lien enfant de " + Nom_DatesVie(pere),
                                              "Suppression mère de " + Nom_DatesVie(a)}));
  EXPECT_EQ(Enfants(pere), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(Lire_Mere(a), 0);
  EXPECT_EQ(NbPersonnesTriees, 3);
  EXPECT_EQ(Personne_Triee(1), pere);
  // Saved, the repair holds in the file.
  Rouvrir();
  EXPECT_EQ(NbPersonnesTriees, 3);
  EXPECT_EQ(Personne_Triee(1), pere);
  EXPECT_EQ(Enfants(pere), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(Lire_Mere(a), 0);
  EXPECT_TRUE(Depanner().empty());
}

TEST_F(Depannage, AFullListGetsNothingAdded) {
  const int32_t pere = Personne_Essai("PERE;Jean;;;", "H");
  std::string liste;
  std::vector<int32_t> ordre{pere};
  for (int k = 0; k < 200; ++k) {
    const int32_t c = Personne_Essai("E;" + std::to_string(k) + ";;;", "H", "", pere);
    ordre.push_back(c);
  }
  const int32_t dernier = Personne_Essai("DERNIER;X;;;", "H");
  Ecrire_Pere(dernier, pere);
  ordre.push_back(dernier);
  Ordre(ordre);
  EXPECT_TRUE(Depanner().empty());
  EXPECT_EQ(Enfants(pere).size(), 200u);
}

TEST_F(Depannage, TheListIsWindows1252WithCrLf) {
  const int32_t h = Personne_Essai("PERE;Jean;;;", "H");
  const int32_t e = Personne_Essai("FILS;Paul;;;", "H");
  Ecrire_Pere(e, h);
  const int32_t w = Personne_Essai("FEMME;Anne;;;", "F");
  const int32_t m = Union_Essai(0, w);
  Ecrire_Epoux(m, NumeroMaxPersonne + 1);
  Ordre({h, e, w});
  Depanner();
  const std::string octets = vb::ReadAll(dossier.File("Essai.txt"));
  EXPECT_NE(octets.find(std::string("incoh\xE9rent supprim\xE9\r\n")), std::string::npos);
  EXPECT_EQ(octets.substr(octets.size() - 2), "\r\n");
  EXPECT_EQ(octets.find("\n\n"), std::string::npos);
}

TEST_F(Depannage, AListThatCannotBeMadeStopsBeforeAnyChange) {
  const int32_t h = Personne_Essai("PERE;Jean;;;", "H");
  const int32_t e = Personne_Essai("FILS;Paul;;;", "H");
  Ecrire_Pere(e, h);
  Ordre({h, e});
  DossierTravail = dossier.File("absent");
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbNo).ExpectMsgBox("M2988");
  EXPECT_FALSE(R_REORG::Depanner_Base());
  EXPECT_TRUE(Enfants(h).empty());
  EXPECT_TRUE(bureau.opened.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
}

// The repair is made but its list cannot replace the previous one (its
// folder was deleted during the run): the message says so and no list is
// opened, so that an earlier run's list never passes for this one's.
TEST_F(Depannage, AListThatCannotBeWrittenIsNotShownAndTheRepairIsSaid) {
  const std::vector<int32_t> peres = Peres_SansEnfants(1);
  DossierTravail = dossier.File("travail");
  vb::MkDir(DossierTravail);
  struct Vue : vb::JobView {
    void JobChanged() override {
      if (vb::Jobs().Line1() == "Analyse Personnes" && vb::DirExists(dossier)) std::filesystem::remove_all(vb::OsPath(dossier));
    }
    void HourglassChanged(bool) override {}
    std::string dossier;
  } vue;
  vue.dossier = DossierTravail;
  vb::Jobs().SetView(&vue);
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbNo).ExpectMsgBox("M2601");
  EXPECT_TRUE(R_REORG::Depanner_Base());
  vb::Jobs().SetView(nullptr);
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(Enfants(peres[0]).size(), 200u);
  EXPECT_TRUE(bureau.opened.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
}

// A full disk during the repair ends it with a message, not with a list
// that would show the corrections it could not make as never needed; the
// corrections made stay in the base.
TEST_F(Depannage, AFullDiskEndsTheRepairWithAMessage) {
  const std::vector<int32_t> peres = Peres_SansEnfants(8);
  Rouvrir();
  vb::AtomicReplace(dossier.File("Essai.txt"), "ancienne liste\r\n");
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbNo).ExpectMsgBox("M2602");
  {
    testing_support::FileSizeLimit plein(vb::FileLen(CheminBase) + 16384);
    EXPECT_TRUE(R_REORG::Depanner_Base());
  }
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_GT(Enfants(peres[0]).size(), 0u);
  EXPECT_LT(Enfants(peres.back()).size(), 200u);
  EXPECT_TRUE(bureau.opened.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
}

// A small family, damaged at random: parents pointing anywhere (out of
// range, to the wrong sex, to persons who do not list them), entries added
// to or taken out of child and union lists, spouses changed, sexes changed,
// and an order with persons twice and numbers past the last person. The
// repair reads the links in record order first and walks only the persons
// it may change; the same base walked in full must give the same list and
// the same links.
class DepannageAuHasard : public Depannage {
 protected:
  struct Etat {
    std::vector<std::string> lignes;
    std::vector<std::vector<int32_t>> personnes, unions;
    std::vector<int32_t> ordre;
    std::string octets;
    bool operator==(const Etat&) const = default;
  };
  Etat Reparer(unsigned graine, bool enEntier, int fois) {
    FichierBase().Close();
    BaseOuverte.clear();
    CheminBase = dossier.File("hasard" + std::to_string(graine) + (enEntier ? "e" : "r") + ".tv2");
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    EXPECT_TRUE(Ouverture::Nouvelle_Base());
    // Saved with its damaged links, then given its damaged order (that a
    // base would not open with).
    const std::vector<int32_t> ordre = Construire(graine);
    Rouvrir();
    Ordre(ordre);
    R_REORG::DepannageSansReleve = enEntier;
    Etat etat;
    for (int k = 0; k < fois; ++k) {
      const std::vector<std::string> lignes = Depanner();
      etat.lignes.insert(etat.lignes.end(), lignes.begin(), lignes.end());
      etat.lignes.push_back("--");
    }
    R_REORG::DepannageSansReleve = false;
    for (int32_t p = 1; p <= NumeroMaxPersonne; ++p) {
      std::vector<int32_t> v{Lire_Pere(p), Lire_Mere(p)};
      v.push_back(-1);
      for (int32_t c : Enfants(p)) v.push_back(c);
      v.push_back(-1);
      for (int32_t m : Unions(p)) v.push_back(m);
      etat.personnes.push_back(v);
    }
    for (int32_t m = 1; m <= NumeroMaxMariage; ++m) etat.unions.push_back({Lire_Epoux(m), Lire_Epouse(m)});
    for (int32_t pos = 1; pos <= NbPersonnesTriees; ++pos) etat.ordre.push_back(Personne_Triee(pos));
    // Saved, the file holds the same bytes.
    EXPECT_TRUE(Enregistrer_Base());
    etat.octets = vb::ReadAll(CheminBase);
    EXPECT_GT(etat.octets.size(), 1000u);
    return etat;
  }

 private:
  // The persons, unions and damages of `graine`; the order to walk.
  static std::vector<int32_t> Construire(unsigned graine) {
    std::mt19937 hasard(graine);
    const auto tirer = [&](int32_t de, int32_t a) { return std::uniform_int_distribution<int32_t>(de, a)(hasard); };
    const char* const sexes[] = {"H", "F", "H", "F", "I"};
    const int32_t nombre = tirer(8, 30);
    for (int32_t k = 1; k <= nombre; ++k) {
      const int32_t pere = k > 2 && tirer(0, 3) ? tirer(1, k - 1) : 0;
      const int32_t mere = k > 2 && tirer(0, 3) ? tirer(1, k - 1) : 0;
      Personne_Essai("N" + std::to_string(k) + ";P" + std::to_string(k) + ";;;", sexes[tirer(0, 4)],
                     std::to_string(1800 + k), pere, mere);
    }
    for (int k = tirer(1, nombre / 2); k > 0; --k) Union_Essai(tirer(0, nombre), tirer(0, nombre));
    const int32_t personnes = NumeroMaxPersonne, unions = NumeroMaxMariage;
    const auto quelqu_un = [&] { return tirer(0, 9) ? tirer(0, personnes) : personnes + tirer(1, 3); };
    for (int k = tirer(1, 12); k > 0; --k) {
      const int32_t x = tirer(1, personnes), m = tirer(1, unions);
      switch (tirer(0, 7)) {
        case 0: Ecrire_Pere(x, quelqu_un()); break;
        case 1: Ecrire_Mere(x, quelqu_un()); break;
        case 2: Maj_EnfantsPersonne(x, std::max(quelqu_un(), 1), "A"); break;
        case 3: if (Enfant_Personne(x, 1) != 0) Maj_EnfantsPersonne(x, Enfant_Personne(x, 1), "S"); break;
        case 4: Maj_UnionsPersonne(x, tirer(1, unions + 2), "A"); break;
        case 5: Ecrire_Epoux(m, quelqu_un()); break;
        case 6: Ecrire_Epouse(m, quelqu_un()); break;
        default: Ecrire_Sexe(x, sexes[tirer(0, 4)]); break;
      }
    }
    std::vector<int32_t> ordre;
    for (int32_t p = 1; p <= personnes; ++p) ordre.push_back(p);
    std::shuffle(ordre.begin(), ordre.end(), hasard);
    for (int k = tirer(0, 2); k > 0; --k) ordre.insert(ordre.begin() + tirer(0, personnes), tirer(1, personnes));
    for (int k = tirer(0, 2); k > 0; --k) ordre.insert(ordre.begin() + tirer(0, personnes), personnes + tirer(1, 3));
    return ordre;
  }
};

TEST_F(DepannageAuHasard, TheWalkOfThePersonsItMayChangeGivesWhatTheFullWalkGives) {
  size_t lignes = 0;
  for (unsigned graine = 1; graine <= 60; ++graine) {
    SCOPED_TRACE("graine " + std::to_string(graine));
    // Twice over: the second run finds what the first one left.
    const Etat entier = Reparer(graine, true, 2);
    const Etat releve = Reparer(graine, false, 2);
    EXPECT_EQ(releve, entier);
    lignes += entier.lignes.size();
  }
  // The damages gave the repair work to do.
  EXPECT_GT(lignes, 60u * 2 + 100);
}

}  // namespace
