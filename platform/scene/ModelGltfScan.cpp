// ModelGltfScan: a JSON reader on a stack of its own, collecting the node hierarchy on the way.
#include "scene/ModelGltfScan.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// An open object or array, and what it is to the node hierarchy.
struct Frame {
  // The bracket that must close this frame, '}' or ']'; it also tells an object from an array
  // after a comma.
  char close;
  // Set once, when the bracket opens, from the parent's role and the current key. "nodes" or
  // "children" at any other place in the file stays OTHER.
  enum Role { OTHER, TOP, NODES, NODE, CHILDREN } role;
};

// The longest chain from any node down, without recursing; SIZE_MAX on a
// cycle.
std::size_t depthOf(const std::vector<std::vector<std::size_t>>& children) {
  const std::size_t count = children.size();
  // A finished node has a depth of at least 1, so 0 can stand for unknown.
  std::vector<std::size_t> depth(count, 0);  // 0: not yet known
  // Marks the nodes on the current path, that is, those now on the stack.
  std::vector<char> open(count, 0);
  std::size_t deepest = 0;
  std::vector<std::pair<std::size_t, std::size_t>> stack;  // node, next child
  for (std::size_t start = 0; start < count; ++start) {
    if (depth[start]) continue;
    stack.push_back({start, 0});
    open[start] = 1;
    while (!stack.empty()) {
      // These are references into the stack, which a push may move, so neither is used after the
      // push_back below.
      auto& [node, next] = stack.back();
      if (next < children[node].size()) {
        const std::size_t child = children[node][next++];
        if (child >= count) continue;  // the reader tells of a bad index
        // The child is on the path that led here, so the chain closes on itself. A child shared by
        // two parents is no cycle: by the second visit it is finished and no longer open.
        if (open[child]) return SIZE_MAX;
        if (!depth[child]) {
          stack.push_back({child, 0});
          open[child] = 1;
        }
        continue;
      }
      // All children are finished by now. With node 0 holding 1 and 2, and node 1 holding 2, node
      // 2 gets depth 1, node 1 gets 2 and node 0 gets 3.
      std::size_t d = 1;
      for (std::size_t child : children[node])
        if (child < count && depth[child] + 1 > d) d = depth[child] + 1;
      depth[node] = d;
      open[node] = 0;
      if (d > deepest) deepest = d;
      stack.pop_back();
    }
  }
  return deepest;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// A state machine: state says what may come next, and the stack of open brackets takes the place
// of recursion, so deep nesting costs heap memory and not call stack.
ModelGltfScan::ModelGltfScan(const std::string& text) {
  enum State { VALUE, VALUE_OR_END, KEY_OR_END, KEY, COLON, COMMA_OR_END, END } state = VALUE;
  std::vector<Frame> stack;
  std::vector<std::vector<std::size_t>> children;
  std::string key;
  std::size_t line = 1, i = 0;
  const std::size_t size = text.size();
  const auto fail = [&](const std::string& what) {
    error = "a JSON syntax error on line " + std::to_string(line) + ": " + what;
  };
  // Looks at the stack as it is after the value, so a closing bracket must be popped before this
  // is called.
  const auto valueDone = [&] { state = stack.empty() ? END : COMMA_OR_END; };
  // A string from the opening quote at i; false at an unterminated one.
  const auto readString = [&](std::string& out) {
    out.clear();
    for (++i; i < size; ++i) {
      const char c = text[i];
      if (c == '"') {
        ++i;
        return true;
      }
      if (c == '\n') return false;
      if (c == '\\' && ++i >= size) return false;
      out += text[i];
    }
    return false;
  };

  while (error.empty()) {
    while (i < size && isSpace(text[i])) line += text[i++] == '\n';
    // Running out of text is right only after one complete value; an empty text fails here too.
    if (i >= size) {
      if (state != END) fail("the text ends early");
      break;
    }
    const char c = text[i];
    switch (state) {
      case END: fail("text after the end"); break;
      case KEY_OR_END:
      case KEY:
        // '}' is accepted only straight after '{'. After a comma the state is KEY, so {"a":1,} is
        // an error.
        if (state == KEY_OR_END && c == '}') {
          ++i;
          stack.pop_back();
          valueDone();
        } else if (c != '"') {
          fail("expected a name in quotes");
        } else if (!readString(key)) {
          fail("a name without its closing quote");
        } else {
          state = COLON;
        }
        break;
      case COLON:
        if (c != ':') {
          fail("expected ':'");
        } else {
          ++i;
          state = VALUE;
        }
        break;
      case COMMA_OR_END:
        if (c == ',') {
          ++i;
          // The stack is never empty in this state, because valueDone chooses END when no bracket
          // is open.
          state = stack.back().close == '}' ? KEY : VALUE;
        } else if (c == stack.back().close) {
          ++i;
          stack.pop_back();
          valueDone();
        } else {
          fail(std::string("expected ',' or '") + stack.back().close + "'");
        }
        break;
      case VALUE_OR_END:
      case VALUE: {
        if (state == VALUE_OR_END && c == ']') {
          ++i;
          stack.pop_back();
          valueDone();
          break;
        }
        // Inside an object, key is still the name of this very value, as only the next name
        // overwrites it.
        const Frame::Role parent = stack.empty() ? Frame::OTHER : stack.back().role;
        if (c == '{' || c == '[') {
          Frame frame{c == '{' ? '}' : ']', Frame::OTHER};
          if (stack.empty() && c == '{') frame.role = Frame::TOP;
          else if (parent == Frame::TOP && c == '[' && key == "nodes") frame.role = Frame::NODES;
          else if (parent == Frame::NODES && c == '{') frame.role = Frame::NODE;
          else if (parent == Frame::NODE && c == '[' && key == "children") frame.role = Frame::CHILDREN;
          // One entry per object in "nodes", in file order, so that an entry's position serves as
          // the node's index in depthOf.
          if (frame.role == Frame::NODE) children.emplace_back();
          stack.push_back(frame);
          // Counts the bracket just pushed: [[1]] gives 2, and a bare number leaves 0.
          if (stack.size() > nesting) nesting = stack.size();
          ++i;
          state = c == '{' ? KEY_OR_END : VALUE_OR_END;
        } else if (c == '"') {
          std::string value;
          if (!readString(value)) fail("a string without its closing quote");
          else valueDone();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
          char* end = nullptr;
          const double number = std::strtod(text.c_str() + i, &end);
          if (end == text.c_str() + i) {
            fail("a malformed number");
            break;
          }
          // CHILDREN opens only inside a NODE, which has added its entry, so back() exists and
          // belongs to that node. Negative numbers are dropped before the cast to an unsigned
          // type.
          if (parent == Frame::CHILDREN && number >= 0)
            children.back().push_back(static_cast<std::size_t>(number));
          i = static_cast<std::size_t>(end - text.c_str());
          valueDone();
        } else if (text.compare(i, 4, "true") == 0 || text.compare(i, 4, "null") == 0) {
          i += 4;
          valueDone();
        } else if (text.compare(i, 5, "false") == 0) {
          i += 5;
          valueDone();
        } else {
          fail("expected a value");
        }
        break;
      }
    }
  }
  // Runs after a syntax error as well, on the nodes collected up to it.
  nodeDepth = depthOf(children);
}
