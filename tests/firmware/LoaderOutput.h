// What the firmware loader tells the user, as the tests read it: status lines and message boxes
// in the order they came. The one place that knows where they are captured.
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

#include "core/Globals.h"
#include "support/StatusCapture.h"
#include "platform/ModalMessage.h"

// Failed comparisons show the texts themselves.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Captures from construction to destruction; a message box shows up as "box: " + its text.
class LoaderOutput {
public:
  LoaderOutput() {
    setModalMessageHook([this](const QString& text) {
      takeStatusLines();
      m_transcript << "box: " + text;
    });
  }
  ~LoaderOutput() { setModalMessageHook({}); }
  LoaderOutput(const LoaderOutput&) = delete;
  LoaderOutput& operator=(const LoaderOutput&) = delete;

  // Everything shown so far, in order, without the time stamps.
  QStringList transcript() {
    takeStatusLines();
    return m_transcript;
  }
  // The same, which is then forgotten.
  QStringList take() {
    const QStringList out = transcript();
    m_transcript.clear();
    return out;
  }

private:
  void takeStatusLines() { m_transcript << m_status.take(); }

  StatusCapture m_status;
  QStringList m_transcript;
};
