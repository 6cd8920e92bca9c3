// Tests of the flat lighting by each kind of light node, through apply, against answers worked out by hand.
#include "SceneTestSupport.h"

#include "scene/SoAmbientLight.h"
#include "scene/SoCoordinate3.h"
#include "scene/SoDirectionalLight.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoLightModel.h"
#include "scene/SoMaterial.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoPointLight.h"
#include "scene/SoSeparator.h"
#include "scene/SoSpotLight.h"
#include "scene/SoTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace scenetest;

namespace {

const SbColor base(1, 0.5f, 0.25f);

// Three small triangles in the plane z = 0, facing the camera, with their
// centres at x = -0.6, 0 and 0.4 on the x axis: what a light gives is
// worked out at those centres.
const float centres[3] = {-0.6f, 0, 0.4f};

// The lights go under a transform that lifts them by 0.5, so that a light
// placed at z = 0.5 in its own coordinates shines from (0, 0, 1).
SoSeparator* litTriangles(const std::function<void(SoSeparator*)>& addLights, bool unlit = false) {
  auto root = new SoSeparator;
  auto camera = new SoOrthographicCamera;
  camera->position = SbVec3f(0, 0, 5);
  camera->height = 2;
  root->addChild(camera);
  auto lights = new SoSeparator;
  auto lift = new SoTransform;
  lift->translation = SbVec3f(0, 0, 0.5f);
  lights->addChild(lift);
  addLights(lights);
  root->addChild(lights);
  if (unlit) root->addChild(new SoLightModel(SoLightModel::BASE_COLOR));
  auto material = new SoMaterial;
  material->diffuseColor = {base};
  root->addChild(material);
  auto coordinates = new SoCoordinate3;
  auto faces = new SoIndexedFaceSet;
  for (int i = 0; i < 3; ++i) {
    const float x = centres[i];
    coordinates->point.push_back(SbVec3f(x - 0.1f, -0.1f, 0));
    coordinates->point.push_back(SbVec3f(x + 0.1f, -0.1f, 0));
    coordinates->point.push_back(SbVec3f(x, 0.2f, 0));
    for (int k = 0; k < 3; ++k) faces->coordIndex.push_back(3 * i + k);
    faces->coordIndex.push_back(-1);
  }
  root->addChild(coordinates);
  root->addChild(faces);
  return root;
}

std::vector<SbColor> drawnColours(SoSeparator* root) {
  RecordingAction action;
  setUpSquarePage(action);
  // Black stays black: the default translation would print it white.
  action.setColorTranslationMethod(SoVectorizeAction::AS_IS);
  root->ref();
  action.apply(root);
  root->unref();
  Recording picture = parse(action.log);
  std::vector<SbColor> colours;
  for (float x : centres) {
    std::optional<SbColor> colour = colourAt(picture.fills, paperOf(x, 0.02f));
    EXPECT_TRUE(colour) << "nothing drawn at x = " << x;
    colours.push_back(colour.value_or(SbColor(-1, -1, -1)));
  }
  return colours;
}

SoPointLight* pointLight(const SbVec3f& attenuation) {
  auto light = new SoPointLight;
  light->location = SbVec3f(0, 0, 0.5f);
  light->attenuation = attenuation;
  return light;
}

SoSpotLight* spotLight(float cutOff, float beam, float dropOff) {
  auto light = new SoSpotLight;
  light->location = SbVec3f(0, 0, 0.5f);
  light->direction = SbVec3f(0, 0, -1);
  light->cutOffAngle = cutOff;
  light->beamWidth = beam;
  light->dropOffRate = dropOff;
  return light;
}

struct LightCase {
  const char* name;
  std::function<void(SoSeparator*)> addLights;
  // What the lights give at the three centres: the colour is base times it.
  float expected[3];
};

// At a centre (x, 0, 0) a light at (0, 0, 1) lies at distance d = sqrt(x^2 +
// 1), and the cosine between the face's normal (+z) and the direction to the
// light is 1 / d, which is also the cosine off a downward spot's axis. For
// x = -0.6, 0, 0.4: d = 1.166190, 1, 1.077033; 1 / d = 0.857493, 1, 0.928477;
// the angle off the axis 0.540420, 0, 0.380506 rad.
TEST(Lighting, EachKindOfLightGivesWhatTheFixedFunctionModelSays) {
  const LightCase cases[] = {
      {"DirectionalAtHalfIntensity",
       [](SoSeparator* g) {
         auto light = new SoDirectionalLight;
         light->intensity = 0.5f;
         g->addChild(light);
       },
       {0.5f, 0.5f, 0.5f}},
      // 1 / d.
      {"PointWithoutFallOff", [](SoSeparator* g) { g->addChild(pointLight({1, 0, 0})); },
       {0.857493f, 1, 0.928477f}},
      // All terms 0 count as no fall-off.
      {"PointWithNoAttenuationGiven", [](SoSeparator* g) { g->addChild(pointLight({0, 0, 0})); },
       {0.857493f, 1, 0.928477f}},
      // (1 / d) / d^2, glTF's inverse square law: 0.857493 / 1.36, 0.928477 / 1.16.
      {"PointInverseSquare", [](SoSeparator* g) { g->addChild(pointLight({0, 0, 1})); },
       {0.630510f, 1, 0.800411f}},
      // (1 / d) / (1 + d / 2).
      {"PointLinearFallOff", [](SoSeparator* g) { g->addChild(pointLight({1, 0.5f, 0})); },
       {0.541656f, 0.666667f, 0.603488f}},
      // A range fades the light out: (1 / d) (1 - (d / r)^4)^2, nothing
      // beyond r. r = 1.2: d / r = 0.971825, 0.833333, 0.897527; r = 1.1: the
      // centre at 1.166 lies beyond it.
      {"PointWithRange",
       [](SoSeparator* g) {
         SoPointLight* light = pointLight({1, 0, 0});
         light->range = 1.2f;
         g->addChild(light);
       },
       {0.010006f, 0.268062f, 0.114442f}},
      {"SpotWithRange",
       [](SoSeparator* g) {
         SoSpotLight* light = spotLight(0.7f, 0.7f, 0);
         light->range = 1.1f;
         g->addChild(light);
       },
       {0, 0.100480f, 0.006082f}},
      // A light below the faces lights their backs: the eye sees their fronts, unlit.
      {"PointBehindTheFaces",
       [](SoSeparator* g) {
         SoPointLight* light = pointLight({1, 0, 0});
         light->location = SbVec3f(0, 0, -1.5f);
         g->addChild(light);
       },
       {0, 0, 0}},
      // A cone of 0.5 rad without a soft edge: the centre at 0.54 rad lies outside.
      {"SpotHardEdge", [](SoSeparator* g) { g->addChild(spotLight(0.5f, 0.5f, 0)); },
       {0, 1, 0.928477f}},
      // Full within 0.2 rad, out at 0.6: with c = cos(angle off the axis),
      // ((c - cos 0.6) / (cos 0.2 - cos 0.6))^2 = ((c - 0.825336) / 0.154731)^2
      // times 1 / d: 0.207826^2 x 0.857493 and 0.666583^2 x 0.928477.
      {"SpotSoftEdge", [](SoSeparator* g) { g->addChild(spotLight(0.6f, 0.2f, 0)); },
       {0.037037f, 1, 0.412553f}},
      // cos^2 off the axis times 1 / d: (1 / d)^3.
      {"SpotDropOff", [](SoSeparator* g) { g->addChild(spotLight(0.6f, 0.6f, 2)); },
       {0.630510f, 1, 0.800411f}},
      {"AmbientAddsToTheOthers",
       [](SoSeparator* g) {
         auto ambient = new SoAmbientLight;
         ambient->intensity = 0.25f;
         g->addChild(ambient);
         auto light = new SoDirectionalLight;
         light->intensity = 0.5f;
         g->addChild(light);
       },
       {0.75f, 0.75f, 0.75f}},
      // A light that is off gives nothing, and no headlight takes its place.
      {"LightOffGivesNothing",
       [](SoSeparator* g) {
         SoPointLight* light = pointLight({1, 0, 0});
         light->on = false;
         g->addChild(light);
         auto ambient = new SoAmbientLight;
         ambient->color = SbColor(1, 1, 1);
         ambient->intensity = 0.3f;
         g->addChild(ambient);
       },
       {0.3f, 0.3f, 0.3f}},
      // A light whose intensity is no number gives nothing, not a colour of no number.
      {"LightOfNoNumberGivesNothing",
       [](SoSeparator* g) {
         SoPointLight* light = pointLight({1, 0, 0});
         light->intensity = std::nanf("");
         g->addChild(light);
         auto ambient = new SoAmbientLight;
         ambient->intensity = 0.3f;
         g->addChild(ambient);
       },
       {0.3f, 0.3f, 0.3f}},
      // Two lights add up, each colour component at most 1: 1 + 1 / d.
      {"SumIsClampedToOne",
       [](SoSeparator* g) {
         g->addChild(new SoDirectionalLight);
         g->addChild(pointLight({1, 0, 0}));
       },
       {1.857493f, 2, 1.928477f}},
  };
  for (const LightCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<SbColor> colours = drawnColours(litTriangles(c.addLights));
    ASSERT_EQ(colours.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(centres[i]);
      SbColor expected;
      for (int k = 0; k < 3; ++k) expected[k] = std::min(1.0f, base[k] * c.expected[i]);
      EXPECT_TRUE(near(colours[i], expected, 2e-4f))
          << colours[i][0] << " " << colours[i][1] << " " << colours[i][2];
    }
  }
}

TEST(Lighting, ColouredLightTintsEachComponent) {
  const std::vector<SbColor> colours = drawnColours(litTriangles([](SoSeparator* g) {
    auto ambient = new SoAmbientLight;
    ambient->color = SbColor(0.5f, 1, 0);
    ambient->intensity = 0.8f;
    g->addChild(ambient);
  }));
  for (const SbColor& colour : colours)
    EXPECT_TRUE(near(colour, SbColor(1 * 0.4f, 0.5f * 0.8f, 0), 2e-4f));
}

TEST(Lighting, UnlitShapesKeepTheirColourUnderEveryLight) {
  const std::vector<SbColor> colours = drawnColours(litTriangles(
      [](SoSeparator* g) {
        g->addChild(pointLight({0, 0, 1}));
        g->addChild(spotLight(0.1f, 0.1f, 0));
        auto ambient = new SoAmbientLight;
        ambient->intensity = 0.5f;
        g->addChild(ambient);
      },
      true));
  for (const SbColor& colour : colours) EXPECT_TRUE(near(colour, base, 1e-6f));
}

}  // namespace
