// Long jobs: the state of the main window's execution frame (title, two
// progress lines, shown or not, the stop request), DoEvents and the
// hourglass. Non-window code reports here; the main window displays it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The program-wide stop request: set when the user presses the execution
// frame's cancel button during a long job.
extern bool DemandeArret;

namespace vb {

class JobView {
 public:
  virtual ~JobView() = default;
  // Called after any change of the frame's state; the view repaints at once.
  virtual void JobChanged() = 0;
  virtual void HourglassChanged(bool busy) = 0;
};

class JobHost {
 public:
  // Shows the frame with a title; clears both lines and the stop request.
  void Begin(const std::string& title);
  void SetTitle(const std::string& title);
  void SetLine1(const std::string& text);
  void SetLine2(const std::string& text);
  // Hides the frame.
  void End();
  bool Visible() const { return visible_; }
  const std::string& Title() const { return title_; }
  const std::string& Line1() const { return line1_; }
  const std::string& Line2() const { return line2_; }

  // The cancel button; a job that cannot be stopped makes it unavailable
  // for its run (Begin makes it available again).
  void RequestStop();
  void SetCancelEnabled(bool enabled);
  bool CancelEnabled() const { return cancelEnabled_; }

  void SetHourglass(bool busy);
  bool Hourglass() const { return hourglassDepth_ > 0; }

  // True while a Job scope is alive (the frame may be shown by hand in tests).
  bool Running() const { return !scopes_.empty(); }
  // True while a yield hands control to the event loop.
  bool Yielding() const { return yieldDepth_ > 0; }
  // A window is going away: a running job that belongs to it is asked to
  // stop, as if the user had pressed the cancel button.
  void WindowGone(const void* window);
  // The window a new job belongs to when its scope names none (the window
  // that is active when it begins); set by the windows layer.
  void SetOwnerOfNewJobs(std::function<const void*()> owner) { ownerOfNewJobs_ = std::move(owner); }
  // Called when the outermost job has ended (the windows layer runs the
  // deletions it had to put off).
  void SetAfterJobs(std::function<void()> hook) { afterJobs_ = std::move(hook); }

  void SetView(JobView* view) { view_ = view; }
  // What DoEvents runs: the event loop in the program, a test's hook in tests.
  void SetEventPump(std::function<void()> pump) { pump_ = std::move(pump); }
  void Pump();

  // The yield of long jobs, one for the program: while the frame is visible,
  // DoEvents at most once every kIntervalleCeder ms (at once when `forcer`);
  // nothing while it is hidden. Returns DemandeArret. A job calls it at every
  // step; Begin makes the next call yield.
  static constexpr int64_t kIntervalleCeder = 50;
  bool Ceder(bool forcer = false);
  // The millisecond clock Ceder reads: a steady clock in the program, a
  // test's hook in tests (nullptr puts the steady clock back).
  void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

 private:
  friend class Job;
  void Enter(const std::string& title, const void* owner);
  void Leave(const void* owner);
  void Changed();
  // The running Job scopes, outermost first: their windows, and the frame's
  // texts each found when it began (given back when it ends).
  struct Scope {
    const void* owner;
    std::string title, line1, line2;
  };
  std::vector<Scope> scopes_;
  int yieldDepth_ = 0;
  std::function<const void*()> ownerOfNewJobs_;
  std::function<void()> afterJobs_;
  std::string title_, line1_, line2_;
  bool visible_ = false;
  bool cancelEnabled_ = true;
  int hourglassDepth_ = 0;
  JobView* view_ = nullptr;
  std::function<void()> pump_;
  std::function<int64_t()> clock_;
  int64_t lastYield_ = 0;
  bool yielded_ = false;  // since Begin
};

JobHost& Jobs();

// Hands control to the event loop once (the run time's DoEvents).
void DoEvents();
// Jobs().Ceder(forcer): what a long job calls at every step.
inline bool Ceder(bool forcer = false) { return Jobs().Ceder(forcer); }

// A long job, as a scope: the frame is shown when it begins and hidden, with
// the cancel button made available again, however the job leaves (its end,
// a stop, an exception). A job begun inside another one shares its frame:
// it gives the frame its title (an empty title keeps the frame as it is)
// and its lines until it ends, and the frame stays up until the outer job
// ends. `owner` is the window the job belongs to (by default
// the window active when it begins): when that window is unloaded during
// the job, the job is asked to stop.
class Job {
 public:
  explicit Job(const std::string& title, const void* owner = nullptr);
  ~Job();
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  // Ends the job before the scope does (a question between two stages);
  // Begin starts it again. Both may be called more than once.
  void End();
  void Begin(const std::string& title);
  bool Running() const { return running_; }
  // Runs when the scope ends, however it ends, the last one given first
  // (removing the job's work files, restoring the printer); an error it
  // raises is not shown, so that the job's own error is shown once.
  void AtEnd(std::function<void()> action) { atEnd_.push_back(std::move(action)); }

 private:
  const void* owner_;
  bool running_ = false;
  std::vector<std::function<void()>> atEnd_;
};

// Shows the hourglass for as long as it lives.
class Hourglass {
 public:
  Hourglass() { Jobs().SetHourglass(true); }
  ~Hourglass() { Jobs().SetHourglass(false); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace vb
