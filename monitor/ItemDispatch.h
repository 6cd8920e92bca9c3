// dispatchItemEdit: what every item dispatcher of a monitor's dialog does with a user edit.
#pragma once

#include "toolkit/PoXtDialog.h"

class PoPrintMonitor;
class PoXtElementData;

// Carries an edit of the element to the monitor's action.
typedef void PoItemChangedFunc(PoPrintMonitor* monitor, PoXtElementData* element);

// Sends an edit of an element whose ID is of this ID type to the handler of
// its item bit; elements with negative IDs, other ID types or no handler are
// left to the dialog's other callbacks.
void dispatchItemEdit(PoPrintMonitor* monitor, PoXtDialog::PoXtDialogDataCB* record, int idType,
                      PoItemChangedFunc* const* changedArray, int numItems);
