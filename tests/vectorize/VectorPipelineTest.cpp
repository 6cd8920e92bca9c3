// Tests of the pipeline through a recording writer (the page's background and border, pens, colours, the traversal), and of its palette and state cache.
#include "vectorize/RecordingWriter.h"
#include "vectorize/SoVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorPalette.h"
#include "vectorize/VectorStateCache.h"

#include "scene/SoPath.h"
#include "scene/SoPathList.h"
#include "scene/SoSeparator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the vectorize pipeline without real output and compares the text its writer logs with
// lines written out by hand. A test configures a RecordingAction, applies it to a small scene, and
// reads back the log that the writer made in createWriter has filled. Settings, capabilities and
// pens have to be in place before apply, and the log and visit count carry over from one apply to
// the next unless cleared. Page geometry, the state cache and the palette are also tested
// directly, without a writer.
class NullOutput : public SoVectorOutput {};

// An action whose writer records, and which counts the nodes it visits.
class RecordingAction : public SoVectorizeAction {
public:
  // The writer from createWriter appends here during apply, so the lines can still be read once
  // the run is over.
  std::vector<std::string> log;
  // With every bit set the writer claims all capabilities; a test clears single bits to see what
  // the pipeline does instead.
  unsigned capabilities = ~0u;
  int pens = 0;  // how many the writer draws with
  int visited = 0;

  // The method is const but hands out a non-const pointer, which is why the member behind it is
  // mutable. The action keeps ownership, so the pointer is good for as long as the action lives.
  SoVectorOutput* getVectorOutput() const override { return &output; }

protected:
  std::unique_ptr<VectorWriter> createWriter() override {
    return std::make_unique<RecordingWriter>(log, capabilities, pens);
  }
  // Counts and draws nothing, so what reaches the log comes from the page settings. Children are
  // still reached with this override in place, so the descent does not depend on it.
  void visitNode(SoNode*) override { ++visited; }

private:
  mutable NullOutput output;
};

// Applies the action to an empty separator, which leaves just the page's own lines in the log. The
// reference taken before apply keeps the root alive through the traversal, and unref gives it up.
// The log comes back as a copy and is not cleared first, so use a fresh action for each call.
std::vector<std::string> page(RecordingAction& action) {
  auto root = new SoSeparator;
  root->ref();
  action.apply(root);
  root->unref();
  return action.log;
}

struct PageCase {
  const char* name;
  // A plain function pointer suffices because the lambdas in the table capture nothing; adding a
  // capture would stop them converting to it.
  void (*configure)(SoVectorizeAction&);
  // The complete log in order, so an extra line fails the case as much as a missing one.
  std::vector<std::string> expected;
};

// Default page in millimetres: corner at 10,10 and size 190 by 277. Both strings must be defined
// ahead of pageCases, whose initializers copy them.
const std::string areaLine = "beginPage area 10 10 190 277 portrait nominal 0.35 pens 0";
// The paper repeats the area's offset on the far side: 10 + 190 + 10 = 210 and 10 + 277 + 10 =
// 297.
const std::string a4 = "beginDocument paper 0 0 210 297";

const PageCase pageCases[] = {
    {"defaultsDrawNothing", [](SoVectorizeAction&) {}, {a4, areaLine, "endPage", "endDocument"}},
    {"backgroundFillsTheArea",
     [](SoVectorizeAction& a) { a.setBackgroundColor(1, SbColor(0, 0.5f, 1)); },
     {a4, areaLine, "fill color 0 0.5 1 pen 0 points 10,10 200,10 200,287 10,287", "endPage",
      "endDocument"}},
    {"backgroundOffKeepsItsColourUnused",
     [](SoVectorizeAction& a) { a.setBackgroundColor(0, SbColor(1, 0, 0)); },
     {a4, areaLine, "endPage", "endDocument"}},
    {"borderTwiceTheNominalWidthInsideTheArea",
     [](SoVectorizeAction& a) {
       a.setNominalWidth(0.5f);
       a.setBorder(2, SbColor(1, 0, 0));
     },
     {a4, "beginPage area 10 10 190 277 portrait nominal 0.5 pens 0",
      "stroke closed color 1 0 0 width 1 cap 0 join 0 miter 10 pen 0 "
      "points 10.5,10.5 199.5,10.5 199.5,286.5 10.5,286.5",
      "endPage", "endDocument"}},
    {"borderOverTheBackgroundWithItsStyle",
     [](SoVectorizeAction& a) {
       // Both are set to show their order, the background first and the border over it. At the
       // default nominal width of 0.35 the inset is 0.175, hence 10.175 and 199.825.
       a.setBackgroundColor(1, SbColor(1, 1, 1));
       a.setBorder(1, SbColor(0, 0, 0));
       a.setLineEndStyle(SoVectorizeAction::ROUND_END);
       a.setLineJoinsStyle(SoVectorizeAction::MITERED_BEVELED_JOIN);
       a.setMiterLimit(4);
     },
     {a4, areaLine, "fill color 1 1 1 pen 0 points 10,10 200,10 200,287 10,287",
      "stroke closed color 0 0 0 width 0.35 cap 3 join 2 miter 4 pen 0 "
      "points 10.175,10.175 199.825,10.175 199.825,286.825 10.175,286.825",
      "endPage", "endDocument"}},
    {"nominalWidthZeroGivesTheThinnestLine",
     [](SoVectorizeAction& a) {
       // 3 times 0 is still 0, yet the border is drawn: width 0 is a line of its own kind, not an
       // absent one. With no width there is no inset, so the points are the area's corners.
       a.setNominalWidth(0);
       a.setBorder(3, SbColor(0, 1, 0));
     },
     {a4, "beginPage area 10 10 190 277 portrait nominal 0 pens 0",
      "stroke closed color 0 1 0 width 0 cap 0 join 0 miter 10 pen 0 "
      "points 10,10 200,10 200,287 10,287",
      "endPage", "endDocument"}},
    {"negativeBorderDrawsNone", [](SoVectorizeAction& a) { a.setBorder(-1); },
     {a4, areaLine, "endPage", "endDocument"}},
    {"borderWiderThanTheAreaCoversIt",
     [](SoVectorizeAction& a) {
       // The border would be 6 wide in an area 5 wide, so moving the line in by 3 from both sides
       // would turn it inside out. A fill of the whole area in the border's colour is expected
       // instead.
       a.setDrawingDimensions(5, 40);
       a.setNominalWidth(1);
       a.setBorder(6, SbColor(0, 0, 1));
     },
     {"beginDocument paper 0 0 25 60", "beginPage area 10 10 5 40 portrait nominal 1 pens 0",
      "fill color 0 0 1 pen 0 points 10,10 15,10 15,50 10,50", "endPage", "endDocument"}},
    {"landscapeKeepsTheAreaWhereItIs",
     [](SoVectorizeAction& a) {
       // Orientation turns the picture, not the paper, so the fill has the same corners as in
       // portrait.
       a.setOrientation(SoVectorizeAction::LANDSCAPE);
       a.setBackgroundColor(1, SbColor(1, 1, 0));
     },
     {a4, "beginPage area 10 10 190 277 landscape nominal 0.35 pens 0",
      "fill color 1 1 0 pen 0 points 10,10 200,10 200,287 10,287", "endPage", "endDocument"}},
    {"areaInInchesAtAnotherPlace",
     [](SoVectorizeAction& a) {
       // Units are converted to millimetres: 4 by 2 inches is 101.6 by 50.8, and 0.01 and 0.02 m
       // are 10 and 20. The paper is then 10 + 101.6 + 10 = 121.6 by 20 + 50.8 + 20 = 90.8.
       a.setDrawingDimensions(SbVec2f(4, 2), SoVectorizeAction::UNIT_INCH);
       a.setStartPosition(SbVec2f(0.01f, 0.02f), SoVectorizeAction::UNIT_METER);
       a.setBackgroundColor(1, SbColor(0, 0, 0));
     },
     {"beginDocument paper 0 0 121.6 90.8",
      "beginPage area 10 20 101.6 50.8 portrait nominal 0.35 pens 0",
      "fill color 0 0 0 pen 0 points 10,20 111.6,20 111.6,70.8 10,70.8", "endPage",
      "endDocument"}},
    {"negativeSizeExtendsLeftAndDown",
     [](SoVectorizeAction& a) {
       // The start is the corner the size is measured from: 30 - 20 = 10 and 40 - 10 = 30 give the
       // lower left corner, and the size is logged as positive 20 by 10.
       a.setDrawingDimensions(-20, -10);
       a.setStartPosition(30, 40);
       a.setBackgroundColor(1, SbColor(1, 0, 0));
     },
     {"beginDocument paper 0 0 40 70", "beginPage area 10 30 20 10 portrait nominal 0.35 pens 0",
      "fill color 1 0 0 pen 0 points 10,30 30,30 30,40 10,40", "endPage", "endDocument"}},
};

class RecordedPage : public testing::TestWithParam<PageCase> {};

TEST_P(RecordedPage, BackgroundAndBorderAsExpected) {
  RecordingAction action;
  GetParam().configure(action);
  EXPECT_EQ(page(action), GetParam().expected);
}

// The case name becomes part of the test name, so GoogleTest needs it to be unique in the table
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, RecordedPage, testing::ValuesIn(pageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VectorPipeline, PensReplaceColoursAndWidthsByPriority) {
  SbColor colors[3] = {SbColor(1, 0, 0), SbColor(0, 0, 0.9f), SbColor(0, 1, 0)};
  float widths[3] = {0.1f, 2.0f, 0.7f};
  for (int priority : {1, 0}) {
    SCOPED_TRACE(priority ? "colour priority" : "width priority");
    RecordingAction action;
    action.setPenDescription(3, colors, widths);
    action.setColorPriority(priority);
    action.setBackgroundColor(1, SbColor(0.1f, 0.9f, 0.2f));  // nearest: pen 3 (green)
    action.setNominalWidth(0.5f);
    action.setBorder(1, SbColor(0, 0, 1));  // 0.5 mm, blue: pen 2 by colour, pen 3 by width
    std::vector<std::string> log = page(action);
    // Two opening lines, three pens, the fill, the stroke and two closing lines; the indexes below
    // rely on this order.
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log[1], "beginPage area 10 10 190 277 portrait nominal 0.5 pens 3");
    EXPECT_EQ(log[2], "pen 1 color 1 0 0 width 0.1");
    EXPECT_EQ(log[3], "pen 2 color 0 0 0.9 width 2");
    EXPECT_EQ(log[4], "pen 3 color 0 1 0 width 0.7");
    EXPECT_EQ(log[5], "fill color 0 1 0 pen 3 points 10,10 200,10 200,287 10,287");
    // Both expected beginnings are exactly 58 characters long and stop before the pen number,
    // which is checked on its own below. By width, 0.5 is 0.2 from pen 3, 0.4 from pen 1 and 1.5
    // from pen 2.
    if (priority)
      EXPECT_EQ(log[6].substr(0, 58), "stroke closed color 0 0 0.9 width 2 cap 0 join 0 miter 10 ");
    else
      EXPECT_EQ(log[6].substr(0, 58), "stroke closed color 0 1 0 width 0.7 cap 0 join 0 miter 10 ");
    EXPECT_NE(log[6].find(priority ? " pen 2 " : " pen 3 "), std::string::npos) << log[6];
  }
}

// Which pens a writer that draws with numbered pens is given: the table's
// while they fit, else a palette of the colours drawn, chosen by the area
// each covers; a writer without pens gets the table (or nothing) as it is.
struct PenCase {
  const char* name;
  int writerPens;
  std::vector<VectorPen> table;
  std::vector<std::string> expected;  // the pen lines, the fill and the border's colour and pen
};

const SbColor orange(1, 0.5f, 0), blue(0, 0, 1);

const PenCase penCases[] = {
    {"noTableNoPens", 0, {}, {"fill color 1 0.5 0 pen 0", "color 0 0 1 width 1 ", " pen 0 "}},
    {"paletteOfTheDrawingsColours", 4, {},
     {"pen 1 color 1 0.5 0 width 0", "pen 2 color 0 0 1 width 1", "fill color 1 0.5 0 pen 1",
      "color 0 0 1 width 1 ", " pen 2 "}},
    // One pen for the orange area (52 630 mm2) and its blue border (930 mm
    // long, 1 mm wide): their mean by area, nearly orange.
    {"onePenForTwoColoursIsTheirMeanByArea", 1, {},
     {"pen 1 color 0.9843 0.4941 0.0157 width 1", "fill color 0.9843 0.4941 0.0157 pen 1",
      "color 0.9843 0.4941 0.0157 width 1 ", " pen 1 "}},
    {"tableThatFitsKeepsItsNumbers", 3,
     {{SbColor(0, 0, 0), 0.25f}, {orange, 0.5f}, {blue, 1.5f}},
     {"pen 1 color 0 0 0 width 0.25", "pen 3 color 0 0 1 width 1.5", "fill color 1 0.5 0 pen 2",
      "color 0 0 1 width 1.5 ", " pen 3 "}},
    {"tableBeyondTheWritersPensGoesThroughThePalette", 2,
     {{SbColor(0, 0, 0), 0.25f}, {orange, 0.5f}, {blue, 1.5f}},
     {"pen 1 color 1 0.5 0 width 0.5", "pen 2 color 0 0 1 width 1.5", "fill color 1 0.5 0 pen 1",
      "color 0 0 1 width 1.5 ", " pen 2 "}},
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside PenCase;
// failures then show the case's name instead of the struct's bytes.
void PrintTo(const PenCase& c, std::ostream* out) { *out << c.name; }

class PenChoice : public testing::TestWithParam<PenCase> {};

TEST_P(PenChoice, PensAsTheWriterDrawsThem) {
  const PenCase& c = GetParam();
  RecordingAction action;
  action.pens = c.writerPens;
  std::vector<SbColor> colors;
  std::vector<float> widths;
  for (const VectorPen& pen : c.table) {
    colors.push_back(pen.color);
    widths.push_back(pen.width);
  }
  // An empty table is passed as a count of 0, and those cases expect either pen 0 or a palette
  // made from the drawing.
  action.setPenDescription(static_cast<int>(c.table.size()), colors.data(), widths.data());
  action.setBackgroundColor(1, orange);
  action.setNominalWidth(0.5f);
  action.setBorder(2, blue);
  std::string log;
  int highest = 0, declared = 0;
  for (const std::string& line : page(action)) {
    log += line + "\n";
    // The leading space matters: it matches the pen of a fill or stroke, but not a declaration,
    // which starts with "pen", nor the "pens" count of beginPage. Skipping the 5 characters found
    // leaves the number, where stoi stops at the next space.
    std::size_t at = line.find(" pen ");
    if (line.rfind("pen ", 0) == 0) ++declared;
    if (at != std::string::npos) highest = std::max(highest, std::stoi(line.substr(at + 5)));
  }
  for (const std::string& part : c.expected)
    EXPECT_NE(log.find(part), std::string::npos) << part << "\nin\n" << log;
  // Every pen drawn with is one the page names, and within the writer's reach.
  EXPECT_LE(highest, declared) << log;
  if (c.writerPens > 0) {
    EXPECT_LE(declared, c.writerPens) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PenChoice, testing::ValuesIn(penCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VectorPipeline, ClosedLineGoesOpenToAWriterWithoutClosedStrokes) {
  RecordingAction action;
  action.capabilities = ~0u & ~VectorCapabilities::CLOSED_STROKE;
  action.setNominalWidth(0);
  action.setBorder(1);
  std::vector<std::string> log = page(action);
  ASSERT_EQ(log.size(), 5u);
  // The four corners are followed by the first and the second again. Running on along the first
  // side makes 10,10 an inner point of the open line, so it gets a join like the other corners
  // rather than two line ends.
  EXPECT_EQ(log[2],
            "stroke open color 0 0 0 width 0 cap 0 join 0 miter 10 pen 0 "
            "points 10,10 200,10 200,287 10,287 10,10 200,10");
}

// A drawing no one waits for any more stops before the writer is given
// anything; a flag left clear changes nothing.
TEST(VectorPipeline, ACancelledRunGivesTheWriterNothing) {
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel);
    std::atomic<bool> flag{cancel};
    RecordingAction action;
    action.setBorder(1);
    VectorPipelineOptions options;
    // The options hold the flag's address, so the flag must outlive the run; it is declared before
    // the action for that reason as well as for use here.
    options.cancel = &flag;
    action.setPipelineOptions(options);
    std::vector<std::string> log = page(action);
    EXPECT_EQ(action.getPipelineStatistics().cancelled, cancel);
    // An uncancelled run logs five lines: two to open, the border, two to close. A cancelled one
    // lacks even beginDocument.
    EXPECT_EQ(log.size(), cancel ? 0u : 5u);
  }
}

TEST(VectorPipeline, PageColoursAreNotTranslated) {
  RecordingAction action;
  action.setColorTranslationMethod(SoVectorizeAction::REVERSE);
  action.setBackgroundColor(1, SbColor(0, 0, 0));
  EXPECT_EQ(page(action)[2], "fill color 0 0 0 pen 0 points 10,10 200,10 200,287 10,287");
}

TEST(VectorPageGeometry, LandscapeTurnsThePictureInsideTheArea) {
  RecordingAction action;
  action.setDrawingDimensions(100, 50);
  action.setStartPosition(10, 20);
  // Taken by value before the orientation changes, so the portrait checks do not depend on the
  // later setting.
  VectorPageGeometry portrait = action.getPage().geometry;
  EXPECT_EQ(portrait.pictureToPaper(SbVec2f(0, 0)), SbVec2f(10, 20));
  EXPECT_EQ(portrait.pictureToPaper(SbVec2f(100, 50)), SbVec2f(110, 70));
  action.setOrientation(SoVectorizeAction::LANDSCAPE);
  VectorPageGeometry landscape = action.getPage().geometry;
  EXPECT_EQ(landscape.pictureWidth(), 50);
  EXPECT_EQ(landscape.pictureHeight(), 100);
  // The picture's bottom-left corner lies at the area's bottom-right, its
  // x axis running up the paper.
  EXPECT_EQ(landscape.pictureToPaper(SbVec2f(0, 0)), SbVec2f(110, 20));
  // In landscape a picture point (x, y) lands at (110 - y, 20 + x), so (50, 0) goes to (110, 70)
  // and (50, 100) to (10, 70). Width and height swap to 50 and 100 to fit the same area.
  EXPECT_EQ(landscape.pictureToPaper(SbVec2f(50, 0)), SbVec2f(110, 70));
  EXPECT_EQ(landscape.pictureToPaper(SbVec2f(50, 100)), SbVec2f(10, 70));
}

TEST(VectorPipeline, ApplyVisitsEveryNodeOfNodesPathsAndPathLists) {
  auto root = new SoSeparator;
  root->ref();
  auto group = new SoGroup;
  root->addChild(group);
  group->addChild(new SoSeparator);
  group->addChild(new SoGroup);
  root->addChild(new SoGroup);

  RecordingAction action;
  action.apply(root);
  EXPECT_EQ(action.visited, 5);
  EXPECT_EQ(action.log.back(), "endDocument");

  auto path = new SoPath(root);
  // The path ends at group, so its run covers root, group and what lies below group, but leaves
  // out root's other child.
  path->append(group);
  SoPathList list;
  list.append(path);
  list.append(new SoPath(root));
  // Both totals still hold the first apply's results and would spoil the counts below.
  action.visited = 0;
  action.log.clear();
  action.apply(list);
  EXPECT_EQ(action.visited, 4 + 5);  // root, group and its two children; then all five
  // One page for the whole list.
  EXPECT_EQ(std::count(action.log.begin(), action.log.end(), "endDocument"), 1);
  root->unref();
}

TEST(VectorStateCache, SendsAStateOnlyWhenItChanges) {
  VectorStateCache<SbColor> color;
  EXPECT_TRUE(color.change(SbColor(1, 0, 0)));
  EXPECT_FALSE(color.change(SbColor(1, 0, 0)));
  EXPECT_TRUE(color.change(SbColor(1, 0, 0.5f)));
  VectorStateCache<double> width;
  EXPECT_TRUE(width.change(0));  // nothing sent yet, not even 0
  EXPECT_FALSE(width.change(0));
  // Forgets what was sent, so the same colour counts as a change again.
  color.reset();
  EXPECT_TRUE(color.change(SbColor(1, 0, 0.5f)));
  EXPECT_FALSE(width.change(0));  // each cache keeps its own
}

TEST(VectorPalette, AsManyColoursAsEntriesTakeOneEachInTheOrderFirstAdded) {
  VectorPalette palette(3);
  palette.add(SbColor(1, 0, 0), 5);
  palette.add(SbColor(0, 0, 1), 1);
  // 0.999 rounds to 255 as 1 does: the same colour, which keeps the first value.
  palette.add(SbColor(0.999f, 0, 0), 1);
  palette.add(SbColor(0, 1, 0), 0);  // no area, still a colour of the drawing
  palette.choose();
  ASSERT_EQ(palette.pens().size(), 3u);
  EXPECT_EQ(palette.pens()[0].color, SbColor(1, 0, 0));
  EXPECT_EQ(palette.pens()[1].color, SbColor(0, 0, 1));
  EXPECT_EQ(palette.pens()[2].color, SbColor(0, 1, 0));
  // Entry numbers start at 1, as pen numbers do, while pens() is indexed from 0: entry 1 is
  // pens()[0].
  EXPECT_EQ(palette.entryFor(SbColor(0.999f, 0, 0)), 1);
  EXPECT_EQ(palette.entryFor(SbColor(0, 1, 0)), 3);
  // A colour not added takes the nearest entry, the lowest of equals.
  EXPECT_EQ(palette.entryFor(SbColor(0.1f, 0.1f, 0.9f)), 2);
  // White is equally far from the three entries, a squared distance of 1 + 1 = 2 from each, so the
  // lowest number wins.
  EXPECT_EQ(palette.entryFor(SbColor(1, 1, 1)), 1);
  // The first width offered stays.
  EXPECT_EQ(palette.pens()[1].width, 0);
  palette.offerWidth(2, 0.7f);
  palette.offerWidth(2, 0.2f);
  EXPECT_FLOAT_EQ(palette.pens()[1].width, 0.7f);
}

// Straight-line distance between two colours in steps of 1/255, rounded to a whole number.
// Anything under half a step counts as 0, which lets a colour shift slightly and still pass as
// kept.
int levelDistance(const SbColor& a, const SbColor& b) {
  double d = 0;
  for (int k = 0; k < 3; ++k) d += (a[k] - b[k]) * (a[k] - b[k]) * 255.0 * 255.0;
  return static_cast<int>(std::lround(std::sqrt(d)));
}

// More colours than entries: the entries are chosen from all the colours
// by the area each covers, not by which came first.
TEST(VectorPalette, MoreColoursThanEntriesAreChosenByTheirAreas) {
  {
    SCOPED_TRACE("255 reds, then 45 greens as large");
    // 300 colours compete for 255 entries. If the first 255 took them, the darkest green, at level
    // 200, would have a dark red as its nearest entry, about 200 levels off; the limit of 3 below
    // rules that out.
    VectorPalette palette(255);
    for (int i = 0; i < 255; ++i) palette.add(SbColor((i + 1) / 255.0f, 0, 0), 1);
    for (int i = 0; i < 45; ++i) palette.add(SbColor(0, (i + 200) / 255.0f, 0), 1);
    palette.choose();
    EXPECT_EQ(palette.pens().size(), 255u);
    for (int i = 0; i < 255; ++i) {
      SbColor red((i + 1) / 255.0f, 0, 0);
      EXPECT_LE(levelDistance(palette.pens()[palette.entryFor(red) - 1].color, red), 3) << i;
    }
    for (int i = 0; i < 45; ++i) {
      SbColor green(0, (i + 200) / 255.0f, 0);
      EXPECT_LE(levelDistance(palette.pens()[palette.entryFor(green) - 1].color, green), 3) << i;
    }
  }
  const SbColor red(250 / 255.0f, 0, 0), blue(0, 0, 250 / 255.0f), green(0, 250 / 255.0f, 0);
  // The three colours are equally far apart, 250 times the square root of 2 or about 354 levels,
  // so the areas alone can decide which two share an entry.
  for (double greenArea : {0.01, 1000.0}) {
    SCOPED_TRACE(greenArea);
    VectorPalette palette(2);
    palette.add(red, 100);
    palette.add(green, greenArea);
    palette.add(blue, 100);
    palette.choose();
    auto drawnAs = [&](const SbColor& c) { return palette.pens()[palette.entryFor(c) - 1].color; };
    if (greenArea < 1) {
      // A speck of green is drawn in one of the two large colours, which keep theirs.
      EXPECT_EQ(levelDistance(drawnAs(red), red), 0);
      // Even if the speck is averaged into one of them, its weight of 0.01 against 100 moves that
      // colour by about 0.035 levels, which rounds to 0. Which one takes it is left open, since
      // both are equally near.
      EXPECT_EQ(levelDistance(drawnAs(blue), blue), 0);
      EXPECT_TRUE(drawnAs(green) == drawnAs(red) || drawnAs(green) == drawnAs(blue));
    } else {
      // Green covers most: it keeps its colour, red and blue share a pen.
      EXPECT_EQ(levelDistance(drawnAs(green), green), 0);
      EXPECT_EQ(palette.entryFor(red), palette.entryFor(blue));
    }
  }
}

}  // namespace
