// Tests of ModelNestingScan: the depth of XML elements, braces and AC3D objects, as tables of small texts.
#include "scene/ModelNestingScan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Runs small texts through ModelNestingScan and compares the greatest depth it reports with the
// one in the table. The three tables share this case type, and each has a suite of its own that
// wraps the text in a string stream and calls the matching scanner. In XML and brace texts the
// nesting shows in opening and closing marks, while in AC3D texts it follows from the number of
// kids each object announces.
struct ScanCase {
  const char* name;
  std::string text;
  std::size_t depth;
};

// The greatest depth counts, not the one at the end. A stray closing tag at the start takes
// nothing off: </a></b><c><d/></c> still gives 1.
const ScanCase xmlCases[] = {
    {"Empty", "", 0},
    {"Nested", "<a><b><c/></b><b></b></a>", 2},
    {"SelfClosingWithSpace", "<a><b /><c x='1'/></a>", 1},
    {"DeclarationAndInstruction", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"<x>\">]><a></a>",
     1},
    {"CommentHoldsTags", "<a><!-- <b><c><d> -- > --></a>", 1},
    {"CdataHoldsTags", "<a><![CDATA[<b><c>]]]></a>", 1},
    {"QuotedCloser", "<a t=\"/>\" u='>'><b></b></a>", 2},
    {"CloseWithoutOpen", "</a></b><c><d/></c>", 1},
};

// Braces in quotes and in comments begun with // or # are passed over, so "{{{" there leaves the
// depth at 1.
const ScanCase braceCases[] = {
    {"Empty", "", 0},
    {"Nested", "Frame a { Frame b { Mesh { } } Frame c { } }", 3},
    {"Quoted", "a { \"{{{\" }", 1},
    {"Comments", "a { // {{{\n # {{\n}", 1},
    {"Unbalanced", "} } { {", 2},
};

// An object with "kids 3" is followed by three objects one level down, and "kids 0" ends a branch.
// Siblings therefore stays at 2 with four objects, while Chain reaches 4 with as many. A "kids 9"
// inside a quoted name is no count.
const ScanCase ac3dCases[] = {
    {"Empty", "AC3Db\n", 0},
    {"OneObject", "AC3Db\nOBJECT world\nkids 0\n", 1},
    {"Siblings", "AC3Db\nOBJECT world\nkids 3\nOBJECT poly\nkids 0\nOBJECT poly\nkids 0\n"
                 "OBJECT poly\nkids 0\n", 2},
    // The second group is the world's kid, not the first group's.
    {"BackUpAfterTheLastKid",
     "AC3Db\nOBJECT world\nkids 2\nOBJECT group\nkids 1\nOBJECT poly\nkids 0\n"
     "OBJECT group\nkids 1\nOBJECT poly\nkids 0\n",
     3},
    {"Chain", "AC3Db\nOBJECT world\nkids 1\nOBJECT group\nkids 1\nOBJECT group\nkids 1\n"
              "OBJECT poly\nkids 0\n", 4},
    {"NamesAreNoKeywords", "AC3Db\nOBJECT world\nname \"kids 9\"\nkids 0\n", 1},
};

// Shows a case by its name in GoogleTest's messages, so that a text of many lines does not fill
// them.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class XmlDepth : public testing::TestWithParam<ScanCase> {};
class BraceDepth : public testing::TestWithParam<ScanCase> {};
class Ac3dDepth : public testing::TestWithParam<ScanCase> {};

TEST_P(XmlDepth, CountsTheLevelsAReaderMeets) {
  std::istringstream in(GetParam().text);
  EXPECT_EQ(ModelNestingScan::xmlDepth(in), GetParam().depth);
}

TEST_P(BraceDepth, CountsTheLevelsAReaderMeets) {
  std::istringstream in(GetParam().text);
  EXPECT_EQ(ModelNestingScan::braceDepth(in), GetParam().depth);
}

TEST_P(Ac3dDepth, CountsTheLevelsAReaderMeets) {
  std::istringstream in(GetParam().text);
  EXPECT_EQ(ModelNestingScan::ac3dDepth(in), GetParam().depth);
}

INSTANTIATE_TEST_SUITE_P(Table, XmlDepth, testing::ValuesIn(xmlCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Table, BraceDepth, testing::ValuesIn(braceCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Table, Ac3dDepth, testing::ValuesIn(ac3dCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
