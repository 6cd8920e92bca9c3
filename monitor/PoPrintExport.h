// PO_PRINT_EXPORT marks the classes the monitor library exports; all else stays hidden.
#pragma once

#define PO_PRINT_EXPORT __attribute__((visibility("default")))
