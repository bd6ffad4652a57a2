// The 79 accessors: each control reached by exactly one name, or name and index; the arrays' index meanings; no control for an unknown index or a wrong kind.
#include <functional>
#include <set>

#include "EditorFixture.h"

namespace {

using editortest::Editor;

// One accessor of the editor in a form a loop can call. The index is 64 bits wide so that the test
// can pass values beyond the range of an int.
struct Accessor {
  const char* name;
  int count;  // 0 for a plain control
  std::function<QObject*(EditConfigV3*, int64_t)> get;
};

// The macros turn the accessor's own name into the text that is later compared with the control's
// object name, so the two cannot drift apart. A plain accessor ignores the index it is given.
#define PLAIN(Name) Accessor{#Name, 0, [](EditConfigV3* e, int64_t) -> QObject* { return e->Name(); }}
#define ARRAY(Name, Count) Accessor{#Name, Count, [](EditConfigV3* e, int64_t i) -> QObject* { return e->Name(i); }}

// In the order each name is first built.
const Accessor kAccessors[] = {
    PLAIN(EditConfigPanelV3), PLAIN(BandAntennaGroup), ARRAY(AntennaBandButton, 12), PLAIN(EnabledAntennaGroup),
    ARRAY(AntEnabled, 2), PLAIN(PreferredAntennaGroup), ARRAY(AntPreferred, 3), PLAIN(BandThresholdGroup),
    ARRAY(ThresholdsBandButton, 12), PLAIN(ThresholdsGroup), PLAIN(RetuneLabel), PLAIN(BypassThreshold),
    PLAIN(BypassLabel), PLAIN(StopSearchThreshold), PLAIN(StopSearchLabel), PLAIN(RetuneThreshold),
    PLAIN(NoMatchLabel), PLAIN(NoMatchThreshold), PLAIN(RetuneUD), PLAIN(BypassUD), PLAIN(StopSearchUD),
    PLAIN(NoMatchUD), PLAIN(ATUModeSwitchGroup), ARRAY(ATUModeSwitch, 2), PLAIN(ThresholdsLabel),
    PLAIN(Antennaslabel), PLAIN(HiSWRRetuneLabel), PLAIN(BandRetuneGroup), ARRAY(RetuneBand, 12),
    PLAIN(ModeSwitchLabel), PLAIN(ATUKeyLabel), PLAIN(ATUKeyGroup), ARRAY(ATUXcvrKey, 2), PLAIN(WOL), PLAIN(DHCP),
    PLAIN(PortNumField), PLAIN(InvalidPortLabel), PLAIN(IPLabel1), PLAIN(InvalidGatewayLabel), PLAIN(InvalidMaskLabel),
    PLAIN(InvalidIPLabel), PLAIN(MACLabel), PLAIN(GatewayLabel), PLAIN(SubnetLabel), PLAIN(IPLabel), PLAIN(MACField),
    PLAIN(GatewayField), PLAIN(SubNetField), PLAIN(IPField), PLAIN(BannerLine2), PLAIN(BannerLine1),
    PLAIN(BannerLabel4), PLAIN(BannerLabel3), PLAIN(GridList), PLAIN(PF1Label), PLAIN(PF2Label), PLAIN(PF1Text),
    PLAIN(PF2Text), PLAIN(PFKeysLabel), PLAIN(ABLabel), PLAIN(ATUSettingPerBinGroup),
    ARRAY(ATUSettingsPerBinLabel, 11), ARRAY(ATUSettingsPerBin, 11), PLAIN(EnabledAntNumbers),
    ARRAY(AntennaNumbers, 32), ARRAY(AntEnabledV3, 32), PLAIN(PreferredGroup), PLAIN(AntPrefMenu), PLAIN(Label1),
    PLAIN(BandAntGroupV3), ARRAY(AntBandButtonV3, 12), PLAIN(LinuxAntMessage), PLAIN(LinuxGridMessage),
    PLAIN(SaveButton), PLAIN(CancelButton), PLAIN(HelpButton), PLAIN(StatusLabel), PLAIN(ApplyButton),
    PLAIN(QueryTimer),
};

TEST_F(Editor, EveryControlIsReachedByExactlyOneAccessorCall) {
  ASSERT_EQ(std::size(kAccessors), 79u);
  std::set<QObject*> reached;
  int calls = 0;
  for (const Accessor& accessor : kAccessors) {
    SCOPED_TRACE(accessor.name);
    const int count = accessor.count == 0 ? 1 : accessor.count;
    for (int i = 0; i < count; ++i) {
      QObject* control = accessor.get(editor, i);
      ASSERT_NE(control, nullptr) << i;
      EXPECT_EQ(control->objectName(), QString::fromLatin1(accessor.name));
      // insert() reports false for a control already in the set, which catches two names, or two
      // indexes, leading to the same control.
      EXPECT_TRUE(reached.insert(control).second) << i << " reached twice";
      ++calls;
    }
    if (accessor.count > 0) {
      EXPECT_EQ(accessor.get(editor, accessor.count), nullptr) << "one past the last element";
      EXPECT_EQ(accessor.get(editor, -1), nullptr);
      // 2 to the power of 40 has only zeros in its low 32 bits, so an index cut down to an int
      // would become 0 and wrongly give the first element.
      EXPECT_EQ(accessor.get(editor, int64_t(1) << 40), nullptr);
    }
  }
  // 67 plain controls and 143 elements in the twelve arrays make 210.
  EXPECT_EQ(calls, 210);
  std::set<QObject*> all;
  for (const auto& entry : editor->controls().entries()) all.insert(entry.object);
  // The other direction: a control that is registered but has no accessor would be in the second
  // set only.
  EXPECT_EQ(reached, all);
}

TEST_F(Editor, IndexMeaningsOfTheArrays) {
  // The labels are numbered across the rows of four columns, the fields by antenna. ANT 2
  // therefore has label index 4 but field index 1, and a label's index must not be used for its
  // field.
  EXPECT_EQ(editor->AntennaNumbers(1)->text(), "ANT 9");
  EXPECT_EQ(editor->AntennaNumbers(4)->text(), "ANT 2");
  EXPECT_EQ(editor->AntennaNumbers(28)->text(), "ANT 8");
  EXPECT_EQ(editor->AntEnabledV3(1)->bounds(), QRect(351, 129, 22, 23)) << "the field of ANT 2";
  EXPECT_EQ(editor->AntEnabledV3(26)->bounds(), QRect(429, 306, 22, 23)) << "the field of ANT 27";
  EXPECT_EQ(editor->AntennaBandButton(11)->text(), "All");
  EXPECT_EQ(editor->ThresholdsBandButton(11)->text(), "All");
  EXPECT_EQ(editor->RetuneBand(11)->text(), "All");
  EXPECT_EQ(editor->AntBandButtonV3(11)->text(), "All");
  EXPECT_EQ(editor->ATUSettingsPerBin(10)->bounds(), QRect(589, 288, 32, 22)) << "50 MHz, the last band";
  EXPECT_EQ(editor->ATUSettingsPerBinLabel(10)->text(), "50:");
  // The settings per bin have no "All" element, so their last index is 10, where the band button
  // arrays go on to 11.
  EXPECT_EQ(editor->ATUSettingsPerBin(11), nullptr);
  EXPECT_EQ(editor->ATUSettingsPerBinLabel(11), nullptr);
  // The two pages select each other's button by index alone, so both arrays must list the bands in
  // the same order.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(editor->AntennaBandButton(i)->text(), editor->AntBandButtonV3(i)->text()) << i;
  EXPECT_EQ(editor->AntEnabled(1)->text(), "ANT 2");
  // The accessor hands out the array's own element class, not just a plain check box.
  EXPECT_NE(dynamic_cast<EditConfigV3::AntEnabledElement*>(editor->AntEnabled(0)), nullptr);
  EXPECT_EQ(editor->EditConfigPanelV3()->parentWidget(), editor);
  EXPECT_EQ(editor->QueryTimer()->parent(), editor);
  // The name and the caption differ here; look-ups go by the name.
  EXPECT_EQ(editor->SaveButton()->text(), "OK");
}

TEST_F(Editor, LookUpsAreKindCheckedAndUnknownNamesGiveNoControl) {
  ControlRegistry& controls = editor->controls();
  EXPECT_EQ(controls.get<Label>(QStringLiteral("BypassThreshold")), nullptr);
  // The element exists, as the next line shows; asking for it as another kind gives null rather
  // than a badly typed pointer.
  EXPECT_EQ(controls.get<CheckBox>(QStringLiteral("AntennaBandButton"), 0), nullptr);
  EXPECT_NE(controls.get<RadioButton>(QStringLiteral("AntennaBandButton"), 0), nullptr);
  // The registered name is "Antennaslabel", with a small l; likewise "SubNetField" has a capital
  // N.
  EXPECT_EQ(controls.get<Label>(QStringLiteral("AntennasLabel")), nullptr) << "names are exact";
  EXPECT_EQ(controls.get<TextField>(QStringLiteral("SubnetField")), nullptr);
  EXPECT_EQ(controls.find(QStringLiteral("AntEnabledV3")), nullptr) << "an array needs its index";
  EXPECT_EQ(controls.find(QStringLiteral("IPLabel1"), 0), nullptr) << "a plain control has no index";
}

}  // namespace
