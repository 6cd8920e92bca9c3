// FuzzMonitor: one monitor of any format, with what the random-edit runs read of it and the actions they hand it.
#pragma once

#include <memory>
#include <string>

class PoPrintMonitor;
class PoXtDialog;
class SoVectorOutput;
class SoVectorizeAction;

enum class FuzzFormat { PS, CGM, HPGL };

// "ps", "cgm" or "hpgl"; the extension of the format's files.
const char* formatName(FuzzFormat format);
// false for a name that is none of them.
bool formatFromName(const std::string& name, FuzzFormat& format);

class FuzzMonitor {
public:
  virtual ~FuzzMonitor() = default;

  virtual PoPrintMonitor* monitor() = 0;
  virtual PoXtDialog* dialog() const = 0;
  virtual SoVectorizeAction* action() const = 0;
  virtual SoVectorOutput* output() const = 0;
  virtual int unit() const = 0;
  virtual int ownsAction() const = 0;
  virtual const char* fileName() const = 0;
  // A new action of the monitor's own kind, with the defaults.
  virtual SoVectorizeAction* newAction() const = 0;
  // The format filter of PostScript and CGM monitors; nothing for HPGL.
  virtual void setFormatFilter(unsigned long shown, unsigned long hidden) = 0;
  // The settings of the format's output, as "name=value" words.
  virtual std::string outputSettings() const = 0;
  // A word on each output flag that is neither 0 nor 1; "" when all are.
  virtual std::string badOutputFlags() const = 0;
};

std::unique_ptr<FuzzMonitor> makeFuzzMonitor(FuzzFormat format);
