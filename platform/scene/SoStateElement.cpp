// SoStateElement: the virtual destructor's home.
#include "scene/SoStateElement.h"

SoStateElement::~SoStateElement() = default;
