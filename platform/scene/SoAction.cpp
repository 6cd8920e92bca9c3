// SoAction: traversal of nodes, paths and path lists, with path codes and state scoping.
#include "scene/SoAction.h"

#include "scene/SoGroup.h"
#include "scene/SoPath.h"
#include "scene/SoPathList.h"
#include "scene/SoState.h"

#include <deque>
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

// A group whose children are being visited: what it needs to go on with the
// next one. The frames live in a deque, whose elements stay where they are
// while frames come and go above them: a child's paths point into its
// group's frame.
struct SoAction::Frame {
  Frame(SoGroup* group, bool deleteAtEnd, PathCode code, const std::vector<const SoPath*>* paths,
        int depth)
      : group(group), deleteAtEnd(deleteAtEnd), code(code), paths(paths), depth(depth) {
    group->ref();
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  // A frame left behind (a node's action threw) still gives its hold back.
  // Only a child visited in its own group is given back with unref: a group
  // that was applied, or that a node handed over (it may be the node's own,
  // with no other reference), is held without being deleted afterwards.
  ~Frame() {
    if (deleteAtEnd)
      group->unref();
    else
      group->unrefNoDelete();
  }

  // The next child to visit, its path code and its paths; nullptr when the
  // group has no more. Index by index: a child's action may change the group.
  SoNode* nextChild(PathCode& childCode, const std::vector<const SoPath*>*& childPaths);
  // IN_PATH: which children the paths go through.
  void findPathChildren();

  SoGroup* group;
  bool deleteAtEnd;
  // Where the node that asked for the children lies.
  PathCode code;
  const std::vector<const SoPath*>* paths;
  int depth;
  int next = 0;
  bool begun = false;
  // IN_PATH: the children on the paths, each with the paths that go through
  // it, and the last of them.
  std::map<int, std::vector<const SoPath*>> onPath;
  int last = -1;
};

struct SoAction::Traversal {
  std::deque<Frame> frames;
  // While a node's doAction runs: the groups it asked for, from asked on.
  std::vector<SoGroup*> requests;
  bool dispatching = false;
};

void SoAction::Frame::findPathChildren() {
  // A path whose next step no longer matches the graph (the child was
  // removed or moved since the path was made) ends here.
  const int childDepth = depth + 1;
  for (const SoPath* path : *paths) {
    int index = path->getIndex(childDepth);
    SoNode* child = path->getNode(childDepth);
    if (child && group->getChild(index) == child) onPath[index].push_back(path);
  }
  last = onPath.empty() ? -1 : onPath.rbegin()->first;
}

SoNode* SoAction::Frame::nextChild(PathCode& childCode,
                                   const std::vector<const SoPath*>*& childPaths) {
  childPaths = nullptr;
  switch (code) {
    case NO_PATH:
    case BELOW_PATH:
      childCode = code;
      return next < group->getNumChildren() ? group->getChild(next++) : nullptr;
    case OFF_PATH:
      childCode = OFF_PATH;
      while (next < group->getNumChildren()) {
        SoNode* child = group->getChild(next++);
        if (child->affectsState()) return child;
      }
      return nullptr;
    case IN_PATH:
      break;
  }
  while (next <= last && next < group->getNumChildren()) {
    const int index = next++;
    SoNode* child = group->getChild(index);
    auto through = onPath.find(index);
    if (through != onPath.end()) {
      bool endsHere = false;
      for (const SoPath* path : through->second)
        if (path->getLength() == depth + 2) endsHere = true;
      childCode = endsHere ? BELOW_PATH : IN_PATH;
      childPaths = &through->second;
      return child;
    }
    if (child->affectsState()) {
      childCode = OFF_PATH;
      return child;
    }
  }
  return nullptr;
}

void SoAction::runTraversal(const std::vector<std::vector<const SoPath*>>& passes, SoNode* node) {
  // A nested apply (from inside a traversal) gets a fresh state and frames
  // of its own and gives the outer traversal its own back afterwards, also
  // when a node's action throws.
  struct Outer {
    SoAction* action;
    std::unique_ptr<SoState> state;
    PathCode code;
    const std::vector<const SoPath*>* paths;
    int depth;
    Traversal* traversal;
    ~Outer() {
      --action->traversing;
      action->pathCode = code;
      action->currentPaths = paths;
      action->depth = depth;
      action->traversal = traversal;
      action->state = std::move(state);
    }
  } outer{this, std::move(state), pathCode, currentPaths, depth, traversal};
  ++traversing;
  Traversal own;
  traversal = &own;
  state = std::make_unique<SoState>();

  beginTraversal();
  if (node) traverse(node, NO_PATH, nullptr, 0, false);
  for (const auto& pass : passes) traversePaths(pass);
  endTraversal();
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
  traverse(head, endsHere ? BELOW_PATH : IN_PATH, &live, 0, false);
}

void SoAction::setPlace(PathCode code, const std::vector<const SoPath*>* paths, int nodeDepth) {
  pathCode = code;
  currentPaths = paths;
  depth = nodeDepth;
}

void SoAction::traverse(SoNode* node, PathCode code, const std::vector<const SoPath*>* paths,
                        int nodeDepth, bool keepAlive) {
  const std::size_t height = traversal->frames.size();
  visit(node, code, paths, nodeDepth, keepAlive);
  finishFrames(height);
}

void SoAction::visit(SoNode* node, PathCode code, const std::vector<const SoPath*>* paths,
                     int nodeDepth, bool keepAlive) {
  // A child is held for its visit so that a node's action that removes it
  // from its group cannot delete it under our feet; the applied node is
  // held without being deleted afterwards. The groups it asks for are held
  // by their frames until their children are done.
  node->ref();
  PathCode savedCode = pathCode;
  const std::vector<const SoPath*>* savedPaths = currentPaths;
  int savedDepth = depth;
  setPlace(code, paths, nodeDepth);

  visitNode(node);
  Traversal& t = *traversal;
  const std::size_t asked = t.requests.size();
  const bool wasDispatching = t.dispatching;
  t.dispatching = true;
  node->doAction(this);
  t.dispatching = wasDispatching;
  // The first group asked for is visited first: its frame goes on top.
  for (std::size_t i = t.requests.size(); i > asked; --i) {
    SoGroup* group = t.requests[i - 1];
    t.frames.emplace_back(group, group == node && keepAlive, code, paths, nodeDepth);
  }
  t.requests.resize(asked);

  setPlace(savedCode, savedPaths, savedDepth);
  if (keepAlive)
    node->unref();
  else
    node->unrefNoDelete();
}

void SoAction::finishFrames(std::size_t height) {
  std::deque<Frame>& frames = traversal->frames;
  while (frames.size() > height) {
    Frame& frame = frames.back();
    if (!frame.begun) {
      frame.begun = true;
      setPlace(frame.code, frame.paths, frame.depth);
      frame.group->beginChildren(this);
      if (frame.code == IN_PATH) frame.findPathChildren();
      continue;
    }
    PathCode childCode;
    const std::vector<const SoPath*>* childPaths;
    if (SoNode* child = frame.nextChild(childCode, childPaths)) {
      visit(child, childCode, childPaths, frame.depth + 1, true);
      continue;
    }
    setPlace(frame.code, frame.paths, frame.depth);
    frame.group->endChildren(this);
    frames.pop_back();
  }
}

void SoAction::traverseChildren(SoGroup* group) {
  if (!group) return;
  if (traversal && traversal->dispatching) {
    traversal->requests.push_back(group);
    return;
  }
  // Not asked from a doAction: the children are visited here and now, on
  // frames of a traversal of their own when there is none under way. The
  // place of the caller is given back afterwards, also when a node throws.
  struct Caller {
    SoAction* action;
    PathCode code;
    const std::vector<const SoPath*>* paths;
    int depth;
    Traversal* traversal;
    ~Caller() {
      action->setPlace(code, paths, depth);
      action->traversal = traversal;
    }
  } caller{this, pathCode, currentPaths, depth, traversal};
  Traversal own;
  if (!traversal) traversal = &own;
  const std::size_t height = traversal->frames.size();
  traversal->frames.emplace_back(group, false, pathCode, currentPaths, depth);
  finishFrames(height);
}
