/*
 * Keeps the state of the execution frame and tells the view when it changes, while nested Job
 * scopes stack up on it. The outermost scope shows and hides the frame; inner ones borrow its
 * texts, which Enter saves and Leave gives back. A long job calls Ceder as it goes: that may run
 * the event pump, during which RequestStop can set DemandeArret, and the job learns of it from the
 * returned value.
 */
#include "platform/jobs.h"

#include <algorithm>
#include <chrono>

bool DemandeArret = false;

namespace vb {

void JobHost::Begin(const std::string& title) {
  title_ = title;
  line1_.clear();
  line2_.clear();
  visible_ = true;
  cancelEnabled_ = true;
  DemandeArret = false;
  yielded_ = false;
  Changed();
}

void JobHost::SetTitle(const std::string& t) { title_ = t; Changed(); }
void JobHost::SetLine1(const std::string& t) { line1_ = t; Changed(); }
void JobHost::SetLine2(const std::string& t) { line2_ = t; Changed(); }

void JobHost::End() {
  visible_ = false;
  Changed();
}

void JobHost::RequestStop() {
  if (cancelEnabled_) DemandeArret = true;
}

void JobHost::SetCancelEnabled(bool enabled) {
  cancelEnabled_ = enabled;
  Changed();
}

void JobHost::SetHourglass(bool busy) {
  bool before = Hourglass();
  hourglassDepth_ += busy ? 1 : -1;
  if (hourglassDepth_ < 0) hourglassDepth_ = 0;
  // Nested requests are counted, so depths 1, 2, 1, 0 reach the view as two calls, one on and one
  // off.
  if (view_ && before != Hourglass()) view_->HourglassChanged(Hourglass());
}

void JobHost::Pump() {
  if (!pump_) return;
  // The destructor lowers the depth even when pump_ throws; a count, not a flag, because a pumped
  // event may itself call Pump.
  struct Turn {
    int& depth;
    explicit Turn(int& d) : depth(d) { ++depth; }
    ~Turn() { --depth; }
  } turn(yieldDepth_);
  pump_();
}

void JobHost::Enter(const std::string& title, const void* owner) {
  scopes_.push_back({owner, title_, line1_, line2_});
  if (scopes_.size() == 1) {
    Begin(title);
  } else if (!title.empty()) {
    // A stage of the running job: its stop request stays.
    title_ = title;
    line1_.clear();
    line2_.clear();
    Changed();
  }
}

void JobHost::Leave(const void* owner) {
  auto it = std::find_if(scopes_.rbegin(), scopes_.rend(), [owner](const Scope& s) { return s.owner == owner; });
  if (it == scopes_.rend()) return;
  const Scope ended = *it;
  // A reverse iterator's base() is one past its element, hence std::next; `ended` is a copy
  // because the erase destroys the scope.
  scopes_.erase(std::next(it).base());
  if (!scopes_.empty()) {
    // The outer job's texts come back.
    title_ = ended.title;
    line1_ = ended.line1;
    line2_ = ended.line2;
    Changed();
    return;
  }
  cancelEnabled_ = true;
  End();
  if (afterJobs_) afterJobs_();
}

void JobHost::WindowGone(const void* window) {
  if (!window) return;
  for (const Scope& s : scopes_)
    if (s.owner == window) RequestStop();
}

Job::Job(const std::string& title, const void* owner) : owner_(owner) {
  // With no owner and no hook the job keeps a null owner, which WindowGone never matches.
  if (!owner_) {
    const auto& active = Jobs().ownerOfNewJobs_;
    if (active) owner_ = active();
  }
  Begin(title);
}

Job::~Job() {
  auto actions = std::move(atEnd_);
  atEnd_.clear();
  // An exception leaving a destructor would terminate the program, so each action has its own try
  // and the later ones still run.
  for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
      // The job's own error, if any, is the one the user sees.
    }
  }
  End();
}

void Job::Begin(const std::string& title) {
  if (running_) {
    if (!title.empty()) Jobs().SetTitle(title);
    return;
  }
  Jobs().Enter(title, owner_);
  running_ = true;
}

void Job::End() {
  if (!running_) return;
  running_ = false;
  Jobs().Leave(owner_);
}

bool JobHost::Ceder(bool forcer) {
  if (!visible_) return DemandeArret;
  auto maintenant = [this]() -> int64_t {
    using namespace std::chrono;
    return clock_ ? clock_() : duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  };
  // After a turn that ended at 1000, a call at 1049 does not pump and one at 1050 does.
  if (forcer || !yielded_ || maintenant() - lastYield_ >= kIntervalleCeder) {
    Pump();
    // Measured after the turn: a slow repaint does not make the next turn sooner.
    lastYield_ = maintenant();
    yielded_ = true;
  }
  return DemandeArret;
}

void JobHost::Changed() {
  if (view_) view_->JobChanged();
}

JobHost& Jobs() {
  static JobHost host;
  return host;
}

void DoEvents() { Jobs().Pump(); }

}  // namespace vb
