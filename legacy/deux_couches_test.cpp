// One small family written through the record layer into a .tv2 base and
// into a .tvd base reads back the same answers from both.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/marriages.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/message.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/testing_legacy.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

using Reponses = std::vector<std::pair<std::string, std::string>>;

// Writes through whichever record layer is installed, so the test calls it once for each base. A
// new base must be ready, and both layers get the same calls in the same order.
void Famille() {
  // The maxima are set by hand because the records below are written straight by number: persons 1
  // to 4 and union 1.
  NumeroMaxPersonne = NbPersonnesTriees = 4;
  NumeroMaxMariage = 1;
  // Chooses what Nom_Personne joins: for person 1, FNAM, BIRN and OCCU give "Jean MARTIN
  // Cultivateur", the answer checked at the end of the test.
  AffichageNom = {"", "FNAM", "BIRN", "FATN", "OCCU", "", "", "", "", "", ""};
  // The fields are surname, first name, other first names, day of birth and day of death; the
  // years are written apart below. The days mix modifiers, numbers and a month name, to compare
  // how each layer gives them back.
  Ecrire_Identite(1, "MARTIN;Jean;Pierre Louis;ABT 12/3;5/6");
  Ecrire_Sexe(1, "H");
  Ecrire_AnneeNaissance(1, "1820");
  Ecrire_AnneeDeces(1, "1890");
  Ecrire_TextePersonne(1, "$Saint.Jean ~Lyon\r\nOCCU \\Cultivateur\r\nSa vie, en deux lignes.\r\nFin.");
  Ecrire_Identite(2, "DUPONT;Marie;;;BEF 1/JAN");
  Ecrire_Sexe(2, "F");
  Ecrire_AnneeNaissance(2, "1825");
  Ecrire_Epoux(1, 1);
  Ecrire_Epouse(1, 2);
  Ecrire_AnneeDebutMariage(1, "1845");
  Ecrire_TexteMariage(1, "12/3 @Paris\r\nNotes du mariage");
  Maj_UnionsPersonne(1, 1, "A");
  Maj_UnionsPersonne(2, 1, "A");
  // The elder child, born in 1848, is entered second, so the two bases must also agree on the
  // order of children not entered by age.
  const std::pair<int32_t, const char*> enfants[] = {{3, "1850"}, {4, "1848"}};
  for (const auto& [e, annee] : enfants) {
    // These identities stop before their last fields, so missing ones must read alike too.
    Ecrire_Identite(e, e == 3 ? "MARTIN;Paul" : "MARTIN;Anne;;2/2");
    Ecrire_Sexe(e, e == 3 ? "H" : "F");
    Ecrire_AnneeNaissance(e, annee);
    Ecrire_Pere(e, 1);
    Ecrire_Mere(e, 2);
    Maj_EnfantsPersonne(1, e, "A");
    Maj_EnfantsPersonne(2, e, "A");
  }
  Maj_LiensPersonne(3, 4, "PARR", "A");
  Maj_LiensPersonne(3, 1, "TEMO", "A");
  // The same link is passed with "A" and then with "S", so the comparison covers both codes.
  Maj_LiensPersonne(3, 1, "TEMO", "S");
  Maj_DocumentsPersonne(1, 1, "A");
  Maj_EvenementsPersonne(1, 1, "HUSB", "A");
  Maj_EvenementsPersonne(2, 1, "WIFE", "A");
}

// Flattens columns 1 to 3 of each row into text that can be compared; column 0 is left out.
std::string Table(const TableMotsCles& table) {
  std::string t;
  for (const auto& ligne : table) t += ligne[1] + "," + ligne[2] + "," + ligne[3] + ";";
  return t;
}

// Each answer is stored with a label, so a difference shows which call and person it comes from.
// The order is fixed, because the test compares the two results entry by entry.
Reponses Lire_Famille() {
  Reponses r;
  auto noter = [&r](const std::string& quoi, const std::string& valeur) { r.emplace_back(quoi, valeur); };
  for (int32_t n = 1; n <= 4; ++n) {
    const std::string p = std::to_string(n) + " ";
    noter(p + "Nom_Personne", Nom_Personne(n));
    noter(p + "Nom_DatesVie", Nom_DatesVie(n));
    noter(p + "Nom_DatesLieux", Nom_DatesLieux(n));
    noter(p + "Sexe", Lire_Sexe(n));
    noter(p + "Parents", std::to_string(Lire_Pere(n)) + "/" + std::to_string(Lire_Mere(n)));
    noter(p + "Identite", Lire_Nom(n) + "|" + Lire_Prenom(n) + "|" + Lire_AutresPrenoms(n) + "|" +
                              Lire_JourNaissanceCode(n) + "|" + Lire_JourDecesCode(n));
    noter(p + "Jours", Lire_JourNaissance(n) + "|" + Lire_JourDeces(n));
    noter(p + "Lieux", Lire_LieuNaissance(n) + "|" + Lire_LieuDeces(n));
    noter(p + "Notes", Lire_NotesPersonne(n));
    TableMotsCles table;
    Lire_MotsClesPersonne(n, table);
    noter(p + "MotsCles", Table(table));
    noter(p + "TexteComplet", Lire_TexteComplet(n));
    noter(p + "NotesCompletes", Lire_NotesCompletes(n));
    noter(p + "NotesRtf", Construire_NotesRtf(n));
    noter(p + "DateLieu", DateLieu_Naissance(n, true) + "|" + DateLieu_Deces(n, false));
    std::string listes;
    // Ranks run to 3, past the end of person 1's lists of one union and two children, so the
    // answers for a missing entry must agree as well.
    for (int32_t k = 1; k <= 3; ++k) {
      listes += std::to_string(Union_Personne(n, k)) + "," + std::to_string(Enfant_Personne(n, k)) + "," +
                std::to_string(Lien_Personne(n, k)) + "," + Lire_CodeLien(n, k) + "," + Libelle_Lien(n, k) + "," +
                std::to_string(Evenement_Personne(n, k)) + "," + Lire_RoleEvenement(n, k) + "," +
                Libelle_RoleEvenement(n, k) + "," + std::to_string(Document_Personne(n, k)) + ";";
    }
    noter(p + "Listes", listes);
    noter(p + "Cles", Cle_AnneeNaissance(n) + Cle_AnneeDeces(n));
  }
  const int32_t m = 1;
  noter("Conjoints", std::to_string(Lire_Epoux(m)) + "/" + std::to_string(Lire_Epouse(m)));
  noter("Annees", Lire_AnneeDebutMariage(m) + "|" + Lire_AnneeFinMariage(m) + "|" + Cle_AnneeDebutMariage(m));
  noter("TexteMariage", Lire_TexteMariage(m));
  noter("JourMariage", Lire_JourMariageCode(m) + "|" + Lire_JourMariage(m) + "|" + Lire_LieuMariage(m));
  noter("NotesMariage", Lire_NotesMariage(m));
  TableMotsCles table;
  Lire_MotsClesMariage(m, table);
  noter("MotsClesMariage", Table(table));
  noter("Dates_LieuMariage", Dates_LieuMariage(m) + "|" + DateLieu_Mariage(m, false));
  noter("TexteUnions", Lire_TexteUnions(1) + "|" + Lire_NotesUnions(2));
  return r;
}

TEST(DeuxCouches, OneFamilyWrittenThroughTheLayerReadsTheSameFromBothBases) {
  testing_support::ScriptedMessages messages;
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  // OrdreDate is a global; it is fixed during the test so the answers do not depend on the setting
  // found, and put back at the end.
  const std::string ordre = OrdreDate;
  OrdreDate = "dd/mm/yyyy";
  Reponses tv2, tvd;
  {
    testing_support::TestFolder dossier;
    RecordLayer* avant = InstallRecordLayer(&Tv2RecordLayer());
    CheminBase = dossier.File("Essai.tv2");
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    ASSERT_TRUE(Ouverture::Nouvelle_Base());
    Famille();
    tv2 = Lire_Famille();
    FichierBase().Close();
    BaseOuverte.clear();
    InstallRecordLayer(avant);
  }
  {
    // The data keywords stay those of the new base above; this base's
    // keyword definitions are not read yet, so no value markers are taken
    // out of the RTF notes (the notes hold none).
    NombreMotsCles = 0;
    Choisir_Edition(Edition::Telvora99);
    testing_support::BaseColonnesDeTest base;
    RecordLayer* avant = InstallRecordLayer(&legacy::Tvd_RecordLayer());
    Famille();
    tvd = Lire_Famille();
    InstallRecordLayer(avant);
    Choisir_Edition(Edition::Telvora2001);
  }
  // The loop uses one index for both lists, so a difference in length must stop the test here.
  ASSERT_EQ(tv2.size(), tvd.size());
  for (size_t i = 0; i < tv2.size(); ++i) EXPECT_EQ(tv2[i], tvd[i]);
  // The answers say something: the family is really there.
  EXPECT_EQ(tv2[0].second, "Jean MARTIN Cultivateur");
  OrdreDate = ordre;
  BaseModifiee = " ";
  Fermer_Catalogue();
}

}  // namespace
