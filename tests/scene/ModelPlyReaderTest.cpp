// Tests of ModelPlyReader: plain PLY files read directly give the scene Assimp's path gives; the others go to Assimp.
#include "scene/ModelImporter.h"

#include "scene/SceneDump.h"
#include "scene/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace scenetest;

namespace {

// A PLY file put together from its header's parts and its numbers, written
// in the format it names: numbers as text, or as bytes of each property's
// type in the byte order named.
struct PlyModel {
  // "ascii" writes the data as text; another name makes pack write bytes, and "binary_big_endian"
  // makes it reverse them.
  std::string format = "ascii";
  std::string headerLineEnd = "\n";
  // Used for text data alone; binary data has no line ends, whatever stands here.
  std::string dataLineEnd = "\n";
  std::vector<std::string> notes;  // comment and obj_info lines, after the format
  // Type and name in file order. Number p of each vertex is written in the type of property p, so
  // the rows below must follow the same order.
  std::vector<std::pair<std::string, std::string>> vertexProperties = {
      {"float", "x"}, {"float", "y"}, {"float", "z"}};
  // A unit square, cut by the default faces into two triangles along the diagonal from 0 to 2.
  std::vector<std::vector<double>> vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // These names go into the header and also choose how pack writes the counts and indices, so
  // header and data agree when one is changed.
  std::string countType = "uchar", indexType = "int", listName = "vertex_indices";
  std::vector<std::vector<double>> faces = {{0, 1, 2}, {0, 2, 3}};  // each written with its count first
  struct Extra {
    std::string type, name;
    double value;
  };
  std::vector<Extra> faceExtras;  // face properties after the list, the same in every face
  std::string moreHeader;   // lines after the face's properties, before end_header
  std::string magic = "ply";
  std::string version = "1.0";
  // Taken off before trailing is added, and must not exceed the length of header and data
  // together.
  std::size_t cut = 0;      // bytes taken off the end
  std::string trailing;     // bytes after the data

  // The element counts come from the vectors themselves, so the header matches the data unless cut
  // or an overlong row makes them differ.
  std::string header() const {
    std::string h = magic + headerLineEnd + "format " + format + " " + version + headerLineEnd;
    for (const std::string& note : notes) h += note + headerLineEnd;
    h += "element vertex " + std::to_string(vertices.size()) + headerLineEnd;
    for (const auto& [type, name] : vertexProperties) h += "property " + type + " " + name + headerLineEnd;
    h += "element face " + std::to_string(faces.size()) + headerLineEnd;
    h += "property list " + countType + " " + indexType + " " + listName + headerLineEnd;
    for (const Extra& extra : faceExtras) h += "property " + extra.type + " " + extra.name + headerLineEnd;
    return h + moreHeader + "end_header" + headerLineEnd;
  }

  // Nine significant digits are enough to give back the same float. Whole-number types use "%.0f",
  // since "%.9g" would turn 4000000000 into 4e+09, which is no integer in the text.
  static std::string textOf(double v, const std::string& type) {
    char buffer[40];
    const bool floating = type == "float" || type == "float32" || type == "double" || type == "float64";
    std::snprintf(buffer, sizeof buffer, floating ? "%.9g" : "%.0f", v);
    return buffer;
  }

  void pack(std::string& bytes, double v, const std::string& type) const {
    // Eight bytes hold the widest type, a double.
    unsigned char raw[8];
    std::size_t size;
    // The type the value is cast to decides both the bytes copied and size, which the swap and the
    // append below rely on.
    const auto put = [&](auto value) {
      size = sizeof value;
      std::memcpy(raw, &value, size);
    };
    // Values must fit the type named, because converting a double that is out of an integer type's
    // range is undefined. float, float32 and names not listed here end in the last branch, as a
    // float.
    if (type == "char" || type == "int8") put(static_cast<std::int8_t>(v));
    else if (type == "uchar" || type == "uint8") put(static_cast<std::uint8_t>(v));
    else if (type == "short" || type == "int16") put(static_cast<std::int16_t>(v));
    else if (type == "ushort" || type == "uint16") put(static_cast<std::uint16_t>(v));
    else if (type == "int" || type == "int32") put(static_cast<std::int32_t>(v));
    else if (type == "uint" || type == "uint32") put(static_cast<std::uint32_t>(v));
    else if (type == "double" || type == "float64") put(v);
    else put(static_cast<float>(v));
    // The bytes were copied in the machine's own order, which is taken to be little-endian. A
    // ushort 3 lies as 03 00 and is turned into 00 03; types of one byte stay as they are.
    if (format == "binary_big_endian")
      for (std::size_t k = 0; k < size / 2; ++k) std::swap(raw[k], raw[size - 1 - k]);
    bytes.append(reinterpret_cast<const char*>(raw), size);
  }

  std::string bytes() const {
    std::string data = header();
    const bool text = format == "ascii";
    for (const std::vector<double>& vertex : vertices) {
      // Runs over the numbers of the row and not over the properties, so a test can put more
      // numbers on a line than the header declares.
      for (std::size_t p = 0; p < vertex.size(); ++p) {
        // Numbers beyond the properties are written as floats.
        const std::string type = p < vertexProperties.size() ? vertexProperties[p].first : "float";
        if (text)
          data += (p ? " " : "") + textOf(vertex[p], type);
        else
          pack(data, vertex[p], type);
      }
      if (text) data += dataLineEnd;
    }
    for (const std::vector<double>& face : faces) {
      if (text) {
        // The count must come before the indices, since it tells a reader how many follow.
        data += std::to_string(face.size());
        for (double index : face) data += " " + textOf(index, indexType);
        for (const Extra& extra : faceExtras) data += " " + textOf(extra.value, extra.type);
        data += dataLineEnd;
      } else {
        pack(data, static_cast<double>(face.size()), countType);
        for (double index : face) pack(data, index, indexType);
        for (const Extra& extra : faceExtras) pack(data, extra.value, extra.type);
      }
    }
    // With cut at 3 and trailing empty, the last three bytes of the data are missing; with cut at
    // 0 the data is whole and trailing follows it.
    return data.substr(0, data.size() - cut) + trailing;
  }

  // Binary mode keeps "\n" from becoming "\r\n" on Windows, which would spoil binary data. The
  // stream is a temporary and closes at the end of its statement, so the file is complete when its
  // path is returned.
  std::string write(const fs::path& folder, const std::string& name = "model.ply") const {
    std::ofstream(folder / name, std::ios::binary) << bytes();
    return (folder / name).string();
  }
};

// The model is taken by value, so the caller's own is left unchanged.
PlyModel inFormat(const std::string& format, PlyModel model = {}) {
  model.format = format;
  return model;
}

// Colour properties of type given after the points, with each vertex's
// channels (red, green, blue and, with four, alpha).
PlyModel coloured(const std::string& format, const std::string& type, const std::vector<std::vector<double>>& rgba) {
  PlyModel model = inFormat(format);
  const char* names[] = {"red", "green", "blue", "alpha"};
  // The first row decides how many channels are declared, so the rows must all have the same
  // length: three numbers give red, green and blue, and one gives red alone.
  for (std::size_t k = 0; k < rgba[0].size(); ++k) model.vertexProperties.push_back({type, names[k]});
  // Needs a row for each of the four default vertices, since rgba is indexed by vertex.
  for (std::size_t v = 0; v < model.vertices.size(); ++v)
    model.vertices[v].insert(model.vertices[v].end(), rgba[v].begin(), rgba[v].end());
  return model;
}

// The four colours differ from one another, so a swapped channel or a shifted vertex changes the
// scene.
const std::vector<std::vector<double>> byteRgb = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {3, 2, 1}};
const std::vector<std::vector<double>> byteRgba = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 64}, {9, 9, 9, 0}};
// Floats as they are, beyond 0..1 too.
const std::vector<std::vector<double>> floatRgb = {{1, 0, 0}, {0, 0.5, 0}, {2.5, 0, -1}, {0.25, 0.25, 0.25}};
const std::vector<std::vector<double>> floatRgba = {{1, 0, 0, 1}, {0, 1, 0, 0.5}, {0, 0, 1, 0.25}, {1, 1, 0, 0}};

// --- Plain files: the same scene either way ---

PlyModel asciiFloatPoints() { return inFormat("ascii"); }
PlyModel littleEndianFloatPoints() { return inFormat("binary_little_endian"); }
PlyModel bigEndianFloatPoints() { return inFormat("binary_big_endian"); }

// Uses both names of the type, double and float64, in one header.
PlyModel doublePoints(const std::string& format) {
  PlyModel model = inFormat(format);
  model.vertexProperties = {{"double", "x"}, {"float64", "y"}, {"double", "z"}};
  // 0.1 and 0.2 have no exact float, so the two ways of reading must round alike. 1.000000001
  // keeps its last digit in the binary files, while textOf's nine digits write it as 1.
  model.vertices = {{0.1, 0.2, 0.3}, {1.000000001, 0, 0}, {1, 1, 1e-3}, {0, 1, -7.25}};
  return model;
}
PlyModel asciiDoublePoints() { return doublePoints("ascii"); }
PlyModel littleEndianDoublePoints() { return doublePoints("binary_little_endian"); }
PlyModel bigEndianDoublePoints() { return doublePoints("binary_big_endian"); }

PlyModel asciiByteColours() { return coloured("ascii", "uchar", byteRgb); }
PlyModel littleEndianByteColours() { return coloured("binary_little_endian", "uint8", byteRgb); }
PlyModel littleEndianByteColoursWithAlpha() { return coloured("binary_little_endian", "uchar", byteRgba); }
PlyModel bigEndianByteColoursWithAlpha() { return coloured("binary_big_endian", "uchar", byteRgba); }
PlyModel asciiFloatColours() { return coloured("ascii", "float", floatRgb); }
PlyModel littleEndianFloatColoursWithAlpha() { return coloured("binary_little_endian", "float32", floatRgba); }
PlyModel bigEndianFloatColours() { return coloured("binary_big_endian", "float", floatRgb); }

// Every alpha 0: a mesh without alpha to read, as Assimp's RGB colours are.
PlyModel byteColoursAllTransparent() {
  return coloured("binary_little_endian", "uchar", {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {1, 2, 3, 0}});
}

// Each face's three vertices of its own, in one colour: bound per face.
PlyModel faceColoursThroughRepeatedVertices() {
  // coloured is called for its header properties; its rows are then replaced by six vertices, each
  // with three coordinates followed by red, green and blue. The first triangle is red and the
  // second blue, and they share no vertex.
  PlyModel model = coloured("binary_little_endian", "uchar", byteRgb);
  model.vertices = {{0, 0, 0, 255, 0, 0}, {1, 0, 0, 255, 0, 0}, {0, 1, 0, 255, 0, 0},
                    {1, 0, 0, 0, 0, 255}, {1, 1, 0, 0, 0, 255}, {0, 1, 0, 0, 0, 255}};
  model.faces = {{0, 1, 2}, {3, 4, 5}};
  return model;
}

// Points and colours among properties the drawing does not use, of every
// type, in an order of their own: nothing lies where it could be read in
// place.
PlyModel otherPropertiesPassedOver(const std::string& format) {
  PlyModel model = inFormat(format);
  // In binary data z begins at byte 1, x at byte 23 and y at byte 36 of each 48-byte vertex, so
  // none of them is aligned for a float and they are not neighbours.
  model.vertexProperties = {{"char", "quality"}, {"float", "z"}, {"ushort", "flags"}, {"float", "nx"},
                            {"uchar", "red"},    {"double", "s"}, {"uchar", "green"}, {"int16", "t"},
                            {"float", "x"},      {"uchar", "blue"}, {"uint", "u"},   {"int", "v"},
                            {"float", "y"},      {"uint32", "a"}, {"float", "opacity"}};
  // The points are again the unit square: x is the ninth number, y the thirteenth and z the
  // second. The numbers to pass over include 60000 and 4000000000, which fit their types only when
  // unsigned, and negative ones in the signed types.
  model.vertices = {{-5, 0, 60000, 0.5, 255, 1.5, 0, -300, 0, 0, 4000000000.0, -7, 0, 1, 0.5},
                    {5, 0, 1, 0.5, 0, 2.5, 255, 300, 1, 0, 1, 7, 0, 2, 0.5},
                    {0, 0, 2, 0.5, 0, 3.5, 0, 0, 1, 255, 2, 0, 1, 3, 0.5},
                    {127, 0, 3, 0.5, 10, 4.5, 20, 1, 0, 30, 3, 1, 1, 4, 0.5}};
  return model;
}
PlyModel asciiOtherPropertiesPassedOver() { return otherPropertiesPassedOver("ascii"); }
PlyModel littleEndianOtherPropertiesPassedOver() { return otherPropertiesPassedOver("binary_little_endian"); }
PlyModel bigEndianOtherPropertiesPassedOver() { return otherPropertiesPassedOver("binary_big_endian"); }

PlyModel crlfLines(const std::string& format) {
  PlyModel model = coloured(format, "uchar", byteRgb);
  // In a binary file this touches the header alone. The data then begins after the "\n" of the
  // last "\r\n", and starting one byte early would shift each number that follows.
  model.headerLineEnd = model.dataLineEnd = "\r\n";
  return model;
}
PlyModel asciiCrlfLines() { return crlfLines("ascii"); }
PlyModel littleEndianCrlfHeader() { return crlfLines("binary_little_endian"); }

PlyModel commentsAndObjInfo() {
  PlyModel model = inFormat("binary_little_endian");
  // Includes a comment with no text after the word and one with two spaces, which must not stop
  // the header from being plain.
  model.notes = {"comment made by hand", "obj_info a quad", "comment", "comment  two spaces"};
  return model;
}

// Other names of the face list and its types.
PlyModel vertexIndexOfShortCountsAndUintIndices() {
  PlyModel model = inFormat("binary_big_endian");
  // The other common name of the list. The counts take two bytes here and the indices are
  // unsigned, so the length of a face differs from the default's: 2 + 3 * 4 = 14 bytes and not 13.
  model.listName = "vertex_index";
  model.countType = "ushort";
  model.indexType = "uint32";
  return model;
}
PlyModel asciiCharCountsAndInt32Indices() {
  PlyModel model;
  // In text these types change the header alone; the data lines are the same as with uchar and
  // int.
  model.countType = "int8";
  model.indexType = "int32";
  return model;
}

// Numbers in the text's other forms, blanks around them.
PlyModel asciiNumbersInEveryForm() {
  PlyModel model;
  model.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // What sets this file apart is the space and the tab before each line end; the coordinates are
  // the default ones.
  model.dataLineEnd = " \t\n";
  return model;
}

// Vertices no face uses still have their coordinates.
PlyModel unusedVertices() {
  PlyModel model = inFormat("binary_little_endian");
  // A fifth vertex far from the square. If the unused vertices were dropped or the used ones
  // counted differently by one way of reading, the two scenes would differ.
  model.vertices.push_back({5, 5, 5});
  model.faces = {{0, 1, 2}};
  return model;
}

// Bytes after the data: Assimp reads the elements the header declares and
// no further.
PlyModel binaryWithBytesAfterTheData() {
  PlyModel model = inFormat("binary_little_endian");
  // The length is given because the text holds a NUL byte, where a plain C string would end:
  // eleven characters and three bytes make 14.
  model.trailing = std::string("more bytes \0\1\2", 14);
  return model;
}
PlyModel asciiWithLinesAfterTheData() {
  PlyModel model;
  // The first of these lines looks like one more face. A reader that went by lines and not by the
  // declared count would draw a third triangle or stop at the words after it.
  model.trailing = "3 0 1 2\nnot a number\n";
  return model;
}
PlyModel asciiWithoutTheLastLineEnd() {
  PlyModel model;
  // Takes away the final "\n", so the last index is ended by the end of the file.
  model.cut = 1;
  return model;
}

// Four triangles: two good, one with a NaN corner, one with a corner far out.
PlyModel strayCorners(const std::string& format) {
  PlyModel model = inFormat(format);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  model.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0},  {3, 0, 0}, {2, 1, 0},
                    {0, 0, 1}, {nan, 0, 1}, {0, 1, 1}, {0, 0, 2}, {1, 0, 2}, {0, 1e9, 2}, {0, -inf, 3}};
  // Five faces in all: the first two are good, the third has the NaN corner, the fourth the corner
  // at 1e9 and the fifth the infinite one. That makes two faces with a corner that is no number
  // and one far out, as the cases expect. The last face also uses vertices 0 and 1 of the first,
  // which must still be drawn.
  model.faces = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {0, 12, 1}};
  return model;
}
PlyModel littleEndianStrayCorners() { return strayCorners("binary_little_endian"); }
PlyModel bigEndianStrayCorners() { return strayCorners("binary_big_endian"); }

struct PlainCase {
  const char* name;
  // A function and not a ready model, so that the file's content is put together when its own test
  // runs.
  PlyModel (*make)();
  std::size_t triangles;  // drawn, so that each file shows what it is for
  // The sentences expected in the statistics, word for word and in order; empty for files from
  // which nothing is dropped.
  std::vector<std::string> leftOut = {};
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

// Both ways go through the same importer with the same options but for this one, so a difference
// in the outcome comes from the reader.
Outcome readModel(const std::string& path, bool plain) {
  ModelImporter::Options options;
  options.readPlainPly = plain;
  return readModelWith(path, options);
}

// Gives each test a temporary folder of its own, so files that are all called model.ply do not
// meet.
class PlyFolder : public testing::Test {
protected:
  void SetUp() override {
    dir = scenetest::makeTempFolder("model-ply-test");
    // A fatal failure in SetUp keeps GoogleTest from running the test's body, so nothing is
    // written when there is no folder.
    ASSERT_FALSE(dir.empty());
  }
  // Runs after a failed test too, so no files stay behind.
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

// WithParamInterface and not TestWithParam, because PlyFolder already derives from testing::Test
// and a second copy of that base would make the fixture ambiguous.
class PlainPly : public PlyFolder, public testing::WithParamInterface<PlainCase> {};

TEST_P(PlainPly, IsReadDirectlyIntoTheSceneAssimpGives) {
  const PlainCase& c = GetParam();
  // The file is written once and read twice, so both outcomes come from the same bytes.
  const std::string path = c.make().write(dir);
  const Outcome direct = readModel(path, true);
  const Outcome assimp = readModel(path, false);
  ASSERT_EQ(direct.error, "");
  // Without the check of the reader's name, a file that quietly went to Assimp would be compared
  // with itself and pass.
  EXPECT_EQ(direct.statistics.reader, "PLY");
  EXPECT_EQ(assimp.statistics.reader, "Assimp");
  expectSameOutcome(direct, assimp);
  // The number is checked against the table as well, since two scenes that are both empty would
  // also be equal.
  EXPECT_EQ(direct.triangles, c.triangles);
  EXPECT_EQ(direct.statistics.leftOut, c.leftOut);
  // None of these files states a unit, and 0 is what the statistics must then hold.
  EXPECT_EQ(direct.statistics.millimetresPerUnit, 0);
  // The path is compared in its canonical form, so a temporary folder reached through a symbolic
  // link does not make the test fail. The model is the single file read.
  EXPECT_EQ(direct.statistics.filesRead, std::vector<std::string>{fs::canonical(path).string()});
}

// The stray-corner files have five faces and expect 2 triangles, the other three being named in
// leftOut. Unusual wording matters here: "2 faces" but "1 face".
INSTANTIATE_TEST_SUITE_P(
    Files, PlainPly,
    testing::Values(
        PlainCase{"AsciiFloatPoints", asciiFloatPoints, 2},
        PlainCase{"LittleEndianFloatPoints", littleEndianFloatPoints, 2},
        PlainCase{"BigEndianFloatPoints", bigEndianFloatPoints, 2},
        PlainCase{"AsciiDoublePoints", asciiDoublePoints, 2},
        PlainCase{"LittleEndianDoublePoints", littleEndianDoublePoints, 2},
        PlainCase{"BigEndianDoublePoints", bigEndianDoublePoints, 2},
        PlainCase{"AsciiByteColours", asciiByteColours, 2},
        PlainCase{"LittleEndianByteColours", littleEndianByteColours, 2},
        PlainCase{"LittleEndianByteColoursWithAlpha", littleEndianByteColoursWithAlpha, 2},
        PlainCase{"BigEndianByteColoursWithAlpha", bigEndianByteColoursWithAlpha, 2},
        PlainCase{"AsciiFloatColours", asciiFloatColours, 2},
        PlainCase{"LittleEndianFloatColoursWithAlpha", littleEndianFloatColoursWithAlpha, 2},
        PlainCase{"BigEndianFloatColours", bigEndianFloatColours, 2},
        PlainCase{"ByteColoursAllTransparent", byteColoursAllTransparent, 2},
        PlainCase{"FaceColoursThroughRepeatedVertices", faceColoursThroughRepeatedVertices, 2},
        PlainCase{"AsciiOtherPropertiesPassedOver", asciiOtherPropertiesPassedOver, 2},
        PlainCase{"LittleEndianOtherPropertiesPassedOver", littleEndianOtherPropertiesPassedOver, 2},
        PlainCase{"BigEndianOtherPropertiesPassedOver", bigEndianOtherPropertiesPassedOver, 2},
        PlainCase{"AsciiCrlfLines", asciiCrlfLines, 2},
        PlainCase{"LittleEndianCrlfHeader", littleEndianCrlfHeader, 2},
        PlainCase{"CommentsAndObjInfo", commentsAndObjInfo, 2},
        PlainCase{"VertexIndexOfShortCountsAndUintIndices", vertexIndexOfShortCountsAndUintIndices, 2},
        PlainCase{"AsciiCharCountsAndInt32Indices", asciiCharCountsAndInt32Indices, 2},
        PlainCase{"AsciiNumbersInEveryForm", asciiNumbersInEveryForm, 2},
        PlainCase{"UnusedVertices", unusedVertices, 1},
        PlainCase{"BinaryWithBytesAfterTheData", binaryWithBytesAfterTheData, 2},
        PlainCase{"AsciiWithLinesAfterTheData", asciiWithLinesAfterTheData, 2},
        PlainCase{"AsciiWithoutTheLastLineEnd", asciiWithoutTheLastLineEnd, 2},
        PlainCase{"LittleEndianStrayCorners", littleEndianStrayCorners, 2,
                  {"2 faces with a corner that is no number (NaN or infinite)",
                   "1 face with a corner far beyond the rest of the scene"}},
        PlainCase{"BigEndianStrayCorners", bigEndianStrayCorners, 2,
                  {"2 faces with a corner that is no number (NaN or infinite)",
                   "1 face with a corner far beyond the rest of the scene"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Files left to Assimp: its scene or its error either way ---

PlyModel quads() {
  PlyModel model;
  // One face of four corners, all that sets this file apart from the default.
  model.faces = {{0, 1, 2, 3}};
  return model;
}
PlyModel triangleAndQuad() {
  PlyModel model = inFormat("binary_little_endian");
  model.vertices.push_back({2, 2, 0});
  // The triangle comes first, so the header and the first face look plain and the file shows
  // itself as unsuitable at the second face.
  model.faces = {{0, 1, 4}, {0, 1, 2, 3}};
  return model;
}
PlyModel edgeElement() {
  PlyModel model = inFormat("binary_little_endian");
  // The element has no entries, so the data is the same as in a plain file; its declaration alone
  // must send the file to Assimp.
  model.moreHeader = "element edge 0\nproperty int vertex1\nproperty int vertex2\n";
  return model;
}
PlyModel facePropertyBeyondTheList() {
  PlyModel model = inFormat("binary_little_endian");
  // Adds one byte after the indices of each face, so faces no longer follow each other at the
  // length of the list.
  model.faceExtras = {{"uchar", "red", 200}};
  return model;
}
PlyModel shortIndices() {
  PlyModel model = inFormat("binary_little_endian");
  // pack writes two-byte indices to match, so the file is valid PLY and merely outside what is
  // read directly.
  model.indexType = "short";
  return model;
}
PlyModel truncatedData() {
  PlyModel model = inFormat("binary_little_endian");
  // The file ends inside the last index, with one of its four bytes left.
  model.cut = 3;
  return model;
}
// The last face's line is missing.
PlyModel asciiMissingALine() {
  PlyModel model;
  // The length is worked out from the text of the last default face, so this string has to change
  // together with PlyModel::faces.
  model.cut = std::string("3 0 2 3\n").size();
  return model;
}
PlyModel indexOutOfRange(const std::string& format) {
  PlyModel model = inFormat(format);
  // With four vertices the indices run from 0 to 3, so 4 is the first that is out of range.
  model.faces = {{0, 1, 2}, {0, 2, 4}};
  return model;
}
PlyModel binaryIndexOutOfRange() { return indexOutOfRange("binary_little_endian"); }
PlyModel asciiNegativeIndex() {
  PlyModel model;
  // The index type is a signed int, so -1 is a number the text may hold but no vertex.
  model.faces = {{0, 1, 2}, {0, 2, -1}};
  return model;
}
PlyModel wrongMagic() {
  PlyModel model;
  model.magic = "plx";
  return model;
}
PlyModel formatVersionTwo() {
  PlyModel model;
  model.version = "2.0";
  return model;
}
PlyModel missingZ() {
  PlyModel model;
  // Property and numbers are removed together. If the numbers stayed, bytes would still write
  // them, as floats beyond the header's properties.
  model.vertexProperties.pop_back();
  for (std::vector<double>& vertex : model.vertices) vertex.pop_back();
  return model;
}
PlyModel integerPoints() {
  PlyModel model = inFormat("binary_little_endian");
  // The points are written as 32-bit integers, the same size as floats, so a reader that did not
  // check the type would take their bytes for other numbers.
  model.vertexProperties = {{"int", "x"}, {"int", "y"}, {"int", "z"}};
  return model;
}
// Colours Assimp reads that are not plain here: r, g and b; shorts; red
// alone; a float alpha on byte colours.
PlyModel rgbShortNames() {
  PlyModel model = coloured("ascii", "uchar", byteRgb);
  // Properties 3 to 5 are the colours that coloured put after x, y and z.
  model.vertexProperties[3].second = "r", model.vertexProperties[4].second = "g", model.vertexProperties[5].second = "b";
  return model;
}
PlyModel ushortColours() { return coloured("binary_little_endian", "ushort", byteRgb); }
// Rows of one number make coloured declare red and no other channel.
PlyModel redAlone() { return coloured("ascii", "uchar", {{255}, {0}, {9}, {3}}); }
PlyModel floatAlphaOnByteColours() {
  PlyModel model = coloured("ascii", "uchar", byteRgba);
  // Property 6 is alpha, after x, y, z, red, green and blue. The file is text, so its data lines
  // stay as they were and the header alone differs.
  model.vertexProperties[6].first = "float";
  return model;
}
PlyModel textureFileComment() {
  PlyModel model;
  // A comment of this form names an image for the mesh, so unlike the comments in
  // commentsAndObjInfo it may not be passed over as a mere note.
  model.notes = {"comment TextureFile tiles.png"};
  model.vertexProperties.push_back({"float", "s"});
  model.vertexProperties.push_back({"float", "t"});
  // Gives each vertex its x and y as s and t. The two values are copied into the list before the
  // vector grows, so its own elements can be read here.
  for (std::vector<double>& vertex : model.vertices) vertex.insert(vertex.end(), {vertex[0], vertex[1]});
  return model;
}
// More numbers on a line than the vertex has properties: Assimp passes
// over them.
PlyModel asciiExtraNumbers() {
  PlyModel model;
  // The first vertex line becomes "0 0 0 7", one number more than the header declares.
  model.vertices[0].push_back(7);
  return model;
}
// Words of the header two spaces apart.
PlyModel headerWithLooseSpacing() {
  PlyModel model;
  // The blank at the end of the type gives "property float  x" in the header. textOf no longer
  // knows the type as a floating one and writes whole numbers, which changes nothing for
  // coordinates of 0 and 1.
  model.vertexProperties[0].first = "float ";
  return model;
}

// Has no number of triangles, unlike PlainCase, because some of these files are expected to end in
// an error and not in a scene.
struct AssimpCase {
  const char* name;
  PlyModel (*make)();
};

void PrintTo(const AssimpCase& c, std::ostream* os) { *os << c.name; }

class PlyForAssimp : public PlyFolder, public testing::WithParamInterface<AssimpCase> {};

TEST_P(PlyForAssimp, IsReadAsWithoutTheDirectReader) {
  const std::string path = GetParam().make().write(dir);
  const Outcome direct = readModel(path, true);
  const Outcome assimp = readModel(path, false);
  // The direct reader is switched on for this outcome, so the name shows that it gave the file up
  // and that Assimp then read it from the start.
  EXPECT_EQ(direct.statistics.reader, "Assimp");
  expectSameOutcome(direct, assimp);
}

// Each file departs from a plain one in a single respect, so a failure points to the condition
// that was not noticed.
INSTANTIATE_TEST_SUITE_P(
    Files, PlyForAssimp,
    testing::Values(AssimpCase{"Quads", quads}, AssimpCase{"TriangleAndQuad", triangleAndQuad},
                    AssimpCase{"EdgeElement", edgeElement},
                    AssimpCase{"FacePropertyBeyondTheList", facePropertyBeyondTheList},
                    AssimpCase{"ShortIndices", shortIndices}, AssimpCase{"TruncatedData", truncatedData},
                    AssimpCase{"AsciiMissingALine", asciiMissingALine},
                    AssimpCase{"BinaryIndexOutOfRange", binaryIndexOutOfRange},
                    AssimpCase{"AsciiNegativeIndex", asciiNegativeIndex}, AssimpCase{"WrongMagic", wrongMagic},
                    AssimpCase{"FormatVersionTwo", formatVersionTwo}, AssimpCase{"MissingZ", missingZ},
                    AssimpCase{"IntegerPoints", integerPoints}, AssimpCase{"RgbShortNames", rgbShortNames},
                    AssimpCase{"UshortColours", ushortColours}, AssimpCase{"RedAlone", redAlone},
                    AssimpCase{"FloatAlphaOnByteColours", floatAlphaOnByteColours},
                    AssimpCase{"TextureFileComment", textureFileComment},
                    AssimpCase{"AsciiExtraNumbers", asciiExtraNumbers},
                    AssimpCase{"HeaderWithLooseSpacing", headerWithLooseSpacing}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
