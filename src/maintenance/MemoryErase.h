// The "Antenna Tuner Memory Erase" dialog: a band chosen by radio button, then one erase command per antenna button click.
#pragma once

#include <QDialog>
#include <QString>

#include "ui/PushButton.h"
#include "ui/RadioButton.h"

class Form;
class ControlRegistry;
class GroupBox;
class Label;

// The erase command for a band index (0-10, 11 for all bands) and an antenna button's index
// (1-32, 0 for all antennas), with the revision query that brings the answer: "^em1032;^rv;".
QString memoryEraseCommand(qint64 band, int antenna);

// At most one dialog exists: instance() returns it or builds a new one at band 50. An erase
// runs inside the click's handler: one write, then up to 5 s for 8 characters. While it waits
// the antenna buttons do nothing, and a close request waits until it is over.
class MemoryErase : public QDialog {
  Q_OBJECT

public:
  // The open dialog, or a new one whose open handler has run (not shown yet).
  static MemoryErase* instance();

  MemoryErase();
  ~MemoryErase() override;

  // The band to erase: 0-10 the band index, 11 all bands.
  qint64 currentMemoriesBand = 0;

  // ---- construction hooks ----
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();

  ControlRegistry& controls();

  // ---- element classes of the two arrays ----
  class MemoriesBandButtonElement;
  class EraseAntennaButtonElement;

  // ---- control accessors ----
  GroupBox* BandMemoryEraseGroup();
  RadioButton* MemoriesBandButton(int index);
  GroupBox* EraseMemoriesGroup();
  PushButton* EraseAntennaButton(int index);
  Label* Label1();
  PushButton* CloseButton();

  // ---- handlers ----
  void MemoriesBandButton_Action(RadioButton* button);
  void EraseAntennaButton_Action(PushButton* button);
  void CloseButton_Action(PushButton* button);
  void Event_Open();

  // True while an erase waits for its answer.
  bool isErasing() const { return m_erasing; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

private:
  Form* m_form = nullptr;
  bool m_erasing = false;
  bool m_closeRequested = false;
};

class MemoryErase::MemoriesBandButtonElement : public RadioButton {
public:
  explicit MemoriesBandButtonElement(int index) { setIndex(index); }
};

class MemoryErase::EraseAntennaButtonElement : public PushButton {
public:
  explicit EraseAntennaButtonElement(int index) { setIndex(index); }
};
