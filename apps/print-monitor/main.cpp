// print-monitor: edits a print monitor from the command line and writes its file (batch mode).
#include <iostream>

#include "BatchError.h"
#include "BatchOptions.h"
#include "BatchRun.h"
#include "CommandLine.h"
#include "HelpText.h"

int main(int argc, char** argv) {
  try {
    BatchOptions options = CommandLine::parse(argc, argv);
    if (options.help) {
      HelpText::print(std::cout);
      return 0;
    }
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
