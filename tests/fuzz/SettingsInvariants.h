// settingsProblems: what of an action's settings is not finite or lies outside its kind, after a user's edits.
#pragma once

#include <string>

class SoVectorizeAction;

// Every length, width and limit finite; every colour within 0..1; every
// enumeration one of its values and every flag 0 or 1; the pen count within
// 0..256; the nominal width within the slider's 0..10 mm and the miter
// limit within its 0..20. A user's edits can reach nothing else: the
// monitor makes no other value of them. "" when all hold, else one line per
// setting that does not.
std::string settingsProblems(const SoVectorizeAction& action);
