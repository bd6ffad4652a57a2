// The settings editor's change tests, its initial read and its apply sequence.
#include "editor/EditorModel.h"

#include <functional>
#include <initializer_list>

#include "editor/EditorReplies.h"
#include "link/LinkState.h"

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool sameBands(const QString* a, const QString* b) {
  for (int band = 0; band < EditorModel::kBands; ++band)
    if (!same(a[band], b[band])) return false;
  return true;
}

void copyBands(const QString* from, QString* to) {
  for (int band = 0; band < EditorModel::kBands; ++band) to[band] = from[band];
}

// The order in which both the change test and the apply go through the threshold kinds.
constexpr int kThresholdOrder[] = {EditorModel::kBypassKind, EditorModel::kNoMatchKind, EditorModel::kRetuneKind,
                                   EditorModel::kStopSearchKind};

// Marks a read or an apply under way for as long as it runs.
class ExchangingScope {
public:
  explicit ExchangingScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~ExchangingScope() { m_flag = false; }

private:
  bool& m_flag;
};

}  // namespace

bool EditorModel::gateOpen(double revision) { return Globals::m_dwMcuVersion >= revision; }

QString* EditorModel::thresholdRead(int kind) {
  switch (kind) {
    case kStopSearchKind: return m_StopThreshold;
    case kRetuneKind: return m_RetuneThreshold;
    case kBypassKind: return m_BypassThreshold;
    default: return m_NoMatchThreshold;
  }
}

QString* EditorModel::thresholdPending(int kind) {
  switch (kind) {
    case kStopSearchKind: return m_StopThresholdPending;
    case kRetuneKind: return m_RetuneThresholdPending;
    case kBypassKind: return m_BypassThresholdPending;
    default: return m_NoMatchThresholdPending;
  }
}

bool EditorModel::isDirty() const {
  if (!same(m_currentAntEnable, m_currentAntEnablePending) || !same(m_currentAntPreferred, m_currentAntPreferredPending) ||
      !same(m_currentHiSwrRetune, m_currentHiSwrRetunePending) ||
      !same(m_currentAtuModeSwitch, m_currentAtuModeSwitchPending) || !same(m_currentXcvrKey, m_currentXcvrKeyPending))
    return true;
  if (m_currentBanner != m_currentBannerPending) return true;  // letter case counts on the display
  if (!same(m_currentNetIP, m_currentNetIPPending) || !same(m_currentNetPort, m_currentNetPortPending) ||
      !same(m_currentNetMask, m_currentNetMaskPending) || !same(m_currentNetGateway, m_currentNetGatewayPending))
    return true;
  if (m_currentDHCP != m_currentDHCPPending) return true;
  if (gateOpen(kWakeAndKeysGate) &&
      (m_currentWOL != m_currentWOLPending || !same(m_currentPF1, m_currentPF1Pending) ||
       !same(m_currentPF2, m_currentPF2Pending)))
    return true;
  auto* self = const_cast<EditorModel*>(this);
  for (int band = 0; band < kBands; ++band) {
    for (int kind : kThresholdOrder)
      if (!same(self->thresholdRead(kind)[band], self->thresholdPending(kind)[band])) return true;
    if (!same(m_currentATUSettingsPerBin[band], m_currentATUSettingsPerBinPending[band])) return true;
  }
  return false;
}

bool EditorModel::isDirtyV3() const {
  for (int band = 0; band < kBands; ++band)
    for (int column = 0; column < kTableColumns; ++column)
      if (!same(m_AntEnabledV3[band][column], m_OrigAntEnabledV3[band][column])) return true;
  return false;
}

void EditorModel::StartQuery() {
  bool complete = false;
  {
    ExchangingScope exchanging(m_exchanging);
    complete = runInitialRead();
  }
  showReadEnded(gateOpen(kTableV3Gate));
  // A read stopped by a close needs no word: the window goes.
  if (!complete && !m_stopRequested) showReadIncomplete();
  m_startup = false;
  exchangeEnded();
}

bool EditorModel::runInitialRead() {
  const std::function<bool()> chain[] = {
      [this] { return QueryAntennaEnable(); },
      [this] { return QueryAntennaPreferred(); },
      [this] { return !gateOpen(kTableV3Gate) || QueryAntEnableV3(); },
      [this] { return !gateOpen(kTableV3Gate) || QueryAntPreferredV3(); },
      [this] { return QueryHiSwrRetune(); },
      [this] { return QueryAtuModeSwitch(); },
      [this] { return QueryXcvrKey(); },
      [this] { return QueryBanner(); },
      [this] { return QueryThresholds(kBypassKind); },
      [this] { return QueryThresholds(kNoMatchKind); },
      [this] { return QueryThresholds(kRetuneKind); },
      [this] { return QueryThresholds(kStopSearchKind); },
      [this] { return QueryNetIP(); },
      [this] { return QueryNetPort(); },
      [this] { return QueryNetMask(); },
      [this] { return QueryNetGateway(); },
      [this] { return QueryNetMAC(); },
      [this] { return QueryDHCP(); },
      [this] { return QueryWOL(); },
      [this] { return QueryPF1(); },
      [this] { return QueryPF2(); },
      [this] { return QueryATUSettingsPerBin(); },
  };
  for (const auto& step : chain) {
    // A close asked for meanwhile: nothing more is read for a window about to go.
    if (m_stopRequested) return false;
    if (!step()) return false;
  }
  return true;
}

void EditorModel::ApplyChanges() {
  {
    // The refusal's message box runs events: a close waits for it as for a write.
    ExchangingScope exchanging(m_exchanging);
    m_stoppedAtFlaggedEntry = !networkEntriesSound();
    if (!m_stoppedAtFlaggedEntry && applyWrites()) {
      copyPendingToRead();
      // The table goes out whole on every apply, but only a table that was read whole.
      if (gateOpen(kTableV3Gate) && wasRead(Setting::AntEnableV3) && wasRead(Setting::AntPreferredV3) && WriteAntEnableV3())
        WriteAntPreferredV3();
    }
  }
  setApplyEnabled(isDirty());
  exchangeEnded();
}

// Every network entry that the writes would send is checked before the first of them: a bad
// port or address cuts the amplifier off the network, and the settings written before it
// (DHCP among them) could already have moved it. The entries untouched since the read are not
// sent and not judged. The message is that of the first refused write in the writes' order.
bool EditorModel::networkEntriesSound() {
  struct Entry {
    Setting setting;
    const QString& read;
    const QString& pending;
    bool (*sound)(const QString&);
    const QString& message;
  };
  const Entry entries[] = {
      {Setting::NetPort, m_currentNetPort, m_currentNetPortPending, EditorReplies::isPortEntry, kNetPortFailed},
      {Setting::NetIP, m_currentNetIP, m_currentNetIPPending, EditorReplies::isAddressEntry, kNetIPFailed},
      {Setting::NetMask, m_currentNetMask, m_currentNetMaskPending, EditorReplies::isAddressEntry, kNetMaskFailed},
      {Setting::NetGateway, m_currentNetGateway, m_currentNetGatewayPending, EditorReplies::isAddressEntry,
       kNetGatewayFailed},
  };
  const QString* refusal = nullptr;
  for (const Entry& entry : entries) {
    if (same(entry.read, entry.pending)) continue;
    const bool sound = entry.sound(entry.pending);
    flagEntry(entry.setting, !sound);
    if (!sound && !refusal) refusal = &entry.message;
  }
  if (!refusal) return true;
  return EditorExchange::refuse(*refusal);
}

bool EditorModel::applyWrites() {
  const bool keys = gateOpen(kWakeAndKeysGate);
  if (keys && !same(m_currentPF1, m_currentPF1Pending) && !WritePF1()) return false;
  if (keys && !same(m_currentPF2, m_currentPF2Pending) && !WritePF2()) return false;
  if (gateOpen(kSettingsPerBinGate) && !sameBands(m_currentATUSettingsPerBin, m_currentATUSettingsPerBinPending) &&
      !WriteATUSettingsPerBin())
    return false;
  if (m_currentDHCP != m_currentDHCPPending && !WriteDHCP()) return false;
  if (keys && m_currentWOL != m_currentWOLPending && !WriteWOL()) return false;
  if (!same(m_currentNetPort, m_currentNetPortPending) && !WriteNetPort()) return false;
  if (!same(m_currentNetIP, m_currentNetIPPending) && !WriteNetIP()) return false;
  if (!same(m_currentNetMask, m_currentNetMaskPending) && !WriteNetMask()) return false;
  if (!same(m_currentNetGateway, m_currentNetGatewayPending) && !WriteNetGateway()) return false;
  if (!same(m_currentAntEnable, m_currentAntEnablePending) && !WriteAntennaEnable()) return false;
  if (!same(m_currentAntPreferred, m_currentAntPreferredPending) && !WriteAntennaPreferred()) return false;
  if (!same(m_currentHiSwrRetune, m_currentHiSwrRetunePending) && !WriteHiSwrRetune()) return false;
  if (!same(m_currentAtuModeSwitch, m_currentAtuModeSwitchPending) && !WriteAtuModeSwitch()) return false;
  if (!same(m_currentXcvrKey, m_currentXcvrKeyPending) && !WriteAtuXcvrKey()) return false;
  if (m_currentBanner != m_currentBannerPending && !WriteBanner()) return false;
  for (int kind : kThresholdOrder)
    if (!sameBands(thresholdRead(kind), thresholdPending(kind)) && !WriteThresholds(quint8(kind))) return false;
  return true;
}

void EditorModel::copyPendingToRead() {
  m_currentAntPreferred = m_currentAntPreferredPending;
  m_currentAntEnable = m_currentAntEnablePending;
  m_currentHiSwrRetune = m_currentHiSwrRetunePending;
  m_currentAtuModeSwitch = m_currentAtuModeSwitchPending;
  m_currentXcvrKey = m_currentXcvrKeyPending;
  m_currentBanner = m_currentBannerPending;
  m_currentDHCP = m_currentDHCPPending;
  m_currentNetPort = m_currentNetPortPending;
  m_currentNetIP = m_currentNetIPPending;
  m_currentNetMask = m_currentNetMaskPending;
  m_currentNetGateway = m_currentNetGatewayPending;
  if (gateOpen(kWakeAndKeysGate)) {
    m_currentWOL = m_currentWOLPending;
    m_currentPF1 = m_currentPF1Pending;
    m_currentPF2 = m_currentPF2Pending;
  }
  if (gateOpen(kSettingsPerBinGate)) copyBands(m_currentATUSettingsPerBinPending, m_currentATUSettingsPerBin);
  for (int kind : kThresholdOrder) copyBands(thresholdPending(kind), thresholdRead(kind));
}
