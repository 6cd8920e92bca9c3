// AcceptReport: what print-monitor tells after "* Accept *", with a scene or none and an output that fails or not.
#include <gtest/gtest.h>

#include <fstream>

#include "AcceptReport.h"
#include "BuiltInScene.h"
#include "EditSteps.h"
#include "FormatTable.h"
#include "PrintSession.h"
#include "monitor/PoPrintMonitor.h"
#include "scene/SoSeparator.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "toolkit/PoXtDialog.h"

namespace {

// Presses "* Accept *" in an HPGL session and compares what AcceptReport::check tells with what is
// on disk. An earlier drawing is put at the output path first, so that a file left alone can be
// told from one written anew.
TEST(AcceptReport, TellsWhatAcceptLeftOnDisk) {
  struct Case {
    const char* name;
    bool scene;
    const char* file;
    AcceptReport::Result result;
    std::string reason;  // its start
  };
  const Case cases[] = {
      {"a scene", true, "page.hpgl", AcceptReport::WRITTEN, ""},
      {"no scene", false, "page.hpgl", AcceptReport::NOTHING_TO_DRAW,
       "nothing to draw: no scene was given"},
      {"no folder", true, "missing/page.hpgl", AcceptReport::WRITE_FAILED, "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.file(c.file);
    // Without its folder the stream merely fails to open; no exception is thrown.
    std::ofstream(file) << "an earlier drawing";
    SoNode* scene = BuiltInScene::create();
    scene->ref();
    {
      // The session lives in this inner block so that it is gone before the scene is released
      // below.
      std::unique_ptr<PrintSession> session = FormatTable::find("hpgl")->create("HPGL");
      PoPrintMonitor& monitor = session->getMonitor();
      if (c.scene) session->setScene(scene);
      monitor.setFileName(file.c_str());
      monitor.show();
      EditSteps steps(monitor, PoXtDialog::fromWindow(monitor.getBaseWidget()));
      EXPECT_EQ(steps.run({BatchEdit::PRESS, "* Accept *", ""}), ElementEditor::ACCEPT);

      AcceptReport report = AcceptReport::check(*session, file, c.file);
      EXPECT_EQ(report.result, c.result);
      // rfind from position 0 tests for a prefix; the empty reason of the first case matches
      // whatever is reported.
      EXPECT_EQ(report.reason.rfind(c.reason, 0), 0u) << report.reason;
      if (c.result == AcceptReport::WRITTEN) {
        ASSERT_TRUE(report.bytes);
        // The size is compared with the file itself, so a report of the earlier drawing's size
        // would fail.
        EXPECT_EQ(*report.bytes, std::filesystem::file_size(file));
        EXPECT_NE(readWholeFile(file), "an earlier drawing");
      }
      if (c.result == AcceptReport::NOTHING_TO_DRAW) {
        EXPECT_EQ(readWholeFile(file), "an earlier drawing") << "the file is left alone";
      }
    }
    scene->unref();
  }
}

}  // namespace
