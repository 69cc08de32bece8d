// A child process changes persons and marriages and saves; it is killed (SIGKILL) at one
// write, flush or deletion of the base file or its journal, every one in
// turn. Each time, the base must reopen equal to one of its saves, byte for
// byte: the one before, or the new one once it is complete.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/keywords.h"
#include "base/marriages.h"
#include "base/testing_base.h"

using testing_support::BaseDeTest;

namespace {

int g_points = 0;
int g_arret = 0;  // the point at which the process kills itself, 0 = never

void Compter() {
  if (++g_points == g_arret) ::kill(::getpid(), SIGKILL);
}

void Ecrire_Version(int32_t n, int version) {
  Ecrire_Sexe(n, (n + version) % 2 ? "H" : "F");
  Ecrire_Pere(n, n > 1 ? n - 1 : 0);
  Ecrire_Mere(n, version * 100000 + n);
  Ecrire_AnneeNaissance(n, std::to_string(1000 + (7 * n + version) % 1000));
  Ecrire_AnneeDeces(n, version % 2 ? "ca18" : "");
  // Marriages 1 to 500 change with the persons of the same number.
  if (n <= 500) {
    Ecrire_Epoux(n, n);
    Ecrire_Epouse(n, version * 100000 + n);
    Ecrire_AnneeDebutMariage(n, std::to_string(1000 + (3 * n + version) % 1000));
  }
}

// The saved base: persons 1 to 2400 and 2501 to 2600; block 25 never written.
void Construire_Sauvegarde() {
  for (int32_t n = 1; n <= 2600; ++n) {
    BaseDeTest::Nouvelle_Personne();
    if (n <= 500) ++NumeroMaxMariage;
    if (n <= 2400 || n > 2500) Ecrire_Version(n, 0);
  }
}

// What a session does before its save. The first rewrites persons of 22
// blocks (more than the cache holds, so dirty blocks are written back before
// the save), fills the hole of block 25 and adds block 27 (the person map
// grows and is appended). The second rewrites three blocks and fills the
// hole: the person map keeps its length and is rewritten in place.
void Modifier_Beaucoup() {
  for (int32_t b = 1; b <= 22; ++b) Ecrire_Version(100 * (b - 1) + 5, 1);
  Ecrire_Version(2450, 1);
  for (int32_t n = 2601; n <= 2700; ++n) {
    BaseDeTest::Nouvelle_Personne();
    Ecrire_Version(n, 1);
  }
}

void Modifier_Peu() {
  for (int32_t b : {1, 12, 26}) Ecrire_Version(100 * (b - 1) + 7, 2);
  Ecrire_Version(2401, 2);
}

// The base as the program reads it: header, directory, definitions, every record.
std::string Etat() {
  std::string s = Lire_Base(1, kTailleEntete) + RepertoireMotsCles;
  for (int16_t i = 1; i <= NombreMotsCles; ++i) s += Lire_Indice(i) + "#";
  for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) s += Personne::Lire_Fiche(n);
  for (int32_t m = 1; m <= NumeroMaxMariage; ++m) s += Mariage::Lire_Fiche(m);
  return s;
}

std::string Etat_Ouverte() {
  EXPECT_TRUE(Ouvrir_Base());
  std::string e = Etat();
  FichierBase().Close();
  BaseOuverte.clear();
  return e;
}

// Runs `travail` in a child process that kills itself at point `arret`;
// true when it was killed.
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

class Fiabilite : public ::testing::TestWithParam<void (*)()> {};

TEST_P(Fiabilite, ASaveKilledAnywhereLeavesTheLastSave) {
  void (*Modifier)() = GetParam();
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  Construire_Sauvegarde();
  Fermer_Base();
  const std::string s0 = base.Octets();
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
  ASSERT_GT(points, 20);
  const std::string etat1 = Etat();
  FichierBase().Close();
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
    // The replay itself may be stopped too: the next open starts it again.
    if (vb::FileExists(CheminJournal) && k % 7 == 0) Enfant(2, [] { Ouvrir_Base(); });
    std::string etat = Etat_Ouverte();
    bool avant = etat == etat0, apres = etat == etat1;
    ASSERT_TRUE(avant || apres) << "point " << k << " of " << points;
    if (apres) ++nouvelles;
    // Once the new save is complete, it stays.
    if (nouvelles) {
      EXPECT_TRUE(apres) << "point " << k;
    }
    EXPECT_FALSE(vb::FileExists(CheminJournal));
  }
  // The new save holds only once its journal is gone, that is, when the
  // session ran to its end.
  EXPECT_EQ(nouvelles, 1);
}

INSTANTIATE_TEST_SUITE_P(Sessions, Fiabilite, ::testing::Values(&Modifier_Beaucoup, &Modifier_Peu));

}  // namespace
