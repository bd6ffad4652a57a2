// The shared menu bar: its four menus and 17 entries, the main window's accessors, binding by name.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QObject>

#include "app/MenuBar1.h"
#include "app/Window1.h"

namespace {

// The order of the titles is checked as well as their captions, because the lists are compared
// item by item.
TEST(MenuBar, OneSharedBarShownByTheMainWindow) {
  Window1* window = Window1::instance();
  MenuBar1* bar = MenuBar1::instance();
  EXPECT_EQ(MenuBar1::instance(), bar);
  EXPECT_EQ(window->menuBar(), bar);
  QStringList titles;
  for (QAction* title : bar->actions()) titles << title->text();
  EXPECT_EQ(titles, QStringList({"File", "View", "Window", "Help"}));
}

TEST(MenuBar, EntriesByNameWithCaptionsShortcutsAndKinds) {
  struct Entry {
    // The accessor is a pointer to a member function, so one loop can check that Window1 and the
    // bar hand out the same action for a name.
    QAction* (Window1::*accessor)();
    const char* name;
    const char* title;  // nullptr for a title itself
    const char* caption;
    const char* shortcut;
    bool separator;
    bool checkable;
    // On macOS the role decides whether Qt moves an item into the application menu. Quit and About
    // carry explicit roles; the other entries keep Qt's default, TextHeuristicRole.
    QAction::MenuRole role;
  };
  // An empty shortcut string makes an empty QKeySequence, which equals that of an action without a
  // shortcut. The empty captions belong to the separators, whose text is not compared.
  const Entry entries[] = {
      {&Window1::FileMenu, "FileMenu", nullptr, "File", "", false, false, QAction::TextHeuristicRole},
      {&Window1::FileQuit, "FileQuit", "FileMenu", "Quit", "Ctrl+Q", false, false, QAction::QuitRole},
      {&Window1::ViewMenu, "ViewMenu", nullptr, "View", "", false, false, QAction::TextHeuristicRole},
      {&Window1::ViewAdvancedMode, "ViewAdvancedMode", "ViewMenu", "Advanced Mode", "", false, true, QAction::TextHeuristicRole},
      {&Window1::ViewTraceMenu, "ViewTraceMenu", "ViewMenu", "Trace", "", false, true, QAction::TextHeuristicRole},
      {&Window1::ViewVerboseLogging, "ViewVerboseLogging", "ViewMenu", "Verbose Logging", "", false, true, QAction::TextHeuristicRole},
      {&Window1::WindowMenu, "WindowMenu", nullptr, "Window", "", false, false, QAction::TextHeuristicRole},
      {&Window1::WindowMinimize, "WindowMinimize", "WindowMenu", "Minimize", "Ctrl+M", false, false, QAction::TextHeuristicRole},
      {&Window1::WindowZoom, "WindowZoom", "WindowMenu", "Zoom", "", false, false, QAction::TextHeuristicRole},
      {&Window1::UntitledSeparator0, "UntitledSeparator0", "WindowMenu", "", "", true, false, QAction::TextHeuristicRole},
      {&Window1::WindowSettodefaultposition, "WindowSettodefaultposition", "WindowMenu", "Set To Default Position", "", false, false, QAction::TextHeuristicRole},
      {&Window1::HelpMenu, "HelpMenu", nullptr, "Help", "", false, false, QAction::TextHeuristicRole},
      {&Window1::HelpQLX3742UtilHelp, "HelpQLX3742UtilHelp", "HelpMenu", "QLX3742 Utility Help...", "Ctrl+F1", false, false, QAction::TextHeuristicRole},
      {&Window1::HelpReleaseNotes, "HelpReleaseNotes", "HelpMenu", "QLX3742 Firmware Release Notes...", "", false, false, QAction::TextHeuristicRole},
      {&Window1::HelpAboutQLX3742Util, "HelpAboutQLX3742Util", "HelpMenu", "About QLX3742 Utility...", "", false, false, QAction::AboutRole},
      {&Window1::UntitledSeparator, "UntitledSeparator", "HelpMenu", "", "", true, false, QAction::TextHeuristicRole},
      {&Window1::BrowserHelp, "BrowserHelp", "HelpMenu", "Open Help In Browser", "", false, false, QAction::TextHeuristicRole},
  };
  Window1* window = Window1::instance();
  MenuBar1* bar = MenuBar1::instance();
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    QAction* action = (window->*e.accessor)();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action, bar->entry(e.name));
    EXPECT_EQ(action->objectName(), e.name);
    EXPECT_EQ(action->isSeparator(), e.separator);
    if (!e.separator) EXPECT_EQ(action->text(), e.caption);
    EXPECT_EQ(action->shortcut(), QKeySequence(e.shortcut));
    EXPECT_EQ(action->isCheckable(), e.checkable);
    EXPECT_EQ(action->menuRole(), e.role);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isVisible());
    // An entry with a title must sit in that title's menu; a title itself must own a menu.
    if (e.title) {
      QMenu* menu = bar->entry(e.title)->menu();
      ASSERT_NE(menu, nullptr);
      EXPECT_TRUE(menu->actions().contains(action));
    } else {
      EXPECT_NE(action->menu(), nullptr);
    }
  }
  // Items stand in the order of their menus; the separators between "Zoom" and "Set To Default
  // Position" and between "About" and "Open Help In Browser".
  QList<QAction*> windowItems = bar->entry("WindowMenu")->menu()->actions();
  // The size is asserted first because the lines below index into the list.
  ASSERT_EQ(windowItems.size(), 4);
  EXPECT_EQ(windowItems[1]->objectName(), "WindowZoom");
  EXPECT_TRUE(windowItems[2]->isSeparator());
  QList<QAction*> helpItems = bar->entry("HelpMenu")->menu()->actions();
  ASSERT_EQ(helpItems.size(), 5);
  EXPECT_EQ(helpItems[2]->objectName(), "HelpAboutQLX3742Util");
  EXPECT_TRUE(helpItems[3]->isSeparator());
  // An unknown name gives null, so callers must use exact entry names.
  EXPECT_EQ(bar->entry("FileExit"), nullptr);
}

// The bar is shared, so a handler bound here would stay in force for later tests. Binding the
// window's handlers again in TearDown restores the commands.
class MenuBindingTest : public ::testing::Test {
protected:
  void TearDown() override { Window1::instance()->AddMenuHandlers(); }  // the window's own bindings back
  MenuBar1* bar = MenuBar1::instance();
  // Bindings made with this owner end when the fixture is destroyed, which is after TearDown.
  QObject owner;
};

TEST_F(MenuBindingTest, ChoosingAnEntryRunsTheHandlerBoundToItsName) {
  int zooms = 0;
  bar->AddMenuHandler(&owner, "WindowZoom", [&] { ++zooms; return true; });
  bar->entry("WindowZoom")->trigger();
  EXPECT_EQ(zooms, 1);
  // Dispatch runs the same handler without going through the action and returns true here. A name
  // with no entry gives false and does no harm.
  EXPECT_TRUE(bar->Dispatch("WindowZoom"));
  EXPECT_FALSE(bar->Dispatch("NoSuchEntry"));
}

TEST_F(MenuBindingTest, TitlesSeparatorsAndUnboundNamesRunNothing) {
  int runs = 0;
  // Handlers are bound on purpose, so that a run caused by a title or a separator would be
  // counted.
  for (const char* name : {"FileMenu", "UntitledSeparator0", "HelpMenu"})
    bar->AddMenuHandler(&owner, name, [&] { ++runs; return false; });
  bar->entry("FileMenu")->trigger();
  bar->entry("UntitledSeparator0")->trigger();
  bar->entry("HelpMenu")->trigger();
  EXPECT_EQ(runs, 0);
}

// Qt flips a checkable action by itself when it is triggered. The bar must not let that count, or
// the mark would flip twice: from off, Qt's flip gives on and the handler's gives off again, where
// on is expected.
TEST_F(MenuBindingTest, CheckMarksAreFlippedByTheHandlerOnly) {
  QAction* trace = bar->entry("ViewTraceMenu");
  trace->setChecked(false);
  bar->AddMenuHandler(&owner, "ViewTraceMenu", [trace] { trace->setChecked(!trace->isChecked()); return false; });
  trace->trigger();
  EXPECT_TRUE(trace->isChecked());
  trace->trigger();
  EXPECT_FALSE(trace->isChecked());
  // With a handler that does nothing the mark must stay as it was. Trace relies on this when it is
  // chosen while mStartup is set.
  bar->AddMenuHandler(&owner, "ViewTraceMenu", [] { return false; });  // a handler that ignores the command
  trace->trigger();
  EXPECT_FALSE(trace->isChecked());
}

TEST_F(MenuBindingTest, BindingEndsWithItsWindow) {
  int runs = 0;
  {
    // The owner dies at the end of this block and takes the binding with it. Dispatch then finds
    // nothing to run, and no earlier handler for the name comes back; the entry stays unbound
    // until AddMenuHandlers runs again.
    QObject shortLived;
    bar->AddMenuHandler(&shortLived, "WindowZoom", [&] { ++runs; return true; });
  }
  EXPECT_FALSE(bar->Dispatch("WindowZoom"));
  EXPECT_EQ(runs, 0);
}

TEST(MenuEnabling, RefreshEnablesTheAboutEntry) {
  Window1* window = Window1::instance();
  // The entry is disabled by hand before each check, so that only the refresh can explain its
  // being enabled afterwards.
  window->HelpAboutQLX3742Util()->setEnabled(false);
  MenuBar1::instance()->RefreshMenuEnabling();
  EXPECT_TRUE(window->HelpAboutQLX3742Util()->isEnabled());
  window->HelpAboutQLX3742Util()->setEnabled(false);
  // The signal is emitted directly, so the refresh runs without a menu popping up on the screen.
  emit window->HelpMenu()->menu()->aboutToShow();  // opening a menu refreshes too
  EXPECT_TRUE(window->HelpAboutQLX3742Util()->isEnabled());
}

}  // namespace
