// poUsageCheck and checkedActionCast: checks of how an application calls the library.
#pragma once

#include <cstdio>
#include <cstdlib>

// A misuse of the interface that would otherwise be undefined behaviour (an
// action of another format given to a monitor) stops a build without NDEBUG
// with a message that says what the caller did wrong, the way assert does;
// a build with NDEBUG trusts the caller and checks nothing.
#ifdef NDEBUG
#define poUsageCheck(condition, message) ((void)0)
#else
#define poUsageCheck(condition, message) \
  ((condition) ? (void)0 : poUsageFailure(message, __FILE__, __LINE__))
#endif

[[noreturn]] inline void poUsageFailure(const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: wrong use of the print monitors: %s\n", file, line, message);
  std::abort();
}

// The action as the concrete kind a monitor needs; checked as above.
template <class Action, class Base>
Action* checkedActionCast(Base* action, [[maybe_unused]] const char* message) {
  poUsageCheck(dynamic_cast<Action*>(action) != nullptr, message);
  return static_cast<Action*>(action);
}
