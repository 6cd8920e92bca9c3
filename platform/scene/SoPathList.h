// SoPathList: a copyable list of paths that holds a reference on each of them.
#pragma once

#include <vector>

class SoPath;

class SoPathList {
public:
  SoPathList();
  SoPathList(const SoPathList& other);
  SoPathList& operator=(const SoPathList& other);
  ~SoPathList();

  // Takes a reference on path; a null path is not added.
  void append(SoPath* path);
  // nullptr outside 0..getLength() - 1.
  SoPath* operator[](int i) const;
  int getLength() const;
  // Keeps the first start paths and gives the references of the others back.
  void truncate(int start);
  // Removes path which; an index out of range does nothing.
  void remove(int which);
  // The index of the first entry that is path (the same object), or -1.
  int findPath(const SoPath* path) const;

private:
  std::vector<SoPath*> paths;
};
