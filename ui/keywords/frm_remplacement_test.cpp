/*
 * Drives the replacement window through its controls on small bases of persons and unions, then
 * reads back the stored texts and the index keys. A test first writes its persons and unions,
 * indexes the types it needs, and then runs one or more replacements. They share a single window,
 * created on first use, so the chosen type and the typed values carry over from one step to the
 * next. Message boxes are scripted, which lets a test check that a refusal was shown or that none
 * was.
 */
#include "ui/keywords/frm_remplacement.h"

#include <gtest/gtest.h>

#include "base/keyword_values.h"
#include "base/testing_index.h"
#include "testing/scripted_messages.h"
#include "ui/keywords/frm_l_mot_cle.h"
#include "ui/keywords/testing_keywords.h"

namespace {

using testing_support::Numeros;

class Remplacement : public keywords_test::BaseMotsCles {
 protected:
  // The window is unloaded and collected before the fixture of the base is taken down; fenetre_ is
  // a plain pointer that is not used after that.
  void TearDown() override {
    if (fenetre_) fenetre_->Unload();
    vb::CollectUnloaded();
    keywords_test::BaseMotsCles::TearDown();
  }
  FrmRemplacement& Fenetre() {
    if (!fenetre_) fenetre_ = &vb::NewForm<FrmRemplacement>();
    return *fenetre_;
  }
  // Chooses the type of definition d, types both values and replaces.
  void Remplacer(int16_t d, const std::string& ancienne, const std::string& nouvelle, bool tout = false) {
    FrmRemplacement& f = Fenetre();
    // Definitions count from 1 and list rows from 0. Choosing the row also sets MarqueRemplacement
    // through Combo1_Click.
    f.Combo1.SetListIndex(d - 1);
    f.T_Recherche(0).SetText(ancienne);
    f.T_Recherche(1).SetText(nouvelle);
    f.ChkTout.SetValue(tout ? vb::vbChecked : vb::vbUnchecked);
    f.CmdRemplacer.SetValue(true);
  }
  // The keys of definition d's index with the persons of each.
  static std::vector<std::pair<std::string, std::vector<int32_t>>> Cles(int16_t d) {
    std::vector<std::pair<std::string, std::vector<int32_t>>> v;
    // Persons are kept as listed, repeats included, so a value standing twice in one person's
    // texts shows that person twice.
    for (int32_t k : Numeros(Lire_ListeIndice(d))) v.push_back({Lire_CleIndex(k), Numeros(Lire_ListeIndex(k))});
    return v;
  }
  using Cles_t = std::vector<std::pair<std::string, std::vector<int32_t>>>;
  testing_support::ScriptedMessages messages_;

 private:
  FrmRemplacement* fenetre_ = nullptr;
};

TEST_F(Remplacement, TheTypesAreListedByTheirLabels) {
  FrmRemplacement& f = Fenetre();
  ASSERT_EQ(f.Combo1.ListCount(), 11);
  EXPECT_EQ(f.Combo1.List(0), "M818 &1 &2");  // BIRN
  EXPECT_EQ(f.Combo1.List(5), "M795 &1 &2");  // OCCU
  EXPECT_EQ(f.Caption(), "Remplacement");
  EXPECT_EQ(f.MarqueRemplacement, "");
  // Row 4 is definition 5, whose marker is "~".
  f.Combo1.SetListIndex(4);
  EXPECT_EQ(f.MarqueRemplacement, "~");
}

TEST_F(Remplacement, TheFoldedValueIsReplacedAsTypedWhereverItStands) {
  const int32_t a = Personne("|Roux $Saint.Etienne $saint-étienne ~Lyon", "H", "1850");
  const int32_t b = Personne("|Abel $Paris", "F", "1860");
  const int32_t c = Personne("|Seule $Lyon", "F", "1870");
  Union(a, b, "1/5/1880 @Saint.Étienne");
  Union(0, c, "@SAINT-ETIENNE");  // no husband: reached through the wife
  Indexer(kNaissance);
  Indexer(kMariage);
  // The trailing spaces of the sought value are trimmed before the index lookup. In the new value
  // each inner space is coded as a dot, and the last one is dropped.
  Remplacer(kNaissance, "saint-étienne  ", "Saint  Priest ");
  EXPECT_EQ(Lire_TextePersonne(a), "|Roux $Saint..Priest $Saint..Priest ~Lyon");  // both occurrences
  EXPECT_EQ(Cles(kNaissance), (Cles_t{{"LYON", {c}}, {"PARIS", {b}}, {"SAINT  PRIEST", {a, a}}}));
  // Only the chosen type: the marriage places are untouched.
  EXPECT_EQ(Lire_TexteMariage(1), "1/5/1880 @Saint.Étienne");

  // The "#" becomes "*" before coding, since it would end the text early. Union 1 is reached
  // through both a and b but rewritten once.
  Remplacer(kMariage, "Saint Etienne", "Saint-Étienne#2");
  EXPECT_EQ(Lire_TexteMariage(1), "1/5/1880 @Saint-Étienne*2");
  EXPECT_EQ(Lire_TexteMariage(2), "@Saint-Étienne*2");
  EXPECT_EQ(Cles(kMariage), (Cles_t{{"SAINT ETIENNE*2", {a, b, c}}}));
  EXPECT_TRUE(messages_.asked().empty());
}

TEST_F(Remplacement, EveryIndexedTypeWithTheBoxTicked) {
  const int32_t a = Personne("$Saint.Etienne ~Saint.Etienne \\Saint.Etienne");
  Indexer(kNaissance);
  Indexer(kDeces);
  // The entry is kept whole, to show that a new spelling with the same folded form leaves it
  // unchanged.
  const int32_t entree = Chercher_EntreeIndex(kNaissance, "SAINT ETIENNE");
  const std::string avant = Lire_EntreeIndex(entree);
  // The type chosen need not be indexed; the occupation, not indexed, is passed over.
  Remplacer(kProfession, "SAINT ETIENNE", "Saint-Étienne", true);
  EXPECT_EQ(Lire_TextePersonne(a), "$Saint-Étienne ~Saint-Étienne \\Saint.Etienne");
  EXPECT_EQ(Lire_EntreeIndex(entree), avant);  // the same folded key: the entry stays
  EXPECT_EQ(Cles(kDeces), (Cles_t{{"SAINT ETIENNE", {a}}}));
  EXPECT_TRUE(messages_.asked().empty());
}

TEST_F(Remplacement, NothingHappensWithoutWhatItNeeds) {
  const std::string texte = "|Roux $Paris";
  const int32_t a = Personne(texte);
  // Expected once: only the first call names a type without an index; the later ones stop earlier
  // or find no entry.
  messages_.ExpectMsgBox("Le type de mot-clé doit être indexé");
  Remplacer(kNaissance, "Paris", "Lyon");
  Remplacer(kNom, "Roux", "");
  Remplacer(kNom, "", "Rousse");
  Remplacer(kNom, "Martin", "Rousse");  // not a key of the index
  Fenetre().Combo1.SetListIndex(-1);
  // Combo1_Click ignores a negative row and keeps the last marker, so it is cleared by hand.
  Fenetre().MarqueRemplacement.clear();
  Fenetre().T_Recherche(1).SetText("Rousse");
  Fenetre().T_Recherche(0).SetText("Roux");
  Fenetre().CmdRemplacer.SetValue(true);  // no type chosen
  EXPECT_EQ(Lire_TextePersonne(a), texte);
  EXPECT_TRUE(messages_.AllUsed());
}

TEST_F(Remplacement, ThePickerButtonsPutTheValueAsWritten) {
  Personne("|Roux $Saint.Etienne");
  Personne("|Abel $SAINT-ETIENNE");
  FrmRemplacement& f = Fenetre();
  f.T_Recherche(1).SetText("garde");
  f.C_MotClé(1).SetValue(true);  // no type chosen yet: nothing
  f.Combo1.SetListIndex(kNaissance - 1);
  f.C_MotClé(1).SetValue(true);  // a type that is not indexed: nothing either
  EXPECT_EQ(f.T_Recherche(1).Text(), "garde");
  Indexer(kNaissance);

  std::string depart, marque;
  // Stands in for the user while the picker is open: notes the marker and the first row, then
  // clicks that row.
  vb::ModalHook hook("FrmLMotClé", [&](vb::Form& w) {
    auto& p = static_cast<FrmLMotClé&>(w);
    marque = MarqueDonnee;
    depart = p.Grille1.TextMatrix(0, 0);
    p.Grille1.SetRow(0);
    p.Grille1.Click();
  });
  f.C_MotClé(0).SetValue(true);
  EXPECT_EQ(marque, "$");
  EXPECT_EQ(depart, "SAINT ETIENNE");
  EXPECT_EQ(f.T_Recherche(0).Text(), "Saint Etienne");  // as the first person of the entry writes it
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(f.C_MotClé(0).Caption(), "\xF2");
}

}  // namespace
