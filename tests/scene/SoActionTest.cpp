// Tests of SoAction's traversal of nodes, paths and path lists, with state scoping by separators.
#include "scene/SoPath.h"
#include "scene/SoPathList.h"
#include "scene/SoSeparator.h"

#include "scene/SceneTestNodes.h"

#include <gtest/gtest.h>

#include <string>

using namespace scenetest;

namespace {

// root{ L1, s{ L2, x }, g{ L3, y, h{ z }, w }, v }
class ActionFixture : public testing::Test {
protected:
  void SetUp() override {
    root = group("root");
    root->ref();
    root->addChild(new LabelNode("L1"));
    s = new SoSeparator;
    s->setName("s");
    s->addChild(new LabelNode("L2"));
    s->addChild(new LeafNode("x"));
    root->addChild(s);
    g = group("g");
    g->addChild(new LabelNode("L3"));
    g->addChild(new LeafNode("y"));
    h = group("h");
    h->addChild(new LeafNode("z"));
    g->addChild(h);
    g->addChild(new LeafNode("w"));
    root->addChild(g);
    root->addChild(new LeafNode("v"));
  }
  void TearDown() override { root->unref(); }

  static SoGroup* group(const char* name) { return new NamedGroup(name); }

  SoPath* path(std::initializer_list<int> indices) {
    auto p = new SoPath(root);
    for (int i : indices) EXPECT_TRUE(p->append(i));
    return p;
  }

  SoGroup* root;
  SoSeparator* s;
  SoGroup *g, *h;
};

TEST_F(ActionFixture, NodeTraversalVisitsEverythingInOrderWithScopedState) {
  LoggingAction action;
  action.apply(root);
  EXPECT_EQ(action.joined(),
            "root/N@- L1/N@- s/N@L1 L2/N@L1 x/N@L2 g/N@L1 L3/N@L1 y/N@L3 h/N@L3 z/N@L3 w/N@L3 "
            "v/N@L3");
  EXPECT_EQ(action.begins, 1);
  EXPECT_EQ(action.ends, 1);
}

TEST_F(ActionFixture, PathTraversalVisitsThePathItsStateSiblingsAndTheTailSubgraph) {
  SoPath* p = path({2, 2});  // root -> g -> h
  p->ref();
  LoggingAction action;
  action.apply(p);
  // L1 before g and L3 before h give their state; the separator s, the leaf
  // y and everything after the path are not visited.
  EXPECT_EQ(action.joined(), "root/I@- L1/O@- g/I@L1 L3/O@L1 h/B@L3 z/B@L3");
  p->unref();
}

TEST_F(ActionFixture, PathToALeafAndPathOfTheHeadAlone) {
  SoPath* leaf = path({1, 1});  // root -> s -> x
  leaf->ref();
  LoggingAction action;
  action.apply(leaf);
  EXPECT_EQ(action.joined(), "root/I@- L1/O@- s/I@L1 L2/O@L1 x/B@L2");
  leaf->unref();

  SoPath* head = path({});
  head->ref();
  LoggingAction whole;
  whole.apply(head);
  EXPECT_EQ(whole.visits.size(), 12u);
  EXPECT_EQ(whole.visits.front(), "root/B@-");
  head->unref();
}

TEST_F(ActionFixture, PathListWithoutRulesTraversesEachPathOnItsOwn) {
  SoPathList list;
  list.append(path({2, 1}));  // y
  list.append(path({2, 3}));  // w
  LoggingAction action;
  action.apply(list);
  EXPECT_EQ(action.joined(),
            "root/I@- L1/O@- g/I@L1 L3/O@L1 y/B@L3 "
            "root/I@- L1/O@- g/I@L1 L3/O@L1 w/B@L3");
  EXPECT_EQ(action.begins, 1);
  EXPECT_EQ(action.ends, 1);
}

TEST_F(ActionFixture, PathListObeyingRulesSharesTheCommonNodes) {
  SoPathList list;
  list.append(path({2, 1}));  // y
  list.append(path({2, 3}));  // w
  list.append(path({3}));     // v
  LoggingAction action;
  action.apply(list, 1);
  EXPECT_EQ(action.joined(), "root/I@- L1/O@- g/I@L1 L3/O@L1 y/B@L3 w/B@L3 v/B@L3");
}

TEST_F(ActionFixture, PathListBreakingTheRulesIsStillTraversedCompletely) {
  SoPathList list;
  list.append(path({2}));     // g, a prefix of the next
  list.append(path({2, 2}));  // h
  LoggingAction action;
  action.apply(list, 1);
  EXPECT_EQ(action.joined(), "root/I@- L1/O@- g/B@L1 L3/B@L1 y/B@L3 h/B@L3 z/B@L3 w/B@L3");
}

TEST_F(ActionFixture, StalePathStopsWhereTheGraphChanged) {
  SoPath* p = path({2, 2, 0});  // root -> g -> h -> z
  p->ref();
  g->removeChild(1);  // h moves to index 1: the path's index 2 no longer matches
  LoggingAction action;
  action.apply(p);
  EXPECT_EQ(action.joined(), "root/I@- L1/O@- g/I@L1");
  p->unref();
}

TEST_F(ActionFixture, NullArgumentsDoNothing) {
  LoggingAction action;
  action.apply(static_cast<SoNode*>(nullptr));
  action.apply(static_cast<SoPath*>(nullptr));
  EXPECT_EQ(action.begins, 0);
  EXPECT_TRUE(action.visits.empty());
  SoPathList empty;
  action.apply(empty, 1);
  EXPECT_EQ(action.begins, 1);
  EXPECT_TRUE(action.visits.empty());
}

TEST(SoAction, AppliedNodeWithoutReferencesSurvivesTheApply) {
  auto lone = new LeafNode("lone");
  LoggingAction action;
  action.apply(lone);
  EXPECT_EQ(lone->getRefCount(), 0);
  EXPECT_EQ(action.joined(), "lone/N@-");
  lone->ref();
  lone->unref();
}

// Removes its own node from the group during the traversal.
class SelfRemover : public SoNode {
public:
  SoGroup* parent = nullptr;
  void doAction(SoAction*) override { parent->removeChild(this); }
};

TEST(SoAction, ChildRemovedDuringTraversalIsNotUsedAfterDeletion) {
  auto root = new SoGroup;
  root->ref();
  auto remover = new SelfRemover;
  remover->parent = root;
  root->addChild(remover);
  root->addChild(new LeafNode("after"));
  LoggingAction action;
  action.apply(root);  // ASan reports a use after free if the child died too early
  EXPECT_EQ(root->getNumChildren(), 1);
  root->unref();
}

TEST(SoState, PushPopRestoresElements) {
  SoState state;
  const int slot = LabelElement::slot();
  EXPECT_EQ(state.getElement(slot), nullptr);
  state.setElement(slot, std::make_shared<LabelElement>("outer"));
  state.push();
  EXPECT_EQ(state.getDepth(), 2);
  EXPECT_EQ(static_cast<const LabelElement*>(state.getElement(slot))->text, "outer");
  state.setElement(slot, std::make_shared<LabelElement>("inner"));
  EXPECT_EQ(static_cast<const LabelElement*>(state.getElement(slot))->text, "inner");
  state.pop();
  EXPECT_EQ(static_cast<const LabelElement*>(state.getElement(slot))->text, "outer");
  state.pop();  // the bottom frame stays
  EXPECT_EQ(state.getDepth(), 1);
  EXPECT_EQ(state.getElement(9999), nullptr);
}


// A node that has the children of a group of its own traversed, as if they
// were its own; the group has no other reference.
class Proxy : public SoNode {
public:
  Proxy() : inner(new NamedGroup("inner")) {
    setName("proxy");
    inner->ref();
    inner->addChild(new LabelNode("P"));
    inner->addChild(new LeafNode("p"));
  }
  void doAction(SoAction* action) override { action->traverseChildren(inner); }
  SoGroup* inner;

protected:
  ~Proxy() override { inner->unref(); }
};

TEST(SoAction, ANodeMayHaveTheChildrenOfAnotherGroupTraversed) {
  auto root = new NamedGroup("root");
  root->ref();
  auto proxy = new Proxy;
  root->addChild(proxy);
  root->addChild(new LeafNode("after"));
  LoggingAction action;
  action.apply(root);
  EXPECT_EQ(action.joined(), "root/N@- proxy/N@- P/N@- p/N@P after/N@P");
  EXPECT_EQ(proxy->inner->getRefCount(), 1) << "the traversal gave its hold back";
  // Asked outside any doAction, the children are traversed at once.
  LoggingAction direct;
  direct.traverseChildren(proxy->inner);
  EXPECT_EQ(direct.joined(), "P/N@- p/N@P");
  root->unref();
}

// Scenes nested far deeper than a call stack reaches: 100,000 levels, each a
// separator (or a group) holding a label and then the next level; a leaf at
// the bottom. The traversal keeps its own stack, so none of this may
// overflow the thread's.
constexpr int deepNesting = 100000;

// Counts its visits and notes what the bottom leaf sees.
class DepthAction : public SoAction {
public:
  int visits = 0;
  int bottomDepth = -1;
  std::string bottomLabel, afterLabel;
  PathCode bottomCode = NO_PATH;

protected:
  void visitNode(SoNode* node) override {
    ++visits;
    auto label = static_cast<const LabelElement*>(getState()->getElement(LabelElement::slot()));
    const std::string name = node->getName().getString();
    if (name == "bottom") {
      bottomDepth = getDepth();
      bottomLabel = label ? label->text : "-";
      bottomCode = getPathCode();
    } else if (name == "after") {
      afterLabel = label ? label->text : "-";
    }
  }
};

// root{ chain, after }: chain is deepNesting levels of kind, each { Lk, next }.
template <class Level>
SoGroup* deepScene(SoPath* pathToBottom = nullptr) {
  auto root = new NamedGroup("root");
  root->ref();
  SoGroup* level = root;
  if (pathToBottom) pathToBottom->setHead(root);
  for (int k = 0; k < deepNesting; ++k) {
    auto next = new Level;
    level->addChild(next);
    if (pathToBottom) pathToBottom->append(level->getNumChildren() - 1);
    next->addChild(new LabelNode(("L" + std::to_string(k)).c_str()));
    level = next;
  }
  level->addChild(new LeafNode("bottom"));
  if (pathToBottom) pathToBottom->append(1);
  root->addChild(new LeafNode("after"));
  return root;
}

TEST(SoActionDeepScene, NodeTraversalReachesTheBottomAndScopesTheState) {
  SoGroup* root = deepScene<SoSeparator>();
  DepthAction action;
  action.apply(root);
  EXPECT_EQ(action.visits, 1 + 2 * deepNesting + 2);
  EXPECT_EQ(action.bottomDepth, deepNesting + 1);
  EXPECT_EQ(action.bottomLabel, "L" + std::to_string(deepNesting - 1));
  EXPECT_EQ(action.afterLabel, "-") << "the separators end every label they hold";
  EXPECT_EQ(action.getState()->getDepth(), 1);
  root->unref();  // releasing the chain must not recurse either
}

TEST(SoActionDeepScene, GroupsPassTheirStateOnAtAnyDepth) {
  SoGroup* root = deepScene<SoGroup>();
  EXPECT_TRUE(root->affectsState());
  DepthAction action;
  action.apply(root);
  EXPECT_EQ(action.bottomLabel, "L" + std::to_string(deepNesting - 1));
  EXPECT_EQ(action.afterLabel, "L" + std::to_string(deepNesting - 1));
  root->unref();
}

TEST(SoActionDeepScene, PathTraversalFollowsTheWholePath) {
  auto path = new SoPath;
  path->ref();
  SoGroup* root = deepScene<SoSeparator>(path);
  ASSERT_EQ(path->getLength(), deepNesting + 2);
  DepthAction action;
  action.apply(path);
  // The path's nodes and the label before each next level; not "after".
  EXPECT_EQ(action.visits, 1 + 2 * deepNesting + 1);
  EXPECT_EQ(action.bottomCode, SoAction::BELOW_PATH);
  EXPECT_EQ(action.bottomLabel, "L" + std::to_string(deepNesting - 1));
  EXPECT_EQ(action.afterLabel, "");
  path->unref();
  root->unref();
}

}  // namespace
