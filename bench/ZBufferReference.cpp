// ZBufferReference: OSMesa context, glFrustum/glOrtho from the camera's values, flat faces with a 32-bit depth buffer.
#include "ZBufferReference.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <cmath>

namespace {

// The shade of a face, written out again here rather than taken from the
// pipeline, so that the comparison checks it too.
void shade(const VectorScene& scene, const SbVec3f& eye, const SbVec3f& viewDirection,
           bool perspective, const VectorScene::Triangle& t, std::uint8_t out[3]) {
  // An unlit face skips the block below and keeps its own colour, whatever the lights are.
  SbColor c = t.color;
  if (t.lit) {
    SbVec3f n = (t.points[1] - t.points[0]).cross(t.points[2] - t.points[0]);
    n.normalize();
    // In perspective the line of sight differs from face to face, so the side is judged from the
    // eye point; in a parallel view one direction serves all. A normal turned away is flipped,
    // which lights both sides alike.
    bool front = perspective ? n.dot(eye - t.points[0]) > 0 : n.dot(viewDirection) < 0;
    if (!front) n = -n;
    float sum[3] = {0, 0, 0};
    auto add = [&](SbVec3f direction, const SbColor& colour) {
      direction.normalize();
      // Directions run the way the light travels, hence the minus: a normal (0,0,1) under light
      // going (0,0,-1) gives cosine 1.
      float cosine = -n.dot(direction);
      if (cosine > 0)
        for (int i = 0; i < 3; ++i) sum[i] += cosine * colour[i];
    };
    // The headlight replaces an empty list only. Lights that are all switched off leave the sum at
    // 0, so lit faces turn black.
    if (scene.lights.empty()) add(viewDirection, SbColor(1, 1, 1));
    for (const VectorScene::Light& light : scene.lights)
      if (light.on) add(light.direction, light.color);
    for (int i = 0; i < 3; ++i) c[i] = std::clamp(c[i] * sum[i], 0.0f, 1.0f);
  }
  for (int i = 0; i < 3; ++i)
    out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255));
}

}  // namespace

namespace ZBufferReference {

std::string render(const VectorScene& scene, int size, BenchPicture& picture) {
  return render(scene, size, Window(), picture);
}

std::string render(const VectorScene& scene, int size, const Window& window,
                   BenchPicture& picture) {
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 32, 0, 0, nullptr);
  if (!context) return "OSMesa: no context";
  // OSMesa draws straight into this memory, so it must stay in place until the pixels are copied
  // out.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  if (!OSMesaMakeCurrent(context, rgba.data(), GL_UNSIGNED_BYTE, size, size)) {
    OSMesaDestroyContext(context);
    return "OSMesa: cannot bind the buffer";
  }
  const VectorScene::Camera& camera = scene.camera;
  glViewport(0, 0, size, size);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  bool perspective = camera.kind == VectorScene::Camera::PERSPECTIVE;
  double n = camera.nearDistance, f = camera.farDistance, a = camera.aspectRatio;
  // Half the view's height, measured on the near plane in perspective because glFrustum takes its
  // bounds there.
  double top = perspective ? n * std::tan(camera.heightAngle / 2) : camera.height / 2;
  // Window fractions run across the full width 2 * top * a: with top and a both 1, left 0.5 and
  // right 1 give x0 = 0 and x1 = 1, the right half.
  double x0 = -top * a + window.left * 2 * top * a, x1 = -top * a + window.right * 2 * top * a;
  double y0 = -top + window.bottom * 2 * top, y1 = -top + window.top * 2 * top;
  if (perspective)
    glFrustum(x0, x1, y0, y1, n, f);
  else
    glOrtho(x0, x1, y0, y1, n, f);
  // The inverse of the camera's rigid toWorld: rotation transposed.
  glMatrixMode(GL_MODELVIEW);
  double m[16];  // column-major
  const SbMatrix& w = camera.toWorld;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m[c * 4 + r] = w[c][r];
    // The translation is minus the transposed rotation times the camera position: an unrotated
    // camera at z = 5 gives m[14] = -5.
    m[12 + r] = -(w[0][r] * w[0][3] + w[1][r] * w[1][3] + w[2][r] * w[2][3]);
    m[r * 4 + 3] = 0;
  }
  m[15] = 1;
  glLoadMatrixd(m);
  SbVec3f eye(w[0][3], w[1][3], w[2][3]);
  SbVec3f viewDirection(-w[0][2], -w[1][2], -w[2][2]);
  viewDirection.normalize();

  glClearColor(1, 1, 1, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // At equal depth the face drawn first stays, so the order of the triangles decides ties.
  glDepthFunc(GL_LESS);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glShadeModel(GL_FLAT);
  glBegin(GL_TRIANGLES);
  for (const VectorScene::Triangle& t : scene.triangles) {
    // A one-sided face seen from behind is culled, as a renderer culls it.
    if (t.facing != VectorScene::Triangle::BOTH_SIDES) {
      SbVec3f n = (t.points[1] - t.points[0]).cross(t.points[2] - t.points[0]);
      if (t.facing == VectorScene::Triangle::FRONT_CLOCKWISE) n = -n;
      // Written as a negated test so that edge-on and zero-area faces, whose product is 0, are
      // dropped too.
      if (!(perspective ? n.dot(eye - t.points[0]) > 0 : n.dot(viewDirection) < 0)) continue;
    }
    std::uint8_t colour[3];
    shade(scene, eye, viewDirection, perspective, t, colour);
    glColor3ub(colour[0], colour[1], colour[2]);
    for (const SbVec3f& p : t.points) glVertex3f(p[0], p[1], p[2]);
  }
  glEnd();
  glFinish();
  picture.width = picture.height = size;
  picture.rgb.resize(static_cast<std::size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // OSMesa's rows start at the bottom and the picture's at the top: with size 4, row 0 reads
      // row 3. Alpha is dropped.
      const std::uint8_t* from = &rgba[(static_cast<std::size_t>(size - 1 - y) * size + x) * 4];
      std::uint8_t* to = &picture.rgb[(static_cast<std::size_t>(y) * size + x) * 3];
      to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
  OSMesaDestroyContext(context);
  return "";
}

}  // namespace ZBufferReference
