// The element classes of the main window's four control arrays: each is its array's kind, built with the element's index.
#pragma once

#include "app/Window1.h"
#include "ui/CheckBox.h"
#include "ui/PushButton.h"
#include "ui/RadioButton.h"

// A handler that needs the element class converts its sender with dynamic_cast; the index it
// needs is also the control's own index().
class Window1::CommandMacroButtonElement : public PushButton {
public:
  explicit CommandMacroButtonElement(int index) { setIndex(index); }
};

class Window1::OperateCBCapacitorElement : public CheckBox {
public:
  explicit OperateCBCapacitorElement(int index) { setIndex(index); }
};

class Window1::OperateCBInductorElement : public CheckBox {
public:
  explicit OperateCBInductorElement(int index) { setIndex(index); }
};

class Window1::OperateBandElement : public RadioButton {
public:
  explicit OperateBandElement(int index) { setIndex(index); }
};
