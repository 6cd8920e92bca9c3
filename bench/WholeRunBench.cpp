// The whole-run benchmark: a model file to a PostScript file, by model format, with the import's and the library's stages, print-monitor as a process, and the faces' colours against a z-buffer.
//
// Run: whole-run-bench [Google Benchmark flags] [--agreement] [--keep DIR]
//                      [--program FILE] [--baseline FILE]
//   --agreement      also imports the 10k scene from each format and checks
//                    each face's colour and the drawing's pixels against
//                    Mesa's z-buffer picture of the same triangles;
//   --keep DIR       writes the model files and drawings into DIR and leaves
//                    them there (with the agreement's pictures);
//   --program FILE   the print-monitor that BM_Process runs (default: the
//                    one built beside this benchmark);
//   --baseline FILE  another print-monitor, run by BM_Baseline on the same
//                    files, to compare two builds in one run.
//
// The scenes are the vectorize benchmark's solids (a blob and a torus through
// it), each face with a colour of its own carried by its own three vertices,
// written as glTF, PLY, OBJ and STL before the timing starts. glTF's faces
// are single-sided (its default material), so their backs are culled;
// gltf-double-sided is the same file with a double-sided material.
// BM_WholeRun, in this process: ModelImporter::read (read_ms: the file read
// by the reader, for Assimp with its post-processing and freeing its scene;
// build_ms: the scene nodes; gltf-assimp and ply-assimp: the file through
// Assimp, as the importer reads a glTF or PLY that is not plain), then
// the PostScript action's apply through the benchmark's camera (traverse_ms
// and the pipeline's stages as the vectorize benchmark names them), then the
// scene freed (free_ms). peak_MB is the process's resident peak during the
// run, reset before it.
// BM_Textured: the solids (texture laid around them) and a poster of 32
// large triangles (laid flat) as glTF with a 1024 x 1024 PNG beside it,
// read with each face whole (split 0) and with the default cut (16), then
// drawn as BM_WholeRun does: texture_ms is the images' decoding and the
// faces' means (within build_ms), faces the faces and pieces drawn.
// BM_Process: print-monitor --batch on the same file, as a user runs it (its
// own camera on the whole scene, the default settings): wall_ms, cpu_ms (user
// and system) and peak_MB (the child's resident peak), from the kernel's
// accounting of the finished process.
#include "BenchProcess.h"
#include "BenchModelFiles.h"
#include "BenchSceneGraph.h"
#include "BenchScenes.h"
#include "PictureAgreement.h"
#include "ZBufferReference.h"

#include "scene/ModelImportError.h"
#include "scene/ModelImporter.h"
#include "scene/SoPrimitiveAction.h"
#include "scene/SoSeparator.h"
#include "vectorize/SoVectorizePSAction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using BenchModelFiles::Format;
using Clock = std::chrono::steady_clock;

std::string outputDir;
bool temporaryOutput = true;
std::string programPath = WHOLE_RUN_PRINT_MONITOR;
std::string baselinePath;

double seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Gives back the memory this process no longer uses (the scenes written
// into model files, an earlier run's scene) and starts its resident peak
// anew from what is left.
using BenchProcess::fileSize;
using BenchProcess::memoryMegabytes;
using BenchProcess::resetPeakMemory;

// A model file's size with the buffer a glTF file keeps beside it.
double modelMegabytes(const std::string& path) {
  long bytes = fileSize(path);
  if (path.size() > 5 && path.compare(path.size() - 5, 5, ".gltf") == 0)
    bytes += fileSize(path.substr(0, path.size() - 5) + ".bin");
  return bytes / 1048576.0;
}

// The model file of the face-coloured solids of about size triangles,
// written the first time it is asked for; "" and the reason in error when
// it could not be written.
std::string modelFile(Format format, int size, std::string& error) {
  static std::set<std::string> written;
  std::string path = outputDir + "/solids-" + std::to_string(size) +
                     (format == BenchModelFiles::GLTF_DOUBLE_SIDED ? "-double-sided" : "") +
                     BenchModelFiles::extension(format);
  if (written.count(path)) return path;
  error = BenchModelFiles::write(BenchModelFiles::faceColoured(BenchScenes::solids(size)), format, path);
  if (!error.empty()) return "";
  written.insert(path);
  return path;
}

// The vectorize benchmark's PostScript settings: an 8 inch square at 1 inch,
// in colour, the colours as they are.
std::unique_ptr<SoVectorizePSAction> makeAction() {
  auto action = std::make_unique<SoVectorizePSAction>();
  action->getOutput()->coloredOutput = 1;
  action->setDrawingDimensions(8, 8, SoVectorizeAction::UNIT_INCH);
  action->setStartPosition(1, 1, SoVectorizeAction::UNIT_INCH);
  action->setNominalWidth(0.2f);
  action->setColorTranslationMethod(SoVectorizeAction::AS_IS);
  return action;
}

// A separator (reference taken) with the benchmark's camera and light, then
// the model.
SoSeparator* viewed(SoSeparator* model) {
  VectorScene view = BenchScenes::solids(0);
  view.triangles.clear();
  SoSeparator* root = BenchSceneGraph::build(view);
  root->ref();
  root->addChild(model);
  return root;
}

// Draws root into path; "" or the output's reason.
std::string draw(SoVectorizeAction& action, SoSeparator* root, const std::string& path) {
  SoVectorOutput* output = action.getVectorOutput();
  if (!output->openOutputFile(path.c_str())) return output->getErrorMessage();
  action.apply(root);
  output->closeOutputFile();
  return output->hadError() ? output->getErrorMessage() : "";
}

void BM_WholeRun(benchmark::State& state, Format format, bool viaAssimp) {
  const int size = static_cast<int>(state.range(0));
  std::string error;
  const std::string model = modelFile(format, size, error);
  if (model.empty()) return state.SkipWithError(error.c_str());
  const std::string path = outputDir + "/whole-run-" + std::to_string(size) + "-" +
                           BenchModelFiles::name(format) + ".ps";
  ModelImporter::Statistics import;
  double total = 0, peak = 0, freeing = 0;
  std::unique_ptr<SoVectorizePSAction> action = makeAction();
  for (auto _ : state) {
    resetPeakMemory();
    const Clock::time_point start = Clock::now();
    SoSeparator* root;
    try {
      ModelImporter::Options options;
      options.readPlainGltf = !viaAssimp;
      options.readPlainPly = !viaAssimp;
      root = viewed(ModelImporter::read(model, import, options));
    } catch (const ModelImportError& failure) {
      return state.SkipWithError(failure.what());
    }
    error = draw(*action, root, path);
    const Clock::time_point drawn = Clock::now();
    root->unref();
    const Clock::time_point end = Clock::now();
    if (!error.empty()) return state.SkipWithError(error.c_str());
    total = seconds(start, end);
    freeing = seconds(drawn, end);
    peak = memoryMegabytes("VmHWM:");
  }
  const VectorPipelineStatistics& s = action->getPipelineStatistics();
  const double stages = s.projectSeconds + s.hiddenSurfaceSeconds + s.hiddenLineSeconds + s.emitSeconds;
  const double apply = total - import.readSeconds - import.buildSeconds - freeing;
  state.counters["triangles"] = static_cast<double>(import.faces);
  state.counters["vertices"] = static_cast<double>(import.vertices);
  state.counters["read_ms"] = import.readSeconds * 1e3;
  state.counters["build_ms"] = import.buildSeconds * 1e3;
  state.counters["traverse_ms"] = (apply - stages) * 1e3;  // and the file's open and close
  state.counters["project_ms"] = s.projectSeconds * 1e3;
  state.counters["hsr_ms"] = s.hiddenSurfaceSeconds * 1e3;
  state.counters["emit_ms"] = s.emitSeconds * 1e3;
  state.counters["free_ms"] = freeing * 1e3;
  state.counters["total_ms"] = total * 1e3;
  state.counters["peak_MB"] = peak;
  state.counters["model_MB"] = modelMegabytes(model);
  state.counters["file_MB"] = fileSize(path) / 1048576.0;
}

// The textured model of the scene, written the first time it is asked for.
std::string texturedFile(const std::string& name, const VectorScene& scene,
                         BenchModelFiles::Mapping mapping, std::string& error) {
  static std::set<std::string> written;
  const std::string path = outputDir + "/textured-" + name + ".gltf";
  if (written.count(path)) return path;
  error = BenchModelFiles::writeTextured(scene, mapping, 1024, path);
  if (!error.empty()) return "";
  written.insert(path);
  return path;
}

void BM_Textured(benchmark::State& state, bool poster, int split) {
  const int size = static_cast<int>(state.range(0));
  const std::string name = poster ? "poster" : "solids-" + std::to_string(size);
  std::string error;
  const std::string model =
      poster ? texturedFile(name, BenchModelFiles::poster(4), BenchModelFiles::FLAT, error)
             : texturedFile(name, BenchScenes::solids(size), BenchModelFiles::AROUND, error);
  if (model.empty()) return state.SkipWithError(error.c_str());
  const std::string path = outputDir + "/textured-" + name + "-split" + std::to_string(split) + ".ps";
  ModelImporter::Options options;
  options.textureSplit = split;
  ModelImporter::Statistics import;
  double total = 0;
  std::unique_ptr<SoVectorizePSAction> action = makeAction();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    SoSeparator* root;
    try {
      root = viewed(ModelImporter::read(model, import, options));
    } catch (const ModelImportError& failure) {
      return state.SkipWithError(failure.what());
    }
    error = draw(*action, root, path);
    root->unref();
    total = seconds(start, Clock::now());
    if (!error.empty()) return state.SkipWithError(error.c_str());
  }
  state.counters["faces"] = static_cast<double>(import.faces);
  state.counters["textured"] = static_cast<double>(import.texturedFaces);
  state.counters["read_ms"] = import.readSeconds * 1e3;
  state.counters["build_ms"] = import.buildSeconds * 1e3;
  state.counters["texture_ms"] = import.textureSeconds * 1e3;
  state.counters["total_ms"] = total * 1e3;
  state.counters["file_MB"] = fileSize(path) / 1048576.0;
}

// Runs program --batch on the model, its output thrown away; false and the
// reason when it could not be run or failed.
bool runProcess(const std::string& program, const std::string& model, const std::string& path,
                rusage& usage, double& wall, std::string& error) {
  std::vector<std::string> words = {program, "--batch", "--output", path, model};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The child's resident peak counts this process's, which it shared until
  // its exec: keep that small beside the child's own.
  resetPeakMemory();
  pid_t child;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = "cannot run " + program + ": " + std::strerror(spawned);
    return false;
  }
  int status = 0;
  if (wait4(child, &status, 0, &usage) != child) {
    error = "lost " + program;
    return false;
  }
  wall = seconds(start, Clock::now());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = program + " failed on " + model;
    return false;
  }
  return true;
}

void timeProcess(benchmark::State& state, Format format, const std::string& program) {
  const int size = static_cast<int>(state.range(0));
  std::string error;
  const std::string model = modelFile(format, size, error);
  if (model.empty()) return state.SkipWithError(error.c_str());
  const std::string path = outputDir + "/process-" + std::to_string(size) + "-" +
                           BenchModelFiles::name(format) + ".ps";
  double wall = 0, cpu = 0, peak = 0;
  for (auto _ : state) {
    rusage usage{};
    if (!runProcess(program, model, path, usage, wall, error)) return state.SkipWithError(error.c_str());
    state.SetIterationTime(wall);
    auto secondsOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    cpu = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    peak = static_cast<double>(usage.ru_maxrss) / 1024;
  }
  state.counters["wall_ms"] = wall * 1e3;
  state.counters["bench_MB"] = memoryMegabytes("VmHWM:");  // this process's part of peak_MB, at most
  state.counters["cpu_ms"] = cpu * 1e3;
  state.counters["peak_MB"] = peak;
  state.counters["model_MB"] = modelMegabytes(model);
  state.counters["file_MB"] = fileSize(path) / 1048576.0;
}

void BM_Process(benchmark::State& state, Format format) { timeProcess(state, format, programPath); }
void BM_Baseline(benchmark::State& state, Format format) { timeProcess(state, format, baselinePath); }

void registerBenchmarks() {
  for (Format format : {BenchModelFiles::GLTF, BenchModelFiles::GLTF_DOUBLE_SIDED, BenchModelFiles::PLY,
                        BenchModelFiles::OBJ, BenchModelFiles::STL}) {
    const std::string name = BenchModelFiles::name(format);
    benchmark::RegisterBenchmark(("BM_WholeRun/" + name).c_str(), BM_WholeRun, format, false)
        ->Arg(10000)->Arg(100000)->Arg(1000000)
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    if (format == BenchModelFiles::GLTF || format == BenchModelFiles::PLY)
      benchmark::RegisterBenchmark(("BM_WholeRun/" + name + "-assimp").c_str(), BM_WholeRun, format, true)
          ->Arg(10000)->Arg(100000)->Arg(1000000)
          ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark(("BM_Process/" + name).c_str(), BM_Process, format)
        ->Arg(10000)->Arg(100000)->Arg(1000000)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
    if (!baselinePath.empty())
      benchmark::RegisterBenchmark(("BM_Baseline/" + name).c_str(), BM_Baseline, format)
          ->Arg(10000)->Arg(100000)->Arg(1000000)
          ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
  }
  for (int split : {0, 16}) {
    const std::string suffix = "/split" + std::to_string(split);
    benchmark::RegisterBenchmark(("BM_Textured/solids" + suffix).c_str(), BM_Textured, false, split)
        ->Arg(10000)->Arg(100000)->Arg(1000000)
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark(("BM_Textured/poster" + suffix).c_str(), BM_Textured, true, split)
        ->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(3);
  }
}

// Each triangle's colour as the pipeline takes it: the mean of its corners.
class FaceColors : public SoPrimitiveAction {
public:
  std::vector<SbColor> colors;

protected:
  void triangle(const SoPrimitiveVertex (&corners)[3], int, const SoPrimitiveStyle&) override {
    SbColor mean;
    for (int k = 0; k < 3; ++k)
      mean[k] = (corners[0].color[k] + corners[1].color[k] + corners[2].color[k]) / 3;
    colors.push_back(mean);
  }
};

// Faces whose colour is off by more than one level in 255 (or that are not
// there), against the scene's own colours in order.
std::size_t wrongFaces(SoSeparator* root, const VectorScene& scene) {
  FaceColors faces;
  faces.apply(root);
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < scene.triangles.size(); ++i) {
    bool right = i < faces.colors.size();
    for (int k = 0; k < 3 && right; ++k)
      right = std::abs(faces.colors[i][k] - scene.triangles[i].color[k]) <= 1.0f / 255;
    if (!right) ++wrong;
  }
  return wrong;
}

// The drawing's agreement with the reference, measured as the vectorize
// benchmark measures it: Ghostscript sampling pixel centres, its hairline
// cracks filled from its default rendering, each pixel's colour within the
// span of the other picture's colours around it.
std::string agreementOf(const std::string& path, const BenchPicture& reference,
                        PictureAgreement::Result& result, BenchPicture& measured) {
  BenchPicture touched, centres;
  std::string error = PictureAgreement::renderEps(path, 100, touched);
  if (error.empty()) error = PictureAgreement::renderEps(path, 100, centres, true);
  if (!error.empty()) return error;
  measured = PictureAgreement::fillCracks(centres, touched);
  result = PictureAgreement::compare(measured, reference, PictureAgreement::SPAN);
  return "";
}

int agreement() {
  const int size = 10000;
  const VectorScene scene = BenchModelFiles::faceColoured(BenchScenes::solids(size));
  BenchPicture reference;
  if (std::string error = ZBufferReference::render(scene, 800, reference); !error.empty()) {
    std::printf("agreement: %s\n", error.c_str());
    return 1;
  }
  int failures = 0;
  auto report = [&](const std::string& name, SoSeparator* root, std::size_t wrong) {
    std::unique_ptr<SoVectorizePSAction> action = makeAction();
    const std::string path = outputDir + "/agreement-" + name + ".ps";
    PictureAgreement::Result result;
    BenchPicture measured;
    std::string error = draw(*action, root, path);
    if (error.empty()) error = agreementOf(path, reference, result, measured);
    if (!error.empty()) {
      std::printf("agreement %-10s %s\n", name.c_str(), error.c_str());
      ++failures;
      return;
    }
    std::printf("agreement %-10s %zu triangles, %zu with a wrong colour (%.2f %%); %ld of %ld "
                "covered pixels agree with the z-buffer, %.4f %%\n",
                name.c_str(), scene.triangles.size(), wrong, 100.0 * wrong / scene.triangles.size(),
                result.agreeing, result.covered, result.percent());
    if (!temporaryOutput) {
      PictureAgreement::writePpm(outputDir + "/agreement-" + name + "-drawn.ppm", measured);
      PictureAgreement::writePpm(outputDir + "/agreement-" + name + "-difference.ppm",
                                 PictureAgreement::difference(measured, reference, PictureAgreement::SPAN));
    }
    if (wrong > 0) ++failures;
  };

  // The same triangles with their colours through materials, as the
  // vectorize benchmark gives them: what the model files should come to.
  SoSeparator* direct = BenchSceneGraph::build(scene);
  direct->ref();
  report("materials", direct, wrongFaces(direct, scene));
  direct->unref();
  for (Format format : BenchModelFiles::formats) {
    const std::string name = BenchModelFiles::name(format);
    std::string error;
    const std::string model = modelFile(format, size, error);
    SoSeparator* root = nullptr;
    if (!model.empty()) {
      try {
        root = viewed(ModelImporter::read(model));
      } catch (const ModelImportError& failure) {
        error = failure.what();
      }
    }
    if (!root) {
      std::printf("agreement %-10s %s\n", name.c_str(), error.c_str());
      ++failures;
      continue;
    }
    report(name, root, wrongFaces(root, scene));
    root->unref();
  }
  if (!temporaryOutput) PictureAgreement::writePpm(outputDir + "/agreement-reference.ppm", reference);
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bool checkAgreement = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--agreement") == 0) {
      checkAgreement = true;
    } else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) {
      outputDir = argv[++i];
    } else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc) {
      programPath = argv[++i];
    } else if (std::strcmp(argv[i], "--baseline") == 0 && i + 1 < argc) {
      baselinePath = argv[++i];
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
      return 2;
    }
  }
  temporaryOutput = outputDir.empty();
  if (temporaryOutput) {
    char pattern[] = "/tmp/whole-run-bench.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    outputDir = pattern;
  }
  registerBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  const int failures = checkAgreement ? agreement() : 0;
  benchmark::Shutdown();
  if (temporaryOutput) std::filesystem::remove_all(outputDir);
  return failures ? 1 : 0;
}
