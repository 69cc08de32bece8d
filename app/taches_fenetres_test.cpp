// The long jobs that a window starts, each closed under it: the window, then
// the main window, are closed at the job's first yield and at a middle one.
// Nothing may crash (the sanitizers watch), the frame goes when the job
// ends, the main window refuses to close while it runs, and the base is
// still whole afterwards.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

#include "app/testing_programme.h"
#include "base/personne.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/messages.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "testing/test_folder.h"
#include "ui/charts/frm_parente_visu.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/maintenance/frm_fusion.h"
#include "ui/reports/frm_printer.h"
#include "ui/search/resultats.h"

namespace {

using testing_programme::Programme;

// Forty couples, each with two children who marry the next couple's: a base
// on which every job yields many times.
std::string Familles() {
  std::string g = "0 HEAD\r\n1 CHAR ANSI\r\n";
  const int couples = 40;
  const auto indi = [&](int n, const char* nom, const char* prenom, char sexe, int annee) {
    g += "0 @I" + std::to_string(n) + "@ INDI\r\n1 NAME " + prenom + " /" + nom + "/\r\n1 SEX " + sexe +
         "\r\n1 BIRT\r\n2 DATE " + std::to_string(annee) + "\r\n2 PLAC Dinan\r\n";
  };
  for (int c = 0; c < couples; ++c) {
    indi(4 * c + 1, "MARTIN", "Jean", 'M', 1800 + c);
    indi(4 * c + 2, "DURAND", "Marie", 'F', 1802 + c);
    indi(4 * c + 3, "MARTIN", "Luc", 'M', 1825 + c);
    indi(4 * c + 4, "MARTIN", "Lise", 'F', 1827 + c);
  }
  for (int c = 0; c < couples; ++c) {
    g += "0 @F" + std::to_string(c + 1) + "@ FAM\r\n1 HUSB @I" + std::to_string(4 * c + 1) + "@\r\n1 WIFE @I" +
         std::to_string(4 * c + 2) + "@\r\n1 CHIL @I" + std::to_string(4 * c + 3) + "@\r\n1 CHIL @I" +
         std::to_string(4 * c + 4) + "@\r\n1 MARR\r\n2 DATE " + std::to_string(1824 + c) + "\r\n";
  }
  return g + "0 TRLR\r\n";
}

// Answers as a user who goes on: OK, No to the offers to show a result, a
// file in the test folder for every save question, nothing to open.
class Utilisateur : public vb::MessageService {
 public:
  explicit Utilisateur(std::string dossier) : dossier_(std::move(dossier)), avant_(vb::SetMessageService(this)) {}
  ~Utilisateur() override { vb::SetMessageService(avant_); }
  Utilisateur(const Utilisateur&) = delete;
  Utilisateur& operator=(const Utilisateur&) = delete;

  int MsgBox(const std::string& prompt, int buttons, const std::string&) override {
    vus.push_back(prompt);
    switch (buttons & 7) {
      case vb::vbYesNo:
      case vb::vbYesNoCancel:
        return vb::vbNo;
      case vb::vbOKCancel:
        return vb::vbOK;
      default:
        return vb::vbOK;
    }
  }
  std::string InputBox(const std::string&, const std::string&, const std::string& defaut) override { return defaut; }
  std::string GetOpenFileName(const vb::FileDialogRequest&) override { return ""; }
  std::string GetSaveFileName(const vb::FileDialogRequest& d) override {
    return vb::JoinPath(dossier_, "sortie." + (d.defaultExt.empty() ? std::string("txt") : d.defaultExt));
  }
  std::string GetFolder(const std::string&, const std::string&) override { return ""; }
  bool ChooseColor(int32_t&, const std::string&) override { return false; }
  bool ChooseFont(vb::FontChoice&) override { return false; }

  std::vector<std::string> vus;

 private:
  std::string dossier_;
  vb::MessageService* avant_;
};

void Fermer(vb::Form& f) {
  QCloseEvent fermeture;
  QCoreApplication::sendEvent(f.window(), &fermeture);
}

struct Tache {
  const char* nom;
  const char* fenetre;  // the window the job belongs to; "" for the main window's
  std::function<void(Programme&)> lancer;
};

const std::vector<Tache>& Taches() {
  static const std::vector<Tache> taches = {
      {"statistiques", "FrmStats", [](Programme& p) { p.F().Mnu("MnuStatistiques").Choose(); }},
      {"anniversaires", "FrmAnniv", [](Programme& p) { p.F().Mnu("MnuAnniv").Choose(); }},
      {"contrôle", "FrmControle", [](Programme& p) { p.F().Mnu("MnuControle").Choose(); }},
      {"doublons", "FrmFusion",
       [](Programme&) {
         Ouvrir_FusionUnions(1, NumeroMaxMariage);
         auto* f = static_cast<FrmFusion*>(vb::FindForm("FrmFusion"));
         ASSERT_NE(f, nullptr);
         f->OptSeuil(0).SetValue(true);
       }},
      {"graphe paginé", "FrmParentéVisu",
       [](Programme&) {
         std::string ensemble;
         for (int32_t n = 1; n <= 8; ++n) ensemble += Coder_NumeroListe(n);
         recherche::Ouvrir_Arbre(ensemble, "D");
         auto* f = static_cast<FrmParentéVisu*>(vb::FindForm("FrmParentéVisu"));
         ASSERT_NE(f, nullptr);
         vb::ModalHook options("FrmPrinter", [](vb::Form& w) { static_cast<FrmPrinter&>(w).MnuValider.Choose(); });
         f->Toolbar1_ButtonMenuClick(f->Toolbar1.Buttons(3).Menu(1));
       }},
      {"site", "", [](Programme& p) { p.F().Mnu("MnuHTML").Choose(); }},
  };
  return taches;
}

class TachesFenetres : public ::testing::TestWithParam<size_t> {};

TEST_P(TachesFenetres, ClosingItsWindowThenTheMainWindowAtTheFirstAndAMiddleYield) {
  const Tache& t = Taches()[GetParam()];
  SCOPED_TRACE(t.nom);
  testing_support::TestFolder dossier;
  vb::SetStandInPrinters({{"PDF", vb::vbPRORPortrait, vb::vbPRPSA4}});
  testing_support::WriteFile(dossier.File("Familles.ged"), Familles());
  {
    Utilisateur utilisateur(dossier.Path());
    Programme importe(Edition::Telvora2001, dossier.File("Familles.ged"));
    ASSERT_EQ(NbPersonnesTriees, 160);
  }
  const std::string base = dossier.File("Familles.tv2");
  // Every yield turns the event loop; the first pass counts them.
  int64_t horloge = 0;
  vb::Jobs().SetClock([&] { return horloge += 100; });
  int tours = 0, fermerAu = 0;
  bool refusee = false;
  std::function<void()> fermer;
  vb::Jobs().SetEventPump([&] {
    // The yields of the job, not the event-loop turns of the commands
    // around it.
    if (vb::Jobs().Running() && ++tours == fermerAu && fermer) fermer();
    QCoreApplication::processEvents();
  });
  int total = 0;
  {
    Utilisateur utilisateur(dossier.Path());
    Programme p(Edition::Telvora2001, base);
    t.lancer(p);
    total = tours;
  }
  ASSERT_GT(total, 0) << "the job never yielded";
  for (const int k : {1, (total + 1) / 2}) {
    SCOPED_TRACE(k);
    Utilisateur utilisateur(dossier.Path());
    Programme p(Edition::Telvora2001, base);
    tours = 0;
    fermerAu = k;
    refusee = false;
    fermer = [&] {
      if (*t.fenetre)
        if (vb::Form* f = vb::FindForm(t.fenetre)) Fermer(*f);
      const size_t avant = utilisateur.vus.size();
      Fermer(p.F());
      // The main window stays while the job runs.
      refusee = p.F().Loaded() && utilisateur.vus.size() > avant &&
                utilisateur.vus.back().find(Lire_Message(503)) != std::string::npos;
    };
    t.lancer(p);
    fermer = nullptr;
    vb::CollectUnloaded();
    EXPECT_TRUE(refusee);
    EXPECT_FALSE(vb::Jobs().Visible());
    EXPECT_FALSE(vb::Jobs().Running());
    EXPECT_FALSE(p.F().CdrExecution.Visible());
    // The base is whole: every person can be read.
    EXPECT_EQ(NbPersonnesTriees, 160);
    for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) EXPECT_FALSE(Lire_Nom(n).empty()) << n;
    // The main window closes once the job is over.
    EXPECT_TRUE(p.F().Loaded());
  }
  DemandeArret = false;
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().SetClock(nullptr);
  vb::SetStandInPrinters({});
}

INSTANTIATE_TEST_SUITE_P(Toutes, TachesFenetres, ::testing::Range<size_t>(0, 6),
                         [](const ::testing::TestParamInfo<size_t>& i) { return "T" + std::to_string(i.param); });

}  // namespace
