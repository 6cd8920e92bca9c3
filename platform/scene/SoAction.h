// SoAction: the base of the actions that traverse a scene graph: a node, a path or a list of paths.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class SoGroup;
class SoNode;
class SoPath;
class SoPathList;
class SoState;

// An action applied to a node visits that node and its whole subgraph, depth
// first and in child order. Applied to a path, it visits the nodes along the
// path and then the tail's subgraph; in each group along the path it also
// visits the children before the path's child that affect the traversal
// state (SoNode::affectsState), so that the tail sees the state a traversal
// of the whole graph would give it. Separators scope the state as they do in
// a full traversal.
//
// Subclasses hook in with beginTraversal / endTraversal (once per apply, around
// everything it visits) and visitNode (each node reached, before the node does
// its part). A null node, path or list entry is skipped. The applied node or
// path is kept alive during the apply but never deleted by it, even when
// nobody else holds a reference.
//
// The traversal keeps the groups it is inside on a stack of its own, not on
// the call stack: a group's doAction only asks for its children
// (traverseChildren), and the action visits them after that doAction has
// returned. A scene nested any number of levels deep is traversed with the
// same few calls on the thread's stack.
class SoAction {
public:
  // Where the node being visited lies relative to the path(s) applied:
  // NO_PATH when a node was applied, IN_PATH for a node on a path before its
  // tail, BELOW_PATH for the tail and everything under it, OFF_PATH for a
  // sibling before the path that is visited for its state only.
  enum PathCode { NO_PATH, IN_PATH, BELOW_PATH, OFF_PATH };

  virtual ~SoAction();
  SoAction(const SoAction&) = delete;
  SoAction& operator=(const SoAction&) = delete;

  virtual void apply(SoNode* node);
  virtual void apply(SoPath* path);
  // obeysRules 0: each path is traversed on its own, in list order, exactly as
  // apply(path) would; nodes shared by several paths are visited once per
  // path. Nonzero: the caller promises that the list is sorted (by head, then
  // by child indexes from the head down) and that no path is a prefix of
  // another; the paths that share a head are then traversed in one pass, so
  // each shared node is visited once and the state builds up as in a single
  // traversal of the graph. A list that breaks the promise is still traversed
  // completely (a path that is a prefix of another covers it), but paths with
  // the same head that are not next to each other take separate passes.
  // beginTraversal and endTraversal run once for the whole list.
  virtual void apply(const SoPathList& pathList, int obeysRules = 0);

  // For nodes during traversal: a group's doAction calls this to have the
  // children of group traversed as its path code says. They are visited once
  // that doAction has returned, between group's beginChildren and
  // endChildren, so a doAction does nothing after this call that its
  // children's visits would have to see. Called anywhere else (from a hook,
  // or outside a traversal) it visits them before it returns.
  void traverseChildren(SoGroup* group);
  // The state of the traversal under way; also valid outside a traversal.
  SoState* getState() const;
  PathCode getPathCode() const;
  // Depth of the node being visited below the applied node or path head (0).
  int getDepth() const;
  bool isTraversing() const;

protected:
  SoAction();

  virtual void beginTraversal();
  virtual void endTraversal();
  virtual void visitNode(SoNode* node);

private:
  // The groups whose children are being visited, innermost last (SoAction.cpp).
  struct Traversal;
  struct Frame;

  void runTraversal(const std::vector<std::vector<const SoPath*>>& passes, SoNode* node);
  void traversePaths(const std::vector<const SoPath*>& paths);
  // Visits node, then the children it asked for, and everything below them.
  void traverse(SoNode* node, PathCode code, const std::vector<const SoPath*>* paths, int depth,
                bool keepAlive);
  void visit(SoNode* node, PathCode code, const std::vector<const SoPath*>* paths, int depth,
             bool keepAlive);
  // Works through the frames above height until none is left.
  void finishFrames(std::size_t height);
  void setPlace(PathCode code, const std::vector<const SoPath*>* paths, int depth);

  std::unique_ptr<SoState> state;
  PathCode pathCode = NO_PATH;
  const std::vector<const SoPath*>* currentPaths = nullptr;
  int depth = 0;
  int traversing = 0;
  Traversal* traversal = nullptr;
};
