// Every item of a monitor changes the drawing Accept writes as it promises: a table over the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "scene/SoCoordinate3.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoSeparator.h"
#include "support/TempDir.h"
#include "support/TestMonitors.h"
#include "vectorize/RecordingWriter.h"

namespace {

// An HPGL action whose drawing goes into a log instead of the plotter
// language, with every style drawn natively, so the log shows the settings.
class RecordingHPGLAction : public SoVectorizeHPGLAction {
public:
  // Writers append to this list through a reference, so it must outlive them. It grows with each
  // drawing until someone clears it.
  std::vector<std::string> log;

protected:
  std::unique_ptr<VectorWriter> createWriter() override {
    return std::make_unique<RecordingWriter>(log);
  }
};

// A red square (unlit, so its colour is exact) crossed by a black line, seen
// by an orthographic camera that fills the drawing area with it.
SoSeparator* makeScene() {
  auto* root = new SoSeparator;
  auto* camera = new SoOrthographicCamera;
  // The camera looks down the z axis from 5 and its height of 2 covers y from -1 to 1, so the
  // square with side 1 takes half of the shorter side of the drawing area.
  camera->position = SbVec3f(0, 0, 5);
  camera->height = 2;
  root->addChild(camera);
  auto* unlit = new SoLightModel;
  unlit->model = SoLightModel::BASE_COLOR;
  root->addChild(unlit);
  auto* coords = new SoCoordinate3;
  // The first four points are the square at z 0. The last three are the line at z 1, nearer the
  // camera, so the square does not cover it.
  coords->point = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
                   {-0.9f, 0, 1}, {0, 0.2f, 1}, {0.9f, 0, 1}};
  root->addChild(coords);
  auto* red = new SoMaterial;
  red->diffuseColor = {SbColor(1, 0, 0)};
  root->addChild(red);
  auto* face = new SoIndexedFaceSet;
  face->coordIndex = {0, 1, 2, 3, -1};
  root->addChild(face);
  // A material applies to the shapes after it, so this one must come after the face to leave the
  // square red.
  auto* black = new SoMaterial;
  black->diffuseColor = {SbColor(0, 0, 0)};
  root->addChild(black);
  auto* line = new SoIndexedLineSet;
  line->coordIndex = {4, 5, 6, -1};
  root->addChild(line);
  // Returned without a reference; callers take one with ref() before using the scene and drop it
  // with unref().
  return root;
}

class MonitorPicture : public ::testing::Test {
public:
  // The members are public and the monitor is fully set up here, because the edits of the settings
  // table are free functions that get the fixture as an argument and go straight to its windows.
  MonitorPicture() {
    scene->ref();
    monitor.setAction(&action, 0);
    monitor.setApply(scene);
    monitor.setFileName(dir.file("out.hpgl").c_str());
    monitor.setPresentation(PoPrintMonitor::FLAT);
    monitor.show();
  }
  ~MonitorPicture() override { scene->unref(); }

  // Presses "* Accept *" and returns the drawing written.
  std::string accept() {
    // Without this the second drawing would still contain the first, and a fragment could be found
    // that the new drawing lacks.
    action.log.clear();
    monitor.driver().press("* Accept *");
    // Leaves the monitor shown for the next edit, whatever Accept did to its window.
    monitor.show();
    std::string all;
    for (const std::string& line : action.log) all += line + "\n";
    return all;
  }

  TempDir dir;
  SoSeparator* scene = makeScene();
  RecordingHPGLAction action;  // outlives the monitor, which does not own it
  OpenHPGLMonitor monitor;
  DialogDriver d = monitor.driver();
};

// One row: what the user does in the monitor's windows, and what the drawing
// must then hold that the default drawing does not.
struct SettingCase {
  // Also used as the gtest parameter name, which takes letters, digits and underscores, hence no
  // spaces.
  const char* name;
  std::function<void(MonitorPicture&)> edit;
  // Each fragment has to be in the drawing after the edit and absent from the one before.
  std::vector<const char*> drawn;
};

// Applies the edits strictly in order. Labels repeat, since "Width :" and the colour sliders act
// on the current pen, so the list moves to another pen by an entry of its own. Call it once per
// test: another press on the button would hide the dialog.
void penTable(MonitorPicture& t, const std::vector<std::pair<std::string, std::string>>& edits) {
  t.d.press("Pen Description :");
  DialogDriver pens(PoXtDialog::findDialog("Pen description"));
  for (const auto& [label, value] : edits) {
    if (label == "Current Pen&Color :") pens.slide(label, std::stof(value));
    else if (label == "R :" || label == "G :" || label == "B :")
      pens.slide(label, std::stof(value));
    else pens.type(label, value);
  }
}

// Presses the colour button number which, 0 for the border and 1 for the background, and returns
// the editor it opened. For 1 the background must be on already, as the button opens nothing
// otherwise.
DialogDriver colorEditor(MonitorPicture& t, int which) {
  PoXtDialog* dialog = t.monitor.dialog();
  int seen = 0;
  // The counter after && is advanced only when the label matches, so it numbers the colour buttons
  // and not the elements.
  for (int i = 0; i < dialog->getNum(); ++i)
    if (std::string(dialog->get1Value(i)->getLabel()) == "Color Editor :" && seen++ == which) {
      dialog->valueChangedByUser(i);
      break;
    }
  std::vector<PoXtDialog*> editors;
  for (PoXtDialog* window : PoXtDialog::getTopLevelDialogs())
    if (std::string(window->getTitle()) == "Color Editor") editors.push_back(window);
  return DialogDriver(editors.back());
}

// Coordinates follow from the area. With width 100 the scale is 100 / 2 = 50 mm per unit and the
// centre is 10 + 50 = 60, so the square's left edge is at 60 - 25 = 35. The paper keeps the margin
// on both sides: Pos X 30 gives 30 + 190 + 30 = 250.
const SettingCase settingCases[] = {
    {"Width", [](MonitorPicture& t) { t.d.type("Width :", "100"); },
     {"area 10 10 100 277", "points 35,173.5 35,123.5 85,123.5"}},
    {"Height", [](MonitorPicture& t) { t.d.type("Height :", "100"); },
     {"area 10 10 190 100", "points 80,85 80,35 130,35"}},
    {"PosX", [](MonitorPicture& t) { t.d.type("Pos X :", "30"); },
     {"paper 0 0 250 297", "area 30 10 190 277"}},
    {"PosY", [](MonitorPicture& t) { t.d.type("Pos Y :", "20"); },
     {"paper 0 0 210 317", "area 10 20 190 277"}},
    {"WidthInInches",
     [](MonitorPicture& t) {
       // The unit comes first so that the 4 is read as inches: 4 * 25.4 = 101.6 mm.
       t.d.choose("Unit :", "Inchs");
       t.d.type("Width :", "4");
     },
     {"area 10 10 101.6 277"}},
    {"Landscape", [](MonitorPicture& t) { t.d.toggle("Orientation :", "Landscape"); },
     {"landscape", "points 105,63 86,148.5 105,234"}},
    {"BorderWidth", [](MonitorPicture& t) { t.d.type("Border Width :", "2"); },
     {"stroke closed color 0 0 0 width 0.7"}},
    {"BorderColour",
     [](MonitorPicture& t) {
       // The border width multiplies the nominal width of 0.35: 1 gives 0.35 here, and the 2 of
       // the row above gives 0.7.
       t.d.type("Border Width :", "1");
       colorEditor(t, 0).slide("G :", 1);
     },
     {"stroke closed color 0 1 0 width 0.35"}},
    {"Background", [](MonitorPicture& t) { t.d.toggle("Background :", "Visible"); },
     {"fill color 0 0 0 pen 0 points 10,10 200,10 200,287 10,287"}},
    {"BackgroundColour",
     [](MonitorPicture& t) {
       // Must come before the editor is asked for, because the background's button does nothing
       // while the background is off.
       t.d.toggle("Background :", "Visible");
       colorEditor(t, 1).slide("B :", 1);
     },
     {"fill color 0 0 1 pen 0 points 10,10 200,10 200,287 10,287"}},
    {"NominalWidth", [](MonitorPicture& t) { t.d.slide("Nominal width :", 1); },
     {"nominal 1", "color 1 1 1 width 1 "}},
    {"ColorTranslationAsIs", [](MonitorPicture& t) { t.d.choose("Color translation :", "As is"); },
     {"stroke open color 0 0 0 width 0.35"}},
    {"ColorTranslationReverse",
     [](MonitorPicture& t) { t.d.choose("Color translation :", "Reverse"); },
     {"fill color 0 1 1"}},
    {"LineEnd", [](MonitorPicture& t) { t.d.choose("Line End :", "Round"); }, {"cap 3"}},
    {"LineJoins", [](MonitorPicture& t) { t.d.choose("Line Joins :", "Rounded"); }, {"join 4"}},
    {"MiterLimit",
     [](MonitorPicture& t) {
       t.d.choose("Line Joins :", "Mitered");
       t.d.slide("Miter Limit :", 4);
     },
     {"join 1 miter 4"}},
    {"Pens",
     [](MonitorPicture& t) {
       // Keeps the line black. Pen 2 at 0.2, 0, 0 is then nearer than the green pen 1 both to the
       // line and to the red square, so both are drawn with it.
       t.d.choose("Color translation :", "As is");
       penTable(t, {{"Pen Number", "2"}, {"Width :", "0.5"}, {"G :", "1"},
                    {"Current Pen&Color :", "2"}, {"Width :", "0.25"}, {"R :", "0.2"}});
     },
     {"pens 2", "fill color 0.2 0 0 pen 2", "stroke open color 0.2 0 0 width 0.25"}},
    {"PensByWidth",
     [](MonitorPicture& t) {
       // Pen 1 is 0.5 wide and pen 2 is 3. With priority on width the 0.35 line goes to pen 1,
       // 0.15 away against 2.65, and takes over its green and its 0.5.
       penTable(t, {{"Pen Number", "2"}, {"Width :", "0.5"}, {"G :", "1"},
                    {"Current Pen&Color :", "2"}, {"Width :", "3"}, {"R :", "1"}});
       t.d.toggle("Priority :", "Width");
     },
     {"stroke open color 0 1 0 width 0.5 cap 0 join 0 miter 10 pen 1"}},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettingCase. It makes failures show the row's name instead of raw bytes.
void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.name; }

class EachSetting : public MonitorPicture, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(EachSetting, ChangesTheDrawingAsItPromises) {
  // Both drawings come from the same monitor and scene, so what differs between them is due to the
  // edit.
  const std::string before = accept();
  GetParam().edit(*this);
  const std::string after = accept();
  EXPECT_NE(after, before);
  for (const char* part : GetParam().drawn) {
    EXPECT_NE(after.find(part), std::string::npos) << part << "\nin\n" << after;
    // Guards the table itself: a fragment that the default drawing has too would pass without the
    // setting having any effect.
    EXPECT_EQ(before.find(part), std::string::npos) << part << " was there before";
  }
}

INSTANTIATE_TEST_SUITE_P(Items, EachSetting, ::testing::ValuesIn(settingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

std::string fileText(const std::string& path) {
  // Binary, so that compressed output is read unchanged. A file that cannot be opened gives an
  // empty string, which the caller's check for an empty first file catches.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The format items write their choice into the file: what the file holds
// after the edit that it did not hold before.
template <class Monitor>
std::pair<std::string, std::string> writtenBeforeAndAfter(
    const std::function<void(DialogDriver&)>& edit) {
  TempDir dir;
  SoSeparator* scene = makeScene();
  scene->ref();
  std::string before, after;
  {
    // The inner block ends the monitor's life before the scene's reference is dropped below.
    Monitor monitor;
    monitor.setApply(scene);
    monitor.setPresentation(PoPrintMonitor::FLAT);
    DialogDriver d = monitor.driver();
    monitor.setFileName(dir.file("before").c_str());
    d.press("* Accept *");
    edit(d);
    // A second name, so the second Accept leaves the first file in place and both can be read for
    // comparison.
    monitor.setFileName(dir.file("after").c_str());
    d.press("* Accept *");
    before = fileText(dir.file("before"));
    after = fileText(dir.file("after"));
  }
  scene->unref();
  return {before, after};
}

TEST(FormatItems, ChangeTheFileAsTheyPromise) {
  struct Case {
    const char* name;
    // Hides which monitor type the template is used with, so one table can hold rows for different
    // formats.
    std::function<std::pair<std::string, std::string>()> write;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"PostScript in grey levels",
       [] {
         return writtenBeforeAndAfter<OpenPSMonitor>(
             [](DialogDriver& d) { d.toggle("Color :", "Black/White"); });
       },
       {"255 div G}"}},
      {"CGM as clear text, version 2, indexed colour",
       [] {
         return writtenBeforeAndAfter<OpenCGMMonitor>([](DialogDriver& d) {
           d.toggle("Text mode :", "Clear text");
           d.type("Version :", "2");
           d.toggle("Color Mode :", "Indexed");
         });
       },
       {"BEGMF ", "MFVERSION 2;", "COLRMODE INDEXED;"}},
      {"PDF in grey levels, plain",
       [] {
         return writtenBeforeAndAfter<OpenPDFMonitor>([](DialogDriver& d) {
           d.toggle("Color :", "Black/White");
           // Uncompressed, so that the drawing operators can be searched for as text.
           d.toggle("Compression :", "Plain");
         });
       },
       {"0.0283464567 0 0 0.0283464567 0 0 cm\n", " g\n"}},
      {"SVG in grey levels",
       [] {
         // The grey is 0x4c, or 76 of 255, in each channel: about 0.3, the weight of pure red in
         // the grey level.
         return writtenBeforeAndAfter<OpenSVGMonitor>([](DialogDriver& d) {
           d.toggle("Color :", "Black/White");
         });
       },
       {"fill=\"#4c4c4c\""}},  // the red square's grey
      {"SVG compressed",
       [] {
         return writtenBeforeAndAfter<OpenSVGMonitor>([](DialogDriver& d) {
           d.toggle("Compression :", "Compressed");
         });
       },
       {"\x1f\x8b\x08"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [before, after] = c.write();
    // An assertion, because a missing or empty first file would make the "not there before" checks
    // below pass for nothing.
    ASSERT_FALSE(before.empty());
    for (const std::string& part : c.written) {
      EXPECT_NE(after.find(part), std::string::npos) << part;
      EXPECT_EQ(before.find(part), std::string::npos) << part;
    }
  }
}

}  // namespace
