// SoPath: a chain of nodes from a head, each node a child of the one before.
#pragma once

#include <vector>

class SoNode;

// A path is reference-counted like a node and holds a reference on each of
// its nodes. Node 0 is the head; node i (i > 0) is child getIndex(i) of node
// i - 1, which is always a group.
class SoPath {
public:
  explicit SoPath(SoNode* head = nullptr);
  SoPath(const SoPath&) = delete;
  SoPath& operator=(const SoPath&) = delete;

  void ref() const;
  void unref() const;
  void unrefNoDelete() const;
  int getRefCount() const;

  // Starts the path anew at head (nullptr empties it).
  void setHead(SoNode* head);
  // Appends child childIndex of the tail. Returns false, changing nothing,
  // when the path is empty, the tail is not a group or has no such child.
  bool append(int childIndex);
  // Appends child, which must be a child of the tail (its first occurrence is
  // taken); returns false otherwise.
  bool append(SoNode* child);
  // Keeps the first length nodes.
  void truncate(int length);

  SoNode* getHead() const;
  SoNode* getTail() const;
  // nullptr outside 0..getLength() - 1.
  SoNode* getNode(int i) const;
  // The index of node i in node i - 1; -1 for the head and outside the path.
  int getIndex(int i) const;
  int getLength() const;

  // A new path (reference count 0) with the same nodes.
  SoPath* copy() const;
  bool operator==(const SoPath& other) const;

protected:
  ~SoPath();

private:
  void clear();

  mutable int refCount = 0;
  std::vector<SoNode*> nodes;
  std::vector<int> indices;  // indices[0] is -1, for the head
};
