// PoXtTriggerButtonData: a push button.
#pragma once

#include <string>

#include "toolkit/PoXtElementData.h"

class PoXtTriggerButtonData : public PoXtElementData {
public:
  PoXtTriggerButtonData(const char* label = nullptr, const char* buttonText = nullptr);

  Kind getKind() const override { return TRIGGER_BUTTON; }
  PoXtElementData* copy() const override;

  void setButtonLabel(const char* text);
  const char* getButtonLabel() const { return buttonText.c_str(); }
  // "* Accept *" and "* Cancel *" have no label: they go by their text.
  const char* getShownName() const override {
    return *getLabel() ? getLabel() : getButtonLabel();
  }

private:
  std::string buttonText;
};
