// QtTestEnvironment: makes the PoQtApplication for the whole test program, offscreen and with a
// comma locale.
#include "QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>

#include <clocale>
#include <cstdlib>

#include "qt/PoQtApplication.h"

namespace {

bool commaLocale = false;

class Environment : public ::testing::Environment {
public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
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

// What a window remembers (QSettings) goes to Qt's test folder, never the
// user's, and is forgotten before each test: no test starts from another's.
class ForgetSettings : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
  }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new Environment);
[[maybe_unused]] const bool forgetting =
    (::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSettings), true);

}  // namespace

bool QtTestEnvironment::underCommaLocale() { return commaLocale; }
