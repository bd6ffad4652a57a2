// The help viewer kit: the engine's Run, and the help window built from the folder's contents file, index file and pages.
#include "platform/UniHelp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <algorithm>

#include "platform/Placement.h"

namespace {

constexpr char kContentsFile[] = "uhtoc.xml";
constexpr char kIndexFile[] = "uhindex.xml";
constexpr int kSourceRole = Qt::UserRole;
const QSize kAutoSize(800, 400);

struct Topic {
  QString name;
  QString source;
};

// The words of a search, as typed.
QStringList wordsOf(const QString& text) {
  return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The folder's pages whose full text the search reads.
QStringList pagesIn(const QString& folder) {
  QStringList pages;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files, QDir::Name))
    pages << dir.absoluteFilePath(name);
  return pages;
}

// A page's HTML read into a document, for its title and plain text.
bool readPage(const QString& path, QTextDocument* document) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  document->setHtml(QString::fromUtf8(file.readAll()));
  return true;
}

}  // namespace

// ---- the engine ----------------------------------------------------------------------------

void UniHelpEngine::Run(const QString& page) {
  if (m_window) m_window->close();
  // Opened from a modal dialog, the window belongs to that dialog: a window of its own would be
  // blocked by the dialog's modality, its lists and even its close box dead until it closed.
  m_window = new UniHelpWindow(*this, QApplication::activeModalWidget());
  m_window->showPage(page);
  m_window->show();
}

QIcon UniHelpEngine::closedBookPicture() { return QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon); }
QIcon UniHelpEngine::openBookPicture() { return QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon); }
QIcon UniHelpEngine::pagePicture() { return QApplication::style()->standardIcon(QStyle::SP_FileIcon); }

// ---- the help window -----------------------------------------------------------------------

UniHelpWindow::UniHelpWindow(const UniHelpEngine& engine, QWidget* owner)
    : QWidget(owner, Qt::Window),
      m_folder(engine.HelpFolder),
      m_homePage(engine.HomePage),
      m_chapterIcon(engine.IconCategory),
      m_openChapterIcon(engine.IconCategoryOpen),
      m_pageIcon(engine.IconPage),
      m_highlights(engine.ShowSearchHighlights) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(engine.HelpTitle);
  QFont font = this->font();
  font.setFamilies({engine.FontName, engine.AltFont});
  font.setPointSize(engine.FontSize);
  setFont(font);

  m_home = new QPushButton(QStringLiteral("Home"), this);
  m_contents = new QTreeWidget(this);
  m_contents->setHeaderHidden(true);
  m_index = new QListWidget(this);
  m_page = new QTextBrowser(this);
  m_page->setOpenExternalLinks(false);
  m_lists = new QTabWidget(this);
  m_lists->addTab(m_contents, QStringLiteral("Contents"));
  m_lists->addTab(m_index, QStringLiteral("Index"));
  if (engine.UseFullTextSearch) {
    auto* searchPage = new QWidget(this);
    m_searchField = new QLineEdit(searchPage);
    auto* find = new QPushButton(QStringLiteral("Search"), searchPage);
    m_results = new QListWidget(searchPage);
    auto* row = new QHBoxLayout;
    row->addWidget(m_searchField);
    row->addWidget(find);
    auto* column = new QVBoxLayout(searchPage);
    column->addLayout(row);
    column->addWidget(m_results);
    m_lists->addTab(searchPage, QStringLiteral("Search"));
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] { search(m_searchField->text()); });
    connect(find, &QPushButton::clicked, this, [this] { search(m_searchField->text()); });
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      const QStringList words = m_highlights ? wordsOf(m_searchField->text()) : QStringList();
      showPage(item->data(kSourceRole).toString(), words);
    });
  }

  auto* splitter = new QSplitter(this);
  splitter->addWidget(m_lists);
  splitter->addWidget(m_page);
  splitter->setStretchFactor(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_home);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(splitter);

  buildContents();
  buildIndex();
  connect(m_home, &QPushButton::clicked, this, [this] { showPage(QDir(m_folder).filePath(m_homePage)); });
  connect(m_contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    const QString source = item->data(0, kSourceRole).toString();
    if (!source.isEmpty()) showPage(pagePath(source));
  });
  connect(m_contents, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { item->setIcon(0, m_openChapterIcon); });
  connect(m_contents, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { item->setIcon(0, m_chapterIcon); });
  connect(m_index, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { showPage(pagePath(item->data(kSourceRole).toString())); });

  if (engine.AutoSet)
    resize(kAutoSize);
  else {
    // The last place may lie on a monitor that has gone since: the window comes onto the screen
    // that shows most of it, or the first one.
    const QRect last(UniHelpGlobals::UHelpLeft, UniHelpGlobals::UHelpTop, UniHelpGlobals::UHelpWidth,
                     UniHelpGlobals::UHelpHeight);
    setGeometry(keptOnScreenOf(last, last));
  }
}

void UniHelpWindow::showPage(const QString& page, const QStringList& marked) {
  QString file = page;
  QString anchor;
  const qsizetype hash = page.lastIndexOf(u'#');
  if (hash > 0 && !QFileInfo::exists(page)) {
    file = page.left(hash);
    anchor = page.mid(hash + 1);
  }
  const QFileInfo info(file);
  m_current = info.absoluteFilePath();
  if (!info.isFile() || !info.isReadable()) {
    m_page->setHtml(QStringLiteral("<p>This page cannot be shown: %1</p>").arg(file.toHtmlEscaped()));
    markWords({});
    return;
  }
  QUrl url = QUrl::fromLocalFile(m_current);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  m_page->setSource(url);
  markWords(marked);
}

void UniHelpWindow::search(const QString& words) {
  m_results->clear();
  const QStringList terms = wordsOf(words);
  if (terms.isEmpty()) return;
  for (const QString& path : pagesIn(m_folder)) {
    QTextDocument document;
    if (!readPage(path, &document)) continue;
    const QString text = document.toPlainText();
    const bool found = std::all_of(terms.cbegin(), terms.cend(),
                                   [&text](const QString& term) { return text.contains(term, Qt::CaseInsensitive); });
    if (!found) continue;
    QString title = document.metaInformation(QTextDocument::DocumentTitle);
    if (title.isEmpty()) title = QFileInfo(path).fileName();
    auto* item = new QListWidgetItem(title, m_results);
    item->setData(kSourceRole, path);
    item->setToolTip(QFileInfo(path).fileName());
  }
}

void UniHelpWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) rememberPlace();
  QWidget::changeEvent(event);
}

void UniHelpWindow::closeEvent(QCloseEvent* event) {
  rememberPlace();
  QWidget::closeEvent(event);
}

void UniHelpWindow::buildContents() {
  QFile file(QDir(m_folder).filePath(QLatin1String(kContentsFile)));
  if (!file.open(QIODevice::ReadOnly)) return;
  QXmlStreamReader xml(&file);
  while (xml.readNextStartElement()) {
    if (xml.name() == QLatin1String("helpbook"))
      addContentsLevel(xml, nullptr);
    else
      xml.skipCurrentElement();
  }
}

void UniHelpWindow::addContentsLevel(QXmlStreamReader& xml, QTreeWidgetItem* parent) {
  while (xml.readNextStartElement()) {
    const bool chapter = xml.name() == QLatin1String("chapter");
    if (!chapter && xml.name() != QLatin1String("page")) {
      xml.skipCurrentElement();
      continue;
    }
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
    item->setText(0, xml.attributes().value(QLatin1String("name")).toString());
    item->setIcon(0, chapter ? m_chapterIcon : m_pageIcon);
    if (chapter) {
      addContentsLevel(xml, item);
    } else {
      item->setData(0, kSourceRole, xml.attributes().value(QLatin1String("source")).toString());
      xml.skipCurrentElement();
    }
  }
}

void UniHelpWindow::buildIndex() {
  QFile file(QDir(m_folder).filePath(QLatin1String(kIndexFile)));
  if (!file.open(QIODevice::ReadOnly)) return;
  QList<Topic> topics;
  QXmlStreamReader xml(&file);
  while (xml.readNextStartElement()) {
    if (xml.name() != QLatin1String("helpindex")) {
      xml.skipCurrentElement();
      continue;
    }
    while (xml.readNextStartElement()) {
      if (xml.name() == QLatin1String("topic"))
        topics.append({xml.attributes().value(QLatin1String("name")).toString(),
                       xml.attributes().value(QLatin1String("source")).toString()});
      xml.skipCurrentElement();
    }
  }
  std::stable_sort(topics.begin(), topics.end(), [](const Topic& a, const Topic& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  for (const Topic& topic : topics) {
    auto* item = new QListWidgetItem(topic.name, m_index);
    item->setData(kSourceRole, topic.source);
  }
}

QString UniHelpWindow::pagePath(const QString& source) const { return QDir(m_folder).filePath(source); }

void UniHelpWindow::markWords(const QStringList& words) {
  QList<QTextEdit::ExtraSelection> marks;
  QTextDocument* document = m_page->document();
  for (const QString& word : words) {
    for (QTextCursor found = document->find(word); !found.isNull(); found = document->find(word, found)) {
      QTextEdit::ExtraSelection mark;
      mark.cursor = found;
      // The page's text colour comes from the desktop's theme; on the yellow mark it is black.
      mark.format.setBackground(Qt::yellow);
      mark.format.setForeground(Qt::black);
      marks.append(mark);
    }
  }
  m_page->setExtraSelections(marks);
}

void UniHelpWindow::rememberPlace() const {
  const QRect place = geometry();
  UniHelpGlobals::UHelpLeft = place.left();
  UniHelpGlobals::UHelpTop = place.top();
  UniHelpGlobals::UHelpWidth = place.width();
  UniHelpGlobals::UHelpHeight = place.height();
}
