// The main() of every test program: a QApplication on the offscreen platform
// (so window tests need no display) and a folder of the process's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "platform/web_engine_setup.h"
#include "testing/test_folder.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  auto folder = std::make_unique<testing_support::TestFolder>();
  vb::PrepareWebEngine(true);
  QApplication app(argc, argv);
  int result = RUN_ALL_TESTS();
  folder.reset();
  return result;
}
