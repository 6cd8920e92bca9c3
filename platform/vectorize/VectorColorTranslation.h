// VectorColorTranslation: how the scene's colours are changed for the paper.
#pragma once

// The values are those of SoVectorizeAction::ColorTranslationMethod, so the
// action passes its setting on unchanged. Only the scene's colours are
// translated; the page's own (background, border) and the pens' are not.
enum class VectorColorTranslation {
  ReverseOnlyBlackAndWhite = 0,  // pure black prints white and pure white black
  AsIs = 1,                      // every colour as it is
  Reverse = 2                    // every colour inverted
};
