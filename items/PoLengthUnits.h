// The monitor's units of length as the action converts them, and whether a length fits once it is in millimetres.
#pragma once

// The unit values are SoVectorizeAction::DimensionUnit's: 0 inches, 1
// millimetres, 2 metres.

// 25.4 for inches, 1000 for metres, 1 for millimetres (and for any value
// outside the units, as the action takes it).
double millimetresPerUnit(int unit);

// Whether value, a length in unit, is a finite float once the action has
// converted it to the millimetres it stores: value times millimetresPerUnit,
// within what a float holds.
bool isFiniteInMillimetres(float value, int unit);
