// Tests of nodes, groups, separators, paths and path lists: structure and reference counting.
#include "scene/SoCoordinate3.h"
#include "scene/SoGroup.h"
#include "scene/SoIndexedFaceSet.h"
#include "scene/SoMaterial.h"
#include "scene/SoPath.h"
#include "scene/SoPathList.h"
#include "scene/SoSeparator.h"

#include "scene/PrimitiveRecorder.h"
#include "scene/SceneTestNodes.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

// Watches a node's deletion.
class Mortal : public SoNode {
public:
  // The flag belongs to the test and must outlive the node, whose destructor writes to it.
  explicit Mortal(bool* deleted) : deleted(deleted) {}
  ~Mortal() override { *deleted = true; }
  bool* deleted;
};

// The count goes 2, 1 by unref, 0 by unrefNoDelete with the node still alive, then 1 and 0 again,
// where unref deletes it.
TEST(SoNode, UnrefDeletesAtZeroAndUnrefNoDeleteDoesNot) {
  bool deleted = false;
  auto node = new Mortal(&deleted);
  node->ref();
  node->ref();
  EXPECT_EQ(node->getRefCount(), 2);
  node->unref();
  EXPECT_FALSE(deleted);
  node->unrefNoDelete();
  EXPECT_EQ(node->getRefCount(), 0);
  EXPECT_FALSE(deleted);
  node->ref();
  node->unref();
  EXPECT_TRUE(deleted);
}

// The coordinate and material elements read the nodes' own lists and hold
// the nodes while they do: each is given back after the traversal, and a
// node applied without a reference (its caller keeps it) is not deleted.
TEST(SoNode, StateNodesAreHeldByTheTraversalAndGivenBack) {
  auto root = new SoSeparator;
  root->ref();
  auto material = new SoMaterial;
  material->diffuseColor = {SbColor(1, 0, 0), SbColor(0, 0, 1)};
  auto coordinates = new SoCoordinate3;
  coordinates->point = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  auto face = new SoIndexedFaceSet;
  face->coordIndex = {0, 1, 2};
  // The order matters: material and coordinates set the state that the face, coming after them,
  // draws with. The list's type is spelled out because the three pointers have different types.
  for (SoNode* child : std::initializer_list<SoNode*>{material, coordinates, face}) root->addChild(child);
  PrimitiveRecorder primitives;
  primitives.apply(root);
  ASSERT_EQ(primitives.triangles.size(), 1u);
  expectNear(primitives.triangles[0].corners[1].point, {1, 0, 0});
  EXPECT_EQ(primitives.triangles[0].corners[0].color, SbColor(1, 0, 0));
  // The one reference left is the root's; a higher count would mean the traversal kept its own.
  EXPECT_EQ(material->getRefCount(), 1);
  EXPECT_EQ(coordinates->getRefCount(), 1);
  root->unref();

  for (SoNode* lone : std::initializer_list<SoNode*>{new SoMaterial, new SoCoordinate3}) {
    primitives.apply(lone);
    EXPECT_EQ(lone->getRefCount(), 0);  // still there: ASan tells otherwise
    // Nobody owns the node, so taking the count from 0 to 1 and back is what deletes it.
    lone->ref();
    lone->unref();
  }
}

TEST(SoGroup, ChildrenAreReferencedAndReleased) {
  bool deleted = false;
  auto group = new SoGroup;
  group->ref();
  auto child = new Mortal(&deleted);
  EXPECT_TRUE(group->addChild(child));
  EXPECT_TRUE(group->addChild(child));  // shared twice in one group
  // The group holds one reference for each place the child stands in, not one for each distinct
  // child.
  EXPECT_EQ(child->getRefCount(), 2);
  // Removing by index clears that place alone; the other entry moves down to index 0.
  group->removeChild(0);
  EXPECT_EQ(child->getRefCount(), 1);
  EXPECT_EQ(group->findChild(child), 0);
  group->unref();  // the last reference goes with the group
  EXPECT_TRUE(deleted);
}

TEST(SoGroup, InsertFindReplaceAndRemove) {
  auto group = new SoGroup;
  group->ref();
  auto a = new LeafNode("a"), b = new LeafNode("b"), c = new LeafNode("c"), d = new LeafNode("d");
  group->addChild(a);
  group->addChild(c);
  group->insertChild(b, 1);
  // The children are now a, b, c, d: b went in before c, and the index past the end put d last.
  group->insertChild(d, 99);  // beyond the end: appended
  ASSERT_EQ(group->getNumChildren(), 4);
  EXPECT_EQ(group->getChild(0), a);
  EXPECT_EQ(group->getChild(1), b);
  EXPECT_EQ(group->getChild(2), c);
  EXPECT_EQ(group->getChild(3), d);
  EXPECT_EQ(group->getChild(4), nullptr);
  EXPECT_EQ(group->getChild(-1), nullptr);
  EXPECT_EQ(group->findChild(c), 2);
  // Without this reference d would be deleted when the group lets go of it below, and it is still
  // needed for replaceChild.
  d->ref();
  group->removeChild(d);
  EXPECT_EQ(group->findChild(d), -1);
  EXPECT_EQ(d->getRefCount(), 1);
  // The children are now d, b, c, and a has lost the only reference it had.
  EXPECT_TRUE(group->replaceChild(0, d));
  EXPECT_EQ(group->getChild(0), d);
  EXPECT_FALSE(group->replaceChild(7, a));
  group->removeChild(42);  // out of range: nothing
  EXPECT_EQ(group->getNumChildren(), 3);
  d->unref();
  group->unref();
}

TEST(SoGroup, RefusesNullAndCycles) {
  auto top = new SoSeparator;
  top->ref();
  auto middle = new SoGroup;
  auto bottom = new SoGroup;
  top->addChild(middle);
  middle->addChild(bottom);
  EXPECT_FALSE(top->addChild(nullptr));
  EXPECT_FALSE(top->addChild(top));
  // top already holds bottom by way of middle, so this would close a loop of three. With reference
  // counts such a loop would keep itself alive for good, and a traversal would not end.
  EXPECT_FALSE(bottom->addChild(top));
  EXPECT_FALSE(bottom->insertChild(middle, 0));
  EXPECT_FALSE(bottom->replaceChild(0, top));
  EXPECT_EQ(bottom->getNumChildren(), 0);
  // A refused call must not leave a reference behind: the one counted is the test's own.
  EXPECT_EQ(top->getRefCount(), 1);
  top->unref();
}

// The same kind of node decides both ways: a LabelNode inside a separator leaves the outer group
// unaffected, while one placed directly in the group makes it affect state.
TEST(SoGroup, AffectsStateWhenAChildDoesButASeparatorNever) {
  auto group = new SoGroup;
  group->ref();
  group->addChild(new LeafNode("leaf"));
  EXPECT_FALSE(group->affectsState());
  auto separator = new SoSeparator;
  separator->addChild(new LabelNode("label"));
  group->addChild(separator);
  EXPECT_FALSE(separator->affectsState());
  EXPECT_FALSE(group->affectsState());
  group->addChild(new LabelNode("label2"));
  EXPECT_TRUE(group->affectsState());
  group->unref();
}

class PathFixture : public testing::Test {
protected:
  // root{ a, g{ b, c{ d } } }
  void SetUp() override {
    root = new NamedGroup("root");
    root->ref();
    a = new LeafNode("a");
    g = new NamedGroup("g");
    b = new LeafNode("b");
    c = new NamedGroup("c");
    d = new LeafNode("d");
    root->addChild(a);
    root->addChild(g);
    g->addChild(b);
    g->addChild(c);
    c->addChild(d);
  }
  // Gives back the fixture's one reference; the nodes below go with the root unless something
  // else, such as a path, still holds them.
  void TearDown() override { root->unref(); }

  SoGroup* root;
  // Plain pointers without references of their own: the nodes live through their parents, so a
  // test that takes one out of the graph must mind who still holds it.
  SoNode *a, *b, *d;
  SoGroup *g, *c;
};

// The path goes root, g, c, d. Appending by node looks up the index in the tail: c is child 1 of
// g.
TEST_F(PathFixture, AppendByIndexAndByNode) {
  auto path = new SoPath(root);
  path->ref();
  EXPECT_TRUE(path->append(1));
  EXPECT_TRUE(path->append(c));
  EXPECT_TRUE(path->append(0));
  ASSERT_EQ(path->getLength(), 4);
  EXPECT_EQ(path->getHead(), root);
  EXPECT_EQ(path->getTail(), d);
  EXPECT_EQ(path->getNode(1), g);
  // The head has no parent in the path, so its index is -1, the same answer as for a position past
  // the end.
  EXPECT_EQ(path->getIndex(0), -1);
  EXPECT_EQ(path->getIndex(1), 1);
  EXPECT_EQ(path->getIndex(2), 1);
  EXPECT_EQ(path->getIndex(3), 0);
  EXPECT_EQ(path->getNode(4), nullptr);
  EXPECT_EQ(path->getIndex(9), -1);
  path->unref();
}

TEST_F(PathFixture, AppendRefusesWhatIsNotAChildOfTheTail) {
  auto path = new SoPath(root);
  path->ref();
  EXPECT_FALSE(path->append(b));  // a grandchild, not a child
  EXPECT_FALSE(path->append(5));
  EXPECT_TRUE(path->append(a));
  EXPECT_FALSE(path->append(0));  // a leaf has no children
  EXPECT_EQ(path->getLength(), 2);
  auto empty = new SoPath;
  empty->ref();
  // Without a head there is no tail whose children could be looked up, so both forms refuse.
  EXPECT_FALSE(empty->append(0));
  EXPECT_FALSE(empty->append(a));
  EXPECT_EQ(empty->getTail(), nullptr);
  empty->unref();
  path->unref();
}

TEST_F(PathFixture, PathHoldsItsNodesAliveAndReleasesThem) {
  auto path = new SoPath(root);
  path->ref();
  path->append(g);
  path->append(c);
  // Two at this point, one reference from g and one from the path.
  int before = c->getRefCount();
  root->removeChild(1);  // g leaves the graph but the path still holds it
  // The path's is the reference left. As g is still alive it keeps its own hold on c, whose count
  // does not change.
  EXPECT_EQ(g->getRefCount(), 1);
  EXPECT_EQ(c->getRefCount(), before);
  // Drops g and c from the path. With the graph's hold on g already gone, g is deleted here with
  // what hangs below it, so g, b, c and d must not be used from here on.
  path->truncate(1);
  EXPECT_EQ(path->getLength(), 1);
  // One from the fixture and one from the path, which still has its head.
  EXPECT_EQ(root->getRefCount(), 2);
  path->setHead(root);  // the same head again
  EXPECT_EQ(root->getRefCount(), 2);
  path->unref();
  EXPECT_EQ(root->getRefCount(), 1);
}

TEST_F(PathFixture, CopyHasTheSameNodes) {
  auto path = new SoPath(root);
  path->ref();
  path->append(1);
  path->append(0);
  SoPath* copy = path->copy();
  copy->ref();
  EXPECT_TRUE(*copy == *path);
  // Shortening the copy from three nodes to two must leave the path as it was, so the two cannot
  // share one list.
  copy->truncate(2);
  EXPECT_FALSE(*copy == *path);
  copy->unref();
  path->unref();
}

TEST_F(PathFixture, PathListCopiesAndAssignmentsHoldTheirPaths) {
  auto p1 = new SoPath(root);
  auto p2 = new SoPath(g);
  SoPathList list;
  list.append(p1);
  list.append(p2);
  list.append(nullptr);  // not added
  EXPECT_EQ(list.getLength(), 2);
  // Each path starts without references; the list's is the first.
  EXPECT_EQ(p1->getRefCount(), 1);
  {
    SoPathList copy(list);
    EXPECT_EQ(copy.getLength(), 2);
    EXPECT_EQ(copy[0], p1);
    EXPECT_EQ(copy[1], p2);
    EXPECT_EQ(p1->getRefCount(), 2);
    SoPathList assigned;
    assigned.append(p2);
    assigned = list;
    // Held by list, copy and assigned. The assignment gives back the p2 that assigned held before
    // and takes one for its new content, so the count is 3 and not 4.
    EXPECT_EQ(p2->getRefCount(), 3);
    assigned = assigned;  // self-assignment keeps everything
    EXPECT_EQ(assigned.getLength(), 2);
    EXPECT_EQ(p2->getRefCount(), 3);
  }
  // copy and assigned have gone out of scope and given back theirs.
  EXPECT_EQ(p1->getRefCount(), 1);
  EXPECT_EQ(list.findPath(p2), 1);
  // Releases p1's last reference, which deletes it; p2 moves down to index 0.
  list.remove(0);
  EXPECT_EQ(list[0], p2);
  EXPECT_EQ(list[5], nullptr);
  list.remove(3);  // out of range: nothing
  list.truncate(0);
  EXPECT_EQ(list.getLength(), 0);
}

}  // namespace
