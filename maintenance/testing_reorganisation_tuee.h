// Test support of the reorganisation's crash tests, for either edition: a
// child process reorganises the base and is killed (SIGKILL) at one write,
// flush, rename or deletion, every one in turn. Each time the base path must
// hold a base equal, byte for byte, to the one saved before the run or to
// the result of a run left to its end; never a mix, never nothing.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "base/base_file.h"
#include "base/record_layer.h"
#include "maintenance/reorganisation.h"
#include "platform/files.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace testing_support {

namespace reorganisation_tuee {

inline int g_points = 0;
inline int g_arret = 0;  // the point at which the process kills itself, 0 = never

inline void Compter() {
  if (++g_points == g_arret) ::kill(::getpid(), SIGKILL);
}

// Runs a reorganisation answering `reponse` in a child that kills itself at
// point `arret`; true when it was killed.
inline bool Enfant(int arret, int reponse) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!Ouvrir_Base()) ::_exit(3);
    ScriptedMessages messages;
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

}  // namespace reorganisation_tuee

// The whole check over the closed base CheminBase, with its backup `sav` and
// its merge candidate list `fus` (made here), answering `reponse`.
inline void Verifier_ReorganisationTuee(int reponse, const std::string& sav, const std::string& fus) {
  using namespace reorganisation_tuee;
  const std::string base = CheminBase;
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
    ScriptedMessages messages;
    messages.AllowAnyMsgBox(reponse);
    AvantEcritureDisque = Compter;
    ASSERT_TRUE(R_REORG::Reorganiser_Base());
    AvantEcritureDisque = nullptr;
  }
  FichierBase().Close();
  BaseOuverte.clear();
  const int points = g_points;
  ASSERT_GT(points, 30);
  ::testing::Test::RecordProperty("points", points);
  const std::string s1 = vb::ReadAll(base), fus1 = vb::ReadAll(fus);
  ASSERT_NE(s1, s0);
  ASSERT_NE(fus1, fus0);

  bool nouvelle = false;
  for (int k = 1; k <= points; ++k) {
    WriteFile(base, s0);
    WriteFile(fus, fus0);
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

}  // namespace testing_support
