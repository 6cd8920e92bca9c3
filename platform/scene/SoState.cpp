// SoState: slot registration and the frame stack.
#include "scene/SoState.h"

#include "scene/SoStateElement.h"

#include <atomic>

// Keeps a stack of frames, each a vector of shared element pointers indexed by slot. The
// constructor makes the bottom frame and pop leaves it, so frames.back() is valid throughout.
SoState::SoState() : frames(1) { restamp(); }

void SoState::restamp() {
  static std::atomic<std::uint64_t> next{1};
  stamp = next++;
}

SoState::~SoState() = default;

int SoState::registerSlot() {
  static std::atomic<int> next{0};
  return next++;
}

void SoState::push() {
  // Copies the pointers, so later sets replace entries in the new frame only.
  frames.push_back(frames.back());
  restamp();
}

void SoState::pop() {
  if (frames.size() > 1) frames.pop_back();
  restamp();
}

int SoState::getDepth() const { return static_cast<int>(frames.size()); }

const SoStateElement* SoState::getElement(int slot) const {
  const Frame& top = frames.back();
  if (slot < 0 || slot >= static_cast<int>(top.size())) return nullptr;
  return top[slot].get();
}

void SoState::setElement(int slot, std::shared_ptr<const SoStateElement> element) {
  if (slot < 0) return;
  Frame& top = frames.back();
  // Setting slot 5 in an empty frame makes six entries, the first five null.
  if (slot >= static_cast<int>(top.size())) top.resize(slot + 1);
  top[slot] = std::move(element);
  restamp();
}
