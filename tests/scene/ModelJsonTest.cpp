// Tests of ModelJson: a glTF-like document read back, strings, numbers, malformed texts and deep nesting.
#include "scene/ModelJson.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// Feeds texts to ModelJson::parse and checks the tree it builds, or the exact message it gives on
// a refused text. parsed is the short way in for texts that must be good: it fails the test when
// parse refuses and hands back the root. Tables of named cases drive the string, number, fault and
// nesting tests, and the fault and nesting messages are built by onLine so that the wording around
// the line number stands in one place. The nesting tests build their input with nested and measure
// the result with depthOf, both plain loops, so a hundred thousand levels cannot exhaust the
// test's own stack.
ModelJson parsed(const std::string& text) {
  ModelJson value;
  std::string error;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
  // return one. After a failure the caller goes on with whatever value holds, so callers check
  // types and sizes before indexing.
  EXPECT_TRUE(ModelJson::parse(text, value, error)) << error;
  EXPECT_EQ(error, "");
  return value;
}

// The text opens with a UTF-8 byte order mark, which parse has to pass over once; two in a row are
// a fault, as the fault table shows. The second node repeats the name "extras" on purpose.
const char gltf[] =
    "\xEF\xBB\xBF{\n"
    "  \"asset\": {\"version\": \"2.0\", \"generator\": \"hand\"},\n"
    "  \"scene\": 0,\n"
    "  \"nodes\": [\n"
    "    {\"name\": \"root\", \"children\": [1], \"matrix\": [1,0,0,0, 0,1,0,0, 0,0,1,0, 2.5,-3,0,1]},\n"
    "    {\"mesh\": 0, \"extras\": {\"tag\": \"first\"}, \"extras\": {\"tag\": \"second\"}}\n"
    "  ],\n"
    "  \"meshes\": [{\"primitives\": [{\"attributes\": {\"POSITION\": 0}, \"mode\": 4}]}],\n"
    "  \"materials\": [{\"doubleSided\": true, \"alphaMode\": \"BLEND\", \"emissiveTexture\": null,\n"
    "                  \"pbrMetallicRoughness\": {\"baseColorFactor\": [1, 0.5, 0.25, 1e0]}}],\n"
    "  \"extensionsUsed\": [],\n"
    "  \"extensions\": {}\n"
    "}\n";

TEST(ModelJsonDocument, ReadsAGltfTreeInTheFilesOrder) {
  const ModelJson root = parsed(gltf);
  ASSERT_TRUE(root.isObject());
  // The names are compared in member order. A tree that sorted them would give "asset",
  // "extensions", "extensionsUsed" first and fail here.
  std::vector<std::string> keys;
  for (const auto& member : root.getMembers()) keys.push_back(member.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"asset", "scene", "nodes", "meshes", "materials",
                                            "extensionsUsed", "extensions"}));

  // Results of find are dereferenced straight away below, so a name that went missing would crash
  // the test instead of failing it; this assertion guards the first of them.
  ASSERT_NE(root.find("asset"), nullptr);
  EXPECT_EQ(root.find("asset")->find("version")->getString(), "2.0");
  EXPECT_TRUE(root.find("scene")->isNumber());
  EXPECT_EQ(root.find("scene")->getNumber(), 0);

  const std::vector<ModelJson>& nodes = root.find("nodes")->getItems();
  ASSERT_EQ(nodes.size(), 2u);
  const std::vector<ModelJson>& matrix = nodes[0].find("matrix")->getItems();
  // The size is asserted before indexing, since operator[] does not check its range. glTF stores a
  // matrix column by column, so items 12 and 13 are the x and y of the translation, 2.5 and -3.
  ASSERT_EQ(matrix.size(), 16u);
  EXPECT_EQ(matrix[12].getNumber(), 2.5);
  EXPECT_EQ(matrix[13].getNumber(), -3);
  // at throws when the array is too short, and the test then fails cleanly without a size check of
  // its own.
  EXPECT_EQ(nodes[0].find("children")->getItems().at(0).getNumber(), 1);

  // A repeated key keeps both members; find gives the first.
  ASSERT_EQ(nodes[1].getMembers().size(), 3u);
  // The members in order are "mesh", "extras", "extras", so index 2 is the second of the repeated
  // pair.
  EXPECT_EQ(nodes[1].getMembers()[2].first, "extras");
  EXPECT_EQ(nodes[1].getMembers()[2].second.find("tag")->getString(), "second");
  EXPECT_EQ(nodes[1].find("extras")->find("tag")->getString(), "first");

  const ModelJson& material = root.find("materials")->getItems().at(0);
  EXPECT_TRUE(material.find("doubleSided")->isBoolean());
  EXPECT_TRUE(material.find("doubleSided")->getBoolean());
  EXPECT_TRUE(material.find("emissiveTexture")->isNull());
  const auto& factor = material.find("pbrMetallicRoughness")->find("baseColorFactor")->getItems();
  ASSERT_EQ(factor.size(), 4u);
  EXPECT_EQ(factor[1].getNumber(), 0.5);
  // Written as 1e0 in the text: an exponent of zero is valid and leaves the number as it is.
  EXPECT_EQ(factor[3].getNumber(), 1);

  // The type is checked besides the emptiness, because getItems and getMembers are also empty for
  // a value of another type; emptiness alone would not tell [] from {} or null.
  EXPECT_TRUE(root.find("extensionsUsed")->isArray());
  EXPECT_TRUE(root.find("extensionsUsed")->getItems().empty());
  EXPECT_TRUE(root.find("extensions")->isObject());
  EXPECT_TRUE(root.find("extensions")->getMembers().empty());
  EXPECT_EQ(root.find("missing"), nullptr);
  // Names are matched with their case, so "Asset" does not find "asset".
  EXPECT_EQ(root.find("Asset"), nullptr);
}

// Each getter of another type answers empty or zero, and find answers nullptr.
TEST(ModelJsonDocument, GettersOfAnotherTypeGiveNothing) {
  // One item of each type, with contents that a converting getter would give away: the string "7"
  // must read as the number 0, not 7, and the number 7 must not count as true.
  const ModelJson root = parsed("[\"7\", 7, true, {\"a\": 1}, [1], null]");
  const auto& items = root.getItems();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].getNumber(), 0);
  EXPECT_EQ(items[1].getString(), "");
  EXPECT_FALSE(items[1].getBoolean());
  EXPECT_TRUE(items[2].getItems().empty());
  EXPECT_TRUE(items[3].getItems().empty());
  EXPECT_EQ(items[4].find("a"), nullptr);
  EXPECT_TRUE(items[4].getMembers().empty());
  // find looks up names of an object and does not take an array index written as text.
  EXPECT_EQ(root.find("0"), nullptr);
  EXPECT_EQ(items[5].getType(), ModelJson::Type::Null);
  EXPECT_EQ(ModelJson().getType(), ModelJson::Type::Null);
}

struct StringCase {
  // Becomes the last part of the test's name, so it may hold letters, digits and underscores alone
  // and must be unique within its table.
  const char* name;
  std::string text;      // a JSON string
  // A std::string rather than a C string, because a decoded value can hold a NUL byte: the NulCode
  // case expects the three bytes a, NUL, b.
  std::string expected;  // its value in UTF-8
};

// GoogleTest finds this overload through the namespace of StringCase, so it has to stay beside the
// type. Without it a case would be printed as raw bytes.
void PrintTo(const StringCase& c, std::ostream* out) { *out << c.name; }

// Raw literals pass their backslashes on to the parser, while plain literals give the expected
// bytes. The escape cases step through UTF-8 lengths of one to four bytes. A surrogate pair joins
// as 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00): D83D DE00 gives 0x10000 + 0xF400 + 0x200
// = 0x1F600, in UTF-8 F0 9F 98 80. DBFF DFFF gives 0x10FFFF, the last code point there is.
const StringCase stringCases[] = {
    {"Empty", "\"\"", ""},
    {"EveryShortEscape", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
    {"EscapesAmidText", R"("a\tb\nc")", "a\tb\nc"},
    {"OneByteCode", R"("\u0041\u007f")", "A\x7f"},
    {"NulCode", R"("a\u0000b")", std::string("a\0b", 3)},
    {"TwoByteCode", R"("\u00e9\u00C9")", "\xC3\xA9\xC3\x89"},
    {"ThreeByteCode", R"("\u20AC\uFFFF")", "\xE2\x82\xAC\xEF\xBF\xBF"},
    {"SurrogatePair", R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
    {"HighestSurrogatePair", R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
    {"RawUtf8", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    {"SlashUnescaped", "\"a/b\"", "a/b"},
};

class ModelJsonString : public testing::TestWithParam<StringCase> {};

TEST_P(ModelJsonString, DecodesToUtf8) {
  const ModelJson value = parsed(GetParam().text);
  EXPECT_TRUE(value.isString());
  EXPECT_EQ(value.getString(), GetParam().expected);
  // The same as a key.
  const ModelJson object = parsed("{" + GetParam().text + ": 1}");
  // The Empty case makes {"": 1} here, so an empty name has to count as a member like another.
  ASSERT_EQ(object.getMembers().size(), 1u);
  EXPECT_EQ(object.getMembers()[0].first, GetParam().expected);
}

// The generator names each test by its case instead of its index, as in
// Cases/ModelJsonString.DecodesToUtf8/NulCode, so a failure or a filter survives reordering of the
// table.
INSTANTIATE_TEST_SUITE_P(Cases, ModelJsonString, testing::ValuesIn(stringCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
  const char* name;
  const char* text;
  // Compared exactly, so it must be the double nearest to the text and not a rounded neighbour.
  double expected;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

// Numbers too small for a double are good and become zero with their sign kept, whereas numbers
// too big are faults and stand in faultCases. The last case has an exponent of twenty digits, more
// than a 64-bit integer holds, so an exponent added up without a limit would overflow.
const NumberCase numberCases[] = {
    {"Zero", "0", 0},
    {"NegativeZero", "-0", -0.0},
    {"NegativeZeroFraction", "-0.0e5", -0.0},
    {"Integer", "-120", -120},
    {"Fraction", "12.75", 12.75},
    {"Exponent", "1e3", 1000},
    {"UpperExponentPlus", "1E+3", 1000},
    {"NegativeExponent", "25e-1", 2.5},
    {"FractionAndExponent", "-2.5e-3", -0.0025},
    {"ManyDigits", "123456789012345678901234567890", 1.2345678901234568e29},
    {"Largest", "1.7976931348623157e308", 1.7976931348623157e308},
    {"SmallestNormal", "2.2250738585072014e-308", 2.2250738585072014e-308},
    {"Subnormal", "4.9406564584124654e-324", 4.9406564584124654e-324},
    {"TooSmallIsZero", "1e-400", 0},
    {"TooSmallNegativeIsNegativeZero", "-1e-400", -0.0},
    {"TooSmallFraction", "0.00001e-330", 0},
    {"HugeNegativeExponent", "1e-99999999999999999999", 0},
};

class ModelJsonNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ModelJsonNumber, ReadsAsADouble) {
  // Within brackets the number is ended by ']' and not by the end of the text, so the reader must
  // stop at the right character.
  const ModelJson value = parsed(std::string("[") + GetParam().text + "]");
  ASSERT_EQ(value.getItems().size(), 1u);
  const ModelJson& number = value.getItems()[0];
  EXPECT_TRUE(number.isNumber());
  EXPECT_EQ(number.getNumber(), GetParam().expected);
  // The comparison above takes -0.0 and 0 as equal, so the sign is checked apart.
  EXPECT_EQ(std::signbit(number.getNumber()), std::signbit(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelJsonNumber, testing::ValuesIn(numberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The C library's number functions follow the locale: with a decimal comma, strtod stops at the
// point of "0.5" and gives 0. JSON always uses the point, so parse must give the same under such a
// locale.
TEST(ModelJsonNumbers, ReadTheSameUnderACommaLocale) {
  const char* found = nullptr;
  // Spellings of locale names differ between systems, so several are tried, and the decimal sign
  // is checked as well as the name. On a match the loop leaves that locale set for the parse
  // below.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
      found = name;
      break;
    }
  if (!found) {
    // A locale that was accepted but has no decimal comma may still be set, so it is put back
    // before leaving.
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  ModelJson value;
  std::string error;
  // The result is kept and not asserted at once: a failing ASSERT returns on the spot and would
  // leave the comma locale set for the tests that follow in this process.
  const bool good = ModelJson::parse("[0.5, 1.25e1]", value, error);
  std::setlocale(LC_ALL, "C");
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(value.getItems().at(0).getNumber(), 0.5);
  EXPECT_EQ(value.getItems().at(1).getNumber(), 12.5);
}

struct FaultCase {
  const char* name;
  // A std::string so that a text can hold a NUL byte, as NulInString does with its length of 5
  // given.
  std::string text;
  std::string error;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

std::string onLine(int line, const std::string& what) {
  return "a JSON syntax error on line " + std::to_string(line) + ": " + what;
}

const FaultCase faultCases[] = {
    {"Empty", "", onLine(1, "the text ends early")},
    {"OnlySpace", " \n\t\r\n", onLine(3, "the text ends early")},
    {"ObjectLeftOpen", "{\"a\": [1, 2]\n", onLine(2, "the text ends early")},
    {"MissingComma", "{\n\"a\": 1\n\"b\": 2}", onLine(3, "expected ',' or '}'")},
    {"MissingCommaInArray", "[1 2]", onLine(1, "expected ',' or ']'")},
    {"WrongCloser", "[1}", onLine(1, "expected ',' or ']'")},
    {"TrailingCommaInArray", "[1,\n2,\n]", onLine(3, "expected a value")},
    {"TrailingCommaInObject", "{\"a\": 1,\n}", onLine(2, "expected a name in quotes")},
    {"UnquotedName", "{a: 1}", onLine(1, "expected a name in quotes")},
    {"SingleQuotes", "['a']", onLine(1, "expected a value")},
    {"MissingColon", "{\"a\" 1}", onLine(1, "expected ':'")},
    {"MissingValue", "{\"a\":}", onLine(1, "expected a value")},
    {"LineComment", "// a comment\n1", onLine(1, "expected a value")},
    {"BlockCommentAfter", "[1]\n/* a comment */", onLine(2, "text after the end")},
    {"SecondValue", "true false", onLine(1, "text after the end")},
    {"WordAfterLiteral", "truex", onLine(1, "text after the end")},
    {"ShortLiteral", "[tru]", onLine(1, "expected a value")},
    {"CapitalLiteral", "Null", onLine(1, "expected a value")},
    {"NaN", "[NaN]", onLine(1, "expected a value")},
    {"Infinity", "Infinity", onLine(1, "expected a value")},
    {"NegativeInfinity", "-Infinity", onLine(1, "a malformed number")},
    {"LeadingZero", "[01]", onLine(1, "a malformed number")},
    {"NegativeLeadingZero", "-00", onLine(1, "a malformed number")},
    {"LonelyMinus", "[-]", onLine(1, "a malformed number")},
    {"PlusSign", "+1", onLine(1, "expected a value")},
    {"NoIntegerPart", ".5", onLine(1, "expected a value")},
    {"NoFractionDigits", "1.", onLine(1, "a malformed number")},
    {"NoExponentDigits", "[1e+]", onLine(1, "a malformed number")},
    {"HexNumber", "0x10", onLine(1, "text after the end")},
    {"TooBig", "[\n1e309]", onLine(2, "a number out of range")},
    {"TooBigNegative", "-17976931348623159e292", onLine(1, "a number out of range")},
    {"TooBigManyDigits", std::string(400, '9'), onLine(1, "a number out of range")},
    {"StringLeftOpen", "\"abc", onLine(1, "a string without its closing quote")},
    {"LineBreakInString", "[\"ab\ncd\"]", onLine(1, "a string without its closing quote")},
    {"NameLeftOpen", "{\n\"ab", onLine(2, "a name without its closing quote")},
    {"TabInString", "\"a\tb\"", onLine(1, "a control character in a string")},
    {"NulInString", std::string("\"a\0b\"", 5), onLine(1, "a control character in a string")},
    {"UnknownEscape", "\"\\x41\"", onLine(1, "an unknown escape in a string")},
    {"EscapeAtTheEnd", "\"\\", onLine(1, "a string without its closing quote")},
    {"ShortCodeEscape", "\"\\u12\"", onLine(1, "a \\u escape without four hex digits")},
    {"BadHexDigit", "\"\\u12G4\"", onLine(1, "a \\u escape without four hex digits")},
    {"LoneHighSurrogate", "\"\\uD800\"", onLine(1, "a lone surrogate in a \\u escape")},
    {"LoneLowSurrogate", "\"\\uDC00\\uD800\"", onLine(1, "a lone surrogate in a \\u escape")},
    {"HighSurrogateThenOther", "\"\\uD83D\\u0041\"", onLine(1, "a lone surrogate in a \\u escape")},
    {"HighSurrogateThenText", "\"\\uD83Dx\"", onLine(1, "a lone surrogate in a \\u escape")},
    {"TwoHighSurrogates", "\"\\uD83D\\uD83D\"", onLine(1, "a lone surrogate in a \\u escape")},
    {"TruncatedUtf8", "\"\xC3\"", onLine(1, "a string that is not UTF-8")},
    {"OverlongUtf8", "\"\xC0\xAF\"", onLine(1, "a string that is not UTF-8")},
    {"EncodedSurrogate", "\"\xED\xA0\x80\"", onLine(1, "a string that is not UTF-8")},
    {"BeyondUnicode", "\"\xF4\x90\x80\x80\"", onLine(1, "a string that is not UTF-8")},
    {"StrayContinuation", "\"\x80\"", onLine(1, "a string that is not UTF-8")},
    {"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF{}", onLine(1, "expected a value")},
    {"FormFeedIsNoSpace", "\f1", onLine(1, "expected a value")},
};

class ModelJsonFault : public testing::TestWithParam<FaultCase> {};

TEST_P(ModelJsonFault, SaysWhatIsWrongAndWhere) {
  ModelJson value;
  std::string error;
  EXPECT_FALSE(ModelJson::parse(GetParam().text, value, error));
  // The whole message is compared, so a change of wording in the parser has to be made in the
  // table too.
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelJsonFault, testing::ValuesIn(faultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed parse keeps what the value held; a good one after it clears the error.
TEST(ModelJsonFaults, LeaveTheValueAsItWas) {
  ModelJson value = parsed("{\"kept\": [1, 2]}");
  std::string error;
  // The text breaks off inside a member's array, when part of a tree has already been read; none
  // of it may show in value.
  EXPECT_FALSE(ModelJson::parse("{\"lost\": [3, ", value, error));
  ASSERT_NE(value.find("kept"), nullptr);
  EXPECT_EQ(value.find("kept")->getItems().size(), 2u);
  EXPECT_EQ(value.find("lost"), nullptr);

  // value and error are reused as the failed parse left them. The number stands alone with blanks
  // on both sides, which is a whole document as well.
  EXPECT_TRUE(ModelJson::parse(" 5 ", value, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(value.getNumber(), 5);
  // The members from before are gone: a good parse replaces the value and does not add to it.
  EXPECT_TRUE(value.getMembers().empty());
}

// Arrays and objects alternating, `depth` levels in all, the innermost empty.
std::string nested(std::size_t depth) {
  std::string open, close;
  for (std::size_t level = 0; level < depth; ++level) {
    // Even levels are arrays and odd ones objects. An object further in needs a name before its
    // content, while the innermost must be a bare "{", since {"k":} would lack its value.
    const bool object = level % 2 == 1, innermost = level + 1 == depth;
    open += object ? (innermost ? "{" : "{\"k\":") : "[";
    close += object ? '}' : ']';
  }
  // The closers are gathered from the outermost in, so they are reversed. nested(2) has "[{" and
  // "]}" and gives "[{}]"; nested(3) gives [{"k":[]}].
  return open + std::string(close.rbegin(), close.rend());
}

// How deep a parsed tree goes, walked without recursing.
std::size_t depthOf(const ModelJson& root) {
  std::size_t depth = 0;
  const ModelJson* value = &root;
  // Follows the first child at each level, which is enough for the single chains nested makes. An
  // empty array or object is counted before the walk ends, so "[{}]" gives 2.
  while (value && (value->isArray() || value->isObject())) {
    ++depth;
    if (value->isArray())
      value = value->getItems().empty() ? nullptr : &value->getItems()[0];
    else
      value = value->getMembers().empty() ? nullptr : &value->getMembers()[0].second;
  }
  return depth;
}

struct NestingCase {
  const char* name;
  std::size_t depth;
  // Handed to parse as its fourth argument: the greatest number of levels it may accept.
  std::size_t maxNesting;
  bool good;
};

void PrintTo(const NestingCase& c, std::ostream* out) { *out << c.name; }

// The limit itself is still allowed, 1000 levels with a limit of 1000, and one more is refused.
// With a limit of 0 even "[]" is too deep.
const NestingCase nestingCases[] = {
    {"OneLevel", 1, 1000, true},
    {"AtTheLimit", 1000, 1000, true},
    {"OneBeyond", 1001, 1000, false},
    {"FarBeyond", 100000, 1000, false},
    {"NoneAllowed", 1, 0, false},
    // A tree this deep is built and freed without recursing.
    {"DeepTreeAllowed", 100000, 100000, true},
};

class ModelJsonNesting : public testing::TestWithParam<NestingCase> {};

TEST_P(ModelJsonNesting, HoldsToTheLimit) {
  const NestingCase& c = GetParam();
  const std::string text = nested(c.depth);
  ModelJson value;
  std::string error;
  EXPECT_EQ(ModelJson::parse(text, value, error, c.maxNesting), c.good) << error;
  if (c.good) {
    EXPECT_EQ(error, "");
    EXPECT_EQ(depthOf(value), c.depth);
  } else {
    EXPECT_EQ(error, onLine(1, "nested deeper than " + std::to_string(c.maxNesting) + " levels"));
    EXPECT_TRUE(value.isNull());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelJsonNesting, testing::ValuesIn(nestingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// parse is called without its fourth argument here; the pair of 1000 and 1001 levels pins the
// default exactly.
TEST(ModelJsonNestingLimit, IsTheDefaultOf1000Levels) {
  ModelJson value;
  std::string error;
  EXPECT_TRUE(ModelJson::parse(nested(1000), value, error)) << error;
  EXPECT_FALSE(ModelJson::parse(nested(1001), value, error));
  EXPECT_EQ(error, onLine(1, "nested deeper than 1000 levels"));
}

// Replacing a deep tree frees it without recursing too.
TEST(ModelJsonNestingLimit, ADeepTreeIsReplacedSafely) {
  ModelJson value;
  std::string error;
  // The limit is raised for this call, as the default of 1000 would refuse the text.
  ASSERT_TRUE(ModelJson::parse(nested(100000), value, error, 100000)) << error;
  ModelJson other;
  ASSERT_TRUE(ModelJson::parse("[1]", other, error));
  // The assignment has to free the 100000 levels value held. A destructor calling itself once for
  // each level could run out of stack here.
  value = std::move(other);
  EXPECT_EQ(value.getItems().size(), 1u);
}

}  // namespace
