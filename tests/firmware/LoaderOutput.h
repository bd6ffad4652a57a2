// What the firmware loader tells the user, as the tests read it: status lines and message boxes
// in the order they came. The one place that knows where they are captured.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextEdit>

#include <ostream>

#include "app/Globals.h"
#include "app/StatusLog.h"
#include "platform/ModalMessage.h"

// Failed comparisons show the texts themselves.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Captures from construction to destruction; a message box shows up as "box: " + its text.
class LoaderOutput {
public:
  LoaderOutput() {
    StatusLog::setActivityLogSource([this] { return &m_log; });
    setModalMessageHook([this](const QString& text) {
      takeStatusLines();
      m_transcript << "box: " + text;
    });
  }
  ~LoaderOutput() {
    setModalMessageHook({});
    StatusLog::setActivityLogSource({});
  }
  LoaderOutput(const LoaderOutput&) = delete;
  LoaderOutput& operator=(const LoaderOutput&) = delete;

  // Everything shown so far, in order, without the time stamps.
  QStringList transcript() {
    takeStatusLines();
    return m_transcript;
  }

private:
  void takeStatusLines() {
    static const QRegularExpression stamp("^\\d\\d:\\d\\d:\\d\\d ");
    const QStringList lines = m_log.toPlainText().split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) m_transcript << QString(line).remove(stamp);
    m_log.clear();
  }

  QTextEdit m_log;
  QStringList m_transcript;
};
