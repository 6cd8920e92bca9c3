// SoCallbackList: adding, removing and invoking callbacks, safe against changes during a call.
#include "scene/SoCallbackList.h"

SoCallbackList::SoCallbackList() = default;

SoCallbackList::~SoCallbackList() {
  // An invocation still running in a caller holds its own references to the
  // entries; marking them removed stops it from calling any more of them.
  clearCallbacks();
}

void SoCallbackList::addCallback(SoCallbackListCB* f, void* userData) {
  if (!f) return;
  entries.push_back(std::make_shared<Entry>(Entry{f, userData}));
}

void SoCallbackList::removeCallback(SoCallbackListCB* f, void* userData) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if ((*it)->function == f && (*it)->userData == userData) {
      (*it)->removed = true;
      entries.erase(it);
      return;
    }
  }
}

void SoCallbackList::clearCallbacks() {
  for (auto& entry : entries) entry->removed = true;
  entries.clear();
}

int SoCallbackList::getNumCallbacks() const { return static_cast<int>(entries.size()); }

void SoCallbackList::invokeCallbacks(void* callbackData) {
  // Iterate over a snapshot and touch no member afterwards, so that a
  // callback may change or even delete this list.
  std::vector<std::shared_ptr<Entry>> snapshot = entries;
  for (const auto& entry : snapshot) {
    if (!entry->removed) entry->function(entry->userData, callbackData);
  }
}
