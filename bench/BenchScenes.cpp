// BenchScenes: the blob, the torus, their grids as lines, the camera and the light.
#include "BenchScenes.h"

#include <cmath>

namespace {

// Builds the scenes from formulas. The builders of solids set the view, derive a grid of rows and
// columns from the requested count, and hand addGrid one callable for the points and one for the
// colours; addGrid appends two triangles per cell. The divisions round down and these grids have
// at least three rows and columns, so the number of faces only comes near the request. Where two
// solids share a count, the torus is asked for what the first one left over.
const SbColor blobColour(0.8f, 0.55f, 0.3f), torusColour(0.3f, 0.55f, 0.85f);

// Row 0 and the last row are the poles, where sin(theta) brings the whole row to practically one
// point. The ripple keeps the radius between 0.92 and 1.08, and its whole number of waves in phi
// lets the last column meet column 0.
SbVec3f blobPoint(int i, int j, int rows, int columns) {
  double theta = M_PI * i / rows, phi = 2 * M_PI * j / columns;
  double r = 1 + 0.08 * std::sin(5 * theta) * std::sin(4 * phi);
  return SbVec3f(static_cast<float>(r * std::sin(theta) * std::cos(phi)),
                 static_cast<float>(r * std::cos(theta)),
                 static_cast<float>(r * std::sin(theta) * std::sin(phi)));
}

SbVec3f torusPoint(int i, int j, int rings, int sides) {
  double u = 2 * M_PI * i / rings, v = 2 * M_PI * j / sides;
  double big = 0.85, small = 0.22;
  double x = (big + small * std::cos(v)) * std::cos(u);
  double y = small * std::sin(v);
  double z = (big + small * std::cos(v)) * std::sin(u);
  // Tilted and moved so that it passes through the blob's surface.
  double c = std::cos(0.9), s = std::sin(0.9);
  return SbVec3f(static_cast<float>(x + 0.75), static_cast<float>(y * c - z * s + 0.1),
                 static_cast<float>(y * s + z * c));
}

SbVec3f spherePoint(int i, int j, int rows, int columns) {
  double theta = M_PI * i / rows, phi = 2 * M_PI * j / columns;
  return SbVec3f(static_cast<float>(std::sin(theta) * std::cos(phi)),
                 static_cast<float>(std::cos(theta)),
                 static_cast<float>(std::sin(theta) * std::sin(phi)));
}

// A colour of hue h (0..1 round the colour wheel) at full saturation and brightness v.
SbColor hueColour(double h, double v) {
  // Taking the floor away wraps the hue, so 1.1 becomes 0.1. For h = 0.25 the scaled hue is 1.5:
  // sector 1 with rise and fall 0.5, which gives (0.5, 1, 0) times v.
  h = (h - std::floor(h)) * 6;
  // The remainder keeps the index inside the table when rounding lifts a tiny negative hue to
  // exactly 6.
  int sector = static_cast<int>(h) % 6;
  float rise = static_cast<float>(h - std::floor(h)), fall = 1 - rise;
  const float rgb[6][3] = {{1, rise, 0}, {fall, 1, 0}, {0, 1, rise},
                           {0, fall, 1}, {rise, 0, 1}, {1, 0, fall}};
  const float* c = rgb[sector];
  float level = static_cast<float>(v);
  return SbColor(c[0] * level, c[1] * level, c[2] * level);
}

// Calls at with i up to rows and j up to columns inclusive, so a closed surface must return its
// first points again there. Each cell is split along the diagonal from a to c.
template <class At, class Colour>
void addGrid(VectorScene& scene, int rows, int columns, At at, Colour colour) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      SbVec3f a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // Counter-clockwise seen from outside, as model files wind their faces.
      VectorScene::Triangle first, second;
      first.points[0] = a, first.points[1] = c, first.points[2] = b;
      second.points[0] = a, second.points[1] = d, second.points[2] = c;
      first.color = colour(i, j, 0);
      second.color = colour(i, j, 1);
      // The bits 1, 2 and 4 stand for the sides that start at points 0, 1 and 2. Both masks leave
      // out the side between a and c, so the diagonal inside a cell is not marked as an edge.
      first.edgeMask = 2 | 4;
      second.edgeMask = 1 | 2;
      scene.triangles.push_back(first);
      scene.triangles.push_back(second);
    }
}

template <class Colour>
void addTorus(VectorScene& scene, int triangles, Colour colour) {
  // Aims at about four times as many rings as sides. For 20000 triangles: sqrt(2500) = 50 sides,
  // 20000 / 100 = 200 rings, and 2 * 200 * 50 = 20000 faces.
  int sides = std::max(3, static_cast<int>(std::sqrt(triangles / 8.0)));
  int rings = std::max(3, triangles / (2 * sides));
  addGrid(scene, rings, sides, [&](int i, int j) { return torusPoint(i, j, rings, sides); },
          [&](int i, int j, int half) { return colour(i, j, half, rings, sides); });
}

void addTorus(VectorScene& scene, int triangles) {
  addTorus(scene, triangles, [](int, int, int, int, int) { return torusColour; });
}

// Appends a light rather than replacing one, so it belongs once at the start of a new scene.
void setView(VectorScene& scene) {
  scene.hasCamera = true;
  scene.camera = BenchScenes::camera();
  VectorScene::Light light;
  light.direction = SbVec3f(-0.4f, -0.6f, -0.7f);
  scene.lights.push_back(light);
}

}  // namespace

namespace BenchScenes {

VectorScene::Camera camera() {
  // At eye, looking at the origin, y up: the camera's axes as the columns.
  SbVec3f eye(2.3f, 1.7f, 3.1f);
  SbVec3f back = eye;
  back.normalize();
  // This needs an eye off the y axis, else the cross product is zero. up needs no normalizing, as
  // back and right are perpendicular unit vectors.
  SbVec3f right = SbVec3f(0, 1, 0).cross(back);
  right.normalize();
  SbVec3f up = back.cross(right);
  const float rows[16] = {right[0], up[0], back[0], eye[0], right[1], up[1], back[1], eye[1],
                          right[2], up[2], back[2], eye[2], 0,        0,     0,       1};
  VectorScene::Camera c;
  c.kind = VectorScene::Camera::PERSPECTIVE;
  c.toWorld = SbMatrix::fromRows(rows);
  c.heightAngle = 0.62f;
  c.aspectRatio = 1;
  // The eye is about 4.22 from the origin and the solids stay within about 1.9 of it, so both
  // planes clear them.
  c.nearDistance = 2;
  c.farDistance = 7;
  return c;
}

VectorScene solids(int triangleCount) {
  VectorScene scene;
  setView(scene);
  // For 10000: 7000 for the blob, 41 rows and 85 columns, so 6970 faces; the torus is asked for
  // the other 3030 and makes 3002.
  int blob = triangleCount * 7 / 10;
  int rows = std::max(3, static_cast<int>(std::sqrt(blob / 4.0)));
  int columns = std::max(3, blob / (2 * rows));
  scene.triangles.reserve(static_cast<std::size_t>(triangleCount) + 1024);
  addGrid(scene, rows, columns, [&](int i, int j) { return blobPoint(i, j, rows, columns); },
          [](int, int, int) { return blobColour; });
  addTorus(scene, triangleCount - 2 * rows * columns);
  return scene;
}

VectorScene colouredSolids(int triangleCount) {
  VectorScene scene;
  setView(scene);
  int sphere = triangleCount * 6 / 10;
  int rows = std::max(3, static_cast<int>(std::sqrt(sphere / 4.0)));
  int columns = std::max(3, sphere / (2 * rows));
  scene.triangles.reserve(static_cast<std::size_t>(triangleCount) + 1024);
  // Hues from purple through red to orange, and five levels of brightness,
  // so that no two neighbours look alike.
  addGrid(scene, rows, columns, [&](int i, int j) { return spherePoint(i, j, rows, columns); },
          [&](int i, int j, int half) {
            // The hue passes 1 on the way round and hueColour wraps it. A step of j or half moves
            // the brightness by one level and a step of i by three, modulo five.
            double hue = 0.8 + 0.3 * j / columns + 0.02 * half;
            return hueColour(hue, 0.6 + 0.1 * ((i * 3 + j + half) % 5));
          });
  addTorus(scene, triangleCount - 2 * rows * columns,
           [](int i, int j, int half, int rings, int) {
             double hue = 0.25 + 0.17 * i / rings + 0.01 * half;
             return hueColour(hue, 0.6 + 0.1 * ((i + 2 * j + half) % 5));
           });
  return scene;
}

VectorScene coincident(int triangleCount) {
  VectorScene scene;
  setView(scene);
  VectorScene::Triangle t;
  t.points[0] = SbVec3f(-1, -0.8f, 0.3f);
  t.points[1] = SbVec3f(1, -0.6f, -0.2f);
  t.points[2] = SbVec3f(0, 1, 0);
  t.color = blobColour;
  t.edgeMask = 1 | 2 | 4;
  // At least one copy is made, even for a count of zero.
  scene.triangles.assign(static_cast<std::size_t>(std::max(1, triangleCount)), t);
  return scene;
}

VectorScene coplanarTiles(int triangleCount) {
  VectorScene scene;
  setView(scene);
  // The plane through the origin that faces the eye, and two directions in it.
  const VectorScene::Camera view = camera();
  SbVec3f right(view.toWorld[0][0], view.toWorld[1][0], view.toWorld[2][0]);
  SbVec3f up(view.toWorld[0][1], view.toWorld[1][1], view.toWorld[2][1]);
  int side = std::max(1, static_cast<int>(std::sqrt(triangleCount / 2.0)));
  // With this step the last tile ends at -1 + step * (side + 1) = 1, so the tiles fill the square
  // from -1 to 1.
  float step = 2.0f / (side + 1);
  scene.triangles.reserve(static_cast<std::size_t>(side) * side * 2);
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      // Tiles of twice the step, so each overlaps its neighbours by half.
      float x0 = -1 + step * j, y0 = -1 + step * i, x1 = x0 + 2 * step, y1 = y0 + 2 * step;
      SbVec3f a = right * x0 + up * y0, b = right * x1 + up * y0;
      SbVec3f c = right * x1 + up * y1, d = right * x0 + up * y1;
      SbColor colour = hueColour(0.37 * (i * side + j), 0.6 + 0.1 * ((i + j) % 4));
      VectorScene::Triangle first, second;
      first.points[0] = a, first.points[1] = b, first.points[2] = c;
      second.points[0] = a, second.points[1] = c, second.points[2] = d;
      first.color = second.color = colour;
      first.edgeMask = 1 | 2;
      second.edgeMask = 2 | 4;
      scene.triangles.push_back(first);
      scene.triangles.push_back(second);
    }
  return scene;
}

VectorScene wireframe(int segmentCount) {
  VectorScene scene;
  setView(scene);
  // For 150000: 193 rows and 388 columns, hence 192 rings of 388 segments and 388 meridians of
  // 193, 149380 in all. The poles get no ring, since it would shrink to a point.
  int rows = std::max(3, static_cast<int>(std::sqrt(segmentCount / 4.0)));
  int columns = std::max(3, segmentCount / (2 * rows));
  const SbColor line(0.1f, 0.2f, 0.6f);
  for (int i = 1; i < rows; ++i) {  // rings of latitude, closed
    VectorScene::Polyline ring;
    ring.first = static_cast<std::uint32_t>(scene.lineVertices.size());
    ring.count = columns;
    ring.closed = true;
    for (int j = 0; j < columns; ++j) scene.lineVertices.push_back({blobPoint(i, j, rows, columns), line});
    scene.polylines.push_back(ring);
  }
  for (int j = 0; j < columns; ++j) {  // meridians, pole to pole
    VectorScene::Polyline meridian;
    meridian.first = static_cast<std::uint32_t>(scene.lineVertices.size());
    meridian.count = rows + 1;
    for (int i = 0; i <= rows; ++i) scene.lineVertices.push_back({blobPoint(i, j, rows, columns), line});
    scene.polylines.push_back(meridian);
  }
  addTorus(scene, 20000);
  return scene;
}

}  // namespace BenchScenes
