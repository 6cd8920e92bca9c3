// readAcceptedFile: the file an Accept wrote, handed to its format's reader.
#pragma once

#include <filesystem>
#include <string>

#include "fuzz/FuzzMonitor.h"

// PostScript goes to Ghostscript, HP-GL/2 to hp2xx (no command may be
// ignored) and CGM, binary or clear text, to the tests' CGM decoder, which
// checks every element's structure. "" when the reader takes the file, else
// what it said; a reader still reading after two minutes is taken for hung.
// read tells whether the file was read: not when the reader is not
// installed, nor for a plot too large for hp2xx to read in good time. work
// is a folder for the reader's output.
std::string readAcceptedFile(FuzzFormat format, const std::filesystem::path& file,
                             const std::filesystem::path& work, bool& read);

// Whether the reader of format is installed.
bool hasReader(FuzzFormat format);
