// SoVectorOutput: replacing through a temporary file or writing in place, sticky write errors, and the checked close.
#include "vectorize/SoVectorOutput.h"

#include "vectorize/VectorOutputSignals.h"
#include "vectorize/VectorOutputTarget.h"
#include "vectorize/VectorTempFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct SoVectorOutput::KeptFile {
  dev_t device;
  ino_t inode;
  std::string description;
};

SoVectorOutput::SoVectorOutput() = default;

SoVectorOutput::~SoVectorOutput() { discard(); }

int SoVectorOutput::isOpen() const { return stream != nullptr; }

int SoVectorOutput::hadError() const { return failed; }

const char* SoVectorOutput::getErrorMessage() const { return errorMessage.c_str(); }

const char* SoVectorOutput::getFileName() const { return fileName.c_str(); }

std::uintmax_t SoVectorOutput::getBytesWritten() const { return bytesWritten; }

void SoVectorOutput::keepFile(const char* name, const char* description) {
  struct stat info;
  if (!name || stat(name, &info) != 0) return;
  keptFiles.push_back({info.st_dev, info.st_ino, description ? description : name});
}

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
  bytesWritten = 0;
  fileName = name ? name : "";
  if (fileName.empty()) {
    setError("cannot open the output file: no file name given");
    return 0;
  }
  VectorOutputSignals::prepare();

  const VectorOutputTarget target = VectorOutputTarget::resolve(fileName);
  switch (target.kind) {
    case VectorOutputTarget::REFUSED: break;
    case VectorOutputTarget::NEW_FILE: return openReplacing(target);
    case VectorOutputTarget::REGULAR:
      if (refusedAsKept(target)) return 0;
      // Replacing goes through the folder, which would let a file be
      // replaced that the user may not write; it is refused, as the shell's
      // '>' refuses it.
      if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
        fail("cannot open for writing", errno);
        return 0;
      }
      return openReplacing(target);
    case VectorOutputTarget::IN_PLACE:
      return refusedAsKept(target) ? 0 : openInPlace(target.path);
  }
  fail("cannot open for writing", target.error);
  return 0;
}

bool SoVectorOutput::refusedAsKept(const VectorOutputTarget& target) {
  for (const KeptFile& kept : keptFiles) {
    if (kept.device == target.info.st_dev && kept.inode == target.info.st_ino) {
      setError("cannot write '" + fileName + "': it is " + kept.description);
      return true;
    }
  }
  return false;
}

int SoVectorOutput::openReplacing(const VectorOutputTarget& target) {
  replacingAFile = target.kind == VectorOutputTarget::REGULAR;
  temp = std::make_unique<VectorTempFile>();
  // A new file gets what the umask (and the folder's default ACL) gives.
  int fd = temp->create(target.path, replacingAFile ? 0600 : 0666);
  if (fd < 0) {
    int error = errno;
    temp.reset();
    // The folder takes no new file (no right to, or /proc): a file the user
    // may write is written in place, as the shell would.
    if (replacingAFile && (error == EACCES || error == EPERM || error == ENOENT || error == EROFS))
      return openInPlace(target.path);
    fail("cannot open for writing", error);
    return 0;
  }
  if (replacingAFile) {
    // The owner first: changing it clears the set-ID bits that the mode
    // then gives back. Only root may give a file away; a group of one's own
    // is still kept.
    if (fchown(fd, target.info.st_uid, target.info.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), target.info.st_gid) != 0) {
      // the file becomes the user's, as any file they make
    }
    if (fchmod(fd, target.info.st_mode & 07777) != 0) {
      int error = errno;
      close(fd);
      temp.reset();
      fail("cannot open for writing", error);
      return 0;
    }
  }
  stream = fdopen(fd, "wb");
  if (!stream) {
    int error = errno;
    close(fd);
    temp.reset();
    fail("cannot open for writing", error);
    return 0;
  }
  writing = REPLACING;
  seekable = true;
  truncatePending = false;
  return 1;
}

int SoVectorOutput::openInPlace(const std::string& path) {
  // Not emptied yet: a drawing that fails before its first byte leaves a
  // regular file as it was.
  int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) {
    int error = errno;
    if (fd >= 0) close(fd);
    fail("cannot open for writing", error);
    return 0;
  }
  stream = fdopen(fd, "wb");
  if (!stream) {
    int error = errno;
    close(fd);
    fail("cannot open for writing", error);
    return 0;
  }
  writing = IN_PLACE;
  replacingAFile = false;
  seekable = S_ISREG(info.st_mode);
  truncatePending = seekable;
  return 1;
}

bool SoVectorOutput::truncateInPlace() {
  truncatePending = false;
  if (ftruncate(fileno(stream), 0) != 0) {
    fail("cannot write", errno);
    return false;
  }
  return true;
}

void SoVectorOutput::write(const void* data, std::size_t size) {
  if (!stream || failed || size == 0) return;
  if (truncatePending && !truncateInPlace()) return;
  errno = 0;
  if (std::fwrite(data, 1, size, stream) != size) {
    fail("cannot write", errno ? errno : EIO);
    return;
  }
  bytesWritten += size;
}

void SoVectorOutput::write(std::string_view text) { write(text.data(), text.size()); }

void SoVectorOutput::restartContent() {
  if (!stream || failed || bytesWritten == 0) return;
  if (!seekable) {
    setError("cannot write '" + fileName + "' again: what was sent to it cannot be taken back");
    return;
  }
  if (std::fflush(stream) != 0) {
    fail("cannot write", errno);
    return;
  }
  if (ftruncate(fileno(stream), 0) != 0 || std::fseek(stream, 0, SEEK_SET) != 0) {
    fail("cannot write", errno);
    return;
  }
  bytesWritten = 0;
}

void SoVectorOutput::closeOutputFile() {
  if (!stream) return;
  // Even a drawing of no bytes replaces what was there.
  if (!failed && truncatePending) truncateInPlace();
  if (!failed && std::fflush(stream) != 0) fail("cannot write", errno);
  if (writing == REPLACING) {
    if (!failed && fsync(fileno(stream)) != 0) fail("cannot write", errno);
    // An unnamed temporary is linked in through its open descriptor.
    if (!failed) {
      if (int error = temp->putInPlace())
        fail(replacingAFile ? "cannot replace" : "cannot create", error);
    }
  }
  if (std::fclose(stream) != 0 && !failed) fail("cannot write", errno);
  stream = nullptr;
  temp.reset();  // removes a named temporary that was not put in place
}

void SoVectorOutput::discard() {
  if (!stream) return;
  std::fclose(stream);
  stream = nullptr;
  temp.reset();
}
