// BenchProcess: peak memory through /proc, file sizes through stat.
#include "BenchProcess.h"

#include <malloc.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace BenchProcess {

void resetPeakMemory() {
  // Trimming must come first: the peak restarts from the current resident size, which would
  // otherwise still include freed memory.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

double memoryMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The field must start the line and include its colon; atof skips the blanks and stops at the
  // unit, so 2048 kB gives 2.
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024;
  return 0;
}

long fileSize(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

}  // namespace BenchProcess
