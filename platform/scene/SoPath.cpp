// SoPath: building, reading and reference counting of node chains.
#include "scene/SoPath.h"

#include "scene/SoGroup.h"

// Builds a chain of nodes in two parallel lists, the nodes and their child indices, which grow and
// shrink together. Each entry holds one reference, taken when it is added and given back by
// truncate, through which clear and the destructor also go.
SoPath::SoPath(SoNode* head) { setHead(head); }

SoPath::~SoPath() { clear(); }

void SoPath::ref() const { ++refCount; }

void SoPath::unref() const {
  if (refCount > 0) --refCount;
  if (refCount == 0) delete this;
}

void SoPath::unrefNoDelete() const {
  if (refCount > 0) --refCount;
}

int SoPath::getRefCount() const { return refCount; }

void SoPath::clear() { truncate(0); }

void SoPath::setHead(SoNode* head) {
  // Take the new reference first: head may already be on this path.
  if (head) head->ref();
  clear();
  if (!head) return;
  nodes.push_back(head);
  indices.push_back(-1);
}

bool SoPath::append(int childIndex) {
  // An empty path has a null tail, so the cast gives null and the append fails like one on a
  // non-group.
  auto group = dynamic_cast<SoGroup*>(getTail());
  if (!group) return false;
  SoNode* child = group->getChild(childIndex);
  if (!child) return false;
  child->ref();
  nodes.push_back(child);
  indices.push_back(childIndex);
  return true;
}

bool SoPath::append(SoNode* child) {
  auto group = dynamic_cast<SoGroup*>(getTail());
  if (!group || !child) return false;
  int index = group->findChild(child);
  return index >= 0 && append(index);
}

void SoPath::truncate(int length) {
  if (length < 0) length = 0;
  while (getLength() > length) {
    SoNode* node = nodes.back();
    // The entry leaves both lists before its reference goes, since unref may delete the node.
    nodes.pop_back();
    indices.pop_back();
    node->unref();
  }
}

SoNode* SoPath::getHead() const { return getNode(0); }

SoNode* SoPath::getTail() const { return getNode(getLength() - 1); }

SoNode* SoPath::getNode(int i) const {
  if (i < 0 || i >= getLength()) return nullptr;
  return nodes[i];
}

int SoPath::getIndex(int i) const {
  if (i < 0 || i >= getLength()) return -1;
  return indices[i];
}

int SoPath::getLength() const { return static_cast<int>(nodes.size()); }

SoPath* SoPath::copy() const {
  // The constructor has already referenced and stored the head, so the loop starts at 1; an empty
  // path copies to an empty one.
  auto result = new SoPath(getHead());
  for (int i = 1; i < getLength(); ++i) {
    nodes[i]->ref();
    result->nodes.push_back(nodes[i]);
    result->indices.push_back(indices[i]);
  }
  return result;
}

bool SoPath::operator==(const SoPath& other) const {
  // Indices count too: a child held twice by its group, at 0 and 2, gives two unequal paths.
  return nodes == other.nodes && indices == other.indices;
}
