// A child process changes persons and unions of an earlier-edition base and
// saves; it is killed (SIGKILL) at one write, flush or deletion of the base
// file or its journal, every one in turn. Each time the base must reopen
// equal to one of its saves, byte for byte: the one before, or the new one
// once it is complete.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "base/base_file.h"
#include "common/edition.h"
#include "base/journal.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "legacy/base_tvd.h"
#include "legacy/record_layer_tvd.h"
#include "platform/files.h"
#include "testing/test_folder.h"

namespace {

int g_points = 0;
int g_arret = 0;  // the point at which the process kills itself, 0 = never

void Compter() {
  if (++g_points == g_arret) ::kill(::getpid(), SIGKILL);
}

void Ecrire_Version(int32_t n, int version, bool identite = true) {
  Ecrire_Sexe(n, (n + version) % 2 ? "H" : "F");
  Ecrire_Pere(n, n > 1 ? n - 1 : 0);
  Ecrire_Mere(n, n > 2 ? (n * 7 + version) % (n - 1) + 1 : 0);
  Ecrire_AnneeNaissance(n, std::to_string(1000 + (7 * n + version) % 1000));
  Ecrire_AnneeDeces(n, version % 2 ? "ca18" : "");
  if (n % 50 == 0 || (version != 0 && identite)) Ecrire_Identite(n, "NOM" + std::to_string(n) + ";V" + std::to_string(version) + ";;;");
  // Unions 1 to 500 change with the persons of the same number.
  if (n <= 500) {
    Ecrire_Epoux(n, n);
    Ecrire_Epouse(n, n + 1);
    Ecrire_AnneeDebutMariage(n, std::to_string(1000 + (3 * n + version) % 1000));
  }
}

int32_t Nouvelle_Personne() {
  ++NbPersonnesTriees;
  const int32_t ancien = NumeroMaxPersonne++;
  Maj_DebordementPersonnes(ancien);
  return NumeroMaxPersonne;
}

// The saved base: persons 1 to 2400 and 2501 to 2600 (block 3 half
// written).
void Construire_Sauvegarde() {
  for (int32_t n = 1; n <= 2600; ++n) {
    Nouvelle_Personne();
    if (n <= 500) ++NumeroMaxMariage;
    if (n <= 2400 || n > 2500) Ecrire_Version(n, 0);
  }
}

// The first session rewrites persons of the three blocks in turn (more than
// a column's two slots: blocks go back to the file before the save), and
// adds persons up to block 4, with a few new texts; the second rewrites two
// persons.
void Modifier_Beaucoup() {
  for (int32_t n : {5, 1005, 2005, 7, 1500, 2450}) Ecrire_Version(n, 1);
  for (int32_t n = 2601; n <= 3020; ++n) {
    Nouvelle_Personne();
    Ecrire_Version(n, 1, n % 100 == 0);
  }
}

void Modifier_Peu() {
  for (int32_t n : {9, 2401}) Ecrire_Version(n, 2);
}

// The base as the program reads it: header, directory, definitions, every
// person's and union's fields.
std::string Etat() {
  std::string s = Lire_Base(1, 200) + RepertoireMotsCles;
  for (int16_t i = 1; i <= NombreMotsCles; ++i) s += Lire_Indice(i) + "#";
  for (int32_t n = 1; n <= NumeroMaxPersonne; ++n)
    s += Lire_Sexe(n) + std::to_string(Lire_Pere(n)) + "," + std::to_string(Lire_Mere(n)) + Lire_AnneeNaissance(n) +
         Lire_AnneeDeces(n) + Lire_Nom(n) + Lire_Prenom(n) + "|";
  for (int32_t m = 1; m <= NumeroMaxMariage; ++m)
    s += std::to_string(Lire_Epoux(m)) + "," + std::to_string(Lire_Epouse(m)) + Lire_AnneeDebutMariage(m) + "|";
  return s;
}

std::string Etat_Ouverte() {
  EXPECT_TRUE(Ouvrir_Base());
  std::string e = Etat();
  FichierBase().Close();
  BaseOuverte.clear();
  return e;
}

template <typename F>
bool Enfant(int arret, F travail) {
  pid_t pid = ::fork();
  if (pid == 0) {
    g_points = 0;
    g_arret = arret;
    AvantEcritureDisque = Compter;
    travail();
    ::_exit(0);
  }
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  if (WIFEXITED(statut)) {
    EXPECT_EQ(WEXITSTATUS(statut), 0);
  }
  return WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL;
}

bool Commence_Par(const std::string& f, const std::string& debut) { return f.compare(0, debut.size(), debut) == 0; }

class FiabiliteTvd : public ::testing::TestWithParam<void (*)()> {};

TEST_P(FiabiliteTvd, ASaveKilledAnywhereLeavesTheLastSave) {
  void (*Modifier)() = GetParam();
  testing_support::TestFolder dossier;
  RecordLayer* avant = InstallRecordLayer(&legacy::Tvd_RecordLayer());
  Choisir_Edition(Edition::Telvora99);
  HistoriqueBases = {};
  CheminBase = dossier.File("Essai.tvd");
  CheminJournal = legacy::Chemin_Journal(CheminBase);
  ASSERT_TRUE(Nouvelle_Base());
  Construire_Sauvegarde();
  Fermer_Base();
  const std::string s0 = testing_support::ReadFile(CheminBase);
  const std::string etat0 = Etat_Ouverte();

  // The whole session once, counting its points.
  ASSERT_TRUE(Ouvrir_Base());
  g_points = 0;
  g_arret = 0;
  AvantEcritureDisque = Compter;
  Modifier();
  ASSERT_TRUE(Enregistrer_Base());
  AvantEcritureDisque = nullptr;
  const int points = g_points;
  ASSERT_GT(points, 10);
  const std::string etat1 = Etat();
  FichierBase().Close();
  const std::string s1 = testing_support::ReadFile(CheminBase);
  ASSERT_NE(etat1, etat0);

  int nouvelles = 0;
  for (int k = 1; k <= points + 1; ++k) {
    testing_support::WriteFile(CheminBase, s0);
    if (vb::FileExists(CheminJournal)) vb::Kill(CheminJournal);
    bool tue = Enfant(k, [Modifier] {
      if (!Ouvrir_Base()) ::_exit(3);
      Modifier();
      if (!Enregistrer_Base()) ::_exit(4);
    });
    ASSERT_EQ(tue, k <= points) << "point " << k;
    if (vb::FileExists(CheminJournal) && k % 5 == 0) Enfant(2, [] { Ouvrir_Base(); });
    std::string etat = Etat_Ouverte();
    const std::string f = testing_support::ReadFile(CheminBase);
    bool avantSave = etat == etat0 && Commence_Par(f, s0);
    bool apres = etat == etat1 && Commence_Par(f, s1);
    ASSERT_TRUE(avantSave || apres) << "point " << k << " of " << points;
    if (apres) ++nouvelles;
    if (nouvelles) {
      EXPECT_TRUE(apres) << "point " << k;
    }
    EXPECT_FALSE(vb::FileExists(CheminJournal));
  }
  EXPECT_EQ(nouvelles, 1);
  InstallRecordLayer(avant);
  Choisir_Edition(Edition::Telvora2001);
}

// Named, not numbered by their addresses, which change from one run to the next.
INSTANTIATE_TEST_SUITE_P(Sessions, FiabiliteTvd, ::testing::Values(&Modifier_Beaucoup, &Modifier_Peu),
                         [](const ::testing::TestParamInfo<FiabiliteTvd::ParamType>& info) {
                           return std::string(info.param == &Modifier_Beaucoup ? "Beaucoup" : "Peu");
                         });

}  // namespace
