// The fault-log read: the index, then the ring of records from the newest slot backwards.
#include "config/SaveRestoreConfig.h"
#include "faultlog/FaultTableRead.h"
#include "faultlog/FaultTableWindow.h"
#include "platform/ModalMessage.h"
#include "ui/ProgressWheel.h"

using namespace FaultTableRead;

namespace {

// One exchange: the request for count bytes at address, its reply checked into data.
bool readMemory(quint32 address, quint8 count, QString& data) {
  const QString request = SaveRestoreConfig::FormatERCommand(address, count);
  return ParseResponse(request, SaveRestoreConfig::SendCommandGetResponse(request), data);
}

}  // namespace

void FaultTableWindow::Begin() {
  m_buffer.clear();
  if (!readMemory(kIndexAddress, kIndexBytes, m_buffer)) {
    showModalMessage(QStringLiteral("Fault Table Index Read Failed..."));
    return;
  }
  const qint64 newest = slotOfIndex(m_buffer);
  // A slot beyond the ring would address memory past its end.
  if (newest < 0 || newest >= kSlots) {
    showModalMessage(QStringLiteral("Fault Table Index invalid..."));
    return;
  }
  m_index = newest;
  m_lastIndex = newest;
  m_buffer.clear();

  for (int pass = 0;;) {
    // A close asked for during the last exchange ends the read before the next one.
    if (m_CloseRequest) return;
    if (!readMemory(recordAddress(m_index), kRecordBytes, m_buffer)) {
      showModalMessage(QStringLiteral("Fault Table Read Failed..."));
      return;
    }
    if (!ParseFaultEntry(m_buffer) || faultEntry.faultCode == FaultCodes::kEmpty) break;
    AddLine(quint16(m_index));
    // Backwards around the ring: slot 0 is followed by the last slot.
    if (m_index == 0) m_index = kSlots;
    --m_index;
    if (m_index == m_lastIndex) break;
    if (++pass >= kSlots) break;
  }
  ProgressWheel1()->hide();
}
