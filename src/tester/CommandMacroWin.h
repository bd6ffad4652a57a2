// The "Edit Macros" window: a caption field and a command field for each of the sixteen command macros, with Save and Cancel.
#pragma once

#include <QDialog>
#include <QRect>

#include "ui/TextField.h"

class Form;
class ControlRegistry;
class Label;
class PushButton;
class QContextMenuEvent;
class QMouseEvent;

// At most one editor exists: instance() returns it or builds a new one, filled from the main
// window's macro set. Save copies the fields back into the main window's macro set and the
// macro buttons' captions; Cancel, Escape and the close box change nothing. Either way the
// window closes and is disposed of, so every opening starts afresh.
class CommandMacroWin : public QDialog {
  Q_OBJECT

public:
  // The open editor, or a new one whose open handler has run (not shown yet).
  static CommandMacroWin* instance();

  // What the Edit Macros button does: fetches the editor, centres it horizontally over the
  // owner's content area (halves kept, the result cut toward zero), 40 pixels below its top,
  // and shows it modally; returns once it has closed.
  static void showModalOver(const QRect& ownerContent);

  CommandMacroWin();
  ~CommandMacroWin() override;

  // The content area's place and size in screen coordinates.
  int Left() const { return geometry().left(); }
  int Top() const { return geometry().top(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void setLeft(int left);
  void setTop(int top);

  // Shows the window modally and returns when it has closed; counts as busy meanwhile.
  void ShowModal();

  // ---- construction hooks ----
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();

  ControlRegistry& controls();

  // ---- element classes of the two field arrays ----
  class MacroFieldElement;
  class MacroCommandElement;

  // ---- control accessors ----
  Label* StaticText1();
  Label* StaticText2();
  TextField* MacroField(int index);
  TextField* MacroCommand(int index);
  PushButton* PushButton1();
  PushButton* PushButton2();

  // ---- handlers ----
  bool MacroCommand_KeyDown(TextField* sender, const QString& key);
  bool MacroCommand_MouseDown(TextField* sender, int x, int y);
  void PushButton1_Action(PushButton* sender);
  void PushButton2_Action(PushButton* sender);
  void Event_Open();

private:
  Form* m_form = nullptr;
};

// A caption field: a plain text field that knows its row.
class CommandMacroWin::MacroFieldElement : public TextField {
public:
  explicit MacroFieldElement(int index) { setIndex(index); }
};

// A command field: knows its row and reports mouse presses, so that its handler can put up a
// menu of its own in place of the toolkit's.
class CommandMacroWin::MacroCommandElement : public TextField {
public:
  explicit MacroCommandElement(int index) { setIndex(index); }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  bool m_swallowContextMenu = false;
};
