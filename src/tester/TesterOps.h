// What the other areas call of the command tester.
#pragma once

class QDialog;

namespace TesterOps {

// The macro editor (CommandMacroWin): the open one, or a new one created and opened. nullptr
// while the command tester does not provide it.
QDialog* commandMacroWin();

}  // namespace TesterOps
