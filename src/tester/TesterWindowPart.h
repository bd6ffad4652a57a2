// The Command Tester page's part of the main window: the terminal, the command line and the macro buttons.
#pragma once

#include <QString>
#include <QStringList>

#include "core/Window1Controls.h"

class TesterWindowPart : public virtual Window1Controls {
public:
  // ---- control event handlers ----
  void EditMacrosButton_Action(PushButton* sender);
  void ClearButton_Action(PushButton* sender);
  void StaticText19_Open(Label* sender);
  bool TesterTermField_MouseDown(TextArea* sender, int x, int y);
  bool TesterTermField_KeyDown(TextArea* sender, const QString& key);
  bool TesterField_KeyDown(TextField* sender, const QString& key);
  void TesterField_Open(TextField* sender);
  void CommandMacroButton_Action(PushButton* sender);

  // ---- own methods ----
  void ProcessCommandMacro(qint64 index);

  // ---- properties ----
  QStringList mCommandMacroButtonText;
  QStringList mCommandMacroCommandText;
};
