// The plotter benchmark: the wireframe, the 100k and the 1M solids to HPGL, as the pipeline wrote them before its plot paths and as it writes them now, with what a plotter does with each file.
//
// Run: plot-bench [Google Benchmark flags] [--keep DIR] [--threads N] [--raster N]
//   --keep DIR   writes the files into DIR and leaves them there;
//   --threads N  the pipeline's threads (default 1: one core);
//   --raster N   the hidden-surface raster's long side (default: the pipeline's).
// Each scene goes through the HPGL action three ways, in one run:
//   asBefore  no plot paths, every side of every face, plain PU and PD:
//             the file as it was written before plot paths came;
//   allSides  plot paths and the polyline encoding, every side of every
//             face (the pen-down length then shows that the paths lose
//             nothing);
//   drafter   the output's defaults: plot paths, drafter edges at 20
//             degrees, the polyline encoding.
// The figures of the file come from its text (HpglPlotReader): pen-down and
// pen-up metres, lifts, pen changes, the estimated plot time at the default
// speeds (fills' hatching aside), and bytes per input triangle; with the
// apply's time, its stages' and the process's peak memory during it.
#include "BenchActions.h"
#include "BenchProcess.h"
#include "BenchScenes.h"

#include "vectorize/HpglPlotReader.h"
#include "vectorize/SoVectorizeHPGLAction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string outputDir;
int threads = 1;
int rasterLongSide = 0;

enum Mode { AS_BEFORE, ALL_SIDES, DRAFTER };
const char* modeName(Mode mode) {
  return mode == AS_BEFORE ? "asBefore" : mode == ALL_SIDES ? "allSides" : "drafter";
}

const VectorScene& scene(bool wire, int size) {
  static std::map<std::pair<bool, int>, VectorScene> scenes;
  auto key = std::make_pair(wire, size);
  auto found = scenes.find(key);
  if (found == scenes.end())
    found = scenes.emplace(key, wire ? BenchScenes::wireframe(size) : BenchScenes::solids(size)).first;
  return found->second;
}

void plot(benchmark::State& state, bool wire, Mode mode) {
  const int size = static_cast<int>(state.range(0));
  const VectorScene& drawn = scene(wire, size);
  VectorPipelineOptions options;
  options.threads = threads;
  options.rasterLongSide = rasterLongSide;
  std::unique_ptr<SoVectorizeAction> made = BenchActions::make(BenchActions::HPGL, options);
  auto& action = static_cast<SoVectorizeHPGLAction&>(*made);
  SoHPGLVectorOutput& output = *action.getOutput();
  output.plotPaths = mode != AS_BEFORE;
  output.polylineEncoding = mode != AS_BEFORE;
  if (mode != DRAFTER) output.foldAngle = 0;
  std::string path = outputDir + "/" + (wire ? "wire-" : "solids-") + std::to_string(size) + "-" +
                     modeName(mode) + ".hpgl";
  double seconds = 0, peak = 0;
  for (auto _ : state) {
    BenchProcess::resetPeakMemory();
    auto start = std::chrono::steady_clock::now();
    if (!output.openOutputFile(path.c_str())) {
      state.SkipWithError(output.getErrorMessage());
      return;
    }
    action.drawScene(drawn);
    output.closeOutputFile();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = BenchProcess::memoryMegabytes("VmHWM:");
    if (output.hadError()) {
      state.SkipWithError(output.getErrorMessage());
      return;
    }
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string hpgl = text.str();
  HpglPlotReader::Summary s = HpglPlotReader::read(hpgl);
  state.counters["triangles"] = static_cast<double>(drawn.triangles.size());
  state.counters["pen_down_m"] = s.penDown / 1000;
  state.counters["pen_up_m"] = s.penUp / 1000;
  state.counters["lifts"] = static_cast<double>(s.lifts);
  state.counters["pen_changes"] = static_cast<double>(s.penChanges);
  state.counters["fills"] = static_cast<double>(s.fills);
  state.counters["plot_min"] = HpglPlotReader::plotSeconds(s, HpglPlotReader::Speeds()) / 60;
  state.counters["bytes_per_tri"] = static_cast<double>(hpgl.size()) / drawn.triangles.size();
  state.counters["file_MB"] = hpgl.size() / 1048576.0;
  const VectorPipelineStatistics& stages = action.getPipelineStatistics();
  state.counters["project_ms"] = stages.projectSeconds * 1e3;
  state.counters["hsr_ms"] = stages.hiddenSurfaceSeconds * 1e3;
  state.counters["lines_ms"] = stages.hiddenLineSeconds * 1e3;
  state.counters["emit_ms"] = stages.emitSeconds * 1e3;
  state.counters["apply_ms"] = seconds * 1e3;
  state.counters["peak_MB"] = peak;
}

void BM_PlotWireframe(benchmark::State& state, Mode mode) { plot(state, true, mode); }
void BM_PlotSolids(benchmark::State& state, Mode mode) { plot(state, false, mode); }

BENCHMARK_CAPTURE(BM_PlotWireframe, asBefore, AS_BEFORE)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PlotWireframe, allSides, ALL_SIDES)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PlotWireframe, drafter, DRAFTER)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PlotSolids, asBefore, AS_BEFORE)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PlotSolids, allSides, ALL_SIDES)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PlotSolids, drafter, DRAFTER)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) {
      outputDir = argv[++i];
    } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--raster") == 0 && i + 1 < argc) {
      rasterLongSide = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
      return 2;
    }
  }
  bool temporary = outputDir.empty();
  if (temporary) {
    char pattern[] = "/tmp/plot-bench.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    outputDir = pattern;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (temporary) std::filesystem::remove_all(outputDir);
  return 0;
}
