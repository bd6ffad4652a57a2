// The "Set QLX3742 Date and Time" window: the amplifier's clock beside the computer's, refreshed twice a second, set from the computer's in UTC or local time.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

#include "ui/Canvas.h"

class Form;
class ControlRegistry;
class GetTimeThread;
class Label;
class PushButton;
class RadioButton;
class Rectangle;
class Timer;

// The clock picture ("clock-48.png" beside the program): read on first use and held; while no
// picture is held, each call tries the read again.
const QPixmap& clock48();

// At most one window exists: instance() returns it or builds a new one at its defaults (UTC,
// "Ok" and "Apply" disabled). Its timer fires 50 ms after opening and then every 500 ms, each
// tick starting a clock read when none runs and showing both clocks. Ok and Apply send the
// computer's clock as last shown; while one of them waits the other does nothing, and a close
// request waits until it is over.
class SetTime : public QDialog {
  Q_OBJECT

public:
  // The open window, or a new one whose open handler has run (not shown yet).
  static SetTime* instance();

  SetTime();
  ~SetTime() override;

  // ---- state ----
  bool m_UTC = false;       // the computer's clock is shown and sent as UTC
  bool TimerActive = false; // a tick of Timer1 is being handled
  qint64 mYr = 0;
  qint64 mMo = 0;
  qint64 mDay = 0;
  qint64 mHr = 0;
  qint64 mMin = 0;
  qint64 mSec = 0;

  // ---- construction hooks ----
  void Layout();
  void CreateControls();

  ControlRegistry& controls();

  // ---- control accessors ----
  Timer* Timer1();
  PushButton* CancelButton();
  PushButton* ApplyButton();
  PushButton* HelpButton();
  Rectangle* Rectangle1();
  Label* Label1();
  Canvas* Canvas1();
  Label* QLXTime();
  Label* PCTime();
  Label* StaticText4();
  Label* StaticText3();
  RadioButton* LocalButton();
  RadioButton* UTCButton();
  PushButton* OKButton();
  GetTimeThread* GetTimeThread1();

  // ---- handlers ----
  void Timer1_Action(Timer* sender);
  void CancelButton_Action(PushButton* sender);
  void ApplyButton_Action(PushButton* sender);
  void HelpButton_Action(PushButton* sender);
  void LocalButton_Action(RadioButton* sender);
  void UTCButton_Action(RadioButton* sender);
  void OKButton_Action(PushButton* sender);
  void Event_Close();
  void Event_Open();

  // ---- the computer's clock ----
  // Reads the computer's clock (in UTC when m_UTC), keeps its fields and returns them as
  // "YY-MM-DD hh:mm:ss".
  QString timeString();
  // Writes the set command built from the fields timeString kept last.
  void SetQLXTime();

  // The canvas that shows the clock picture as its backdrop.
  class ClockCanvas;

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

private:
  // After a set command: the message that it may not have been taken, when the last read went unanswered.
  void warnIfNotAnswered();

  Form* m_form = nullptr;
  bool m_sending = false;  // Ok or Apply waits
  bool m_closeRequested = false;
};

class SetTime::ClockCanvas : public Canvas {
  Q_OBJECT

public:
  ClockCanvas() = default;
  const QPixmap& backdrop() const { return m_backdrop; }
  void setBackdrop(const QPixmap& picture);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap m_backdrop;
};
