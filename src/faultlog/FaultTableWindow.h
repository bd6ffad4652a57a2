// The fault-log viewer: a window that reads the amplifier's fault table and lists it newest first.
#pragma once

#include <QDialog>
#include <QString>

#include "faultlog/FaultEntry.h"

class Form;
class ControlRegistry;
class ProgressWheel;
class PushButton;
class TextArea;
class Timer;

// At most one viewer exists: instance() returns the open one or builds a new one, and a closed
// viewer is gone, so every opening reads the table afresh into an empty list. Showing it runs
// its open handler, which places it over the main window and starts the read 100 ms later.
// While the read runs, Close, Escape and the close box only ask it to stop; the window closes
// once the read has returned.
class FaultTableWindow : public QDialog {
  Q_OBJECT

public:
  // The open viewer, or a new one (not shown yet).
  static FaultTableWindow* instance();
  // The open viewer, or nullptr; never creates one.
  static FaultTableWindow* existing();

  FaultTableWindow();
  ~FaultTableWindow() override;

  // ---- construction hooks ----
  void Layout();
  void CreateControls();
  void _CreateControls0();
  ControlRegistry& controls();

  // ---- control accessors ----
  PushButton* PushButton1();
  ProgressWheel* ProgressWheel1();
  Timer* Timer1();
  TextArea* TextArea1();

  // ---- handlers ----
  void PushButton1_Action(PushButton* sender);
  void Timer1_Action(Timer* sender);
  bool TextArea1_MouseDown(TextArea* sender, int x, int y);
  bool TextArea1_KeyDown(TextArea* sender, const QString& key);
  void Event_Open();

  // ---- the read (FaultTableWindow_read.cpp) ----
  // Reads the index, then walks the ring from the newest slot backwards, one line per record,
  // until an empty slot, a failed reply, a close request or a full lap. Only a complete walk
  // hides the wheel; a failure is told once in a message box, and nothing is retried.
  void Begin();
  // Decodes one record's 64 digits into faultEntry, replacing the record there; always true.
  bool ParseFaultEntry(const QString& data);
  // Appends the line of the record in faultEntry, numbered with its slot, and its end-of-line.
  void AddLine(quint16 index);

  // ---- state of one opening ----
  QString m_buffer;                     // data digits of the last reply that passed the check
  qint64 m_index = 0;                   // slot being read
  aFaultEntry faultEntry;               // the record last decoded
  qint64 m_lastIndex = 0;               // slot the walk began at, the newest record
  bool m_loadingFaultEntries = false;   // Begin runs
  bool m_CloseRequest = false;          // Close was asked for while Begin ran

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape presses Close.
  void reject() override;

private:
  Form* m_form = nullptr;
};
