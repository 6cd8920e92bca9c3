// Tests of the CGM encoders: the exact bytes of every element in both encodings, and their reading back.
#include "CgmTestDecoder.h"

#include "vectorize/CgmBinaryEncoder.h"
#include "vectorize/CgmTextEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vectorizetest;

namespace {

// Compares the output of the binary and clear text CGM encoders with expected bytes and text held
// in tables. Where both encodings are tested, the same calls go to both encoders, and the binary
// is turned into hex for the comparison. The main table forms one complete metafile: one test
// compares it element by element, another decodes the two full streams back to canonical lines.
// The remaining tests start from fresh encoders and cover state and size limits: colour index
// width, partitions, string lengths, clamping and line breaks.
std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (char c : bytes) {
    // char may be signed, so an octet such as e9 would shift to a negative index; as unsigned it
    // gives e and then 9.
    auto octet = static_cast<unsigned char>(c);
    text += digits[octet >> 4];
    text += digits[octet & 15];
  }
  return text;
}

// Hex as written in the tables below: spaces only group the octets.
std::string withoutSpaces(const char* text) {
  std::string result;
  for (const char* c = text; *c; ++c)
    if (*c != ' ') result += *c;
  return result;
}

CgmColour direct(int red, int green, int blue) { return CgmColour{false, 0, red, green, blue}; }
CgmColour indexed(int index) { return CgmColour{true, index, 0, 0, 0}; }

// One element call and what it must give: the clear text, the binary (header
// word first, then the operands, then any pad octet) and the canonical line
// both decode to.
struct ElementRow {
  const char* call;
  void (*write)(CgmEncoder&);
  const char* text;
  // The header word holds the class in its top four bits, the element number in the next seven and
  // the operand length in the last five. 0027 is class 0, element 1, length 7: one length octet
  // and the six of Golden. The pad octet that evens out the total is not counted.
  const char* binary;
  // The same for both encodings even where their operands differ: the index precision is 32767 in
  // clear text and 0010 in binary, and both read back as 16.
  const char* decoded;
};

// A metafile of two pictures that calls every element: the first picture in
// direct colour with scaled line widths, the second indexed with absolute ones.
const ElementRow metafileRows[] = {
    {"beginMetafile", [](CgmEncoder& e) { e.beginMetafile("Golden"); },
     "BEGMF 'Golden';\n", "0027 06 476f6c64656e 00", "BEGMF Golden"},
    {"metafileVersion", [](CgmEncoder& e) { e.metafileVersion(3); },
     "MFVERSION 3;\n", "1022 0003", "MFVERSION 3"},
    {"metafileDescription", [](CgmEncoder& e) { e.metafileDescription("it's"); },
     "MFDESC 'it''s';\n", "1045 04 69742773 00", "MFDESC it's"},
    {"vdcTypeInteger", [](CgmEncoder& e) { e.vdcTypeInteger(); },
     "VDCTYPE INTEGER;\n", "1062 0000", "VDCTYPE INTEGER"},
    {"colourIndexPrecision16", [](CgmEncoder& e) { e.colourIndexPrecision16(); },
     "COLRINDEXPREC 32767;\n", "1102 0010", "COLRINDEXPREC 16"},
    {"maximumColourIndex", [](CgmEncoder& e) { e.maximumColourIndex(255); },
     "MAXCOLRINDEX 255;\n", "1122 00ff", "MAXCOLRINDEX 255"},
    {"metafileElementList", [](CgmEncoder& e) { e.metafileElementList(5); },
     "MFELEMLIST 'VERSION3';\n", "1166 0001 ffff 0005", "MFELEMLIST VERSION3"},

    {"beginPicture", [](CgmEncoder& e) { e.beginPicture("Direct"); },
     "BEGPIC 'Direct';\n", "0067 06 446972656374 00", "BEGPIC Direct"},
    {"scalingModeMetric", [](CgmEncoder& e) { e.scalingModeMetric(0.01); },
     "SCALEMODE METRIC 0.01;\n", "2026 0001 0000 028f", "SCALEMODE METRIC 0.01"},
    {"colourSelectionMode", [](CgmEncoder& e) { e.colourSelectionMode(false); },
     "COLRMODE DIRECT;\n", "2042 0001", "COLRMODE DIRECT"},
    {"vdcExtent", [](CgmEncoder& e) { e.vdcExtent({0, 0}, {14000, 21000}); },
     "VDCEXT (0,0) (14000,21000);\n", "20c8 0000 0000 36b0 5208", "VDCEXT 0 0 14000 21000"},
    {"backgroundColour", [](CgmEncoder& e) { e.backgroundColour(255, 255, 255); },
     "BACKCOLR 255 255 255;\n", "20e3 ffffff 00", "BACKCOLR 255 255 255"},
    {"beginPictureBody", [](CgmEncoder& e) { e.beginPictureBody(); },
     "BEGPICBODY;\n", "0080", "BEGPICBODY"},
    {"interiorStyleSolid", [](CgmEncoder& e) { e.interiorStyleSolid(); },
     "INTSTYLE SOLID;\n", "52c2 0001", "INTSTYLE SOLID"},
    {"fillColour direct", [](CgmEncoder& e) { e.fillColour(direct(255, 128, 0)); },
     "FILLCOLR 255 128 0;\n", "52e3 ff8000 00", "FILLCOLR 255 128 0"},
    {"polygon", [](CgmEncoder& e) { e.polygon({{2000, 3000}, {12000, 3000}, {12000, 18000}}); },
     "POLYGON (2000,3000) (12000,3000) (12000,18000);\n", "40ec 07d0 0bb8 2ee0 0bb8 2ee0 4650",
     "POLYGON 2000 3000 12000 3000 12000 18000"},
    {"lineColour direct", [](CgmEncoder& e) { e.lineColour(direct(0, 0, 255)); },
     "LINECOLR 0 0 255;\n", "5083 0000ff 00", "LINECOLR 0 0 255"},
    {"lineCap", [](CgmEncoder& e) { e.lineCap(3); },
     "LINECAP 3 1;\n", "54a4 0003 0001", "LINECAP 3 1"},
    {"lineJoin", [](CgmEncoder& e) { e.lineJoin(2); },
     "LINEJOIN 2;\n", "54c2 0002", "LINEJOIN 2"},
    {"mitreLimit", [](CgmEncoder& e) { e.mitreLimit(4.5); },
     "MITRELIMIT 4.5;\n", "3264 0004 8000", "MITRELIMIT 4.5"},
    {"polyline", [](CgmEncoder& e) { e.polyline({{2050, 3050}, {11950, 3050}}); },
     "LINE (2050,3050) (11950,3050);\n", "4028 0802 0bea 2eae 0bea", "LINE 2050 3050 11950 3050"},
    {"endPicture", [](CgmEncoder& e) { e.endPicture(); }, "ENDPIC;\n", "00a0", "ENDPIC"},

    {"beginPicture", [](CgmEncoder& e) { e.beginPicture("Indexed"); },
     "BEGPIC 'Indexed';\n", "0068 07 496e6465786564", "BEGPIC Indexed"},
    {"scalingModeMetric", [](CgmEncoder& e) { e.scalingModeMetric(0.1); },
     "SCALEMODE METRIC 0.1;\n", "2026 0001 0000 199a", "SCALEMODE METRIC 0.1"},
    {"colourSelectionMode", [](CgmEncoder& e) { e.colourSelectionMode(true); },
     "COLRMODE INDEXED;\n", "2042 0000", "COLRMODE INDEXED"},
    {"lineWidthModeAbsolute",
     [](CgmEncoder& e) { e.lineWidthModeAbsolute(); },
     "LINEWIDTHMODE ABSTRACT;\n", "2062 0000", "LINEWIDTHMODE ABSTRACT"},
    {"vdcExtent", [](CgmEncoder& e) { e.vdcExtent({-100, -200}, {1400, 2100}); },
     "VDCEXT (-100,-200) (1400,2100);\n", "20c8 ff9c ff38 0578 0834",
     "VDCEXT -100 -200 1400 2100"},
    {"backgroundColour", [](CgmEncoder& e) { e.backgroundColour(250, 240, 230); },
     "BACKCOLR 250 240 230;\n", "20e3 faf0e6 00", "BACKCOLR 250 240 230"},
    {"beginPictureBody", [](CgmEncoder& e) { e.beginPictureBody(); },
     "BEGPICBODY;\n", "0080", "BEGPICBODY"},
    {"colourTable", [](CgmEncoder& e) { e.colourTable(1, 255, 128, 0); },
     "COLRTABLE 1 255 128 0;\n", "5445 0001 ff8000 00", "COLRTABLE 1 255 128 0"},
    {"fillColour indexed", [](CgmEncoder& e) { e.fillColour(indexed(1)); },
     "FILLCOLR 1;\n", "52e2 0001", "FILLCOLR 1"},
    {"polygon", [](CgmEncoder& e) { e.polygon({{0, 0}, {-1, 0}, {0, -1}}); },
     "POLYGON (0,0) (-1,0) (0,-1);\n", "40ec 0000 0000 ffff 0000 0000 ffff",
     "POLYGON 0 0 -1 0 0 -1"},
    {"colourTable", [](CgmEncoder& e) { e.colourTable(2, 0, 0, 255); },
     "COLRTABLE 2 0 0 255;\n", "5445 0002 0000ff 00", "COLRTABLE 2 0 0 255"},
    {"lineColour indexed", [](CgmEncoder& e) { e.lineColour(indexed(2)); },
     "LINECOLR 2;\n", "5082 0002", "LINECOLR 2"},
    {"lineWidthAbsolute", [](CgmEncoder& e) { e.lineWidthAbsolute(100); },
     "LINEWIDTH 100;\n", "5062 0064", "LINEWIDTH 100"},
    {"polyline", [](CgmEncoder& e) { e.polyline({{5, 6}, {7, 8}}); },
     "LINE (5,6) (7,8);\n", "4028 0005 0006 0007 0008", "LINE 5 6 7 8"},
    {"endPicture", [](CgmEncoder& e) { e.endPicture(); }, "ENDPIC;\n", "00a0", "ENDPIC"},
    {"endMetafile", [](CgmEncoder& e) { e.endMetafile(); }, "ENDMF;\n", "0040", "ENDMF"},
};

// One pair of encoders runs through the whole table, so row order matters: colourIndexPrecision16
// comes early and makes the later indexed colours two octets wide, as in 52e2 0001. An indexed row
// moved ahead of it would need other bytes.
TEST(CgmEncoders, EveryElementHasItsExactBytesInBothEncodings) {
  CgmBinaryEncoder binary;
  CgmTextEncoder text;
  for (const ElementRow& row : metafileRows) {
    SCOPED_TRACE(row.call);
    // The encoders append to one growing buffer, so the sizes before the call mark where this
    // row's output starts.
    std::size_t binaryStart = binary.data().size(), textStart = text.data().size();
    row.write(binary);
    row.write(text);
    EXPECT_EQ(hex(binary.data().substr(binaryStart)), withoutSpaces(row.binary));
    EXPECT_EQ(text.data().substr(textStart), row.text);
  }
}

TEST(CgmEncoders, BothEncodingsReadBackAsTheElementsWritten) {
  CgmBinaryEncoder binary;
  CgmTextEncoder text;
  std::vector<std::string> expected;
  for (const ElementRow& row : metafileRows) {
    row.write(binary);
    row.write(text);
    expected.push_back(row.decoded);
  }
  std::string binaryError, textError;
  EXPECT_EQ(decodeBinaryCgm(binary.data(), binaryError), expected);
  EXPECT_EQ(binaryError, "");
  EXPECT_EQ(decodeTextCgm(text.data(), textError), expected);
  EXPECT_EQ(textError, "");
}

// Each named element set in both encodings: a list of one set in binary, its
// name in clear text.
TEST(CgmEncoders, ElementListNamesItsSet) {
  struct Case {
    int setCode;
    const char* binary;
    const char* text;
  };
  for (const Case& c : {Case{1, "1166 0001 ffff 0001", "MFELEMLIST 'DRAWINGPLUS';\n"},
                        Case{5, "1166 0001 ffff 0005", "MFELEMLIST 'VERSION3';\n"},
                        Case{6, "1166 0001 ffff 0006", "MFELEMLIST 'VERSION4';\n"}}) {
    SCOPED_TRACE(c.setCode);
    CgmBinaryEncoder binary;
    CgmTextEncoder text;
    binary.metafileElementList(c.setCode);
    text.metafileElementList(c.setCode);
    // Six octets follow the header: a count of 1, then ffff (-1) in the place of a class number to
    // mark a named set, then the code of the set.
    EXPECT_EQ(hex(binary.data()), withoutSpaces(c.binary));
    EXPECT_EQ(text.data(), c.text);
  }
}

// Colour indexes take one octet until COLOUR INDEX PRECISION raises them to
// two; the clear text writes the same numbers either way.
TEST(CgmEncoders, ColourIndexesWidenAfterTheirPrecision) {
  CgmBinaryEncoder binary;
  CgmTextEncoder text;
  // The indexes are chosen to fit in one octet: the first pass writes 127 and 200 as 7f and c8,
  // and the second writes the same values as 007f and 00c8.
  auto colourElements = [](CgmEncoder& e) {
    e.maximumColourIndex(127);
    e.colourTable(200, 1, 2, 3);
    e.fillColour(indexed(200));
    e.lineColour(indexed(7));
  };
  colourElements(binary);
  colourElements(text);
  EXPECT_EQ(hex(binary.data()), withoutSpaces("1121 7f 00  5444 c8 010203  52e1 c8 00  5081 07 00"));
  // Clearing the buffer drops the first pass's bytes but keeps the encoder, so the second pass
  // shows the change of precision alone. COLRTABLE grows from 4 octets to 5 and so gains a pad
  // octet.
  binary.data().clear();
  binary.colourIndexPrecision16();
  colourElements(binary);
  EXPECT_EQ(hex(binary.data()),
            withoutSpaces("1102 0010  1122 007f  5445 00c8 010203 00  52e2 00c8  5082 0007"));
  EXPECT_EQ(text.data(), "MAXCOLRINDEX 127;\nCOLRTABLE 200 1 2 3;\nFILLCOLR 200;\nLINECOLR 7;\n");
}

// Parameter lists of 31 octets or more take the long form: the length in a
// second word, split into partitions of at most 32766 octets, every one but
// the last flagged with bit 15.
TEST(CgmBinaryEncoder, LongParameterListsArePartitioned) {
  struct Case {
    std::size_t points;
    // In the long form the low five bits of the header word are all ones, so 40ff replaces 40fc. A
    // partition word is the length, plus 8000 when another partition follows: fffe is 7ffe, or
    // 32766, with that bit set.
    std::vector<unsigned> words;  // the header word, then each partition word
  };
  // A point takes 4 octets. 7 and 8 points lie on either side of the 31 octet limit, 8191 and 8192
  // on either side of one full partition, and 16384 points need 65536 = 32766 + 32766 + 4.
  const Case cases[] = {
      {7, {0x40fc}},                          // 28 octets: short form
      {8, {0x40ff, 0x0020}},                  // 32 octets: long form, one partition
      {8191, {0x40ff, 0x7ffc}},               // 32764 octets: still one partition
      {8192, {0x40ff, 0xfffe, 0x0002}},       // 32768 octets: 32766 + 2
      {16384, {0x40ff, 0xfffe, 0xfffe, 0x0004}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    CgmBinaryEncoder encoder;
    std::vector<CgmPoint> points;
    // Periods of 1000 and 777 keep neighbouring points different, and negative y values exercise
    // the sign. A new case must not end where i is a multiple of 777, as the text expected below
    // would be -0.
    for (std::size_t i = 0; i < c.points; ++i)
      points.push_back(CgmPoint{static_cast<long>(i % 1000), -static_cast<long>(i % 777)});
    encoder.polygon(points);
    const std::string& bytes = encoder.data();
    auto wordAt = [&](std::size_t at) {
      // Words are big-endian; the casts stop a signed char from spreading its sign bits over the
      // high octet.
      return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) << 8 |
                                   static_cast<unsigned char>(bytes[at + 1]));
    };
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(wordAt(0), c.words[0]);
    // A short element ends after its header and the 28 octets its low bits give, at 30. For a long
    // one the first partition word follows the header, at 2.
    std::size_t at = c.words.size() == 1 ? 2 + (c.words[0] & 31) : 2;
    for (std::size_t k = 1; k < c.words.size(); ++k) {
      ASSERT_LE(at + 2, bytes.size());
      EXPECT_EQ(wordAt(at), c.words[k]) << "partition " << k;
      // Bit 15 is masked off before the length is added. For 8192 points the position goes 2,
      // 32770, 32774.
      at += 2 + (wordAt(at) & 0x7fff);
    }
    EXPECT_EQ(at, bytes.size());
    std::string error;
    // With 8192 points the first partition ends between the x and the y of the last point, so this
    // decodes correctly just when the pieces are joined before the numbers are read.
    std::vector<std::string> lines = decodeBinaryCgm(bytes, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ' '),
              static_cast<long>(2 * c.points));
    // The inner search finds the last space and the outer one the space before it, which leaves
    // the last point: 191 -421 for 8192 points.
    EXPECT_EQ(lines[0].substr(lines[0].rfind(' ', lines[0].rfind(' ') - 1)),
              " " + std::to_string((c.points - 1) % 1000) + " -" +
                  std::to_string((c.points - 1) % 777));
  }
}

// Strings: binary gives a length octet and at most 254 characters, with a pad
// octet after an odd length, and the long form from 31 octets; clear text
// quotes, doubles an inner quote and shows what is not printable as "?".
TEST(CgmEncoders, StringsInBothEncodings) {
  struct Case {
    const char* name;
    std::string value;
    std::string binary;  // the whole BEGIN PICTURE element
    std::string text;
  };
  // The length octet counts too: 29 characters make 30 operand octets and stay short, 30 make 31
  // and need the long form.
  std::string x29(29, 'x'), x30(30, 'x'), x300(300, 'x');
  std::string hex29, hex30, hex254;
  for (int i = 0; i < 29; ++i) hex29 += "78";
  hex30 = hex29 + "78";
  for (int i = 0; i < 254; ++i) hex254 += "78";
  // In the clipped case the binary keeps 254 (fe) of the 300 characters, 255 (00ff) octets with
  // the length octet, while clear text keeps all 300. The tab and e9 stay as they are in binary
  // and turn to ? in the text alone.
  const Case cases[] = {
      {"empty", "", "0061 00 00", "BEGPIC '';\n"},
      {"quotes", "'a''", "0065 04 27612727 00", "BEGPIC '''a''''';\n"},
      {"unprintable", "a\tb\xe9", "0065 04 610962e9 00", "BEGPIC 'a?b?';\n"},
      {"30 octets, short", x29, "007e 1d" + hex29, "BEGPIC '" + x29 + "';\n"},
      {"31 octets, long", x30, "007f 001f 1e" + hex30 + "00", "BEGPIC '" + x30 + "';\n"},
      {"clipped", x300, "007f 00ff fe" + hex254 + "00", "BEGPIC '" + x300 + "';\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CgmBinaryEncoder binary;
    CgmTextEncoder text;
    binary.beginPicture(c.value);
    text.beginPicture(c.value);
    EXPECT_EQ(hex(binary.data()), withoutSpaces(c.binary.c_str()));
    EXPECT_EQ(text.data(), c.text);
  }
}

// Numbers beyond what the binary operands hold are clamped there (16-bit
// integers and VDCs, 8-bit colour components, 16.16 fixed-point reals); the
// clear text writes them as given. Reals keep a decimal point and at most
// five decimals.
TEST(CgmEncoders, NumbersAtTheEdgesOfTheirOperands) {
  struct Case {
    const char* name;
    void (*write)(CgmEncoder&);
    const char* binary;
    const char* text;
  };
  // Reals are a signed whole part and a 16-bit fraction added to it: -1.25 is -2 (fffe) + 0.75
  // (c000). The fraction is rounded, so 0.123456 x 65536 = 8090.8 gives 1f9b (8091), and 0.9999999
  // rounds to 65536, which must carry into the whole part as 0001 0000.
  const Case cases[] = {
      {"integer above", [](CgmEncoder& e) { e.metafileVersion(40000); }, "1022 7fff",
       "MFVERSION 40000;\n"},
      {"vdc below", [](CgmEncoder& e) { e.lineWidthAbsolute(-40000); }, "5062 8000",
       "LINEWIDTH -40000;\n"},
      {"points clamped", [](CgmEncoder& e) { e.polyline({{70000, -70000}, {32767, -32768}}); },
       "4028 7fff 8000 7fff 8000", "LINE (70000,-70000) (32767,-32768);\n"},
      {"components clamped", [](CgmEncoder& e) { e.backgroundColour(300, -5, 128); },
       "20e3 ff0080 00", "BACKCOLR 300 -5 128;\n"},
      {"direct colour clamped", [](CgmEncoder& e) { e.fillColour(direct(256, -1, 0)); },
       "52e3 ff0000 00", "FILLCOLR 256 -1 0;\n"},
      {"whole real", [](CgmEncoder& e) { e.mitreLimit(2); }, "3264 0002 0000",
       "MITRELIMIT 2.0;\n"},
      {"negative real", [](CgmEncoder& e) { e.mitreLimit(-1.25); }, "3264 fffe c000",
       "MITRELIMIT -1.25;\n"},
      {"five decimals", [](CgmEncoder& e) { e.mitreLimit(0.123456); }, "3264 0000 1f9b",
       "MITRELIMIT 0.12346;\n"},
      {"fraction rounds up to one", [](CgmEncoder& e) { e.mitreLimit(0.9999999); },
       "3264 0001 0000", "MITRELIMIT 1.0;\n"},
      {"real above", [](CgmEncoder& e) { e.scalingModeMetric(40000); }, "2026 0001 7fff ffff",
       "SCALEMODE METRIC 40000.0;\n"},
      {"real below", [](CgmEncoder& e) { e.scalingModeMetric(-40000); }, "2026 0001 8000 0000",
       "SCALEMODE METRIC -40000.0;\n"},
      {"cap and join as given", [](CgmEncoder& e) { e.lineCap(5); e.lineJoin(4); },
       "54a4 0005 0001 54c2 0004", "LINECAP 5 1;\nLINEJOIN 4;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CgmBinaryEncoder binary;
    CgmTextEncoder text;
    c.write(binary);
    c.write(text);
    EXPECT_EQ(hex(binary.data()), withoutSpaces(c.binary));
    EXPECT_EQ(text.data(), c.text);
  }
}

// Clear text starts a new line after every eight points, so long polygons stay readable.
TEST(CgmTextEncoder, PointListsBreakAfterEveryEightPoints) {
  auto line = [](int count) {
    std::vector<CgmPoint> points;
    for (int i = 0; i < count; ++i) points.push_back(CgmPoint{i, 10 * i});
    CgmTextEncoder text;
    text.polygon(points);
    return text.data();
  };
  // No points leaves the keyword and its terminator, without a space between them.
  EXPECT_EQ(line(0), "POLYGON;\n");
  // The break belongs to the ninth point and not to the eighth, so a list of exactly eight stays
  // on one line.
  EXPECT_EQ(line(8),
            "POLYGON (0,0) (1,10) (2,20) (3,30) (4,40) (5,50) (6,60) (7,70);\n");
  EXPECT_EQ(line(17),
            "POLYGON (0,0) (1,10) (2,20) (3,30) (4,40) (5,50) (6,60) (7,70)\n"
            "  (8,80) (9,90) (10,100) (11,110) (12,120) (13,130) (14,140) (15,150)\n"
            "  (16,160);\n");
}

}  // namespace
