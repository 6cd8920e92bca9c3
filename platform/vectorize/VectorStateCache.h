// VectorStateCache: one piece of drawing state a writer last sent, so that no writer sends a state twice.
#pragma once

#include <optional>

// change() records the value and returns true when it differs from the one
// last sent (or none was sent yet): the writer then sends it. A writer keeps
// one cache per piece of state its format has (a colour, a width, a pen, a
// join), of the type it encodes it as, and compares values as it will write
// them: quantised where its format quantises, as its own codes where it has
// codes. reset() forgets what was sent, for a new page or after the format
// resets its state.
template <class T>
class VectorStateCache {
public:
  bool change(const T& value) {
    if (sent && *sent == value) return false;
    sent = value;
    return true;
  }
  void reset() { sent.reset(); }

private:
  std::optional<T> sent;
};
