// The about box: the program's icon, name, revision, copyright and credits, the licence agreement and "Ok".
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

class AboutWindow : public QDialog {
  Q_OBJECT
public:
  // The open box, or a new one centred over the main window; the caller shows it (not modal).
  static AboutWindow* instance();

  // Builds the controls, publishes the window as the shared instance and runs the open handlers.
  AboutWindow();

  QGroupBox* GroupBox1() { return m_group; }
  QLabel* StaticText1() { return m_name; }
  QLabel* StaticText2() { return m_revision; }
  QLabel* StaticText3() { return m_rights; }
  QLabel* StaticText4() { return m_copyright; }
  QLabel* StaticText5() { return m_credit; }
  QLabel* StaticText6() { return m_thanks; }
  QLabel* Canvas1() { return m_canvas; }
  QPushButton* PushButton1() { return m_ok; }
  QPushButton* PushButton2() { return m_license; }

  void StaticText2_Open();
  void StaticText5_Open();
  void PushButton1_Action();
  void PushButton2_Action();
  bool Event_MouseDown(int x, int y);
  void Event_MouseUp(int x, int y);
  void Event_Open();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QGroupBox* m_group;
  QLabel* m_revision;
  QLabel* m_rights;
  QLabel* m_copyright;
  QLabel* m_canvas;
  QLabel* m_name;
  QLabel* m_credit;
  QLabel* m_thanks;
  QPushButton* m_ok;
  QPushButton* m_license;
};
