// VectorOutputTarget: what an output's file name leads to, and so how a drawing is written there.
#pragma once

#include <string>
#include <sys/stat.h>

// Symbolic links are followed one by one to the file they end at: that file
// is what is replaced or made, and the links stay. A link kept by the system
// in /proc (an open file's descriptor, as /dev/stdout leads to) names an open
// file rather than a path; what it leads to is written as it is.
struct VectorOutputTarget {
  enum Kind {
    NEW_FILE,  // nothing is there: a file is made at path
    REGULAR,   // a regular file at path, replaced whole
    IN_PLACE,  // anything else (a FIFO, a device, an open file): opened through path and written
    REFUSED    // error says why (a directory, a loop of links)
  };

  Kind kind = REFUSED;
  std::string path;
  struct stat info = {};  // of what is there, for REGULAR and IN_PLACE
  int error = 0;

  static VectorOutputTarget resolve(const std::string& name);
};
