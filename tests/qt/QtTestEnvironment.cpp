// QtTestEnvironment: makes the PoQtApplication for the whole test program, offscreen and with a
// comma locale.
#include "QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "qt/PoQtApplication.h"

namespace {

bool commaLocale = false;

class Environment : public ::testing::Environment {
public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes the user's locale from the environment when it starts.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
      commaLocale = true;
      setenv("LC_ALL", "de_DE.UTF-8", 1);
    }
    std::setlocale(LC_ALL, "C");
    application = new PoQtApplication(argc, argv);
  }
  void TearDown() override {
    delete application;
    application = nullptr;
  }

private:
  int argc = 1;
  char name[16] = "QtViewTest";
  char* argv[2] = {name, nullptr};
  PoQtApplication* application = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

bool QtTestEnvironment::underCommaLocale() { return commaLocale; }
