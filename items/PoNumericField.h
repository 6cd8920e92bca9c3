// readIntField and readFloatField: read a number typed into a text field, or put the current one back.
#pragma once

class PoXtEditTextData;

// Reads the one number at the start of the field's text (leading blanks
// skipped, trailing text ignored, as "%d" and "%f" scan). On success the number
// goes into value and the result is 1. Otherwise (no number, a number out of
// range, or for floats a non-finite one such as "nan" or "inf") value stays,
// the field shows value again ("%d" or "%f" form) and the result is 0.
// Numbers are read and shown with "." whatever the locale.
int readIntField(PoXtEditTextData* field, int& value);
int readFloatField(PoXtEditTextData* field, float& value);

// value in the "%d" and "%f" forms (six decimals), locale-independent.
void formatIntField(PoXtEditTextData* field, int value);
void formatFloatField(PoXtEditTextData* field, float value);
