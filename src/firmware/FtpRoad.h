// The FTP road of the download: the same copy of newer files as the curl road, step by step through the FTP client kit, and the status sink that turns the kit's reports into log lines.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/FtpClient.h"

namespace FTP {

// Every step of the road gives up once the server has kept it waiting this long.
inline constexpr int kTimeoutSeconds = 60;
// A newer image that fails is fetched again, this many times in all.
inline constexpr int kImageAttempts = 3;

// The road's session: replaced by every logon, kept over a logoff.
inline QPointer<FTPSessionClass> Session;
// The server's image chosen by FTPGetNewVersion, trimmed.
inline QString strFileName;

// Each step clears Globals::FTPDone and FTPError, starts in the kit and runs events until the
// sink has set one of them; the kit's time-outs end a step on a silent server.
bool FTPLogon();
// Starts the logoff without waiting for it.
void FTPLogoff();
bool FTPChangeDir(const QString& path);
// The listing with its line ends made "\n", or "ERROR".
QString FTPGetDirectory();
// Fetches name from the server folder into the firmware folder; an image only lands there once
// FTPHexVerify has passed it.
bool FTPGetFile(const QString& name);
// Chooses the newest listed image (names exactly prefix + digits + extension) when it is newer
// than the newest local one (compared only for the firmware prefix): count + 1, strFileName.
bool FTPGetNewVersion(const QStringList& names, const QString& prefix, const QString& extension, qint64& count);
// Verifies the fetched image of strFileName (under its temporary name) and deletes it when it fails.
bool FTPHexVerify(const QString& fetchedPath);
// Fetches the newest listed image when it is newer, up to kImageAttempts times, with "Unable
// to copy file" when all fail. count + 1 when an image landed. True when the server held a
// newer image.
bool FTPGetNewHexVersion(const QStringList& names, const QString& prefix, qint64& count);

}  // namespace FTP

// The sink of the road's session: log lines, and the completion flags the steps wait on.
class FTPStatusClass : public FtpStatusSink {
public:
  explicit FTPStatusClass(FTPSessionClass* session);

  void Error_FTP(const QString& message) override;
  void Progress_FTP(qint64 bytes) override;
  void Successful_FTP(const QString& message) override;
  void Response_FTP(const QString& response) override;
  void Status_FTP(const QString& message) override;
  // "1.5 MB", "12 KB" or "300 bytes".
  QString FormatBytes(qint64 bytes) const;

  FTPSessionClass* Session;
};
