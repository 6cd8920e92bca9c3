// PoXtEditTextData: a one-line text field.
#pragma once

#include "toolkit/PoXtElementData.h"

class PoXtEditTextData : public PoXtElementData {
public:
  // width is the field's visible width in characters.
  PoXtEditTextData(const char* label = nullptr, const char* text = nullptr, int width = 10);

  Kind getKind() const override { return EDIT_TEXT; }
  PoXtElementData* copy() const override;

  const char* getString() const { return text.c_str(); }
  void setString(const char* text);
  int getWidth() const { return width; }

private:
  std::string text;
  int width;
};
