// The program's one menu bar (File, View, Window, Help) and the binding of its entries to window handlers by name.
#pragma once

#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenu;

class MenuBar1 : public QMenuBar {
  Q_OBJECT
public:
  // The shared instance; the first call builds the four menus. Only the main window shows it:
  // other windows that ask for it during their layout open without a menu bar and must not take it.
  static MenuBar1* instance();

  // The entry (title, item or separator) of that name, or nullptr. A title is its menu's action.
  QAction* entry(const QString& name) const;

  // Binds the command of an entry name to a handler of a window; the binding lasts as long as
  // the window. Names the bar does not contain may be bound; no menu path reaches them.
  void AddMenuHandler(QObject* window, const QString& entryName, std::function<bool()> handler);
  // Runs the handler bound to the entry name and returns its handled flag; false when none.
  bool Dispatch(const QString& entryName);

  // Asks the windows to refresh the enabled state of the entries (also raised before a menu opens).
  void RefreshMenuEnabling();

signals:
  void enableMenuItems();

private:
  MenuBar1();
  void Constructor();
  void Untitled0();
  void Untitled1();
  void Untitled2();
  void Untitled3();

  void addTitle(const QString& name, const QString& caption);
  QAction* addItem(const QString& titleName, const QString& name, const QString& caption,
                   const QString& shortcut = QString());
  void addSeparator(const QString& titleName, const QString& name);
  QMenu* menuOf(const QString& titleName) const;
  void runCommand(QAction* item);

  struct Binding {
    QPointer<QObject> window;
    std::function<bool()> handler;
  };
  QHash<QString, Binding> m_bindings;
};
