// The FTP road: Window1.DoMacDownload over the FTP module's waited steps and the status sink.
#include "firmware/FtpRoad.h"

#include <QCoreApplication>

#include "core/Globals.h"
#include "core/Settings.h"
#include "firmware/DeviceReport.h"
#include "firmware/FirmwareFiles.h"
#include "firmware/FirmwareState.h"
#include "firmware/FirmwareWindowPart.h"
#include "link/LinkState.h"
#include "link/RadioState.h"
#include "platform/Format.h"
#include "platform/ModalMessage.h"
#include "platform/Numbers.h"
#include "platform/UserInfo.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

// Copies a newer firmware image and the release notes over FTP, then probes the amplifier again
// and updates the page. Each waited step clears two shared flags, starts a session operation and
// runs events until a status callback sets FTPDone or FTPError. Logon must come first because it
// creates the Session the other steps use; the directory change, listing and transfers follow in
// that order. The status class both ends these waits and turns the session's messages into log
// lines.
constexpr int kWaitSliceMs = 5;

QString connectingText() {
  return QStringLiteral("Connecting to ") + withoutUserInfo(Settings::firmwareServer()) +
         QStringLiteral(". Please be patient, this takes a few seconds.");
}

// Must run before an operation starts: flags left from the previous step would end the new wait at
// once, and clearing them after the start could wipe out a result that had already arrived.
void clearStepFlags() {
  Globals::FTPDone = false;
  Globals::FTPError = false;
}

// Has no limit of its own and ends only when a callback sets a flag. Events run in slices of
// kWaitSliceMs, so the window keeps handling events meanwhile, and globals can change during the
// wait.
void waitForStep() {
  while (!Globals::FTPDone && !Globals::FTPError) runEventsFor(kWaitSliceMs);
}

}  // namespace

namespace FTP {

bool FTPLogon() {
  // Each logon starts with a fresh session. Deleting a null pointer does nothing, so the first
  // logon needs no test.
  delete Session.data();
  Session = new FTPSessionClass([](FTPSessionClass* session) { return std::make_unique<FTPStatusClass>(session); });
  // The application ends the session with itself.
  Session->setParent(QCoreApplication::instance());
  Session->SetLoginInfo(Settings::firmwareServer(), QStringLiteral("anonymous"), Settings::ftpPassword());
  Session->SetStatusReporting(true);
  Session->SetTimeoutSeconds(kTimeoutSeconds);
  clearStepFlags();
  Session->Logon();
  waitForStep();
  return !Globals::FTPError;
}

void FTPLogoff() {
  clearStepFlags();
  // The reply is not waited for. A flag it sets later does no harm to a following step, which
  // clears both flags before it starts.
  if (Session) Session->Logoff();
}

// Needs the Session made by FTPLogon; unlike FTPLogoff, it does not test for a missing one.
bool FTPChangeDir(const QString& path) {
  Session->SetServerDirectoryPathName(path);
  clearStepFlags();
  Session->ChangeDir();
  waitForStep();
  return !Globals::FTPError;
}

QString FTPGetDirectory() {
  clearStepFlags();
  Session->UseNameList = true;
  Session->GetDirList();
  waitForStep();
  // This word stands for failure in place of a listing, and DoMacDownload compares the whole text
  // with it.
  if (Globals::FTPError) return QStringLiteral("ERROR");
  QString listing = Session->DirectoryFileList;
  // The pairs must go first; otherwise "a\r\nb" would become "a\n\nb", with an empty name between
  // the two.
  listing.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  listing.replace(u'\r', u'\n');
  return listing;
}

bool FTPGetFile(const QString& name) {
  clearStepFlags();
  // Set before the transfer starts, because Successful_FTP reads it for the "Copied" line.
  Globals::FTPFile = name;
  const bool image = name.endsWith(QLatin1String(FirmwareFiles::kImageExtension), Qt::CaseInsensitive);
  // An image is verified through FTPHexVerify. Other files get an empty function, which also
  // replaces the check a previous image transfer had set.
  Session->SetLandingCheck(image ? [](const QString& fetchedPath, const QString&) { return FTPHexVerify(fetchedPath); }
                                 : std::function<bool(const QString&, const QString&)>());
  Session->AddFileName(name);
  Session->GetSingleFile();
  waitForStep();
  return !Globals::FTPError;
}

bool FTPGetNewVersion(const QStringList& names, const QString& prefix, const QString& extension, qint64& count) {
  double newest = 0;
  const qsizetype chosen = FirmwareFiles::newestListedImage(names, prefix, extension, newest);
  // Only the image prefix is compared with the revision held by the window part; for another
  // prefix, any listed value above 0 counts as newer.
  const double local = prefix == QLatin1String(FirmwareFiles::kImagePrefix)
                           ? readNumber(Window1Controls::part<FirmwareWindowPart>().hmcuVersion)
                           : 0;
  // An equal revision is not newer: a listed 215 against a local 215 returns false and leaves both
  // count and strFileName unchanged.
  if (chosen < 0 || newest <= local) return false;
  ++count;
  strFileName = names[chosen].trimmed();
  return true;
}

// Relies on FTPGetNewVersion having set FTP's own strFileName, which is separate from the window
// part's member of that name. The log lines therefore show the server's name, not that of
// fetchedPath.
bool FTPHexVerify(const QString& fetchedPath) { return FirmwareFiles::verifyFetchedImage(fetchedPath, strFileName); }

// Returns whether a newer image was found, not whether it was copied; count alone tells that.
bool FTPGetNewHexVersion(const QStringList& names, const QString& prefix, qint64& count) {
  qint64 chosen = 0;
  for (int attempt = 0; attempt < kImageAttempts; ++attempt) {
    // chosen grows with each successful pick, so a pick that fails on a later attempt still
    // returns true, while a failure on the first returns false.
    if (!FTPGetNewVersion(names, prefix, QLatin1String(FirmwareFiles::kImageExtension), chosen)) return chosen > 0;
    if (FTPGetFile(strFileName)) {
      ++count;
      return true;
    }
  }
  Globals::SetStatusText(QStringLiteral("Unable to copy file ") + FirmwareFiles::quoted(strFileName), false);
  // True even after all attempts failed, so the caller goes on to the release notes instead of
  // reporting an up-to-date folder.
  return true;
}

}  // namespace FTP

void FirmwareWindowPart::DoMacDownload() {
  qint64 count = 0;
  // The way out for failures before any transfer: it shows the message and enables the button, and
  // the amplifier is not probed.
  const auto endWith = [this](const char* message) {
    showModalMessage(QString::fromLatin1(message));
    CopyNewFilesButton()->setEnabled(true);
  };
  if (!FTP::FTPLogon()) return endWith("Logon to Brantoke FTP server failed");
  // From here on every way out logs off first, so the server is not left with the session.
  if (!FTP::FTPChangeDir(QLatin1String(FirmwareFiles::kServerFolder).chopped(1))) {
    FTP::FTPLogoff();
    return endWith("Could not find /QLX3742/firmware directory on Brantoke server");
  }
  const QString listing = FTP::FTPGetDirectory();
  if (listing == QLatin1String("ERROR")) {
    FTP::FTPLogoff();
    return endWith("Error getting directory listing from ftp server.");
  }
  const QStringList names = listing.split(u'\n');
  FTP::Session->SetLocalDirectoryPathName(Globals::m_FolderPath);
  if (FTP::FTPGetNewHexVersion(names, QLatin1String(FirmwareFiles::kImagePrefix), count)) {
    const QString notes = QString::fromLatin1(FirmwareFiles::kReleaseNotesName);
    if (FTP::FTPGetFile(notes)) ++count;
    else Globals::SetStatusText(QStringLiteral("Unable to copy file ") + FirmwareFiles::quoted(notes), false);
    // Image and notes together give 2, notes alone give 1. At 0 the "Unable to copy file" lines
    // already tell the outcome.
    if (count > 0)
      Globals::SetStatusText(QStringLiteral("Copied ") + QString::number(count) +
                                 QStringLiteral(" files from Brantoke to ") + FirmwareFiles::quoted(Globals::m_FolderPath),
                             false);
  } else {
    Globals::SetStatusText(QStringLiteral("Your folder has the most recent QLX3742 firmware files from Brantoke."),
                           false);
  }
  FTP::FTPLogoff();

  const bool found = RadioState::Refresh(DeviceReport::kProbeRetries);
  if (DeviceReport::rejectUnidentified(*this)) return;
  DeviceReport::writeStateLine(true);
  DeviceReport::enableSendByState(*this);
  if (found) {
    MCUinstalledText()->setText(Globals::m_strMcuVersion);
    Checklocalfiles();
    CheckNewVersion();
  }
  CopyNewFilesButton()->setEnabled(true);
}

FTPStatusClass::FTPStatusClass(FTPSessionClass* session) : Session(session) {}

void FTPStatusClass::Error_FTP(const QString& message) {
  Window1Controls::instance()->UpdateTimeStamp();
  // Ends the current wait, and the step that was waiting returns its failure value.
  Globals::FTPError = true;
  Globals::SetStatusText(message, true);
}

void FTPStatusClass::Progress_FTP(qint64) {}

void FTPStatusClass::Successful_FTP(const QString& message) {
  Window1Controls::instance()->UpdateTimeStamp();
  Globals::FTPDone = true;
  // Only this exact text counts as a finished file and is replaced by a line with the file's name.
  // Other successes are logged verbosely, except the connection line.
  if (message == QLatin1String("File Transfer Complete."))
    Globals::SetStatusText(
        QStringLiteral("Copied ") + FirmwareFiles::quoted(Globals::FTPFile) + QStringLiteral(" from Brantoke"), false);
  else
    Globals::SetStatusText(message, message != QLatin1String("Connected to Brantoke server."));
}

void FTPStatusClass::Response_FTP(const QString& response) {
  Window1Controls::instance()->UpdateTimeStamp();
  if (response.isEmpty()) return;
  // The first RETR becomes the "Copying files to" line; while mRETR is set, later ones are logged
  // verbosely as they are.
  if (response.left(4).compare(QLatin1String("RETR"), Qt::CaseInsensitive) == 0 && !Globals::mRETR) {
    Globals::SetStatusText(QStringLiteral("Copying files to ") + FirmwareFiles::quoted(Globals::m_FolderPath), false);
    Globals::mRETR = true;
    return;
  }
  Globals::SetStatusText(response, true);
}

void FTPStatusClass::Status_FTP(const QString& message) {
  Window1Controls::instance()->UpdateTimeStamp();
  // The connecting text is rebuilt and compared word for word, so a change to its wording on one
  // side alone would turn that line into verbose output.
  Globals::SetStatusText(message, message != connectingText());
}

QString FTPStatusClass::FormatBytes(qint64 bytes) const {
  constexpr qint64 kKilo = 1024;
  constexpr qint64 kMega = 1048576;
  // Both limits are exclusive: 1048576 bytes is shown as 1024 KB and 1024 as 1024 bytes, while
  // 1572864 gives 1.5 MB.
  if (bytes > kMega) return formatPattern(double(bytes) / kMega, QStringLiteral("0.0")) + QStringLiteral(" MB");
  if (bytes > kKilo) return formatPattern(double(bytes) / kKilo, QStringLiteral("0")) + QStringLiteral(" KB");
  return formatPattern(double(bytes), QStringLiteral("0")) + QStringLiteral(" bytes");
}
