// The Help folder and pictures the build puts beside the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>

#include "core/App.h"
#include "core/FileTypes1.h"
#include "platform/RtfReader.h"
#include "app/MainWindowLayoutTable.h"
#include "editor/EditorLayoutTable.h"

namespace {

// When the variable is not set this is empty and the paths below begin at the root folder, so the
// tests fail on files that are not there.
QString binDir() { return qEnvironmentVariable("QLX_BIN_DIR"); }

TEST(ShippedContent, HelpFolderHoldsEveryPage) {
  const QDir help(binDir() + "/Help");
  for (const char* name : {"License.rtf", "QLX3742Utility.htm", "QLX3742Utility.html", "EditConfiguration.htm",
                           "Configuration.htm", "uhtoc.xml", "uhindex.xml"})
    EXPECT_TRUE(help.exists(name)) << name;
}

TEST(ShippedContent, LicenseIsFormattedRtf) {
  QFile file(binDir() + "/Help/License.rtf");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(file.readAll(), &document));
  // More than ten blocks shows that the text was split into paragraphs, not merely read as one
  // run.
  EXPECT_GT(document.blockCount(), 10);
  const QTextBlock title = document.firstBlock();
  EXPECT_EQ(title.text(), "QLX3742 Utility");
  // The mask removes the vertical flags, so the horizontal alignment is compared alone.
  EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QTextCursor cursor(title);
  // charFormat describes the character before the cursor, so stepping over the first letter makes
  // it report the title's own weight.
  cursor.movePosition(QTextCursor::NextCharacter);
  EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold);
  EXPECT_FALSE(document.toPlainText().contains('\\'));  // no control word leaked into the text
}

// Every entry of the contents and index files names a page that is in the Help folder.
void checkXml(const QString& file, const QString& root, const QStringList& entryElements) {
  QFile xml(binDir() + "/Help/" + file);
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << file.toStdString();
  QXmlStreamReader reader(&xml);
  ASSERT_TRUE(reader.readNextStartElement());
  EXPECT_EQ(reader.name().toString(), root);
  int entries = 0;
  // readNext walks through elements at every depth, so pages nested in chapters are visited as
  // well. Malformed XML also ends the loop, which is why the error is checked after it.
  while (!reader.atEnd()) {
    reader.readNext();
    if (!reader.isStartElement() || !entryElements.contains(reader.name().toString())) continue;
    ++entries;
    const QString name = reader.attributes().value("name").toString();
    EXPECT_FALSE(name.isEmpty());
    // A chapter must have a name, but its source is not checked.
    if (reader.name() == u"chapter") continue;
    // Cuts off the anchor, so "Page.htm#ports" is looked up as "Page.htm".
    const QString source = reader.attributes().value("source").toString().section('#', 0, 0);
    EXPECT_TRUE(QFile::exists(binDir() + "/Help/" + source)) << source.toStdString();
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  // A minimum count keeps a file whose elements go by other names from passing with nothing
  // checked.
  EXPECT_GT(entries, 3);
}

TEST(ShippedContent, ContentsAndIndexNameTheirPages) {
  checkXml("uhtoc.xml", "helpbook", {"chapter", "page"});
  checkXml("uhindex.xml", "helpindex", {"topic"});
}

// What the help pages may name: the captions and page names of the main window and the settings
// editor as designed, the clock dialog's controls and the menu entries as "Menu > Entry".
QStringList programCaptions() {
  // A designed text can hold several captions divided by line feeds, such as the page names of a
  // tab panel, and each becomes an entry of its own.
  QStringList captions;
  for (const uitest::Expected& row : uitest::kDesigned) captions << QString::fromUtf8(row.text).split('\n');
  for (const editortest::Designed& row : editortest::kDesigned) captions << QString::fromUtf8(row.text).split('\n');
  captions << QStringList{"UTC", "Local", "Ok", "Cancel", "Apply", "Help"};
  captions << QStringList{"File > Quit", "View > Advanced Mode", "View > Trace", "View > Verbose Logging",
                          "Window > Minimize", "Window > Zoom", "Window > Set To Default Position",
                          "Help > QLX3742 Utility Help...", "Help > QLX3742 Firmware Release Notes...",
                          "Help > About QLX3742 Utility...", "Help > Open Help In Browser"};
  return captions;
}

// The order matters: tags go before the entities are decoded, or a decoded "<" could start a false
// tag. The ampersand is decoded last, so "&amp;gt;" gives "&gt;" and not ">". Folding white space
// lets a caption that is wrapped in the page still match.
QString plain(QString html) {
  html.replace(QRegularExpression("<[^>]*>"), "");
  html.replace("&gt;", ">").replace("&lt;", "<").replace("&amp;", "&");
  return html.simplified();
}

// A page names a control or a page in bold, names the editor's tabs as its terms, and heads each
// page of the main window with that page's name.
TEST(ShippedContent, HelpPagesNameOnlyWhatTheProgramShows) {
  const QStringList captions = programCaptions();
  // The first designed row holds the main window's page names, one to a line.
  const QStringList pages = QString::fromUtf8(uitest::kDesigned[0].text).split('\n');
  // The question mark stops at the nearest closing tag, so two bold words in a line give two
  // matches, and the option lets a match run over a line end.
  const QRegularExpression bold("<b>(.*?)</b>", QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression term("<dt>(.*?)</dt>", QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression heading("<h2>(.*?)</h2>", QRegularExpression::DotMatchesEverythingOption);
  int named = 0;
  for (const char* name : {"QLX3742Utility.htm", "QLX3742Utility.html", "EditConfiguration.htm", "Configuration.htm"}) {
    SCOPED_TRACE(name);
    QFile file(binDir() + "/Help/" + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QStringList quoted;
    for (auto match = bold.globalMatch(html); match.hasNext();) quoted << plain(match.next().captured(1));
    // One term may name several tabs at once, divided by a comma and a blank, and each name is
    // checked separately.
    for (auto match = term.globalMatch(html); match.hasNext();)
      quoted << plain(match.next().captured(1)).split(", ");
    for (const QString& text : quoted) EXPECT_TRUE(captions.contains(text)) << text.toStdString();
    for (auto match = heading.globalMatch(html); match.hasNext();) {
      const QString text = plain(match.next().captured(1));
      // chopped(5) removes " page", so "Port page" is looked up as "Port". Headings with another
      // ending are not held to the page names.
      if (text.endsWith(" page")) EXPECT_TRUE(pages.contains(text.chopped(5))) << text.toStdString();
    }
    named += quoted.size();
  }
  // Without this, pages in which neither pattern matched would pass unchecked.
  EXPECT_GT(named, 0);
}

TEST(ShippedContent, PicturesAre48Square) {
  for (const char* name : {"icon48_nomask.png", "clock-48.png"}) {
    // A picture that is missing or cannot be decoded gives a null QImage of size 0 by 0, so it
    // fails the same check.
    const QImage picture(binDir() + "/" + name);
    EXPECT_EQ(picture.size(), QSize(48, 48)) << name;
  }
}

TEST(ApplicationObject, VersionFileTypesAndHelpFolder) {
  EXPECT_EQ(App::ShortVersion(), "1.25.7.17");
  // All() ends every name with a semicolon, while AllDialogFilters() puts the double semicolon of
  // Qt's file dialogs between its entries.
  EXPECT_EQ(FileTypes1::All(), "QLX3742 Configuration File;Windows QLX3742 Config File;");
  EXPECT_EQ(FileTypes1::QLX3742ConfigFile().extension, "QLX3742Config");
  EXPECT_EQ(FileTypes1::QLX3742ConfigFile().macType, "ttxt");
  EXPECT_EQ(FileTypes1::WindowsQLX3742Config().macType, "????");
  EXPECT_EQ(FileTypes1::AllDialogFilters(),
            "QLX3742 Configuration File (*.QLX3742Config);;Windows QLX3742 Config File (*.QLX3742Config)");
  // The folder is derived from where the running program lies, which here is the test program
  // itself.
  EXPECT_EQ(App::helpFolderBesideProgram(), QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("Help"));
}

}  // namespace
