// SoAction: traversal of nodes, paths and path lists, with path codes and state scoping.
#include "scene/SoAction.h"

#include "scene/SoGroup.h"
#include "scene/SoPath.h"
#include "scene/SoPathList.h"
#include "scene/SoState.h"

#include <map>

SoAction::SoAction() : state(std::make_unique<SoState>()) {}

SoAction::~SoAction() = default;

void SoAction::beginTraversal() {}

void SoAction::endTraversal() {}

void SoAction::visitNode(SoNode*) {}

SoState* SoAction::getState() const { return state.get(); }

SoAction::PathCode SoAction::getPathCode() const { return pathCode; }

int SoAction::getDepth() const { return depth; }

bool SoAction::isTraversing() const { return traversing > 0; }

void SoAction::apply(SoNode* node) {
  if (!node) return;
  runTraversal({}, node);
}

void SoAction::apply(SoPath* path) {
  if (!path) return;
  // The applied path is kept alive but not deleted, like an applied node.
  path->ref();
  runTraversal({{path}}, nullptr);
  path->unrefNoDelete();
}

void SoAction::apply(const SoPathList& pathList, int obeysRules) {
  // Copying the list keeps its paths referenced while they are traversed,
  // even if a node's action changes the caller's list.
  SoPathList held(pathList);
  std::vector<std::vector<const SoPath*>> passes;
  for (int i = 0; i < held.getLength(); ++i) {
    const SoPath* path = held[i];
    if (obeysRules && !passes.empty() && passes.back().front()->getHead() == path->getHead())
      passes.back().push_back(path);
    else
      passes.push_back({path});
  }
  runTraversal(passes, nullptr);
}

void SoAction::runTraversal(const std::vector<std::vector<const SoPath*>>& passes, SoNode* node) {
  // A nested apply (from inside a traversal) gets a fresh state and gives the
  // outer traversal its own back afterwards.
  std::unique_ptr<SoState> outerState = std::move(state);
  state = std::make_unique<SoState>();
  PathCode outerCode = pathCode;
  const std::vector<const SoPath*>* outerPaths = currentPaths;
  int outerDepth = depth;
  ++traversing;

  beginTraversal();
  if (node) visit(node, NO_PATH, nullptr, 0, false);
  for (const auto& pass : passes) traversePaths(pass);
  endTraversal();

  --traversing;
  pathCode = outerCode;
  currentPaths = outerPaths;
  depth = outerDepth;
  state = std::move(outerState);
}

void SoAction::traversePaths(const std::vector<const SoPath*>& paths) {
  // All paths of one pass share their head.
  SoNode* head = paths.front()->getHead();
  if (!head) return;
  std::vector<const SoPath*> live;
  bool endsHere = false;
  for (const SoPath* path : paths) {
    if (path->getHead() != head) continue;
    live.push_back(path);
    if (path->getLength() == 1) endsHere = true;
  }
  // Each pass starts from the state of a fresh traversal.
  state = std::make_unique<SoState>();
  visit(head, endsHere ? BELOW_PATH : IN_PATH, &live, 0, false);
}

void SoAction::visit(SoNode* node, PathCode code, const std::vector<const SoPath*>* paths,
                     int nodeDepth, bool keepAlive) {
  // A child is held for its visit so that a node's action that removes it
  // from its group cannot delete it under our feet; the applied node is
  // held without being deleted afterwards.
  node->ref();
  PathCode savedCode = pathCode;
  const std::vector<const SoPath*>* savedPaths = currentPaths;
  int savedDepth = depth;
  pathCode = code;
  currentPaths = paths;
  depth = nodeDepth;

  visitNode(node);
  node->doAction(this);

  pathCode = savedCode;
  currentPaths = savedPaths;
  depth = savedDepth;
  if (keepAlive)
    node->unref();
  else
    node->unrefNoDelete();
}

void SoAction::traverseChildren(SoGroup* group) {
  if (!group) return;
  switch (pathCode) {
    case NO_PATH:
    case BELOW_PATH:
      // Index by index: a child's action may change the group.
      for (int i = 0; i < group->getNumChildren(); ++i)
        visit(group->getChild(i), pathCode, nullptr, depth + 1, true);
      return;
    case OFF_PATH:
      for (int i = 0; i < group->getNumChildren(); ++i) {
        SoNode* child = group->getChild(i);
        if (child->affectsState()) visit(child, OFF_PATH, nullptr, depth + 1, true);
      }
      return;
    case IN_PATH:
      break;
  }

  // The children on the paths, each with the paths that go through it. A path
  // whose next step no longer matches the graph (the child was removed or
  // moved since the path was made) ends here.
  std::map<int, std::vector<const SoPath*>> next;
  int childDepth = depth + 1;
  for (const SoPath* path : *currentPaths) {
    int index = path->getIndex(childDepth);
    SoNode* child = path->getNode(childDepth);
    if (child && group->getChild(index) == child) next[index].push_back(path);
  }
  if (next.empty()) return;
  int last = next.rbegin()->first;
  for (int i = 0; i <= last && i < group->getNumChildren(); ++i) {
    SoNode* child = group->getChild(i);
    auto onPath = next.find(i);
    if (onPath != next.end()) {
      bool endsHere = false;
      for (const SoPath* path : onPath->second)
        if (path->getLength() == childDepth + 1) endsHere = true;
      visit(child, endsHere ? BELOW_PATH : IN_PATH, &onPath->second, childDepth, true);
    } else if (child->affectsState()) {
      visit(child, OFF_PATH, nullptr, childDepth, true);
    }
  }
}
