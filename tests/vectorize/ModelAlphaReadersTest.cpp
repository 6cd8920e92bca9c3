// Tests of see-through faces read from a model: a glTF quad see-through by its vertex colours or its texture, over an opaque one, as the PDF and SVG readers draw it.
#include "BlendReaders.h"
#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"

#include "scene/ModelImporter.h"
#include "scene/SeeThroughModels.h"
#include "scene/SoSeparator.h"
#include "scene/TestImages.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

using namespace scenetest;
using namespace vectorizetest;

namespace {

struct ModelCase {
  const char* name;
  SeeThroughQuad quad;
};

SeeThroughQuad byVertexColours() {
  SeeThroughQuad quad;
  quad.vertexAlphas = {0.5f, 0.5f, 0.5f, 0.5f};
  return quad;
}

SeeThroughQuad byTexture() {
  const SbColor red(1, 0, 0);
  SeeThroughQuad quad;
  quad.png = encodePng({2, 2, {red, red, red, red}, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f}});
  return quad;
}

// Where the half see-through red quad lies over the blue one, the readers
// show the two blended, about (128, 0, 127); beside it red over the white
// background, (255, 127, 127), also on the diagonal between its triangles;
// and blue alone.
TEST(ModelAlphaReaders, BlendTheQuadOverWhatLiesBehind) {
  const ModelCase cases[] = {{"VertexColours", byVertexColours()}, {"Texture", byTexture()}};
  for (const BlendReader& reader : blendReaders()) {
    SCOPED_TRACE(reader.name);
    const std::string program = findProgram(reader.program);
    if (program.empty()) {
      std::cout << "[ SKIPPED  ] " << reader.program << " is not installed\n";
      continue;
    }
    for (const ModelCase& c : cases) {
      SCOPED_TRACE(c.name);
      TempDir dir;
      writeFile(dir.file("quads.gltf"), seeThroughGltf(c.quad, true));
      SoSeparator* root = squareCameraRoot();
      root->addChild(ModelImporter::read(dir.file("quads.gltf")));
      const std::string file = dir.file(reader.pdf ? "quads.pdf" : "quads.svg");
      const std::string error =
          writeSeeThroughPage(reader.pdf, file, [&](SoVectorizeAction& action) { action.apply(root); });
      root->unref();
      ASSERT_EQ(error, "");
      std::string failure;
      const Pixmap pixels = renderWith(reader, program, file, dir, failure);
      ASSERT_GT(pixels.width, 0) << failure;
      struct Expected {
        float x, y;
        SbColor colour;
      };
      const Expected spots[] = {{0, 0.1f, SbColor(128 / 255.0f, 0, 127 / 255.0f)},
                                {0.6f, 0.1f, SbColor(1, 127 / 255.0f, 127 / 255.0f)},
                                {0.4f, 0, SbColor(1, 127 / 255.0f, 127 / 255.0f)},
                                {-0.5f, 0.1f, SbColor(0, 0, 1)}};
      for (const Expected& spot : spots) {
        SCOPED_TRACE(spot.x);
        const SbColor seen = colourAt(pixels, spot.x, spot.y);
        EXPECT_TRUE(near(seen, spot.colour, 3 / 255.0f))
            << seen[0] * 255 << " " << seen[1] * 255 << " " << seen[2] * 255;
      }
    }
  }
}

}  // namespace
