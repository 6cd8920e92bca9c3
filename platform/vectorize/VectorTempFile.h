// VectorTempFile: the file a drawing is written into beside its target, until it takes the target's place.
#pragma once

#include <string>
#include <sys/types.h>

// Where the system offers it (O_TMPFILE), the temporary file has no name
// until it is put in place, so nothing is left behind whatever ends the
// process. Otherwise it is a hidden file ".NAME.XXXXXX" beside the target,
// its NAME shortened (at a character's start) so that the whole fits the
// folder's longest name, and VectorOutputSignals removes it on the signals
// that end a process.
class VectorTempFile {
public:
  enum Naming {
    UNNAMED_WHERE_POSSIBLE,
    NAMED  // always a named file, even where an unnamed one could be made
  };

  VectorTempFile();
  // Removes a named temporary that was not put in place.
  ~VectorTempFile();
  VectorTempFile(const VectorTempFile&) = delete;
  VectorTempFile& operator=(const VectorTempFile&) = delete;

  // Creates the temporary in the folder of target, with mode as open(2)
  // takes it (the umask applies). Returns its descriptor, which the caller
  // owns and closes after putInPlace or discard; -1 with errno set when it
  // cannot be made.
  int create(const std::string& target, mode_t mode, Naming naming = UNNAMED_WHERE_POSSIBLE);

  // Gives the temporary, whose descriptor must still be open, the target's
  // name, replacing a file of that name. Returns 0, or an errno value.
  int putInPlace();
  // Removes a named temporary; an unnamed one goes when its descriptor is
  // closed.
  void discard();

  bool isNamed() const { return !named.empty(); }
  // The named temporary's path ("" for an unnamed one).
  const std::string& getPath() const { return named; }

private:
  // A free name beside the target: ".NAME.XXXXXX" that fits the folder.
  std::string candidateName() const;
  void setNamed(const std::string& path);
  void clearNamed();
  // Links the unnamed temporary (reached as self) under a free name.
  int linkUnderOwnName(const std::string& self);

  std::string target;
  std::string directory;  // with a trailing '/', or "" for the working directory
  std::string base;
  int fd = -1;
  bool unnamed = false;
  std::string named;
  int listedPlace = -1;
};
