// ModelMarkupScan: the nesting depth of an XML document or of a text file of braces, read without recursing.
#pragma once

#include <cstddef>
#include <istream>

// Assimp's XML readers (COLLADA, X3D, AMF, 3MF's model, Ogre XML) and its
// DirectX reader recurse once per level of elements or of braces, so a small
// file of tens of thousands of nested nodes overflows any stack. These scans
// count the levels as a reader would meet them, in one pass over the text
// and in constant memory.
class ModelMarkupScan {
public:
  // The deepest nesting of elements: an open tag that does not close itself
  // is one level more until its end tag; comments, CDATA sections,
  // processing instructions and declarations hold no levels, and quoted
  // attribute values may hold any character.
  static std::size_t xmlDepth(std::istream& in);
  // The deepest nesting of braces, outside quoted strings and the comments
  // that // and # begin.
  static std::size_t braceDepth(std::istream& in);
};
