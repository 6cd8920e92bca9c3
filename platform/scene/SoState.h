// SoState: the traversal state of an action, a stack of frames of elements that separators push and pop.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class SoStateElement;

// Each kind of element takes a slot once, for the life of the program:
//   static const int slot = SoState::registerSlot();
// A node sets the element of its slot; push() starts a frame that sees the
// same elements, and pop() brings back the ones from before the push.
class SoState {
public:
  SoState();
  ~SoState();
  SoState(const SoState&) = delete;
  SoState& operator=(const SoState&) = delete;

  static int registerSlot();

  void push();
  // Popping the bottom frame does nothing.
  void pop();
  // 1 for a fresh state, one more for each push not yet popped.
  int getDepth() const;

  // The element in slot, or nullptr when none was set.
  const SoStateElement* getElement(int slot) const;
  void setElement(int slot, std::shared_ptr<const SoStateElement> element);
  // A number no other state and no other moment of this one has: it changes
  // with every push, pop and element set, so what was read from the
  // elements under one stamp may be kept while the stamp stays.
  std::uint64_t getStamp() const { return stamp; }

private:
  void restamp();

  using Frame = std::vector<std::shared_ptr<const SoStateElement>>;
  std::vector<Frame> frames;
  std::uint64_t stamp = 0;
};
