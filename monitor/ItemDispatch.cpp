// dispatchItemEdit: from a changed element to its item's handler by element ID.
#include "monitor/ItemDispatch.h"

#include "monitor/PoPrintMonitor.h"
#include "toolkit/menuColumn.h"

// Routes an edit by the element's ID: the type bits must equal idType, and the remaining bits
// select the slot in changedArray.
void dispatchItemEdit(PoPrintMonitor* monitor, PoXtDialog::PoXtDialogDataCB* record, int idType,
                      PoItemChangedFunc* const* changedArray, int numItems) {
  PoXtElementData* element = record->dialog->get1Value(record->index);
  if (!element) return;
  int id = element->getID();
  // Stops IDs such as CANCEL_ID (-10), whose set high bits would otherwise be read as type bits.
  if (id < 0) return;
  int k = getOffsetBit(static_cast<unsigned long>(id & ~PoPrintMonitor::ITEM_TYPE_MASK));
  if ((id & PoPrintMonitor::ITEM_TYPE_MASK) != idType) return;
  if (k < 0 || k >= numItems || !changedArray[k]) return;
  changedArray[k](monitor, element);
}
