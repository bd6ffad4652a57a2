// The editor's control accessors: one kind-checked look-up per call, by name or by name and index, with no cache.
#include <climits>

#include "editor/EditConfigV3.h"
#include "ui/FormKit.h"

namespace {

// An index no element can bear reads as no control, as any unknown index does.
template <class K>
K* element(ControlRegistry& controls, const QString& name, int64_t index) {
  // The test must come before the cast, which would drop the high bits: 4294967296 would turn into
  // 0 and return the first element in place of null. INT_MIN itself is turned away too.
  if (index < INT_MIN + 1 || index > INT_MAX) return nullptr;
  return controls.get<K>(name, static_cast<int>(index));
}

}  // namespace

// Defines one accessor, which asks the window's registry by name at each call. The name is made
// from the method's own token, so method and look-up key cannot drift apart, but it must be spelt
// exactly as the control's record in the layout table. controls() reaches through the form, so the
// accessors need Layout to have run.
#define QLX_CONTROL(Kind, Name) \
  Kind* EditConfigV3::Name() { return controls().get<Kind>(QStringLiteral(#Name)); }
// The form for control arrays: the elements share one name and are told apart by the index, which
// goes through element for the range check.
#define QLX_CONTROL_ARRAY(Kind, Name) \
  Kind* EditConfigV3::Name(int64_t index) { return element<Kind>(controls(), QStringLiteral(#Name), index); }

// Each line defines a method the class must also declare. Kind has to agree with the kind in the
// control's record, and a name whose records carry an index needs the array form. A control added
// to the layout table gets no accessor until it has a line here.
QLX_CONTROL(TabPanel, EditConfigPanelV3)
QLX_CONTROL(GroupBox, BandAntennaGroup)
QLX_CONTROL_ARRAY(RadioButton, AntennaBandButton)
QLX_CONTROL(GroupBox, EnabledAntennaGroup)
QLX_CONTROL_ARRAY(CheckBox, AntEnabled)
QLX_CONTROL(GroupBox, PreferredAntennaGroup)
QLX_CONTROL_ARRAY(RadioButton, AntPreferred)
QLX_CONTROL(GroupBox, BandThresholdGroup)
QLX_CONTROL_ARRAY(RadioButton, ThresholdsBandButton)
QLX_CONTROL(GroupBox, ThresholdsGroup)
QLX_CONTROL(Label, RetuneLabel)
QLX_CONTROL(TextField, BypassThreshold)
QLX_CONTROL(Label, BypassLabel)
QLX_CONTROL(TextField, StopSearchThreshold)
QLX_CONTROL(Label, StopSearchLabel)
QLX_CONTROL(TextField, RetuneThreshold)
QLX_CONTROL(Label, NoMatchLabel)
QLX_CONTROL(TextField, NoMatchThreshold)
QLX_CONTROL(UpDownArrows, RetuneUD)
QLX_CONTROL(UpDownArrows, BypassUD)
QLX_CONTROL(UpDownArrows, StopSearchUD)
QLX_CONTROL(UpDownArrows, NoMatchUD)
QLX_CONTROL(GroupBox, ATUModeSwitchGroup)
QLX_CONTROL_ARRAY(RadioButton, ATUModeSwitch)
QLX_CONTROL(Label, ThresholdsLabel)
QLX_CONTROL(Label, Antennaslabel)
QLX_CONTROL(Label, HiSWRRetuneLabel)
QLX_CONTROL(GroupBox, BandRetuneGroup)
QLX_CONTROL_ARRAY(CheckBox, RetuneBand)
QLX_CONTROL(Label, ModeSwitchLabel)
QLX_CONTROL(Label, ATUKeyLabel)
QLX_CONTROL(GroupBox, ATUKeyGroup)
QLX_CONTROL_ARRAY(RadioButton, ATUXcvrKey)
QLX_CONTROL(CheckBox, WOL)
QLX_CONTROL(CheckBox, DHCP)
QLX_CONTROL(TextField, PortNumField)
QLX_CONTROL(Label, InvalidPortLabel)
QLX_CONTROL(Label, IPLabel1)
QLX_CONTROL(Label, InvalidGatewayLabel)
QLX_CONTROL(Label, InvalidMaskLabel)
QLX_CONTROL(Label, InvalidIPLabel)
QLX_CONTROL(Label, MACLabel)
QLX_CONTROL(Label, GatewayLabel)
QLX_CONTROL(Label, SubnetLabel)
QLX_CONTROL(Label, IPLabel)
QLX_CONTROL(TextField, MACField)
QLX_CONTROL(TextField, GatewayField)
QLX_CONTROL(TextField, SubNetField)
QLX_CONTROL(TextField, IPField)
QLX_CONTROL(TextField, BannerLine2)
QLX_CONTROL(TextField, BannerLine1)
QLX_CONTROL(Label, BannerLabel4)
QLX_CONTROL(Label, BannerLabel3)
QLX_CONTROL(ListBox, GridList)
QLX_CONTROL(Label, PF1Label)
QLX_CONTROL(Label, PF2Label)
QLX_CONTROL(TextArea, PF1Text)
QLX_CONTROL(TextArea, PF2Text)
QLX_CONTROL(Label, PFKeysLabel)
QLX_CONTROL(Label, ABLabel)
QLX_CONTROL(GroupBox, ATUSettingPerBinGroup)
QLX_CONTROL_ARRAY(Label, ATUSettingsPerBinLabel)
QLX_CONTROL_ARRAY(TextField, ATUSettingsPerBin)
QLX_CONTROL(GroupBox, EnabledAntNumbers)
QLX_CONTROL_ARRAY(Label, AntennaNumbers)
QLX_CONTROL_ARRAY(TextField, AntEnabledV3)
QLX_CONTROL(GroupBox, PreferredGroup)
QLX_CONTROL(PopupMenu, AntPrefMenu)
QLX_CONTROL(Label, Label1)
QLX_CONTROL(GroupBox, BandAntGroupV3)
QLX_CONTROL_ARRAY(RadioButton, AntBandButtonV3)
QLX_CONTROL(Label, LinuxAntMessage)
QLX_CONTROL(Label, LinuxGridMessage)
QLX_CONTROL(PushButton, SaveButton)
QLX_CONTROL(PushButton, CancelButton)
QLX_CONTROL(PushButton, HelpButton)
QLX_CONTROL(Label, StatusLabel)
QLX_CONTROL(PushButton, ApplyButton)
QLX_CONTROL(Timer, QueryTimer)
