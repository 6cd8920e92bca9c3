// RecordingObserver: a dialog view for the tests that writes down what it is told, one line an event.
#pragma once

#include <string>
#include <vector>

#include "toolkit/PoXtDialog.h"

// Like a view, it stops watching when it goes, and forgets a dialog that goes first.
class RecordingObserver : public PoXtDialogObserver {
public:
  RecordingObserver() = default;
  RecordingObserver(const RecordingObserver&) = delete;
  RecordingObserver& operator=(const RecordingObserver&) = delete;
  ~RecordingObserver() override {
    if (watched) watched->removeObserver(this);
  }

  void watch(PoXtDialog* dialog) {
    watched = dialog;
    dialog->addObserver(this);
  }

  void elementsInserted(PoXtDialog*, int index, int count) override {
    add("inserted " + std::to_string(index) + " " + std::to_string(count));
  }
  void elementsRemoved(PoXtDialog*, int index, int count) override {
    add("removed " + std::to_string(index) + " " + std::to_string(count));
  }
  void elementChanged(PoXtDialog*, int index) override {
    add("changed " + std::to_string(index));
  }
  void visibilityChanged(PoXtDialog*, bool visible) override {
    add(visible ? "shown" : "hidden");
  }
  void titleChanged(PoXtDialog* dialog) override {
    add(std::string("title ") + dialog->getTitle());
  }
  void resizeRequested(PoXtDialog*) override { add("resize"); }
  void dialogDestroyed(PoXtDialog*) override {
    watched = nullptr;
    add("destroyed");
  }

  // The events since the last call.
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
  }

private:
  void add(std::string event) { events.push_back(std::move(event)); }
  std::vector<std::string> events;
  PoXtDialog* watched = nullptr;
};
