// Page switching and the groups of main-window controls switched together: the Operate page's controls, those that need a working amplifier, and the advanced items.
#include <QSignalBlocker>
#include <QTabBar>

#include "app/Window1.h"
#include "core/Globals.h"
#include "link/DataIO.h"
#include "link/Exchange.h"
#include "link/LinkState.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

constexpr int kMacroButtons = 16;

// A poll pass that does not end is waited for this many times this long, then left alone.
constexpr int kPollPassWaits = 100;
constexpr int kPollPassWaitMs = 10;
// Replies to the last poll pass still reach the front panel during this time; then the link is flushed.
constexpr int kOperateDrainMs = 250;

// The handshake of Write: this many ";" probes, each answered within this many ticks.
constexpr int kHandshakeTries = 4;
constexpr int kHandshakeTicks = 6;
constexpr int kHandshakePollMs = 1;

}  // namespace

void Window1::TabPanel1_Change(TabPanel* sender) {
  const int page = sender->value();
  // An operation that waits for the amplifier holds the link: the page it runs on stays.
  if (isBusy()) {
    if (page != Globals::m_TabPanel) sender->setValue(int(Globals::m_TabPanel));
    return;
  }
  const bool mainFirmware = Globals::firmwareStateIs("Main");
  const bool reachable = mainFirmware || Globals::firmwareStateIs("Bootloader");
  {
    // No second page change may start while this one waits.
    QTabBar* tabs = sender->tabBar();
    const bool tabsEnabled = tabs->isEnabled();
    tabs->setEnabled(false);
    stopPolling();
    if (Globals::m_TabPanel == Globals::kOperatePage && page == Globals::kTesterPage) {
      runEventsFor(kOperateDrainMs);
      DataIO1()->Flush();
    }
    tabs->setEnabled(tabsEnabled);
  }
  Globals::m_TabPanel = page;
  switch (page) {
    case Globals::kFirmwarePage:
      SendQLX3742Button()->setEnabled(reachable);
      StatusField()->setFocus();
      break;
    case Globals::kOperatePage: {
      const bool wasStartup = mStartup;
      mStartup = true;
      EnableControls(mainFirmware);
      if (Globals::firmwareStateIs("Bootloader")) {
        DataIO1()->Write(QStringLiteral("I;"));
        DataIO1()->XmitWait();
        // Only the boot loader listens: clearing the mark must not send the power command.
        const QSignalBlocker quiet(OperateCBPower());
        OperateCBPower()->setValue(false);
      }
      m_CTS = true;
      OperatePollTimer()->setMode(Timer::ModeMultiple);
      mStartup = wasStartup;
      break;
    }
    case Globals::kConfigurationPage:
      for (QWidget* button : std::initializer_list<QWidget*>{EditConfigButton(), SaveConfig(), RestoreConfig(),
                                                              DisplayFaultTable(), ATUMemoryEraseButton(),
                                                              ResetConfigButton(), SetDateTimeButton()})
        button->setEnabled(mainFirmware);
      break;
    case Globals::kTesterPage:
      for (int i = 0; i < kMacroButtons; ++i) CommandMacroButton(i)->setEnabled(reachable);
      TesterField()->setEnabled(reachable);
      ClearButton()->setEnabled(reachable);
      if (reachable) TesterField()->setFocus();
      break;
    default:
      break;
  }
}

void Window1::stopPolling() {
  OperatePollTimer()->setMode(Timer::ModeOff);
  for (int wait = 0; m_threadRunning && wait < kPollPassWaits; ++wait) runEventsFor(kPollPassWaitMs);
}

void Window1::Write(const QString& command) {
  DataIO* link = DataIO1();
  ExchangeRule handshake;
  handshake.mode = ExchangeRule::Mode::Gather;
  handshake.end = ExchangeRule::End::AnySemicolon;
  handshake.flushFirst = false;
  handshake.runEvents = false;
  handshake.pollMs = kHandshakePollMs;
  handshake.maxTicks = kHandshakeTicks;
  for (int attempt = 0; attempt < kHandshakeTries; ++attempt)
    if (exchange(*link, QStringLiteral(";"), handshake).complete) break;
  link->Write(command);
}

void Window1::EnableControls(bool enable) {
  QWidget* const controls[] = {
      OperateDisplay(), OperateATUTuneButton(), OperateATUModeButton(), OperateStoreButton(),
      OperateAntennaButton(), OperateStatusButton(), OperateMenuButton(), OperateEditButton(),
      OperateUpButton(), OperateDnButton(), OperateResetButton(), OperateInfoButton(),
      OperateModeButton(), OperatePF1Button(), OperatePF2Button(), OperateATUInButton(),
      OperateATUBypassButton(), OperateFaultButton(), OperateOvrButton(), OperateButton(),
      OperateStandbyButton(), OperateCBTXSide(), OperateForwardPower(), OperateReflectedPower(),
      OperateInputPower(), OperateDissPower(), OperateEfficiency(), OperateSWR(),
      OperateBypassSWR(), OperatePAVoltage(), OperatePACurrent(), OperateTemperature(),
      OperateFrequency(), OperateBandGroup(), OperateATUGroup(), OperateCapacitanceGroup(),
      OperateInductanceGroup()};
  for (QWidget* control : controls) control->setEnabled(enable);
  // The amplifier's power is switched over the serial line only.
  OperateCBPower()->setEnabled(enable && !Globals::m_Networked);
}

void Window1::UIElementsEnable(bool enable) {
  QWidget* const controls[] = {SendQLX3742Button(), OperatePAVoltage(), OperatePACurrent(), OperateTemperature(),
                               OperateBandGroup(), OperateInputPower(), OperateSWR(), SaveConfig(),
                               RestoreConfig(), DisplayFaultTable(), TesterField(), ClearButton()};
  for (QWidget* control : controls) control->setEnabled(enable);
  for (int i = 0; i < kMacroButtons; ++i) CommandMacroButton(i)->setEnabled(enable);
}

void Window1::SetAdvancedControls(bool show) {
  QWidget* const controls[] = {OperateDissPwrLabel(), OperateDissPower(), OperateEfficiency(),
                               OperateEfficiencyLabel(), OperateCBTXSide(), OperateCapacitanceGroup(),
                               OperateInductanceGroup(), OperateStoreButton(), OperatePAVoltage(),
                               OperatePAVoltageLabel()};
  for (QWidget* control : controls) control->setVisible(show);
}
