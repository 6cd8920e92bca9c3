// The vectorize benchmark: procedural scenes through each format's action, with stage times, memory, bytes and agreement.
//
// Run: vectorize-bench [Google Benchmark flags] [--agreement] [--keep DIR] [--model FILE]
//   --agreement  also renders each PostScript file with Ghostscript and the
//                scene with Mesa's off-screen OpenGL, 800 x 800, and prints
//                how many covered pixels agree;
//   --keep DIR   writes the files into DIR and leaves them there, with the
//                pictures of the agreement check;
//   --raster N   the hidden-surface raster's long side (default: the pipeline's);
//   --model FILE also applies each format's action to the model file, read
//                with the scene's importer (BM_Model).
// BM_Solids hands the procedural scenes to the pipeline as plain primitives;
// BM_Apply builds them as scene nodes and times the whole apply.
// Peak memory is the process's resident peak during one apply (the scene it
// draws included), reset before each run; run one benchmark at a time
// (--benchmark_filter) for the cleanest figure.
#include "BenchSceneGraph.h"
#include "BenchScenes.h"
#include "PictureAgreement.h"
#include "ZBufferReference.h"

#include "scene/ModelImportError.h"
#include "scene/ModelImporter.h"
#include "scene/SoSeparator.h"
#include "vectorize/SoVectorizeCGMAction.h"
#include "vectorize/SoVectorizeHPGLAction.h"
#include "vectorize/SoVectorizePSAction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string outputDir;
VectorPipelineOptions pipelineOptions;
bool temporaryOutput = true;

enum Format { PS, CGM, HPGL };
const char* extension(Format f) { return f == PS ? "ps" : f == CGM ? "cgm" : "hpgl"; }

std::unique_ptr<SoVectorizeAction> makeAction(Format format) {
  std::unique_ptr<SoVectorizeAction> action;
  if (format == PS) {
    auto ps = std::make_unique<SoVectorizePSAction>();
    ps->getOutput()->coloredOutput = 1;
    action = std::move(ps);
  } else if (format == CGM) {
    auto cgm = std::make_unique<SoVectorizeCGMAction>();
    cgm->getOutput()->cgmVersion = 3;
    action = std::move(cgm);
  } else {
    action = std::make_unique<SoVectorizeHPGLAction>();
  }
  // An 8 inch square at 1 inch: Ghostscript's crop box is then exactly it.
  action->setDrawingDimensions(8, 8, SoVectorizeAction::UNIT_INCH);
  action->setStartPosition(1, 1, SoVectorizeAction::UNIT_INCH);
  action->setNominalWidth(0.2f);
  // Faces turned away from the light are pure black, which the default
  // translation would print white: keep the colours as the reference has them.
  action->setColorTranslationMethod(SoVectorizeAction::AS_IS);
  action->setPipelineOptions(pipelineOptions);
  return action;
}

void resetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double memoryMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024;
  return 0;
}

long fileSize(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

const VectorScene& cachedScene(bool wire, int size) {
  static std::map<std::pair<bool, int>, VectorScene> scenes;
  auto key = std::make_pair(wire, size);
  auto found = scenes.find(key);
  if (found == scenes.end())
    found = scenes.emplace(key, wire ? BenchScenes::wireframe(size) : BenchScenes::solids(size)).first;
  return found->second;
}

std::string filePath(bool wire, int size, Format format) {
  return outputDir + "/" + (wire ? "wire-" : "solids-") + std::to_string(size) + "." +
         extension(format);
}

// Each iteration opens the output on path, draws, closes the file; total is
// the last iteration's time and peak its peak memory. False (the benchmark
// skipped with the output's reason) when a write failed.
bool timeWrites(benchmark::State& state, SoVectorizeAction& action, const std::string& path,
                const std::function<void()>& draw, double& total, double& peak) {
  for (auto _ : state) {
    resetPeakMemory();
    auto start = std::chrono::steady_clock::now();
    SoVectorOutput* output = action.getVectorOutput();
    if (!output->openOutputFile(path.c_str())) {
      state.SkipWithError(output->getErrorMessage());
      return false;
    }
    draw();
    output->closeOutputFile();
    total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = memoryMegabytes("VmHWM:");
    if (output->hadError()) {
      state.SkipWithError(output->getErrorMessage());
      return false;
    }
  }
  return true;
}

void runScene(benchmark::State& state, bool wire, Format format) {
  int size = static_cast<int>(state.range(0));
  const VectorScene& scene = cachedScene(wire, size);
  std::unique_ptr<SoVectorizeAction> action = makeAction(format);
  std::string path = filePath(wire, size, format);
  double peak = 0, total = 0;
  if (!timeWrites(state, *action, path, [&] { action->drawScene(scene); }, total, peak)) return;
  const VectorPipelineStatistics& s = action->getPipelineStatistics();
  long bytes = fileSize(path);
  std::size_t inputs = wire ? 0 : scene.triangles.size();
  state.counters["triangles"] = static_cast<double>(scene.triangles.size());
  state.counters["segments"] = static_cast<double>(s.segments);
  state.counters["project_ms"] = s.projectSeconds * 1e3;
  state.counters["hsr_ms"] = s.hiddenSurfaceSeconds * 1e3;
  state.counters["lines_ms"] = s.hiddenLineSeconds * 1e3;
  state.counters["emit_ms"] = s.emitSeconds * 1e3;
  state.counters["apply_ms"] = total * 1e3;
  state.counters["peak_MB"] = peak;
  state.counters["file_MB"] = bytes / 1048576.0;
  state.counters["pieces"] = static_cast<double>(s.facePieces);
  state.counters["partial"] = static_cast<double>(s.partialTriangles);
  if (inputs) state.counters["bytes_per_tri"] = static_cast<double>(bytes) / inputs;
}

// Through scene nodes: the whole apply, traversal included. The graph is
// built once per size and kept.
SoSeparator* cachedGraph(int size) {
  static std::map<int, SoSeparator*> graphs;
  auto found = graphs.find(size);
  if (found != graphs.end()) return found->second;
  SoSeparator* root = BenchSceneGraph::build(BenchScenes::solids(size));
  root->ref();
  graphs[size] = root;
  return root;
}

void applyGraph(benchmark::State& state, SoSeparator* root, const std::string& path,
                Format format, double triangles) {
  std::unique_ptr<SoVectorizeAction> action = makeAction(format);
  double peak = 0, total = 0;
  if (!timeWrites(state, *action, path, [&] { action->apply(root); }, total, peak)) return;
  const VectorPipelineStatistics& s = action->getPipelineStatistics();
  long bytes = fileSize(path);
  if (triangles == 0) triangles = static_cast<double>(s.inputTriangles);
  double stages = s.projectSeconds + s.hiddenSurfaceSeconds + s.hiddenLineSeconds + s.emitSeconds;
  state.counters["triangles"] = triangles;
  state.counters["traverse_ms"] = (total - stages) * 1e3;  // and the file's close
  state.counters["project_ms"] = s.projectSeconds * 1e3;
  state.counters["hsr_ms"] = s.hiddenSurfaceSeconds * 1e3;
  state.counters["lines_ms"] = s.hiddenLineSeconds * 1e3;
  state.counters["emit_ms"] = s.emitSeconds * 1e3;
  state.counters["apply_ms"] = total * 1e3;
  state.counters["peak_MB"] = peak;
  state.counters["file_MB"] = bytes / 1048576.0;
  if (triangles > 0) state.counters["bytes_per_tri"] = bytes / triangles;
}

void BM_Apply(benchmark::State& state, Format format) {
  int size = static_cast<int>(state.range(0));
  applyGraph(state, cachedGraph(size),
             outputDir + "/apply-" + std::to_string(size) + "." + extension(format), format, 0);
}

std::string modelPath;

void BM_Model(benchmark::State& state, Format format) {
  static SoSeparator* model = nullptr;
  if (!model) {
    try {
      model = ModelImporter::read(modelPath);
    } catch (const ModelImportError& error) {
      state.SkipWithError(error.what());
      return;
    }
    model->ref();
  }
  applyGraph(state, model, outputDir + "/model." + std::string(extension(format)), format, 0);
}

void BM_Solids(benchmark::State& state, Format format) { runScene(state, false, format); }
void BM_Wireframe(benchmark::State& state, Format format) { runScene(state, true, format); }

BENCHMARK_CAPTURE(BM_Solids, ps, PS)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Solids, cgm, CGM)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Solids, hpgl, HPGL)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Apply, ps, PS)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Apply, cgm, CGM)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Apply, hpgl, HPGL)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Wireframe, ps, PS)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Wireframe, cgm, CGM)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Wireframe, hpgl, HPGL)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Small scenes whose faces cross and overlap in a cycle, for the agreement.
VectorScene crossingScene() {
  VectorScene scene = BenchScenes::solids(0);
  scene.triangles.clear();
  for (int i = 0; i < 3; ++i) {
    double angle = i * 2 * M_PI / 3;
    auto at = [&](double along, double across, double z) {
      double x = along, y = across - 0.4;
      return SbVec3f(static_cast<float>(x * std::cos(angle) - y * std::sin(angle)),
                     static_cast<float>(z), static_cast<float>(x * std::sin(angle) + y * std::cos(angle)));
    };
    const SbColor colours[3] = {SbColor(0.9f, 0.2f, 0.2f), SbColor(0.2f, 0.8f, 0.3f),
                                SbColor(0.2f, 0.3f, 0.9f)};
    VectorScene::Triangle a, b;
    a.points[0] = at(-1, -0.15, 0.5), a.points[1] = at(1, -0.15, -0.5), a.points[2] = at(1, 0.15, -0.5);
    b.points[0] = at(-1, -0.15, 0.5), b.points[1] = at(1, 0.15, -0.5), b.points[2] = at(-1, 0.15, 0.5);
    a.color = b.color = colours[i];
    scene.triangles.push_back(a);
    scene.triangles.push_back(b);
  }
  // Two big triangles through each other and through the bars.
  VectorScene::Triangle p, q;
  p.points[0] = SbVec3f(-1, -0.6f, -1), p.points[1] = SbVec3f(1, 0.6f, -1), p.points[2] = SbVec3f(0, 0, 1.2f);
  q.points[0] = SbVec3f(-1, 0.6f, 1), q.points[1] = SbVec3f(1, -0.6f, 1), q.points[2] = SbVec3f(0.2f, 0.1f, -1.2f);
  p.color = SbColor(0.9f, 0.8f, 0.2f);
  q.color = SbColor(0.6f, 0.3f, 0.8f);
  scene.triangles.push_back(p);
  scene.triangles.push_back(q);
  return scene;
}

int agreement() {
  struct Case {
    const char* name;
    VectorScene scene;
  };
  std::vector<Case> cases;
  cases.push_back({"crossing and cyclic", crossingScene()});
  for (int size : {10000, 100000, 1000000})
    cases.push_back({nullptr, BenchScenes::solids(size)});
  int failures = 0;
  for (Case& c : cases) {
    std::string name = c.name ? c.name : std::to_string(c.scene.triangles.size()) + " triangles";
    std::unique_ptr<SoVectorizeAction> action = makeAction(PS);
    std::string path = outputDir + "/agreement.ps";
    action->getVectorOutput()->openOutputFile(path.c_str());
    action->drawScene(c.scene);
    action->getVectorOutput()->closeOutputFile();
    BenchPicture drawn, fine, sampled, reference;
    std::string error = PictureAgreement::renderEps(path, 100, drawn);
    if (error.empty()) error = PictureAgreement::renderEps(path, 500, fine);
    if (error.empty()) error = PictureAgreement::renderEps(path, 100, sampled, true);
    if (error.empty()) error = ZBufferReference::render(c.scene, 800, reference);
    if (!error.empty()) {
      std::printf("%-24s %s\n", name.c_str(), error.c_str());
      ++failures;
      continue;
    }
    // Ghostscript fills every pixel a polygon touches (Adobe's rule), OpenGL
    // those whose centre it covers: where a pixel holds several faces (at
    // silhouettes, and everywhere in a fine mesh) the last painted of those
    // that touch it wins, not the one at its centre. Ghostscript samples
    // centres with its fill adjustment at 0, but then leaves hairline
    // cracks where a centre lies on a side two polygons share; those pixels
    // take the default rendering's colour. That picture is the measure;
    // the others are printed beside it: the centre-sampled one with its
    // cracks, one sampled at the centres from 500 dpi (the middle of five
    // pixels spans 0.4 .. 0.6 of a coarse one), and Ghostscript as it is.
    BenchPicture centres = PictureAgreement::sampleCentres(fine, 5);
    BenchPicture measured = PictureAgreement::fillCracks(sampled, drawn);
    using PictureAgreement::compare;
    const PictureAgreement::Rule span = PictureAgreement::SPAN, exact = PictureAgreement::EXACT;
    PictureAgreement::Result result = compare(measured, reference, span);
    std::printf("agreement %-22s %ld of %ld covered pixels, %.4f %% (same colour within a pixel "
                "%.4f %%); with cracks %.4f %%; from 500 dpi %.4f %%; as rendered at 100 dpi "
                "%.4f %% (%.4f %%)\n",
                name.c_str(), result.agreeing, result.covered, result.percent(),
                compare(measured, reference, exact).percent(),
                compare(sampled, reference, span).percent(),
                compare(centres, reference, span).percent(),
                compare(drawn, reference, span).percent(),
                compare(drawn, reference, exact).percent());
    if (!temporaryOutput) {
      // The two pictures and the pixels that disagree (red), for a look.
      std::string stem = outputDir + "/agreement-" + std::to_string(c.scene.triangles.size());
      PictureAgreement::writePpm(stem + "-drawn.ppm", measured);
      PictureAgreement::writePpm(stem + "-reference.ppm", reference);
      PictureAgreement::writePpm(stem + "-difference.ppm",
                                 PictureAgreement::difference(measured, reference, span));
    }
    if (result.percent() < 99.95) ++failures;
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bool checkAgreement = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--agreement") == 0) {
      checkAgreement = true;
    } else if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc) {
      modelPath = argv[++i];
    } else if (std::strcmp(argv[i], "--raster") == 0 && i + 1 < argc) {
      pipelineOptions.rasterLongSide = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) {
      outputDir = argv[++i];
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
      return 2;
    }
  }
  bool temporary = outputDir.empty();
  temporaryOutput = temporary;
  if (temporary) {
    char pattern[] = "/tmp/vectorize-bench.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    outputDir = pattern;
  }
  if (!modelPath.empty()) {
    for (Format format : {PS, CGM, HPGL})
      benchmark::RegisterBenchmark(("BM_Model/" + std::string(extension(format))).c_str(), BM_Model,
                                   format)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  }
  benchmark::RunSpecifiedBenchmarks();
  int failures = checkAgreement ? agreement() : 0;
  benchmark::Shutdown();
  if (temporary) std::filesystem::remove_all(outputDir);
  return failures ? 1 : 0;
}
