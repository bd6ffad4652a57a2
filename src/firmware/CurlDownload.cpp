// Copying a newer firmware image and the release notes from the maker's server with the curl tool.
#include <QFileInfo>
#include <QRegularExpression>

#include "core/Globals.h"
#include "core/Settings.h"
#include "core/StatusLog.h"
#include "firmware/DeviceReport.h"
#include "firmware/FirmwareFiles.h"
#include "firmware/FirmwareState.h"
#include "firmware/FirmwareWindowPart.h"
#include "link/LinkState.h"
#include "link/RadioState.h"
#include "platform/FileLanding.h"
#include "platform/Numbers.h"
#include "platform/UserInfo.h"
#include "ui/FormKit.h"

namespace {

constexpr char kCurl[] = "curl";
// curl's own limits, so that no run holds the window without end: the connection, and a
// transfer that moves fewer than kStallBytesPerSecond for kStallSeconds. A slow transfer
// that still moves runs on, however long it takes.
constexpr int kConnectSeconds = 15;
constexpr int kStallBytesPerSecond = 1;
constexpr int kStallSeconds = 60;
constexpr int kPollMs = 5;

QString serverFolderUrl() { return Settings::firmwareServer() + QLatin1String(FirmwareFiles::kServerFolder); }

// Every run fails on a server error instead of saving the error page, and ends when it stalls.
QStringList boundedRun() {
  return {QStringLiteral("--fail"),        QStringLiteral("--connect-timeout"), QString::number(kConnectSeconds),
          QStringLiteral("--speed-limit"), QString::number(kStallBytesPerSecond),
          QStringLiteral("--speed-time"),  QString::number(kStallSeconds)};
}

// The URL may carry a password, and every local user can read a program's argument list: curl
// reads the URL from its configuration on standard input instead ("--config -"), as one quoted
// value in which a backslash, a quote or a line break cannot start another option.
QStringList readingUrlFromInput() { return {QStringLiteral("--config"), QStringLiteral("-")}; }

QByteArray urlConfiguration(const QString& url) {
  QByteArray quoted;
  for (const char c : url.toUtf8()) {
    switch (c) {
      case '\\': quoted += "\\\\"; break;
      case '"': quoted += "\\\""; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default: quoted += c;
    }
  }
  return "url = \"" + quoted + "\"\n";
}

// The names-only listing runs silent (errors still shown), so no progress text mixes with the names.
QStringList listingArguments() {
  return boundedRun() + QStringList{QStringLiteral("--silent"), QStringLiteral("--show-error"),
                                    QStringLiteral("--list-only")} +
         readingUrlFromInput();
}

QStringList fetchArguments(const QString& outputName) {
  return boundedRun() + QStringList{QStringLiteral("-#"), QStringLiteral("-v"), QStringLiteral("-o"), outputName} +
         readingUrlFromInput();
}

// curl's verbose trace shows the password it sends ("> PASS ..."); such a line is never logged.
bool isPasswordLine(const QString& line) {
  static const QRegularExpression pass(QStringLiteral("^(>\\s*)?PASS\\b"), QRegularExpression::CaseInsensitiveOption);
  return pass.match(line).hasMatch();
}

// Waits for a background run without running events; curl's own limits end a stalled one.
void waitForShell(Shell* shell) {
  while (shell->isRunning()) shell->poll(kPollMs);
}

// A line of curl's output without its progress bar: curl redraws the bar after carriage
// returns and may write a verbose line straight after it.
QString withoutProgress(const QString& line) {
  static const QRegularExpression wholeBar(QStringLiteral("^[#=O\\-\\s.%0-9]*$"));
  static const QRegularExpression leadingBar(QStringLiteral("^[#\\s]*\\d{1,3}\\.\\d%|^#+"));
  QStringList kept;
  for (QString segment : line.split(u'\r')) {
    if (wholeBar.match(segment).hasMatch()) continue;
    segment.remove(leadingBar);
    segment = segment.trimmed();
    if (!segment.isEmpty()) kept << segment;
  }
  return kept.join(u' ');
}

// Fetches name from the server's firmware folder into the firmware folder: under a temporary
// name, and put in place only once curl has ended well and, for an image, it has verified.
// Writes the file's "Copied" or "Unable to copy file" line.
bool fetchFile(FirmwareWindowPart& window, const QString& name) {
  LandingFile landing(Globals::m_FolderPath, name);
  bool landed = false;
  if (landing.isValid()) {
    Shell* shell = window.MyShell();
    shell->setMode(Shell::ModeAsynchronous);
    shell->setWorkingDirectory(Globals::m_FolderPath);
    shell->execute(QLatin1String(kCurl), fetchArguments(QFileInfo(landing.path()).fileName()),
                   urlConfiguration(serverFolderUrl() + name));
    waitForShell(shell);
    window.MyShell_DataAvailable(shell);  // what came with the end of the run
    const bool image = name.endsWith(QLatin1String(FirmwareFiles::kImageExtension), Qt::CaseInsensitive);
    if (shell->errorCode() != 0)
      Globals::SetStatusText(QStringLiteral("curl ended with exit code ") + QString::number(shell->errorCode()), true);
    else
      landed = (!image || FirmwareFiles::verifyFetchedImage(landing.path(), name)) && landing.putInPlace();
  }
  if (landed)
    Globals::SetStatusText(QStringLiteral("Copied ") + FirmwareFiles::quoted(name) + QStringLiteral(" from Brantoke"),
                           false);
  else
    Globals::SetStatusText(QStringLiteral("Unable to copy file ") + FirmwareFiles::quoted(name), false);
  return landed;
}

}  // namespace

void FirmwareWindowPart::DoDownLoad() {
  CopyNewFilesButton()->setEnabled(false);
  CopyNewFilesButton()->repaint();
  Globals::SetStatusText(QStringLiteral("Connecting to ") + withoutUserInfo(Settings::firmwareServer()) +
                             QStringLiteral(". Please be patient, this takes a few seconds."),
                         false);
  bGettingDIR = true;
  bConnected = false;

  Shell* shell = MyShell();
  shell->setMode(Shell::ModeSynchronous);
  shell->setWorkingDirectory(QString());
  // No time-out of the shell's own: curl's limits end a listing that stalls.
  const int formTimeOut = shell->timeOut();
  shell->setTimeOut(0);
  shell->execute(QLatin1String(kCurl), listingArguments(), urlConfiguration(serverFolderUrl()));
  shell->setTimeOut(formTimeOut);
  Globals::m_Data = shell->result().trimmed();

  if (shell->errorCode() != 0) {
    Globals::SetStatusText(QStringLiteral("Unable to connect to Brantoke server. Error: ") +
                               QString::number(shell->errorCode()),
                           false);
  } else {
    const QStringList names = Globals::m_Data.split(u'\n');
    bGettingDIR = false;
    Globals::m_Data.clear();
    if (!cURLGetNewVersion(names, QLatin1String(FirmwareFiles::kImagePrefix),
                           QLatin1String(FirmwareFiles::kImageExtension))) {
      Globals::SetStatusText(QStringLiteral("Your folder has the most recent QLX3742 firmware files from Brantoke."),
                             false);
    } else {
      int copied = 0;
      for (const QString& name : {strFileName, QString::fromLatin1(FirmwareFiles::kReleaseNotesName)})
        if (fetchFile(*this, name)) ++copied;
      if (copied > 0)
        Globals::SetStatusText(
            QStringLiteral("Copied ") + QString::number(copied) + QStringLiteral(" files from Brantoke."), false);
    }

    const bool found = RadioState::Refresh(DeviceReport::kProbeRetries);
    // The caller enables the button again; no "Ready" after a device that is not the amplifier.
    if (DeviceReport::rejectUnidentified(*this)) return;
    DeviceReport::writeStateLine(false);
    if (found) {
      MCUinstalledText()->setText(Globals::m_strMcuVersion);
      Checklocalfiles();
      CheckNewVersion();
    } else {
      MCUinstalledText()->setText(QLatin1String(DeviceReport::kNoDevice));
    }
  }
  CopyNewFilesButton()->setEnabled(true);
  Globals::SetStatusText(QStringLiteral("Ready"), false);
}

bool FirmwareWindowPart::cURLGetNewVersion(const QStringList& names, const QString& prefix, const QString& extension) {
  double newest = 0;
  const qsizetype chosen = FirmwareFiles::newestListedImage(names, prefix, extension, newest);
  if (chosen < 0 || newest <= readNumber(hmcuVersion)) return false;
  strFileName = names[chosen].trimmed();
  return true;
}

void FirmwareWindowPart::MyShell_DataAvailable(Shell* shell) {
  const QString ready = shell->readAll();
  Globals::m_Data = bGettingDIR ? ready : Globals::m_Data + ready;
  QStringList lines = Globals::m_Data.split(u'\n');
  if (!bGettingDIR) {
    // An unfinished last line waits for the rest of it.
    Globals::m_Data = lines.takeLast();
  }
  for (const QString& raw : lines) {
    const QString line = withoutProgress(raw);
    if (line.isEmpty() || isPasswordLine(line)) continue;
    Globals::SetStatusText(line, true);
    if (!bConnected && line.contains(QLatin1String("connected"), Qt::CaseInsensitive)) {
      Globals::SetStatusText(QStringLiteral("Connected to Brantoke server."), false);
      Globals::SetStatusText(QStringLiteral("Copying files to ") + FirmwareFiles::quoted(Globals::m_FolderPath), false);
      bConnected = true;
    }
  }
  StatusLog::scrollToEnd(StatusLog::activityLog());
}

void FirmwareWindowPart::MyShell_Completed(Shell*) {}
