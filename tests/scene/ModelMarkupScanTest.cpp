// Tests of ModelMarkupScan: the depth of XML elements and of braces, as a table of small texts.
#include "scene/ModelMarkupScan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Runs small texts through ModelMarkupScan and compares the greatest depth it reports with the one
// in the table. Each case's text is wrapped in a string stream, since the scanners read from a
// stream, and the two parameterized suites share this case type and differ in the scanner called.
struct ScanCase {
  const char* name;
  std::string text;
  std::size_t depth;
};

// Elements that close themselves add no level, so <a><b><c/></b></a> has depth 2. Tags within
// comments, CDATA, quotes or a DOCTYPE do not count.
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

// A closing brace without an opening one must not take the count below zero: "} } { {" gives 2,
// not 0.
const ScanCase braceCases[] = {
    {"Empty", "", 0},
    {"Nested", "Frame a { Frame b { Mesh { } } Frame c { } }", 3},
    {"Quoted", "a { \"{{{\" }", 1},
    {"Comments", "a { // {{{\n # {{\n}", 1},
    {"Unbalanced", "} } { {", 2},
};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class XmlDepth : public testing::TestWithParam<ScanCase> {};
class BraceDepth : public testing::TestWithParam<ScanCase> {};

TEST_P(XmlDepth, CountsTheLevelsAReaderMeets) {
  std::istringstream in(GetParam().text);
  EXPECT_EQ(ModelMarkupScan::xmlDepth(in), GetParam().depth);
}

TEST_P(BraceDepth, CountsTheLevelsAReaderMeets) {
  std::istringstream in(GetParam().text);
  EXPECT_EQ(ModelMarkupScan::braceDepth(in), GetParam().depth);
}

INSTANTIATE_TEST_SUITE_P(Table, XmlDepth, testing::ValuesIn(xmlCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Table, BraceDepth, testing::ValuesIn(braceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
