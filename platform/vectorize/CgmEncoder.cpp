// CgmEncoder: the virtual destructor's home.
#include "vectorize/CgmEncoder.h"

CgmEncoder::~CgmEncoder() = default;
