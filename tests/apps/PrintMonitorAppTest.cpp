// PrintMonitorAppTest: print-monitor run as a process in a fresh directory: output, exit status, files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using Result = ProgramResult;

// Runs print-monitor as a process and judges it by what a user can see: standard output, error
// text, exit status and the files it leaves. The fixture gives each test an empty working
// directory inside a temporary one; output or models that must not count as left behind go beside
// it. Two parameterised suites hold the plain cases, edits that reach the action and errors that
// are told, while separate tests cover pressing, listing and refused edits. The last group feeds
// the program model files and has other programs read the results back.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line of --list split at runs of two or more blanks: kind, name, value.
std::vector<std::string> fieldsOf(const std::string& line) {
  // Names may hold single blanks, so two in a row mark the end of a field: a row with button, Pen
  // Description and Show gives those three fields and does not break the name.
  std::vector<std::string> fields;
  // Skips the indentation, so an item inside a column gives the same fields as one outside. A line
  // that is empty or blank gives none.
  size_t i = line.find_first_not_of(' ');
  while (i != std::string::npos && i < line.size()) {
    size_t end = line.find("  ", i);
    fields.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
    if (end == std::string::npos) break;
    // Jumps over a run of blanks of whatever length. Blanks at the end of the line give npos here,
    // which ends the loop without adding an empty field.
    i = line.find_first_not_of(' ', end);
  }
  return fields;
}

// Each test runs the program with a working directory of its own, empty at
// the start, so a file left behind shows.
class PrintMonitorApp : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the directory's real name over the six X, so the pattern has to be a writable
    // string and is read back afterwards.
    std::string pattern = (fs::temp_directory_path() / "print-monitor-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base = pattern;
    // One level below the temporary directory, so a test can put targets and models in base
    // without their showing up in workFiles.
    work = base / "work";
    fs::create_directory(work);
  }
  // Removes work, models and outside targets in one go, as they all lie under base.
  void TearDown() override { fs::remove_all(base); }

  // print-monitor in the empty working directory; these runs are batch runs,
  // with no display in the environment.
  Result run(const std::vector<std::string>& args) {
    return runProgram(PRINT_MONITOR_PATH, args, work, base);
  }

  // The names of what is in the working directory, sorted.
  std::vector<std::string> workFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work)) names.push_back(entry.path().filename());
    // A directory iterator promises no order; sorting lets tests compare the names with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // base is the temporary directory of one test, work the directory inside it where the program
  // runs.
  fs::path base, work;
};

TEST_F(PrintMonitorApp, WritesTheMonitorsDefaultFileIntoTheWorkingDirectory) {
  struct Case {
    std::vector<std::string> args;
    const char *file, *format;
  };
  // The first two cases expect the same file: without --format the program writes PostScript.
  const Case cases[] = {{{}, "myFile.ps", "PostScript"},
                        {{"--format", "ps"}, "myFile.ps", "PostScript"},
                        {{"--format", "cgm"}, "myFile.cgm", "CGM"},
                        {{"--format", "hpgl"}, "myFile.hpgl", "HPGL"},
                        {{"--format", "pdf"}, "myFile.pdf", "PDF"},
                        {{"--format", "svg"}, "myFile.svg", "SVG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Result r = run(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(fs::exists(work / c.file));
    // Taken from the disk and then looked for in the message, so the byte count the program tells
    // has to be the file's real size.
    uintmax_t size = fs::file_size(work / c.file);
    EXPECT_GT(size, 0u);
    std::string wrote = std::string("wrote ") + c.file + " (" + c.format + ", " +
                        std::to_string(size) + " bytes)\n";
    // A plot file gets a second line: what it asks of the plotter.
    if (std::string(c.format) == "HPGL")
      EXPECT_EQ(r.out.rfind(wrote + "plot: pen down ", 0), 0u) << r.out;
    else
      EXPECT_EQ(r.out, wrote);
    // Clears the way for the next case; the second writes the same name as the first, and its file
    // must not be there already.
    fs::remove(work / c.file);
  }
}

TEST_F(PrintMonitorApp, TheOutputsExtensionChoosesTheFormat) {
  struct Case {
    const char *file, *format;
  };
  // "a.CGM" shows that the case of an extension does not matter, and "a.txt" that an extension of
  // no format gives PostScript.
  const Case cases[] = {{"a.eps", "PostScript"}, {"a.CGM", "CGM"}, {"a.plt", "HPGL"},
                        {"a.hpgl", "HPGL"},      {"a.pdf", "PDF"}, {"a.svg", "SVG"},
                        {"a.svgz", "SVG"},       {"a.txt", "PostScript"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Result r = run({"--output", c.file});
    ASSERT_EQ(r.status, 0) << r.err;
    // Looks for the format with its bracket and comma, as in "(HPGL, ", so that a file name
    // holding the same letters cannot match.
    EXPECT_NE(r.out.find(std::string("(") + c.format + ", "), std::string::npos) << r.out;
  }
  // What each file begins with: a .svgz is gzip's, unless the toggle says plain.
  const std::pair<const char*, const char*> starts[] = {
      {"a.pdf", "%PDF-"}, {"a.svg", "<?xml"}, {"a.svgz", "\x1f\x8b"}};
  // Reads the files the loop above left in place. The bytes 1f 8b open every gzip stream. strlen
  // can measure these texts because none holds a zero byte.
  for (const auto& [file, start] : starts)
    EXPECT_EQ(readWholeFile(work / file).substr(0, std::strlen(start)), start) << file;
  // The same extension with the toggle on Plain: the content has to be bare XML even though the
  // name ends in .svgz.
  Result plain = run({"--output", "b.svgz", "--set", "Compression=Plain"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(readWholeFile(work / "b.svgz").substr(0, 5), "<?xml");
}

TEST_F(PrintMonitorApp, CGMVersionAndTextModeReachTheOutput) {
  Result r = run({"--format", "cgm", "--set", "Version=3", "--set", "Text mode=Clear text",
                  "--show-settings"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The newlines in the search text pin it to a whole line. That works because the line about the
  // written file comes before the settings.
  EXPECT_NE(r.out.find("\ncgm version = 3\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nbinary encoding = 0\n"), std::string::npos) << r.out;
}

// A version beyond 1..4 is written as the nearest one; that is the one shown.
TEST_F(PrintMonitorApp, TheCGMVersionShownIsTheOneWritten) {
  Result r = run({"--format", "cgm", "--set", "Version=7", "--show-settings"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Both numbers are shown: 7 is what was set, 4 the nearest version that can be written.
  EXPECT_NE(r.out.find("\ncgm version = 4 (set to 7)\n"), std::string::npos) << r.out;
}

// The label names the element in the window just opened, as a user typing
// into the pen window means its "Width :" field.
TEST_F(PrintMonitorApp, PenTableEditedInThePenWindow) {
  // The order of the steps matters. The press opens the pen window, Pen Number=3 gives the pen
  // slider its range of 1 to 3, the slider picks pen 2, and the width then goes to that pen.
  Result r = run({"--press", "Pen Description", "--set", "Pen Number=3", "--set",
                  "Current Pen&Color=2", "--set", "Width=0.5", "--show-settings"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\npen count = 3\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\npen 2 width = 0.5 mm\n"), std::string::npos) << r.out;
  // The neighbouring pen and the drawing's own width, checked next, must not change: they show
  // that "Width" reached the current pen's field.
  EXPECT_NE(r.out.find("\npen 1 width = 0 mm\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ndrawing width = 190 mm\n"), std::string::npos) << r.out;
}

TEST_F(PrintMonitorApp, InchWidthIsWrittenAndShownInMillimetres) {
  // Lies beside the working directory, so the check at the end can demand that the latter stays
  // empty.
  fs::path target = base / "a.hpgl";
  Result r = run({"--set", "Unit=Inchs", "--set", "Width=8", "--output", target.string(),
                  "--show-settings"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(fs::exists(target));
  std::vector<std::string> lines = linesOf(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "wrote " + target.string() + " (HPGL, " +
                          std::to_string(fs::file_size(target)) + " bytes)");
  // 8 inches are 8 * 25.4 = 203.2 mm. The height was not edited and has to keep its 277 mm,
  // although width and height are written back as one pair.
  EXPECT_NE(r.out.find("\ndrawing width = 203.2 mm\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ndrawing height = 277 mm\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\noutput file name = " + target.string() + "\n"), std::string::npos);
  EXPECT_TRUE(workFiles().empty());
}

// --- edits that reach the action, checked through --show-settings ------------------

struct EditCase {
  // Also becomes the test's name, so it may hold only letters and digits and has to be unique in
  // the suite.
  const char* name;
  std::vector<std::string> args;
  // Whole lines of the settings, in whatever order; other lines may stand between them.
  std::vector<std::string> expectedLines;
};

// GoogleTest finds this function by argument type and prints the case by name; without it a
// failure would show the bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture with the parameter, so each case gets a fresh working directory.
class PrintMonitorEdit : public PrintMonitorApp, public ::testing::WithParamInterface<EditCase> {};

TEST_P(PrintMonitorEdit, ReachesTheAction) {
  std::vector<std::string> args = GetParam().args;
  args.push_back("--show-settings");
  Result r = run(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<std::string> lines = linesOf(r.out);
  // Compares entire lines, so "border width = 2" is not satisfied by "border width = 20".
  for (const std::string& expected : GetParam().expectedLines)
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << "missing \"" << expected << "\" in\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintMonitorEdit,
    ::testing::Values(
        EditCase{"MetreStartPosition", {"--set", "Unit=Meters", "--set", "Pos X=0.02"},
                 {"start x = 20 mm", "start y = 10 mm"}},
        EditCase{"TwoEditsInOneFoldedColumn", {"--set", "Width=100", "--set", "Height=50"},
                 {"drawing width = 100 mm", "drawing height = 50 mm"}},
        EditCase{"Toggle", {"--set", "Orientation=Landscape"}, {"orientation = landscape"}},
        EditCase{"PenCountAtItsTop", {"--press", "Pen Description", "--set", "Pen Number=256"},
                 {"pen count = 256"}},
        EditCase{"BackgroundToggleBesideItsColumn", {"--set", "Background=Visible"},
                 {"background = on"}},
        EditCase{"BorderWidthHasNoUnit", {"--set", "Unit=Inchs", "--set", "Border Width=2"},
                 {"border width = 2"}},
        EditCase{"Slider", {"--set", "Nominal width=0.5"}, {"nominal width = 0.5 mm"}},
        EditCase{"SliderInInches", {"--set", "Unit=Inchs", "--set", "Nominal width=0.1"},
                 {"nominal width = 2.54 mm"}},
        EditCase{"MiterLimit", {"--set", "Miter Limit=15"}, {"miter limit = 15"}},
        EditCase{"SliderEndAsShownInInches",
                 {"--set", "Unit=Inchs", "--set", "Nominal width=0.39370078"},
                 {"nominal width = 10 mm"}},
        EditCase{"SliderEndAsShownInMetres",
                 {"--set", "Unit=Meters", "--set", "Nominal width=0.01"},
                 {"nominal width = 10 mm"}},
        EditCase{"CaseAndBlanksIgnored", {"--set", " line joins =ROUNDED"},
                 {"line joins = rounded"}},
        EditCase{"ChoiceEntry", {"--set", "Color translation=As is"},
                 {"color translation = as is"}},
        EditCase{"LineEnd", {"--set", "Line End=Round"}, {"line end = round"}},
        EditCase{"Priority", {"--set", "Priority=Width"}, {"color priority = off"}},
        EditCase{"FlatPresentation", {"--presentation", "flat", "--set", "Width=100"},
                 {"drawing width = 100 mm"}},
        EditCase{"UnfoldedPresentation", {"--presentation=unfolded", "--set", "Height=99"},
                 {"drawing height = 99 mm"}},
        EditCase{"PickedByColumn", {"--press", "Border/Color Editor"}, {"pen count = 0"}},
        EditCase{"PickedByColumnInAnyCase", {"--press", "background/color editor"},
                 {"pen count = 0"}},
        EditCase{"PickedByNumber", {"--press", "Color Editor#2"}, {"pen count = 0"}},
        EditCase{"PressingAColumnToggle", {"--press", "Geometry", "--set", "Width=70"},
                 {"drawing width = 70 mm"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Accept and Cancel are pressed as a user presses them; a later step shows
// the monitor again, and a run that ends with either presses no Accept of
// its own.
TEST_F(PrintMonitorApp, AcceptAndCancelArePressedLikeAnyButton) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> files;
    std::vector<std::string> lines;  // that out starts with
  };
  // A run whose last step is one of these buttons adds no Accept. Cancel alone leaves no file,
  // Accept followed by Cancel leaves the one already written, and an edit after either button
  // makes the run press Accept at its end.
  const Case cases[] = {
      {"accept last", {"--press", "* Accept *"}, {"myFile.ps"}, {"wrote myFile.ps (PostScript, "}},
      {"accept by its short name", {"--press", "accept"}, {"myFile.ps"},
       {"wrote myFile.ps (PostScript, "}},
      {"cancel last", {"--set", "Width=100", "--press", "* Cancel *"}, {},
       {"cancelled: nothing was written"}},
      {"accept, then more edits and the run's own Accept",
       {"--press", "* Accept *", "--set", "Filename=second.ps"}, {"myFile.ps", "second.ps"},
       {"wrote myFile.ps (PostScript, ", "wrote second.ps (PostScript, "}},
      {"cancel, then more edits", {"--press", "* Cancel *", "--set", "Width=100"}, {"myFile.ps"},
       {"wrote myFile.ps (PostScript, "}},
      {"accept, then cancel", {"--press", "* Accept *", "--press", "* Cancel *"}, {"myFile.ps"},
       {"wrote myFile.ps (PostScript, "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = run(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // workFiles sorts, so the expected names have to be listed in sorted order too.
    EXPECT_EQ(workFiles(), c.files);
    std::vector<std::string> lines = linesOf(r.out);
    // The number of lines matters as much as their text: a second "wrote" line would mean that
    // Accept was pressed once too often.
    ASSERT_EQ(lines.size(), c.lines.size()) << r.out;
    // Compares only the beginning of each line, since the byte count that follows depends on the
    // drawing.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << r.out;
    // Empties the directory again, as workFiles is compared in full for every case.
    for (const std::string& file : c.files) fs::remove(work / file);
  }
}

TEST_F(PrintMonitorApp, TheStepsAfterCancelReachTheFileAndAHiddenMonitorIsListedSo) {
  // The edit comes after Cancel, and the settings have to show it.
  Result r = run({"--press", "* Cancel *", "--set", "Width=100", "--show-settings"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\ndrawing width = 100 mm\n"), std::string::npos) << r.out;

  // Accept hides the monitor and no later step shows it again, so the listing marks the window as
  // hidden. The line about the file comes first, the listing after it.
  Result listed = run({"--press", "* Accept *", "--list"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  std::vector<std::string> lines = linesOf(listed.out);
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("wrote myFile.ps (PostScript, ", 0), 0u);
  EXPECT_EQ(lines[1], "window \"PostScript Monitor\" (hidden)");
}

TEST_F(PrintMonitorApp, FileNameFieldNamesTheFileWritten) {
  Result r = run({"--format", "hpgl", "--set", "Filename=other.hpgl"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The list must hold this one name: the default myFile.hpgl may not appear as well.
  EXPECT_EQ(workFiles(), std::vector<std::string>{"other.hpgl"});
  EXPECT_EQ(r.out.rfind("wrote other.hpgl (HPGL, " +
                           std::to_string(fs::file_size(work / "other.hpgl")) + " bytes)\nplot: ", 0),
            0u) << r.out;
}

// The plot time is the pen's lengths at the speeds given, with the time of
// the lifts and pen changes: with both speeds 100 mm/s and no time for
// lifts and changes, a hundredth of a second per millimetre.
TEST_F(PrintMonitorApp, ReportsThePlotTimeAtTheSpeedsGiven) {
  // Speeds and times are passed both as two arguments and in the form with an equals sign, so both
  // spellings are covered.
  Result r = run({"--format", "hpgl", "--pen-down-speed", "100", "--pen-up-speed=100",
                  "--pen-change-time", "0", "--pen-lift-time", "0"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  // Lengths come in mm or, from a metre, in m.
  double down = 0, up = 0, seconds = 0;
  // "%2[m]" takes one or two letters m, which reads either unit; the third char is for the
  // terminating zero.
  char downUnit[3] = {}, upUnit[3] = {};
  // Four conversions have to succeed: a length and its unit for each of the two pen states.
  ASSERT_EQ(std::sscanf(lines[1].c_str(), "plot: pen down %lf %2[m], pen up %lf %2[m]", &down,
                        downUnit, &up, upUnit),
            4)
      << lines[1];
  // Brings both lengths to millimetres before they are added, as one may be printed in m and the
  // other in mm.
  if (std::string(downUnit) == "m") down *= 1000;
  if (std::string(upUnit) == "m") up *= 1000;
  std::string::size_type about = lines[1].find("about ");
  ASSERT_NE(about, std::string::npos);
  ASSERT_EQ(std::sscanf(lines[1].c_str() + about, "about %lf s", &seconds), 1) << lines[1];
  EXPECT_GT(down, 0);
  // The allowance covers the rounding of the printed figures: 0.1 s plus five percent. For 5000 mm
  // in all, 50 s are expected and 2.6 s either way are accepted.
  EXPECT_NEAR(seconds, (down + up) / 100, 0.1 + (down + up) / 100 * 0.05) << lines[1];
  EXPECT_NE(lines[1].find("at 100 mm/s down, 100 mm/s up, 0.00 s a lift and 0.00 s a pen change"),
            std::string::npos)
      << lines[1];
}

// --- errors: one message naming the fault, a non-zero status, no file --------------------

struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  // In these cases 2 goes with a command line or model that cannot be used, and 1 with an edit or
  // an output that fails.
  int status;
  // Pieces that must each occur somewhere in the message; the wording between them is left open.
  std::vector<std::string> messageParts;
};

// Shows a failing case by its name, as for EditCase.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class PrintMonitorError : public PrintMonitorApp,
                          public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PrintMonitorError, IsToldAndLeavesNoFile) {
  Result r = run(GetParam().args);
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  // Standard output stays empty on an error, so a script reading it does not take a message for a
  // result.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("print-monitor: ", 0), 0u) << r.err;
  for (const std::string& part : GetParam().messageParts)
    EXPECT_NE(r.err.find(part), std::string::npos) << "missing \"" << part << "\" in\n" << r.err;
  // Holds for the cases with a good edit before the bad one too: the first edit alone must not
  // lead to a file.
  EXPECT_TRUE(workFiles().empty()) << "a file was left behind";
}

// Some values sit just past an edge: 257 pens where 256 are allowed, 0.0101 m where the slider
// ends at 0.01, 0.5 inch where it ends at 0.39370078. Height=1e30 is finite in millimetres, so the
// field takes it and the page is refused later, against the format's 1e+06 mm. 1e300 does not fit
// in a float, and must still be told as out of range. The labels are checked for their hints too:
// close names, columns and numbers to choose from.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintMonitorError,
    ::testing::Values(
        ErrorCase{"UnknownOption", {"--bogus"}, 2, {"unknown option '--bogus'", "--help"}},
        ErrorCase{"MissingArgument", {"--output"}, 2, {"--output needs an argument", "--help"}},
        ErrorCase{"SetWithoutValue", {"--set", "Width"}, 2, {"LABEL=VALUE", "'Width'"}},
        ErrorCase{"UnknownFormat", {"--format", "dxf"}, 2,
                  {"unknown format 'dxf' (known: ps, cgm, hpgl, pdf, svg)"}},
        ErrorCase{"UnknownPresentation", {"--presentation", "sideways"}, 2, {"'sideways'"}},
        ErrorCase{"PenSpeedOfNothing", {"--format", "hpgl", "--pen-up-speed", "0"}, 2,
                  {"--pen-up-speed takes a number above 0 (mm/s), got '0'"}},
        ErrorCase{"FoldAngleBeyondHalfATurn", {"--format", "hpgl", "--fold-angle", "200"}, 2,
                  {"--fold-angle takes a number from 0 to 180 (degrees), got '200'"}},
        ErrorCase{"FoldAngleForPostScript", {"--format", "ps", "--fold-angle", "10"}, 2,
                  {"--fold-angle is a setting of HPGL output"}},
        ErrorCase{"HiddenPenOfAFraction", {"--hidden-pen", "1.5"}, 2,
                  {"--hidden-pen takes a whole number, got '1.5'"}},
        ErrorCase{"MissingModel", {"model.obj"}, 2, {"cannot read model 'model.obj': no such file"}},
        ErrorCase{"UnknownView", {"--view", "sideways"}, 2,
                  {"unknown view 'sideways' (known: front, back, left, right, top, bottom, iso)",
                   "--help"}},
        ErrorCase{"UnknownLabel", {"--set", "Bogus=1"}, 1, {"no element is labelled 'Bogus'"}},
        ErrorCase{"UnknownLabelAfterAGoodEdit", {"--set", "Width=8", "--set", "Bogus=1"}, 1,
                  {"'Bogus'"}},
        ErrorCase{"MisspelledLabelGetsCandidates", {"--set", "Widht=8"}, 1,
                  {"'Widht'", "close labels: Width"}},
        ErrorCase{"AmbiguousLabel", {"--press", "Color Editor"}, 1,
                  {"'Color Editor' matches 2 elements", "'Border/Color Editor' or 'Color Editor#1'",
                   "'Background/Color Editor' or 'Color Editor#2'"}},
        ErrorCase{"NumberBeyondMatches", {"--press", "Color Editor#3"}, 1,
                  {"only 2 elements labelled 'Color Editor' can be pressed"}},
        ErrorCase{"LabelNotInThatColumn", {"--press", "Geometry/Color Editor"}, 1,
                  {"not in 'Geometry'", "Border, Background"}},
        ErrorCase{"NoSuchColumn", {"--press", "Bordr/Color Editor"}, 1,
                  {"no column or window named 'Bordr'"}},
        ErrorCase{"ChoiceTextItDoesNotHave", {"--set", "Line Joins=Bevel"}, 1,
                  {"'Line Joins' has no entry 'Bevel'", "'None', 'Mitered', 'Mitered beveled', "
                                                        "'Triangular', 'Rounded'"}},
        ErrorCase{"ToggleText", {"--set", "Orientation=Sideways"}, 1,
                  {"'Portrait' or 'Landscape', not 'Sideways'"}},
        ErrorCase{"TextRefusedByTheMonitor", {"--set", "Width=abc"}, 1,
                  {"the monitor refused 'abc' for Width: it shows 190.000000 again"}},
        ErrorCase{"NonFiniteNumberRefused", {"--set", "Height=nan"}, 1,
                  {"refused 'nan' for Height: it shows 277.000000 again"}},
        ErrorCase{"PenCountBeyondItsRange",
                  {"--press", "Pen Description", "--set", "Pen Number=257"}, 1,
                  {"the monitor refused '257' for Pen Number, which takes a whole number from 0 to "
                   "256: it shows 0 again"}},
        ErrorCase{"PenCountBelowItsRange", {"--press", "Pen Description", "--set", "Pen Number=-1"},
                  1, {"refused '-1' for Pen Number, which takes a whole number from 0 to 256"}},
        ErrorCase{"SliderBeyondItsRange", {"--set", "Nominal width=12"}, 1,
                  {"12 is outside the range of 'Nominal width' (0 to 10)"}},
        ErrorCase{"SliderRangeFollowsTheUnit", {"--set", "Unit=Inchs", "--set", "Nominal width=0.5"},
                  1, {"outside the range of 'Nominal width' (0 to 0.39370078)"}},
        ErrorCase{"SliderValueNotANumber", {"--set", "Miter Limit=lots"}, 1,
                  {"'Miter Limit' takes a number from 0 to 20, not 'lots'"}},
        ErrorCase{"PressOnAField", {"--press", "Width"}, 1, {"'Width' is a text field", "--set"}},
        ErrorCase{"SetOnAButton", {"--set", "Pen Description=1"}, 1,
                  {"'Pen Description' is a button", "--press"}},
        ErrorCase{"SliderAHairBeyondItsEnd",
                  {"--set", "Unit=Meters", "--set", "Nominal width=0.0101"}, 1,
                  {"0.0101 is outside the range of 'Nominal width' (0 to 0.01)"}},
        ErrorCase{"SliderBeyondWhatItHolds", {"--set", "Miter Limit=1e300"}, 1,
                  {"1e300 is outside the range of 'Miter Limit' (0 to 20)"}},
        ErrorCase{"ColourSliderBeyondItsRange", {"--press", "Border/Color Editor", "--set", "R=2"},
                  1, {"2 is outside the range of 'R' (0 to 1)"}},
        ErrorCase{"PenSliderBeyondThePens",
                  {"--press", "Pen Description", "--set", "Pen Number=3", "--set",
                   "Current Pen&Color=4"},
                  1, {"4 is outside the range of 'Current Pen&Color' (1 to 3)"}},
        ErrorCase{"PenSliderTakesWholeNumbers",
                  {"--press", "Pen Description", "--set", "Pen Number=3", "--set",
                   "Current Pen&Color=1.5"},
                  1, {"'Current Pen&Color' takes a whole number from 1 to 3, not '1.5'"}},
        ErrorCase{"PageBeyondTheFormat", {"--set", "Height=1e30"}, 1,
                  {"cannot draw into 'myFile.ps'", "beyond the 1e+06 mm"}},
        // Far from the origin the page keeps its real size, and the widths
        // that lie beyond are named.
        ErrorCase{"PositionBeyondTheFormat", {"--set", "Pos X=-2147483649"}, 1,
                  {"cannot draw into 'myFile.ps': the page (190 by 297 mm, its drawing at "
                   "-2.14748e+09, 10 mm; lines up to 0.35 mm) lies beyond the 1e+06 mm"}},
        ErrorCase{"PenWidthBeyondTheFormat",
                  {"--press", "Pen Description", "--set", "Pen Number=1", "--set", "Width=1e11"},
                  1, {"; lines up to 1e+11 mm) lies beyond the 1e+06 mm"}},
        ErrorCase{"UnwritableFile", {"--output", "/nonexistent/dir/a.hpgl"}, 1,
                  {"/nonexistent/dir/a.hpgl", "No such file or directory"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintMonitorApp, UnwritableFileBesideTheWorkingDirectoryIsNotCreated) {
  // The folder "missing" does not exist, and the program may not create it just to place the file.
  fs::path target = base / "missing" / "a.hpgl";
  Result r = run({"--set", "Width=8", "--output", target.string()});
  EXPECT_EQ(r.status, 1);
  // The message has to name the full path, since that is what the user gave.
  EXPECT_NE(r.err.find(target.string()), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(base / "missing"));
  EXPECT_TRUE(workFiles().empty());
}

// --- the listing ---------------------------------------------------------------------------

TEST_F(PrintMonitorApp, ListShowsTheMonitorTopToBottomAndWritesNothing) {
  // Listing replaces the run's own Accept, hence the check for an empty directory.
  Result r = run({"--format", "hpgl", "--list"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(workFiles().empty());
  std::vector<std::string> lines = linesOf(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "window \"HPGL Monitor\"");

  // kind, name, and whether it is an item of a column (indented deeper).
  struct Row {
    std::string kind, name;
    bool item;
  };
  // The rows in window order. Items of a folded column are listed as well, and "Color Editor"
  // stands twice, once under Border and once under Background.
  const std::vector<Row> expected = {
      {"text", "Filename", false},          {"choice", "Unit", false},
      {"column", "Geometry", false},        {"text", "Width", true},
      {"text", "Height", true},             {"text", "Pos X", true},
      {"text", "Pos Y", true},              {"toggle", "Orientation", false},
      {"column", "Border", false},          {"text", "Border Width", true},
      {"button", "Color Editor", true},     {"column", "Background", false},
      {"toggle", "Background", true},       {"button", "Color Editor", true},
      {"column", "Printing Control", false}, {"slider", "Nominal width", true},
      {"choice", "Color translation", true}, {"choice", "Line End", true},
      {"choice", "Line Joins", true},       {"slider", "Miter Limit", true},
      {"button", "Pen Description", false}, {"toggle", "Priority", false},
      {"button", "* Cancel *", false},      {"button", "* Accept *", false}};
  // One more than the rows, for the window's title line.
  ASSERT_EQ(lines.size(), expected.size() + 1) << r.out;
  // Set by the first row; each later row has to begin its name at the same position.
  size_t nameColumn = std::string::npos;
  for (size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = lines[i + 1];
    std::vector<std::string> fields = fieldsOf(line);
    ASSERT_GE(fields.size(), 2u) << line;
    EXPECT_EQ(fields[0], expected[i].kind) << line;
    EXPECT_EQ(fields[1], expected[i].name) << line;
    // An indentation of four blanks marks an item of a column, two the rest. The next check makes
    // it exact, since a line with four blanks also begins with two.
    EXPECT_EQ(line.rfind(expected[i].item ? "    " : "  ", 0), 0u) << line;
    EXPECT_NE(line[expected[i].item ? 4 : 2], ' ') << line;
    // Starts looking behind the kind, so that letters within the kind cannot be taken for the
    // name.
    size_t at = line.find(expected[i].name, line.find(expected[i].kind) + expected[i].kind.size());
    if (nameColumn == std::string::npos) nameColumn = at;
    EXPECT_EQ(at, nameColumn) << "names are not aligned: " << line;
  }
  // Joins the fields after kind and name with the two blanks at which fieldsOf split them, so
  // "Millimeters  [Inchs | Millimeters | Meters]" comes back in one piece. The argument counts
  // rows as expected does: 0 is Filename, 23 "* Accept *".
  auto valueOf = [&](size_t row) {
    std::vector<std::string> fields = fieldsOf(lines[row + 1]);
    std::string value;
    for (size_t f = 2; f < fields.size(); ++f) value += (f > 2 ? "  " : "") + fields[f];
    return value;
  };
  EXPECT_EQ(valueOf(0), "\"myFile.hpgl\"");
  EXPECT_EQ(valueOf(1), "Millimeters  [Inchs | Millimeters | Meters]");
  EXPECT_EQ(valueOf(2), "folded");
  EXPECT_EQ(valueOf(3), "\"190.000000\"");
  EXPECT_EQ(valueOf(7), "Portrait  [Portrait | Landscape]");
  EXPECT_EQ(valueOf(10), "Show");
  EXPECT_EQ(valueOf(15), "0.35  (0 .. 10)");
  EXPECT_EQ(valueOf(19), "10  (0 .. 20)");
  // The button has no caption of its own, so its line ends after the name.
  EXPECT_EQ(valueOf(23), "");
}

TEST_F(PrintMonitorApp, ListAfterAUnitChangeShowsFoldedItemsInTheNewUnit) {
  Result r = run({"--set", "Unit=Inchs", "--list"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(workFiles().empty());
  EXPECT_NE(r.out.find("Width  "), std::string::npos);
  // The width of 190 mm in inches, 190 / 25.4. Geometry is still folded, so this shows that hidden
  // items are converted too. The slider's end on the next line is 10 / 25.4.
  EXPECT_NE(r.out.find("\"7.480315\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(0 .. 0.39370078)"), std::string::npos) << r.out;
}

// What was typed stays in its field, as for a user who unfolds a column and
// types: the column print-monitor opened for an edit stays open for the later
// steps, and only what the monitor refreshes (a change of unit, showing the
// monitor again after Accept) shows the action's "%f" text again.
TEST_F(PrintMonitorApp, ListShowsTheTextAsTyped) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Each inner list is a complete line, split by fieldsOf, and has to match in every field.
    std::vector<std::vector<std::string>> rows;  // fields of lines of the list
  };
  // Quoted numbers tell typed text from refreshed text: "254" is what was typed, "254.000000" what
  // the monitor wrote itself. After the change to inches the 254 mm read "10.000000". "3x" stays
  // in its field although only its 3 is a number.
  const Case cases[] = {
      {"column pressed open", {"--press", "Geometry", "--set", "Width=254"},
       {{"column", "Geometry", "unfolded"}, {"text", "Width", "\"254\""}}},
      {"column opened for the edit", {"--set", "Width=254"},
       {{"column", "Geometry", "unfolded"}, {"text", "Width", "\"254\""}}},
      {"flat", {"--presentation", "flat", "--set", "Width=254"}, {{"text", "Width", "\"254\""}}},
      {"unfolded", {"--presentation", "unfolded", "--set", "Width=254"},
       {{"text", "Width", "\"254\""}}},
      {"two edits in one column", {"--set", "Width=254", "--set", "Height=1e2"},
       {{"text", "Width", "\"254\""}, {"text", "Height", "\"1e2\""}}},
      {"edits in two columns", {"--set", "Width=254", "--set", "Border Width=2.50"},
       {{"text", "Width", "\"254\""}, {"text", "Border Width", "\"2.50\""}}},
      {"format column", {"--format", "cgm", "--set", "Version=3x"},
       {{"column", "CGM", "unfolded"}, {"text", "Version", "\"3x\""}}},
      {"a unit change refreshes", {"--set", "Width=254", "--set", "Unit=Inchs"},
       {{"text", "Width", "\"10.000000\""}}},
      {"showing again refreshes",
       {"--set", "Width=254", "--press", "* Accept *", "--set", "Height=100"},
       {{"text", "Width", "\"254.000000\""}, {"text", "Height", "\"100\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.push_back("--list");
    Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : linesOf(r.out)) rows.push_back(fieldsOf(line));
    for (const auto& row : c.rows)
      EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end())
          << "missing " << row[1] << " " << row.back() << " in\n" << r.out;
    // Only the case that presses Accept leaves this file; for the others remove finds nothing,
    // which is not an error.
    fs::remove(work / "myFile.ps");
    EXPECT_TRUE(workFiles().empty());
  }
}

// A number field that reads only the number at the start of the text keeps
// that reading and the run goes on, with a warning naming what it ignored;
// a text field of names is not taken for one.
TEST_F(PrintMonitorApp, ANumberFieldIgnoringPartOfTheTextIsWarnedOf) {
  // The second argument of each case names it in the trace, so a case needs at least two.
  const struct {
    std::vector<std::string> args;
    std::string warning;  // empty: none
    std::string setting;  // a line of --show-settings
  } cases[] = {
      {{"--set", "Width=1,5"}, "print-monitor: warning: Width reads '1,5' as 1: it ignores ',5'\n",
       "drawing width = 1 mm"},
      {{"--set", "Pos Y=12.5abc"},
       "print-monitor: warning: Pos Y reads '12.5abc' as 12.5: it ignores 'abc'\n",
       "start y = 12.5 mm"},
      {{"--set", "Width=254"}, "", "drawing width = 254 mm"},
      {{"--set", "Filename=3d.ps"}, "", "drawing width = 190 mm"},
  };
  // Reading stops at the first character that cannot belong to the number: "1,5" gives 1 because
  // of the comma, "12.5abc" gives 12.5. The run still succeeds, with the warning on the error
  // stream.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = c.args;
    args.push_back("--show-settings");
    Result r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Compares the whole error output, so a case with an empty warning fails on an unexpected one.
    // "3d.ps" begins with a digit but stands in a name field and must stay silent.
    EXPECT_EQ(r.err, c.warning);
    const std::vector<std::string> lines = linesOf(r.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.setting), lines.end()) << r.out;
    // Goes by what is there and not by a fixed name, as the last case writes 3d.ps.
    for (const std::string& name : workFiles()) fs::remove(work / name);
  }
}

// The edit after a refused one is not made; what the refusal left is listed
// and shown when that was asked for, and the message and status stay.
TEST_F(PrintMonitorApp, ARefusedEditStillListsAndShowsWhatItLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
    // The listed row after the refusal, showing the old value.
    std::vector<std::string> listRow;
    // A settings line that a later or refused edit would have changed.
    const char* setting;
  };
  // Each case has a second, valid edit behind the refused one. Its setting must keep the old
  // value, such as a height of 277 mm instead of 100, which shows that the run stopped at the
  // refusal.
  const Case cases[] = {
      {"text without a number", {"--set", "Width=abc", "--set", "Height=100"},
       "print-monitor: the monitor refused 'abc' for Width: it shows 190.000000 again\n",
       {"text", "Width", "\"190.000000\""}, "drawing height = 277 mm"},
      {"pen count out of range",
       {"--press", "Pen Description", "--set", "Pen Number=999", "--set", "Pen Number=2"},
       "print-monitor: the monitor refused '999' for Pen Number, which takes a whole number from 0 "
       "to 256: it shows 0 again\n",
       {"text", "Pen Number", "\"0\""}, "pen count = 0"},
      {"slider beyond its range", {"--set", "Nominal width=12", "--set", "Width=100"},
       "print-monitor: 12 is outside the range of 'Nominal width' (0 to 10)\n",
       {"slider", "Nominal width", "0.35", "(0 .. 10)"}, "drawing width = 190 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // Both outputs are asked for; they have to appear although the run ends with status 1.
    args.insert(args.end(), {"--list", "--show-settings"});
    Result r = run(args);
    EXPECT_EQ(r.status, 1);
    // An exact comparison: one message for the refused edit, nothing about the one skipped after
    // it.
    EXPECT_EQ(r.err, c.message);
    std::vector<std::string> lines = linesOf(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "window \"PostScript Monitor\"");
    bool listed = false;
    for (const std::string& line : lines) listed = listed || fieldsOf(line) == c.listRow;
    EXPECT_TRUE(listed) << r.out;
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.setting), lines.end()) << r.out;
    EXPECT_TRUE(workFiles().empty()) << "nothing is written after a refused edit";
  }
}

TEST_F(PrintMonitorApp, ListFollowsThePresentation) {
  Result unfolded = run({"--presentation", "unfolded", "--list"});
  ASSERT_EQ(unfolded.status, 0) << unfolded.err;
  std::vector<std::string> lines = linesOf(unfolded.out);
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(fieldsOf(lines[3]), (std::vector<std::string>{"column", "Geometry", "unfolded"}));
  EXPECT_EQ(lines[4].rfind("    text", 0), 0u) << lines[4];

  Result flat = run({"--presentation", "flat", "--list"});
  ASSERT_EQ(flat.status, 0) << flat.err;
  EXPECT_EQ(flat.out.find("column"), std::string::npos) << flat.out;
  lines = linesOf(flat.out);
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(fieldsOf(lines[3])[1], "Width");
  EXPECT_EQ(lines[3].rfind("  text", 0), 0u) << lines[3];
}

TEST_F(PrintMonitorApp, FlatPresentationPicksSameLabelsByNumber) {
  // The flat window has no columns, so "Border/" finds nothing to name; the message has to offer
  // the numbered form, which the second run then uses.
  Result byColumn = run({"--presentation", "flat", "--press", "Border/Color Editor"});
  EXPECT_EQ(byColumn.status, 1);
  EXPECT_NE(byColumn.err.find("'Color Editor#1'"), std::string::npos) << byColumn.err;
  Result byNumber = run({"--presentation", "flat", "--press", "Color Editor#1"});
  EXPECT_EQ(byNumber.status, 0) << byNumber.err;
}

// Editor windows opened by a press are searched after the monitor's window.
TEST_F(PrintMonitorApp, ReachesTheElementsOfAnOpenEditorWindow) {
  // The window's title can stand where a column name would: "Color Editor/G" means the G slider in
  // that window. With R at 1, G at 0.5 and B untouched, the border colour is 1 0.5 0.
  Result r = run({"--press", "Border/Color Editor", "--set", "R=1", "--set", "Color Editor/G=0.5",
                  "--show-settings"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = linesOf(r.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "border color = 1 0.5 0"), lines.end()) << r.out;
  // The editor was opened for the border, so the background colour may not follow it.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "background color = 0 0 0"), lines.end());

  // With a number, matches are counted over the windows in turn: "Width#1" is the drawing's width
  // in the monitor, "Width#2" the pen's. No pen was picked, so the width goes to pen 1.
  Result pens = run({"--press", "Pen Description", "--set", "Pen Number=2", "--set", "Width#2=0.5",
                     "--show-settings"});
  ASSERT_EQ(pens.status, 0) << pens.err;
  lines = linesOf(pens.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "pen 1 width = 0.5 mm"), lines.end()) << pens.out;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "drawing width = 190 mm"), lines.end());
}

TEST_F(PrintMonitorApp, ListShowsOpenEditorWindowsAfterTheMonitor) {
  Result r = run({"--format", "hpgl", "--press", "Border/Color Editor", "--list"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = linesOf(r.out);
  auto editor = std::find(lines.begin(), lines.end(), "window \"Color Editor\"");
  ASSERT_NE(editor, lines.end()) << r.out;
  EXPECT_EQ(lines.front(), "window \"HPGL Monitor\"");
  // The monitor's own lines come first: its title and 24 rows put the editor's title well past
  // position 20.
  EXPECT_GT(editor - lines.begin(), 20);
  // Makes sure that a line follows the title before it is read.
  ASSERT_NE(editor + 1, lines.end());
  EXPECT_EQ(fieldsOf(*(editor + 1))[0], "choice");
}

// --- models ------------------------------------------------------------------------------

// Model files written beside the working directory, so that only the
// program's own output lands in it.
class PrintMonitorModel : public PrintMonitorApp {
protected:
  void SetUp() override {
    // Has to run first: it creates base, under which the models folder is made.
    PrintMonitorApp::SetUp();
    models = base / "models";
    fs::create_directory(models);
  }

  // Returns the full path, ready for the command line. The stream is a temporary and closes at the
  // end of its statement, so the content is on disk before the path is handed out. Binary mode
  // keeps bytes as given.
  std::string model(const std::string& name, const std::string& content) {
    std::ofstream(models / name, std::ios::binary) << content;
    return (models / name).string();
  }

  // A glTF triangle, with a camera when withCamera, its buffer in tri.bin.
  std::string gltf(bool withCamera) {
    std::string buffer;
    // Three corners of three floats, 9 * 4 = 36 bytes, which is the byteLength named in the JSON
    // below; change one and the other has to follow.
    for (float f : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f})
      buffer.append(reinterpret_cast<const char*>(&f), sizeof f);
    // The buffer must lie in the same folder as the model, because the JSON refers to it by its
    // bare name.
    model("tri.bin", buffer);
    // Both variants end the nodes array that the text below leaves open: one adds a second node
    // with the camera and a cameras list, the other just closes the bracket.
    std::string camera = withCamera ? R"(, {"translation": [0, 0, 4], "camera": 0}],
      "cameras": [{"type": "perspective", "perspective": {"yfov": 0.7, "znear": 0.1}}])"
                                    : "]";
    // The scene lists node 1 only with a camera, since otherwise no such node exists. The two
    // variants have different file names, so one test could hold both.
    return model(withCamera ? "camera.gltf" : "plain.gltf",
                 R"({"asset": {"version": "2.0"}, "scene": 0,
      "scenes": [{"nodes": )" + std::string(withCamera ? "[0, 1]" : "[0]") + R"(}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
      "buffers": [{"byteLength": 36, "uri": "tri.bin"}],
      "bufferViews": [{"buffer": 0, "byteLength": 36}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                     "min": [0, 0, 0], "max": [1, 1, 0]}],
      "nodes": [{"mesh": 0})" + camera + "}");
  }

  fs::path models;
};

TEST_F(PrintMonitorModel, ModelOfEachFormatIsPrinted) {
  model("part.mtl", "newmtl red\nKd 1 0 0\n");
  // A binary STL is put together by hand: an 80 byte header, a 4 byte count, then 50 bytes for the
  // one facet, 134 in all.
  std::string binaryStl(80, '\0');
  const uint32_t facets = 1;
  binaryStl.append(reinterpret_cast<const char*>(&facets), 4);
  // Twelve floats: the normal 0 0 1, then the three corners.
  for (float f : {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f})
    binaryStl.append(reinterpret_cast<const char*>(&f), sizeof f);
  // The two attribute bytes that end a facet; without them the file would be shorter than its
  // count promises.
  binaryStl.append(2, '\0');
  // The material file was written first because part.obj refers to it. That model also has a line
  // element beside its face, so both kinds of primitive pass through.
  const std::string files[] = {
      model("part.obj", "mtllib part.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                        "usemtl red\nf 1 2 3 4\nl 1 3\n"),
      model("part.stl", "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n"
                        "vertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid t\n"),
      model("binary.stl", binaryStl),
      model("part.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
                        "property float y\nproperty float z\nproperty uchar red\n"
                        "property uchar green\nproperty uchar blue\nelement face 1\n"
                        "property list uchar int vertex_indices\nend_header\n"
                        "0 0 0 255 0 0\n1 0 0 0 255 0\n0 1 0 0 0 255\n3 0 1 2\n"),
      gltf(false)};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    Result r = run({"--output", "out.ps", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(fs::exists(work / "out.ps"));
    EXPECT_EQ(r.out.rfind("wrote out.ps (PostScript, ", 0), 0u) << r.out;
    // Every model writes to the same name, so an old file would hide a model that was not printed.
    fs::remove(work / "out.ps");
  }
}

// Asks the shell to look the program up; its status is 0 when the program is found.
bool installed(const char* program) {
  return runShell(std::string("command -v ") + program + " >/dev/null").status == 0;
}

// Each model file in each format, read back by the program people open it with:
// a red face must come out as red ink (Ghostscript), a plot without ignored
// commands (hp2xx), shapes in red (LibreOffice's import of the binary CGM).
TEST_F(PrintMonitorModel, EachModelInEachFormatIsReadBackByItsReader) {
  // One missing reader skips the whole test, since each file goes through all three.
  for (const char* reader : {"gs", "hp2xx", "soffice"})
    if (!installed(reader)) GTEST_SKIP() << reader << " is not installed";
  model("part.mtl", "newmtl red\nKd 1 0 0\n");
  const std::string files[] = {
      model("part.obj", "mtllib part.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                        "usemtl red\nf 1 2 3 4\n"),
      model("part.stl", "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n"
                        "vertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid t\n"),
      model("part.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
                        "property float y\nproperty float z\nproperty uchar red\n"
                        "property uchar green\nproperty uchar blue\nelement face 1\n"
                        "property list uchar int vertex_indices\nend_header\n"
                        "0 0 0 255 0 0\n1 0 0 255 0 0\n0 1 0 255 0 0\n3 0 1 2\n"),
      gltf(false)};
  // Runs parallel to files: the entries have to be kept in the same order and number.
  const bool red[] = {true, false, true, false};  // STL and glTF carry no colour here
  std::string cgmFiles;
  for (size_t i = 0; i < std::size(files); ++i) {
    // Short names without blanks, since the paths go into shell commands unquoted.
    const std::string stem = "m" + std::to_string(i);
    SCOPED_TRACE(files[i]);
    for (const char* ext : {".ps", ".hpgl", ".cgm"}) {
      // The three outputs of one model share a stem, so each reader below can find its own.
      Result r = run({"--view", "front", "--output", stem + ext, files[i]});
      ASSERT_EQ(r.status, 0) << r.err;
    }
    // Ghostscript: a picture with ink, red where the model is red.
    ShellResult gs = runShell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r20 -sOutputFile=" +
                              (work / (stem + ".ppm")).string() + " " + (work / (stem + ".ps")).string());
    ASSERT_EQ(gs.status, 0) << gs.output;
    std::ifstream ppm(work / (stem + ".ppm"), std::ios::binary);
    // P6, then width, height and depth, with '#' comment lines between.
    int header[4] = {0, 0, 0, 0};
    // field advances only when a value was read, so comment lines do not count. The stream is
    // tested as well, or a short file would keep the loop running.
    for (int field = 0; field < 4 && ppm;) {
      ppm >> std::ws;
      if (ppm.peek() == '#') {
        std::string comment;
        std::getline(ppm, comment);
      } else if (field == 0) {
        std::string magic;
        ppm >> magic;
        // The magic word is text, so it is kept as 1 or 0 to fit the int array.
        header[field++] = magic == "P6";
      } else {
        ppm >> header[field++];
      }
    }
    // Exactly one blank separates the header from the pixels. Skipping all white space here would
    // swallow pixel bytes that happen to have the value of a blank.
    ppm.get();
    const int width = header[1], height = header[2];
    std::string pixels((std::istreambuf_iterator<char>(ppm)), std::istreambuf_iterator<char>());
    // Three bytes per pixel; a wrong count would mean that the header was misread and the colours
    // below are shifted.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height * 3);
    int ink = 0, redInk = 0;
    for (size_t p = 0; p + 2 < pixels.size(); p += 3) {
      // Through unsigned char, because plain char may be signed: a white byte of 255 would then be
      // -1 and count as ink.
      auto r = static_cast<unsigned char>(pixels[p]), g = static_cast<unsigned char>(pixels[p + 1]),
           b = static_cast<unsigned char>(pixels[p + 2]);
      // Ink is whatever is clearly darker than white paper in at least one channel.
      if (r < 250 || g < 250 || b < 250) ++ink;
      // Strong red with little green and blue; the low bound of 120 also lets a darkened red pass.
      if (r > 120 && g < 40 && b < 40) ++redInk;
    }
    EXPECT_GT(ink, 20) << "the model is drawn";
    // For the models without a colour only the ink is checked.
    if (red[i]) {
      EXPECT_GT(redInk, 20) << "in its colour";
    }

    // hp2xx: a picture, no command ignored.
    ShellResult plot = runShell("hp2xx -m png -f " + (work / (stem + ".png")).string() + " " +
                                (work / (stem + ".hpgl")).string());
    // The plotter program counts the commands it did not understand; the newline keeps the 0 from
    // matching a longer figure.
    EXPECT_NE(plot.output.find("HPGL command(s) ignored: 0\n"), std::string::npos) << plot.output;
    EXPECT_TRUE(fs::exists(work / (stem + ".png")));
    // Gathered for one conversion after the loop, as starting the office program for each file
    // would be slow.
    cgmFiles += " " + (work / (stem + ".cgm")).string();
  }
  // LibreOffice, once for all the CGM files, with a profile of its own.
  ShellResult office = runShell("soffice -env:UserInstallation=file://" + (base / "profile").string() +
                                " --headless --convert-to fodp --outdir " + (base / "fodp").string() +
                                cgmFiles);
  for (size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(files[i]);
    // The converted file carries the stem of its CGM file, so m0.cgm becomes m0.fodp.
    std::ifstream in(base / "fodp" / ("m" + std::to_string(i) + ".fodp"));
    std::stringstream xml;
    xml << in.rdbuf();
    // Empty also when the file is missing, as the stream then delivers nothing; the converter's
    // own output is shown as the reason.
    ASSERT_FALSE(xml.str().empty()) << office.output;
    EXPECT_NE(xml.str().find("<draw:polygon"), std::string::npos);
    // Here the red has to be exact, #ff0000, while the Ghostscript check allows shades.
    if (red[i]) {
      EXPECT_NE(xml.str().find("#ff0000"), std::string::npos);
    }
  }
}

TEST_F(PrintMonitorModel, EveryViewIsAcceptedForAModelWithoutCamera) {
  const std::string file = gltf(false);
  for (const char* view : {"front", "back", "left", "right", "top", "bottom", "iso"}) {
    SCOPED_TRACE(view);
    Result r = run({"--view", view, "--output", "out.hpgl", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");  // no note: the view was used
    // The same name is written for each view, so the exit status above is what tells a failing
    // later view.
    EXPECT_TRUE(fs::exists(work / "out.hpgl"));
  }
}

TEST_F(PrintMonitorModel, ModelsOwnCameraWinsOverView) {
  const std::string file = gltf(true);
  // Giving a view that cannot be used is no error: the run succeeds and leaves a note on the error
  // stream.
  Result r = run({"--view", "top", "--output", "out.ps", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "print-monitor: note: " + file + " has a camera of its own; --view is ignored\n");
  // Without --view there is nothing to ignore, so the note must not appear.
  Result quiet = run({"--output", "out.ps", file});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
}

TEST_F(PrintMonitorModel, UnreadableModelIsToldWithTheReadersReason) {
  // A directory with a model's extension, so that the name alone gives no hint of the trouble.
  fs::create_directory(models / "folder.obj");
  // Each file fails for another reason: no content, bytes that are no STL, an extension without a
  // reader, and a directory.
  const struct {
    std::string file;
    const char* reason;
  } cases[] = {{model("empty.stl", ""), "the file is empty"},
               {model("garbage.stl", "\x01\x02 no model at all \xff"), "STL"},
               {model("words.unknownformat", "some words\n"), "No suitable reader"},
               {(models / "folder.obj").string(), "it is a directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Result r = run({c.file});
    // The same status as for a wrong command line, and no drawing is written in place of the
    // model.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The path is part of the expected beginning, followed by the reader's own reason, which is
    // checked separately.
    EXPECT_EQ(r.err.rfind("print-monitor: cannot read model '" + c.file + "': ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_TRUE(workFiles().empty()) << "a file was left behind";
  }
}

TEST_F(PrintMonitorApp, HelpTellsTheModelAndTheViews) {
  Result r = run({"--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Short pieces are looked for one by one, so the help may be laid out anew as long as it still
  // tells these things.
  EXPECT_NE(r.out.find("[MODEL]"), std::string::npos);
  EXPECT_NE(r.out.find("OBJ, STL, PLY, glTF"), std::string::npos);
  EXPECT_NE(r.out.find("--view SIDE"), std::string::npos);
  EXPECT_NE(r.out.find("front, back, left, right, top, bottom or iso"), std::string::npos);
  EXPECT_NE(r.out.find("camera of its own"), std::string::npos);
}

TEST_F(PrintMonitorApp, HelpTellsThatAcceptAndCancelCanBePressed) {
  Result r = run({"--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  // This help text describes what AcceptAndCancelArePressedLikeAnyButton checks by running; a
  // change of that behaviour needs both.
  EXPECT_NE(r.out.find("\"* Accept *\" writes the file and hides the monitor"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"* Cancel *\" hides it"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("does not press \"* Accept *\" again"), std::string::npos) << r.out;
}

TEST_F(PrintMonitorApp, HelpTellsTheLabelSyntax) {
  Result r = run({"--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("COLUMN/LABEL"), std::string::npos);
  EXPECT_NE(r.out.find("LABEL#N"), std::string::npos);
  EXPECT_NE(r.out.find("--set LABEL=VALUE"), std::string::npos);
  // Asking for help must not go on to print the default drawing.
  EXPECT_TRUE(workFiles().empty());
}

}  // namespace
