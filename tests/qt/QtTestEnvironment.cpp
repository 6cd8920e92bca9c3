// QtTestEnvironment: makes the PoQtApplication for the whole test program, offscreen and with a
// comma locale.
#include "QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qt/PoQtApplication.h"

namespace {

bool commaLocale = false;

class Environment : public ::testing::Environment {
public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What windows remember (QSettings, the file chooser's history) goes to
    // a folder of this process, never the user's: test programs run side by
    // side would otherwise share Qt's one test folder.
    char folder[] = "/tmp/pm-qt-settings-XXXXXX";
    if (mkdtemp(folder)) {
      settingsFolder = folder;
      setenv("XDG_CONFIG_HOME", folder, 1);
    }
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
    if (!settingsFolder.empty()) std::filesystem::remove_all(settingsFolder);
  }

private:
  int argc = 1;
  char name[16] = "QtViewTest";
  char* argv[2] = {name, nullptr};
  PoQtApplication* application = nullptr;
  std::string settingsFolder;
};

// What a window remembers is forgotten before each test: no test starts
// from another's.
class ForgetSettings : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { QSettings().clear(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new Environment);
[[maybe_unused]] const bool forgetting =
    (::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSettings), true);

}  // namespace

bool QtTestEnvironment::underCommaLocale() { return commaLocale; }
