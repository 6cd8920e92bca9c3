// VectorOutputTarget: symbolic links followed by hand, each step looked at without following it.
#include "vectorize/VectorOutputTarget.h"

#include <cerrno>
#include <climits>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The system follows at most this many links in one name.
constexpr int mostLinks = 40;

// The folder part of path, by its text alone: "a" gives ".", "/a" gives "/", "/a/b" gives "/a".
std::string folderOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Asks about the folder, because statfs on the link itself would follow it and report the file
// system of what it leads to.
bool inProc(const std::string& path) {
  struct statfs fs;
  return statfs(folderOf(path).c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

VectorOutputTarget refused(int error) {
  VectorOutputTarget target;
  target.kind = VectorOutputTarget::REFUSED;
  target.error = error;
  return target;
}

}  // namespace

VectorOutputTarget VectorOutputTarget::resolve(const std::string& name) {
  VectorOutputTarget target;
  target.path = name;
  // Each turn looks at path with lstat and either returns, stops at something that is no link, or
  // puts the link's text in path and goes round again.
  for (int links = 0;; ++links) {
    if (lstat(target.path.c_str(), &target.info) != 0) {
      // A link that leads nowhere makes its file, as the shell's '>' does.
      if (errno != ENOENT) return refused(errno);
      // A missing folder in path gives ENOENT too, so NEW_FILE does not promise that the file can
      // be made.
      target.kind = NEW_FILE;
      target.info = {};
      return target;
    }
    if (!S_ISLNK(target.info.st_mode)) break;
    if (inProc(target.path)) {
      // stat follows the link, so info describes the open file, while path stays the /proc link:
      // its text may be no usable path, such as "pipe:[123]".
      if (stat(target.path.c_str(), &target.info) != 0) return refused(errno);
      if (S_ISDIR(target.info.st_mode)) return refused(EISDIR);
      target.kind = IN_PLACE;
      return target;
    }
    // Forty links are followed; a forty-first gives ELOOP, which also ends a loop of links.
    if (links == mostLinks) return refused(ELOOP);
    char text[PATH_MAX];
    ssize_t length = readlink(target.path.c_str(), text, sizeof text);
    if (length < 0) return refused(errno);
    // readlink cuts long text without an error, so a full buffer may hold only part of it.
    if (length == static_cast<ssize_t>(sizeof text)) return refused(ENAMETOOLONG);
    std::string leadsTo(text, static_cast<std::string::size_type>(length));
    // A relative link counts from the folder that holds it: /a/b leading to c becomes /a/c.
    if (leadsTo[0] != '/') {
      std::string folder = folderOf(target.path);
      leadsTo = (folder == "/" ? folder : folder + "/") + leadsTo;
    }
    target.path = leadsTo;
  }
  if (S_ISDIR(target.info.st_mode)) return refused(EISDIR);
  target.kind = S_ISREG(target.info.st_mode) ? REGULAR : IN_PLACE;
  return target;
}
