// Long jobs: the state of the main window's execution frame (title, two
// progress lines, shown or not, the stop request), DoEvents and the
// hourglass. Non-window code reports here; the main window displays it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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
  void Changed();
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

// Shows the hourglass for as long as it lives.
class Hourglass {
 public:
  Hourglass() { Jobs().SetHourglass(true); }
  ~Hourglass() { Jobs().SetHourglass(false); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace vb
