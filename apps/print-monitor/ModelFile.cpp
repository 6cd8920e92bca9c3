// ModelFile: the kind of file a MODEL is, and the output told to leave it alone.
#include "ModelFile.h"

#include <sys/stat.h>

#include "BatchError.h"
#include "ShownText.h"
#include "vectorize/SoVectorOutput.h"

namespace {

// Refuses a model path that leads to something other than a regular file or directory before an
// import opens it, and tells an output which file it must not write. The mode bits supply the
// words for the refusal.
const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a file of another kind";
}

}  // namespace

void ModelFile::checkReadable(const std::string& fileName) {
  struct stat info;
  // stat follows symbolic links, so a link to a FIFO is judged as a FIFO. A failed stat also
  // returns quietly.
  if (stat(fileName.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return;
  throw BatchError(BatchError::BAD_INPUT, "cannot read model '" + ShownText::oneLine(fileName) +
                                              "': it is " + kindOf(info.st_mode) +
                                              ", not a regular file");
}

void ModelFile::keepFrom(SoVectorOutput& output, const std::string& fileName) {
  output.keepFile(fileName.c_str(), ("the model '" + ShownText::oneLine(fileName) + "'").c_str());
}
