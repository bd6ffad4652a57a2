// The FTP client kit: a session whose steps run in the background over libcurl and end with exactly one success or one failure report to the session's status sink.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class FTPSessionClass;
class LandingFile;
class QFile;
class QTimer;

// What a session reports to. Before a step's one closing report (Successful_FTP or Error_FTP)
// it may report Status_FTP, Progress_FTP (bytes received so far) and Response_FTP (each
// command sent but the password's and each line the server answers, one per call).
class FtpStatusSink {
public:
  virtual ~FtpStatusSink() = default;
  virtual void Error_FTP(const QString& message) = 0;
  virtual void Progress_FTP(qint64 bytes) = 0;
  virtual void Successful_FTP(const QString& message) = 0;
  virtual void Response_FTP(const QString& response) = 0;
  virtual void Status_FTP(const QString& message) = 0;
};

// Reports are delivered from the event loop, never from inside a call of the session, so a
// caller waits for a step by running events until the closing report has come.
class FTPSessionClass : public QObject {
  Q_OBJECT
public:
  // The session's own sink, made by makeSink with the session (the session owns it).
  using SinkFactory = std::function<std::unique_ptr<FtpStatusSink>(FTPSessionClass* session)>;
  explicit FTPSessionClass(const SinkFactory& makeSink);
  ~FTPSessionClass() override;

  FtpStatusSink* sink() const { return m_sink.get(); }

  // ---- settings of the next steps ----
  // host: a name ("ftp.example.com"), optionally with ":port", or an "ftp://" or "ftps://" URL.
  void SetLoginInfo(const QString& host, const QString& user, const QString& password);
  void SetStatusReporting(bool on) { m_reporting = on; }
  // Each step fails once the server has kept it waiting this long: for the connection, for an
  // answer, or for the next byte of a transfer.
  void SetTimeoutSeconds(int seconds) { m_timeoutSeconds = seconds; }
  // The next listing asks for names only.
  bool UseNameList = false;
  // The last listing that succeeded, as the server sent it.
  QString DirectoryFileList;
  void SetServerDirectoryPathName(const QString& path) { m_pendingServerFolder = path; }
  void SetLocalDirectoryPathName(const QString& path) { m_localFolder = path; }
  void AddFileName(const QString& name) { m_fileNames.append(name); }
  // A fetched file is first kept under a temporary name in the local folder and handed to the
  // check (temporary path, server name); only when it agrees does it take its own name.
  void SetLandingCheck(std::function<bool(const QString& fetchedPath, const QString& name)> check) {
    m_landingCheck = std::move(check);
  }

  // ---- steps: each returns at once and ends with one closing report ----
  void Logon();
  void ChangeDir();     // to the server folder last set
  void GetDirList();    // of the current server folder, into DirectoryFileList
  void GetSingleFile(); // the first file name added, into the local folder
  void Logoff();

  bool isStepRunning() const { return m_step != Step::None; }
  bool isLoggedOn() const { return m_loggedOn; }

private:
  enum class Step { None, Logon, ChangeDir, GetDirList, GetSingleFile, Logoff };
  struct Report {
    enum Kind { Error, Progress, Successful, Response, Status } kind;
    QString text;
    qint64 bytes = 0;
  };

  bool beginStep(Step step);
  void configure(const QString& url);
  void start();
  void tick();
  void finishStep(int curlCode);
  void queue(Report::Kind kind, const QString& text, qint64 bytes = 0);
  void deliver();
  QString folderUrl(const QString& folder) const;
  QString curlError(int code) const;

  // libcurl's callbacks, with libcurl's own types.
  friend struct FtpCallbacks;

  std::unique_ptr<FtpStatusSink> m_sink;
  void* m_multi = nullptr;
  void* m_easy = nullptr;
  QTimer* m_timer;
  QString m_host;
  QString m_baseUrl;
  QString m_user;
  QString m_password;
  bool m_reporting = false;
  int m_timeoutSeconds = 60;
  QString m_pendingServerFolder;
  QString m_serverFolder = QStringLiteral("/");
  QString m_localFolder;
  QStringList m_fileNames;
  std::function<bool(const QString&, const QString&)> m_landingCheck;
  Step m_step = Step::None;
  bool m_loggedOn = false;
  QByteArray m_listing;
  QByteArray m_urlBytes;
  QByteArray m_userBytes;
  QByteArray m_passwordBytes;
  void* m_quote = nullptr;
  std::unique_ptr<LandingFile> m_landing;
  std::unique_ptr<QFile> m_file;
  QString m_fileName;
  qint64 m_lastProgress = -1;
  QByteArray m_errorText;
  std::deque<Report> m_reports;
  bool m_delivering = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
