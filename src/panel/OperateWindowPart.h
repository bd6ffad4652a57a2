// The Operate page's part of the main window: the remote front panel's keys, relays and poll cycle, and the decoder of its replies.
#pragma once

#include <QString>
#include <QStringList>

#include "core/Window1Controls.h"

// Turns clicks and edits on the Operate page into amplifier commands, and paces the polling that
// brings its state back. Each poll tick on the shown page releases held receive events, then, once
// m_CTS is set and no run is under way, repaints and starts the thread that writes the next batch.
// Handlers and painting meet in the Operate globals, whose guard flags keep a repaint from sending
// commands.
class OperateWindowPart : public virtual Window1Controls {
public:
  // ---- control event handlers ----
  void OperateCBPower_Action(CheckBox* sender);
  void OperateStoreButton_Action(PushButton* sender);
  void OperateATUTuneButton_Action(PushButton* sender);
  void OperateATUBypassButton_Action(RadioButton* sender);
  void OperateCBTXSide_Action(CheckBox* sender);
  // Converts greedily, largest relay first: 100 pF closes 82 and 8, mask 0x09, and the field then
  // shows 90.
  void OperateTFCapacitance_LostFocus(TextField* sender);
  void OperateTFCapacitance_GotFocus(TextField* sender);
  bool OperateTFCapacitance_KeyDown(TextField* sender, const QString& key);
  // Steps the mask, not the total: 0x07 (69 pF) becomes 0x08 (82 pF).
  void OperateUDCapacitance_Up(UpDownArrows* sender);
  void OperateUDCapacitance_Down(UpDownArrows* sender);
  void OperateCBCapacitor_Action(CheckBox* sender);
  bool OperateTFInductance_KeyDown(TextField* sender, const QString& key);
  void OperateTFInductance_LostFocus(TextField* sender);
  void OperateTFInductance_GotFocus(TextField* sender);
  void OperateUDInductance_Down(UpDownArrows* sender);
  void OperateUDInductance_Up(UpDownArrows* sender);
  void OperateCBInductor_Action(CheckBox* sender);
  void OperateStandbyButton_Action(RadioButton* sender);
  void OperateButton_Action(RadioButton* sender);
  void OperateModeButton_Action(PushButton* sender);
  void OperatePF1Button_Action(PushButton* sender);
  void OperateResetButton_Action(PushButton* sender);
  void OperateInfoButton_Action(PushButton* sender);
  void OperateAntennaButton_Action(PushButton* sender);
  void OperatePF2Button_Action(PushButton* sender);
  void OperateATUModeButton_Action(PushButton* sender);
  void OperateATUInButton_Action(RadioButton* sender);
  void OperateStatusButton_Action(PushButton* sender);
  void OperateMenuButton_Action(PushButton* sender);
  void OperateEditButton_Action(PushButton* sender);
  void OperateUpButton_Action(PushButton* sender);
  void OperateDnButton_Action(PushButton* sender);
  void OperateDisplay_Open(TextArea* sender);
  void OperateBand_Action(RadioButton* sender);
  void OperatePollThread_Run(Thread* sender);
  void OperatePollTimer_Action(Timer* sender);

  // ---- own methods ----
  void processQLXdata();

  // ---- properties ----
  bool m_fEditCapacitorHasFocus = false;
  // While true, repaints leave the typed text alone.
  bool m_fEditInductorHasFocus = false;
  // Starts true so the first tick sends without awaiting a reply.
  bool m_CTS = true;
  bool m_threadRunning = false;
  // Last batch written; returns to 0 after the seventh, so batch 1 follows.
  qint64 m_batchCount = 0;
};
