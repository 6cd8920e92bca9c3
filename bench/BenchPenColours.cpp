// BenchPenColours: a writer that keeps each primitive's colour and area, run with and without pens.
#include "BenchPenColours.h"

#include "vectorize/VectorPipeline.h"
#include "vectorize/VectorWriter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace BenchPenColours {

namespace {

// One record for each fill or stroke, in the order the pipeline sends them; measure pairs the two
// runs by index, so every primitive must add exactly one.
struct Drawn {
  int rgb[3];
  double area;
};

// Clamping comes first, so out-of-range components end at 0 or 255; 0.5 gives 127.5, which rounds
// to 128.
int level(float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }

class ColourWriter : public VectorWriter {
public:
  ColourWriter(unsigned capabilities, int pens, std::vector<Drawn>& drawn)
      : capabilities(capabilities), pens(pens), drawn(drawn) {}

  unsigned getCapabilities() const override { return capabilities; }
  int getPenCount() const override { return pens; }
  void beginDocument(const VectorPageGeometry&) override {}
  void beginPage(const VectorPageGeometry&, const std::vector<VectorPen>&) override {}
  void fillPolygon(const std::vector<SbVec2f>& points, const SbColor& color, int) override {
    // The shoelace sum: the modulo joins the last corner to the first, and fabs makes the winding
    // irrelevant. A 2 x 2 square sums to 8 or -8, so its area is 4.
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const SbVec2f& p = points[i];
      const SbVec2f& q = points[(i + 1) % points.size()];
      twice += static_cast<double>(p[0]) * q[1] - static_cast<double>(q[0]) * p[1];
    }
    add(color, std::fabs(twice) / 2);
  }
  void strokePolyline(const std::vector<SbVec2f>& points, bool closed,
                      const VectorStroke& stroke) override {
    auto distance = [](const SbVec2f& p, const SbVec2f& q) {
      return std::hypot(static_cast<double>(p[0]) - q[0], static_cast<double>(p[1]) - q[1]);
    };
    double length = 0;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty line.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) length += distance(points[i + 1], points[i]);
    // With two points the closing side would count the same segment twice.
    if (closed && points.size() > 2) length += distance(points[0], points.back());
    add(stroke.color, length * std::max(0.1f, stroke.width));
  }
  void endPage() override {}
  void endDocument() override {}

private:
  void add(const SbColor& color, double area) {
    drawn.push_back(Drawn{{level(color[0]), level(color[1]), level(color[2])}, area});
  }
  unsigned capabilities;
  int pens;
  std::vector<Drawn>& drawn;
};

// The margin is strict: (100, 117, 100) passes, (100, 116, 100) does not.
bool green(const int* c) { return c[1] > c[0] + 16 && c[1] > c[2] + 16; }

}  // namespace

Result measure(const VectorPage& page, const VectorScene& scene, unsigned capabilities,
               const VectorPipelineOptions& options) {
  std::vector<Drawn> truth, pens;
  // The pen count is the only difference between the two writers. Each keeps a reference to its
  // vector, which must outlive it.
  ColourWriter colours(capabilities, 0, truth), numbered(capabilities, 255, pens);
  VectorPage plain = page;
  plain.pens.clear();
  VectorPipeline::run(plain, scene, colours, options);
  VectorPipeline::run(plain, scene, numbered, options);
  Result result;
  // With unequal counts the indices no longer pair the same primitives, so -1 marks the result as
  // unusable and the other fields stay 0.
  if (truth.size() != pens.size()) {
    result.meanError = -1;
    return result;
  }
  std::set<int> distinct;
  double total = 0, error = 0, far = 0, greenArea = 0, greenDrawn = 0;
  for (std::size_t i = 0; i < truth.size(); ++i) {
    const int* t = truth[i].rgb;
    const int* p = pens[i].rgb;
    distinct.insert(t[0] << 16 | t[1] << 8 | t[2]);
    // Channel differences of 24, 32 and 0 give exactly 40, which does not yet count as far.
    double d = std::sqrt(static_cast<double>((t[0] - p[0]) * (t[0] - p[0]) + (t[1] - p[1]) * (t[1] - p[1]) +
                                             (t[2] - p[2]) * (t[2] - p[2])));
    double a = truth[i].area;
    total += a;
    error += a * d;
    if (d > 40) far += a;
    if (green(t)) {
      greenArea += a;
      if (green(p)) greenDrawn += a;
    }
  }
  result.colours = static_cast<long>(distinct.size());
  // An empty drawing, or one without area, keeps the zeros instead of dividing by zero.
  if (total > 0) {
    result.meanError = error / total;
    result.farShare = far / total;
  }
  if (greenArea > 0) result.greenShare = greenDrawn / greenArea;
  return result;
}

}  // namespace BenchPenColours
