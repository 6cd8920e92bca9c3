// Nodes and an action for the scene tests: a state-setting node and an action that logs what it visits.
#pragma once

#include "scene/SoAction.h"
#include "scene/SoGroup.h"
#include "scene/SoNode.h"
#include "scene/SoState.h"
#include "scene/SoStateElement.h"

#include <memory>
#include <string>
#include <vector>

namespace scenetest {

// The traversal state's "label": the name of the last LabelNode traversed.
struct LabelElement : SoStateElement {
  explicit LabelElement(std::string text) : text(std::move(text)) {}
  std::string text;
  static int slot() {
    static const int s = SoState::registerSlot();
    return s;
  }
};

// A node with state, as transforms and materials will be.
class LabelNode : public SoNode {
public:
  explicit LabelNode(const char* name) { setName(name); }
  void doAction(SoAction* action) override {
    action->getState()->setElement(LabelElement::slot(),
                                   std::make_shared<LabelElement>(getName().getString()));
  }
  bool affectsState() const override { return true; }
};

// A plain leaf, as shapes will be.
class LeafNode : public SoNode {
public:
  explicit LeafNode(const char* name) { setName(name); }
};

class NamedGroup : public SoGroup {
public:
  explicit NamedGroup(const char* name) { setName(name); }
};

// Logs "name/code@label" for each node it visits, where label is the state's
// label when the node is reached; and counts begin/end calls.
class LoggingAction : public SoAction {
public:
  std::vector<std::string> visits;
  int begins = 0, ends = 0;

  std::string joined() const {
    std::string result;
    for (const auto& v : visits) result += (result.empty() ? "" : " ") + v;
    return result;
  }

protected:
  void beginTraversal() override { ++begins; }
  void endTraversal() override { ++ends; }
  void visitNode(SoNode* node) override {
    static const char* codes[] = {"N", "I", "B", "O"};
    auto label = static_cast<const LabelElement*>(getState()->getElement(LabelElement::slot()));
    visits.push_back(std::string(node->getName().getString()) + "/" + codes[getPathCode()] +
                     "@" + (label ? label->text : "-"));
  }
};

}  // namespace scenetest
