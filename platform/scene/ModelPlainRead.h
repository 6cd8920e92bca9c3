// ModelPlainRead: one read of a plain model file by a reader of our own, timed and counted as ModelImporter counts Assimp's.
#pragma once

#include "scene/ModelImporter.h"

#include <chrono>
#include <string>

class SoSeparator;

// Read: a reader's read of one file, made from the file's name and the
// options, with load() (false: the file is for Assimp), build(root), and
// the ModelMeshShapes shapes and ModelFileAccess access it read through.
// True with the nodes added to root and the statistics set (reader the
// name given; millimetresPerUnit as the format says); false with nothing
// made and nothing counted.
template <class Read>
bool readPlain(const std::string& fileName, const ModelImporter::Options& options, const char* reader,
               double millimetresPerUnit, ModelImporter::Statistics& statistics, SoSeparator* root) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Read read(fileName, options);
  if (!read.load()) return false;
  const Clock::time_point loaded = Clock::now();
  statistics = ModelImporter::Statistics();
  statistics.reader = reader;
  read.build(root);
  statistics.vertices = read.shapes.vertices;
  statistics.faces = read.shapes.faces;
  statistics.leftOut = read.shapes.leftOut();
  statistics.filesRead = read.access.getFilesRead();
  statistics.millimetresPerUnit = millimetresPerUnit;
  const Clock::time_point built = Clock::now();
  statistics.readSeconds = std::chrono::duration<double>(loaded - start).count();
  statistics.buildSeconds = std::chrono::duration<double>(built - loaded).count();
  return true;
}
