// dispatchItemEdit: what every item dispatcher of a monitor's dialog does with a user edit.
#pragma once

#include "items/ColumnFamily.h"
#include "toolkit/PoXtDialog.h"

// Sends an edit of an element whose ID is of the family's ID type to the
// handler of its item bit; elements with negative IDs, other ID types or no
// handler are left to the dialog's other callbacks.
void dispatchItemEdit(PoMonitorState* monitor, PoXtDialog::PoXtDialogDataCB* record,
                      const ColumnFamily& family);
