// SceneDump: a scene as text, a line a node, and a model file's read (error, scene, statistics) as the scene tests compare two readers by.
#pragma once

#include "scene/ModelImportError.h"
#include "scene/ModelImporter.h"
#include "scene/SoAmbientLight.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoDirectionalLight.h"
#include "scene/SoDrawStyle.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoIndexedLineSet.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoMaterialBinding.h"
#include "scene/SoMatrixTransform.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoPerspectiveCamera.h"
#include "scene/SoPointLight.h"
#include "scene/SoPointSet.h"
#include "scene/SoSeparator.h"
#include "scene/SoShapeHints.h"
#include "scene/SoSpotLight.h"
#include "scene/SoTransform.h"

#include "scene/PrimitiveRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace scenetest {

// Five significant digits hide differences between readers further down, so 0.1234567 becomes
// 0.12346. Setting tiny values to 0 also turns a negative zero into "0", which would otherwise
// print as "-0" and make equal scenes differ.
inline std::string number(float v) {
  // The readers may round the last bit of a turned matrix's entries apart,
  // and leave a zero a few units in the last place away from it.
  if (std::abs(v) < 1e-6f) v = 0;
  // The longest results, such as -1.2346e+38, take 11 characters, well within the buffer.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5g", v);
  return buffer;
}

inline std::string vec(const SbVec3f& v) { return number(v[0]) + " " + number(v[1]) + " " + number(v[2]); }
inline std::string color(const SbColor& c) { return number(c[0]) + " " + number(c[1]) + " " + number(c[2]); }
// Sixteen numbers, row after row on one line; the separator goes before each but the very first,
// where r and c are both 0.
inline std::string matrix(const SbMatrix& m) {
  std::string rows;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) rows += (r || c ? " " : "") + number(m[r][c]);
  return rows;
}
// An empty joined marks the first value, which holds as long as format gives no empty text. An
// empty list becomes "[]".
template <typename T, typename F>
std::string listOf(const std::vector<T>& values, F format) {
  std::string joined;
  for (const T& v : values) joined += (joined.empty() ? "" : ", ") + format(v);
  return "[" + joined + "]";
}

// The scene as text: each node's type, name and fields, a line each,
// indented by depth; a node met again (shared) is given by its number.
class SceneDump {
public:
  // The whole walk happens here, so the nodes need to live just until the constructor returns; the
  // text does not refer to them.
  explicit SceneDump(const SoNode* root) { add(root, 0); }
  const std::string& get() const { return dump; }

private:
  // Writes a node before its children, so numbers follow the order of first meeting. A root with
  // one child held twice gives "#1 ...", then "#2 ..." and "again #2", both indented by two
  // spaces.
  void add(const SoNode* node, int depth) {
    dump += std::string(2 * depth, ' ');
    const auto seen = numbers.find(node);
    // Stopping here keeps sharing visible: a scene that shares a node and one that holds two equal
    // copies give different texts.
    if (seen != numbers.end()) {
      dump += "again #" + std::to_string(seen->second) + "\n";
      return;
    }
    const int number = static_cast<int>(numbers.size()) + 1;
    // Recorded before the children are visited, so that the map's size is right for the first
    // child's number.
    numbers[node] = number;
    dump += "#" + std::to_string(number) + " " + fields(node) + " '" + node->getName().getString() + "'\n";
    // The cast also takes the group's subclasses, so separators have their children walked here as
    // well.
    if (auto group = dynamic_cast<const SoGroup*>(node))
      for (int i = 0; i < group->getNumChildren(); ++i) add(group->getChild(i), depth + 1);
  }

  // Tries the known types in turn, and the first match gives the text. Derived types must
  // therefore stand before their bases: asked after SoGroup, a separator would be written as
  // "Group". A field left out here is one in which two scenes can differ unnoticed.
  static std::string fields(const SoNode* node) {
    const auto ints = [](int i) { return std::to_string(i); };
    // number wrapped for listOf, which calls it once for each value.
    const auto floats = [](float f) { return number(f); };
    if (dynamic_cast<const SoSeparator*>(node)) return "Separator";
    if (dynamic_cast<const SoGroup*>(node)) return "Group";
    if (auto m = dynamic_cast<const SoMatrixTransform*>(node)) return "MatrixTransform " + matrix(m->matrix);
    if (auto t = dynamic_cast<const SoTransform*>(node)) return "Transform " + matrix(t->getMatrix());
    if (auto m = dynamic_cast<const SoMaterial*>(node))
      return "Material diffuse " + listOf(m->diffuseColor, color) + " emissive " + listOf(m->emissiveColor, color) +
             " transparency " + listOf(m->transparency, floats);
    if (auto b = dynamic_cast<const SoMaterialBinding*>(node)) {
      // Picked by the enum's value, so the names must keep the order of
      // SoMaterialBinding::Binding.
      static const char* bindings[] = {"OVERALL", "PER_FACE", "PER_FACE_INDEXED", "PER_VERTEX", "PER_VERTEX_INDEXED"};
      return std::string("MaterialBinding ") + bindings[b->value];
    }
    if (auto c = dynamic_cast<const SoCoordinate3*>(node)) return "Coordinate3 " + listOf(c->point, vec);
    if (auto f = dynamic_cast<const SoIndexedFaceSet*>(node))
      return "IndexedFaceSet " + listOf(f->coordIndex, ints) + " materials " + listOf(f->materialIndex, ints);
    if (auto l = dynamic_cast<const SoIndexedLineSet*>(node))
      return "IndexedLineSet " + listOf(l->coordIndex, ints) + " materials " + listOf(l->materialIndex, ints);
    if (auto p = dynamic_cast<const SoPointSet*>(node))
      return "PointSet " + std::to_string(p->startIndex) + " " + std::to_string(p->numPoints);
    if (auto l = dynamic_cast<const SoLightModel*>(node))
      return std::string("LightModel ") + (l->model == SoLightModel::BASE_COLOR ? "BASE_COLOR" : "PHONG");
    if (auto h = dynamic_cast<const SoShapeHints*>(node)) {
      // Indexed by the value of vertexOrdering, so the order must follow that enum.
      static const char* orderings[] = {"UNKNOWN_ORDERING", "CLOCKWISE", "COUNTERCLOCKWISE"};
      return std::string("ShapeHints ") + orderings[h->vertexOrdering] +
             (h->shapeType == SoShapeHints::SOLID ? " SOLID" : " UNKNOWN_SHAPE_TYPE");
    }
    if (auto d = dynamic_cast<const SoDrawStyle*>(node))
      return "DrawStyle " + std::to_string(d->style) + " " + number(d->lineWidth) + " " + number(d->pointSize);
    // Matched by the common base: the shared fields are written first, then the angle or height
    // that tells a perspective camera from an orthographic one.
    if (auto c = dynamic_cast<const SoCamera*>(node)) {
      std::string kind = "Camera at " + vec(c->position) + " turned " + matrix(c->orientation) + " near " +
                         number(c->nearDistance) + " far " + number(c->farDistance) + " aspect " +
                         number(c->aspectRatio);
      if (auto p = dynamic_cast<const SoPerspectiveCamera*>(c)) kind += " angle " + number(p->heightAngle);
      if (auto o = dynamic_cast<const SoOrthographicCamera*>(c)) kind += " height " + number(o->height);
      return kind;
    }
    // Colour and intensity come from the base class; the casts below add what the particular kind
    // of light has.
    if (auto l = dynamic_cast<const SoLight*>(node)) {
      std::string kind = "Light " + color(l->color) + " intensity " + number(l->intensity);
      if (auto d = dynamic_cast<const SoDirectionalLight*>(l)) kind += " direction " + vec(d->direction);
      if (auto p = dynamic_cast<const SoPointLight*>(l))
        kind += " at " + vec(p->location) + " range " + number(p->range);
      if (auto s = dynamic_cast<const SoSpotLight*>(l))
        kind += " at " + vec(s->location) + " direction " + vec(s->direction) + " cone " +
                number(s->cutOffAngle) + " beam " + number(s->beamWidth);
      if (dynamic_cast<const SoAmbientLight*>(l)) kind += " ambient";
      return kind;
    }
    // A type not handled above still leaves a mark in the text, so it is not passed over silently.
    // The name's form depends on the compiler, which does no harm when both dumps come from one
    // build.
    return std::string("unknown ") + typeid(*node).name();
  }

  std::string dump;
  // Numbers given so far, by node address; its size plus one is the next number.
  std::map<const SoNode*, int> numbers;
};

// What a read gave: the error's reason, or the scene as text, and the
// statistics either way.
struct Outcome {
  // Empty after a successful read; after a failed one scene stays empty instead.
  std::string error;
  std::string scene;
  ModelImporter::Statistics statistics;
  std::size_t triangles = 0;
};

// The model at path, read with options.
inline Outcome readModelWith(const std::string& path, const ModelImporter::Options& options) {
  Outcome outcome;
  try {
    // The statistics go in as the outcome's own member, so whatever read has filled in is kept
    // when it throws.
    SoSeparator* root = ModelImporter::read(path, outcome.statistics, options);
    // Takes a reference so that the unref below brings the count back down and frees the scene.
    root->ref();
    // The text is copied into the outcome before the temporary SceneDump, which owns it, goes
    // away.
    outcome.scene = SceneDump(root).get();
    PrimitiveRecorder recorder;
    recorder.apply(root);
    outcome.triangles = recorder.triangles.size();
    root->unref();
  } catch (const ModelImportError& error) {
    // Other exception types are not caught here and reach the calling test, where GoogleTest
    // reports them as a failure.
    outcome.error = error.getReason();
  }
  return outcome;
}

// Two reads of one file give the same error or scene and the same
// statistics, but for the reader's name and its times.
inline void expectSameOutcome(const Outcome& direct, const Outcome& assimp) {
  EXPECT_EQ(direct.error, assimp.error);
  EXPECT_EQ(direct.scene, assimp.scene);
  const ModelImporter::Statistics& d = direct.statistics;
  const ModelImporter::Statistics& a = assimp.statistics;
  EXPECT_EQ(d.vertices, a.vertices);
  EXPECT_EQ(d.faces, a.faces);
  EXPECT_EQ(d.texturedFaces, a.texturedFaces);
  EXPECT_EQ(d.leftOut, a.leftOut);
  EXPECT_EQ(d.filesRead, a.filesRead);
  EXPECT_EQ(d.millimetresPerUnit, a.millimetresPerUnit);
}

}  // namespace scenetest
