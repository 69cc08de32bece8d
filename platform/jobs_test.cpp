#include "platform/jobs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct RecordingView : vb::JobView {
  std::vector<std::string> seen;
  std::vector<bool> hourglass;
  void JobChanged() override {
    seen.push_back((vb::Jobs().Visible() ? "+" : "-") + vb::Jobs().Title() + "|" + vb::Jobs().Line1() + "|" + vb::Jobs().Line2());
  }
  void HourglassChanged(bool busy) override { hourglass.push_back(busy); }
};

TEST(JobHost, FrameStateAndStopRequest) {
  RecordingView view;
  vb::Jobs().SetView(&view);
  DemandeArret = true;
  vb::Jobs().Begin("Tri");
  EXPECT_FALSE(DemandeArret);  // a new job starts without a stop request
  vb::Jobs().SetLine1("Personnes");
  int pumped = 0;
  vb::Jobs().SetEventPump([&] {
    if (++pumped == 3) vb::Jobs().RequestStop();
  });
  int done = 0;
  while (!DemandeArret && done < 100) {
    ++done;
    vb::DoEvents();
  }
  EXPECT_EQ(done, 3);
  vb::Jobs().End();
  EXPECT_EQ(view.seen, (std::vector<std::string>{"+Tri||", "+Tri|Personnes|", "-Tri|Personnes|"}));
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().SetView(nullptr);
}

TEST(JobHost, NestedHourglass) {
  RecordingView view;
  vb::Jobs().SetView(&view);
  {
    vb::Hourglass a;
    vb::Hourglass b;
    EXPECT_TRUE(vb::Jobs().Hourglass());
  }
  EXPECT_FALSE(vb::Jobs().Hourglass());
  EXPECT_EQ(view.hourglass, (std::vector<bool>{true, false}));
  vb::Jobs().SetView(nullptr);
}

}  // namespace

TEST(JobHost, AJobThatCannotStopMakesTheCancelButtonUnavailableForItsRun) {
  vb::Jobs().Begin("Import");
  vb::Jobs().SetCancelEnabled(false);
  vb::Jobs().RequestStop();
  EXPECT_FALSE(DemandeArret);
  EXPECT_FALSE(vb::Jobs().CancelEnabled());
  vb::Jobs().End();
  vb::Jobs().Begin("Tri");
  EXPECT_TRUE(vb::Jobs().CancelEnabled());
  vb::Jobs().RequestStop();
  EXPECT_TRUE(DemandeArret);
  vb::Jobs().End();
}

TEST(JobHost, LongJobsYieldByTheClockAndOnlyWhileTheFrameIsShown) {
  int64_t maintenant = 1000;
  int tours = 0;
  vb::Jobs().SetClock([&] { return maintenant; });
  vb::Jobs().SetEventPump([&] { ++tours; });
  vb::Jobs().End();
  DemandeArret = false;
  EXPECT_FALSE(vb::Ceder(true));  // no frame: no turn, even when forced
  EXPECT_EQ(tours, 0);

  vb::Jobs().Begin("Recherche");
  struct Pas {
    int64_t avance;  // ms since the previous step
    bool forcer;
    int tours;       // turns so far
  } pas[] = {{0, false, 1},  // the first step after Begin
             {10, false, 1}, {39, false, 1}, {1, false, 2},  // 50 ms after the last turn
             {0, true, 3},   {49, false, 3}, {1, false, 4}};
  for (const Pas& p : pas) {
    maintenant += p.avance;
    vb::Ceder(p.forcer);
    EXPECT_EQ(tours, p.tours) << maintenant;
  }
  vb::Jobs().SetEventPump([&] { vb::Jobs().RequestStop(); });
  EXPECT_TRUE(vb::Ceder(true));
  vb::Jobs().Begin("Recherche");  // a new job: the next step yields at once
  EXPECT_FALSE(DemandeArret);
  vb::Jobs().SetEventPump([&] { ++tours; });
  vb::Ceder();
  EXPECT_EQ(tours, 5);
  vb::Jobs().End();
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().SetClock(nullptr);
}

namespace {

struct Fenetre {};  // stands for a window that owns a job

}  // namespace

TEST(Job, TheFrameGoesHoweverTheJobLeavesAndTheCancelButtonComesBack) {
  struct Panne {};
  try {
    vb::Job travail("Impression");
    EXPECT_TRUE(vb::Jobs().Visible());
    EXPECT_TRUE(vb::Jobs().Running());
    vb::Jobs().SetCancelEnabled(false);
    throw Panne{};
  } catch (const Panne&) {
  }
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(vb::Jobs().Running());
  EXPECT_TRUE(vb::Jobs().CancelEnabled());
  // Ended early, then begun again for a second stage, it ends once.
  {
    vb::Job travail("Import");
    travail.End();
    EXPECT_FALSE(vb::Jobs().Visible());
    travail.Begin("Index");
    EXPECT_EQ(vb::Jobs().Title(), "Index");
  }
  EXPECT_FALSE(vb::Jobs().Running());
}

TEST(Job, AJobInsideAnotherIsAStageOfItsFrame) {
  RecordingView view;
  vb::Jobs().SetView(&view);
  {
    vb::Job rapport("Rapport");
    vb::Jobs().SetLine1("Martin");
    DemandeArret = true;  // pressed during the first stage
    {
      vb::Job tri("Tri de la base");
      EXPECT_TRUE(DemandeArret);  // a stage keeps the stop request
      EXPECT_EQ(vb::Jobs().Title(), "Tri de la base");
      vb::Jobs().SetLine2("3/10");
      {
        vb::Job index{std::string()};  // no title: the frame stays as it is
        EXPECT_EQ(vb::Jobs().Title(), "Tri de la base");
        EXPECT_EQ(vb::Jobs().Line2(), "3/10");
      }
    }
    // The stage over, the frame is the report's again, still shown.
    EXPECT_TRUE(vb::Jobs().Visible());
    EXPECT_EQ(vb::Jobs().Title(), "Rapport");
    EXPECT_EQ(vb::Jobs().Line1(), "Martin");
  }
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(view.seen.back().front(), '-');
  vb::Jobs().SetView(nullptr);
  DemandeArret = false;
}

TEST(Job, ItsEndActionsRunOnceLastFirstAndTheirErrorsDoNotHideTheJobs) {
  std::vector<int> ordre;
  struct Panne {};
  bool vue = false;
  try {
    vb::Job travail("Export");
    travail.AtEnd([&] { ordre.push_back(1); });
    travail.AtEnd([&] {
      ordre.push_back(2);
      throw std::runtime_error("fichier");
    });
    throw Panne{};
  } catch (const Panne&) {
    vue = true;
  }
  EXPECT_TRUE(vue);
  EXPECT_EQ(ordre, (std::vector<int>{2, 1}));
  EXPECT_FALSE(vb::Jobs().Running());
}

TEST(Job, TheWindowOfAJobGoingAwayStopsItAndNoOtherWindowDoes) {
  Fenetre sienne, autre;
  int sansFenetre = 0;
  vb::Jobs().SetOwnerOfNewJobs([&]() -> const void* {
    ++sansFenetre;
    return &sienne;
  });
  {
    vb::Job travail("Recherche", &sienne);
    EXPECT_EQ(sansFenetre, 0);  // named: the active window is not asked
    vb::Jobs().WindowGone(&autre);
    EXPECT_FALSE(DemandeArret);
    vb::Jobs().WindowGone(&sienne);
    EXPECT_TRUE(DemandeArret);
  }
  {
    vb::Job travail("Statistiques");  // the active window's
    EXPECT_EQ(sansFenetre, 1);
    vb::Jobs().SetCancelEnabled(false);
    vb::Jobs().WindowGone(&sienne);
    EXPECT_FALSE(DemandeArret);  // a job that cannot stop goes on
  }
  vb::Jobs().SetOwnerOfNewJobs(nullptr);
  // No job: a window going away asks nothing.
  vb::Jobs().WindowGone(&sienne);
  EXPECT_FALSE(DemandeArret);
}
