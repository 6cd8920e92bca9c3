// SoGroup: child management and in-order traversal.
#include "scene/SoGroup.h"

#include "scene/SoAction.h"

#include <unordered_set>

SoGroup::SoGroup() = default;

SoGroup::~SoGroup() {
  std::vector<SoNode*> old;
  old.swap(children);
  for (SoNode* child : old) child->unref();
}

bool SoGroup::canAdopt(const SoNode* child) const {
  if (!child) return false;
  // Refuse a child that reaches this group: the graph must stay acyclic or
  // every traversal would run forever.
  std::vector<const SoNode*> stack{child};
  std::unordered_set<const SoNode*> seen;
  while (!stack.empty()) {
    const SoNode* node = stack.back();
    stack.pop_back();
    if (node == this) return false;
    if (!seen.insert(node).second) continue;
    if (auto group = dynamic_cast<const SoGroup*>(node)) {
      for (const SoNode* grandChild : group->children) stack.push_back(grandChild);
    }
  }
  return true;
}

bool SoGroup::addChild(SoNode* child) {
  if (!canAdopt(child)) return false;
  child->ref();
  children.push_back(child);
  return true;
}

bool SoGroup::insertChild(SoNode* child, int newChildIndex) {
  if (!canAdopt(child)) return false;
  child->ref();
  if (newChildIndex < 0 || newChildIndex >= getNumChildren())
    children.push_back(child);
  else
    children.insert(children.begin() + newChildIndex, child);
  return true;
}

void SoGroup::removeChild(int index) {
  if (index < 0 || index >= getNumChildren()) return;
  SoNode* child = children[index];
  children.erase(children.begin() + index);
  child->unref();
}

void SoGroup::removeChild(SoNode* child) { removeChild(findChild(child)); }

void SoGroup::removeAllChildren() {
  std::vector<SoNode*> old;
  old.swap(children);
  for (SoNode* child : old) child->unref();
}

bool SoGroup::replaceChild(int index, SoNode* newChild) {
  if (index < 0 || index >= getNumChildren() || !canAdopt(newChild)) return false;
  newChild->ref();
  SoNode* old = children[index];
  children[index] = newChild;
  old->unref();
  return true;
}

SoNode* SoGroup::getChild(int index) const {
  if (index < 0 || index >= getNumChildren()) return nullptr;
  return children[index];
}

int SoGroup::getNumChildren() const { return static_cast<int>(children.size()); }

int SoGroup::findChild(const SoNode* child) const {
  for (int i = 0; i < getNumChildren(); ++i)
    if (children[i] == child) return i;
  return -1;
}

void SoGroup::doAction(SoAction* action) { action->traverseChildren(this); }

bool SoGroup::affectsState() const {
  for (const SoNode* child : children)
    if (child->affectsState()) return true;
  return false;
}
