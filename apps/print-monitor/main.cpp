// print-monitor: edits a print monitor from the command line and writes its file, or shows it in a window.
#include <csignal>
#include <iostream>
#include <new>

#include "BatchError.h"
#include "BatchOptions.h"
#include "BatchRun.h"
#include "CommandLine.h"
#include "GuiRun.h"
#include "HelpText.h"
#include "RunMode.h"

int main(int argc, char** argv) {
  // Past the file-size limit a write fails and says so, in any file the run
  // writes, rather than ending the run without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    BatchOptions options = CommandLine::parse(argc, argv);
    if (options.help) {
      HelpText::print(std::cout);
      return 0;
    }
    // Standard output may carry the drawing; then nothing else goes there.
    std::ostream& told = options.toStandardOutput ? std::cerr : std::cout;
    if (RunMode::choose(options) == RunMode::GUI)
      return GuiRun::run(options, argv[0], told, std::cerr);
    BatchRun::run(options, told);
    return 0;
  } catch (const BatchError& error) {
    std::cerr << "print-monitor: " << error.what() << '\n';
    if (error.pointToHelp()) std::cerr << "Try 'print-monitor --help' for the options.\n";
    return error.getStatus();
  } catch (const std::bad_alloc&) {
    std::cerr << "print-monitor: the drawing needs more memory than the machine gives the "
                 "program; nothing was written\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "print-monitor: " << error.what() << '\n';
    return 1;
  }
}
