// SoPathList: the reference-holding list of paths.
#include "scene/SoPathList.h"

#include "scene/SoPath.h"

// Holds one reference for each entry, so a path listed twice is referenced twice. Entries are
// compared as pointers, and truncate, remove and assignment each release exactly the entries they
// drop.
SoPathList::SoPathList() = default;

SoPathList::SoPathList(const SoPathList& other) : paths(other.paths) {
  for (SoPath* path : paths) path->ref();
}

SoPathList& SoPathList::operator=(const SoPathList& other) {
  if (this == &other) return *this;
  // Reference the new paths before releasing the old ones: they may overlap.
  for (SoPath* path : other.paths) path->ref();
  // The old entries move aside so that the list already holds its new content when the releases
  // below may delete paths.
  std::vector<SoPath*> old;
  old.swap(paths);
  paths = other.paths;
  for (SoPath* path : old) path->unref();
  return *this;
}

SoPathList::~SoPathList() { truncate(0); }

void SoPathList::append(SoPath* path) {
  if (!path) return;
  path->ref();
  paths.push_back(path);
}

SoPath* SoPathList::operator[](int i) const {
  if (i < 0 || i >= getLength()) return nullptr;
  return paths[i];
}

int SoPathList::getLength() const { return static_cast<int>(paths.size()); }

void SoPathList::truncate(int start) {
  if (start < 0) start = 0;
  // Releases from the back: with 5 paths and start 2, entries 4, 3 and 2 go in that order.
  while (getLength() > start) {
    SoPath* path = paths.back();
    paths.pop_back();
    path->unref();
  }
}

void SoPathList::remove(int which) {
  if (which < 0 || which >= getLength()) return;
  SoPath* path = paths[which];
  // Erasing closes the gap, so later paths move down by one index.
  paths.erase(paths.begin() + which);
  path->unref();
}

int SoPathList::findPath(const SoPath* path) const {
  for (int i = 0; i < getLength(); ++i)
    if (paths[i] == path) return i;
  return -1;
}
