// "Test Communications": reconnects the network, probes the amplifier and reports what answers in the message window, the log, the Firmware page and the title.
#include <QTcpSocket>

#include "core/Globals.h"
#include "link/DataIO.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "link/LinkWindowPart.h"
#include "link/PortPage.h"
#include "link/RadioState.h"
#include "link/WindowTitle.h"
#include "platform/Format.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

// One attempt and one retry.
constexpr int kTestRetries = 1;

enum class Found { BootLoader, Main, Nothing };

// Reduces the shared state text to the three cases the report knows; a state other than the two
// named counts as Nothing.
Found foundState() {
  if (Globals::firmwareStateIs("BootLoader")) return Found::BootLoader;
  if (Globals::firmwareStateIs("Main")) return Found::Main;
  return Found::Nothing;
}

QString networkAddress() { return Globals::m_IP + u':' + QString::number(Globals::m_PortNum); }

struct Report {
  QString message;  // for the message window
  QString line;     // for the activity log
};

// Only running main firmware gives two different texts: the message window breaks the line after
// the revision, while the log keeps it on one line. The other two cases use one text for both.
Report reportOf(Found found) {
  const bool networked = Globals::m_Networked;
  switch (found) {
    case Found::BootLoader: {
      const QString text = QStringLiteral("QLX3742 waiting for firmware load. ") +
                           (networked ? QStringLiteral("Network ") + networkAddress() + u'.'
                                      : QStringLiteral("Serial port speed ") +
                                            formatPattern(Globals::m_dwBaudRate, QStringLiteral("######")) +
                                            QStringLiteral(" bps"));
      return {text, text};
    }
    case Found::Main: {
      const QString revision = QStringLiteral("QLX3742 MCU revision ") + Globals::m_strMcuVersion + QStringLiteral(". ");
      const QString link = networked ? QStringLiteral("Network ") + networkAddress() + u'.'
                                     : QStringLiteral("Serial port speed  ") +
                                           formatPattern(Globals::m_dwBaudRate, QStringLiteral("#####")) +
                                           QStringLiteral(" bps.");
      return {revision + u'\n' + link, revision + link};
    }
    // Leaves the switch for the shared "not responding" text below.
    case Found::Nothing: break;
  }
  const QString text = QStringLiteral("QLX3742 is not responding.");
  return {text, text};
}


}  // namespace

void LinkWindowPart::TestCommunications_Action(PushButton*) {
  // A press that arrives while an exchange runs (this test's own waits included) is ignored.
  if (isBusy()) return;
  // Lasts until the handler returns by whichever path. The isBusy() test has to stand before it,
  // or the test would find its own mark.
  BusyScope busy;

  if (Globals::m_Networked) {
    if (NetworkSocket()->state() == QAbstractSocket::ConnectedState) NetworkSocket()->close();
    // A networked test always makes a new connection instead of trusting the existing one; a
    // serial port is probed as it stands. When opening fails, the handler ends before the probe,
    // so the revision text, the title and the send button keep their earlier values.
    if (!DataIO1()->Open()) return;  // the link has told the user
  }

  const bool answered = RadioState::Refresh(kTestRetries);

  // Has to follow the probe, which brings the state up to date, and precede the report, so that a
  // device of another model is never announced with a revision.
  if (foundState() == Found::Main && !isQLX3742()) {
    showLinkMessage(LinkMessageKind::Modal,
                    QStringLiteral("Connected device does not appear\n to be an Brantoke QLX3742"));
    Globals::SetStatusText(QStringLiteral("Connected device does not appear to be an Brantoke QLX3742"), false);
    MCUinstalledText()->setText(QStringLiteral("N/A"));
    self().setWindowTitle(WindowTitle::plain());
    UIElementsEnable(false);
    return;
  }

  const Found found = foundState();
  const Report report = reportOf(found);
  showLinkMessage(LinkMessageKind::Notice, report.message);
  Globals::SetStatusText(report.line, false);

  const QString& revision = Globals::m_strMcuVersion;
  // The Nothing case is listed separately because the revision text may still hold a version when
  // nothing answers.
  const bool nothingToReplace = revision.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0 ||
                                revision.compare(QLatin1String("---"), Qt::CaseInsensitive) == 0 ||
                                found == Found::Nothing;
  // A waiting boot loader enables sending even with a placeholder revision. Running main firmware
  // needs a real revision, and with no answer the button is off.
  SendQLX3742Button()->setEnabled(found == Found::BootLoader || !nothingToReplace);

  // The report above follows the state, while the installed text and the title follow the probe's
  // own result.
  if (answered) {
    MCUinstalledText()->setText(revision);
    self().setWindowTitle(WindowTitle::connected(*this));
  } else {
    MCUinstalledText()->setText(QStringLiteral("---"));
  }

  // Newer local firmware is then only logged, without the notice window.
  mStartup = true;
  // Reads the installed text back from the window, so it must come after the lines above that set
  // it. The flag has to be cleared afterwards, or later checks would also skip the beep and the
  // notice.
  CheckNewVersion();
  mStartup = false;
}
