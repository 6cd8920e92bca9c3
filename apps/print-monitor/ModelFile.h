// ModelFile: the MODEL of a run, looked at before the import opens it and kept from the run's output.
#pragma once

#include <string>

class SoVectorOutput;

class ModelFile {
public:
  // Throws a BatchError for a MODEL that is there but is no regular file: a
  // FIFO would keep the import waiting for a writer, a device need never
  // end. A missing file or a directory is left to the import, which says so.
  static void checkReadable(const std::string& fileName);

  // Keeps output from writing the model, by its name or any other.
  static void keepFrom(SoVectorOutput& output, const std::string& fileName);
};
