// The help: the engine's settings, the help window's pages, contents, index and search, its place during a run, and what
// the browser help and the release notes hand to xdg-open.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include "core/App.h"
#include "core/Globals.h"
#include "core/HelpSettings.h"
#include "app/LicenseView.h"
#include "app/MenuBar1.h"
#include "app/Window1.h"
#include "firmware/FirmwareState.h"
#include "platform/ModalMessage.h"
#include "platform/SharedInstance.h"
#include "platform/UniHelp.h"
#include "support/Desktop.h"

namespace {

QString shippedHelpFolder() { return QDir(qEnvironmentVariable("QLX_BIN_DIR")).filePath("Help"); }

void choose(const char* entry) { MenuBar1::instance()->entry(QLatin1String(entry))->trigger(); }

class HelpTest : public ::testing::Test {
protected:
  void SetUp() override {
    Window1::instance()->setContentGeometry(QRect(100, 50, 600, 540));
    engine = programHelpEngine();
  }
  void TearDown() override {
    if (UniHelpWindow* open = engine->helpWindow()) open->close();
    applyHelpSettings(*engine);  // back to the start values
  }
  UniHelpWindow* helpWindow() const { return engine->helpWindow(); }
  UniHelpEngine* engine = nullptr;
};

TEST_F(HelpTest, TheEngineTakesTheProgramsSettings) {
  UniHelpEngine fresh;
  applyHelpSettings(fresh);
  EXPECT_FALSE(fresh.AutoSet);
  EXPECT_EQ(UniHelpGlobals::UHelpLeft, 180);
  EXPECT_EQ(UniHelpGlobals::UHelpTop, 130);
  EXPECT_EQ(UniHelpGlobals::UHelpWidth, 800);
  EXPECT_EQ(UniHelpGlobals::UHelpHeight, 400);
  EXPECT_EQ(fresh.FontName, "Arial");
  EXPECT_EQ(fresh.AltFont, "Helvetica");
  EXPECT_EQ(fresh.FontSize, 11);
  EXPECT_TRUE(fresh.UseFullTextSearch);
  EXPECT_TRUE(fresh.ShowSearchHighlights);
  EXPECT_FALSE(fresh.ShowPrintButton);
  EXPECT_FALSE(fresh.UseVirtualVolume);
  EXPECT_EQ(fresh.HelpFolder, Globals::appHelpFolder);
  EXPECT_EQ(fresh.HomePage, "QLX3742Utility.html");
  EXPECT_EQ(fresh.HelpTitle, "QLX3742 Utility Help");
}

TEST_F(HelpTest, ProgramHelpOpensOneWindowOnItsPageEachTime) {
  choose("HelpQLX3742UtilHelp");
  UniHelpWindow* first = helpWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowTitle(), "QLX3742 Utility Help");
  EXPECT_EQ(first->geometry(), QRect(180, 130, 800, 400));
  EXPECT_EQ(first->currentPage(), QFileInfo(shippedHelpFolder() + "/QLX3742Utility.htm").absoluteFilePath());
  EXPECT_TRUE(first->pageView()->toPlainText().contains("Port page"));

  QPointer<UniHelpWindow> old = first;
  choose("HelpQLX3742UtilHelp");
  ASSERT_NE(helpWindow(), nullptr);
  EXPECT_NE(helpWindow(), old);
  EXPECT_TRUE(old.isNull() || !old->isVisible());  // closed, and gone once the events run

  helpWindow()->homeButton()->click();
  EXPECT_TRUE(helpWindow()->currentPage().endsWith("/QLX3742Utility.html"));
}

TEST_F(HelpTest, ContentsIndexAndSearchLeadToTheirPages) {
  engine->Run(QDir(engine->HelpFolder).filePath("QLX3742Utility.htm"));
  UniHelpWindow* help = helpWindow();
  ASSERT_NE(help, nullptr);

  QTreeWidget* contents = help->contents();
  ASSERT_EQ(contents->topLevelItemCount(), 3);
  EXPECT_EQ(contents->topLevelItem(0)->text(0), "Welcome");
  QTreeWidgetItem* configuration = contents->topLevelItem(2);
  EXPECT_EQ(configuration->text(0), "Configuration");
  ASSERT_EQ(configuration->childCount(), 2);
  emit contents->itemClicked(configuration->child(0), 0);
  EXPECT_TRUE(help->currentPage().endsWith("/EditConfiguration.htm"));

  QListWidget* index = help->index();
  QStringList topics;
  for (int i = 0; i < index->count(); ++i) topics << index->item(i)->text();
  EXPECT_EQ(topics.first(), "activity log");
  EXPECT_TRUE(topics.indexOf("PF keys") < topics.indexOf("preferences file"));  // letter case ignored
  const QList<QListWidgetItem*> clock = index->findItems("clock", Qt::MatchExactly);
  ASSERT_EQ(clock.size(), 1);
  emit index->itemClicked(clock.first());
  EXPECT_TRUE(help->currentPage().endsWith("/Configuration.htm"));

  help->searchField()->setText("Eleven   TABS");
  emit help->searchField()->returnPressed();
  ASSERT_EQ(help->searchResults()->count(), 1);
  EXPECT_EQ(help->searchResults()->item(0)->text(), "Editing the configuration");
  emit help->searchResults()->itemClicked(help->searchResults()->item(0));
  EXPECT_TRUE(help->currentPage().endsWith("/EditConfiguration.htm"));
  QStringList marked;
  for (const QTextEdit::ExtraSelection& mark : help->pageView()->extraSelections())
    marked << mark.cursor.selectedText().toLower();
  marked.removeDuplicates();
  marked.sort();
  EXPECT_EQ(marked, QStringList({"eleven", "tabs"}));  // the words found are marked where they stand

  help->search("twice second");
  ASSERT_EQ(help->searchResults()->count(), 1);
  help->search("nowhere-to-be-found");
  EXPECT_EQ(help->searchResults()->count(), 0);
}

TEST_F(HelpTest, TheWindowKeepsItsLastPlaceForTheRun) {
  choose("HelpQLX3742UtilHelp");
  helpWindow()->setGeometry(QRect(250, 160, 640, 480));
  helpWindow()->close();
  choose("HelpQLX3742UtilHelp");
  EXPECT_EQ(helpWindow()->geometry(), QRect(250, 160, 640, 480));
}

// The first help window stands 80 pixels right of and below the main window at 800 x 400, moved
// onto the main window's screen no further than it takes to show it whole.
TEST_F(HelpTest, TheFirstWindowStandsBesideTheMainWindowOnItsScreen) {
  const ScreenArea wide{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}};
  const ScreenArea xga{{0, 0, 1024, 768}, {0, 0, 1024, 738}};
  const ScreenArea svga{{0, 0, 800, 600}, {0, 0, 800, 570}};
  const ScreenArea laptop{{0, 0, 1600, 900}, {0, 0, 1600, 870}};
  const ScreenArea monitor{{1600, 0, 1920, 1080}, {1600, 0, 1920, 1080}};
  struct Case {
    const char* what;
    QList<ScreenArea> screens;
    QPoint main;  // the main window's content corner; it is 600 x 540
    QRect help;
  };
  const Case cases[] = {
      {"room enough", {wide}, {100, 50}, {180, 130, 800, 400}},
      {"main window at 680 on a 1280-wide screen", {wide}, {680, 100}, {480, 180, 800, 400}},
      {"1024 x 768 with a panel", {xga}, {300, 300}, {224, 338, 800, 400}},
      {"800 x 600", {svga}, {0, 20}, {0, 100, 800, 400}},
      {"on the second monitor", {laptop, monitor}, {2800, 500}, {2720, 580, 800, 400}},
      {"at the right of the first beside the second", {laptop, monitor}, {1000, 100}, {800, 180, 800, 400}},
      {"mostly on the first, its help mostly on the second", {laptop, monitor}, {1250, 100}, {800, 180, 800, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uitest::ScreenLayout layout(c.screens);
    Window1::instance()->setContentGeometry(QRect(c.main, QSize(600, 540)));
    applyHelpSettings(*engine);
    choose("HelpQLX3742UtilHelp");
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpWindow()->geometry(), c.help);
    helpWindow()->close();
  }
}

// A help window left on a monitor that has gone since opens on the screen that remains.
TEST_F(HelpTest, AWindowLeftOnAMonitorThatHasGoneOpensOnTheScreenThatRemains) {
  choose("HelpQLX3742UtilHelp");
  helpWindow()->setGeometry(QRect(2720, 580, 700, 450));
  helpWindow()->close();
  uitest::ScreenLayout laptop({{{0, 0, 1600, 900}, {0, 0, 1600, 870}}});
  choose("HelpQLX3742UtilHelp");
  EXPECT_EQ(helpWindow()->geometry(), QRect(900, 420, 700, 450));
}

// The settings editor and the clock dialog run modally and open their help page meanwhile.
TEST_F(HelpTest, HelpOpenedFromAModalDialogCanBeUsedWhileTheDialogRuns) {
  // Told to every window that a modal dialog blocks, when it opens or is shown.
  struct BlockWatch : QObject {
    bool watching = false;
    bool blocked = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (watching && event->type() == QEvent::WindowBlocked) blocked = true;
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  QDialog dialog(Window1::instance());
  bool blocked = false;
  int tabAfterClick = -1;
  QPointer<UniHelpWindow> help;
  QTimer::singleShot(0, &dialog, [&] {
    watch.watching = true;  // the dialog has blocked the main window before: only the new window counts
    engine->Run(shippedHelpFolder() + "/EditConfiguration.htm");
    help = helpWindow();
    if (!help || !QTest::qWaitForWindowExposed(help)) return dialog.reject();
    // Clicked as the user does, through the window system, which holds back what a modal
    // dialog blocks.
    const QTabBar* tabs = help->lists()->tabBar();
    QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, tabs->mapTo(help, tabs->tabRect(1).center()));
    tabAfterClick = help->lists()->currentIndex();
    blocked = watch.blocked;  // a blocked window's close box is held back as well
    dialog.reject();
  });
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.exec();
  qApp->removeEventFilter(&watch);
  EXPECT_EQ(tabAfterClick, 1);
  EXPECT_FALSE(blocked);

  choose("HelpQLX3742UtilHelp");  // from the main window: a window of its own, as before
  ASSERT_NE(helpWindow(), nullptr);
  EXPECT_EQ(helpWindow()->parentWidget(), nullptr);
}

TEST_F(HelpTest, AMissingPageIsReportedInTheWindow) {
  engine->Run(QDir(engine->HelpFolder).filePath("NoSuchPage.htm"));
  ASSERT_NE(helpWindow(), nullptr);
  EXPECT_TRUE(helpWindow()->pageView()->toPlainText().contains("NoSuchPage.htm"));
}

// ---- what xdg-open is given ----

// A stand-in xdg-open first on PATH: it writes the number of its arguments and each argument,
// every one ended by a NUL, into a file.
class XdgOpenTest : public ::testing::Test {
protected:
  void SetUp() override {
    Window1::instance();  // whose menu commands these are
    oldPath = qgetenv("PATH");
    record = bin.filePath("arguments");
    QFile script(bin.filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" > '" + record.toUtf8() + ".part'\nmv '" + record.toUtf8() +
                 ".part' '" + record.toUtf8() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
    setModalMessageHook([this](const QString& text) { messages << text; });
    oldFolder = Globals::m_FolderPath;
  }
  void TearDown() override {
    qputenv("PATH", oldPath);
    setModalMessageHook({});
    Globals::m_FolderPath = oldFolder;
  }
  // The arguments xdg-open was started with; empty when it did not run within a second.
  QStringList arguments() {
    if (!QTest::qWaitFor([this] { return QFileInfo::exists(record); }, 1000)) return {};
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList fields = QString::fromUtf8(file.readAll()).split(QChar(0));
    fields.removeLast();
    QFile::remove(record);
    return fields;
  }

  QTemporaryDir bin;
  QTemporaryDir data;
  QString record;
  QByteArray oldPath;
  QString oldFolder;
  QStringList messages;
};

TEST_F(XdgOpenTest, ReleaseNotesAreHandedOverAsOneArgumentWhateverTheFolderHolds) {
  const QStringList folders = {"fw folder", "it's \"quoted\"", "$(touch pwned)", "a;b && c |d", "`id` *"};
  for (const QString& name : folders) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = data.filePath(name);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile notes(folder + "/qlx3742fwnotes.rtf");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    Globals::m_FolderPath = folder + "/";
    choose("HelpReleaseNotes");
    EXPECT_EQ(arguments(), QStringList({"1", folder + "/qlx3742fwnotes.rtf"}));
  }
  EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("pwned")));
  EXPECT_FALSE(QFileInfo::exists(data.filePath("pwned")));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(XdgOpenTest, ReleaseNotesInAMissingFolderAreReportedAndWithoutTheFileNothingHappens) {
  Globals::m_FolderPath = data.filePath("gone") + "/";
  choose("HelpReleaseNotes");
  EXPECT_EQ(messages, QStringList({"ERROR: File not found! (qlx3742fwnotes.rtf)"}));

  messages.clear();
  Globals::m_FolderPath = data.path() + "/";
  choose("HelpReleaseNotes");
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(QTest::qWaitFor([this] { return QFileInfo::exists(record); }, 300));
}

TEST_F(XdgOpenTest, BrowserHelpHandsOverThePagesFileUrl) {
  choose("BrowserHelp");
  const QString page = QDir(App::helpFolderBesideProgram()).filePath("QLX3742Utility.htm");
  EXPECT_EQ(arguments(), QStringList({"1", QUrl::fromLocalFile(page).toString()}));
}

TEST_F(XdgOpenTest, TheViewerHandsTheReleaseNotesOnToo) {
  const QString folder = data.filePath("notes; $(x)");
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile notes(folder + "/qlx3742fwnotes.rtf");
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.close();
  Globals::m_FolderPath = folder + "/";
  Globals::fileToDisplay = "qlx3742fwnotes.rtf";
  EXPECT_EQ(LicenseView::instance(), nullptr);
  EXPECT_EQ(arguments(), QStringList({"1", folder + "/qlx3742fwnotes.rtf"}));
  Globals::fileToDisplay.clear();
}

}  // namespace
