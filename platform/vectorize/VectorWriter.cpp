// VectorWriter: the virtual destructor's home.
#include "vectorize/VectorWriter.h"

VectorWriter::~VectorWriter() = default;
