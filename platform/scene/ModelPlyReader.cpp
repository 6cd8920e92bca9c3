// ModelPlyReader: a plain PLY file of triangles, text or binary, read straight into scene nodes.
#include "scene/ModelPlyReader.h"

#include "scene/ModelFileAccess.h"
#include "scene/ModelFileBytes.h"
#include "scene/ModelMappedFile.h"
#include "scene/ModelMeshShapes.h"
#include "scene/ModelPlainRead.h"
#include "scene/SoMaterial.h"
#include "scene/SoSeparator.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

enum class Scalar { INT8, UINT8, INT16, UINT16, INT32, UINT32, FLOAT32, FLOAT64, NONE };

struct ScalarName {
  std::string_view name;
  Scalar type;
};

constexpr ScalarName scalarNames[] = {
    {"char", Scalar::INT8},     {"int8", Scalar::INT8},      {"uchar", Scalar::UINT8},
    {"uint8", Scalar::UINT8},   {"short", Scalar::INT16},    {"int16", Scalar::INT16},
    {"ushort", Scalar::UINT16}, {"uint16", Scalar::UINT16},  {"int", Scalar::INT32},
    {"int32", Scalar::INT32},   {"uint", Scalar::UINT32},    {"uint32", Scalar::UINT32},
    {"float", Scalar::FLOAT32}, {"float32", Scalar::FLOAT32}, {"double", Scalar::FLOAT64},
    {"float64", Scalar::FLOAT64}};

Scalar scalarOf(std::string_view name) {
  for (const ScalarName& entry : scalarNames)
    if (entry.name == name) return entry.type;
  return Scalar::NONE;
}

std::size_t sizeOf(Scalar type) {
  switch (type) {
    case Scalar::INT8:
    case Scalar::UINT8: return 1;
    case Scalar::INT16:
    case Scalar::UINT16: return 2;
    case Scalar::FLOAT64: return 8;
    default: return 4;
  }
}

bool isFloating(Scalar type) { return type == Scalar::FLOAT32 || type == Scalar::FLOAT64; }

enum class Encoding { ASCII, LITTLE, BIG };

// What the header declares of the two elements.
struct Header {
  Encoding encoding = Encoding::ASCII;
  std::size_t vertexCount = 0;
  std::size_t faceCount = 0;
  std::vector<Scalar> vertexTypes;  // every property of a vertex, in order
  int x = -1, y = -1, z = -1, red = -1, green = -1, blue = -1, alpha = -1;  // among them
  Scalar countType = Scalar::NONE;
  Scalar indexType = Scalar::NONE;
};

// The file's lines, each without its LF or CRLF.
class Lines {
public:
  Lines(const unsigned char* bytes, std::size_t size)
      : text(reinterpret_cast<const char*>(bytes), size) {}

  // The next line; false at the end of the file. A last line without its
  // line end counts only where the caller allows it.
  bool next(std::string_view& line, bool lastMayEndFile) {
    if (at >= text.size()) return false;
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos && !lastMayEndFile) return false;
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    line = text.substr(at, stop - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end == std::string_view::npos ? text.size() : end + 1;
    return true;
  }
  std::size_t position() const { return at; }

private:
  std::string_view text;
  std::size_t at = 0;
};

// The words of a header line, one space apart: anything looser is not plain.
bool splitStrictly(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t at = 0;
  while (true) {
    const std::size_t space = line.find(' ', at);
    const std::string_view word = line.substr(at, space == std::string_view::npos ? space : space - at);
    if (word.empty()) return false;
    words.push_back(word);
    if (space == std::string_view::npos) return true;
    at = space + 1;
  }
}

bool isNote(std::string_view line, std::string_view keyword) {
  return line == keyword || (line.size() > keyword.size() && line.substr(0, keyword.size()) == keyword &&
                             line[keyword.size()] == ' ');
}

// Assimp takes a comment naming a TextureFile as the texture of the mesh.
bool namesTexture(std::string_view line) {
  std::string lower(line);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("texturefile") != std::string::npos;
}

bool countOf(std::string_view word, std::size_t& count) {
  if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
  return error == std::errc() && end == word.data() + word.size();
}

// The header up to end_header; where the data begins.
bool readHeader(Lines& lines, Header& header, std::size_t& dataStart) {
  std::string_view line;
  if (!lines.next(line, false) || line != "ply" || !lines.next(line, false)) return false;
  if (line == "format ascii 1.0")
    header.encoding = Encoding::ASCII;
  else if (line == "format binary_little_endian 1.0")
    header.encoding = Encoding::LITTLE;
  else if (line == "format binary_big_endian 1.0")
    header.encoding = Encoding::BIG;
  else
    return false;
  enum { BEFORE, VERTEX, FACE } element = BEFORE;
  bool faceList = false;
  std::vector<std::string_view> words, names;
  while (true) {
    if (!lines.next(line, false)) return false;
    if (isNote(line, "comment") || isNote(line, "obj_info")) {
      if (namesTexture(line)) return false;
      continue;
    }
    if (line == "end_header") break;
    if (!splitStrictly(line, words)) return false;
    if (words[0] == "element" && words.size() == 3) {
      if (element == BEFORE && words[1] == "vertex" && countOf(words[2], header.vertexCount))
        element = VERTEX;
      else if (element == VERTEX && words[1] == "face" && countOf(words[2], header.faceCount))
        element = FACE;
      else
        return false;
    } else if (words[0] == "property" && element == VERTEX && words.size() == 3) {
      const Scalar type = scalarOf(words[1]);
      const std::string_view name = words[2];
      if (type == Scalar::NONE || name == "r" || name == "g" || name == "b" ||
          std::find(names.begin(), names.end(), name) != names.end())
        return false;
      names.push_back(name);
      const int index = static_cast<int>(header.vertexTypes.size());
      header.vertexTypes.push_back(type);
      if (name == "x" || name == "y" || name == "z") {
        if (!isFloating(type)) return false;
        (name == "x" ? header.x : name == "y" ? header.y : header.z) = index;
      }
      if (name == "red") header.red = index;
      if (name == "green") header.green = index;
      if (name == "blue") header.blue = index;
      if (name == "alpha") header.alpha = index;
    } else if (words[0] == "property" && element == FACE && !faceList && words.size() == 5 &&
               words[1] == "list" && (words[4] == "vertex_indices" || words[4] == "vertex_index")) {
      header.countType = scalarOf(words[2]);
      header.indexType = scalarOf(words[3]);
      if (header.countType == Scalar::NONE || isFloating(header.countType) ||
          (header.indexType != Scalar::INT32 && header.indexType != Scalar::UINT32))
        return false;
      faceList = true;
    } else {
      return false;
    }
  }
  dataStart = lines.position();
  if (!faceList || header.x < 0 || header.y < 0 || header.z < 0 || header.faceCount == 0 ||
      header.vertexCount == 0 || header.vertexCount > INT_MAX)
    return false;
  // Colours: red, green and blue together, of one type, uchar or float,
  // and alpha only with them and of their type.
  const bool anyColor = header.red >= 0 || header.green >= 0 || header.blue >= 0;
  if (!anyColor) return header.alpha < 0;
  if (header.red < 0 || header.green < 0 || header.blue < 0) return false;
  const Scalar colorType = header.vertexTypes[header.red];
  return (colorType == Scalar::UINT8 || colorType == Scalar::FLOAT32) &&
         header.vertexTypes[header.green] == colorType && header.vertexTypes[header.blue] == colorType &&
         (header.alpha < 0 || header.vertexTypes[header.alpha] == colorType);
}

template <typename T>
T loadScalar(const unsigned char* at, bool big) {
  using Bits = std::conditional_t<sizeof(T) == 1, std::uint8_t,
               std::conditional_t<sizeof(T) == 2, std::uint16_t,
               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
  Bits bits;
  std::memcpy(&bits, at, sizeof bits);
  if (big) {
    if constexpr (sizeof(T) == 2) bits = __builtin_bswap16(bits);
    if constexpr (sizeof(T) == 4) bits = __builtin_bswap32(bits);
    if constexpr (sizeof(T) == 8) bits = __builtin_bswap64(bits);
  }
  return std::bit_cast<T>(bits);
}

// A binary number of the given type, as a double (which holds every one).
double binaryValue(const unsigned char* at, Scalar type, bool big) {
  switch (type) {
    case Scalar::INT8: return loadScalar<std::int8_t>(at, big);
    case Scalar::UINT8: return loadScalar<std::uint8_t>(at, big);
    case Scalar::INT16: return loadScalar<std::int16_t>(at, big);
    case Scalar::UINT16: return loadScalar<std::uint16_t>(at, big);
    case Scalar::INT32: return loadScalar<std::int32_t>(at, big);
    case Scalar::UINT32: return loadScalar<std::uint32_t>(at, big);
    case Scalar::FLOAT32: return loadScalar<float>(at, big);
    case Scalar::FLOAT64: return loadScalar<double>(at, big);
    case Scalar::NONE: break;
  }
  return 0;
}

// A number of a text file, whole and of its type's range: integers in
// decimal, floating point numbers in plain or exponent form (no NaN, no
// infinity, no hexadecimal). Longer words than any such number are refused
// before they are parsed.
bool textValue(std::string_view word, Scalar type, double& value) {
  constexpr std::size_t longest = 64;
  if (word.size() > longest) return false;
  const char* first = word.data();
  const char* last = first + word.size();
  if (isFloating(type)) {
    if (!std::all_of(first, last, [](char c) { return std::strchr("0123456789+-.eE", c) && c != '\0'; }))
      return false;
    if (type == Scalar::FLOAT32) {
      float f;
      const auto [end, error] = std::from_chars(first, last, f);
      value = f;
      return error == std::errc() && end == last;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
  }
  long long n;
  const auto [end, error] = std::from_chars(first, last, n);
  if (error != std::errc() || end != last) return false;
  long long low = 0, high = 0;
  switch (type) {
    case Scalar::INT8: low = INT8_MIN, high = INT8_MAX; break;
    case Scalar::UINT8: high = UINT8_MAX; break;
    case Scalar::INT16: low = INT16_MIN, high = INT16_MAX; break;
    case Scalar::UINT16: high = UINT16_MAX; break;
    case Scalar::INT32: low = INT32_MIN, high = INT32_MAX; break;
    case Scalar::UINT32: high = UINT32_MAX; break;
    default: return false;
  }
  value = static_cast<double>(n);
  return n >= low && n <= high;
}

// The numbers of a text line, split at blanks.
bool splitBlanks(std::string_view line, std::vector<std::string_view>& words, std::size_t expected) {
  words.clear();
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    if (words.size() == expected) return false;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words.size() == expected;
}

class PlyRead {
public:
  PlyRead(const std::string& fileName, const ModelImporter::Options& options)
      : access(fileName, options.confineToFolder), fileName(fileName) {}

  bool load();
  void build(SoSeparator* root);

  ModelFileAccess access;
  ModelMeshShapes shapes;

private:
  bool loadBinary(const unsigned char* data, std::size_t size);
  bool loadText(Lines& lines);
  void placeColors();

  std::string fileName;
  ModelMappedFile file;
  Header header;
  ModelMeshView view;
  std::vector<float> ownPoints;           // three a vertex, where the file's are not in place
  std::vector<float> ownFloatColors;      // four a vertex (RGBA), likewise
  std::vector<unsigned char> ownByteColors;  // four a vertex (RGBA), likewise
  std::vector<unsigned> triangles;
};

bool PlyRead::load() {
  if (!access.admit(fileName.c_str()) || !file.open(fileName)) return false;
  Lines lines(file.data(), file.size());
  std::size_t dataStart = 0;
  if (!readHeader(lines, header, dataStart)) return false;
  if (header.encoding == Encoding::ASCII) return loadText(lines);
  return loadBinary(file.data() + dataStart, file.size() - dataStart);
}

// Colours kept by the vertex in own arrays point the view at them, as
// Assimp has them: bytes as fractions of 255, floats as they are, alpha 1
// where the file gives none.
void PlyRead::placeColors() {
  if (header.red < 0) return;
  if (header.vertexTypes[header.red] == Scalar::UINT8) {
    view.colorLayout = ModelMeshView::RGBA_UNORM8;
    view.colors = ownByteColors.data();
    view.colorStride = 4;
  } else {
    view.colorLayout = ModelMeshView::RGBA_FLOAT;
    view.colors = reinterpret_cast<const unsigned char*>(ownFloatColors.data());
    view.colorStride = 4 * sizeof(float);
  }
}

bool PlyRead::loadBinary(const unsigned char* data, std::size_t size) {
  const bool big = header.encoding == Encoding::BIG;
  std::vector<std::size_t> offsets;
  std::size_t record = 0;
  for (Scalar type : header.vertexTypes) {
    offsets.push_back(record);
    record += sizeOf(type);
  }
  // The vertices' and faces' bytes within the file, each face of a count
  // and three indices: a count the file cannot hold is no product to trust.
  const std::size_t faceSize = sizeOf(header.countType) + 3 * sizeof(std::uint32_t);
  if (header.vertexCount > size / record) return false;
  const std::size_t vertexBytes = header.vertexCount * record;
  if (header.faceCount > (size - vertexBytes) / faceSize) return false;
  const std::size_t n = header.vertexCount;
  view.vertexCount = n;

  // Whether the properties given (those at -1 left out) follow each other
  // in the record, each step bytes on.
  const auto consecutive = [&](std::initializer_list<int> indices, std::size_t step) {
    int previous = -1;
    for (int index : indices) {
      if (index < 0) continue;
      if (previous >= 0 && offsets[index] != offsets[previous] + step) return false;
      previous = index;
    }
    return true;
  };
  const bool inPlace = !big && std::endian::native == std::endian::little;
  const Scalar pointType = header.vertexTypes[header.x];
  if (inPlace && pointType == Scalar::FLOAT32 && header.vertexTypes[header.y] == pointType &&
      header.vertexTypes[header.z] == pointType && consecutive({header.x, header.y, header.z}, 4)) {
    view.points = data + offsets[header.x];
    view.pointStride = record;
  } else {
    ownPoints.resize(3 * n);
    const int axes[3] = {header.x, header.y, header.z};
    for (std::size_t v = 0; v < n; ++v)
      for (int k = 0; k < 3; ++k)
        ownPoints[3 * v + k] = static_cast<float>(
            binaryValue(data + v * record + offsets[axes[k]], header.vertexTypes[axes[k]], big));
    view.points = reinterpret_cast<const unsigned char*>(ownPoints.data());
    view.pointStride = 3 * sizeof(float);
  }

  if (header.red >= 0) {
    const Scalar colorType = header.vertexTypes[header.red];
    const bool alpha = header.alpha >= 0;
    if (inPlace && consecutive({header.red, header.green, header.blue, header.alpha}, sizeOf(colorType))) {
      const bool bytes = colorType == Scalar::UINT8;
      view.colorLayout = bytes ? (alpha ? ModelMeshView::RGBA_UNORM8 : ModelMeshView::RGB_UNORM8)
                               : (alpha ? ModelMeshView::RGBA_FLOAT : ModelMeshView::RGB_FLOAT);
      view.colors = data + offsets[header.red];
      view.colorStride = record;
    } else {
      const int channels[4] = {header.red, header.green, header.blue, header.alpha};
      if (colorType == Scalar::UINT8)
        ownByteColors.resize(4 * n);
      else
        ownFloatColors.resize(4 * n);
      for (std::size_t v = 0; v < n; ++v)
        for (int k = 0; k < 4; ++k) {
          const double c =
              channels[k] < 0 ? (colorType == Scalar::UINT8 ? 255 : 1)
                              : binaryValue(data + v * record + offsets[channels[k]], colorType, big);
          if (colorType == Scalar::UINT8)
            ownByteColors[4 * v + k] = static_cast<unsigned char>(c);
          else
            ownFloatColors[4 * v + k] = static_cast<float>(c);
        }
      placeColors();
    }
  }

  const unsigned char* faces = data + vertexBytes;
  const std::size_t countSize = sizeOf(header.countType);
  triangles.resize(3 * header.faceCount);
  for (std::size_t f = 0; f < header.faceCount; ++f) {
    const unsigned char* at = faces + f * faceSize;
    if (binaryValue(at, header.countType, big) != 3) return false;
    for (int k = 0; k < 3; ++k) {
      // A negative int is a large unsigned one, beyond every vertex.
      const std::uint32_t index = loadScalar<std::uint32_t>(at + countSize + 4 * k, big);
      if (index >= n) return false;
      triangles[3 * f + k] = index;
    }
  }
  view.faceCount = header.faceCount;
  view.triangles = triangles.data();
  return true;
}

bool PlyRead::loadText(Lines& lines) {
  const std::size_t n = header.vertexCount;
  const std::size_t properties = header.vertexTypes.size();
  // Each number takes a digit and a blank or line end at least: counts the
  // rest of the file cannot hold reserve nothing.
  const std::size_t rest = file.size() - lines.position();
  if (n > rest / (2 * properties) || header.faceCount > rest / 8) return false;
  ownPoints.resize(3 * n);
  const bool colors = header.red >= 0;
  const bool byteColors = colors && header.vertexTypes[header.red] == Scalar::UINT8;
  if (byteColors)
    ownByteColors.resize(4 * n);
  else if (colors)
    ownFloatColors.resize(4 * n);
  std::vector<std::string_view> words;
  std::vector<double> values(properties);
  const int axes[3] = {header.x, header.y, header.z};
  const int channels[4] = {header.red, header.green, header.blue, header.alpha};
  std::string_view line;
  for (std::size_t v = 0; v < n; ++v) {
    if (!lines.next(line, true) || !splitBlanks(line, words, properties)) return false;
    for (std::size_t p = 0; p < properties; ++p)
      if (!textValue(words[p], header.vertexTypes[p], values[p])) return false;
    for (int k = 0; k < 3; ++k) ownPoints[3 * v + k] = static_cast<float>(values[axes[k]]);
    if (!colors) continue;
    for (int k = 0; k < 4; ++k) {
      if (byteColors)
        ownByteColors[4 * v + k] = channels[k] < 0 ? 255 : static_cast<unsigned char>(values[channels[k]]);
      else
        ownFloatColors[4 * v + k] = channels[k] < 0 ? 1.0f : static_cast<float>(values[channels[k]]);
    }
  }
  triangles.resize(3 * header.faceCount);
  for (std::size_t f = 0; f < header.faceCount; ++f) {
    double count, index;
    if (!lines.next(line, true) || !splitBlanks(line, words, 4) ||
        !textValue(words[0], header.countType, count) || count != 3)
      return false;
    for (int k = 0; k < 3; ++k) {
      if (!textValue(words[k + 1], header.indexType, index) || index < 0 || index >= static_cast<double>(n))
        return false;
      triangles[3 * f + k] = static_cast<unsigned>(index);
    }
  }
  view.vertexCount = n;
  view.points = reinterpret_cast<const unsigned char*>(ownPoints.data());
  view.pointStride = 3 * sizeof(float);
  placeColors();
  view.faceCount = header.faceCount;
  view.triangles = triangles.data();
  return true;
}

// The nodes Assimp's scene gives: the root node and its one mesh, both
// unnamed, the mesh with the material Assimp makes up for a PLY (white,
// without a name) unless vertex colours replace it. That material's alpha
// counts as other formats' do, and it says no opacity.
void PlyRead::build(SoSeparator* root) {
  shapes.measureBulk({view});
  auto node = new SoSeparator;
  root->addChild(node);
  node->setName("");
  auto mesh = new SoSeparator;
  node->addChild(mesh);
  mesh->setName("");
  if (!view.hasColors()) {
    auto material = new SoMaterial;
    mesh->addChild(material);
    material->setName("");
    material->diffuseColor = {SbColor(1, 1, 1)};
    material->transparency = {0};
  }
  ModelMeshShapes::AlphaUse alpha;
  alpha.read = true;
  shapes.add(view, alpha, mesh);
}

}  // namespace

bool ModelPlyReader::read(const std::string& fileName, const ModelImporter::Options& options,
                          ModelImporter::Statistics& statistics, SoSeparator* root) {
  // Only a file named as PLY is looked into: any other model would be
  // mapped whole only to be found not to be one.
  if (ModelFileBytes::extensionOf(fileName) != ".ply") return false;
  // PLY says nothing of its unit.
  return readPlain<PlyRead>(fileName, options, "PLY", 0, statistics, root);
}
