// The value an item reads from its toggle, choice or slider: what the element shows, whatever state a view gave it.
#pragma once

class PoXtChoiceButtonData;
class PoXtRealSliderData;
class PoXtToggleButtonData;

// The toolkit keeps any state a view reports; an item takes the one the
// element shows, so that no setting is ever given a value outside its kind.

// 0 for state 0 (its first text), 1 for every other state (its second).
int shownToggleState(const PoXtToggleButtonData* toggle);

// The selected entry's index into index, and true, when it names an entry;
// false for an index past the entries or before the first, which shows none.
bool shownEntry(const PoXtChoiceButtonData* choice, int& index);

// The value, brought within the slider's range: a value beyond it is shown
// at the end.
float shownSliderValue(const PoXtRealSliderData* slider);
