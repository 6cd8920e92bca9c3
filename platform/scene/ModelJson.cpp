// ModelJson: a strict JSON reader on a stack of its own, and a tree that is freed without recursing.
#include "scene/ModelJson.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

// Just the four whitespace characters JSON allows, so a form feed or a non-breaking space between
// tokens is a syntax error.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value 0 to 15 of a hex digit in either case, or -1 for any other character, which readHex
// takes as its signal to fail.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes one code point in one to four bytes: 0xE9 becomes 0xC3 0xA9. It checks nothing itself;
// readEscape has already turned lone surrogates away, and a combined pair cannot exceed 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at text[i] (a lead byte of
// 0x80 or more), or 0: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  // A position past the end reads as 0, which lies outside every continuation range below, so a
  // sequence cut off by the end of the text fails without a bounds check of its own.
  const auto byte = [&](std::size_t k) {
    return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
  };
  const unsigned lead = byte(0);
  const auto follows = [&](std::size_t k, unsigned low, unsigned high) {
    const unsigned b = byte(k);
    return b >= low && b <= high;
  };
  // The range starts at 0xC2 because 0xC0 and 0xC1 could only encode values below 0x80, which fit
  // in one byte.
  if (lead >= 0xC2 && lead <= 0xDF) return follows(1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After 0xE0 a second byte under 0xA0 would encode less than 0x800, an overlong form; after
    // 0xED one above 0x9F would land in the surrogates, 0xD800 to 0xDFFF.
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return follows(1, low, high) && follows(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // After 0xF0 the second byte must be at least 0x90 to reach 0x10000, and after 0xF4 at most
    // 0x8F to stay within 0x10FFFF.
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return follows(1, low, high) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

}  // namespace

// The reader: a loop over tokens with the open arrays and objects on a
// vector, each holding the value it builds and the name of the member whose
// value comes next. A finished value goes into the innermost open one.
class ModelJsonParser {
public:
  ModelJsonParser(std::string_view text, std::size_t maxNesting)
      : text(text), maxNesting(maxNesting) {}

  // Good for one call per parser: the position, line and state are not reset, and the result is
  // moved out.
  bool run(ModelJson& out, std::string& error);

private:
  struct Open {
    ModelJson value;
    std::string key;
  };
  // What the next token may be. The _OR_END states for a value or a key hold only just after an
  // opening bracket; after a comma the plain VALUE or KEY applies, which is what rejects a
  // trailing comma as in [1,].
  enum State { VALUE, VALUE_OR_END, KEY_OR_END, KEY, COLON, COMMA_OR_END, END };

  bool fail(const std::string& what);
  bool readString(std::string& out, const char* unterminated);
  bool readEscape(std::string& out);
  bool readHex(std::uint32_t& code);
  bool readNumber(double& out);
  void finish(ModelJson&& value);
  void open(ModelJson::Type type);
  void close();

  std::string_view text;
  std::size_t maxNesting;
  // i is the byte offset of the next unread character; line counts from 1 and serves only the
  // error messages.
  std::size_t i = 0, line = 1;
  State state = VALUE;
  std::vector<Open> stack;
  ModelJson result;
  std::string message;
};

bool ModelJsonParser::fail(const std::string& what) {
  message = "a JSON syntax error on line " + std::to_string(line) + ": " + what;
  return false;
}

// Closes the life of a value: with nothing open it is the whole document, otherwise it joins the
// innermost array or object. Members are appended without looking for an equal name, so duplicates
// are all kept in file order.
void ModelJsonParser::finish(ModelJson&& value) {
  if (stack.empty()) {
    result = std::move(value);
    state = END;
    return;
  }
  Open& top = stack.back();
  if (top.value.type == ModelJson::Type::Array)
    top.value.items.push_back(std::move(value));
  else
    top.value.members.emplace_back(std::move(top.key), std::move(value));
  state = COMMA_OR_END;
}

void ModelJsonParser::open(ModelJson::Type type) {
  stack.emplace_back();
  stack.back().value.type = type;
  state = type == ModelJson::Type::Array ? VALUE_OR_END : KEY_OR_END;
}

// The value is moved out before the pop, because finish must see the enclosing container, not this
// one, on top of the stack.
void ModelJsonParser::close() {
  ModelJson value = std::move(stack.back().value);
  stack.pop_back();
  finish(std::move(value));
}

bool ModelJsonParser::readHex(std::uint32_t& code) {
  code = 0;
  for (int k = 0; k < 4; ++k, ++i) {
    const int digit = i < text.size() ? hexValue(text[i]) : -1;
    if (digit < 0) return fail("a \\u escape without four hex digits");
    code = code << 4 | static_cast<std::uint32_t>(digit);
  }
  return true;
}

// An escape from its backslash at i.
bool ModelJsonParser::readEscape(std::string& out) {
  if (++i >= text.size()) return fail("a string without its closing quote");
  const char c = text[i++];
  switch (c) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return fail("an unknown escape in a string");
  }
  std::uint32_t code;
  if (!readHex(code)) return false;
  if (code >= 0xDC00 && code <= 0xDFFF) return fail("a lone surrogate in a \\u escape");
  if (code >= 0xD800 && code <= 0xDBFF) {
    // A high surrogate counts only with the low one right after it.
    if (text.substr(i, 2) != "\\u") return fail("a lone surrogate in a \\u escape");
    i += 2;
    std::uint32_t low;
    if (!readHex(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return fail("a lone surrogate in a \\u escape");
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  appendUtf8(out, code);
  return true;
}

// A string from its opening quote at i to after its closing one.
bool ModelJsonParser::readString(std::string& out, const char* unterminated) {
  out.clear();
  ++i;
  while (true) {
    // A raw line break is a string left open, as a line-oriented reader sees it.
    if (i >= text.size() || text[i] == '\n') return fail(unterminated);
    // Unsigned, since a plain char may be signed and bytes from 0x80 up would then be negative and
    // pass for control characters.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"') {
      ++i;
      return true;
    }
    if (c == '\\') {
      if (!readEscape(out)) return false;
    } else if (c < 0x20) {
      return fail("a control character in a string");
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      const std::size_t length = utf8Length(text, i);
      if (!length) return fail("a string that is not UTF-8");
      out.append(text.substr(i, length));
      i += length;
    }
  }
}

// A number at i, by the grammar -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?,
// converted without the process locale.
bool ModelJsonParser::readNumber(double& out) {
  const std::size_t start = i, size = text.size();
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < size && isDigit(text[i])) ++i;
    return i - from;
  };
  if (text[i] == '-') ++i;
  const std::size_t integerStart = i;
  const std::size_t integerDigits = digits();
  // Refuses a lone minus and leading zeros such as 01, while a single 0 passes.
  if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0'))
    return fail("a malformed number");
  std::size_t fractionStart = i, fractionDigits = 0;
  if (i < size && text[i] == '.') {
    fractionStart = ++i;
    if ((fractionDigits = digits()) == 0) return fail("a malformed number");
  }
  long long exponent = 0;
  if (i < size && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < size && text[i] == '-';
    if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    if (digits() == 0) return fail("a malformed number");
    // Stops adding digits once the exponent reaches 1000000000, so it stays below ten times that
    // and cannot overflow, however many digits the text has. The outer i is already past them all.
    for (std::size_t k = exponentStart; k < i && exponent < 1000000000; ++k)
      exponent = exponent * 10 + (text[k] - '0');
    if (negative) exponent = -exponent;
  }
  const char* first = text.data() + start;
  const char* last = text.data() + i;
  // On a range error from_chars leaves out unchanged, so the code below has to decide the value
  // itself.
  const auto [end, ec] = std::from_chars(first, last, out);
  if (ec == std::errc() && end == last) return true;
  if (ec != std::errc::result_out_of_range) return fail("a malformed number");
  // Out of range: too big, or so small that it is zero. The place of the
  // first significant digit tells which.
  long long magnitude;
  // The magnitude is the decimal point's place relative to the first significant digit: 12e400
  // gives 2 + 400 = 402, too big, and 1e-400 gives 1 - 400 = -399, which becomes zero.
  if (text[integerStart] != '0') {
    magnitude = static_cast<long long>(integerDigits) + exponent;
  } else {
    std::size_t zeros = 0;
    while (zeros < fractionDigits && text[fractionStart + zeros] == '0') ++zeros;
    // Zeros after the point lower it: 0.001e400 has two, giving 398, still too big.
    magnitude = exponent - static_cast<long long>(zeros);
  }
  if (magnitude > 0) return fail("a number out of range");
  // The sign survives the underflow, so -1e-400 reads as -0.0.
  out = text[start] == '-' ? -0.0 : 0.0;
  return true;
}

bool ModelJsonParser::run(ModelJson& out, std::string& error) {
  // Skips a UTF-8 byte order mark, accepted only at the very start.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  const std::size_t size = text.size();
  // Each round skips whitespace, counting line breaks, then handles one token according to the
  // state. Strings cannot hold a raw line break, so the count is right without looking inside
  // them.
  while (true) {
    while (i < size && isSpace(text[i])) line += text[i++] == '\n';
    if (i >= size) {
      // Running out of text is success only once a complete top-level value has been finished;
      // empty text therefore fails too.
      if (state != END) break;
      out = std::move(result);
      error.clear();
      return true;
    }
    const char c = text[i];
    bool good = true;
    switch (state) {
      case END: good = fail("text after the end"); break;
      case KEY_OR_END:
      case KEY:
        if (state == KEY_OR_END && c == '}') {
          ++i;
          close();
        } else if (c != '"') {
          good = fail("expected a name in quotes");
        } else if ((good = readString(stack.back().key, "a name without its closing quote"))) {
          state = COLON;
        }
        break;
      case COLON:
        if (c != ':') {
          good = fail("expected ':'");
        } else {
          ++i;
          state = VALUE;
        }
        break;
      case COMMA_OR_END: {
        // The innermost container decides both the bracket that may close it and whether a comma
        // leads to a name or a value, so [1} is refused.
        const char closer = stack.back().value.type == ModelJson::Type::Array ? ']' : '}';
        if (c == ',') {
          ++i;
          state = closer == '}' ? KEY : VALUE;
        } else if (c == closer) {
          ++i;
          close();
        } else {
          good = fail(std::string("expected ',' or '") + closer + "'");
        }
        break;
      }
      case VALUE_OR_END:
      case VALUE: {
        if (state == VALUE_OR_END && c == ']') {
          ++i;
          close();
          break;
        }
        ModelJson value;
        if (c == '{' || c == '[') {
          // Checked before opening, so maxNesting is the greatest number of containers open at
          // once: with 2, [[1]] passes and [[[1]]] fails at the third bracket.
          if (stack.size() >= maxNesting) {
            good = fail("nested deeper than " + std::to_string(maxNesting) + " levels");
          } else {
            ++i;
            open(c == '{' ? ModelJson::Type::Object : ModelJson::Type::Array);
          }
          // Nothing is finished here: the container's value grows on the stack and reaches finish
          // through close.
          break;
        }
        if (c == '"') {
          value.type = ModelJson::Type::String;
          good = readString(value.string, "a string without its closing quote");
        } else if (c == '-' || isDigit(c)) {
          value.type = ModelJson::Type::Number;
          good = readNumber(value.number);
        } else if (text.substr(i, 4) == "true" || text.substr(i, 5) == "false") {
          value.type = ModelJson::Type::Boolean;
          value.boolean = c == 't';
          i += value.boolean ? 4 : 5;
        } else if (text.substr(i, 4) == "null") {
          // A null leaves the value as it was constructed.
          i += 4;
        } else {
          good = fail("expected a value");
        }
        // A literal with letters stuck to it, such as truex, gets this far, and the next round
        // refuses the x.
        if (good) finish(std::move(value));
        break;
      }
    }
    if (!good) {
      error = message;
      return false;
    }
  }
  fail("the text ends early");
  error = message;
  return false;
}

// Values without children return at once, which also ends the chain for the emptied ones destroyed
// below.
ModelJson::~ModelJson() {
  if (items.empty() && members.empty()) return;
  // Move every descendant onto a list and free them one by one, each after
  // its own children have moved to the list: no recursion, whatever the depth.
  std::vector<ModelJson> pending;
  const auto adopt = [&pending](ModelJson& value) {
    for (ModelJson& item : value.items) pending.push_back(std::move(item));
    for (auto& member : value.members) pending.push_back(std::move(member.second));
    value.items.clear();
    value.members.clear();
  };
  adopt(*this);
  while (!pending.empty()) {
    // Moved out before the pop, since adopt appends to pending and a reference into it could
    // dangle.
    ModelJson last = std::move(pending.back());
    pending.pop_back();
    adopt(last);
  }
}

// A linear search that returns the first of several members with the same name, and null when
// there is none, as for a value that is not an object. The pointer leads into this value's own
// members and holds only while they stay unchanged.
const ModelJson* ModelJson::find(std::string_view key) const {
  for (const auto& member : members)
    if (member.first == key) return &member.second;
  return nullptr;
}

// On failure out is left untouched and error says why; on success error is cleared. The parser
// only views the text, which must stay alive for the call.
bool ModelJson::parse(std::string_view text, ModelJson& out, std::string& error,
                      std::size_t maxNesting) {
  return ModelJsonParser(text, maxNesting).run(out, error);
}
