// Helpers of the scene pipeline tests: the square page, scene builders and the parser of recordings.
#include "SceneTestSupport.h"

#include "scene/SoOrthographicCamera.h"
#include "scene/SoSeparator.h"
#include "vectorize/RecordingWriter.h"

#include <cmath>
#include <sstream>

namespace scenetest {

// Gives the scene tests a known page and camera, short ways to build scenes, and two independent
// ways to judge a drawing. A RecordingAction draws into a text log, which parse turns into pens,
// fills and strokes for colourAt, coverCount and area to examine. The ray caster works from the
// scene itself and tells which face should be seen at a paper point. All of it rests on this page,
// 100 mm square and 10 mm from the sheet's corner: paperOf and rayThrough repeat its centre 60 and
// half size 50 as numbers, so change them together.
void setUpSquarePage(SoVectorizeAction& action) {
  action.setDrawingDimensions(100, 100);
  action.setStartPosition(10, 10);
}

// Stands at z = 5 and looks down the negative z axis. With height 2, world x and y from -1 to 1
// fill the drawing, and the near and far distances admit z from 4 down to -5.
VectorScene::Camera squareCamera() {
  VectorScene::Camera camera;
  camera.kind = VectorScene::Camera::ORTHOGRAPHIC;
  camera.toWorld = SbMatrix::translation(SbVec3f(0, 0, 5));
  camera.nearDistance = 1;
  camera.farDistance = 10;
  camera.height = 2;
  camera.aspectRatio = 1;
  return camera;
}

// The same view as squareCamera, as a scene graph; keep position and height alike in both. The
// root comes back with one reference, which the caller must give up with unref().
SoSeparator* squareCameraRoot() {
  auto root = new SoSeparator;
  root->ref();
  auto camera = new SoOrthographicCamera;
  camera->position = SbVec3f(0, 0, 5);
  camera->height = 2;
  root->addChild(camera);
  return root;
}

// World -1 lands at 10 mm, 0 at 60 and 1 at 110, with y upwards.
SbVec2f paperOf(float x, float y) { return SbVec2f(60 + 50 * x, 60 + 50 * y); }

VectorScene::Triangle triangle(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c,
                               const SbColor& color, bool lit) {
  VectorScene::Triangle t;
  t.points[0] = a;
  t.points[1] = b;
  t.points[2] = c;
  t.color = color;
  t.lit = lit;
  return t;
}

void addQuad(VectorScene& scene, const SbVec3f& a, const SbVec3f& b, const SbVec3f& c,
             const SbVec3f& d, const SbColor& color, bool lit) {
  VectorScene::Triangle first = triangle(a, b, c, color, lit);
  // Bit 1 is the edge from point 0 to 1, bit 2 from 1 to 2, bit 4 from 2 to 0. The diagonal c-a
  // would be bit 4 here, and is left out because it is no edge of the quad.
  first.edgeMask = 1 | 2;
  VectorScene::Triangle second = triangle(a, c, d, color, lit);
  // In this half the diagonal a-c is the first edge, so bit 1 is missing.
  second.edgeMask = 2 | 4;
  scene.triangles.push_back(first);
  scene.triangles.push_back(second);
}

void addLine(VectorScene& scene, const std::vector<SbVec3f>& points, const SbColor& color,
             float width, bool closed) {
  VectorScene::Polyline line;
  // Must be taken before the vertices are appended: lines share one vertex array and find their
  // part by first and count.
  line.first = static_cast<std::uint32_t>(scene.lineVertices.size());
  line.count = static_cast<std::uint32_t>(points.size());
  line.closed = closed;
  line.width = width;
  for (const SbVec3f& p : points) scene.lineVertices.push_back({p, color});
  scene.polylines.push_back(line);
}

std::unique_ptr<VectorWriter> RecordingAction::createWriter() {
  return std::make_unique<RecordingWriter>(log, capabilities, pens);
}

// Clearing the log first keeps an earlier scene out of the result. The writer made by createWriter
// fills it during drawScene.
Recording RecordingAction::record(const VectorScene& scene) {
  log.clear();
  drawScene(scene);
  return parse(log);
}

namespace {

// Reads x,y pairs up to the end of the line, so the points must be its last field.
std::vector<SbVec2f> readPoints(std::istringstream& in) {
  std::vector<SbVec2f> points;
  std::string pair;
  while (in >> pair) {
    std::size_t comma = pair.find(',');
    points.emplace_back(std::stof(pair.substr(0, comma)), std::stof(pair.substr(comma + 1)));
  }
  return points;
}

// Skips the label in front of the three numbers.
SbColor readColor(std::istringstream& in) {
  std::string word;
  float r, g, b;
  in >> word >> r >> g >> b;
  return SbColor(r, g, b);
}

}  // namespace

// Reads the fields in the order they stand in the log, so a change to the recording's format must
// be made here too. Lines of other kinds give no entry but remain in recording.log.
Recording parse(const std::vector<std::string>& log) {
  Recording recording;
  recording.log = log;
  for (const std::string& line : log) {
    std::istringstream in(line);
    std::string kind, word;
    in >> kind;
    if (kind == "pen") {
      VectorPen pen;
      // Read to step past it; a pen is known by its place in the list.
      int number;
      in >> number;
      pen.color = readColor(in);
      in >> word >> pen.width;
      recording.pens.push_back(pen);
    } else if (kind == "fill") {
      Fill fill;
      fill.color = readColor(in);
      in >> word;
      // The alpha field is optional. Without it, word already holds the label before the pen
      // number.
      if (word == "alpha") in >> fill.alpha >> word;
      in >> fill.pen >> word;
      fill.points = readPoints(in);
      recording.fills.push_back(fill);
    } else if (kind == "stroke") {
      Stroke stroke;
      in >> word;
      stroke.closed = word == "closed";
      stroke.color = readColor(in);
      float miter;
      in >> word >> stroke.width >> word >> stroke.cap >> word >> stroke.join >> word >> miter >>
          word >> stroke.pen >> word;
      stroke.points = readPoints(in);
      recording.strokes.push_back(stroke);
    }
  }
  return recording;
}

// Counts the edges crossed by a ray towards positive x; an odd number means inside. For a square
// from 0 to 10 and the point (5, 5), only the right side is crossed. The strict test on both ends
// counts a shared corner once and passes over horizontal edges, which would divide by zero. An
// empty polygon gives false.
bool contains(const std::vector<SbVec2f>& polygon, const SbVec2f& p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const SbVec2f& a = polygon[i];
    const SbVec2f& b = polygon[j];
    if ((a[1] > p[1]) != (b[1] > p[1]) &&
        p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0])
      inside = !inside;
  }
  return inside;
}

// Later fills paint over earlier ones, so the last one that covers the point wins.
std::optional<SbColor> colourAt(const std::vector<Fill>& fills, const SbVec2f& point) {
  std::optional<SbColor> colour;
  for (const Fill& fill : fills)
    if (contains(fill.points, point)) colour = fill.color;
  return colour;
}

int coverCount(const std::vector<Fill>& fills, const SbVec2f& point) {
  int count = 0;
  for (const Fill& fill : fills) count += contains(fill.points, point) ? 1 : 0;
  return count;
}

// The shoelace formula, for either winding. A 10 by 5 rectangle sums to 100 and gives 50; fewer
// than three points give 0.
double area(const std::vector<SbVec2f>& polygon) {
  double sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const SbVec2f& a = polygon[i];
    const SbVec2f& b = polygon[(i + 1) % polygon.size()];
    sum += a[0] * b[1] - b[0] * a[1];
  }
  return std::fabs(sum) / 2;
}

bool near(const SbColor& a, const SbColor& b, float tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(a[i] - b[i]) > tolerance) return false;
  return true;
}

}  // namespace scenetest

namespace scenetest {

namespace {

struct Ray {
  double origin[3], direction[3];
};

Ray rayThrough(const VectorScene::Camera& camera, const SbVec2f& paper) {
  double nx = (paper[0] - 60) / 50, ny = (paper[1] - 60) / 50;
  // In the camera's own coordinates; the direction's -Z component is 1, so
  // the ray's parameter is the distance along the view.
  double o[3], d[3];
  if (camera.kind == VectorScene::Camera::ORTHOGRAPHIC) {
    double half = camera.height / 2;
    o[0] = nx * half * camera.aspectRatio;
    o[1] = ny * half;
    o[2] = 0;
    d[0] = 0;
    d[1] = 0;
    d[2] = -1;
  } else {
    double half = std::tan(camera.heightAngle / 2);
    o[0] = o[1] = o[2] = 0;
    d[0] = nx * half * camera.aspectRatio;
    d[1] = ny * half;
    d[2] = -1;
  }
  Ray ray;
  for (int r = 0; r < 3; ++r) {
    // Positions take the matrix's translation column, directions do not.
    ray.origin[r] = camera.toWorld[r][0] * o[0] + camera.toWorld[r][1] * o[1] +
                    camera.toWorld[r][2] * o[2] + camera.toWorld[r][3];
    ray.direction[r] = camera.toWorld[r][0] * d[0] + camera.toWorld[r][1] * d[1] +
                       camera.toWorld[r][2] * d[2];
  }
  return ray;
}

// Moeller-Trumbore; within false accepts any point of the face's plane.
std::optional<double> intersect(const Ray& ray, const VectorScene::Triangle& t, bool within) {
  double p0[3], e1[3], e2[3];
  for (int i = 0; i < 3; ++i) {
    p0[i] = t.points[0][i];
    e1[i] = t.points[1][i] - p0[i];
    e2[i] = t.points[2][i] - p0[i];
  }
  const double* d = ray.direction;
  double h[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                 d[0] * e2[1] - d[1] * e2[0]};
  double det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
  // The ray runs parallel to the face, or the face has no area.
  if (std::fabs(det) < 1e-14) return std::nullopt;
  double s[3] = {ray.origin[0] - p0[0], ray.origin[1] - p0[1], ray.origin[2] - p0[2]};
  double u = (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]) / det;
  double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                 s[0] * e1[1] - s[1] * e1[0]};
  double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
  if (within && (u < 0 || u > 1 || v < 0 || u + v > 1)) return std::nullopt;
  return (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
}

}  // namespace

// Looks at triangles only, not at lines, and returns their stored colour without lighting.
std::optional<SbColor> rayCast(const VectorScene& scene, const SbVec2f& paper) {
  Ray ray = rayThrough(scene.camera, paper);
  double best = scene.camera.farDistance;
  std::optional<SbColor> colour;
  for (const VectorScene::Triangle& t : scene.triangles) {
    std::optional<double> along = intersect(ray, t, true);
    // At equal distance the earlier triangle stays, and a hit exactly at the far distance is
    // dropped.
    if (!along || *along < scene.camera.nearDistance || *along >= best) continue;
    best = *along;
    colour = t.color;
  }
  return colour;
}

// Unlike rayCast it ignores the near and far limits, so the distance may be negative, behind the
// ray's origin.
std::optional<double> rayDistance(const VectorScene& scene, const SbVec2f& paper,
                                  const VectorScene::Triangle& face, bool within) {
  return intersect(rayThrough(scene.camera, paper), face, within);
}

}  // namespace scenetest
