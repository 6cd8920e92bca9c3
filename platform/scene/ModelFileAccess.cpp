// ModelFileAccess: the reader's opens checked against the model's folder.
#include "scene/ModelFileAccess.h"

#include <assimp/IOStream.hpp>

#include <algorithm>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// Turns a name into an absolute path with links followed. weakly_canonical also takes a path whose
// end does not exist yet, so a missing file can still be judged; an error gives the empty path,
// which allowed() refuses.
fs::path realPath(const char* file) {
  std::error_code error;
  fs::path path = fs::weakly_canonical(fs::absolute(file, error), error);
  return error ? fs::path() : path;
}

void addOnce(std::vector<std::string>& list, const std::string& entry) {
  if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

}  // namespace

// A file stream that the access knows of until it is deleted, by the reader
// (Close or delete) or by the access.
class ModelFileAccess::Stream : public Assimp::IOStream {
public:
  // Takes ownership of file. The set belongs to the access, so it must outlive the stream, which
  // removes itself there when deleted.
  Stream(Assimp::IOStream* file, std::unordered_set<Stream*>& streams) : file(file), streams(streams) {
    streams.insert(this);
  }
  // Leaving the set here is what lets the loop in the access's destructor come to its end, and
  // what keeps it from deleting a stream the reader has already deleted.
  ~Stream() override {
    streams.erase(this);
    delete file;
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  size_t Read(void* buffer, size_t size, size_t count) override { return file->Read(buffer, size, count); }
  size_t Write(const void* buffer, size_t size, size_t count) override { return file->Write(buffer, size, count); }
  aiReturn Seek(size_t offset, aiOrigin origin) override { return file->Seek(offset, origin); }
  size_t Tell() const override { return file->Tell(); }
  size_t FileSize() const override { return file->FileSize(); }
  void Flush() override { file->Flush(); }

private:
  Assimp::IOStream* file;
  std::unordered_set<Stream*>& streams;
};

// Compares whole path components, not characters: "/m/ab/x" does not lie in "/m/a", since "ab"
// differs from "a", though the text begins alike.
bool ModelFileAccess::liesWithin(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

ModelFileAccess::ModelFileAccess(const std::string& modelFileName, bool confined)
    : folder(realPath(modelFileName.c_str()).parent_path()), confined(confined) {}

ModelFileAccess::~ModelFileAccess() {
  while (!streams.empty()) delete *streams.begin();
}

// An empty path on either side means that it could not be resolved, and refuses the file.
bool ModelFileAccess::allowed(const char* file) const {
  if (!confined) return true;
  fs::path path = realPath(file);
  return !path.empty() && !folder.empty() && liesWithin(path, folder);
}

void ModelFileAccess::refuse(const char* file) const { addOnce(refused, file); }

bool ModelFileAccess::Exists(const char* file) const {
  if (!allowed(file)) {
    refuse(file);
    return false;
  }
  return DefaultIOSystem::Exists(file);
}

// Exists() both checks the folder and records a refusal, so only the recording as read is left to
// do.
bool ModelFileAccess::admit(const char* file) {
  if (!Exists(file)) return false;
  addOnce(filesRead, realPath(file).string());
  return true;
}

Assimp::IOStream* ModelFileAccess::Open(const char* file, const char* mode) {
  // The reader only reads; anything else is no business of an import.
  if (!mode || std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+'))
    return nullptr;
  // Checked here as well as in Exists(), since the reader may open a file without asking for it
  // first.
  if (!allowed(file)) {
    refuse(file);
    return nullptr;
  }
  Assimp::IOStream* stream = DefaultIOSystem::Open(file, mode);
  if (!stream) return nullptr;
  addOnce(filesRead, realPath(file).string());
  return new Stream(stream, streams);
}
