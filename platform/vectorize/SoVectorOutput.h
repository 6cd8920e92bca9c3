// SoVectorOutput: the file a vectorize action writes its drawing into.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// The drawing goes to a temporary file beside the target (same directory,
// named ".NAME.XXXXXX"), which closeOutputFile renames over the target when
// every write, the flush, the sync and the close succeeded. So a failed write
// (a full disk, a write error) leaves no partial file, and an earlier file of
// the same name stays as it was.
//
// Errors are sticky: the first one is kept with the system's reason, later
// writes do nothing, and closeOutputFile leaves no file in place of an
// earlier good one when anything failed. An output destroyed while still
// open is discarded: the drawing never reaches the target.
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
  void fail(const char* what, int errorNumber);
  void discard();

  std::FILE* stream = nullptr;
  std::string fileName;    // as given to openOutputFile
  std::string targetPath;  // the file that is replaced (symbolic links resolved)
  std::string tempPath;
  std::string errorMessage;
  bool failed = false;
};
