// ModelImportStack: runs a model's import on a thread with a stack large enough for the readers' recursion.
#pragma once

#include <cstddef>
#include <functional>

// Assimp's readers, its post-processing steps and its scene's destructor
// recurse once per level of a file's nodes; a thread's default stack (8 MB)
// holds a few thousand levels of some readers. run() gives the import a
// stack of its own of `bytes` (address space only: the pages a reader does
// not reach are never touched) and waits for it; an exception the body
// throws is thrown again in the caller. When the system cannot make such a
// thread (under an address-space limit, say), the body runs on the caller's.
class ModelImportStack {
public:
  static constexpr std::size_t defaultBytes = std::size_t(256) << 20;

  static void run(const std::function<void()>& body, std::size_t bytes = defaultBytes);
};
