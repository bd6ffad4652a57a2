// The FTP client kit over libcurl's multi interface, driven by a timer of the event loop; the session keeps one connection from logon to logoff.
#include "platform/FtpClient.h"

#include <QFile>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include "platform/FileLanding.h"
#include "platform/UserInfo.h"

namespace {

// Interval of the timer that drives both libcurl and the delivery of reports; it runs only while a
// step or an undelivered report is left.
constexpr int kTickMs = 5;
// A transfer slower than this many bytes per second for the whole time-out has stalled.
constexpr long kStalledBytesPerSecond = 1;

CURL* easyOf(void* handle) { return static_cast<CURL*>(handle); }
CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

// The function-local static makes the global initialisation run once per process, however many
// sessions are created.
void initialiseCurlOnce() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  Q_UNUSED(initialised);
}

// Encodes "/" as well, so a segment can't turn into two: "a b" becomes "a%20b" and "a/b" becomes
// "a%2Fb".
QString encodedSegment(const QString& segment) { return QString::fromLatin1(QUrl::toPercentEncoding(segment)); }

}  // namespace

// libcurl takes plain C functions, so the session travels as the user pointer. None of these calls
// the sink; they store bytes or queue reports, which keeps the sink's code from running inside
// libcurl.
struct FtpCallbacks {
  // One listing may come in several pieces. They are joined as bytes and decoded in finishStep, so
  // a UTF-8 character split between two pieces stays whole.
  static size_t writeToText(char* data, size_t size, size_t count, void* session) {
    static_cast<FTPSessionClass*>(session)->m_listing.append(data, qsizetype(size * count));
    return size * count;
  }

  // Any result other than the size offered makes libcurl end the transfer with a write error, so a
  // short write or a missing file returns 0.
  static size_t writeToFile(char* data, size_t size, size_t count, void* session) {
    QFile* file = static_cast<FTPSessionClass*>(session)->m_file.get();
    const qint64 written = file ? file->write(data, qint64(size * count)) : -1;
    return written == qint64(size * count) ? size * count : 0;
  }

  // Commands sent and the server's answers become responses, a line each; the line that sends
  // the password is never one of them.
  static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* session) {
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
    auto* self = static_cast<FTPSessionClass*>(session);
    const QString text = QString::fromUtf8(data, qsizetype(size));
    // One call can hold several lines: "220-Hello\r\n220 Ready\r\n" gives two responses. Trimming
    // takes off the "\r", and the empty rest after the last "\n" is dropped.
    for (QString line : text.split(u'\n')) {
      line = line.trimmed();
      if (line.isEmpty()) continue;
      if (type == CURLINFO_HEADER_OUT && line.startsWith(QLatin1String("PASS"), Qt::CaseInsensitive)) continue;
      self->queue(FTPSessionClass::Report::Response, line);
    }
    return 0;
  }

  static int onProgress(void* session, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
    auto* self = static_cast<FTPSessionClass*>(session);
    // libcurl also calls this when nothing has moved. Counts of 0, 0, 1000, 1000, 2500 give two
    // reports, 1000 and 2500. Returning 0 lets the transfer go on; another value could abort it.
    if (now != self->m_lastProgress) {
      self->m_lastProgress = now;
      if (now > 0) self->queue(FTPSessionClass::Report::Progress, QString(), now);
    }
    return 0;
  }
};

FTPSessionClass::FTPSessionClass(const SinkFactory& makeSink) : m_timer(new QTimer(this)) {
  initialiseCurlOnce();
  m_multi = curl_multi_init();
  m_easy = curl_easy_init();
  m_errorText.resize(CURL_ERROR_SIZE);
  m_timer->setInterval(kTickMs);
  connect(m_timer, &QTimer::timeout, this, &FTPSessionClass::tick);
  // Made last, so the factory receives a session whose timer and libcurl handles already exist.
  if (makeSink) m_sink = makeSink(this);
}

// The flag is cleared first because tick and deliver hold their own reference to it and may be
// further up the stack. The easy handle must leave the multi handle before either is cleaned up,
// and the quote list goes last because libcurl uses it without copying it.
FTPSessionClass::~FTPSessionClass() {
  *m_alive = false;
  if (m_step != Step::None) curl_multi_remove_handle(multiOf(m_multi), easyOf(m_easy));
  curl_easy_cleanup(easyOf(m_easy));
  curl_multi_cleanup(multiOf(m_multi));
  curl_slist_free_all(static_cast<curl_slist*>(m_quote));
}

void FTPSessionClass::SetLoginInfo(const QString& host, const QString& user, const QString& password) {
  m_host = host;
  QString base = host.trimmed();
  if (!base.contains(QLatin1String("://"))) base.prepend(QLatin1String("ftp://"));
  while (base.endsWith(u'/')) base.chop(1);
  m_baseUrl = base;
  m_user = user;
  m_password = password;
}

void FTPSessionClass::Logon() {
  if (!beginStep(Step::Logon)) return;
  m_loggedOn = false;
  queue(Report::Status,
        QStringLiteral("Connecting to ") + withoutUserInfo(m_host) +
            QStringLiteral(". Please be patient, this takes a few seconds."));
  configure(m_baseUrl + u'/');
  // Without a body libcurl connects and logs in but transfers no listing, which is enough to test
  // the login.
  curl_easy_setopt(easyOf(m_easy), CURLOPT_NOBODY, 1L);
  start();
}

// The pending folder becomes the current one only in finishStep on success, so after a failed
// change listings and fetches still use the previous folder.
void FTPSessionClass::ChangeDir() {
  if (!beginStep(Step::ChangeDir)) return;
  configure(folderUrl(m_pendingServerFolder));
  curl_easy_setopt(easyOf(m_easy), CURLOPT_NOBODY, 1L);
  start();
}

void FTPSessionClass::GetDirList() {
  if (!beginStep(Step::GetDirList)) return;
  m_listing.clear();
  configure(folderUrl(m_serverFolder));
  curl_easy_setopt(easyOf(m_easy), CURLOPT_DIRLISTONLY, UseNameList ? 1L : 0L);
  curl_easy_setopt(easyOf(m_easy), CURLOPT_WRITEFUNCTION, &FtpCallbacks::writeToText);
  curl_easy_setopt(easyOf(m_easy), CURLOPT_WRITEDATA, this);
  start();
}

void FTPSessionClass::GetSingleFile() {
  if (!beginStep(Step::GetSingleFile)) return;
  // The name leaves the list even if the fetch then fails, so the next call moves on to the next
  // name. An empty list gives an empty name, which the check below refuses.
  m_fileName = m_fileNames.isEmpty() ? QString() : m_fileNames.takeFirst();
  if (!isPlainFileName(m_fileName)) {
    // No transfer will reach finishStep from here, so the step must be released by hand, or later
    // steps would be refused as already under way.
    m_step = Step::None;
    queue(Report::Error, QStringLiteral("Not a file name: \"") + m_fileName + u'"');
    return;
  }
  m_landing = std::make_unique<LandingFile>(m_localFolder, m_fileName);
  m_file = std::make_unique<QFile>(m_landing->path());
  if (!m_landing->isValid() || !m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    m_step = Step::None;
    m_file.reset();
    m_landing.reset();
    queue(Report::Error, QStringLiteral("Cannot write to the local folder ") + m_localFolder);
    return;
  }
  configure(folderUrl(m_serverFolder) + encodedSegment(m_fileName));
  curl_easy_setopt(easyOf(m_easy), CURLOPT_WRITEFUNCTION, &FtpCallbacks::writeToFile);
  curl_easy_setopt(easyOf(m_easy), CURLOPT_WRITEDATA, this);
  start();
}

void FTPSessionClass::Logoff() {
  if (!beginStep(Step::Logoff)) return;
  configure(m_baseUrl + u'/');
  // configure has just reset the handle, so no option points to the old list any more. The new one
  // must live until the transfer ends; finishStep frees it.
  curl_slist_free_all(static_cast<curl_slist*>(m_quote));
  m_quote = curl_slist_append(nullptr, "QUIT");
  curl_easy_setopt(easyOf(m_easy), CURLOPT_NOBODY, 1L);
  // After the step's own commands, so nothing needs the connection once the server has said goodbye.
  curl_easy_setopt(easyOf(m_easy), CURLOPT_POSTQUOTE, static_cast<curl_slist*>(m_quote));
  // The server ends the connection after QUIT; it is not to be used again.
  curl_easy_setopt(easyOf(m_easy), CURLOPT_FORBID_REUSE, 1L);
  start();
}

// The gate of every step: one at a time, and only Logon without being logged on. A refusal leaves
// m_step unchanged, so a running step is not disturbed.
bool FTPSessionClass::beginStep(Step step) {
  if (m_step != Step::None) {
    queue(Report::Error, QStringLiteral("Another step is under way."));
    return false;
  }
  if (step != Step::Logon && !m_loggedOn) {
    queue(Report::Error, QStringLiteral("Not logged on."));
    return false;
  }
  m_step = step;
  return true;
}

void FTPSessionClass::configure(const QString& url) {
  CURL* easy = easyOf(m_easy);
  // Clears what the previous step set, such as NOBODY or POSTQUOTE, but keeps live connections. A
  // step must therefore set its own options after configure, not before.
  curl_easy_reset(easy);
  m_errorText.fill('\0');
  m_lastProgress = -1;
  // libcurl copies string options, so these temporaries may die at once. The error buffer below is
  // not copied: m_errorText must keep its memory while the handle can use it.
  curl_easy_setopt(easy, CURLOPT_URL, url.toUtf8().constData());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
  curl_easy_setopt(easy, CURLOPT_USERNAME, m_user.toUtf8().constData());
  curl_easy_setopt(easy, CURLOPT_PASSWORD, m_password.toUtf8().constData());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(m_timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kStalledBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(m_timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorText.data());
  curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &FtpCallbacks::onDebug);
  curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpCallbacks::onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
}

void FTPSessionClass::start() {
  curl_multi_add_handle(multiOf(m_multi), easyOf(m_easy));
  m_timer->start();
}

void FTPSessionClass::tick() {
  if (m_step != Step::None) {
    int running = 0;
    curl_multi_perform(multiOf(m_multi), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(m_multi), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message is no longer valid once its handle is removed, so the result is copied first.
      // Removal comes before finishStep so that the handle is free for the next step.
      const int code = message->data.result;
      curl_multi_remove_handle(multiOf(m_multi), easyOf(m_easy));
      finishStep(code);
    }
  }
  // A sink may delete the session during deliver, so the local copy is tested before any member is
  // read. A sink may also have begun a new step, in which case the timer keeps running.
  const std::shared_ptr<bool> alive = m_alive;
  deliver();
  if (*alive && m_step == Step::None && m_reports.empty()) m_timer->stop();
}

void FTPSessionClass::finishStep(int curlCode) {
  const Step step = m_step;
  m_step = Step::None;
  curl_slist_free_all(static_cast<curl_slist*>(m_quote));
  m_quote = nullptr;
  const bool ok = curlCode == CURLE_OK;
  switch (step) {
    case Step::Logon:
      m_loggedOn = ok;
      if (ok) queue(Report::Successful, QStringLiteral("Connected to Brantoke server."));
      else queue(Report::Error, QStringLiteral("Logon failed: ") + curlError(curlCode));
      break;
    case Step::ChangeDir:
      if (ok) {
        m_serverFolder = m_pendingServerFolder;
        queue(Report::Successful, QStringLiteral("Directory changed to ") + m_serverFolder);
      } else {
        queue(Report::Error,
              QStringLiteral("Could not change to ") + m_pendingServerFolder + ": " + curlError(curlCode));
      }
      break;
    case Step::GetDirList:
      if (ok) {
        DirectoryFileList = QString::fromUtf8(m_listing);
        queue(Report::Successful, QStringLiteral("Directory listing received."));
      } else {
        queue(Report::Error, QStringLiteral("Directory listing failed: ") + curlError(curlCode));
      }
      break;
    case Step::GetSingleFile: {
      // Buffered bytes may fail only when flushed, for instance on a full disk, so a successful
      // transfer alone does not prove that the file is complete.
      const bool written = m_file->flush() && m_file->error() == QFileDevice::NoError;
      m_file->close();
      m_file.reset();
      // Ownership moves to a local, so leaving this case removes the temporary file on each path
      // that did not put it in place.
      const std::unique_ptr<LandingFile> landing = std::move(m_landing);
      if (!ok || !written) {
        queue(Report::Error, QStringLiteral("Transfer of ") + m_fileName + " failed: " +
                                 (ok ? QStringLiteral("the file could not be written") : curlError(curlCode)));
      } else if (m_landingCheck && !m_landingCheck(landing->path(), m_fileName)) {
        queue(Report::Error, QStringLiteral("Transfer of ") + m_fileName + " failed: the file was refused");
      } else if (!landing->putInPlace()) {
        queue(Report::Error, QStringLiteral("Transfer of ") + m_fileName + " failed: it could not be put in place");
      } else {
        queue(Report::Successful, QStringLiteral("File Transfer Complete."));
      }
      break;
    }
    case Step::Logoff:
      // Cleared even when the step failed, so a new Logon is needed either way.
      m_loggedOn = false;
      if (ok) queue(Report::Successful, QStringLiteral("Logoff Complete."));
      else queue(Report::Error, QStringLiteral("Logoff failed: ") + curlError(curlCode));
      break;
    case Step::None:
      break;
  }
}

void FTPSessionClass::queue(Report::Kind kind, const QString& text, qint64 bytes) {
  m_reports.push_back({kind, text, bytes});
  // A refused step starts no transfer, so the timer must be started here for its error to be
  // delivered.
  if (!m_timer->isActive()) m_timer->start();
}

void FTPSessionClass::deliver() {
  // A sink that runs events can bring tick back in here. The inner call returns, and the outer
  // loop delivers the remaining reports in order.
  if (m_delivering) return;
  m_delivering = true;
  const std::shared_ptr<bool> alive = m_alive;
  while (!m_reports.empty()) {
    // Copied and removed before the sink runs, since the sink may queue more reports or delete the
    // session. With reporting off, reports are discarded, not kept for later.
    const Report report = m_reports.front();
    m_reports.pop_front();
    if (!m_reporting || !m_sink) continue;
    switch (report.kind) {
      case Report::Error: m_sink->Error_FTP(report.text); break;
      case Report::Progress: m_sink->Progress_FTP(report.bytes); break;
      case Report::Successful: m_sink->Successful_FTP(report.text); break;
      case Report::Response: m_sink->Response_FTP(report.text); break;
      case Report::Status: m_sink->Status_FTP(report.text); break;
    }
    if (!*alive) return;  // the session went while its sink ran
  }
  m_delivering = false;
}

// Empty parts are skipped, so "/pub//my files" gives the base plus "/pub/my%20files/", and "/"
// gives the base plus "/". In an FTP URL such a path starts at the login folder, not at the
// server's root.
QString FTPSessionClass::folderUrl(const QString& folder) const {
  QString url = m_baseUrl + u'/';
  for (const QString& segment : folder.split(u'/', Qt::SkipEmptyParts)) url += encodedSegment(segment) + u'/';
  return url;
}

QString FTPSessionClass::curlError(int code) const {
  // configure zeroes the buffer, so text found here belongs to the latest step; if libcurl wrote
  // none, its general text for the code is used.
  const QString detail = QString::fromUtf8(m_errorText.constData());
  return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(code))) : detail;
}
