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

  // Asks the action for the children (SoAction::traverseChildren).
  void doAction(SoAction* action) override;
  // True when the children's changes to the state reach past the group
  // (passesChildState) and a node below does change it; found without
  // recursion, at any depth. Subclasses say how they differ through
  // passesChildState.
  bool affectsState() const final;

  // What the group does around its children's visits: the action calls
  // beginChildren before the first child and endChildren after the last,
  // once per traverseChildren. A separator pushes and pops the state here.
  // The base does nothing.
  virtual void beginChildren(SoAction* action);
  virtual void endChildren(SoAction* action);

protected:
  // Releases the children without recursion, however deep the graph below.
  ~SoGroup() override;

  // Whether the children's changes to the state reach the nodes after the
  // group: they do for a group, not for a separator.
  virtual bool passesChildState() const;

private:
  bool canAdopt(const SoNode* child) const;
  // Gives back the references of nodes; a subgraph left to nobody is
  // deleted level by level, never by a destructor inside a destructor.
  static void release(std::vector<SoNode*>&& nodes);

  std::vector<SoNode*> children;
};
