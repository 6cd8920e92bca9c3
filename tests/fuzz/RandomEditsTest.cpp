// Random user edits on each monitor with the invariants checked after every event: short seeded runs, the shrinker and the checks themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include "fuzz/AcceptedFileReader.h"
#include "fuzz/RandomEditRun.h"
#include "fuzz/SequenceShrinker.h"
#include "fuzz/SettingsInvariants.h"
#include "support/TempDir.h"
#include "vectorize/SoVectorizeHPGLAction.h"

namespace {

struct RunCase {
  FuzzFormat format;
  std::uint64_t seed;
  int events;
};

void PrintTo(const RunCase& c, std::ostream* out) {
  *out << formatName(c.format) << " seed " << c.seed;
}

class RandomEdits : public testing::TestWithParam<RunCase> {};

TEST_P(RandomEdits, KeepEverySettingSoundAndEveryAcceptedFileReadable) {
  const RunCase& c = GetParam();
  TempDir dir;
  RandomEditOutcome outcome = runRandomEdits(c.format, randomEvents(c.seed, c.events), dir.path());
  if (outcome.failedAt >= 0) {
    std::string last;
    const int from = std::max(0, outcome.failedAt - 15);
    for (int i = from; i <= outcome.failedAt; ++i)
      last += "  " + std::to_string(i + 1) + ". " + outcome.steps[i] + "\n";
    ADD_FAILURE() << "after event " << outcome.failedAt + 1 << ":\n"
                  << outcome.problem << "the events before it:\n"
                  << last << "scripts/random-edits.sh --format " << formatName(c.format)
                  << " --seed " << c.seed << " --events " << c.events
                  << " shrinks it to its shortest failing sequence";
  }
  const RandomEditSession::Figures& f = outcome.figures;
  std::cout << formatName(c.format) << " seed " << c.seed << ": " << figuresText(f) << "\n";
  if (hasReader(c.format)) {
    EXPECT_GT(f.filesRead, 0) << "no Accept's file was read";
  }
}

INSTANTIATE_TEST_SUITE_P(Monitors, RandomEdits,
                         testing::Values(RunCase{FuzzFormat::PS, 1, 500},
                                         RunCase{FuzzFormat::PS, 2, 500},
                                         RunCase{FuzzFormat::CGM, 1, 500},
                                         RunCase{FuzzFormat::CGM, 2, 500},
                                         RunCase{FuzzFormat::HPGL, 1, 500},
                                         RunCase{FuzzFormat::HPGL, 2, 500}));

// A failure that needs two events in order, among many that do not matter:
// what is left is those two.
TEST(SequenceShrinker, LeavesOnlyTheEventsTheFailureNeeds) {
  std::vector<RandomEvent> events = randomEvents(7, 300);
  for (RandomEvent& e : events)
    if (e.kind == RandomEvent::RECREATE || e.kind == RandomEvent::SET_ACTION)
      e.kind = RandomEvent::EDIT;
  events[40].kind = RandomEvent::SET_ACTION;
  events[250].kind = RandomEvent::RECREATE;
  int calls = 0;
  auto fails = [&](const std::vector<RandomEvent>& candidate) {
    ++calls;
    bool seenAction = false;
    for (const RandomEvent& e : candidate) {
      if (e.kind == RandomEvent::SET_ACTION) seenAction = true;
      if (e.kind == RandomEvent::RECREATE && seenAction) return true;
    }
    return false;
  };
  std::vector<RandomEvent> shortest = shrinkSequence(events, fails);
  ASSERT_EQ(shortest.size(), 2u);
  EXPECT_EQ(shortest[0].kind, RandomEvent::SET_ACTION);
  EXPECT_EQ(shortest[1].kind, RandomEvent::RECREATE);
  EXPECT_LT(calls, 200) << "far fewer replays than events squared";
}

// The checks find what they are there to find.
TEST(RandomEditChecks, SettingsOutsideTheirKindAreFound) {
  struct Case {
    const char* name;
    void (*spoil)(SoVectorizeAction&);
  };
  const Case cases[] = {
      {"drawing height",
       [](SoVectorizeAction& a) { a.setDrawingDimensions(SbVec2f(1, HUGE_VALF)); }},
      {"nominal width", [](SoVectorizeAction& a) { a.setNominalWidth(11); }},
      {"border colour", [](SoVectorizeAction& a) { a.setBorder(1, SbColor(0, 2, 0)); }},
      {"colour priority", [](SoVectorizeAction& a) { a.setColorPriority(5); }},
      {"pen width",
       [](SoVectorizeAction& a) {
         const SbColor black(0, 0, 0);
         const float width = std::nanf("");
         a.setPenDescription(1, &black, &width);
       }},
  };
  SoVectorizeHPGLAction sound;
  EXPECT_EQ(settingsProblems(sound), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoVectorizeHPGLAction action;
    c.spoil(action);
    EXPECT_NE(settingsProblems(action).find(c.name), std::string::npos) << settingsProblems(action);
  }
}

// A plot too large for hp2xx to read in good time is left unread, also
// when its coordinates are encoded in PE, where the text shows no number
// of them (this one reaches 180 m: hp2xx fills it for minutes).
TEST(AcceptedFiles, AFarReachingPlotIsLeftUnreadEvenWhenItsCoordinatesAreEncoded) {
  if (!hasReader(FuzzFormat::HPGL)) GTEST_SKIP() << "hp2xx is not installed";
  TempDir dir;
  const std::string plot = dir.file("far.hpgl");
  std::string far = "IN;SP1;PW10,1;PE<=";
  far += "\x73\x4e\x47\xeb\x65\x4c\x54\xd4";  // an absolute move to 5784058, 2795955
  far += ";PM0;PE\xbf\x73\x45\x70\xe2\x78\x45\x70\xe2\xbf;PM2;FP;SP0;";
  std::ofstream(plot, std::ios::binary) << far;
  bool read = true;
  EXPECT_EQ(readAcceptedFile(FuzzFormat::HPGL, plot, dir.path(), read), "");
  EXPECT_FALSE(read);
}

}  // namespace
