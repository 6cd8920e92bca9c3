// dispatchItemEdit: from a changed element to its item's handler by element ID.
#include "items/ItemDispatch.h"

#include "items/ItemID.h"
#include "toolkit/PoXtElementData.h"
#include "toolkit/menuColumn.h"

// Finds the handler for an edited element from its ID alone. For example, 0x18000002 has type
// 0x18000000 and mask 0x2, so the SVG family's entry 1 runs.
void dispatchItemEdit(PoMonitorState* monitor, PoXtDialog::PoXtDialogDataCB* record,
                      const ColumnFamily& family) {
  PoXtElementData* element = record->dialog->get1Value(record->index);
  if (!element) return;
  int id = element->getID();
  if (id < 0 || PoItemID::typeOf(id) != family.idType) return;
  int k = getOffsetBit(PoItemID::maskOf(id));
  // A null entry means the item has no handler.
  if (k < 0 || k >= family.numItems || !family.changed[k]) return;
  family.changed[k](monitor, element);
}
