// BenchProcess: what the benchmarks read of their own process and of the files they write.
#pragma once

#include <string>

namespace BenchProcess {

// Frees what the allocator keeps and starts the peak resident size (VmHWM) anew.
void resetPeakMemory();
// A field of /proc/self/status ("VmHWM:", "VmRSS:") in megabytes, 0 when absent.
double memoryMegabytes(const char* field);
// The size of the file in bytes, -1 when there is none.
long fileSize(const std::string& path);

}  // namespace BenchProcess
