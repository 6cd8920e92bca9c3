// SoGroup: a node with an ordered list of children, traversed in order.
#pragma once

#include "scene/SoNode.h"

#include <vector>

class SoGroup : public SoNode {
public:
  SoGroup();

  // Adding takes a reference on the child. A null child, or one that would
  // make the graph a cycle (the group itself or one of its ancestors), is not
  // added and the call returns false. The same child may be added twice.
  bool addChild(SoNode* child);
  // Inserts before the child at newChildIndex; an index beyond the end (or
  // negative) appends.
  bool insertChild(SoNode* child, int newChildIndex);
  // Removing gives the group's reference back (a child nobody else holds is
  // deleted). An index out of range does nothing.
  void removeChild(int index);
  void removeChild(SoNode* child);
  void removeAllChildren();
  // Replaces the child at index; returns false (and changes nothing) for an
  // index out of range or a child that cannot be added.
  bool replaceChild(int index, SoNode* newChild);

  SoNode* getChild(int index) const;
  int getNumChildren() const;
  // The index of the first occurrence of child, or -1.
  int findChild(const SoNode* child) const;

  void doAction(SoAction* action) override;
  bool affectsState() const override;

protected:
  ~SoGroup() override;

private:
  bool canAdopt(const SoNode* child) const;

  std::vector<SoNode*> children;
};
