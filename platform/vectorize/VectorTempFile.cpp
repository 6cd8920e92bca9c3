// VectorTempFile: an unnamed temporary linked in at the end, or a named one of a length that fits, listed for removal on signals.
#include "vectorize/VectorTempFile.h"

#include "vectorize/VectorOutputSignals.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace {

// Six letters or digits, from the system's random source where it answers.
std::string randomSuffix() {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned> counter{0};
  unsigned char bytes[6];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u ^
                             static_cast<unsigned long long>(getpid()) << 20 ^ ++counter;
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(mix);
      mix = mix >> 8 | mix << 56;
      mix *= 0x9E3779B97F4A7C15ull;
    }
  }
  std::string suffix;
  for (unsigned char byte : bytes) suffix += alphabet[byte % (sizeof alphabet - 1)];
  return suffix;
}

constexpr int attempts = 100;

}  // namespace

VectorTempFile::VectorTempFile() = default;

VectorTempFile::~VectorTempFile() { discard(); }

std::string VectorTempFile::candidateName() const {
  long longest = pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
  if (longest <= 0) longest = 255;
  // "." + NAME + "." + six characters
  std::string::size_type room = longest > 8 ? static_cast<std::string::size_type>(longest - 8) : 0;
  std::string::size_type cut = std::min(base.size(), room);
  while (cut > 0 && cut < base.size() && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80)
    --cut;  // not inside a UTF-8 character
  return directory + "." + base.substr(0, cut) + "." + randomSuffix();
}

void VectorTempFile::setNamed(const std::string& path) {
  clearNamed();
  named = path;
  listedPlace = VectorOutputSignals::list(named.c_str());
}

void VectorTempFile::clearNamed() {
  VectorOutputSignals::unlist(listedPlace);
  listedPlace = -1;
  named.clear();
}

int VectorTempFile::create(const std::string& targetPath, mode_t mode, Naming naming) {
  discard();
  target = targetPath;
  std::string::size_type slash = target.rfind('/');
  directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  base = slash == std::string::npos ? target : target.substr(slash + 1);
  unnamed = false;
  fd = -1;
  if (base.empty()) {
    errno = EISDIR;
    return -1;
  }

  if (naming == UNNAMED_WHERE_POSSIBLE) {
    fd = open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // It is linked in through /proc; without it, a named file is the way.
    if (fd >= 0 && access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) == 0) {
      unnamed = true;
      return fd;
    }
    if (fd >= 0) close(fd);
    fd = -1;
  }

  for (int attempt = 0; attempt < attempts; ++attempt) {
    // Listed before it exists, so no signal can come between.
    setNamed(candidateName());
    fd = open(named.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    int error = errno;
    clearNamed();
    errno = error;
    if (error != EEXIST) return -1;
  }
  return -1;
}

int VectorTempFile::linkUnderOwnName(const std::string& self) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    setNamed(candidateName());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    int error = errno;
    clearNamed();
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

int VectorTempFile::putInPlace() {
  if (unnamed) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return errno;
    // A file is there to replace: the temporary gets a name of its own
    // first, then is renamed over it in one step.
    if (int error = linkUnderOwnName(self)) return error;
  }
  if (!isNamed()) return EBADF;
  if (std::rename(named.c_str(), target.c_str()) != 0) {
    int error = errno;
    discard();
    return error;
  }
  clearNamed();
  return 0;
}

void VectorTempFile::discard() {
  if (isNamed()) unlink(named.c_str());
  clearNamed();
}
