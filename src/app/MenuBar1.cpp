// The menu bar's four menus, its entries by name and the dispatch of their commands.
#include "app/MenuBar1.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

MenuBar1* MenuBar1::instance() {
  static QPointer<MenuBar1> bar;
  if (!bar) bar = new MenuBar1();
  return bar;
}

MenuBar1::MenuBar1() { Constructor(); }

QAction* MenuBar1::entry(const QString& name) const { return findChild<QAction*>(name); }

void MenuBar1::AddMenuHandler(QObject* window, const QString& entryName, std::function<bool()> handler) {
  m_bindings.insert(entryName, Binding{window, std::move(handler)});
}

bool MenuBar1::Dispatch(const QString& entryName) {
  const auto it = m_bindings.constFind(entryName);
  if (it == m_bindings.cend() || !it->window || !it->handler) return false;
  return it->handler();
}

void MenuBar1::RefreshMenuEnabling() { emit enableMenuItems(); }

void MenuBar1::Constructor() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
}

void MenuBar1::Untitled0() {
  addTitle("FileMenu", "File");
  QAction* quit = addItem("FileMenu", "FileQuit", "Quit", "Ctrl+Q");
  quit->setMenuRole(QAction::QuitRole);
  // The program's other windows (a save's progress, the about box, the help) have no menu bar:
  // Ctrl+Q quits from them too. A modal dialog still holds it back.
  quit->setShortcutContext(Qt::ApplicationShortcut);
}

void MenuBar1::Untitled1() {
  addTitle("ViewMenu", "View");
  addItem("ViewMenu", "ViewAdvancedMode", "Advanced Mode")->setCheckable(true);
  addItem("ViewMenu", "ViewTraceMenu", "Trace")->setCheckable(true);
  addItem("ViewMenu", "ViewVerboseLogging", "Verbose Logging")->setCheckable(true);
}

void MenuBar1::Untitled2() {
  addTitle("WindowMenu", "Window");
  addItem("WindowMenu", "WindowMinimize", "Minimize", "Ctrl+M");
  addItem("WindowMenu", "WindowZoom", "Zoom");
  addSeparator("WindowMenu", "UntitledSeparator0");
  addItem("WindowMenu", "WindowSettodefaultposition", "Set To Default Position");
}

void MenuBar1::Untitled3() {
  addTitle("HelpMenu", "Help");
  addItem("HelpMenu", "HelpQLX3742UtilHelp", "QLX3742 Utility Help...", "Ctrl+F1");
  addItem("HelpMenu", "HelpReleaseNotes", "QLX3742 Firmware Release Notes...");
  addItem("HelpMenu", "HelpAboutQLX3742Util", "About QLX3742 Utility...")->setMenuRole(QAction::AboutRole);
  addSeparator("HelpMenu", "UntitledSeparator");
  addItem("HelpMenu", "BrowserHelp", "Open Help In Browser");
}

void MenuBar1::addTitle(const QString& name, const QString& caption) {
  QMenu* menu = addMenu(caption);
  menu->setObjectName(name + QStringLiteral("Items"));
  menu->menuAction()->setObjectName(name);
  connect(menu, &QMenu::aboutToShow, this, &MenuBar1::RefreshMenuEnabling);
}

QAction* MenuBar1::addItem(const QString& titleName, const QString& name, const QString& caption,
                           const QString& shortcut) {
  QMenu* menu = menuOf(titleName);
  auto* item = new QAction(caption, menu);
  item->setObjectName(name);
  item->setShortcut(QKeySequence(shortcut));
  menu->addAction(item);
  connect(item, &QAction::triggered, this, [this, item] { runCommand(item); });
  return item;
}

void MenuBar1::addSeparator(const QString& titleName, const QString& name) {
  QMenu* menu = menuOf(titleName);
  auto* separator = new QAction(menu);
  separator->setObjectName(name);
  separator->setSeparator(true);
  menu->addAction(separator);
}

QMenu* MenuBar1::menuOf(const QString& titleName) const { return entry(titleName)->menu(); }

void MenuBar1::runCommand(QAction* item) {
  // The quit item acts by its kind: the application's quit path closes the windows first, so
  // the main window's close handling runs.
  if (item->menuRole() == QAction::QuitRole) {
    QCoreApplication::quit();
    return;
  }
  // A check mark is the handler's to flip, not the toolkit's: undo the automatic toggle.
  if (item->isCheckable()) item->setChecked(!item->isChecked());
  Dispatch(item->objectName());
}
