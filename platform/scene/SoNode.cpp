// SoNode: reference counting and naming.
#include "scene/SoNode.h"

// Counts references from 0, so a new node belongs to nobody until the first ref.
SoNode::SoNode() = default;

SoNode::~SoNode() = default;

void SoNode::ref() const { ++refCount; }

void SoNode::unref() const {
  if (refCount > 0) --refCount;
  // A count already at 0 also ends here: unref on a never-referenced node deletes it.
  if (refCount == 0) delete this;
}

void SoNode::unrefNoDelete() const {
  if (refCount > 0) --refCount;
}

int SoNode::getRefCount() const { return refCount; }

void SoNode::setName(const SbString& newName) { name = newName; }

const SbString& SoNode::getName() const { return name; }

void SoNode::doAction(SoAction*) {}

bool SoNode::affectsState() const { return false; }
