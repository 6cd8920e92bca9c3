// ModelFileCheck: PLY element counts and GLB lengths against the file's size, and a glTF's JSON scanned for its syntax and depth.
#include "scene/ModelFileCheck.h"

#include "scene/ModelFileBytes.h"
#include "scene/ModelGltfScan.h"
#include "scene/ModelNestingScan.h"
#include "scene/ModelImportError.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

using ModelFileBytes::extensionOf;
using ModelFileBytes::littleEndian32;

// What a PLY header's element declares, and the least bytes one takes.
struct PlyElement {
  std::string name;
  std::uintmax_t count = 0;
  std::uintmax_t leastAscii = 0;
  std::uintmax_t leastBinary = 0;
};

// A name not listed counts as four bytes, as do the list count types passed here.
std::uintmax_t scalarSize(const std::string& type) {
  if (type == "char" || type == "uchar" || type == "int8" || type == "uint8") return 1;
  if (type == "short" || type == "ushort" || type == "int16" || type == "uint16") return 2;
  if (type == "double" || type == "float64") return 8;
  return 4;  // int, uint, float and their sized names
}

std::string plural(const PlyElement& element) {
  if (element.name == "vertex") return "vertices";
  if (element.name == "face") return "faces";
  if (element.name == "edge") return "edges";
  return "'" + element.name + "' elements";
}

}  // namespace

// Chooses the check by the first bytes and falls back on the extension only for a text glTF, which
// has no magic. A file shorter than four bytes leaves zeros in magic and so matches neither
// signature.
void ModelFileCheck::check(const std::string& fileName) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (error) return;  // not a regular file: the reader tells
  char magic[4] = {};
  std::ifstream(fileName, std::ios::binary).read(magic, 4);
  // The line end must follow, so that a file whose first word merely begins with "ply" is not read
  // as one.
  if (std::memcmp(magic, "ply", 3) == 0 && (magic[3] == '\n' || magic[3] == '\r'))
    checkPly(fileName, size);
  else if (std::memcmp(magic, "glTF", 4) == 0)
    checkGlb(fileName, size);
  else if (extensionOf(fileName) == ".gltf") {
    std::ifstream in(fileName, std::ios::binary);
    checkGltfJson(fileName, std::string(std::istreambuf_iterator<char>(in), {}));
  } else {
    checkNesting(fileName);
  }
}

void ModelFileCheck::checkNesting(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  char head[16] = {};
  in.read(head, sizeof head);
  // A file shorter than head is no error here: the tests below look only at the bytes that were
  // read.
  const std::size_t got = static_cast<std::size_t>(in.gcount());
  std::size_t at = 0;
  if (got >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0) at = 3;  // UTF-8's mark
  while (at < got && std::isspace(static_cast<unsigned char>(head[at]))) ++at;
  const bool xml = at < got && head[at] == '<';
  // A DirectX file in text: "xof 0303txt 0032".
  const bool directX = got >= 12 && std::memcmp(head, "xof ", 4) == 0 &&
                       std::memcmp(head + 8, "txt ", 4) == 0;
  const bool ac3d = got >= 4 && std::memcmp(head, "AC3D", 4) == 0;
  if (!xml && !directX && !ac3d) return;
  // Reading a file shorter than head sets the stream's end and fail bits, and seekg would then do
  // nothing. The scan needs the whole file, from its first byte.
  in.clear();
  in.seekg(0);
  const std::size_t depth = xml       ? ModelNestingScan::xmlDepth(in)
                            : directX ? ModelNestingScan::braceDepth(in)
                                      : ModelNestingScan::ac3dDepth(in);
  const char* what = xml ? "XML elements" : directX ? "blocks" : "objects";
  // The limit itself passes: 1000 levels are taken, 1001 are refused.
  if (depth > maximumDepth)
    throw ModelImportError(fileName, std::string("its ") + what + " nest " +
                                         std::to_string(depth) + " levels deep, more than the " +
                                         std::to_string(maximumDepth) + " a model may");
}

void ModelFileCheck::checkGltfJson(const std::string& fileName, const std::string& json) {
  const ModelGltfScan scan(json);
  // Assimp's readers say only that none suits a file of broken JSON.
  if (!scan.getError().empty()) throw ModelImportError(fileName, scan.getError());
  if (scan.getNesting() > maximumDepth)
    throw ModelImportError(fileName, "its JSON nests " + std::to_string(scan.getNesting()) +
                                         " levels deep, more than the " +
                                         std::to_string(maximumDepth) + " a model may");
  // SIZE_MAX is the scan's mark for a cycle, not a depth. It is tested before the limit, which it
  // would also exceed, so that the message names the cycle.
  if (scan.getNodeDepth() == SIZE_MAX)
    throw ModelImportError(fileName, "a node is among its own children's descendants");
  if (scan.getNodeDepth() > maximumDepth)
    throw ModelImportError(fileName, "its nodes nest " + std::to_string(scan.getNodeDepth()) +
                                         " levels deep, more than the " +
                                         std::to_string(maximumDepth) + " a model may");
}

// Sums up the least bytes the declared elements need and throws as soon as they exceed what
// follows the header. A header that is cut off or malformed passes without a verdict.
void ModelFileCheck::checkPly(const std::string& fileName, std::uintmax_t size) {
  std::ifstream in(fileName, std::ios::binary);
  std::string line;
  std::vector<PlyElement> elements;
  bool ascii = true, ended = false;
  // A header longer than this is no header a reader would take either.
  constexpr std::streamoff headerLimit = 1 << 20;
  while (std::getline(in, line) && in.tellg() < headerLimit) {
    // Lines may end in CR LF; getline leaves the CR, which would otherwise stay on the line's last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "format") {
      std::string format;
      words >> format;
      ascii = format == "ascii";
    } else if (keyword == "element") {
      PlyElement element;
      words >> element.name >> element.count;
      if (!words) return;  // a header the reader refuses in its own words
      elements.push_back(element);
    } else if (keyword == "property" && !elements.empty()) {
      std::string type, countType;
      words >> type;
      // A property belongs to the element declared last, so the order of the header's lines
      // matters.
      PlyElement& element = elements.back();
      element.leastAscii += 2;  // a digit and a separator, or an empty list's count
      if (type == "list") {
        words >> countType;
        // A list may be empty, so only its count is sure to take room. For "property list uchar
        // int" that is 1 byte in binary, whatever the type of its entries.
        element.leastBinary += scalarSize(countType);
      } else {
        // Three float properties x, y and z make 12 bytes in binary, and 6 in ASCII by the line
        // above.
        element.leastBinary += scalarSize(type);
      }
    } else if (keyword == "end_header") {
      ended = true;
      break;
    }
  }
  if (!ended) return;
  const std::streamoff header = in.tellg();
  // tellg gives -1 when the file ends right after "end_header" without a line end; there is no
  // body to weigh then.
  if (header < 0) return;
  const std::uintmax_t body = size - static_cast<std::uintmax_t>(header);
  std::uintmax_t least = 0;
  for (const PlyElement& element : elements) {
    const std::uintmax_t each = ascii ? element.leastAscii : element.leastBinary;
    // An element without properties takes no bytes, whatever its count, and would divide by zero
    // below.
    if (each == 0) continue;
    // Divides instead of multiplying, as count * each could overflow. With 200 bytes of body and
    // 12 a vertex, 200 / 12 allows 16 vertices, so 17 throw. The subtraction cannot wrap, because
    // each element added to least has passed this test.
    if (element.count > (body - least) / each)
      throw ModelImportError(fileName, "it declares " + std::to_string(element.count) + " " +
                                           plural(element) + " in " + std::to_string(size) +
                                           " bytes");
    least += element.count * each;
  }
}

// A binary glTF: a 12-byte header (magic, version, length) and, from version
// 2, chunks of an 8-byte header (length, type) and their data; version 1
// has one content of a declared length after a 20-byte header.
void ModelFileCheck::checkGlb(const std::string& fileName, std::uintmax_t size) {
  // The declared lengths are weighed against the file's real size. A header too short to read is
  // left to the reader.
  std::ifstream in(fileName, std::ios::binary);
  unsigned char header[20] = {};
  in.read(reinterpret_cast<char*>(header), 12);
  if (in.gcount() < 12) return;
  const std::uint32_t version = littleEndian32(header + 4);
  const std::uint32_t length = littleEndian32(header + 8);
  const std::string inSize = " in " + std::to_string(size) + " bytes";
  if (length > size)
    throw ModelImportError(fileName, "it declares a length of " + std::to_string(length) +
                                         " bytes" + inSize);
  if (version == 1) {
    in.read(reinterpret_cast<char*>(header + 12), 8);
    // Widened before the sum: in 32 bits, 20 plus a length near 2^32 would wrap to a small number
    // and pass.
    if (in.gcount() == 8 && 20 + std::uintmax_t(littleEndian32(header + 12)) > size)
      throw ModelImportError(fileName, "its content declares " +
                                           std::to_string(littleEndian32(header + 12)) +
                                           " bytes" + inSize);
    return;
  }
  // Chunks are walked by offset. In a file of 100 bytes, a first chunk of 40 ends at 12 + 8 + 40 =
  // 60, and the next may hold at most 100 - 60 - 8 = 32.
  std::uintmax_t offset = 12;
  for (int chunk = 0; offset + 8 <= size; ++chunk) {
    unsigned char chunkHeader[8];
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(chunkHeader), 8);
    if (in.gcount() < 8) return;
    const std::uint32_t chunkLength = littleEndian32(chunkHeader);
    if (offset + 8 + chunkLength > size)
      throw ModelImportError(fileName, "its chunk " + std::to_string(chunk) + " declares " +
                                           std::to_string(chunkLength) + " bytes" + inSize);
    if (chunk == 0 && littleEndian32(chunkHeader + 4) == ModelFileBytes::glbJsonChunk) {
      // Allocated only after the length has been found to fit in the file, so the string is never
      // larger than the file.
      std::string json(chunkLength, '\0');
      in.read(json.data(), chunkLength);
      checkGltfJson(fileName, json);
    }
    // An empty chunk still moves the offset on by its 8-byte header, so the loop ends.
    offset += 8 + chunkLength;
  }
}
