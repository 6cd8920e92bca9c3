// Tests of see-through faces read from a model: a glTF quad see-through by its vertex colours or its texture, over an opaque one, as the PDF and SVG readers draw it.
#include "SceneTestSupport.h"
#include "VectorizeTestSupport.h"

#include "scene/ModelImporter.h"
#include "scene/SeeThroughModels.h"
#include "scene/SoOrthographicCamera.h"
#include "scene/SoSeparator.h"
#include "scene/TestImages.h"
#include "vectorize/SoVectorizePDFAction.h"
#include "vectorize/SoVectorizeSVGAction.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace scenetest;
using namespace vectorizetest;

namespace {

struct Reader {
  const char* program;
  bool pdf;
  std::vector<std::string> (*command)(const std::string& program, const std::string& file,
                                      const std::string& png);
};

const Reader readers[] = {
    {"rsvg-convert", false,
     [](const std::string& p, const std::string& f, const std::string& png) {
       return std::vector<std::string>{p, "-d", "100", "-p", "100", "-o", png, f};
     }},
    {"pdftoppm", true,
     [](const std::string& p, const std::string& f, const std::string& png) {
       return std::vector<std::string>{p, "-r", "100", "-png", "-singlefile", f,
                                       png.substr(0, png.size() - 4)};
     }},
};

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
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.program);
    const std::string program = findProgram(reader.program);
    if (program.empty()) {
      std::cout << "[ SKIPPED  ] " << reader.program << " is not installed\n";
      continue;
    }
    for (const ModelCase& c : cases) {
      SCOPED_TRACE(c.name);
      TempDir dir;
      writeFile(dir.file("quads.gltf"), seeThroughGltf(c.quad, true));
      auto root = new SoSeparator;
      root->ref();
      auto camera = new SoOrthographicCamera;
      camera->position = SbVec3f(0, 0, 5);
      camera->height = 2;
      root->addChild(camera);
      root->addChild(ModelImporter::read(dir.file("quads.gltf")));

      const std::string file = dir.file(reader.pdf ? "quads.pdf" : "quads.svg");
      std::unique_ptr<SoVectorizeAction> action;
      if (reader.pdf)
        action = std::make_unique<SoVectorizePDFAction>();
      else
        action = std::make_unique<SoVectorizeSVGAction>();
      setUpSquarePage(*action);
      action->setBackgroundColor(1, SbColor(1, 1, 1));
      SoVectorOutput* output = action->getVectorOutput();
      ASSERT_TRUE(output->openOutputFile(file.c_str()));
      action->apply(root);
      output->closeOutputFile();
      root->unref();
      ASSERT_EQ(std::string(output->getErrorMessage()), "");

      const std::string png = dir.file("quads.png");
      const CommandResult result = runCommand(reader.command(program, file, png));
      ASSERT_EQ(result.exitCode, 0) << result.output;
      const Pixmap pixels = readPng(readFile(png));
      ASSERT_GT(pixels.width, 0);
      // The sheet is 120 mm high: paper (x, y) mm is pixel (x, 120 - y) at 100 dpi.
      auto at = [&](float wx, float wy) {
        const SbVec2f p = paperOf(wx, wy);
        return pixels.at(static_cast<int>(p[0] * 100 / 25.4f),
                         static_cast<int>((120 - p[1]) * 100 / 25.4f));
      };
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
        const SbColor seen = at(spot.x, spot.y);
        EXPECT_TRUE(near(seen, spot.colour, 3 / 255.0f))
            << seen[0] * 255 << " " << seen[1] * 255 << " " << seen[2] * 255;
      }
    }
  }
}

}  // namespace
