#include "base/keyword_values.h"

#include <gtest/gtest.h>

#include "base/base_file.h"
#include "base/index.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/persons_test_support.h"

namespace {

TEST(ValeursBrutes, TheValuesOfAMarkerAsThePickingWalksThem) {
  struct Cas {
    const char* texte;
    std::vector<std::string> valeurs;
  };
  const Cas cas[] = {
      {"$Paris ~Lyon $Saint.Malo", {"Paris", "Saint.Malo"}},
      {"$Nantes\r\n$Brest", {"Nantes", "Brest"}},  // a carriage return ends a value
      {"$ $Rouen", {"", "Rouen"}},                  // an empty value, then the next
      {"$Paris$Lyon x", {"Paris$Lyon"}},             // the search goes on from the value's last character
      {"$Paris$ x", {"Paris$", ""}},                 // ... which may be a marker itself
      {"sans valeur", {}},
  };
  for (const Cas& c : cas) {
    std::vector<std::string> vues;
    const std::string_view t = c.texte;
    for (size_t s = 0;;) {
      auto v = Valeur_Suivante(t, '$', s);
      if (!v) break;
      vues.emplace_back(v->Texte(t));
      s = Reprise_Apres(*v);
    }
    EXPECT_EQ(vues, c.valeurs) << c.texte;
  }
  EXPECT_EQ(Forme_Comparee("Saint.Étienne."), "SAINT ETIENNE");
}

class ValeurEcrite : public persons_test::BaseTest {
 protected:
  static int32_t Personne(const std::string& texte) {
    const int32_t n = Nouvelle_Personne();
    Ecrire_TextePersonne(n, texte);
    Placer_TriPersonnes(NbPersonnesTriees, n);
    Maj_IndexPersonne(n, "", texte);
    return n;
  }
};

TEST_F(ValeurEcrite, TheKeyAsTheFirstPersonOfItsEntryWritesIt) {
  Personne("|Dupont.de.la.Tour ¶Jean");
  Personne("|DUPONT-DE-LA-TOUR");
  Personne("|Lefèvre |lefevre");
  ASSERT_NE(Definition_Indexee("|"), 0);
  EXPECT_EQ(Definition_Indexee("$"), 0);  // a new base indexes the surnames only
  EXPECT_EQ(Definition_Marqueur("$"), 3);
  EXPECT_EQ(Definition_Marqueur(""), 0);

  EXPECT_EQ(Valeur_Ecrite("|", "DUPONT DE LA TOUR"), "Dupont de la Tour");
  EXPECT_EQ(Valeur_Ecrite("|", "LEFEVRE  "), "Lefèvre");  // trailing blanks of the key do not count
  EXPECT_EQ(Valeur_Ecrite("|", "MARTIN"), std::nullopt);   // not a key of the index
  EXPECT_EQ(Valeur_Ecrite("¶", "JEAN"), std::nullopt);     // a type that is not indexed
  EXPECT_NE(Chercher_EntreeIndex(1, "LEFEVRE"), 0);
  EXPECT_EQ(Chercher_EntreeIndex(1, "LEFEV"), 0);
}

TEST_F(ValeurEcrite, ARichTextNoteIsReadAsItsWords) {
  // The value stands in the note only, written with an RTF escape.
  Personne("¶Jean\r\n{\\rtf1\\ansi |Lef\\'e8vre\\par}");
  EXPECT_EQ(Valeur_Ecrite("|", "LEFEVRE"), "Lefèvre");
}

// The readings of the pick buttons: each key comes back as the first person
// of its entry writes it, in its names, its texts or its unions.
class LecturesValeur : public ValeurEcrite {
 protected:
  static int32_t Nomme(const std::string& identite, const std::string& texte) {
    const int32_t n = Personne(texte);
    Ecrire_Identite(n, identite);
    return n;
  }
  static void Marier(int32_t n, const std::string& texte) {
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, n);
    Ecrire_TexteMariage(m, texte);
    Maj_UnionsPersonne(n, m, "A");
    Maj_IndexPersonne(n, "", texte);
  }
};

TEST_F(LecturesValeur, NamesPlacesAndUnionPlacesOfTheFirstPerson) {
  Nomme("Le Goff;Yann;;;", "|Le.Goff ¶Yann $ $Saint-Malo");
  Nomme("LE GOFF;YANN;;;", "|LE.GOFF ¶YANN $SAINT-MALO");
  const int32_t p = Nomme("Rivière;Anne;;;", "|Rivière ¶Anne");
  Marier(p, "@Dinan");
  Marier(p, "@saint.malo");
  for (const char* m : {"¶", "$", "@"}) Indexer(m);
  struct Cas {
    const char* marqueur;
    const char* cle;
    LectureValeur lecture;
    std::optional<std::string> ecrite;
  };
  const Cas cas[] = {
      {"|", "LE GOFF", LectureValeur::Nom, "Le Goff"},        // the first person's spelling
      {"¶", "YANN", LectureValeur::Prenom, "Yann"},
      {"$", "SAINT MALO", LectureValeur::Texte, "Saint-Malo"},  // past the empty value before it
      {"@", "SAINT MALO", LectureValeur::LieuMariage, "saint malo"},  // the second union's, as stored
      {"@", "DINAN", LectureValeur::LieuMariage, "Dinan"},
      {"|", "MARTIN", LectureValeur::Nom, std::nullopt},  // a key the index no longer has
      {"¶", "JEAN", LectureValeur::Prenom, std::nullopt},
      {"@", "REDON", LectureValeur::LieuMariage, std::nullopt},
  };
  for (const Cas& c : cas) EXPECT_EQ(Valeur_Ecrite(c.marqueur, c.cle, c.lecture), c.ecrite) << c.cle;
}

TEST_F(LecturesValeur, AnEntryLeftWithoutPersonGivesNothing) {
  const int32_t n = Nomme("Martin;Jean;;;", "|Martin");
  Maj_IndexPersonne(n, "|Martin", "|Durand");
  Ecrire_TextePersonne(n, "|Durand");
  Ecrire_Identite(n, "Durand;Jean;;;");
  EXPECT_EQ(Valeur_Ecrite("|", "MARTIN", LectureValeur::Nom), std::nullopt);
  EXPECT_EQ(Valeur_Ecrite("|", "DURAND", LectureValeur::Nom), "Durand");
}

}  // namespace
