// The application object: version data, the help folder beside the program, and the program's one way to quit.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

class App : public QApplication {
  Q_OBJECT
public:
  App(int& argc, char** argv);

  // The application's open event: records the "Help" folder beside the program and sets up the
  // help engine, which opens the main window.
  void Event_Open();

  // The short version text, "1.25.7.17".
  static QString ShortVersion();
  // The "Help" folder beside the program, as an absolute path.
  static QString helpFolderBesideProgram();

  // Asks the program to end with the exit code, also when the event loop has not started yet
  // (the request then takes effect as soon as it starts).
  static void Quit(int exitCode);
  // Tests replace the quit request to observe it; an empty function restores the real one.
  static void setQuitHandler(std::function<void(int)> handler);
};
