// ModelFileAccess: the files the model reader opens, kept to the model's folder and recorded.
#pragma once

#include <assimp/DefaultIOSystem.h>

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

// A model names the files it needs (a glTF's buffers, an OBJ's material
// library), and those names come from the file: "../../etc/passwd" or an
// absolute path would make the reader take any file's bytes as the model's.
// Every file the reader asks for is allowed only when its real path (links
// followed) lies in the model's folder or below it, unless confinement is off;
// a refused file does not exist for the reader, and its name as the model gave
// it is recorded. Every file opened is recorded by its real path, so that a
// program can keep them from being overwritten. A stream the reader still
// holds when the access goes (Assimp's glTF reader drops the one it reads a
// too short buffer from when it throws) is closed then, file and all.
class ModelFileAccess : public Assimp::DefaultIOSystem {
public:
  ModelFileAccess(const std::string& modelFileName, bool confined);
  ~ModelFileAccess() override;
  ModelFileAccess(const ModelFileAccess&) = delete;
  ModelFileAccess& operator=(const ModelFileAccess&) = delete;

  bool Exists(const char* file) const override;
  Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;
  // For a reader of its own: whether the file may be read and is there; it
  // is recorded as read when so, as refused when it lies outside.
  bool admit(const char* file);

  // Real paths of the files opened, in order, each once.
  const std::vector<std::string>& getFilesRead() const { return filesRead; }
  // The names of the refused files, as the model gave them, each once.
  const std::vector<std::string>& getRefused() const { return refused; }

  // Whether path lies in folder or below it (both real paths).
  static bool liesWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

private:
  bool allowed(const char* file) const;
  void refuse(const char* file) const;

  class Stream;

  std::filesystem::path folder;
  bool confined;
  std::unordered_set<Stream*> streams;  // handed out and not yet deleted
  std::vector<std::string> filesRead;
  mutable std::vector<std::string> refused;
};
