// The settings editor's model: every amplifier setting as a read value and a pending value, the firmware gates, the queries and writes that fill and send them, the initial read and the apply.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <optional>
#include <utility>

#include "editor/EditorExchange.h"

// The settings editor window (EditConfigV3) derives from this class. The model does the
// talking and the storing; what a query shows on the window's controls, and what the read and
// the apply change on the window's frame, go through the view hooks below, which the window
// overrides (they do nothing here). Bands are 0-10 (1.8 to 50 MHz); a per-band String holds one
// character per band, band 0 first.
class EditorModel {
public:
  static constexpr int kBands = 11;
  static constexpr int kTableRows = 12;     // the firmware-3.00 table's rows; row 11 holds no data
  static constexpr int kTableColumns = 33;  // antennas 1-32, then the preferred antenna
  static constexpr int kAntennas = 32;
  static constexpr int kTablePreferredColumn = 32;
  // Firmware gates on Globals::m_dwMcuVersion (revision x 100).
  static constexpr double kWakeAndKeysGate = 153;
  static constexpr double kSettingsPerBinGate = 154;
  static constexpr double kTableV3Gate = 300;
  // The threshold kinds, as the commands number them.
  enum ThresholdKind { kStopSearchKind = 0, kRetuneKind = 1, kBypassKind = 2, kNoMatchKind = 3 };
  // The settings whose queries can complete (the MAC address is shown only).
  enum class Setting {
    AntEnable, AntPreferred, HiSwrRetune, AtuModeSwitch, XcvrKey, Banner,
    StopThreshold, RetuneThreshold, BypassThreshold, NoMatchThreshold,
    NetIP, NetPort, NetMask, NetGateway, DHCPSetting, WOLSetting, PF1, PF2, SettingsPerBin,
    AntEnableV3, AntPreferredV3
  };
  static constexpr int kSettingCount = int(Setting::AntPreferredV3) + 1;
  enum class BoxState { Unchecked, Checked, Mixed };

  virtual ~EditorModel() = default;

  // ---- editor state ----
  bool m_startup = false;
  quint8 m_currentThresholdBand = 0;

  // ---- read and pending values ----
  QString m_currentAntEnable, m_currentAntEnablePending;
  QString m_currentAntPreferred, m_currentAntPreferredPending;
  QString m_currentHiSwrRetune, m_currentHiSwrRetunePending;
  QString m_currentAtuModeSwitch, m_currentAtuModeSwitchPending;
  QString m_currentXcvrKey, m_currentXcvrKeyPending;
  QString m_currentBanner, m_currentBannerPending;  // line 1 + backslash + "n" + line 2
  QString m_StopThreshold[kBands], m_StopThresholdPending[kBands];
  QString m_RetuneThreshold[kBands], m_RetuneThresholdPending[kBands];
  QString m_BypassThreshold[kBands], m_BypassThresholdPending[kBands];
  QString m_NoMatchThreshold[kBands], m_NoMatchThresholdPending[kBands];
  QString m_currentNetIP, m_currentNetIPPending;
  QString m_currentNetMask, m_currentNetMaskPending;
  QString m_currentNetGateway, m_currentNetGatewayPending;
  QString m_currentNetPort, m_currentNetPortPending;
  qint64 m_currentDHCP = 0, m_currentDHCPPending = 0;
  qint64 m_currentWOL = 0, m_currentWOLPending = 0;
  QString m_currentPF1, m_currentPF1Pending;  // the key's commands, "," between them
  QString m_currentPF2, m_currentPF2Pending;
  QString m_currentATUSettingsPerBin[kBands], m_currentATUSettingsPerBinPending[kBands];
  // The firmware-3.00 table as edited and as read; active where a band's cell is not "D".
  QString m_AntEnabledV3[kTableRows][kTableColumns];
  QString m_OrigAntEnabledV3[kTableRows][kTableColumns];
  bool m_AntActivePerBand[kTableRows][kAntennas] = {};
  QString m_currentAntEnableV3;
  QString m_currentAntPreferredV3;

  // ---- the queries (true when read, or when the firmware has no such setting) ----
  bool QueryAntennaEnable();
  bool QueryAntennaPreferred();
  bool QueryThresholds(quint8 kind);
  bool QueryHiSwrRetune();
  bool QueryAtuModeSwitch();
  bool QueryXcvrKey();
  bool QueryBanner();
  bool QueryNetIP();
  bool QueryNetPort();
  bool QueryNetMask();
  bool QueryNetGateway();
  bool QueryNetMAC();
  bool QueryDHCP();
  bool QueryWOL();
  bool QueryPF1();
  bool QueryPF2();
  bool QueryATUSettingsPerBin();
  bool QueryAntEnableV3();
  bool QueryAntPreferredV3();

  // ---- the writes (false after their message box) ----
  bool WriteAntennaEnable();
  bool WriteAntennaPreferred();
  bool WriteThresholds(quint8 kind);
  bool WriteHiSwrRetune();
  bool WriteAtuModeSwitch();
  bool WriteAtuXcvrKey();
  bool WriteBanner();
  bool WriteNetIP();
  bool WriteNetPort();
  bool WriteNetMask();
  bool WriteNetGateway();
  bool WriteDHCP();
  bool WriteWOL();
  bool WritePF1();
  bool WritePF2();
  bool WriteATUSettingsPerBin();
  bool WriteAntEnableV3();
  bool WriteAntPreferredV3();

  // ---- change tests, initial read, apply ----
  bool isDirty() const;
  bool isDirtyV3() const;
  // The initial read: the queries in their order up to the first that fails (or a close
  // request), then the closing steps.
  void StartQuery();
  // Checks the network entries it would write, then writes what changed, copies pending into
  // read values when every write succeeded, writes the firmware-3.00 table, and sets Apply from
  // isDirty. An invalid network entry stops it before anything is sent.
  void ApplyChanges();

  // True once the setting's query has completed in this window.
  bool wasRead(Setting setting) const { return m_read.test(size_t(setting)); }
  // True when the last apply wrote nothing because a network entry it would write is invalid.
  bool stoppedAtFlaggedEntry() const { return m_stoppedAtFlaggedEntry; }
  // True while the initial read or an apply runs: a close must wait for it.
  bool isExchanging() const { return m_exchanging; }
  // Asks the running read to stop before its next query (an apply runs to its end).
  void requestStop() { m_stopRequested = true; }

  static bool gateOpen(double revision);
  // The pair of a threshold kind: read values and pending values.
  QString* thresholdRead(int kind);
  QString* thresholdPending(int kind);

protected:
  // ---- view hooks: what the queries, the read and the apply show on the window ----
  virtual void showAntennaEnable(BoxState ant1, BoxState ant2) { (void)ant1, (void)ant2; }
  // In this order: ANT 1 selected when all bands are "1", ANT 2 when all are "2", Last Used
  // when all are "0"; each cleared otherwise.
  virtual void showAntennaPreferred(bool ant1, bool ant2, bool lastUsed) { (void)ant1, (void)ant2, (void)lastUsed; }
  // Bands 0-10, then "All" (element 11); an element without a state is left as it is.
  virtual void showHiSwrRetune(const std::array<std::optional<BoxState>, 12>& boxes) { (void)boxes; }
  virtual void showAtuModeSwitch(int element) { (void)element; }
  virtual void showXcvrKey(int element) { (void)element; }
  // Puts the two lines into their fields and returns what the fields then hold.
  virtual std::pair<QString, QString> showBanner(const QString& line1, const QString& line2) { return {line1, line2}; }
  virtual void showThreshold(int kind, const QString& text) { (void)kind, (void)text; }
  virtual void showNetText(Setting setting, const QString& text) { (void)setting, (void)text; }
  virtual void showMAC(const QString& text) { (void)text; }
  virtual void showSwitch(Setting setting, bool checked) { (void)setting, (void)checked; }
  virtual void showPFKey(Setting setting, const QString& text) { (void)setting, (void)text; }
  virtual void showSettingPerBin(int band, const QString& text) { (void)band, (void)text; }
  // The grid's cell of a band's antenna (column antenna + 1) or preferred antenna (column 33).
  virtual void showGridCell(int row, int column, const QString& text) { (void)row, (void)column, (void)text; }
  // The "All" row of the antenna columns: the grid's row 11 and the page's 32 fields.
  virtual void showAntennasAllBands(const QStringList& cells) { (void)cells; }
  // The preferred antenna after the read: the menu's antenna rows (band 0's active antennas),
  // then either the bands' common value or, when they differ, nothing in common.
  virtual void showPreferredV3(const QStringList& menuRows, bool agree, const QString& common) {
    (void)menuRows, (void)agree, (void)common;
  }
  // The read's closing steps on the window: pages and buttons enabled; below 3.00 the table's
  // groups disabled and its notices shown; the status line emptied.
  virtual void showReadEnded(bool tableV3) { (void)tableV3; }
  virtual void setApplyEnabled(bool enabled) { (void)enabled; }
  // Shows or hides the warning beside a network setting's entry, as the apply's check found it.
  virtual void flagEntry(Setting setting, bool flagged) { (void)setting, (void)flagged; }
  // The initial read stopped before every setting was read.
  virtual void showReadIncomplete() {}
  // The initial read or an apply has ended (after its closing steps).
  virtual void exchangeEnded() {}

private:
  bool queryPerBand(const QString& mnemonic, Setting setting, QString& read, QString& pending);
  bool queryNetText(const QString& mnemonic, Setting setting, QString& read, QString& pending);
  bool querySwitch(const QString& mnemonic, Setting setting, qint64& read, qint64& pending);
  bool queryPFKey(const QString& mnemonic, Setting setting, QString& read, QString& pending);
  bool writeChecked(Setting setting, const QString& setPrefix, const QString& value, const QString& echo,
                    const QString& message, EditorExchange::ValueRule rule);
  void markRead(Setting setting) { m_read.set(size_t(setting)); }
  static Setting thresholdSetting(int kind) { return Setting(int(Setting::StopThreshold) + kind); }
  bool runInitialRead();
  bool networkEntriesSound();
  // The network writes' failure texts; the apply's check refuses an invalid entry with its own.
  static inline const QString kNetIPFailed = QStringLiteral("Net IP write failed");
  static inline const QString kNetPortFailed = QStringLiteral("Net Port write failed");
  static inline const QString kNetMaskFailed = QStringLiteral("Net Mask write failed");
  static inline const QString kNetGatewayFailed = QStringLiteral("Net Gateway write failed");
  bool applyWrites();
  void copyPendingToRead();

  std::bitset<kSettingCount> m_read;
  bool m_exchanging = false;
  bool m_stopRequested = false;
  bool m_stoppedAtFlaggedEntry = false;
};
