// The HPGL monitor: names and titles, its columns, and the file it writes on Accept.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scene/SoSeparator.h"
#include "support/TempDir.h"
#include "support/TestMonitors.h"

namespace {

// Without a name the monitor falls back to its own title. A given name replaces the title of both
// monitor and dialog, but leaves the widget name and the defaults alone.
TEST(PoPrintHPGLMonitor, NamesAndTitles) {
  struct Case {
    const char* name;
    const char* title;
  };
  const Case cases[] = {{nullptr, "HPGL Monitor"}, {"Plotter", "Plotter"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    OpenHPGLMonitor monitor(nullptr, c.name);
    EXPECT_STREQ(monitor.getTitle(), c.title);
    EXPECT_STREQ(monitor.dialog()->getTitle(), c.title);
    EXPECT_STREQ(monitor.getDefaultWidgetName(), "PoPrintHPGLMonitor");
    EXPECT_STREQ(monitor.getDefaultTitle(), "PoPrintHPGLMonitor");
    EXPECT_STREQ(monitor.getDefaultIconTitle(), "PoPrintHPGLMonitor");
    EXPECT_STREQ(monitor.getWidgetName(), "PoPrintHPGLMonitor");
  }
}

TEST(PoPrintHPGLMonitor, OnlyBaseColumns) {
  OpenHPGLMonitor monitor;
  monitor.setPresentation(PoPrintMonitor::FLAT);
  EXPECT_EQ(monitor.getMenuItems(), 8);
  for (int i = 0; i < monitor.dialog()->getNum(); ++i) {
    int id = monitor.dialog()->get1Value(i)->getID();
    // The high bits of a negative ID say nothing about an item family, so such elements are passed
    // over.
    if (id >= 0) {
      EXPECT_EQ(id & PoPrintMonitor::ITEM_TYPE_MASK, PoPrintMonitor::BASE_ITEM_TYPE);
    }
  }
}

TEST(PoPrintHPGLMonitor, AcceptWritesAnHPGLFileOfTheFieldsName) {
  TempDir dir;
  SoSeparator* scene = new SoSeparator;
  // This reference keeps the scene alive until the unref below, after the inner block has
  // destroyed the monitor that was given it.
  scene->ref();
  {
    OpenHPGLMonitor monitor;
    monitor.setApply(scene);
    monitor.show();
    DialogDriver d = monitor.driver();
    d.type("Filename", dir.file("page.hpgl"));
    // The column has to be open before the width field can be found and typed into.
    d.fold("Border");
    d.type("Border Width :", "2");
    d.press("* Accept *");
  }
  scene->unref();
  std::ifstream in(dir.file("page.hpgl"));
  std::stringstream content;
  content << in.rdbuf();
  // A search backwards from position 0 can match only at the start, so this asks whether the file
  // begins with "IN;".
  EXPECT_EQ(content.str().rfind("IN;", 0), 0u) << content.str();
  // The scene is an empty separator, so a pen-down command has to come from the border.
  EXPECT_NE(content.str().find("PD"), std::string::npos) << "the border is drawn";
  // The written file must be the folder's sole entry, with no helper file left beside it.
  EXPECT_EQ(dir.listing(), "page.hpgl");
}

}  // namespace
