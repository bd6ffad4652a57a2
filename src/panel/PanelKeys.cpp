// The Operate page's front-panel keys, band radios, power and TX-side boxes, indicator radios and display.
#include <iterator>

#include "link/DataIO.h"
#include "panel/Operate.h"
#include "panel/OperateWindowPart.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

// A key is named by a two-digit code: "^bpt" + code taps it, "^bph" + code holds it (the keys
// with a second function on hold have a button of their own for it).
constexpr QStringView kModeKey = u"^bpt18;";
constexpr QStringView kPF1Key = u"^bph18;";
constexpr QStringView kResetKey = u"^bpt10;";
constexpr QStringView kInfoKey = u"^bph10;";
constexpr QStringView kAntennaKey = u"^bpt01;";
constexpr QStringView kPF2Key = u"^bph01;";
constexpr QStringView kATUTuneKey = u"^bpt09;";
constexpr QStringView kATUModeKey = u"^bph09;";
constexpr QStringView kStatusKey = u"^bpt03;";
constexpr QStringView kMenuKey = u"^bpt11;";
constexpr QStringView kEditKey = u"^bph11;";
constexpr QStringView kUpKey = u"^bpt19;";
constexpr QStringView kDnKey = u"^bpt02;";
constexpr QStringView kATUStore = u"^sm;";

// The band keys by the index of their radio: 1.8, 3.5, 5, 7, 10, 14, 18, 21, 24, 28, 50 MHz, AUX.
constexpr QStringView kBandKeys[] = {u"^bpt07;", u"^bpt15;", u"^bpt23;", u"^bpt06;", u"^bpt14;", u"^bpt22;",
                                     u"^bpt05;", u"^bpt13;", u"^bpt21;", u"^bpt04;", u"^bpt12;", u"^bpt20;"};
constexpr int kBandKeyCount = int(std::size(kBandKeys));

// The power-on command goes twice; the amplifier is given this long before the next poll batch.
constexpr QStringView kPowerOn = u"^on1;^on1;";
constexpr QStringView kPowerOff = u"^on0;";
constexpr int kPowerOnSettleMs = 500;

constexpr QStringView kTXSide = u"^sit;";
constexpr QStringView kAntennaSide = u"^sia;";

constexpr int kDisplayTextSize = 14;

void send(Window1Controls* window, QStringView command) { window->DataIO1()->Write(command.toString()); }

}  // namespace

void OperateWindowPart::OperateModeButton_Action(PushButton*) {
  send(this, kModeKey);
  // The mode flips at once; the next "^OS" reply brings the amplifier's own.
  if (OperateButton()->value())
    Operate::m_currentMode = QStringLiteral("0");
  else if (OperateStandbyButton()->value())
    Operate::m_currentMode = QStringLiteral("1");
  Operate::updateControls();
}

void OperateWindowPart::OperatePF1Button_Action(PushButton*) { send(this, kPF1Key); }
void OperateWindowPart::OperateResetButton_Action(PushButton*) { send(this, kResetKey); }
void OperateWindowPart::OperateInfoButton_Action(PushButton*) { send(this, kInfoKey); }

void OperateWindowPart::OperateAntennaButton_Action(PushButton*) {
  // The antenna query is an exchange of its own; a second one never starts inside another's wait.
  if (isBusy()) return;
  send(this, kAntennaKey);
  Operate::queryAntenna();
  Operate::updateControls();
}

void OperateWindowPart::OperatePF2Button_Action(PushButton*) { send(this, kPF2Key); }
void OperateWindowPart::OperateATUTuneButton_Action(PushButton*) { send(this, kATUTuneKey); }
void OperateWindowPart::OperateATUModeButton_Action(PushButton*) { send(this, kATUModeKey); }
void OperateWindowPart::OperateStatusButton_Action(PushButton*) { send(this, kStatusKey); }
void OperateWindowPart::OperateMenuButton_Action(PushButton*) { send(this, kMenuKey); }
void OperateWindowPart::OperateEditButton_Action(PushButton*) { send(this, kEditKey); }
void OperateWindowPart::OperateUpButton_Action(PushButton*) { send(this, kUpKey); }
void OperateWindowPart::OperateDnButton_Action(PushButton*) { send(this, kDnKey); }
void OperateWindowPart::OperateStoreButton_Action(PushButton*) { send(this, kATUStore); }

void OperateWindowPart::OperateBand_Action(RadioButton* radio) {
  if (mStartup || !radio) return;
  const int band = radio->index();
  if (band < 0 || band >= kBandKeyCount) return;
  send(this, kBandKeys[band]);
  Operate::m_currentBand = band;
  OperateBand(band)->setValue(true);
}

// The box follows the amplifier's power status; only a box that disagrees with it sends. Any
// status but 0 counts as on, as the painting shows it, so a repaint never sends.
void OperateWindowPart::OperateCBPower_Action(CheckBox* box) {
  const bool on = box ? box->value() : OperateCBPower()->value();
  if (on) {
    if (Operate::m_currentPowerStatus != 0) return;
    Operate::m_currentPowerStatus = 1;
    send(this, kPowerOn);
    runEventsFor(kPowerOnSettleMs);
    m_CTS = true;  // the next batch goes without waiting for a display reply
  } else {
    if (Operate::m_currentPowerStatus == 0) return;
    Operate::m_currentPowerStatus = 0;
    send(this, kPowerOff);
  }
}

void OperateWindowPart::OperateCBTXSide_Action(CheckBox* box) {
  if (Operate::m_updatingControls) return;
  const bool txSide = box ? box->value() : OperateCBTXSide()->value();
  if (txSide && !Operate::isText(Operate::m_currentSide, u"T")) {
    Operate::m_currentSide = QStringLiteral("T");
    send(this, kTXSide);
  } else if (!txSide && !Operate::isText(Operate::m_currentSide, u"A")) {
    Operate::m_currentSide = QStringLiteral("A");
    send(this, kAntennaSide);
  }
}

// STBY and OPER are indicators: a click that disagrees with the known mode is taken back.
void OperateWindowPart::OperateStandbyButton_Action(RadioButton*) {
  if (Operate::m_currentMode == u"1") OperateButton()->setValue(true);
}

void OperateWindowPart::OperateButton_Action(RadioButton*) {
  if (Operate::m_currentMode == u"0") OperateStandbyButton()->setValue(true);
}

// BYP and IN are lamps the painting sets; a click shows only until the next repaint.
void OperateWindowPart::OperateATUBypassButton_Action(RadioButton*) {}
void OperateWindowPart::OperateATUInButton_Action(RadioButton*) {}

void OperateWindowPart::OperateDisplay_Open(TextArea* display) {
  TextArea* area = display ? display : OperateDisplay();
  area->setTextSize(kDisplayTextSize);
  area->setBold(true);
}
