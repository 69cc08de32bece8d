#include "platform/jobs.h"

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
  if (view_ && before != Hourglass()) view_->HourglassChanged(Hourglass());
}

void JobHost::Pump() {
  if (pump_) pump_();
}

bool JobHost::Ceder(bool forcer) {
  if (!visible_) return DemandeArret;
  auto maintenant = [this]() -> int64_t {
    using namespace std::chrono;
    return clock_ ? clock_() : duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  };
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
