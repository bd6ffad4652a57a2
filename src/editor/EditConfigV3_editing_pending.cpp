// The settings editor's per-tab editing, not built yet: every handler does nothing, and the key-down and mouse-down handlers leave the key or click to the control.
#include "editor/EditConfigV3.h"

// Gives each control event of the settings window an empty body, so that an event reaches its
// handler and ends there. No pending value, table entry, grid cell or Apply state changes through
// these bodies. A class member can have one definition in a program, so a handler that gets a real
// body in another source file has to lose its line here.
void EditConfigV3::EditConfigPanelV3_Change(TabPanel*) {}
void EditConfigV3::AntennaBandButton_Action(RadioButton*) {}
void EditConfigV3::AntEnabled_Action(CheckBox*) {}
void EditConfigV3::AntPreferred_Action(RadioButton*) {}
void EditConfigV3::ThresholdsBandButton_Action(RadioButton*) {}
void EditConfigV3::RetuneThreshold_TextChange(TextField*) {}
void EditConfigV3::BypassThreshold_LostFocus(TextField*) {}
// The result decides who deals with the key: false hands it on to the field, while true swallows
// it, as the antenna key filter does with a character that is not the field's own.
bool EditConfigV3::BypassThreshold_KeyDown(TextField*, const QString&) { return false; }
void EditConfigV3::BypassThreshold_TextChange(TextField*) {}
void EditConfigV3::StopSearchThreshold_TextChange(TextField*) {}
void EditConfigV3::NoMatchThreshold_TextChange(TextField*) {}
// The arrow handlers set no field text, so a press starts no text change reaction either.
void EditConfigV3::RetuneUD_Down(UpDownArrows*) {}
void EditConfigV3::RetuneUD_Up(UpDownArrows*) {}
void EditConfigV3::BypassUD_Down(UpDownArrows*) {}
void EditConfigV3::BypassUD_Up(UpDownArrows*) {}
void EditConfigV3::StopSearchUD_Down(UpDownArrows*) {}
void EditConfigV3::StopSearchUD_Up(UpDownArrows*) {}
void EditConfigV3::NoMatchUD_Down(UpDownArrows*) {}
void EditConfigV3::NoMatchUD_Up(UpDownArrows*) {}
void EditConfigV3::ATUModeSwitch_Action(RadioButton*) {}
void EditConfigV3::RetuneBand_Action(CheckBox*) {}
void EditConfigV3::ATUXcvrKey_Action(RadioButton*) {}
void EditConfigV3::WOL_Action(CheckBox*) {}
void EditConfigV3::DHCP_Action(CheckBox*) {}
void EditConfigV3::PortNumField_TextChange(TextField*) {}
void EditConfigV3::PortNumField_LostFocus(TextField*) {}
// With false for each key, letters and punctuation reach the port field as typed.
bool EditConfigV3::PortNumField_KeyDown(TextField*, const QString&) { return false; }
void EditConfigV3::GatewayField_TextChange(TextField*) {}
void EditConfigV3::GatewayField_LostFocus(TextField*) {}
bool EditConfigV3::GatewayField_KeyDown(TextField*, const QString&) { return false; }
void EditConfigV3::SubNetField_TextChange(TextField*) {}
void EditConfigV3::SubNetField_LostFocus(TextField*) {}
bool EditConfigV3::SubNetField_KeyDown(TextField*, const QString&) { return false; }
void EditConfigV3::IPField_TextChange(TextField*) {}
void EditConfigV3::IPField_LostFocus(TextField*) {}
bool EditConfigV3::IPField_KeyDown(TextField*, const QString&) { return false; }
void EditConfigV3::BannerLine2_TextChange(TextField*) {}
void EditConfigV3::BannerLine1_TextChange(TextField*) {}
void EditConfigV3::PF1Text_TextChange(TextArea*) {}
void EditConfigV3::PF2Text_TextChange(TextArea*) {}
void EditConfigV3::ATUSettingsPerBin_TextChange(TextField*) {}
// False leaves the caret and selection to the field's own click handling; true would mean that the
// click was dealt with here.
bool EditConfigV3::AntEnabledV3_MouseDown(TextField*, int, int) { return false; }
void EditConfigV3::AntEnabledV3_TextChange(TextField*) {}
bool EditConfigV3::AntEnabledV3_KeyDown(TextField*, const QString&) { return false; }
void EditConfigV3::AntPrefMenu_Change(PopupMenu*) {}
void EditConfigV3::AntBandButtonV3_Action(RadioButton*) {}
// Neither writes nor closes: the window stays open after a press.
void EditConfigV3::SaveButton_Action(PushButton*) {}
void EditConfigV3::CancelButton_Action(PushButton*) {}
void EditConfigV3::HelpButton_Action(PushButton*) {}
void EditConfigV3::ApplyButton_Action(PushButton*) {}
