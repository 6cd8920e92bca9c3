// ModelNestingScan: the nesting depth of an XML document, a text file of braces or an AC3D file, read without recursing.
#pragma once

#include <cstddef>
#include <istream>

// Assimp's XML readers (COLLADA, X3D, AMF, 3MF's model, Ogre XML) and its
// DirectX and AC3D readers recurse once per level of elements, braces or
// objects, so a small file of tens of thousands of nested nodes overflows
// the stack. These scans count the levels as a reader would meet them, in
// one pass over the text.
class ModelNestingScan {
public:
  // The deepest nesting of elements: an open tag that does not close itself
  // is one level more until its end tag; comments, CDATA sections,
  // processing instructions and declarations hold no levels, and quoted
  // attribute values may hold any character.
  static std::size_t xmlDepth(std::istream& in);
  // The deepest nesting of braces, outside quoted strings and the comments
  // that // and # begin.
  static std::size_t braceDepth(std::istream& in);
  // The deepest nesting of AC3D objects: each OBJECT line is a kid of the
  // object whose "kids N" line is still owed kids, as the reader takes them.
  static std::size_t ac3dDepth(std::istream& in);
};
