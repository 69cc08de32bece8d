// A child process reorganises an earlier-edition base and is killed
// (SIGKILL) at one write, flush, rename or deletion, every one in turn. Each
// time the base path must hold a base equal, byte for byte, to the one saved
// before the run or to the result of a run left to its end; never a mix,
// never nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "legacy/testing_reorg_tvd.h"
#include "platform/messages.h"
#include "testing/scripted_messages.h"

namespace {

int g_points = 0;
int g_arret = 0;  // the point at which the process kills itself, 0 = never

void Compter() {
  if (++g_points == g_arret) ::kill(::getpid(), SIGKILL);
}

class ReorganisationTvdTuee : public testing_support::BaseReorgTvd, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    BaseReorgTvd::SetUp();
    // Small gatherings: the copy goes to the disk in many writes.
    R_REORG::TamponReorg = 2048;
  }
  // A few hundred persons with parents, unions, links, events, documents
  // and an index; some left out of the order (deleted), a union without
  // husband, deleted documents and events.
  void Construire() {
    std::vector<int32_t> ordre;
    for (int32_t k = 1; k <= 300; ++k) {
      const int32_t pere = k > 20 ? k - 20 : 0;
      const int32_t p = Personne("NOM" + std::to_string(k % 37) + ";P" + std::to_string(k) + ";;;", k % 2 ? "H" : "F",
                                 std::to_string(1800 + k % 90), pere % 2 ? pere : 0);
      Ecrire_TextePersonne(p, "|NOM" + std::to_string(k % 37) + "\r\nnotes " + std::to_string(k));
      if (k % 11 != 0) ordre.push_back(p);
    }
    for (int32_t k = 1; k + 1 <= 300; k += 4) Union(k, k + 1, "1850", k % 8 ? "" : "12/3 @BREST");
    Union(0, 4, "1900");
    for (int32_t k = 3; k <= 300; k += 9) Maj_LiensPersonne(k, k + 2 <= 300 ? k + 2 : 1, "GODP", "A");
    for (int32_t v = 1; v <= 30; ++v) {
      Evenement(v, 20000 + v * 13 % 17, "BIRT", "Evt" + std::to_string(v));
      Maj_LiensEvenement(v, v * 7, "A");
      Maj_EvenementsPersonne(v * 7, v, v % 3 ? "CHIL" : "", "A");
    }
    for (int32_t d = 1; d <= 12; ++d) {
      Document(d, "Doc" + std::to_string(d), d % 2 ? "JPG" : "");
      Maj_DocumentsPersonne(d * 5, d, "A");
    }
    Ecrire_Document(4, "");
    TriDocuments.clear();
    for (int32_t d = 12; d >= 1; --d)
      if (d != 4) TriDocuments += Coder_NumeroListe(d);
    NombreDocuments = 11;
    TriEvenements.clear();
    for (int32_t v = 30; v >= 1; --v)
      if (v != 9) TriEvenements += Coder_NumeroListe(v);
    NombreEvenements = 29;
    Ordre(ordre);
    Indexer();
    Fermer_Base();
  }
};

// Runs a reorganisation answering `reponse` in a child that kills itself at
// point `arret`; true when it was killed.
bool Enfant(int arret, int reponse) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!Ouvrir_Base()) ::_exit(3);
    testing_support::ScriptedMessages messages;
    messages.AllowAnyMsgBox(reponse);
    g_points = 0;
    g_arret = arret;
    AvantEcritureDisque = Compter;
    const bool fait = R_REORG::Reorganiser_Base();
    ::_exit(fait ? 0 : 4);
  }
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  if (WIFEXITED(statut)) {
    EXPECT_EQ(WEXITSTATUS(statut), 0);
  }
  return WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL;
}

TEST_P(ReorganisationTvdTuee, TheBasePathHoldsTheOldBaseOrTheNewOneWhole) {
  const int reponse = GetParam();
  Construire();
  const std::string base = CheminBase;
  const std::string sav = dossier.File("Essai.SAV"), fus = dossier.File("Essai.FUS");
  const std::string fus0 = " 5\r\n 11\r\n 300\r\n 1\r\n";
  vb::AtomicReplace(fus, fus0);
  // The base as each child finds it: opened and saved once, as the run's
  // question does.
  ASSERT_TRUE(Ouvrir_Base());
  Fermer_Base();
  const std::string s0 = vb::ReadAll(base);

  // The whole run once, in this process, counting its points.
  g_points = 0;
  g_arret = 0;
  ASSERT_TRUE(Ouvrir_Base());
  {
    testing_support::ScriptedMessages messages;
    messages.AllowAnyMsgBox(reponse);
    AvantEcritureDisque = Compter;
    ASSERT_TRUE(R_REORG::Reorganiser_Base());
    AvantEcritureDisque = nullptr;
  }
  FichierBase().Close();
  BaseOuverte.clear();
  const int points = g_points;
  ASSERT_GT(points, 30);
  RecordProperty("points", points);
  const std::string s1 = vb::ReadAll(base), fus1 = vb::ReadAll(fus);
  ASSERT_NE(s1, s0);
  ASSERT_NE(fus1, fus0);

  bool nouvelle = false;
  for (int k = 1; k <= points; ++k) {
    testing_support::WriteFile(base, s0);
    testing_support::WriteFile(fus, fus0);
    if (vb::FileExists(sav)) vb::Kill(sav);
    // A work file left by the previous child stays: the next run must not mind it.
    ASSERT_TRUE(Enfant(k, reponse)) << "point " << k;
    ASSERT_TRUE(vb::FileExists(base)) << "point " << k;
    EXPECT_FALSE(vb::FileExists(CheminJournal)) << "point " << k;
    const std::string s = vb::ReadAll(base);
    const bool avant = s == s0, apres = s == s1;
    ASSERT_TRUE(avant || apres) << "point " << k << " of " << points;
    if (apres) nouvelle = true;
    if (vb::FileExists(sav)) {
      EXPECT_EQ(vb::ReadAll(sav), s0) << "point " << k;
    }
    const std::string f = vb::ReadAll(fus);
    EXPECT_TRUE(f == fus0 || f == fus1) << "point " << k;
    if (f == fus1) {
      EXPECT_TRUE(apres) << "point " << k;
    }
    // Killed at a point of the run, the old base opens.
    if (avant) {
      ASSERT_TRUE(Ouvrir_Base()) << "point " << k;
      FichierBase().Close();
      BaseOuverte.clear();
    }
  }
  EXPECT_TRUE(nouvelle);
}

INSTANTIATE_TEST_SUITE_P(Reponses, ReorganisationTvdTuee, ::testing::Values(vb::vbNo, vb::vbYes));

}  // namespace
