// Helpers of the scene pipeline tests: small scenes, an action that records, and the recorded picture read back.
#pragma once

#include "vectorize/SoVectorOutput.h"
#include "vectorize/SoVectorizeAction.h"
#include "vectorize/VectorPen.h"
#include "vectorize/VectorScene.h"

#include <optional>
#include <string>
#include <vector>

class SoSeparator;

namespace scenetest {

// The picture the tests look at: a drawing area of 100 x 100 mm at 10, 10
// on the paper, and an orthographic camera down -Z whose view, 2 x 2 world
// units around the origin, fills it: world (x, y) lies at paper
// (60 + 50 x, 60 + 50 y).
void setUpSquarePage(SoVectorizeAction& action);
VectorScene::Camera squareCamera();
// A separator, its reference taken, that holds that camera as a scene node
// (an orthographic camera at z 5, 2 high): what is added after it fills the
// square page.
SoSeparator* squareCameraRoot();
SbVec2f paperOf(float x, float y);

VectorScene::Triangle triangle(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c,
                               const SbColor& color, bool lit = false);
// Two triangles of a quad a b c d (counter-clockwise), edges of the quad only.
void addQuad(VectorScene& scene, const SbVec3f& a, const SbVec3f& b, const SbVec3f& c,
             const SbVec3f& d, const SbColor& color, bool lit = false);
void addLine(VectorScene& scene, const std::vector<SbVec3f>& points, const SbColor& color,
             float width = 0, bool closed = false);

struct Fill {
  SbColor color;
  float alpha = 1;
  int pen = 0;
  std::vector<SbVec2f> points;
};
struct Stroke {
  SbColor color;
  float width = 0;
  int cap = 0, join = 0, pen = 0;
  bool closed = false;
  std::vector<SbVec2f> points;
};
struct Recording {
  std::vector<std::string> log;
  std::vector<VectorPen> pens;  // those the page names, pen i at i - 1
  std::vector<Fill> fills;
  std::vector<Stroke> strokes;
};

class NullOutput : public SoVectorOutput {};

// A vectorize action whose writer is a RecordingWriter with the capabilities
// and the number of pens given.
class RecordingAction : public SoVectorizeAction {
public:
  explicit RecordingAction(unsigned capabilities = ~0u, int pens = 0)
      : capabilities(capabilities), pens(pens) {}
  std::vector<std::string> log;
  unsigned capabilities;
  int pens;
  SoVectorOutput* getVectorOutput() const override { return &output; }
  // Draws the scene and reads back the fills and strokes of the page.
  Recording record(const VectorScene& scene);

protected:
  std::unique_ptr<VectorWriter> createWriter() override;

private:
  mutable NullOutput output;
};

Recording parse(const std::vector<std::string>& log);

bool contains(const std::vector<SbVec2f>& polygon, const SbVec2f& point);
// The colour painted last at a paper point, if any fill covers it.
std::optional<SbColor> colourAt(const std::vector<Fill>& fills, const SbVec2f& point);
// How many fills cover a paper point.
int coverCount(const std::vector<Fill>& fills, const SbVec2f& point);
double area(const std::vector<SbVec2f>& polygon);
bool near(const SbColor& a, const SbColor& b, float tolerance = 1e-3f);

}  // namespace scenetest

namespace scenetest {

// An independent reference for what a z-buffer shows: the colour of the
// nearest face that the ray through a paper point of the square page meets
// beyond the near plane and before the far plane (or none). Faces are taken
// as they are (unlit colours).
std::optional<SbColor> rayCast(const VectorScene& scene, const SbVec2f& paper);
// The distance along the view at which that ray meets the plane of a face
// (or meets the face itself, with within), if it does.
std::optional<double> rayDistance(const VectorScene& scene, const SbVec2f& paper,
                                  const VectorScene::Triangle& face, bool within);

}  // namespace scenetest
