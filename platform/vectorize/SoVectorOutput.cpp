// SoVectorOutput: opening through a temporary file, sticky write errors, and the checked close.
#include "vectorize/SoVectorOutput.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SoVectorOutput::SoVectorOutput() = default;

SoVectorOutput::~SoVectorOutput() { discard(); }

int SoVectorOutput::isOpen() const { return stream != nullptr; }

int SoVectorOutput::hadError() const { return failed; }

const char* SoVectorOutput::getErrorMessage() const { return errorMessage.c_str(); }

const char* SoVectorOutput::getFileName() const { return fileName.c_str(); }

void SoVectorOutput::setError(const std::string& message) {
  if (failed) return;
  failed = true;
  errorMessage = message;
}

void SoVectorOutput::fail(const char* what, int errorNumber) {
  setError(std::string(what) + " '" + fileName + "': " + std::strerror(errorNumber));
}

int SoVectorOutput::openOutputFile(const char* name) {
  if (isOpen()) closeOutputFile();
  failed = false;
  errorMessage.clear();
  fileName = name ? name : "";
  targetPath = fileName;
  tempPath.clear();
  if (fileName.empty()) {
    setError("cannot open the output file: no file name given");
    return 0;
  }

  // Replacing a symbolic link would cut it; replace the file it points to.
  struct stat info;
  if (lstat(targetPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* real = realpath(targetPath.c_str(), nullptr)) {
      targetPath = real;
      std::free(real);
    }
  }
  mode_t mode;
  if (stat(targetPath.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      fail("cannot open for writing", EISDIR);
      return 0;
    }
    mode = info.st_mode & 07777;  // a replaced file keeps its permissions
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }

  std::string::size_type slash = targetPath.rfind('/');
  std::string directory = slash == std::string::npos ? "." : targetPath.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? targetPath : targetPath.substr(slash + 1);
  if (base.empty()) {
    fail("cannot open for writing", EISDIR);
    return 0;
  }
  std::string pattern = directory + (directory.back() == '/' ? "" : "/") + "." + base + ".XXXXXX";

  int fd = mkstemp(pattern.data());
  if (fd < 0) {
    fail("cannot open for writing", errno);
    return 0;
  }
  tempPath = pattern;
  if (fchmod(fd, mode) != 0) {
    int error = errno;
    close(fd);
    unlink(tempPath.c_str());
    tempPath.clear();
    fail("cannot open for writing", error);
    return 0;
  }
  stream = fdopen(fd, "wb");
  if (!stream) {
    int error = errno;
    close(fd);
    unlink(tempPath.c_str());
    tempPath.clear();
    fail("cannot open for writing", error);
    return 0;
  }
  return 1;
}

void SoVectorOutput::write(const void* data, std::size_t size) {
  if (!stream || failed || size == 0) return;
  errno = 0;
  if (std::fwrite(data, 1, size, stream) != size) fail("cannot write", errno ? errno : EIO);
}

void SoVectorOutput::write(std::string_view text) { write(text.data(), text.size()); }

void SoVectorOutput::restartContent() {
  if (!stream || failed) return;
  if (std::fflush(stream) != 0) {
    fail("cannot write", errno);
    return;
  }
  if (ftruncate(fileno(stream), 0) != 0 || std::fseek(stream, 0, SEEK_SET) != 0)
    fail("cannot write", errno);
}

void SoVectorOutput::closeOutputFile() {
  if (!stream) return;
  if (!failed && std::fflush(stream) != 0) fail("cannot write", errno);
  if (!failed && fsync(fileno(stream)) != 0) fail("cannot write", errno);
  if (std::fclose(stream) != 0 && !failed) fail("cannot write", errno);
  stream = nullptr;
  if (!failed && std::rename(tempPath.c_str(), targetPath.c_str()) != 0)
    fail("cannot replace", errno);
  if (failed) unlink(tempPath.c_str());
  tempPath.clear();
}

void SoVectorOutput::discard() {
  if (!stream) return;
  std::fclose(stream);
  stream = nullptr;
  unlink(tempPath.c_str());
  tempPath.clear();
}
