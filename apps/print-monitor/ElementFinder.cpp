// ElementFinder: the walk over the open windows and the resolution of a LABEL to one element.
#include "ElementFinder.h"

#include <algorithm>
#include <map>

#include "BatchError.h"
#include "LabelText.h"
#include "toolkit/PoXtDialog.h"
#include "toolkit/PoXtFoldToggleData.h"

namespace {

bool isEditable(PoXtElementData::Kind kind) {
  return kind != PoXtElementData::TRIGGER_BUTTON && kind != PoXtElementData::FOLD_TOGGLE;
}

bool fits(const ElementPlace& place, ElementFinder::Use use) {
  return use == ElementFinder::TO_SET ? isEditable(place.kind) : !isEditable(place.kind);
}

bool inColumnOrWindow(const ElementPlace& place, const std::string& column) {
  return (!place.column.empty() && LabelText::same(place.column, column)) ||
         LabelText::same(place.windowTitle, column);
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

void addOnce(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
    names.push_back(name);
}

// What the user typed, taken apart: [COLUMN/]LABEL[#N].
struct Request {
  std::string column;
  std::string label;
  int ordinal = 0;  // 0: none given
};

bool anyLabelled(const std::vector<ElementPlace>& places, const std::string& label) {
  return std::any_of(places.begin(), places.end(),
                     [&](const ElementPlace& p) { return LabelText::same(p.name, label); });
}

// A whole typed text that is itself a label is taken as one, so labels holding '/'
// or '#' stay reachable; otherwise "#N" and then "COLUMN/" are split off.
Request parseRequest(const std::string& typed, const std::vector<ElementPlace>& places) {
  Request request;
  std::string rest = typed;
  if (!anyLabelled(places, rest)) {
    std::string::size_type hash = rest.rfind('#');
    if (hash != std::string::npos && hash > 0 && hash + 1 < rest.size() &&
        std::all_of(rest.begin() + hash + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      std::string digits = rest.substr(hash + 1);
      request.ordinal = digits.size() > 6 ? 1000000 : std::stoi(digits);
      if (request.ordinal == 0)
        throw BatchError(BatchError::FAILED, quoted(typed) + ": matches are counted from #1");
      rest = rest.substr(0, hash);
    }
  }
  if (!anyLabelled(places, rest)) {
    // The first split whose parts name a column (or window) and a label in it.
    std::string::size_type firstSlash = rest.find('/');
    for (std::string::size_type slash = firstSlash; slash != std::string::npos;
         slash = rest.find('/', slash + 1)) {
      std::string column = rest.substr(0, slash), label = rest.substr(slash + 1);
      bool found = std::any_of(places.begin(), places.end(), [&](const ElementPlace& p) {
        return LabelText::same(p.name, label) && inColumnOrWindow(p, column);
      });
      if (found) {
        request.column = column;
        request.label = label;
        return request;
      }
    }
    if (firstSlash != std::string::npos && firstSlash > 0 && firstSlash + 1 < rest.size()) {
      request.column = rest.substr(0, firstSlash);
      request.label = rest.substr(firstSlash + 1);
      return request;
    }
  }
  request.label = rest;
  return request;
}

std::string kindName(PoXtElementData::Kind kind) {
  switch (kind) {
    case PoXtElementData::EDIT_TEXT: return "a text field";
    case PoXtElementData::INT_SLIDER:
    case PoXtElementData::REAL_SLIDER: return "a slider";
    case PoXtElementData::CHOICE_BUTTON: return "a choice";
    case PoXtElementData::TOGGLE_BUTTON: return "a toggle";
    case PoXtElementData::TRIGGER_BUTTON: return "a button";
    case PoXtElementData::FOLD_TOGGLE: return "a column header";
  }
  return "an element";
}

[[noreturn]] void failUnknown(const Request& request, const std::vector<ElementPlace>& places) {
  std::vector<std::string> close;
  std::vector<std::pair<int, std::string>> ranked;
  for (const ElementPlace& place : places)
    if (LabelText::isClose(request.label, place.name))
      ranked.emplace_back(LabelText::distance(request.label, place.name), place.name);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, name] : ranked)
    if (close.size() < 5) addOnce(close, name);
  std::string message = "no element is labelled " + quoted(request.label);
  if (!close.empty()) message += "; close labels: " + joined(close);
  throw BatchError(BatchError::FAILED, message + " (print-monitor --list shows every label)");
}

// The ways to name each of several elements of one label: COLUMN/LABEL where
// that is unique, and always LABEL#N.
std::string references(const std::string& label, const std::vector<ElementPlace>& matches) {
  std::map<std::string, int> perColumn;
  auto columnRef = [](const ElementPlace& p) {
    return (p.column.empty() ? p.windowTitle : p.column) + "/" + p.name;
  };
  for (const ElementPlace& place : matches) ++perColumn[LabelText::key(columnRef(place))];
  std::string text;
  for (size_t i = 0; i < matches.size(); ++i) {
    std::string byNumber = quoted(label + "#" + std::to_string(i + 1));
    std::string byColumn = columnRef(matches[i]);
    text += "\n  " + (perColumn[LabelText::key(byColumn)] == 1 ? quoted(byColumn) + " or " + byNumber
                                                               : byNumber);
  }
  return text;
}

[[noreturn]] void failNotInColumn(const Request& request, const std::vector<ElementPlace>& places,
                                  const std::vector<ElementPlace>& labelled,
                                  ElementFinder::Use use) {
  bool columnExists = std::any_of(places.begin(), places.end(), [&](const ElementPlace& p) {
    return inColumnOrWindow(p, request.column);
  });
  if (!columnExists) {
    std::vector<std::string> columns, windows;
    for (const ElementPlace& place : places) {
      addOnce(columns, place.column);
      addOnce(windows, place.windowTitle);
    }
    std::string message = "there is no column or window named " + quoted(request.column) +
                          " (columns: " + (columns.empty() ? "none" : joined(columns)) +
                          "; windows: " + joined(windows) + ")";
    std::vector<ElementPlace> usable;
    for (const ElementPlace& place : labelled)
      if (fits(place, use)) usable.push_back(place);
    if (usable.size() > 1)
      message += "; " + quoted(request.label) + " can be named as:" +
                 references(request.label, usable);
    throw BatchError(BatchError::FAILED, message);
  }
  std::vector<std::string> where;
  for (const ElementPlace& place : labelled)
    addOnce(where, place.column.empty() ? place.windowTitle : place.column);
  throw BatchError(BatchError::FAILED, quoted(request.label) + " is not in " +
                                           quoted(request.column) + "; it is in: " + joined(where));
}

[[noreturn]] void failWrongKind(const ElementPlace& place, ElementFinder::Use use) {
  std::string name = quoted(place.name);
  std::string hint;
  if (use == ElementFinder::TO_PRESS)
    hint = "give it a value with --set \"" + place.name + "=VALUE\"";
  else if (place.kind == PoXtElementData::FOLD_TOGGLE)
    hint = "--press \"" + place.name + "\" folds or unfolds it";
  else
    hint = "press it with --press \"" + place.name + "\"";
  throw BatchError(BatchError::FAILED, name + " is " + kindName(place.kind) + ": " + hint);
}

[[noreturn]] void failAmbiguous(const Request& request, const std::vector<ElementPlace>& matches) {
  throw BatchError(BatchError::FAILED, quoted(request.label) + " matches " +
                                           std::to_string(matches.size()) +
                                           " elements; name one of them:" +
                                           references(request.label, matches));
}

}  // namespace

ElementFinder::ElementFinder(PoXtDialog* monitorDialog) : monitorDialog(monitorDialog) {}

std::vector<PoXtDialog*> ElementFinder::getOpenWindows() const {
  std::vector<PoXtDialog*> windows{monitorDialog};
  for (PoXtDialog* dialog : PoXtDialog::getTopLevelDialogs())
    if (dialog != monitorDialog && dialog->isVisible()) windows.push_back(dialog);
  return windows;
}

void ElementFinder::walk(const WindowVisitor& onWindow, const ElementVisitor& onElement) {
  for (PoXtDialog* window : getOpenWindows()) {
    if (onWindow) onWindow(window);
    walkWindow(window, onElement);
  }
}

// A folded column holds nothing typed (folding forgot its items), so it is
// looked into by opening it and folding it again: its items come back as the
// action's settings, as they would for a user. An open column is never
// pressed, which would replace what was typed into it; its items are the
// elements after its toggle, as many as the column holds.
void ElementFinder::walkWindow(PoXtDialog* window, const ElementVisitor& onElement) {
  ElementPlace place;
  place.dialog = window;
  place.windowTitle = window->getTitle();
  auto visit = [&](int index) {
    const PoXtElementData* element = window->get1Value(index);
    place.name = LabelText::displayName(*element);
    place.kind = element->getKind();
    place.id = element->getID();
    place.index = index;
    onElement(place, *element);
  };

  int index = 0;
  while (index < window->getNum()) {
    place.column.clear();
    place.toggleKey = 0;
    place.offset = 0;
    const PoXtElementData* element = window->get1Value(index);
    if (element->getKind() != PoXtElementData::FOLD_TOGGLE) {
      visit(index++);
      continue;
    }
    visit(index);
    const auto* toggle = static_cast<const PoXtFoldToggleData*>(window->get1Value(index));
    const unsigned long key = window->getElementKey(index);
    place.column = toggle->getLabel();
    const bool folded = !toggle->isUnfolded();
    int items = 0;
    if (folded) {
      int before = window->getNum();
      window->valueChangedByUser(index);
      items = window->getNum() - before;
      columnSizes[{window, key}] = items;
      place.toggleKey = key;
    } else {
      items = openColumnSize(window, index);
    }
    for (int k = 0; k < items; ++k) {
      place.offset = k;
      visit(index + 1 + k);
    }
    if (folded) {
      window->valueChangedByUser(index);
      index += 1;
    } else {
      index += 1 + items;
    }
  }
}

// A column's size is the number of items it brings in when it is opened,
// which no filter or presentation changes during a run. A column first met
// open (a presentation that unfolds, or a toggle pressed before any look) is
// measured by shutting and opening it: at its first sight print-monitor has
// typed nothing into it, so the items come back as they were.
int ElementFinder::openColumnSize(PoXtDialog* window, int toggleIndex) {
  const std::pair<PoXtDialog*, unsigned long> column{window, window->getElementKey(toggleIndex)};
  auto known = columnSizes.find(column);
  if (known != columnSizes.end()) return known->second;
  int before = window->getNum();
  window->valueChangedByUser(toggleIndex);
  int items = before - window->getNum();
  window->valueChangedByUser(toggleIndex);
  columnSizes[column] = items;
  return items;
}

ElementPlace ElementFinder::find(const std::string& typed, Use use, bool monitorWindowOnly) {
  std::vector<ElementPlace> places;
  walk(nullptr, [&](const ElementPlace& place, const PoXtElementData&) {
    if (!monitorWindowOnly || place.dialog == monitorDialog) places.push_back(place);
  });

  Request request = parseRequest(LabelText::trim(typed), places);
  std::vector<ElementPlace> labelled;
  for (const ElementPlace& place : places)
    if (LabelText::same(place.name, request.label)) labelled.push_back(place);
  if (labelled.empty()) failUnknown(request, places);

  std::vector<ElementPlace> matches;
  for (const ElementPlace& place : labelled)
    if (request.column.empty() || inColumnOrWindow(place, request.column)) matches.push_back(place);
  if (matches.empty()) failNotInColumn(request, places, labelled, use);

  std::vector<ElementPlace> usable;
  for (const ElementPlace& place : matches)
    if (fits(place, use)) usable.push_back(place);
  if (usable.empty()) failWrongKind(matches.front(), use);

  if (request.ordinal > 0) {
    if (request.ordinal > static_cast<int>(usable.size()))
      throw BatchError(BatchError::FAILED,
                       quoted(typed) + " asks for match " + std::to_string(request.ordinal) +
                           ", but only " + std::to_string(usable.size()) +
                           (usable.size() == 1 ? " element" : " elements") + " labelled " +
                           quoted(request.label) +
                           (use == TO_SET ? " can be set" : " can be pressed"));
    return usable[request.ordinal - 1];
  }
  // A window opened on top of the monitor's has the user's attention: a
  // label in several windows names the element of the newest of them.
  if (request.column.empty()) {
    PoXtDialog* newest = usable.back().dialog;
    std::erase_if(usable, [&](const ElementPlace& place) { return place.dialog != newest; });
  }
  if (usable.size() > 1) failAmbiguous(request, usable);
  return usable.front();
}
