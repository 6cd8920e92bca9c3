// ModelImportError: the failure to read a model file, naming the file and the reason.
#pragma once

#include <stdexcept>
#include <string>

// what() reads "cannot read model 'FILE': REASON".
class ModelImportError : public std::runtime_error {
public:
  ModelImportError(const std::string& fileName, const std::string& reason)
      : std::runtime_error("cannot read model '" + fileName + "': " + reason),
        fileName(fileName),
        reason(reason) {}

  const std::string& getFileName() const { return fileName; }
  const std::string& getReason() const { return reason; }

private:
  std::string fileName;
  std::string reason;
};
