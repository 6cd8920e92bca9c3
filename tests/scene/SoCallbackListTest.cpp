// Tests of SoCallbackList: order, removal, and changes made by callbacks while the list runs.
#include "scene/SoCallbackList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks SoCallbackList with plain functions whose user data points at small structs owned by the
// test. The Tag callbacks append "name:data" to a shared Recorder, so one vector of strings shows
// who was called, with what and in which order. recordAndRemove and deleteList change the list
// from inside invokeCallbacks, and the tests then look at which calls still took place.
struct Recorder {
  std::vector<std::string> calls;
};

struct Tag {
  Recorder* recorder;
  std::string name;
  SoCallbackList* list = nullptr;
  Tag* victim = nullptr;  // the pair this one removes when called
};

void record(void* userData, void* callbackData) {
  auto tag = static_cast<Tag*>(userData);
  tag->recorder->calls.push_back(tag->name + ":" + static_cast<const char*>(callbackData));
}

void recordAndRemove(void* userData, void* callbackData) {
  record(userData, callbackData);
  auto tag = static_cast<Tag*>(userData);
  // A pair is matched by function and user data together, so the victim's own function must be
  // named: a tag that removes itself was added with recordAndRemove, and another victim must have
  // been added with record.
  tag->list->removeCallback(tag->victim == tag ? recordAndRemove : record, tag->victim);
}

TEST(SoCallbackList, CallsInOrderAddedWithUserAndCallbackData) {
  Recorder r;
  Tag a{&r, "a"}, b{&r, "b"}, c{&r, "c"};
  SoCallbackList list;
  list.addCallback(record, &b);
  list.addCallback(record, &a);
  list.addCallback(record, &c);
  EXPECT_EQ(list.getNumCallbacks(), 3);
  char data[] = "x";
  list.invokeCallbacks(data);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"b:x", "a:x", "c:x"}));
}

TEST(SoCallbackList, RemoveTakesTheFirstMatchingPairOnly) {
  Recorder r;
  Tag a{&r, "a"}, b{&r, "b"};
  SoCallbackList list;
  list.addCallback(record, &a);
  list.addCallback(record, &b);
  list.addCallback(record, &a);
  list.removeCallback(record, &b);
  list.removeCallback(recordAndRemove, &a);  // other function: no match
  // The list was a, b, a; without b and one a, a single a is left to be called.
  list.removeCallback(record, &a);
  EXPECT_EQ(list.getNumCallbacks(), 1);
  char data[] = "y";
  list.invokeCallbacks(data);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"a:y"}));
}

TEST(SoCallbackList, CallbackRemovingItselfDuringInvokeIsCalledOnce) {
  Recorder r;
  SoCallbackList list;
  Tag self{&r, "self", &list};
  self.victim = &self;
  Tag after{&r, "after"};
  list.addCallback(recordAndRemove, &self);
  list.addCallback(record, &after);
  char data[] = "1";
  list.invokeCallbacks(data);
  // Different data for the second run tells its calls from those of the first.
  char data2[] = "2";
  list.invokeCallbacks(data2);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"self:1", "after:1", "after:2"}));
}

TEST(SoCallbackList, CallbackRemovingALaterOneStopsItsCall) {
  Recorder r;
  SoCallbackList list;
  Tag later{&r, "later"};
  Tag remover{&r, "remover", &list, &later};
  list.addCallback(recordAndRemove, &remover);
  list.addCallback(record, &later);
  char data[] = "z";
  list.invokeCallbacks(data);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"remover:z"}));
  EXPECT_EQ(list.getNumCallbacks(), 1);
}

struct Owner {
  SoCallbackList* list;
  int calls = 0;
};

void deleteList(void* userData, void*) {
  auto owner = static_cast<Owner*>(userData);
  ++owner->calls;
  // Runs while invokeCallbacks is still at work on this very list, which therefore must not touch
  // its members once the callback returns.
  delete owner->list;
  owner->list = nullptr;
}

void count(void* userData, void*) { ++static_cast<Owner*>(userData)->calls; }

TEST(SoCallbackList, CallbackMayDeleteTheList) {
  Owner owner{new SoCallbackList};
  owner.list->addCallback(deleteList, &owner);
  owner.list->addCallback(count, &owner);  // gone with the list: not called
  owner.list->invokeCallbacks(nullptr);
  EXPECT_EQ(owner.calls, 1);
  EXPECT_EQ(owner.list, nullptr);
}

}  // namespace
