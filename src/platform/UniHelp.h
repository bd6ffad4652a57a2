// The help viewer kit: one help window at a time over the pages of a help folder, with a contents list, an index and full-text search.
#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QXmlStreamReader;
class UniHelpWindow;

// The engine holds the settings every help window is made from. The program sets them once.
class UniHelpEngine {
public:
  bool AutoSet = true;              // off: every window is placed and sized from UniHelpGlobals
  QIcon IconCategory;               // a closed chapter of the contents list
  QIcon IconCategoryOpen;           // an open chapter
  QIcon IconPage;                   // a page
  QString FontName;                 // the lists' and pages' font
  QString AltFont;                  // used where FontName is not installed
  int FontSize = 11;                // in points
  bool UseFullTextSearch = false;   // the window offers a search over every page's text
  bool ShowSearchHighlights = false;  // the words searched for are marked in a page found
  bool ShowPrintButton = false;     // this kit prints nothing; the setting is kept as given
  QObject* ScriptObject = nullptr;  // handed to the kit's script hook, which does nothing
  bool UseVirtualVolume = false;    // pages are plain files; a packed archive is not read
  QString HelpFolder;               // the pages, "uhtoc.xml" and "uhindex.xml"
  QString HomePage;                 // the Home button's page, inside HelpFolder
  QString HelpTitle;                // the window's title

  // Closes the help window that is open and opens a new one showing page (a file path,
  // optionally followed by "#anchor"). Returns at once; the window is not modal. While a modal
  // dialog runs, the new window is one of that dialog's, so that it can be used meanwhile.
  void Run(const QString& page);
  // The help window that is open; nullptr when none is.
  UniHelpWindow* helpWindow() const { return m_window.data(); }

  // The kit's pictures for the contents list.
  static QIcon closedBookPicture();
  static QIcon openBookPicture();
  static QIcon pagePicture();

private:
  QPointer<UniHelpWindow> m_window;
};

// The kit's module values: the program's engine, and the help window's place and size, which
// every help window writes back when it is deactivated or closed.
namespace UniHelpGlobals {
inline UniHelpEngine* UniHelp = nullptr;
inline int UHelpLeft = 0;
inline int UHelpTop = 0;
inline int UHelpWidth = 800;
inline int UHelpHeight = 400;
}  // namespace UniHelpGlobals

// One help window: the lists on the left (contents, index, search), the page on the right.
class UniHelpWindow : public QWidget {
  Q_OBJECT
public:
  // A window of the owner when one is given (it then closes with it), else a window of its own.
  explicit UniHelpWindow(const UniHelpEngine& engine, QWidget* owner = nullptr);

  // Shows the page (a file path, optionally "#anchor"); the words, when given, are marked.
  // A page that cannot be read is reported in the page area.
  void showPage(const QString& page, const QStringList& marked = {});
  // The file shown, as an absolute path without its anchor.
  QString currentPage() const { return m_current; }

  // Lists the pages whose text holds every word (letter case ignored), by title.
  void search(const QString& words);

  QTabWidget* lists() const { return m_lists; }
  QTreeWidget* contents() const { return m_contents; }
  QListWidget* index() const { return m_index; }
  QLineEdit* searchField() const { return m_searchField; }
  QListWidget* searchResults() const { return m_results; }
  QTextBrowser* pageView() const { return m_page; }
  QPushButton* homeButton() const { return m_home; }

protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void buildContents();
  void buildIndex();
  void addContentsLevel(QXmlStreamReader& xml, QTreeWidgetItem* parent);
  QString pagePath(const QString& source) const;
  void markWords(const QStringList& words);
  void rememberPlace() const;

  QString m_folder;
  QString m_homePage;
  QIcon m_chapterIcon;
  QIcon m_openChapterIcon;
  QIcon m_pageIcon;
  bool m_highlights = false;
  QString m_current;
  QTabWidget* m_lists = nullptr;
  QTreeWidget* m_contents = nullptr;
  QListWidget* m_index = nullptr;
  QLineEdit* m_searchField = nullptr;
  QListWidget* m_results = nullptr;
  QTextBrowser* m_page = nullptr;
  QPushButton* m_home = nullptr;
};
