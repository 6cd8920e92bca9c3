// SoNode: the reference-counted base of every scene-graph node.
#pragma once

#include "scene/SbString.h"

class SoAction;

// A node lives as long as someone holds a reference: ref() takes one, unref()
// gives it back and deletes the node when none is left. A parent group holds
// one reference on each child, so subgraphs can be shared. Nodes are created
// with new and never deleted directly.
class SoNode {
public:
  SoNode(const SoNode&) = delete;
  SoNode& operator=(const SoNode&) = delete;

  void ref() const;
  void unref() const;
  // Gives a reference back without deleting the node at zero; for a caller
  // that created the node and keeps it.
  void unrefNoDelete() const;
  int getRefCount() const;

  void setName(const SbString& name);
  const SbString& getName() const;

  // What the node does when an action reaches it. The base does nothing; a
  // group traverses its children through the action, a separator also scopes
  // the traversal state, and a node with state (a transform, a material)
  // changes the action's state here.
  virtual void doAction(SoAction* action);

  // Whether traversing this node changes the state seen by the nodes after
  // it. A path traversal visits the siblings before a node on the path only
  // when they do. The base and separators do not; a group does when one of its
  // children does.
  virtual bool affectsState() const;

protected:
  SoNode();
  virtual ~SoNode();

private:
  mutable int refCount = 0;
  SbString name;
};
