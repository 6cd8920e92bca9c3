// ModelFileCheck: a model's declared counts, lengths and depths weighed before a reader trusts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A reader allocates what a file's header declares before it reads the data:
// a PLY of a few hundred bytes may declare 300 million vertices, a GLB a
// chunk of 4 GB. check() reads only the header (of a PLY, by its content;
// of a GLB, by its magic) and throws a ModelImportError saying what the file
// declares and in how many bytes when the data cannot fit: each PLY element
// takes at least one byte and a separator per property in ASCII, the sizes
// of its scalars and list counts in binary. A glTF's JSON (a .gltf file,
// a GLB's first chunk) is scanned for the depth of its nodes and of its
// nesting, which the readers recurse through: beyond maximumDepth levels it
// is refused, and broken JSON is refused with the line where it breaks.
// An XML file (COLLADA, X3D, AMF...), a DirectX file in text and an AC3D
// file are scanned for the depth of their elements, blocks or objects,
// refused beyond the same depth (ModelNestingScan). Other files pass unread.
class ModelFileCheck {
public:
  static constexpr std::size_t maximumDepth = 1000;

  static void check(const std::string& fileName);

private:
  static void checkPly(const std::string& fileName, std::uintmax_t size);
  static void checkGlb(const std::string& fileName, std::uintmax_t size);
  static void checkGltfJson(const std::string& fileName, const std::string& json);
  static void checkNesting(const std::string& fileName);
};
