// print-monitor: edits a print monitor from the command line and writes its file, or shows it in a window.
#include <iostream>

#include "BatchError.h"
#include "BatchOptions.h"
#include "BatchRun.h"
#include "CommandLine.h"
#include "GuiRun.h"
#include "HelpText.h"
#include "RunMode.h"

int main(int argc, char** argv) {
  try {
    BatchOptions options = CommandLine::parse(argc, argv);
    if (options.help) {
      HelpText::print(std::cout);
      return 0;
    }
    if (RunMode::choose(options) == RunMode::GUI)
      return GuiRun::run(options, argv[0], std::cout, std::cerr);
    BatchRun::run(options, std::cout);
    return 0;
  } catch (const BatchError& error) {
    std::cerr << "print-monitor: " << error.what() << '\n';
    if (error.pointToHelp()) std::cerr << "Try 'print-monitor --help' for the options.\n";
    return error.getStatus();
  } catch (const std::exception& error) {
    std::cerr << "print-monitor: " << error.what() << '\n';
    return 1;
  }
}
