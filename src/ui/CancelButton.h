// A window's cancel button: the Escape key presses it while it is enabled, and does nothing else.
#pragma once

class PushButton;

namespace ui {

// Makes button the cancel button of the window it belongs to. Escape anywhere in that window then
// presses it (raising its Action) while it is enabled and shown; while it is not, Escape does
// nothing, and never closes the window by itself.
void setCancelButton(PushButton* button);

}  // namespace ui
