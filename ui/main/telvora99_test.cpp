// Telvora99 as a program: the main window's start-up over the earlier
// edition's layer with its INI files, its base commands on a .tvd base, and
// the demo base opening on its family chart in both editions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/fermeture_fichiers.h"
#include "base/documents.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/index.h"
#include "base/notifications.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "legacy/reglages.h"
#include "legacy/record_layer_tvd.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "tools/base_demo.h"
#include "ui/main/chart_layout.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace {

using testing_support::ReadFile;
using Textes = std::vector<std::string>;

// A program folder with the test catalogue, a folder of INI files
// (TELVORA_INI_DIR) and the settings store of the test's folder; the edition
// and its record layer installed by Choisir(), as main() of each program
// does. The family chart is drawn at once whenever the main window asks.
class Programme : public ::testing::Test {
 protected:
  Programme() : windows_(dossier_.File("Windows")) {
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) ancienDossier_ = v;
    setenv("TELVORA_PROGRAM_DIR", vb::OsPath(dossier_.Path()).c_str(), 1);
    vb::FileCopy(testing_support::TestCataloguePath(), dossier_.File("Français.mes"));
    vb::MkDir(windows_);
    setenv("TELVORA_INI_DIR", vb::OsPath(windows_).c_str(), 1);
    couche_ = InstallRecordLayer(&legacy::Tvd_RecordLayer());
    Choisir(Edition::Telvora99);
    CheminBase.clear();
    CheminJournal.clear();
    NomBase.clear();
    LigneCommande.clear();
    HistoriqueBases = {};
    SaisieEnCours = SaisieMariageEnCours = 0;
  }
  ~Programme() override {
    Arreter();
    FichierBase().Close();
    BaseOuverte.clear();
    BaseModifiee = " ";
    CheminBase.clear();
    InstallRecordLayer(couche_);
    Choisir_Edition(Edition::Telvora2001);
    // base/'s stores emptied for the current edition's geometry.
    NombreEvenements = NumeroMaxEvenement = NombreDocuments = NumeroMaxDocument = 0;
    NombreEntreesIndex = 0;
    NbPersonnesTriees = 0;
    Initialiser_Tris();
    Initialiser_Index();
    Initialiser_Evenements();
    Initialiser_Documents();
    legacy::InI1.clear();
    unsetenv("TELVORA_INI_DIR");
    Fermer_Catalogue();
    if (ancienDossier_.empty()) unsetenv("TELVORA_PROGRAM_DIR");
    else setenv("TELVORA_PROGRAM_DIR", ancienDossier_.c_str(), 1);
  }

  static void Choisir(Edition e) {
    Choisir_Edition(e);
    InstallRecordLayer(e == Edition::Telvora99 ? &legacy::Tvd_RecordLayer() : &Tv2RecordLayer());
  }
  std::string Fichier(const std::string& nom) const { return dossier_.File(nom); }
  void Ini(const std::string& texte) const { testing_support::WriteFile(vb::JoinPath(windows_, "telvora.ini"), texte); }

  // The start-up: the main window loads (the settings, then the base named
  // on the command line) with the family chart as its child.
  MDIForm1& Demarrer(const std::string& ligne = {}) {
    LigneCommande = ligne;
    fenetre_ = std::make_unique<MDIForm1>();
    graphique_ = std::make_unique<FrmDébut>();
    fenetre_->Afficher_Famille = [this] {
      graphique_->Show();
      fenetre_->Placer_FrmDebut();
      graphique_->Afficher_Famille();
    };
    fenetre_->Load();
    return *fenetre_;
  }
  // The program ends: its base closed, its windows gone.
  void Arreter() {
    if (!fenetre_) return;
    if (vb::Jobs().Visible()) vb::Jobs().End();
    if (BaseOuverte == "1") Fermer_Base();
    if (graphique_->Loaded()) graphique_->Unload(vb::vbFormCode);
    graphique_.reset();
    fenetre_.reset();
    SetBaseNotifications(nullptr);
    PersonneAffichee = 0;
    NombreMnuIndividu = 0;
  }

  // The boxes of the family chart: the person of each (its tag) and its text.
  std::vector<std::pair<std::string, std::string>> Cases() const {
    std::vector<std::pair<std::string, std::string>> cases;
    for (int i = 0; i <= NumeroCase; ++i)
      if (graphique_->Circle1(i).Visible()) cases.emplace_back(graphique_->Circle1(i).Tag(), graphique_->Circle1(i).Caption());
    return cases;
  }

  testing_support::TestFolder dossier_;
  testing_support::ScriptedMessages messages_;
  std::string windows_;
  std::unique_ptr<MDIForm1> fenetre_;
  std::unique_ptr<FrmDébut> graphique_;
  RecordLayer* couche_ = nullptr;
  std::string ancienDossier_;
};

Textes LigneType(int t) {
  Textes ligne;
  for (int c = 0; c <= TableTypes::kDerniereColonne && !TableTypesEvenements(c, t).empty(); ++c)
    ligne.push_back(TableTypesEvenements(c, t));
  return ligne;
}

// ---- the first start and the next ------------------------------------------------

TEST_F(Programme, TheFirstStartTakesTheGeneralIniFileOverAndTheNextReadsOnlyTheStore) {
  Ini("[Defaut]\r\nCouleur Fond=255\r\nParticule 1=de 1 0\r\nParticule 2=van\r\n"
      "[Evénements]\r\nBIRT=/CHIL/FATH/MOTH/\r\nFête=/MAIN/\r\n");
  Demarrer();
  EXPECT_EQ(legacy::InI1, vb::JoinPath(windows_, "telvora.ini"));
  EXPECT_EQ(CouleurFond, 255);
  EXPECT_EQ(Particules, (Textes{"", "de", "van"}));
  ASSERT_EQ(TableTypesEvenements.Derniere(), 2);
  EXPECT_EQ(LigneType(1), (Textes{"BIRT", "  CHIL", "  FATH", "  MOTH"}));
  EXPECT_EQ(LigneType(2), (Textes{"Fête", "  MAIN"}));
  Arreter();
  // What was taken over is in the store, on the disk.
  vb::ReloadSettingsStore();
  EXPECT_EQ(vb::GetSetting(kAppReglages, kSectionDefaut, "Couleur Fond"), "255");
  EXPECT_EQ(vb::GetAllSettings(kAppReglages, "Particule").size(), 2u);

  // The next start: the INI file has changed, the store is what counts.
  Ini("[Defaut]\r\nCouleur Fond=7\r\nParticule 1=zu\r\n[Evénements]\r\nCENS=/MAIN/\r\n");
  CouleurFond = 0;
  Particules = {""};
  Demarrer();
  EXPECT_EQ(CouleurFond, 255);
  EXPECT_EQ(Particules, (Textes{"", "de", "van"}));
  ASSERT_EQ(TableTypesEvenements.Derniere(), 2);
  EXPECT_EQ(LigneType(1)[0], "BIRT");
  EXPECT_EQ(fenetre_->Caption(), "Telvora 99");
}

// ---- New, Close and reopen ------------------------------------------------------

TEST_F(Programme, ANewTvdBaseMadeClosedAndReopenedThroughTheMenusKeepsItsBytes) {
  MDIForm1& f = Demarrer();
  // The bytes of a new base as the earlier layer makes them by itself, once
  // the program has started.
  CheminBase = Fichier("Temoin.tvd");
  CheminJournal = Chemin_Derive(CheminBase, "LOG");
  ASSERT_TRUE(Nouvelle_Base());
  Fermer_Base();
  const std::string temoin = ReadFile(CheminBase);
  CheminBase.clear();
  HistoriqueBases = {};
  messages_.ExpectSaveFile(Fichier("Famille.tvd"));
  f.Mnu("MnuNouveau").Choose();
  EXPECT_EQ(messages_.LastFileRequest().filter, "Généalogie (*.tvd) |*.tvd|");
  EXPECT_EQ(messages_.LastFileRequest().defaultExt, "tvd");
  ASSERT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, Fichier("Famille.tvd"));
  EXPECT_EQ(CheminJournal, Fichier("Famille.LOG"));
  EXPECT_EQ(CheminExport, Fichier("Famille.TVR"));
  EXPECT_EQ(NomBase, "Famille");
  f.Mnu("MnuFermer").Choose();
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_FALSE(vb::FileExists(Fichier("Famille.LOG")));

  // The earlier layout: its banner, its size in the header, the program's
  // sort order, its eleven keyword definitions from 3574 on; nothing else
  // than a base made alone.
  const std::string octets = ReadFile(Fichier("Famille.tvd"));
  EXPECT_EQ(octets.substr(0, 30), std::string("[Telvora Version 99.0]") + std::string(8, ' '));
  EXPECT_EQ(Decoder_Long(octets.substr(30, 4)), static_cast<int32_t>(octets.size()));
  EXPECT_EQ(octets[44], '1') << "persons sorted by year, then name";
  EXPECT_EQ(Decoder_EntierPositif(octets.substr(45, 2)), 11);
  EXPECT_EQ(Decoder_Long(octets.substr(200, 4)), 3574);
  EXPECT_EQ(octets.substr(3573, 5), "|BIRN");
  EXPECT_EQ(octets, temoin);

  // Reopened from the recent bases, then closed unchanged: the same bytes.
  ASSERT_TRUE(f.MnuHisto()(0).Visible());
  EXPECT_EQ(f.MnuHisto()(0).Tag(), Fichier("Famille.tvd"));
  f.MnuHisto_Click(0);
  ASSERT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, Fichier("Famille.tvd"));
  EXPECT_EQ(NumeroMaxPersonne, 0);
  f.Mnu("MnuFermer").Choose();
  EXPECT_EQ(ReadFile(Fichier("Famille.tvd")), octets);
  EXPECT_TRUE(messages_.MsgBoxPrompts().empty());
}

// ---- the demo base ----------------------------------------------------------------

// The demo base opens on person 1's family: the same boxes and texts in both
// editions, each on its own base file.
TEST_F(Programme, TheDemoBaseOpensOnTheFamilyOfPersonOneInBothEditions) {
  std::vector<std::pair<std::string, std::string>> cases[2];
  const Edition editions[] = {Edition::Telvora2001, Edition::Telvora99};
  for (int e = 0; e < 2; ++e) {
    Choisir(editions[e]);
    const std::string chemin = Fichier(e == 0 ? "Demo.tv2" : "Demo.tvd");
    Deriver_Chemins(chemin);
    ASSERT_TRUE(Nouvelle_Base());
    Remplir_BaseDemo();
    Fermer_Fichiers();
    HistoriqueBases = {};
    Demarrer(chemin);
    ASSERT_EQ(BaseOuverte, "1") << chemin;
    EXPECT_EQ(CheminBase, chemin);
    EXPECT_EQ(PersonneAffichee, 1);
    cases[e] = Cases();
    Arreter();
  }
  EXPECT_EQ(cases[0], cases[1]);
  ASSERT_FALSE(cases[1].empty());
  EXPECT_EQ(cases[1][0].first, "1");
  std::string textes;
  for (const auto& [tag, texte] : cases[1]) textes += texte + "|";
  // The person, his wife, their three children.
  for (const char* nom : {"Jean-Baptiste", "LEFEBVRE", "Louis", "Augustine", "Émile"})
    EXPECT_NE(textes.find(nom), std::string::npos) << nom << " in " << textes;
  EXPECT_TRUE(messages_.MsgBoxPrompts().empty());
}

}  // namespace
