#include "platform/jobs.h"

bool DemandeArret = false;

namespace vb {

void JobHost::Begin(const std::string& title) {
  title_ = title;
  line1_.clear();
  line2_.clear();
  visible_ = true;
  cancelEnabled_ = true;
  DemandeArret = false;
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

void JobHost::Changed() {
  if (view_) view_->JobChanged();
}

JobHost& Jobs() {
  static JobHost host;
  return host;
}

void DoEvents() { Jobs().Pump(); }

}  // namespace vb
