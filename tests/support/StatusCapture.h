// Captures the activity log's lines in a log of its own for as long as it lives, time stamps removed.
#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QPlainTextEdit>

#include "core/StatusLog.h"
#include "app/Window1.h"
#include "platform/SharedInstance.h"
#include "ui/TextArea.h"

class StatusCapture {
public:
  // A main window that first opens while this captures writes its start-up lines into its own
  // log, not into the capture.
  StatusCapture() {
    StatusLog::setActivityLogSource([this]() -> QPlainTextEdit* {
      Window1* window = SharedInstance<Window1>::existing();
      if (window && window->isOpening()) return window->StatusField();
      return &m_log;
    });
  }
  ~StatusCapture() { StatusLog::setActivityLogSource({}); }
  StatusCapture(const StatusCapture&) = delete;
  StatusCapture& operator=(const StatusCapture&) = delete;

  // The lines written so far, oldest first.
  QStringList lines() const {
    static const QRegularExpression stamp("^\\d\\d:\\d\\d:\\d\\d ");
    QStringList out;
    for (const QString& line : m_log.toPlainText().split('\n', Qt::SkipEmptyParts))
      out << QString(line).remove(stamp);
    return out;
  }
  // The lines so far, which are then forgotten.
  QStringList take() {
    const QStringList out = lines();
    m_log.clear();
    return out;
  }
  void clear() { m_log.clear(); }

private:
  QPlainTextEdit m_log;
};
