// The vectorize benchmark: procedural scenes through each format's action, with stage times, memory, bytes and the drawings' quality.
//
// Run: vectorize-bench [Google Benchmark flags] [--agreement] [--seams] [--degenerates] [--pens]
//                      [--quality] [--keep DIR] [--raster N] [--model FILE]
//   --agreement   also renders each PostScript file with Ghostscript and the
//                 scene with Mesa's off-screen OpenGL, at 800, 3200 and 6400
//                 pixels a side, and prints how many covered pixels agree,
//                 the PDF's and the SVG's beside it (the SVG through
//                 librsvg's rsvg-convert);
//   --seams       light seams under anti-aliasing at 1, 4 and 16 times;
//   --degenerates polygons of zero area and lines of zero length per format;
//   --pens        the colours of 255 pens against the drawing's own;
//   --quality     all four;
//   --keep DIR    writes the files into DIR and leaves them there, with the
//                 pictures of the checks;
//   --raster N    the hidden-surface raster's long side (default: the pipeline's);
//   --model FILE  also applies each format's action to the model file, read
//                 with the scene's importer (BM_Model).
// BM_Solids hands the procedural scenes to the pipeline as plain primitives,
// BM_Threads the 1M solids on 1, 2 and all cores; BM_Coloured the sphere and
// torus with a colour per face; BM_Coincident one triangle given over and
// over, BM_Tiles overlapping quads in one plane; BM_Glass the solids with a
// quarter of their faces see-through (alpha 0.5), for the writers that say
// alpha; BM_Apply builds them as scene nodes and times
// the whole apply. Peak memory is the process's resident peak during one
// apply (the scene it draws included), reset before each run; run one
// benchmark at a time (--benchmark_filter) for the cleanest figure.
#include "BenchProcess.h"
#include "BenchActions.h"
#include "BenchQuality.h"
#include "BenchSceneGraph.h"
#include "BenchScenes.h"

#include "scene/ModelImportError.h"
#include "scene/ModelImporter.h"
#include "scene/SoSeparator.h"
#include "vectorize/SoVectorOutput.h"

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
#include <unistd.h>

namespace {

std::string outputDir;
VectorPipelineOptions pipelineOptions;

using BenchActions::Format;
using BenchActions::PS;
using BenchActions::CGM;
using BenchActions::HPGL;
using BenchActions::PDF;
using BenchActions::SVG;
using BenchActions::extension;

std::unique_ptr<SoVectorizeAction> makeAction(Format format, int threads = 0) {
  VectorPipelineOptions options = pipelineOptions;
  if (threads > 0) options.threads = threads;
  return BenchActions::make(format, options);
}

using BenchProcess::fileSize;
using BenchProcess::memoryMegabytes;
using BenchProcess::resetPeakMemory;

enum SceneKind { SOLIDS, COLOURED, WIRE, COINCIDENT, TILES, GLASS };
const char* sceneName(SceneKind kind) {
  switch (kind) {
    case SOLIDS: return "solids";
    case COLOURED: return "coloured";
    case WIRE: return "wire";
    case COINCIDENT: return "coincident";
    case TILES: return "tiles";
    case GLASS: return "glass";
  }
  return "scene";
}

VectorScene makeScene(SceneKind kind, int size) {
  switch (kind) {
    case SOLIDS: return BenchScenes::solids(size);
    case COLOURED: return BenchScenes::colouredSolids(size);
    case WIRE: return BenchScenes::wireframe(size);
    case COINCIDENT: return BenchScenes::coincident(size);
    case TILES: return BenchScenes::coplanarTiles(size);
    case GLASS: {
      // The first quarter of the faces, whole solids of the scene's order.
      VectorScene scene = BenchScenes::solids(size);
      for (std::size_t i = 0; i < scene.triangles.size() / 4; ++i) scene.triangles[i].alpha = 0.5f;
      return scene;
    }
  }
  return VectorScene();
}

const VectorScene& cachedScene(SceneKind kind, int size) {
  static std::map<std::pair<SceneKind, int>, VectorScene> scenes;
  auto key = std::make_pair(kind, size);
  auto found = scenes.find(key);
  if (found == scenes.end()) found = scenes.emplace(key, makeScene(kind, size)).first;
  return found->second;
}

std::string filePath(SceneKind kind, int size, Format format) {
  return outputDir + "/" + sceneName(kind) + "-" + std::to_string(size) + "." + extension(format);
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

// threads: 0 for the pipeline's own choice, one per core.
void runScene(benchmark::State& state, SceneKind kind, Format format, int threads = 0) {
  int size = static_cast<int>(state.range(0));
  const VectorScene& scene = cachedScene(kind, size);
  std::unique_ptr<SoVectorizeAction> action = makeAction(format, threads);
  std::string path = filePath(kind, size, format);
  bool wire = kind == WIRE;
  double peak = 0, total = 0;
  if (!timeWrites(state, *action, path, [&] { action->drawScene(scene); }, total, peak)) return;
  const VectorPipelineStatistics& s = action->getPipelineStatistics();
  long bytes = fileSize(path);
  std::size_t inputs = wire ? 0 : scene.triangles.size();
  state.counters["triangles"] = static_cast<double>(scene.triangles.size());
  if (threads > 0) state.counters["threads"] = threads;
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

void BM_Solids(benchmark::State& state, Format format) { runScene(state, SOLIDS, format); }
// Arguments: the size and the threads (0: one per core).
void BM_Threads(benchmark::State& state, Format format) {
  runScene(state, SOLIDS, format, static_cast<int>(state.range(1)));
}
void BM_Coloured(benchmark::State& state, Format format) { runScene(state, COLOURED, format); }
void BM_Glass(benchmark::State& state, Format format) { runScene(state, GLASS, format); }
void BM_Wireframe(benchmark::State& state, Format format) { runScene(state, WIRE, format); }
// Arguments as BM_Threads.
void BM_Coincident(benchmark::State& state, Format format) {
  runScene(state, COINCIDENT, format, static_cast<int>(state.range(1)));
}
void BM_Tiles(benchmark::State& state, Format format) {
  runScene(state, TILES, format, static_cast<int>(state.range(1)));
}

BENCHMARK_CAPTURE(BM_Solids, ps, PS)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
// The 1M solids on one thread, two, and one per core (threads 0).
BENCHMARK_CAPTURE(BM_Threads, ps, PS)->Args({1000000, 1})->Args({1000000, 2})
    ->Args({1000000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Threads, hpgl, HPGL)->Args({1000000, 1})->Args({1000000, 2})
    ->Args({1000000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);
// Faces that lie on each other should cost what as many faces apart cost:
// compare these with BM_Threads of the same size and threads.
BENCHMARK_CAPTURE(BM_Coincident, ps, PS)->Args({10000, 1})->Args({1000000, 1})
    ->Args({1000000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Coincident, hpgl, HPGL)->Args({1000000, 1})->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Tiles, ps, PS)->Args({1000000, 1})->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Tiles, hpgl, HPGL)->Args({1000000, 1})->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// PDF and SVG beside PostScript, the same scenes in the same run: compare
// their times and bytes per triangle with the line above.
BENCHMARK_CAPTURE(BM_Solids, pdf, PDF)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Glass, pdf, PDF)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Glass, svg, SVG)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Solids, svg, SVG)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Coloured, ps, PS)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Coloured, hpgl, HPGL)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Solids, cgm, CGM)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Solids, hpgl, HPGL)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Apply, ps, PS)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Apply, cgm, CGM)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Apply, hpgl, HPGL)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Apply, pdf, PDF)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Apply, svg, SVG)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Wireframe, ps, PS)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Wireframe, cgm, CGM)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Wireframe, hpgl, HPGL)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bool agreement = false, seams = false, degenerates = false, pens = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--agreement") == 0) {
      agreement = true;
    } else if (std::strcmp(argv[i], "--seams") == 0) {
      seams = true;
    } else if (std::strcmp(argv[i], "--degenerates") == 0) {
      degenerates = true;
    } else if (std::strcmp(argv[i], "--pens") == 0) {
      pens = true;
    } else if (std::strcmp(argv[i], "--quality") == 0) {
      agreement = seams = degenerates = pens = true;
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
  if (temporary) {
    char pattern[] = "/tmp/vectorize-bench.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    outputDir = pattern;
  }
  if (!modelPath.empty()) {
    for (Format format : {PS, CGM, HPGL, PDF, SVG})
      benchmark::RegisterBenchmark(("BM_Model/" + std::string(extension(format))).c_str(), BM_Model,
                                   format)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  }
  benchmark::RunSpecifiedBenchmarks();
  BenchQuality::Settings quality{outputDir, !temporary, pipelineOptions};
  int failures = agreement ? BenchQuality::agreement(quality) : 0;
  if (seams) BenchQuality::seams(quality);
  if (degenerates) BenchQuality::degenerates(quality);
  if (pens) BenchQuality::penColours(quality);
  benchmark::Shutdown();
  if (temporary) std::filesystem::remove_all(outputDir);
  return failures ? 1 : 0;
}
