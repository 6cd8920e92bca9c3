// RandomEvent: one step of a random-edit run, as numbers that the session turns into an edit of whatever is open.
#pragma once

#include <cstdint>
#include <vector>

// An event names no element or window itself: the session picks them when
// the event is performed, from a, b and c, among what is open at that
// moment. So any part of a sequence can be replayed on its own, which is
// what shrinking a failing sequence needs.
struct RandomEvent {
  enum Kind {
    EDIT,              // a user edit of an element in an open window (buttons pressed)
    CLOSE_WINDOW,      // the close control of an open window
    SHOW,              // the monitor's show
    HIDE,              // the monitor's hide
    SET_ACTION,        // setAction: a new action, owned or not, or one given before
    SET_APPLY,         // setApply: the scene, a path, a path list, no node
    SET_PRESENTATION,  // setPresentation
    SET_FILTER,        // setPrintFilter or the format filter
    SET_FILE_NAME,     // setFileName
    UPDATE,            // updateXtElements
    RECREATE,          // the monitor deleted and made again
  };
  Kind kind;
  std::uint32_t a, b, c;
};

// count events drawn from seed: mostly edits, the rest spread over the
// application's calls.
std::vector<RandomEvent> randomEvents(std::uint64_t seed, int count);
