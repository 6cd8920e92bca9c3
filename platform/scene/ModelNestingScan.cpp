// ModelNestingScan: small state machines over a stream: XML's tags, braces, and AC3D's kids by line.
#include "scene/ModelNestingScan.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whether text is how word begins.
bool startOf(const std::string& text, const char* word) {
  // The bounded compare takes at most as many characters of word as text has, so "[CD" matches
  // "[CDATA[" and a text longer than word never matches.
  return std::string(word).compare(0, text.size(), text) == 0 && text.size() <= std::strlen(word);
}

}  // namespace

std::size_t ModelNestingScan::xmlDepth(std::istream& in) {
  enum State { TEXT, LESS, OPEN, CLOSE, BANG, COMMENT, CDATA, DECLARATION, INSTRUCTION };
  State state = TEXT;
  std::size_t depth = 0, deepest = 0;
  char quote = 0;       // the quote an attribute value in a tag opened with
  char last = 0;        // an open tag's last character outside quotes
  std::string opening;  // what follows "<!", until it says what it is
  std::string tail;     // the last characters of a comment or CDATA section
  int brackets = 0;     // a declaration's internal subset
  auto endsWith = [&tail](const char* end) {
    const std::string suffix(end);
    return tail.size() >= suffix.size() &&
           tail.compare(tail.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    const char c = *it;
    switch (state) {
      case TEXT:
        if (c == '<') state = LESS;
        break;
      case LESS:
        if (c == '/') {
          state = CLOSE;
        } else if (c == '?') {
          state = INSTRUCTION;
          // The question mark that opened the instruction must not also close it: "<?>" stays open
          // until a later "?>".
          last = 0;
        } else if (c == '!') {
          state = BANG;
          opening.clear();
        } else {
          state = OPEN;
          quote = 0;
          last = c;
        }
        break;
      case OPEN:
        // Nothing inside quotes reaches last, so a value such as "a>b" does not end the tag and
        // one ending in a slash does not make it self-closing.
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          // Blanks are not kept in last, so "<b / >" counts as closing itself, as "<b/>" does.
          if (last != '/') deepest = std::max(deepest, ++depth);
          state = TEXT;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
          last = c;
        }
        break;
      case CLOSE:
        if (c == '>') {
          // A stray end tag at depth 0 is ignored, as the unsigned depth would otherwise wrap to a
          // huge value.
          if (depth > 0) --depth;
          state = TEXT;
        }
        break;
      case INSTRUCTION:
        if (c == '>' && last == '?') state = TEXT;
        last = c;
        break;
      case BANG:
        opening += c;
        tail.clear();
        if (opening == "--") {
          state = COMMENT;
        } else if (opening == "[CDATA[") {
          // Characters gather in opening only while they could still begin a comment or CDATA
          // section. "<!D" is settled as a declaration at its first letter, and brackets already
          // gathered are counted because the DECLARATION state will not see them again.
          state = CDATA;
        } else if (!startOf(opening, "--") && !startOf(opening, "[CDATA[")) {
          state = DECLARATION;  // <!DOCTYPE ...>, <!ELEMENT ...>
          brackets = static_cast<int>(std::count(opening.begin(), opening.end(), '['));
          if (c == '>' && brackets == 0) state = TEXT;
        }
        break;
      case COMMENT:
      case CDATA:
        tail += c;
        // Both terminators are three characters long, so this is all that has to be kept however
        // long the section runs. As tail starts empty, the dashes that open "<!-->" do not help
        // close it.
        if (tail.size() > 3) tail.erase(0, tail.size() - 3);
        if (c == '>' && endsWith(state == COMMENT ? "-->" : "]]>")) state = TEXT;
        break;
      case DECLARATION:
        // In "<!DOCTYPE a [<!ELEMENT b ANY>]>" the inner ">" comes at bracket count 1 and is
        // passed over; only the last one ends the declaration.
        if (c == '[') ++brackets;
        else if (c == ']' && brackets > 0) --brackets;
        else if (c == '>' && brackets == 0) state = TEXT;
        break;
    }
  }
  return deepest;
}

std::size_t ModelNestingScan::braceDepth(std::istream& in) {
  std::size_t depth = 0, deepest = 0;
  bool quoted = false, comment = false;
  char previous = 0;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    const char c = *it;
    if (comment) {
      comment = c != '\n' && c != '\r';
    } else if (quoted) {
      // A backslash has no special meaning here, and a string may run over line ends.
      quoted = c != '"';
    } else if (c == '"') {
      quoted = true;
    } else if (c == '#' || (c == '/' && previous == '/')) {
      comment = true;
    } else if (c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' && depth > 0) {
      --depth;
    }
    previous = comment ? 0 : c;
  }
  return deepest;
}

std::size_t ModelNestingScan::ac3dDepth(std::istream& in) {
  std::vector<unsigned long long> owed;  // kids still to come, by open object
  std::size_t deepest = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "OBJECT") {
      deepest = std::max(deepest, owed.size() + 1);
      // An entry that reaches zero stays on the stack, since the last kid's own kids still lie
      // beneath it.
      if (!owed.empty()) --owed.back();
    } else if (word == "kids") {
      unsigned long long kids = 0;
      words >> kids;
      // A count that is missing or unreadable is zero, which marks a leaf. After "kids 1", OBJECT,
      // "kids 1", OBJECT the stack is 0, 0 and the depth 3; the leaf's "kids 0" then pops both
      // finished ancestors.
      if (kids > 0) {
        owed.push_back(kids);
      } else {
        while (!owed.empty() && owed.back() == 0) owed.pop_back();
      }
    }
  }
  return deepest;
}
