// PictureOutput: the PNG file of --screenshot, written the way a drawing is (SoVectorOutput).
#pragma once

#include "vectorize/SoVectorOutput.h"

class PictureOutput : public SoVectorOutput {};
