// ModelMappedFile: a model file's bytes, mapped read-only for the readers that read it in place.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

// The whole file is mapped and faulted in at once: the readers go through
// it from end to end, and a model of tens of megabytes is read faster so
// than by copying it. An empty file maps to no bytes.
class ModelMappedFile {
public:
  ModelMappedFile() = default;
  ModelMappedFile(const ModelMappedFile&) = delete;
  ModelMappedFile& operator=(const ModelMappedFile&) = delete;
  ~ModelMappedFile() {
    if (bytes) munmap(const_cast<unsigned char*>(bytes), length);
  }

  // Whether path is a regular file that could be mapped.
  bool open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status;
    bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (ok && status.st_size > 0) {
      length = static_cast<std::size_t>(status.st_size);
      void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      ok = mapped != MAP_FAILED;
      bytes = ok ? static_cast<const unsigned char*>(mapped) : nullptr;
      if (!ok) length = 0;
    }
    ::close(fd);
    return ok;
  }
  const unsigned char* data() const { return bytes; }
  std::size_t size() const { return length; }

private:
  const unsigned char* bytes = nullptr;
  std::size_t length = 0;
};
