// The settings editor window "QLX3742 Configuration": eleven pages of amplifier settings in one tab panel, the command row, the query timer, the control accessors and the handlers their events are bound to.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "editor/EditorModel.h"
#include "ui/CheckBox.h"
#include "ui/Label.h"
#include "ui/RadioButton.h"
#include "ui/TextField.h"

class ControlRegistry;
struct ControlRecord;
class Form;
class GroupBox;
class ListBox;
class PopupMenu;
class PushButton;
class TabPanel;
class TextArea;
class Timer;
class UpDownArrows;

// At most one editor exists. Its construction builds the whole form (Layout, CreateControls) and
// runs no handler; opening it (instance()) runs the controls' Open handlers in building order and
// then the window's own, Event_Open. The window closes and is disposed of, so every opening
// starts afresh.
class EditConfigV3 : public QDialog, public EditorModel {
  Q_OBJECT

public:
  // The open editor, or a new one, built and opened (not shown yet).
  static EditConfigV3* instance();

  EditConfigV3();
  ~EditConfigV3() override;

  // The control table, by name and by name and index.
  ControlRegistry& controls();

  // ---- construction ----
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();
  void _CreateControls3();
  void _CreateControls4();
  void _CreateControls5();
  void _CreateControls6();

  // ---- element classes of the twelve control arrays: each is its kind plus an index. The
  // layout builds every member with the indexed constructor and then gives it its own place and
  // handlers; the parameterless one, which nothing calls, builds the array's prototype member
  // (the first the layout creates) in the open editor: its designer properties, its handlers,
  // index 0, and its name in the registry when the editor has no element 0 of that array yet. ----
  class AntennaBandButtonElement;
  class AntEnabledElement;
  class AntPreferredElement;
  class ThresholdsBandButtonElement;
  class RetuneBandElement;
  class ATUModeSwitchElement;
  class ATUXcvrKeyElement;
  class ATUSettingsPerBinLabelElement;
  class ATUSettingsPerBinElement;
  class AntennaNumbersElement;
  class AntEnabledV3Element;
  class AntBandButtonV3Element;

  // The designer properties of an array's prototype member.
  static const ControlRecord& prototypeOf(const char* arrayName);
  static void buildPrototype(Control* control, const char* arrayName);

  // ---- control accessors, in the order each name is first built; every call looks the control
  // up anew and gives nullptr for a name or index that no control bears ----
  virtual TabPanel* EditConfigPanelV3();
  virtual GroupBox* BandAntennaGroup();
  virtual RadioButton* AntennaBandButton(int64_t index);
  virtual GroupBox* EnabledAntennaGroup();
  virtual CheckBox* AntEnabled(int64_t index);
  virtual GroupBox* PreferredAntennaGroup();
  virtual RadioButton* AntPreferred(int64_t index);
  virtual GroupBox* BandThresholdGroup();
  virtual RadioButton* ThresholdsBandButton(int64_t index);
  virtual GroupBox* ThresholdsGroup();
  virtual Label* RetuneLabel();
  virtual TextField* BypassThreshold();
  virtual Label* BypassLabel();
  virtual TextField* StopSearchThreshold();
  virtual Label* StopSearchLabel();
  virtual TextField* RetuneThreshold();
  virtual Label* NoMatchLabel();
  virtual TextField* NoMatchThreshold();
  virtual UpDownArrows* RetuneUD();
  virtual UpDownArrows* BypassUD();
  virtual UpDownArrows* StopSearchUD();
  virtual UpDownArrows* NoMatchUD();
  virtual GroupBox* ATUModeSwitchGroup();
  virtual RadioButton* ATUModeSwitch(int64_t index);
  virtual Label* ThresholdsLabel();
  virtual Label* Antennaslabel();
  virtual Label* HiSWRRetuneLabel();
  virtual GroupBox* BandRetuneGroup();
  virtual CheckBox* RetuneBand(int64_t index);
  virtual Label* ModeSwitchLabel();
  virtual Label* ATUKeyLabel();
  virtual GroupBox* ATUKeyGroup();
  virtual RadioButton* ATUXcvrKey(int64_t index);
  virtual CheckBox* WOL();
  virtual CheckBox* DHCP();
  virtual TextField* PortNumField();
  virtual Label* InvalidPortLabel();
  virtual Label* IPLabel1();
  virtual Label* InvalidGatewayLabel();
  virtual Label* InvalidMaskLabel();
  virtual Label* InvalidIPLabel();
  virtual Label* MACLabel();
  virtual Label* GatewayLabel();
  virtual Label* SubnetLabel();
  virtual Label* IPLabel();
  virtual TextField* MACField();
  virtual TextField* GatewayField();
  virtual TextField* SubNetField();
  virtual TextField* IPField();
  virtual TextField* BannerLine2();
  virtual TextField* BannerLine1();
  virtual Label* BannerLabel4();
  virtual Label* BannerLabel3();
  virtual ListBox* GridList();
  virtual Label* PF1Label();
  virtual Label* PF2Label();
  virtual TextArea* PF1Text();
  virtual TextArea* PF2Text();
  virtual Label* PFKeysLabel();
  virtual Label* ABLabel();
  virtual GroupBox* ATUSettingPerBinGroup();
  virtual Label* ATUSettingsPerBinLabel(int64_t index);
  virtual TextField* ATUSettingsPerBin(int64_t index);
  virtual GroupBox* EnabledAntNumbers();
  virtual Label* AntennaNumbers(int64_t index);
  virtual TextField* AntEnabledV3(int64_t index);
  virtual GroupBox* PreferredGroup();
  virtual PopupMenu* AntPrefMenu();
  virtual Label* Label1();
  virtual GroupBox* BandAntGroupV3();
  virtual RadioButton* AntBandButtonV3(int64_t index);
  virtual Label* LinuxAntMessage();
  virtual Label* LinuxGridMessage();
  virtual PushButton* SaveButton();
  virtual PushButton* CancelButton();
  virtual PushButton* HelpButton();
  virtual Label* StatusLabel();
  virtual PushButton* ApplyButton();
  virtual Timer* QueryTimer();

  // ---- the window's own open handler ----
  void Event_Open();

  // ---- handlers bound to the controls' events; each receives the control that raised it ----
  void EditConfigPanelV3_Change(TabPanel* sender);
  void AntennaBandButton_Action(RadioButton* sender);
  void AntEnabled_Action(CheckBox* sender);
  void AntPreferred_Action(RadioButton* sender);
  void ThresholdsBandButton_Action(RadioButton* sender);
  void RetuneThreshold_TextChange(TextField* sender);
  void BypassThreshold_LostFocus(TextField* sender);
  bool BypassThreshold_KeyDown(TextField* sender, const QString& key);
  void BypassThreshold_TextChange(TextField* sender);
  void StopSearchThreshold_TextChange(TextField* sender);
  void NoMatchThreshold_TextChange(TextField* sender);
  void RetuneUD_Down(UpDownArrows* sender);
  void RetuneUD_Up(UpDownArrows* sender);
  void BypassUD_Down(UpDownArrows* sender);
  void BypassUD_Up(UpDownArrows* sender);
  void StopSearchUD_Down(UpDownArrows* sender);
  void StopSearchUD_Up(UpDownArrows* sender);
  void NoMatchUD_Down(UpDownArrows* sender);
  void NoMatchUD_Up(UpDownArrows* sender);
  void ATUModeSwitch_Action(RadioButton* sender);
  void RetuneBand_Action(CheckBox* sender);
  void ATUXcvrKey_Action(RadioButton* sender);
  void WOL_Action(CheckBox* sender);
  void DHCP_Action(CheckBox* sender);
  void PortNumField_TextChange(TextField* sender);
  void PortNumField_LostFocus(TextField* sender);
  bool PortNumField_KeyDown(TextField* sender, const QString& key);
  void GatewayField_TextChange(TextField* sender);
  void GatewayField_LostFocus(TextField* sender);
  bool GatewayField_KeyDown(TextField* sender, const QString& key);
  void SubNetField_TextChange(TextField* sender);
  void SubNetField_LostFocus(TextField* sender);
  bool SubNetField_KeyDown(TextField* sender, const QString& key);
  void IPField_TextChange(TextField* sender);
  void IPField_LostFocus(TextField* sender);
  bool IPField_KeyDown(TextField* sender, const QString& key);
  void BannerLine2_TextChange(TextField* sender);
  void BannerLine1_TextChange(TextField* sender);
  void GridList_Open(ListBox* sender);
  void PF1Text_TextChange(TextArea* sender);
  void PF2Text_TextChange(TextArea* sender);
  void ATUSettingsPerBin_Open(TextField* sender);
  void ATUSettingsPerBin_TextChange(TextField* sender);
  bool AntEnabledV3_MouseDown(TextField* sender, int x, int y);
  void AntEnabledV3_TextChange(TextField* sender);
  bool AntEnabledV3_KeyDown(TextField* sender, const QString& key);
  void AntPrefMenu_Open(PopupMenu* sender);
  void AntPrefMenu_Change(PopupMenu* sender);
  void AntBandButtonV3_Action(RadioButton* sender);
  void SaveButton_Action(PushButton* sender);
  void CancelButton_Action(PushButton* sender);
  void HelpButton_Action(PushButton* sender);
  void ApplyButton_Action(PushButton* sender);
  void QueryTimer_Action(Timer* sender);

  // The band the "ANT Enable V3" page shows: 0-10 a band, 11 all bands.
  uint8_t m_currentAntBand = 0;

  // ---- the settings model on the window (EditConfigV3_view.cpp, EditConfigV3_reading.cpp) ----
  // A close asked for while the initial read or an apply runs waits for it to end.
  void reject() override;

protected:
  void showAntennaEnable(BoxState ant1, BoxState ant2) override;
  void showAntennaPreferred(bool ant1, bool ant2, bool lastUsed) override;
  void showHiSwrRetune(const std::array<std::optional<BoxState>, 12>& boxes) override;
  void showAtuModeSwitch(int element) override;
  void showXcvrKey(int element) override;
  std::pair<QString, QString> showBanner(const QString& line1, const QString& line2) override;
  void showThreshold(int kind, const QString& text) override;
  void showNetText(Setting setting, const QString& text) override;
  void showMAC(const QString& text) override;
  void showSwitch(Setting setting, bool checked) override;
  void showPFKey(Setting setting, const QString& text) override;
  void showSettingPerBin(int band, const QString& text) override;
  void showGridCell(int row, int column, const QString& text) override;
  void showAntennasAllBands(const QStringList& cells) override;
  void showPreferredV3(const QStringList& menuRows, bool agree, const QString& common) override;
  void showReadEnded(bool tableV3) override;
  void setApplyEnabled(bool enabled) override;
  void flagEntry(Setting setting, bool flagged) override;
  void showReadIncomplete() override;
  void exchangeEnded() override;

private:
  bool m_closeWhenDone = false;
  // The status line's text when the editor is at rest: empty, or the note that the initial
  // read stopped early, which stays until the window closes.
  QString m_restingStatus;

  // ---- what the pages' handlers share (each defined beside the page it serves) ----
  // OK's and Apply's steps around the apply sequence; pressed is disabled last. False when the
  // apply wrote nothing for an invalid network entry: the "Network" page is then shown.
  bool writeFromFrame(PushButton* pressed);
  // After the frame was locked for a read or an apply: the focus to before, or when before is
  // gone (hidden, disabled or deleted) to the shown page's first control.
  void giveFocusBack(QWidget* before);
  // The focus when the window opened, given back when the initial read unlocks the frame.
  QPointer<QWidget> m_focusBeforeRead;
  TextField* thresholdField(int kind);
  void thresholdChanged(int kind);
  void thresholdStep(int kind, int tenths);
  void netTextChanged(TextField* field, const QString& refused, QString& pending);
  void addressLostFocus(TextField* field, Label* warning, QString& pending);
  void bannerChanged(TextField* field);
  // The first of the "ANT Enable" page's single-band buttons that is selected, -1 for none.
  int chosenAntennaBand();

private:
  Form* m_form = nullptr;
};

// ---- the element classes: the array's kind, built with the element's index ----

class EditConfigV3::AntennaBandButtonElement : public RadioButton {
public:
  AntennaBandButtonElement() { buildPrototype(this, "AntennaBandButton"); }
  explicit AntennaBandButtonElement(int index) { setIndex(index); }
};

class EditConfigV3::AntEnabledElement : public CheckBox {
public:
  AntEnabledElement() { buildPrototype(this, "AntEnabled"); }
  explicit AntEnabledElement(int index) { setIndex(index); }
};

class EditConfigV3::AntPreferredElement : public RadioButton {
public:
  AntPreferredElement() { buildPrototype(this, "AntPreferred"); }
  explicit AntPreferredElement(int index) { setIndex(index); }
};

class EditConfigV3::ThresholdsBandButtonElement : public RadioButton {
public:
  ThresholdsBandButtonElement() { buildPrototype(this, "ThresholdsBandButton"); }
  explicit ThresholdsBandButtonElement(int index) { setIndex(index); }
};

class EditConfigV3::RetuneBandElement : public CheckBox {
public:
  RetuneBandElement() { buildPrototype(this, "RetuneBand"); }
  explicit RetuneBandElement(int index) { setIndex(index); }
};

class EditConfigV3::ATUModeSwitchElement : public RadioButton {
public:
  ATUModeSwitchElement() { buildPrototype(this, "ATUModeSwitch"); }
  explicit ATUModeSwitchElement(int index) { setIndex(index); }
};

class EditConfigV3::ATUXcvrKeyElement : public RadioButton {
public:
  ATUXcvrKeyElement() { buildPrototype(this, "ATUXcvrKey"); }
  explicit ATUXcvrKeyElement(int index) { setIndex(index); }
};

class EditConfigV3::ATUSettingsPerBinLabelElement : public Label {
public:
  ATUSettingsPerBinLabelElement() { buildPrototype(this, "ATUSettingsPerBinLabel"); }
  explicit ATUSettingsPerBinLabelElement(int index) { setIndex(index); }
};

class EditConfigV3::ATUSettingsPerBinElement : public TextField {
public:
  ATUSettingsPerBinElement() { buildPrototype(this, "ATUSettingsPerBin"); }
  explicit ATUSettingsPerBinElement(int index) { setIndex(index); }
};

class EditConfigV3::AntennaNumbersElement : public Label {
public:
  AntennaNumbersElement() { buildPrototype(this, "AntennaNumbers"); }
  explicit AntennaNumbersElement(int index) { setIndex(index); }
};

// Routes a mouse press to its MouseDown handler first; a press the handler takes goes no further.
class EditConfigV3::AntEnabledV3Element : public TextField {
public:
  AntEnabledV3Element() { buildPrototype(this, "AntEnabledV3"); }
  explicit AntEnabledV3Element(int index) { setIndex(index); }

protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class EditConfigV3::AntBandButtonV3Element : public RadioButton {
public:
  AntBandButtonV3Element() { buildPrototype(this, "AntBandButtonV3"); }
  explicit AntBandButtonV3Element(int index) { setIndex(index); }
};
