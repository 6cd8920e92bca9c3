// ModelGltfScan: one pass over a glTF's JSON for its syntax and the depth of its node hierarchy.
#pragma once

#include <cstddef>
#include <string>

// Assimp's glTF reader and its steps recurse once per level of nodes (and
// its JSON parser once per level of nesting), so a file of thousands of
// nested nodes overflows the stack. This scan reads the text without
// recursing: the top object's "nodes" array and each node's "children".
class ModelGltfScan {
public:
  explicit ModelGltfScan(const std::string& text);

  // Empty for well-formed JSON, else what is wrong and where:
  // "a JSON syntax error on line 3: expected ',' or '}'".
  const std::string& getError() const { return error; }
  // The longest chain of nodes from a root through "children" (1 for nodes
  // without children, 0 for none); SIZE_MAX when a node is its own ancestor.
  std::size_t getNodeDepth() const { return nodeDepth; }
  // The deepest nesting of objects and arrays, counted up to the first error.
  std::size_t getNesting() const { return nesting; }

private:
  std::string error;
  std::size_t nodeDepth = 0;
  std::size_t nesting = 0;
};
