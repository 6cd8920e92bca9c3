// SoVectorOutput: the file a vectorize action writes its drawing into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VectorTempFile;
struct VectorOutputTarget;

// A regular file, or a name where nothing is yet, is replaced whole: the
// drawing goes to a temporary file beside the target (unnamed where the
// system allows, see VectorTempFile), which closeOutputFile puts in the
// target's place when every write, the flush, the sync and the close
// succeeded. So a failed write (a full disk, the file-size limit) leaves no
// partial file, an earlier file of the same name stays as it was, and no
// temporary file is left when a signal ends the process. A replaced file
// keeps its permissions, and its owner where the process may give it. A
// symbolic link is followed: the file it leads to is replaced (or made) and
// the link stays.
//
// Anything else is written in place, as it is: a FIFO, a device such as
// /dev/null, an open file named through /proc (/dev/stdout). So is a regular
// file in a folder that takes no new file, where no temporary can be made
// beside it. What was sent there cannot be taken back.
//
// The output does not open what the user could not open for writing, a
// directory, or a file it was told to keep (keepFile).
//
// Errors are sticky: the first one is kept with the system's reason, later
// writes do nothing, and closeOutputFile leaves no file in place of an
// earlier good one when anything failed. An output destroyed while still
// open is discarded: the drawing never reaches a file it would replace.
class SoVectorOutput {
public:
  virtual ~SoVectorOutput();
  SoVectorOutput(const SoVectorOutput&) = delete;
  SoVectorOutput& operator=(const SoVectorOutput&) = delete;

  // Returns nonzero when the file could be opened for writing; otherwise 0,
  // and getErrorMessage tells why. An output that is open is closed first (and
  // its file put in place). A new open clears the error of the one before.
  virtual int openOutputFile(const char* fileName);
  virtual void closeOutputFile();

  int isOpen() const;
  // 0 after a fully successful open, write and close.
  int hadError() const;
  // The first error, in words, naming the file ("" when there was none).
  const char* getErrorMessage() const;
  const char* getFileName() const;
  // The bytes the last drawing sent, since the open or the last restart;
  // kept after the close. Where the target is no regular file (a FIFO, a
  // device) this is the only size there is.
  std::uintmax_t getBytesWritten() const;

  // Keeps the file that fileName names now from ever being written by this
  // output, by this or any other name of it (a link, another path): an open
  // that leads to it fails with "it is " + description as the reason. For
  // the files a drawing is made from. A name of no file is ignored.
  void keepFile(const char* fileName, const char* description);

  // 1: the hidden parts of lines (and a plotter's face edges) are drawn too,
  // dashed, as an engineering drawing shows them; 0 (the default): left out.
  int hiddenLinesDashed = 0;
  // The pen the hidden lines take, for a format with pens; 0 (the
  // default): each line's own.
  int hiddenLinePen = 0;

  // For the writers: appends bytes to the open file; nothing happens when
  // the output is not open or has failed.
  void write(const void* data, std::size_t size);
  void write(std::string_view text);
  // Drops everything written since the file was opened: an action writes its
  // whole drawing anew on every apply, so the file holds the last one.
  void restartContent();
  // Records an error found while encoding (the first error still wins).
  void setError(const std::string& message);

protected:
  SoVectorOutput();

private:
  struct KeptFile;
  enum Writing { REPLACING, IN_PLACE };

  int openReplacing(const VectorOutputTarget& target);
  int openInPlace(const std::string& path);
  bool refusedAsKept(const VectorOutputTarget& target);
  bool truncateInPlace();
  void fail(const char* what, int errorNumber);
  void discard();

  std::FILE* stream = nullptr;
  std::string fileName;  // as given to openOutputFile
  std::unique_ptr<VectorTempFile> temp;  // while replacing
  Writing writing = REPLACING;
  bool replacingAFile = false;  // an earlier file is there
  bool seekable = false;        // what was written can be taken back
  bool truncatePending = false; // a regular file written in place, not yet emptied
  std::uintmax_t bytesWritten = 0;
  std::vector<KeptFile> keptFiles;
  std::string errorMessage;
  bool failed = false;
};
