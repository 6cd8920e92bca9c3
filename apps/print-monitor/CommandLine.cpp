// CommandLine: the options of print-monitor, each as "--name VALUE" or "--name=VALUE".
#include "CommandLine.h"

#include <optional>
#include <string_view>
#include <sys/stat.h>

#include "BatchError.h"
#include "FormatTable.h"
#include "NumberText.h"
#include "SettingsFile.h"
#include "window/PoPageSetup.h"

namespace {

// Walks the arguments; an option's value is the text after '=' in the same
// argument, or else the next argument.
class ArgumentReader {
public:
  ArgumentReader(int argc, const char* const* argv) : argc(argc), argv(argv) {}

  bool done() const { return next >= argc; }
  // There is no bounds check here: callers ask done() first.
  std::string_view take() { return argv[next++]; }

  // An inline value counts even when it is empty, so "--output=" gives "" and does not take the
  // next argument. Without '=', the next argument is taken whatever it looks like: in "--press
  // --list" the label is "--list".
  std::string valueOf(std::string_view option, std::string_view inlineValue, bool hasInline) {
    if (hasInline) return std::string(inlineValue);
    if (done())
      throw BatchError::usage("option " + std::string(option) + " needs an argument");
    return std::string(take());
  }

private:
  int argc;
  const char* const* argv;
  // Starts at 1 because argv[0] is the program's name.
  int next = 1;
};

BatchEdit parseSet(const std::string& argument) {
  // The first '=' ends the label, so a value may hold more of them: "Title=a=b" sets Title to
  // "a=b". "Title=" is accepted and sets an empty text, while "=x" has no label and is refused.
  std::string::size_type equals = argument.find('=');
  if (equals == std::string::npos || equals == 0)
    throw BatchError::usage("--set needs LABEL=VALUE, got '" + argument + "'");
  return {BatchEdit::SET, argument.substr(0, equals), argument.substr(equals + 1)};
}

PoPrintMonitor::Presentation parsePresentation(const std::string& name) {
  if (name == "folded") return PoPrintMonitor::FOLDED;
  if (name == "unfolded") return PoPrintMonitor::UNFOLDED;
  if (name == "flat") return PoPrintMonitor::FLAT;
  throw BatchError::usage("unknown presentation '" + name +
                                          "' (known: folded, unfolded, flat)");
}

ModelView parseView(const std::string& name) {
  static const struct {
    const char* name;
    ModelView view;
  } views[] = {{"front", ModelView::FRONT}, {"back", ModelView::BACK},
               {"left", ModelView::LEFT},   {"right", ModelView::RIGHT},
               {"top", ModelView::TOP},     {"bottom", ModelView::BOTTOM},
               {"iso", ModelView::ISO}};
  // Names match exactly, in lower case. A view added to the table must also be added to the
  // message below, which lists them by hand.
  for (const auto& entry : views)
    if (name == entry.name) return entry.view;
  throw BatchError::usage("unknown view '" + name +
                          "' (known: front, back, left, right, top, bottom, iso)");
}

// The one PAGE step of the page options, moved to stand after every step
// given so far.
PageRequest& pageStep(std::vector<BatchEdit>& edits) {
  // Starts from an empty request, or from a copy of the earlier PAGE step, so that what former
  // page options asked for is kept. With "--paper P --set A=1 --margins M" the edits become the
  // SET step, then one PAGE step holding both paper and margins.
  PageRequest page;
  for (auto edit = edits.begin(); edit != edits.end(); ++edit)
    if (edit->kind == BatchEdit::PAGE) {
      page = edit->page;
      edits.erase(edit);
      // The erase invalidates the iterator, so the loop must stop here. One match is enough, since
      // each call leaves a single PAGE step behind.
      break;
    }
  edits.push_back({BatchEdit::PAGE, "", "", page});
  // The reference points into the vector: use it before another edit is added.
  return edits.back().page;
}

// A value the page set-up reads, or a usage error in its words.
template <class Parse, class... Values>
void readPageValue(const std::string& option, const std::string& text, Parse parse,
                   Values&... values) {
  std::string reason;
  // The parser fills the values by reference. On failure the throw keeps the caller from using
  // them.
  if (!parse(text, values..., &reason)) throw BatchError::usage(option + ": " + reason);
}

// The file is where standard output goes (/dev/stdout, /dev/fd/1, the file
// the shell sent it to).
// A number of an option within [low, high] (high: none when unbounded);
// what it takes, in words, when it is not.
double numberOf(const std::string& option, const std::string& text, double low,
                std::optional<double> high, const char* unit, bool aboveLow) {
  // Text that is no number and a number out of range end in the same message. The upper limit is
  // always included; the lower one is left out when aboveLow is set. With low 0 and no high,
  // aboveLow refuses 0 and the message says "above 0"; without it 0 passes and the range reads
  // "from 0".
  std::optional<double> value = NumberText::parse(text);
  bool fits = value && (aboveLow ? *value > low : *value >= low) && (!high || *value <= *high);
  if (!fits) {
    std::string range = (aboveLow ? "above " : "from ") +
                        NumberText::format(static_cast<float>(low)) +
                        (high ? " to " + NumberText::format(static_cast<float>(*high)) : "");
    throw BatchError::usage(option + " takes a number " + range + " (" + unit + "), got '" +
                            text + "'");
  }
  return *value;
}

// Compares device and inode, which identify a file whatever name or link leads to it. When either
// lookup fails the answer is false, so a file that does not exist yet is never taken for standard
// output.
bool isStandardOutput(const std::string& fileName) {
  struct stat file, out;
  return stat(fileName.c_str(), &file) == 0 && fstat(1, &out) == 0 && file.st_dev == out.st_dev &&
         file.st_ino == out.st_ino;
}

}  // namespace

// Reads the arguments from left to right, then settles what depends on several options at once.
// Edits pile up in the order given, a repeated single-valued option such as --output replaces the
// earlier one, and a second MODEL is an error.
BatchOptions CommandLine::parse(int argc, const char* const* argv) {
  BatchOptions options;
  ArgumentReader args(argc, argv);
  bool optionsEnded = false;
  while (!args.done()) {
    std::string_view argument = args.take();
    // Only a leading "--" makes an option: "-" and "-x" are taken as the MODEL. After a bare "--"
    // everything is, which allows a model whose name starts with two dashes.
    if (optionsEnded || argument.size() < 2 || argument.substr(0, 2) != "--") {
      if (options.model)
        throw BatchError::usage("only one MODEL can be given, got '" +
                                                *options.model + "' and '" +
                                                std::string(argument) + "'");
      options.model = std::string(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    std::string_view name = argument;
    std::string_view inlineValue;
    bool hasInline = false;
    // Splits at the first '=' only, so "--set=Title=a" gives the name "--set" and the value
    // "Title=a", which parseSet splits again.
    if (std::string_view::size_type equals = argument.find('='); equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      inlineValue = argument.substr(equals + 1);
      hasInline = true;
    }
    // For options that are switches: "--list=yes" is refused rather than having its value ignored.
    auto flag = [&](bool& target) {
      if (hasInline)
        throw BatchError::usage("option " + std::string(name) + " takes no argument");
      target = true;
    };

    if (name == "--format") {
      options.format = args.valueOf(name, inlineValue, hasInline);
      // Checked at once, so a wrong name is reported even when a later --format would replace it.
      if (!FormatTable::find(options.format))
        throw BatchError::usage("unknown format '" + options.format +
                                                "' (known: " + FormatTable::knownNames() + ")");
    } else if (name == "--set") {
      options.edits.push_back(parseSet(args.valueOf(name, inlineValue, hasInline)));
    } else if (name == "--press") {
      std::string label = args.valueOf(name, inlineValue, hasInline);
      if (label.empty()) throw BatchError::usage("--press needs a LABEL");
      options.edits.push_back({BatchEdit::PRESS, label, ""});
    } else if (name == "--output") {
      options.output = args.valueOf(name, inlineValue, hasInline);
      if (options.output->empty()) throw BatchError::usage("--output needs a FILE");
      // "-" is the standard output, by the name the system gives it.
      options.toStandardOutput = *options.output == "-";
      if (options.toStandardOutput) options.output = "/dev/stdout";
    } else if (name == "--presentation") {
      options.presentation = parsePresentation(args.valueOf(name, inlineValue, hasInline));
    } else if (name == "--view") {
      options.view = parseView(args.valueOf(name, inlineValue, hasInline));
    } else if (name == "--paper") {
      std::string text = args.valueOf(name, inlineValue, hasInline);
      double width = 0, height = 0;
      readPageValue("--paper", text, PoPageSetup::parsePaper, width, height);
      pageStep(options.edits).paper = std::make_pair(width, height);
    } else if (name == "--margins") {
      std::string text = args.valueOf(name, inlineValue, hasInline);
      double x = 0, y = 0;
      readPageValue("--margins", text, PoPageSetup::parseMargins, x, y);
      pageStep(options.edits).margins = std::make_pair(x, y);
    } else if (name == "--fit") {
      PageRequest& page = pageStep(options.edits);
      flag(page.fit);
      // The PAGE step carries the scale of an earlier option, so the conflict is found here when
      // --scale came first, and in the --scale branch when --fit did.
      if (page.scale) throw BatchError::usage("--fit and --scale cannot be given together");
    } else if (name == "--scale") {
      std::string text = args.valueOf(name, inlineValue, hasInline);
      double scale = 0;
      readPageValue("--scale", text, PoPageSetup::parseScale, scale);
      PageRequest& page = pageStep(options.edits);
      if (page.fit) throw BatchError::usage("--fit and --scale cannot be given together");
      page.scale = scale;
    } else if (name == "--model-unit") {
      std::string text = args.valueOf(name, inlineValue, hasInline);
      double unit = 0;
      readPageValue("--model-unit", text, PoPageSetup::parseUnit, unit);
      options.modelUnit = unit;
    } else if (name == "--settings") {
      std::string file = args.valueOf(name, inlineValue, hasInline);
      if (file.empty()) throw BatchError::usage("--settings needs a FILE");
      // The file is read now and its steps are added where --settings stands, so a --set given
      // after it is carried out later and can override a line of the file.
      for (BatchEdit& edit : SettingsFile::read(file)) options.edits.push_back(std::move(edit));
    } else if (name == "--save-settings") {
      options.saveSettings = args.valueOf(name, inlineValue, hasInline);
      if (options.saveSettings->empty()) throw BatchError::usage("--save-settings needs a FILE");
    } else if (name == "--fold-angle") {
      options.plot.foldAngle = static_cast<float>(numberOf(
          "--fold-angle", args.valueOf(name, inlineValue, hasInline), 0, 180, "degrees", false));
    } else if (name == "--hidden-dashed") {
      flag(options.plot.hiddenDashed);
    } else if (name == "--hidden-pen") {
      std::string text = args.valueOf(name, inlineValue, hasInline);
      double pen = numberOf("--hidden-pen", text, 1, 256, "a pen of the pen table", false);
      // The range check has already run, so the cast cannot overflow. A fraction is lost in the
      // cast and shows as a difference: 3.5 becomes 3 and is refused, 3.0 passes.
      if (pen != static_cast<int>(pen))
        throw BatchError::usage("--hidden-pen takes a whole number, got '" + text + "'");
      options.plot.hiddenPen = static_cast<int>(pen);
    } else if (name == "--pen-down-speed" || name == "--pen-up-speed") {
      // A speed of 0 is refused, whereas the two times below may be 0.
      double speed = numberOf(std::string(name), args.valueOf(name, inlineValue, hasInline), 0,
                              std::nullopt, "mm/s", true);
      (name == "--pen-down-speed" ? options.plot.speeds.down : options.plot.speeds.up) = speed;
    } else if (name == "--pen-change-time" || name == "--pen-lift-time") {
      double seconds = numberOf(std::string(name), args.valueOf(name, inlineValue, hasInline), 0,
                                std::nullopt, "seconds", false);
      HpglPlotReader::Speeds& speeds = options.plot.speeds;
      (name == "--pen-change-time" ? speeds.perChange : speeds.perLift) = seconds;
    } else if (name == "--list") {
      flag(options.list);
    } else if (name == "--show-settings") {
      flag(options.showSettings);
    } else if (name == "--help") {
      // Parsing goes on after --help, so a mistake later in the line still throws.
      flag(options.help);
    } else if (name == "--gui") {
      flag(options.gui);
    } else if (name == "--batch") {
      flag(options.batch);
    } else if (name == "--screenshot") {
      options.screenshot = args.valueOf(name, inlineValue, hasInline);
      if (options.screenshot->empty()) throw BatchError::usage("--screenshot needs a FILE");
    } else if (name == "--preview") {
      options.preview = args.valueOf(name, inlineValue, hasInline);
      if (options.preview->empty()) throw BatchError::usage("--preview needs a FILE");
    } else {
      throw BatchError::usage("unknown option '" + std::string(name) + "'");
    }
  }
  // Done after the loop so that --format and --output can come in either order. A format that was
  // given is left alone.
  if (options.format.empty()) options.format = FormatTable::forFileName(options.output);
  // Only ever raises the flag: for "-" it was set in the loop and stays set even if the lookup
  // fails.
  if (options.output && isStandardOutput(*options.output)) options.toStandardOutput = true;
  // The window takes edits from the command line, but prints no list or
  // settings: those belong to a batch run.
  if (options.gui && options.batch)
    throw BatchError::usage("--gui and --batch cannot be given together");
  if (options.screenshot && options.batch)
    throw BatchError::usage("--screenshot needs the window; it cannot be given with --batch");
  if (options.preview && options.batch)
    throw BatchError::usage("--preview draws with the window's painter; it cannot be given "
                            "with --batch");
  if (options.preview && options.screenshot)
    throw BatchError::usage("--preview and --screenshot cannot be given together");
  // A screenshot or a preview needs the window as --gui does, so each of them rules out the
  // printing options checked below.
  bool windowAsked = options.gui || options.screenshot || options.preview;
  // Names the option to blame in the messages. It means something only when windowAsked is true,
  // as "--preview" is also what is left when none was given.
  const std::string asked =
      options.gui ? "--gui" : options.screenshot ? "--screenshot" : "--preview";
  if (windowAsked && options.list)
    throw BatchError::usage("--list prints the elements in batch mode; it cannot be given with " +
                            asked);
  if (windowAsked && options.showSettings)
    throw BatchError::usage("--show-settings prints the settings in batch mode; it cannot be "
                            "given with " + asked);
  return options;
}
