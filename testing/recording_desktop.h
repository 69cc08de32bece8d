// The desktop's opener of the tests: records the files it is asked to open
// and answers as told, installed in the place of the program's own while it
// lives.
#pragma once

#include <string>
#include <vector>

#include "platform/programs.h"

namespace testing_support {

class RecordingDesktop : public vb::DesktopService {
 public:
  RecordingDesktop() : previous_(vb::SetDesktopService(this)) {}
  ~RecordingDesktop() override { vb::SetDesktopService(previous_); }
  RecordingDesktop(const RecordingDesktop&) = delete;
  RecordingDesktop& operator=(const RecordingDesktop&) = delete;

  bool OpenFile(const std::string& path) override {
    opened.push_back(path);
    return succeeds;
  }

  std::vector<std::string> opened;  // every path asked for, in order
  bool succeeds = true;             // what OpenFile answers

 private:
  vb::DesktopService* previous_;
};

}  // namespace testing_support
