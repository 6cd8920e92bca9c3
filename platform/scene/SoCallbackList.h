// SoCallbackList: an ordered list of (function, user data) pairs called with one callback-data pointer.
#pragma once

#include <memory>
#include <vector>

typedef void SoCallbackListCB(void* userData, void* callbackData);

class SoCallbackList {
public:
  SoCallbackList();
  ~SoCallbackList();
  SoCallbackList(const SoCallbackList&) = delete;
  SoCallbackList& operator=(const SoCallbackList&) = delete;

  void addCallback(SoCallbackListCB* f, void* userData = nullptr);
  // Removes the first pair that matches both the function and the user data.
  void removeCallback(SoCallbackListCB* f, void* userData = nullptr);
  void clearCallbacks();
  int getNumCallbacks() const;

  // Calls every function as f(userData, callbackData) in the order added.
  // A callback may add or remove callbacks, or delete the list, while it runs:
  // a pair removed before its turn is not called, a pair added during the
  // call waits for the next one.
  void invokeCallbacks(void* callbackData);

private:
  struct Entry {
    SoCallbackListCB* function;
    void* userData;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries;
};
