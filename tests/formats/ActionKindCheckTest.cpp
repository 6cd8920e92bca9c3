// A monitor given an action of another format stops with a message that names the mistake (builds without NDEBUG).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "scene/SoSeparator.h"
#include "support/TempDir.h"
#include "support/TestMonitors.h"
#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizePSAction.h"
#include "vectorize/SoVectorizeSVGAction.h"

namespace {

// Each monitor takes a foreign action and is used the way an application
// would use it: shown (its items read the action), then accepted.
void useWithForeignAction(PoPrintMonitor& monitor, SoVectorizeAction* foreign,
                          DialogDriver driver, const std::string& file) {
  // Scene nodes are reference counted. The reference taken here keeps the scene alive through the
  // whole use, and unref at the end releases it.
  SoSeparator* scene = new SoSeparator;
  scene->ref();
  monitor.setApply(scene);
  monitor.setFileName(file.c_str());
  // The foreign action is in place before show and Accept, so a mismatch has several points at
  // which it can be found. With a matching action the sequence runs through and writes the file.
  monitor.setAction(foreign, 1);
  monitor.show();
  driver.press("* Accept *");
  scene->unref();
}

TEST(ActionKindCheck, AForeignActionStopsWithTheReason) {
#ifdef NDEBUG
  // GTEST_SKIP returns from the test, so no death is expected where the check is compiled out.
  GTEST_SKIP() << "the check is part of builds without NDEBUG";
#endif
  // This style runs the test binary again for each death test instead of carrying on in a forked
  // copy of the process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  const std::string file = (dir.path() / "out").string();
  struct Case {
    const char* name;
    // The monitor is built inside the function, so it exists only in the process that is expected
    // to die.
    std::function<void()> run;
    // Matched as a regular expression anywhere in the dying process's error output.
    const char* message;
  };
  const Case cases[] = {
      {"PostScript monitor, HPGL action",
       [&] {
         OpenPSMonitor monitor;
         useWithForeignAction(monitor, new SoVectorizeHPGLAction, monitor.driver(), file);
       },
       "PostScript monitor must be an SoVectorizePSAction"},
      {"CGM monitor, PostScript action",
       [&] {
         OpenCGMMonitor monitor;
         useWithForeignAction(monitor, new SoVectorizePSAction, monitor.driver(), file);
       },
       "CGM monitor must be an SoVectorizeCGMAction"},
      {"HPGL monitor, CGM action",
       [&] {
         OpenHPGLMonitor monitor;
         useWithForeignAction(monitor, new SoVectorizeCGMAction, monitor.driver(), file);
       },
       "HPGL monitor must be an SoVectorizeHPGLAction"},
      {"PDF monitor, SVG action",
       [&] {
         OpenPDFMonitor monitor;
         useWithForeignAction(monitor, new SoVectorizeSVGAction, monitor.driver(), file);
       },
       "PDF monitor must be an SoVectorizePDFAction"},
      {"SVG monitor, PDF action",
       [&] {
         OpenSVGMonitor monitor;
         useWithForeignAction(monitor, new SoVectorizePDFAction, monitor.driver(), file);
       },
       "SVG monitor must be an SoVectorizeSVGAction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fails as well if run() returns normally, so a mismatch that goes unnoticed is not enough.
    EXPECT_DEATH(c.run(), c.message);
  }
}

// The counterpart: the same steps with a matching action must reach the writing, which the
// readable output file shows.
TEST(ActionKindCheck, AnActionOfTheMonitorsFormatPasses) {
  TempDir dir;
  OpenHPGLMonitor monitor;
  useWithForeignAction(monitor, new SoVectorizeHPGLAction, monitor.driver(), (dir.path() / "out").string());
  EXPECT_TRUE(std::ifstream((dir.path() / "out").string()).good());
}

}  // namespace
