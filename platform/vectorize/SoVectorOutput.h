// SoVectorOutput: the file a vectorize action writes its drawing into.
#pragma once

#include <string>

// Errors are sticky: the first one is kept with the system's reason, later
// writes do nothing, and closeOutputFile leaves no file in place of an
// earlier good one when anything failed.
class SoVectorOutput {
public:
  virtual ~SoVectorOutput();

  // Returns nonzero when the file could be opened for writing; otherwise 0,
  // and getErrorMessage tells why.
  virtual int openOutputFile(const char* fileName);
  virtual void closeOutputFile();

  int isOpen() const;
  // 0 after a fully successful open, write and close.
  int hadError() const;
  // The first error, in words, naming the file ("" when there was none).
  const char* getErrorMessage() const;
  const char* getFileName() const;

protected:
  SoVectorOutput();
};
