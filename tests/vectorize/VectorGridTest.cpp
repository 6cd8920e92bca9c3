// Tests that every writer leaves out what rounds to nothing on its grid: polygons of no area, lines of no length; dots asked for stay.
#include "VectorizeTestSupport.h"

#include "vectorize/CGMWriter.h"
#include "vectorize/HPGLWriter.h"
#include "vectorize/PSWriter.h"
#include "vectorize/SoCGMVectorOutput.h"
#include "vectorize/SoHPGLVectorOutput.h"
#include "vectorize/SoPSVectorOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vectorizetest;

namespace {

struct WriterCase {
  const char* name;
  std::function<std::unique_ptr<SoVectorOutput>()> output;
  std::function<std::unique_ptr<VectorWriter>(SoVectorOutput&)> writer;
};

const WriterCase writerCases[] = {
    {"postScript", [] { return std::make_unique<SoPSVectorOutput>(); },
     [](SoVectorOutput& o) { return std::make_unique<PSWriter>(o, true); }},
    {"hpgl", [] { return std::make_unique<SoHPGLVectorOutput>(); },
     [](SoVectorOutput& o) { return std::make_unique<HPGLWriter>(o); }},
    {"binaryCgm", [] { return std::make_unique<SoCGMVectorOutput>(); },
     [](SoVectorOutput& o) { return std::make_unique<CGMWriter>(o, true, 3, false); }},
};

void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }

using Points = std::vector<SbVec2f>;

const Points triangle = {SbVec2f(10, 10), SbVec2f(60, 10), SbVec2f(30, 50)};
const Points square = {SbVec2f(70, 70), SbVec2f(90, 70), SbVec2f(90, 90), SbVec2f(70, 90)};
const Points line = {SbVec2f(10, 80), SbVec2f(50, 90)};
// Corners that round onto one line (to 1/100 mm, 1/40 mm and 1/100 mm),
// that fold onto themselves (out to a corner and back), within a
// thousandth of a millimetre, and a line as short.
const Points sliver = {SbVec2f(0, 0), SbVec2f(50, 50), SbVec2f(100, 100.001f)};
const Points fold = {SbVec2f(10, 10), SbVec2f(20, 10), SbVec2f(20, 20), SbVec2f(20, 10.001f)};
const Points speck = {SbVec2f(40, 40), SbVec2f(40.001f, 40), SbVec2f(40, 40.001f)};
const Points stub = {SbVec2f(20, 20), SbVec2f(20.001f, 20.001f)};
const Points dot = {SbVec2f(30, 30), SbVec2f(30, 30)};

class GridOfEachWriter : public testing::TestWithParam<WriterCase> {
protected:
  // The file of a page that fills each polygon and strokes each line, the
  // polygons one by one or as one batch.
  std::string page(const std::vector<Points>& fills, const std::vector<Points>& lines, bool batch) {
    std::unique_ptr<SoVectorOutput> output = GetParam().output();
    EXPECT_TRUE(output->openOutputFile(path.c_str()));
    std::unique_ptr<VectorWriter> writer = GetParam().writer(*output);
    VectorPageGeometry geometry = VectorPageGeometry::of(SbVec2f(100, 100), SbVec2f(10, 10), false, 0.35f);
    writer->beginDocument(geometry);
    writer->beginPage(geometry, {});
    VectorFillBatch fillBatch;
    for (const Points& fill : fills) {
      if (!batch) {
        writer->fillPolygon(fill, SbColor(1, 0, 0), 0);
        continue;
      }
      fillBatch.points.insert(fillBatch.points.end(), fill.begin(), fill.end());
      fillBatch.ends.push_back(static_cast<std::uint32_t>(fillBatch.points.size()));
      fillBatch.colors.push_back(SbColor(0, 0, 1));
    }
    if (batch) writer->fillPolygons(fillBatch);
    VectorStroke stroke;
    stroke.width = 0.5f;
    stroke.cap = VectorLineCap::Round;
    for (const Points& l : lines) writer->strokePolyline(l, false, stroke);
    writer->endPage();
    writer->endDocument();
    output->closeOutputFile();
    EXPECT_FALSE(output->hadError()) << output->getErrorMessage();
    return readFile(path);
  }
  TempDir dir;
  std::string path = dir.file("page");
};

TEST_P(GridOfEachWriter, PolygonsOfNoAreaAndLinesOfNoLengthLeaveNoTrace) {
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "as a batch" : "one by one");
    std::string clean = page({triangle, square}, {line}, batch);
    EXPECT_EQ(page({triangle, sliver, speck, fold, square}, {stub, line, stub}, batch), clean);
  }
}

TEST_P(GridOfEachWriter, ADotAskedForIsDrawn) {
  EXPECT_NE(page({triangle}, {line, dot}, false), page({triangle}, {line}, false));
}

INSTANTIATE_TEST_SUITE_P(Writers, GridOfEachWriter, testing::ValuesIn(writerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
