// VectorView: the default camera, the projection matrices and the fit of the view into the picture.
#include "vectorize/VectorView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Matrix = double[4][4];

// With points as columns, out applies b first and then a. out must be a different array from a and
// b, whose entries are still read while it is written.
void multiply(const Matrix a, const Matrix b, Matrix out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[r][k] * b[k][c];
      out[r][c] = sum;
    }
}

// Gauss-Jordan with partial pivoting; false for a singular matrix.
bool invert(const Matrix in, Matrix out) {
  double work[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      work[r][c] = in[r][c];
      work[r][c + 4] = r == c ? 1 : 0;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(work[r][col]) > std::fabs(work[pivot][col])) pivot = r;
    // On this return out has not been written, so the caller has to supply a matrix of its own.
    if (std::fabs(work[pivot][col]) < 1e-300) return false;
    if (pivot != col)
      for (int c = 0; c < 8; ++c) std::swap(work[pivot][c], work[col][c]);
    double scale = 1 / work[col][col];
    for (int c = 0; c < 8; ++c) work[col][c] *= scale;
    // The column is cleared above the pivot as well as below it, so the left half ends as the
    // identity and no back substitution is needed.
    for (int r = 0; r < 4; ++r) {
      if (r == col || work[r][col] == 0) continue;
      double f = work[r][col];
      for (int c = 0; c < 8; ++c) work[r][c] -= f * work[col][c];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[r][c] = work[r][c + 4];
  return true;
}

// The centre and radius of a sphere around everything the scene draws.
void boundingSphere(const VectorScene& scene, SbVec3f& centre, float& radius) {
  double low[3], high[3];
  for (int i = 0; i < 3; ++i) {
    low[i] = std::numeric_limits<double>::infinity();
    high[i] = -low[i];
  }
  // A point with one coordinate that is not finite is dropped whole, before any of its other
  // coordinates can widen the box.
  auto add = [&](const SbVec3f& p) {
    for (int i = 0; i < 3; ++i) {
      if (!std::isfinite(p[i])) return;
    }
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], static_cast<double>(p[i]));
      high[i] = std::max(high[i], static_cast<double>(p[i]));
    }
  };
  for (const auto& t : scene.triangles)
    for (const SbVec3f& p : t.points) add(p);
  for (const auto& v : scene.lineVertices) add(v.point);
  for (const auto& p : scene.points) add(p.position);
  // With no finite point low is still +infinity and high -infinity; a unit sphere at the origin
  // then stands in for the scene.
  if (!(low[0] <= high[0])) {
    centre = SbVec3f(0, 0, 0);
    radius = 1;
    return;
  }
  centre = SbVec3f(static_cast<float>((low[0] + high[0]) / 2),
                   static_cast<float>((low[1] + high[1]) / 2),
                   static_cast<float>((low[2] + high[2]) / 2));
  // The radius reaches to the farthest point, not to the box's corner: for points at x = ±1 and y
  // = ±1 on the axes it is 1, where half the box's diagonal would be 1.41.
  double r2 = 0;
  auto grow = [&](const SbVec3f& p) {
    double dx = p[0] - centre[0], dy = p[1] - centre[1], dz = p[2] - centre[2];
    double d = dx * dx + dy * dy + dz * dz;
    if (std::isfinite(d)) r2 = std::max(r2, d);
  };
  for (const auto& t : scene.triangles)
    for (const SbVec3f& p : t.points) grow(p);
  for (const auto& v : scene.lineVertices) grow(v.point);
  for (const auto& p : scene.points) grow(p.position);
  radius = static_cast<float>(std::sqrt(r2));
  // A scene of a single point has radius 0, which would put the camera right on it.
  if (!(radius > 0)) radius = 1;
}

}  // namespace

VectorView::VectorView(const VectorScene& scene, double pictureWidth, double pictureHeight) {
  double pictureAspect = pictureWidth > 0 && pictureHeight > 0 ? pictureWidth / pictureHeight : 1;
  if (scene.hasCamera) {
    camera = scene.camera;
  } else {
    SbVec3f centre;
    float radius;
    boundingSphere(scene, centre, radius);
    camera = VectorScene::Camera();
    camera.aspectRatio = static_cast<float>(pictureAspect);
    double halfHeight = camera.heightAngle / 2;
    double halfWidth = std::atan(std::tan(halfHeight) * pictureAspect);
    // The sphere must fit the narrower of the two half angles. The sine makes the edge of the view
    // touch the sphere: at 30 degrees and radius 1 the distance is 2, while the tangent would give
    // 1.73 and cut the sphere's outline.
    double distance = radius / std::sin(std::min(halfHeight, halfWidth));
    camera.toWorld = SbMatrix::translation(centre + SbVec3f(0, 0, static_cast<float>(distance)));
    // The planes enclose the sphere with 1% to spare: distance 2 and radius 1 give 0.99 and 3.03.
    // The lower bound keeps the near distance above 0 in very wide views.
    camera.nearDistance = static_cast<float>(std::max((distance - radius) * 0.99, distance * 1e-3));
    camera.farDistance = static_cast<float>((distance + radius) * 1.01);
  }
  perspective = camera.kind == VectorScene::Camera::PERSPECTIVE;

  double aspect = camera.aspectRatio > 0 && std::isfinite(camera.aspectRatio)
                      ? camera.aspectRatio
                      : pictureAspect;
  double nearD = camera.nearDistance, farD = camera.farDistance;
  double projection[4][4] = {};
  if (perspective) {
    double angle = camera.heightAngle;
    // The negated test also catches NaN. VectorViewScale::of repeats this range and default
    // because getCamera returns the uncorrected angle, so change both together.
    if (!(angle > 0 && angle < 3.14159)) angle = VectorScene::Camera().heightAngle;
    // The order matters, as each line relies on the one before: far 0 and near 0 become 10 and
    // 0.01, while near 20 and far 5 keep near and move far to 20 million.
    if (!(farD > 0)) farD = 10;
    if (!(nearD > 0)) nearD = farD * 1e-3;
    if (!(farD > nearD)) farD = nearD * 1e6;
    double f = 1 / std::tan(angle / 2);
    projection[0][0] = f / aspect;
    projection[1][1] = f;
    // An eye-space z of -nearD comes out as clip z = -nearD with w = nearD, so -1 after the
    // division; -farD comes out as +1.
    projection[2][2] = (farD + nearD) / (nearD - farD);
    projection[2][3] = 2 * farD * nearD / (nearD - farD);
    projection[3][2] = -1;
  } else {
    double height = camera.height > 0 && std::isfinite(camera.height) ? camera.height : 2.0;
    if (!std::isfinite(nearD)) nearD = 1;
    // An orthographic near distance may be 0 or negative. The step is at least a million and grows
    // with nearD, so it isn't lost in rounding beside a large one.
    if (!(farD > nearD)) farD = nearD + 1e6 * std::max(1.0, std::fabs(nearD));
    projection[0][0] = 2 / (height * aspect);
    projection[1][1] = 2 / height;
    projection[2][2] = -2 / (farD - nearD);
    projection[2][3] = -(farD + nearD) / (farD - nearD);
    projection[3][3] = 1;
  }

  double toWorld[4][4], toEye[4][4];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) toWorld[r][c] = camera.toWorld[r][c];
  // If the camera's matrix has no inverse, world coordinates are taken as eye coordinates.
  if (!invert(toWorld, toEye)) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) toEye[r][c] = r == c ? 1 : 0;
  }
  multiply(projection, toEye, worldToClip);

  // The last column of toWorld is where it puts the eye-space origin; the third is the camera's z
  // axis, negated because the camera looks down -Z.
  eye = SbVec3f(static_cast<float>(toWorld[0][3]), static_cast<float>(toWorld[1][3]),
                static_cast<float>(toWorld[2][3]));
  viewDirection = SbVec3f(static_cast<float>(-toWorld[0][2]), static_cast<float>(-toWorld[1][2]),
                          static_cast<float>(-toWorld[2][2]));
  if (viewDirection.normalize() == 0) viewDirection = SbVec3f(0, 0, -1);

  double width = std::max(0.0, pictureWidth), height = std::max(0.0, pictureHeight);
  // A 200 by 100 picture with aspect 1 gets a 100 by 100 view with 50 left free on either side;
  // with aspect 4 it gets 200 by 50 with 25 above and below.
  if (width > height * aspect) {
    viewportHeight = height;
    viewportWidth = height * aspect;
  } else {
    viewportWidth = width;
    viewportHeight = width / aspect;
  }
  viewportLeft = (width - viewportWidth) / 2;
  viewportBottom = (height - viewportHeight) / 2;
}

// The result isn't divided by w. In perspective w is 0 or less for points level with the eye or
// behind it, so check it before dividing.
void VectorView::toClip(const SbVec3f& p, double clip[4]) const {
  for (int r = 0; r < 4; ++r)
    clip[r] = worldToClip[r][0] * p[0] + worldToClip[r][1] * p[1] + worldToClip[r][2] * p[2] +
              worldToClip[r][3];
}

// Only the sign counts, so the normal needn't have unit length. In perspective the direction to
// the eye differs from point to point, hence pointOnFace. A face seen edge on gives false.
bool VectorView::facesViewer(const SbVec3f& pointOnFace, const SbVec3f& normal) const {
  if (perspective) return normal.dot(eye - pointOnFace) > 0;
  return normal.dot(viewDirection) < 0;
}

bool VectorView::seesBack(const VectorScene::Triangle& face) const {
  if (face.facing == VectorScene::Triangle::BOTH_SIDES) return false;
  // The normal of the side from which the corners run counter-clockwise, in
  // double precision: faces far smaller than the scene still get its sign.
  const SbVec3f* p = face.points;
  double u[3], v[3], n[3];
  for (int k = 0; k < 3; ++k) {
    u[k] = static_cast<double>(p[1][k]) - p[0][k];
    v[k] = static_cast<double>(p[2][k]) - p[0][k];
  }
  // Edges of 1e-23 have products near 1e-46, which a float would round to 0, losing the sign.
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
  double towards = 0;  // the normal against the direction the eye looks along
  for (int k = 0; k < 3; ++k)
    towards += n[k] * (perspective ? static_cast<double>(eye[k]) - p[0][k] : -static_cast<double>(viewDirection[k]));
  if (face.facing == VectorScene::Triangle::FRONT_CLOCKWISE) towards = -towards;
  // A zero normal, from corners in one line, and NaN also count as seen from behind.
  return !(towards > 0);
}
