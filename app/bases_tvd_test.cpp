// Telvora99 end to end: transcriptions, ascendancy lists, GEDCOM and
// exchange files imported through its menus, its command line and drops
// into new .TVD bases, read back from the file's own bytes; the current
// edition's bases refused whichever way they come.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/testing_programme.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/marriages.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "common/packed.h"
#include "legacy/entete.h"
#include "legacy/format.h"
#include "platform/files.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

using testing_programme::Programme;
using testing_support::ReadFile;
using testing_support::WriteFile;

// An earlier-edition base file read from its bytes alone: the header, the
// column entries through the block maps (those above 32,000 through the
// overflow areas), the texts and lists they point at.
struct FichierTvd {
  explicit FichierTvd(const std::string& chemin)
      : octets(ReadFile(chemin)), entete(legacy::Lire_Entete(octets.substr(0, legacy::kTailleEntete))) {}

  // The bytes of entry n of a column ("" when its block was never written).
  std::string Entree(std::string_view champ, int32_t n) const {
    const legacy::FormatColonne& c =
        *std::find_if(std::begin(legacy::kFormatColonnes), std::end(legacy::kFormatColonnes),
                      [champ](const legacy::FormatColonne& f) { return champ == f.Champ; });
    const int32_t k = (n - 1) / 1000;
    const int32_t debordement = c.Personne ? entete.PositionDebordementPersonnes : entete.PositionDebordementMariages;
    if (k >= 32 && debordement == 0) return "";
    // The event-list column's map moves with the event maps.
    const int32_t fixe = c.PositionFixe != 0 ? c.PositionFixe : entete.PositionCarteEvenements;
    const int32_t carte = k < 32 ? fixe + 4 * k : debordement + c.Decalage + 4 * (k - 32);
    const int32_t bloc = Decoder_Long(octets.substr(static_cast<size_t>(carte - 1), 4));
    if (bloc == 0) return "";
    return octets.substr(static_cast<size_t>(bloc - 1 + (n - 1) % 1000 * c.Largeur), static_cast<size_t>(c.Largeur));
  }
  // Entries 1 to n of a column, one after the other.
  std::string Entrees(std::string_view champ, int32_t n) const {
    std::string s;
    for (int32_t i = 1; i <= n; ++i) s += Entree(champ, i);
    return s;
  }
  int32_t Position(std::string_view champ, int32_t n) const { return Decoder_Long(Entree(champ, n)); }
  // The "#"-ended text an entry points at, without its "#".
  std::string Texte(std::string_view champ, int32_t n) const {
    const size_t debut = static_cast<size_t>(Position(champ, n) - 1);
    return octets.substr(debut, octets.find('#', debut) - debut);
  }
  // The 2-byte numbers of the list an entry points at, up to its two NULs.
  std::vector<int32_t> Liste(std::string_view champ, int32_t n) const {
    std::vector<int32_t> l;
    for (size_t p = static_cast<size_t>(Position(champ, n) - 1); octets.compare(p, 2, std::string(2, '\0')) != 0; p += 2)
      l.push_back(Decoder_EntierPositif(octets.substr(p, 2)));
    return l;
  }
  // The entries of a list of codes (a 2-byte number and the position of
  // its "#"-ended code), as "number code".
  std::vector<std::string> Codes(std::string_view champ, int32_t n) const {
    std::vector<std::string> l;
    for (size_t p = static_cast<size_t>(Position(champ, n) - 1); octets.compare(p, 2, std::string(2, '\0')) != 0; p += 6) {
      const size_t code = static_cast<size_t>(Decoder_Long(octets.substr(p + 2, 4)) - 1);
      l.push_back(std::to_string(Decoder_EntierPositif(octets.substr(p, 2))) + " " +
                  octets.substr(code, octets.find('#', code) - code));
    }
    return l;
  }
  std::string octets;
  legacy::EnteteBaseColonnes entete;
};

std::string Numeros(std::initializer_list<int> n) {
  std::string s;
  for (int v : n) s += Coder_EntierPositif(v);
  return s;
}

class Telvora99 : public ::testing::Test {
 protected:
  std::string Fichier(const std::string& nom) const { return dossier.File(nom); }
  MDIForm1& F() { return p->F(); }
  void Demarrer(const std::string& ligneCommande = "", Edition e = Edition::Telvora99) {
    p.reset();
    p = std::make_unique<Programme>(e, ligneCommande);
  }
  // Fichier > Relevé > item on the file, the parish answered.
  void Releve(const char* item, const std::string& fichier, const char* paroisse = "Saint Malo") {
    messages.ExpectOpenFile(fichier);
    if (paroisse) messages.ExpectInputBox(Lire_Message(978), paroisse);
    F().Mnu(item).Choose();
    Programme::Attendre();
    EXPECT_TRUE(messages.AllUsed());
  }

  testing_support::TestFolder dossier;
  testing_support::ScriptedMessages messages;
  std::unique_ptr<Programme> p;
};

const std::string kEnteteMariage = "jour;mois;annee;prenoms;nom\r\n";

// The 22 fields of the earlier edition's marriage act, and fields 23 and 31
// that it does not read.
const char kMariage[] =
    "3;2;1750;Jean;Martin;+ Pierre;;feue Anne;Roux;Paris dom Lyon;;Jeanne;Le Goff;Yves +;;;;Saint Malo;;"
    "témoins;majeur;25;deuxième note;;;;;;;;fin\r\n";

TEST_F(Telvora99, AMarriageTranscriptionOf22FieldsBecomesATvdBaseWithTheEarlierTexts) {
  WriteFile(Fichier("Mar.1750.txt"), kEnteteMariage + kMariage);
  Demarrer();
  Releve("MnuRelevéMariage", Fichier("Mar.1750.txt"));
  EXPECT_EQ(CheminBase, Fichier("Mar.TVD"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(F().Caption(), "Relevé Mariage Saint Malo");
  // The note stops at field 22.
  EXPECT_EQ(Lire_CommentaireEvenement(1),
            "3/2/1750\r\nEpoux Jean Martin majeur ans - Paris dom Lyon\r\n\tPère + Pierre Martin\r\n"
            "\tMère feue Anne Roux\r\nEpouse Jeanne Le Goff 25 ans - Saint Malo\r\n\tPère Yves + Le Goff\r\n"
            "\tMère  ?\r\n\r\ntémoins");
  EXPECT_EQ(Lire_RoleEvenement(2, 1), "FATH");
  p.reset();

  // The bytes as the program left them: the husband, his parents, the
  // wife, her parents; the couple and the two couples of parents.
  const FichierTvd f(Fichier("Mar.TVD"));
  EXPECT_EQ(f.octets.substr(0, 22), legacy::kBanniere);
  EXPECT_EQ(f.entete.NumeroMaxPersonne, 6);
  EXPECT_EQ(f.entete.NumeroMaxMariage, 3);
  EXPECT_EQ(f.Entrees("Sexe", 6), "HHFFHF");
  EXPECT_EQ(f.Entrees("Naissance", 6), "1750        1725        ");
  EXPECT_EQ(f.Entrees("Deces", 6), "        1750    1750    ");
  EXPECT_EQ(f.Entrees("Pere", 6), Numeros({2, 0, 0, 5, 0, 0}));
  EXPECT_EQ(f.Entrees("Mere", 6), Numeros({3, 0, 0, 6, 0, 0}));
  EXPECT_EQ(f.Entrees("Epoux", 3), Numeros({2, 1, 5}));
  EXPECT_EQ(f.Entrees("Epouse", 3), Numeros({3, 4, 6}));
  EXPECT_EQ(f.Entrees("DebutMariage", 3), "    1750    ");
  EXPECT_EQ(f.Texte("Nom", 1), "Martin;Jean;;CAL");
  EXPECT_EQ(f.Texte("Nom", 2), "Martin;+ Pierre;;;");
  EXPECT_EQ(f.Texte("Nom", 3), "Roux;Anne;;;BEF");
  EXPECT_EQ(f.Texte("Nom", 4), "Le Goff;Jeanne;;CAL");
  EXPECT_EQ(f.Texte("Nom", 5), "Le Goff;Yves;;;BEF");
  EXPECT_EQ(f.Texte("Texte", 1), "|Martin \xB6Jean $Paris.dom.Lyon");
  EXPECT_EQ(f.Texte("Texte", 2), "|Martin \xB6+.Pierre");
  EXPECT_EQ(f.Texte("Texte", 4), "|Le.Goff \xB6Jeanne $Saint.Malo");
  EXPECT_EQ(f.Texte("TexteMariage", 2), "3/2 @Saint.Malo");
  EXPECT_EQ(f.Liste("Unions", 1), std::vector<int32_t>{2});
  EXPECT_EQ(f.Liste("Unions", 2), std::vector<int32_t>{1});
  EXPECT_EQ(f.Liste("Enfants", 2), std::vector<int32_t>{1});
  EXPECT_EQ(f.Liste("Enfants", 6), std::vector<int32_t>{4});
  EXPECT_EQ(f.Codes("Evenements", 1), std::vector<std::string>{"1 HUSB"});
  EXPECT_EQ(f.Codes("Evenements", 2), std::vector<std::string>{"1 FATH"});
  EXPECT_EQ(f.Codes("Evenements", 4), std::vector<std::string>{"1 WIFE"});
}

TEST_F(Telvora99, BaptismAndBurialTranscriptionsBecomeTvdBasesWithTheEarlierTexts) {
  struct Cas {
    const char* item;
    const char* fichier;
    std::string octets;
    const char* base;
    std::string type, sexes, naissances, deces, peres, meres;
    std::vector<std::string> identites, textes;
    std::string note;
  } cas[] = {
      // The 11 fields of the earlier baptism act; the godparents, place
      // detail and occupation (12 to 15) are not read.
      {"MnuBaptème", "Bapt.1750.txt",
       "jour;mois;annee;sexe;prenoms;nom\r\n3;2;1750;F;Marie Anne;Le Goff;Yves;Le Goff;Jeanne;Roux;née la veille;"
       "Pierre Roux;Anne Le Goff;chapelle Saint Yves;laboureur\r\n",
       "Bapt.TVD", "CHR", "FHF", "1750        ", "            ", Numeros({2, 0, 0}), Numeros({3, 0, 0}),
       {"Le Goff;Marie Anne;;3/2", "Le Goff;Yves;;;", "Roux;Jeanne;;;"},
       {"|Le.Goff \xB6Marie.Anne $Saint.Malo\r\nCHR 3/2/1750 \xB0Saint.Malo", "|Le.Goff \xB6Yves"},
       "3/2/1750\r\nEnfant Marie Anne Le Goff Sexe : F\r\n\tPère Yves Le Goff\r\n\tMère Jeanne Roux\r\n\r\n"
       "née la veille"},
      // The earlier burial act: "+" ending first names only, the spouse's
      // "+" kept in the name.
      {"MnuSépulture", "Sep.1750.txt",
       "jour;mois;annee;sexe;prenoms;nom;age\r\n15;3;1750;H;Jean Marie;Roy;Nourisson;+ Pierre;;Anne;Le Goff +;"
       "+Marie DURAND;mort de la fièvre;;Saint Servan\r\n",
       "Sep.TVD", "BURI", "HHFF", "                ", "1750            ", Numeros({2, 0, 0, 0}),
       Numeros({3, 0, 0, 0}), {"Roy;Jean Marie;;;15/3", "Roy;+ Pierre;;;", "Le Goff +;Anne;;;", "DURAND;+Marie;;;"},
       {"|Roy \xB6Jean.Marie ~Saint.Malo $Saint.Servan\r\nBURI 15/3/1750 ^Saint.Malo"},
       "15/3/1750\r\nDéfunt Jean Marie Roy Sexe : H Naissance : Nourisson de Saint Servan\r\n"
       "\tPère + Pierre Roy\r\n\tMère Anne Le Goff +\r\n\tConjoint +Marie DURAND\r\n\r\nmort de la fièvre"},
  };
  Demarrer();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.item);
    WriteFile(Fichier(c.fichier), c.octets);
    Releve(c.item, Fichier(c.fichier));
    EXPECT_EQ(CheminBase, Fichier(c.base));
    EXPECT_EQ(Lire_TypeEvenement(1), c.type);
    EXPECT_EQ(Lire_CommentaireEvenement(1), c.note);
    EXPECT_EQ(PersonneAffichee, 1);
    F().MnuFermer_Click();

    const FichierTvd f(Fichier(c.base));
    const int32_t n = static_cast<int32_t>(c.sexes.size());
    EXPECT_EQ(f.entete.NumeroMaxPersonne, n);
    EXPECT_EQ(f.entete.NumeroMaxEvenement, 1);
    EXPECT_EQ(f.Entrees("Sexe", n), c.sexes);
    EXPECT_EQ(f.Entrees("Naissance", n), c.naissances);
    EXPECT_EQ(f.Entrees("Deces", n), c.deces);
    EXPECT_EQ(f.Entrees("Pere", n), c.peres);
    EXPECT_EQ(f.Entrees("Mere", n), c.meres);
    for (size_t i = 0; i < c.identites.size(); ++i)
      EXPECT_EQ(f.Texte("Nom", static_cast<int32_t>(i + 1)), c.identites[i]) << i + 1;
    for (size_t i = 0; i < c.textes.size(); ++i)
      EXPECT_EQ(f.Texte("Texte", static_cast<int32_t>(i + 1)), c.textes[i]) << i + 1;
    EXPECT_EQ(f.Liste("Enfants", 2), std::vector<int32_t>{1});
  }
}

TEST_F(Telvora99, AnAscendancyPastSosa32000ReservesThePersonOverflowAreaAsItCrosses) {
  WriteFile(Fichier("Asc.txt"),
            "1;Yves;Martin;H\r\n2;Pierre;Martin;H\r\n40000;Jean;Martin;H\r\n3;Anne;Roux;F\r\n40001;Marie;Le Goff;F\r\n");
  Demarrer();
  Releve("MnuRelevéAscendance", Fichier("Asc.txt"), nullptr);
  EXPECT_EQ(CheminBase, Fichier("Asc.TVD"));
  EXPECT_EQ(NumeroMaxPersonne, 40001);
  F().MnuFermer_Click();

  const FichierTvd f(Fichier("Asc.TVD"));
  EXPECT_EQ(f.entete.NumeroMaxPersonne, 40001);
  EXPECT_EQ(f.entete.NbPersonnesTriees, 5);
  // Reserved as the highest number crossed 32,000 (the persons are placed
  // in the order before any record is written), not at the close: before
  // the records of person 40000, and nothing written over it.
  const int32_t zone = f.entete.PositionDebordementPersonnes, fin = zone + legacy::kTailleDebordementPersonnes;
  ASSERT_GT(zone, legacy::kFinBaseNouvelle);
  EXPECT_GE(f.Position("Nom", 40000), fin);
  EXPECT_GE(f.Position("Texte", 40000), fin);
  for (int32_t n : {1, 2, 3, 40000, 40001})
    for (const char* champ : {"Nom", "Texte"})
      EXPECT_TRUE(f.Position(champ, n) < zone || f.Position(champ, n) >= fin) << champ << " " << n;
  EXPECT_EQ(f.Texte("Nom", 40000), "Martin;Jean;;;");
  EXPECT_EQ(f.Texte("Nom", 40001), "Le Goff;Marie;;;");
  EXPECT_EQ(f.Entree("Sexe", 40000) + f.Entree("Sexe", 40001), "HF");
  EXPECT_EQ(f.Entree("Sexe", 4), " ");

  // Read again by the program from the command line.
  Demarrer(Fichier("Asc.TVD"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(NumeroMaxPersonne, 40001);
  EXPECT_EQ(Lire_Prenom(40001), "Marie");
  EXPECT_EQ(Lire_Sexe(40000), "H");
  EXPECT_EQ(Lire_Nom(3), "Roux");
}

// ---- GEDCOM and exchange files into new .TVD bases ------------------------------------

const char kGedcom[] =
    "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME Jean /Martin/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Hélène /Durand/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Luc /Martin/\r\n1 SEX M\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n0 TRLR\r\n";

const char kEchange[] =
    "[Telvora Version 2001.0]\r\n[PARAMETRES]\r\n1\r\n1\r\n[FIN PARAMETRES]\r\n[INI]\r\n"
    "Personne en cours=8\r\n[FIN INI]\r\n[INDIVIDUS]\r\n"
    " 3 \r\nMartin;Jean;;;\r\nH\r\n1850\r\n\r\n 0 \r\n 0 \r\n|Martin\r\n#\r\n#\r\n{Mariages}\r\n1\r\n#\r\n"
    " 8 \r\nDurand;Hélène;;;\r\nF\r\n1855\r\n\r\n 0 \r\n 0 \r\n#\r\n#\r\n{Mariages}\r\n1\r\n#\r\n"
    "[FIN INDIVIDUS]\r\n[MARIAGES]\r\n 3 \r\n 8 \r\n1875\r\n\r\n#\r\n[FIN MARIAGES]\r\n[FIN]\r\n";

TEST_F(Telvora99, GedcomAndExchangeFilesBecomeNewTvdBasesByTheMenuTheCommandLineAndADrop) {
  enum class Voie { Menu, LigneCommande, Depot };
  struct Cas {
    const char* fichier;
    const char* octets;
    Voie voie;
    const char* base;
    int32_t max;
    int32_t epoux, epouse;
  } cas[] = {
      {"Fam.ged", kGedcom, Voie::Menu, "Fam.TVD", 3, 1, 2},
      {"Fam.ged", kGedcom, Voie::LigneCommande, "Fam.TVD", 3, 1, 2},
      {"Fam.ged", kGedcom, Voie::Depot, "Fam.TVD", 3, 1, 2},
      {"Ech.tvr", kEchange, Voie::Menu, "Ech.TVD", 8, 3, 8},
      {"Ech.tvr", kEchange, Voie::LigneCommande, "Ech.TVD", 8, 3, 8},
      {"Ech.tvr", kEchange, Voie::Depot, "Ech.TVD", 8, 3, 8},
  };
  // Yes to the GEDCOM import's questions (the surname index built).
  messages.AllowAnyMsgBox(vb::vbYes);
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.fichier) + " " + std::to_string(static_cast<int>(c.voie)));
    if (vb::FileExists(Fichier(c.base))) vb::Kill(Fichier(c.base));
    WriteFile(Fichier(c.fichier), c.octets);
    if (c.voie == Voie::LigneCommande) {
      Demarrer(Fichier(c.fichier));
    } else {
      Demarrer();
      if (c.voie == Voie::Menu) {
        messages.ExpectOpenFile(Fichier(c.fichier));
        F().Mnu("MnuImporter").Choose();
      } else {
        F().MDIForm_OLEDragDrop({Fichier(c.fichier)});
      }
      Programme::Attendre();
    }
    EXPECT_TRUE(messages.AllUsed());
    EXPECT_EQ(CheminBase, Fichier(c.base));
    EXPECT_EQ(CheminJournal, Fichier(std::string(c.base).replace(4, 3, "LOG")));
    EXPECT_EQ(BaseOuverte, "1");
    EXPECT_NE(p->Graphique(), nullptr);
    p.reset();

    const FichierTvd f(Fichier(c.base));
    EXPECT_EQ(f.octets.substr(0, 22), legacy::kBanniere);
    EXPECT_EQ(f.entete.NumeroMaxPersonne, c.max);
    EXPECT_EQ(f.entete.NumeroMaxMariage, 1);
    EXPECT_EQ(f.Texte("Nom", c.epoux), "Martin;Jean;;;");
    EXPECT_EQ(f.Texte("Nom", c.epouse), "Durand;Hélène;;;");
    EXPECT_EQ(f.Entree("Sexe", c.epoux) + f.Entree("Sexe", c.epouse), "HF");
    EXPECT_EQ(f.Entrees("Epoux", 1) + f.Entrees("Epouse", 1), Numeros({c.epoux, c.epouse}));
    EXPECT_EQ(f.Liste("Unions", c.epouse), std::vector<int32_t>{1});
    // Saved whole: no journal left to replay.
    EXPECT_FALSE(vb::FileExists(Fichier(std::string(c.base).replace(4, 3, "LOG"))));
  }
}

// ---- the other edition's bases -------------------------------------------------------

TEST_F(Telvora99, TheCurrentEditionsBaseIsRefusedWhicheverWayItComesAndLeftAsItIs) {
  // A base of the current edition, made by its program, and one of our own.
  WriteFile(Fichier("Fam.ged"), kGedcom);
  messages.AllowAnyMsgBox(vb::vbYes);
  Demarrer(Fichier("Fam.ged"), Edition::Telvora2001);
  ASSERT_EQ(CheminBase, Fichier("Fam.tv2"));
  p.reset();
  WriteFile(Fichier("Ech.tvr"), kEchange);
  Demarrer(Fichier("Ech.tvr"));
  ASSERT_EQ(CheminBase, Fichier("Ech.TVD"));
  p.reset();
  const std::string tv2 = Fichier("Fam.tv2"), avant = ReadFile(tv2);
  const size_t dejaDits = messages.MsgBoxPrompts().size();

  messages.ExpectMsgBox(tv2);
  Demarrer(tv2);
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_TRUE(CheminBase.empty());
  p.reset();

  Demarrer(Fichier("Ech.TVD"));
  ASSERT_EQ(BaseOuverte, "1");
  const std::string refus = Remplacer_Param2(Remplacer_Param1(Lire_Message(2875), tv2), "Telvora 2001");
  messages.ExpectMsgBox(tv2);
  F().MDIForm_OLEDragDrop({tv2});
  messages.ExpectOpenFile(tv2).ExpectMsgBox(tv2);
  F().MnuOuvrir_Click();
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(CheminBase, Fichier("Ech.TVD"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(Lire_Prenom(8), "Hélène");
  const std::vector<std::string> tous = messages.MsgBoxPrompts();
  const std::vector<std::string> dits(tous.begin() + static_cast<std::ptrdiff_t>(dejaDits), tous.end());
  EXPECT_EQ(dits, std::vector<std::string>(3, refus));
  EXPECT_TRUE(ReadFile(tv2) == avant);
  EXPECT_FALSE(vb::FileExists(Fichier("Fam.log")));
  EXPECT_FALSE(vb::FileExists(Fichier("Fam.LOG")));
}

}  // namespace
