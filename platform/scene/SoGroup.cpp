// SoGroup: child management and in-order traversal.
#include "scene/SoGroup.h"

#include "scene/SoAction.h"

#include <unordered_set>

SoGroup::SoGroup() = default;

SoGroup::~SoGroup() { release(std::move(children)); }

void SoGroup::release(std::vector<SoNode*>&& nodes) {
  // While one release runs on this thread, the groups its unrefs delete hand
  // their children to it instead of releasing them themselves.
  thread_local std::vector<SoNode*>* running = nullptr;
  // The list is worked from its back, and each group's children go onto it
  // last first: they are released first to last and depth first, as nested
  // destructors would release them.
  if (running) {
    running->insert(running->end(), nodes.rbegin(), nodes.rend());
    nodes.clear();
    return;
  }
  std::vector<SoNode*> pending(nodes.rbegin(), nodes.rend());
  nodes.clear();
  running = &pending;
  while (!pending.empty()) {
    SoNode* node = pending.back();
    pending.pop_back();
    node->unref();
  }
  running = nullptr;
}

bool SoGroup::canAdopt(const SoNode* child) const {
  if (!child) return false;
  // Refuse a child that reaches this group: the graph must stay acyclic or
  // every traversal would run forever. A leaf or an empty group reaches
  // nothing but itself (the common case while a scene is built).
  auto childGroup = dynamic_cast<const SoGroup*>(child);
  if (!childGroup || childGroup->children.empty()) return child != this;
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
  release(std::move(old));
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

void SoGroup::beginChildren(SoAction*) {}

void SoGroup::endChildren(SoAction*) {}

bool SoGroup::passesChildState() const { return true; }

bool SoGroup::affectsState() const {
  if (!passesChildState()) return false;
  // Down through the groups that pass their children's state on; a shared
  // group is looked into once.
  std::vector<const SoNode*> pending(children.rbegin(), children.rend());
  std::unordered_set<const SoGroup*> seen{this};
  while (!pending.empty()) {
    const SoNode* node = pending.back();
    pending.pop_back();
    auto group = dynamic_cast<const SoGroup*>(node);
    if (!group) {
      if (node->affectsState()) return true;
    } else if (group->passesChildState() && seen.insert(group).second) {
      pending.insert(pending.end(), group->children.rbegin(), group->children.rend());
    }
  }
  return false;
}
