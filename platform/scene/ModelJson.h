// ModelJson: a JSON text read into a tree of values, for the readers that take a model's JSON themselves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One JSON value: null, a boolean, a number (a double), a UTF-8 string, an
// array of values or an object whose members keep the text's order (a key
// may repeat; find() gives the first). The getters of another type give an
// empty or zero answer, so a reader can ask for what it expects and check
// the type where it matters.
//
// parse() reads strict JSON (RFC 8259) without recursing: the open arrays
// and objects are a stack of its own, and a tree is destroyed without
// recursing too, so a file nested far deeper than the limit fails cleanly
// and a tree of any depth is freed safely. Copying a tree recurses once per
// level; a parsed tree is at most maxNesting deep.
class ModelJson {
public:
  enum class Type { Null, Boolean, Number, String, Array, Object };

  ModelJson() = default;
  ModelJson(const ModelJson&) = default;
  ModelJson(ModelJson&&) noexcept = default;
  ModelJson& operator=(const ModelJson&) = default;
  ModelJson& operator=(ModelJson&&) noexcept = default;
  ~ModelJson();

  Type getType() const { return type; }
  bool isNull() const { return type == Type::Null; }
  bool isBoolean() const { return type == Type::Boolean; }
  bool isNumber() const { return type == Type::Number; }
  bool isString() const { return type == Type::String; }
  bool isArray() const { return type == Type::Array; }
  bool isObject() const { return type == Type::Object; }

  bool getBoolean() const { return boolean; }             // false unless a boolean
  double getNumber() const { return number; }             // 0 unless a number
  const std::string& getString() const { return string; }  // empty unless a string (UTF-8)
  // An array's items; empty for any other type.
  const std::vector<ModelJson>& getItems() const { return items; }
  // An object's members in the file's order (keys may repeat); empty for any other type.
  const std::vector<std::pair<std::string, ModelJson>>& getMembers() const { return members; }
  // The first member of that key, or nullptr (also for a non-object).
  const ModelJson* find(std::string_view key) const;

  // Parses the whole text (one value, whitespace around it allowed, a UTF-8
  // byte order mark before it skipped). On a fault returns false, leaves out
  // as it was and sets error to what is wrong and where:
  //   "a JSON syntax error on line 3: expected ',' or '}'"
  // Arrays and objects nested deeper than maxNesting levels are a fault too
  // ("a JSON syntax error on line 1: nested deeper than 1000 levels").
  // Numbers are read the same in every locale; one beyond a double's range
  // is a fault, one too small for a double becomes zero of its sign.
  static bool parse(std::string_view text, ModelJson& out, std::string& error,
                    std::size_t maxNesting = 1000);

private:
  friend class ModelJsonParser;

  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<ModelJson> items;
  std::vector<std::pair<std::string, ModelJson>> members;
};
