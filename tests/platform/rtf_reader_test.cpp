// The RTF reader: a table of documents, the text they give and the formatting at a probe.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/RtfReader.h"

namespace {

// Feeds RTF byte strings to RtfReader::read and inspects the QTextDocument it fills: plain text,
// character formats, paragraph formats, and the bounds on extreme values. Each table case gets a
// fresh document, so no formatting carries over from the case before. The formatting checks search
// the document's plain text for a probe and read the format in effect at that place, so a probe
// has to occur first where the case means it. The return value tells RTF from other input, and the
// document is filled in both cases.
QTextCharFormat formatAt(QTextDocument& document, const QString& probe) {
  const int at = document.toPlainText().indexOf(probe);
  // A missing probe gives a default format with point size 0, so the size comparison fails instead
  // of quietly testing some other text.
  if (at < 0) return QTextCharFormat();
  QTextCursor cursor(&document);
  // charFormat describes the character before the cursor, so the cursor goes one past the probe's
  // first character. At the probe's start it could report the text before it.
  cursor.setPosition(at + 1);
  return cursor.charFormat();
}

// The mask drops vertical flags, so the result compares with a single horizontal one. A missing
// probe leads to an invalid block, whose alignment reads as left, so the caller has to check the
// text as well.
Qt::Alignment alignmentAt(QTextDocument& document, const QString& probe) {
  const int at = document.toPlainText().indexOf(probe);
  return document.findBlock(at).blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

// Damaged input still counts as RTF here: read must return true even for a document cut short or
// closed too often, and keep the text gathered up to then.
TEST(RtfReader, TextOfDocuments) {
  struct Case {
    const char* name;
    QByteArray rtf;
    QString text;
  };
  const Case cases[] = {
      {"paragraphs", "{\\rtf1\\ansi Hello\\par World\\par}", "Hello\nWorld"},
      {"source line breaks mean nothing", "{\\rtf1 Hel\r\nlo}", "Hello"},
      {"control word delimiter", "{\\rtf1\\b bold}", "bold"},
      {"escaped braces and backslash", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
      {"hex escapes in code page 1252", "{\\rtf1 caf\\'e9 \\'80 \\'93q\\'94}", u"caf\u00e9 \u20ac \u201cq\u201d"_qs},
      {"unicode with one fallback", "{\\rtf1 \\u8364?5}", u"\u20ac5"_qs},
      {"unicode with no fallback", "{\\rtf1\\uc0 \\u233 x}", u"\u00e9x"_qs},
      {"unicode fallback as hex escape", "{\\rtf1\\uc1 \\u8220\\'93x}", u"\u201cx"_qs},
      {"negative unicode and surrogates", "{\\rtf1\\uc0 \\u-10179\\u-8704 ok}", u"\U0001F600ok"_qs},
      {"named punctuation", "{\\rtf1 \\ldblquote a\\rdblquote \\emdash \\bullet}", u"\u201ca\u201d\u2014\u2022"_qs},
      {"tab and line", "{\\rtf1 a\\tab b\\line c}", "a\tb\nc"},
      {"font and colour tables are not text",
       "{\\rtf1{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1{\\*\\panose 0}Times;}}{\\colortbl;\\red255\\green0\\blue0;}x}", "x"},
      {"skipped destinations",
       "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\*\\generator Gen;}"
       "{\\pict\\pngblip 89504e47}{\\header Head}shown{\\*\\unknowndest hidden}}",
       "shown"},
      {"binary data skipped", "{\\rtf1 a{\\*\\blob\\bin2 }{}b}", "ab"},
      {"field shows its result", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", "link"},
      {"text after the document ends is ignored", "{\\rtf1 in}out", "in"},
      {"a document cut short keeps what was read", "{\\rtf1 {\\b abc", "abc"},
      {"unbalanced closing braces", "{\\rtf1 a}}}", "a"},
      {"empty document", "{\\rtf1}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    EXPECT_TRUE(RtfReader::read(c.rtf, &document));
    EXPECT_EQ(document.toPlainText(), c.text);
  }
}

TEST(RtfReader, CharacterFormatting) {
  // Courier New is expected to become the system's fixed face, whose name differs between
  // machines, so it is asked of Qt at run time.
  const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  struct Case {
    const char* name;
    QByteArray rtf;
    QString probe;
    bool bold, italic, underline;
    // In points, while \fs counts half points: \fs32 gives 16. Text that sets no size gets 12.
    double pointSize;
    QString family;  // empty: don't care
    QColor color;    // invalid: no colour of its own
  };
  // The empty entry before the first semicolon is colour 0, the automatic one, so \cf1 is red and
  // \cf2 blue. \cf9 lies beyond the table and must set no colour.
  const QByteArray tables =
      "{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\fmodern Courier New;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
  // In "\b0  c" the first space ends the control word and only the second is text.
  const Case cases[] = {
      {"plain text", "{\\rtf1 plain}", "plain", false, false, false, 12, "", QColor()},
      {"bold on", "{\\rtf1 a \\b bold\\b0  c}", "bold", true, false, false, 12, "", QColor()},
      {"bold off", "{\\rtf1 a \\b bold\\b0  c}", "c", false, false, false, 12, "", QColor()},
      {"group ends the style", "{\\rtf1 {\\b\\i x}y}", "y", false, false, false, 12, "", QColor()},
      {"group keeps the style inside", "{\\rtf1 {\\b\\i x}y}", "x", true, true, false, 12, "", QColor()},
      {"underline", "{\\rtf1 \\ul u\\ulnone n}", "u", false, false, true, 12, "", QColor()},
      {"underline none", "{\\rtf1 \\ul u\\ulnone n}", "n", false, false, false, 12, "", QColor()},
      {"size in half points", "{\\rtf1 \\fs32 big}", "big", false, false, false, 16, "", QColor()},
      {"plain resets", "{\\rtf1 \\b\\fs40 x\\plain y}", "y", false, false, false, 12, "", QColor()},
      {"default font", "{\\rtf1\\deff0" + tables + "text}", "text", false, false, false, 12, "Helvetica", QColor()},
      {"Courier New is the fixed face", "{\\rtf1" + tables + "\\f1 mono}", "mono", false, false, false, 12, fixed, QColor()},
      {"colour", "{\\rtf1" + tables + "\\cf1 red\\cf0 auto}", "red", false, false, false, 12, "", QColor(255, 0, 0)},
      {"auto colour", "{\\rtf1" + tables + "\\cf1 red\\cf0 auto}", "auto", false, false, false, 12, "", QColor()},
      {"colour out of the table", "{\\rtf1" + tables + "\\cf9 none}", "none", false, false, false, 12, "", QColor()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    ASSERT_TRUE(RtfReader::read(c.rtf, &document));
    const QTextCharFormat format = formatAt(document, c.probe);
    EXPECT_EQ(format.fontWeight() >= QFont::Bold, c.bold);
    EXPECT_EQ(format.fontItalic(), c.italic);
    EXPECT_EQ(format.fontUnderline(), c.underline);
    EXPECT_DOUBLE_EQ(format.fontPointSize(), c.pointSize);
    // Only the first family is compared; value(0) gives an empty string for an empty list, so a
    // missing family fails the check without an index error.
    if (!c.family.isEmpty()) EXPECT_EQ(format.fontFamilies().toStringList().value(0), c.family);
    // The property itself is checked because foreground().color() is black for text with no colour
    // set, which would look like a chosen black.
    EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush), c.color.isValid());
    if (c.color.isValid()) EXPECT_EQ(format.foreground().color(), c.color);
  }
}

// \pard resets the paragraph format while \par only ends the paragraph, so "body" is left aligned
// again after the centred title.
TEST(RtfReader, ParagraphFormatting) {
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read("{\\rtf1\\pard\\qc Title\\par\\pard body\\par\\qr right\\par\\pard\\qj\\li720 last}",
                              &document));
  EXPECT_EQ(document.toPlainText(), "Title\nbody\nright\nlast");
  EXPECT_EQ(alignmentAt(document, "Title"), Qt::AlignHCenter);
  EXPECT_EQ(alignmentAt(document, "body"), Qt::AlignLeft);
  EXPECT_EQ(alignmentAt(document, "right"), Qt::AlignRight);
  EXPECT_EQ(alignmentAt(document, "last"), Qt::AlignJustify);  // no paragraph mark: the format in effect at the end
  // \li counts twips, 1440 to the inch: 720 is half an inch, or 48 pixels at 96 per inch.
  EXPECT_DOUBLE_EQ(document.findBlock(document.toPlainText().indexOf("last")).blockFormat().leftMargin(), 48.0);
  EXPECT_EQ(document.blockCount(), 4);  // the closing paragraph mark leaves no empty paragraph behind
}

// \line gives U+2028 inside the block. toPlainText turns that into a newline, the same as a
// paragraph end, so the block count and the block's own text are compared instead.
TEST(RtfReader, LineBreakStaysInsideItsParagraph) {
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read("{\\rtf1 a\\line b\\par c}", &document));
  EXPECT_EQ(document.blockCount(), 2);
  EXPECT_EQ(document.firstBlock().text(), u"a\u2028b"_qs);
}

TEST(RtfReader, ReplacesWhatTheDocumentHeld) {
  QTextDocument document;
  document.setPlainText("old text");
  ASSERT_TRUE(RtfReader::read("{\\rtf1 new}", &document));
  EXPECT_EQ(document.toPlainText(), "new");
}

// False tells the caller the input was not RTF, yet the text is still shown as it stands, control
// words and braces included. Empty input counts as not RTF too.
TEST(RtfReader, TextThatIsNotRtfIsShownPlain) {
  QTextDocument document;
  EXPECT_FALSE(RtfReader::read("Just words {\\b not rtf}", &document));
  EXPECT_EQ(document.toPlainText(), "Just words {\\b not rtf}");
  EXPECT_FALSE(RtfReader::read("", &document));
  EXPECT_EQ(document.toPlainText(), "");
}

}  // namespace

// A damaged file asking for huge spacing once kept the text layout busy for minutes; such values
// are held to what a page can show. The first cases are inputs the fuzzer found.
TEST(RtfReader, SpacingIndentsAndSizesStayWithinAPage) {
  struct Case {
    const char* name;
    QByteArray rtf;
    QTextFormat::Property property;
    double expected;  // pixels, or points for the font size
  };
  // Twips become pixels at 15 to one, held to 2000 either way: 29985 / 15 = 1999 passes, while
  // 31000 / 15 is about 2067 and is cut. Font sizes are held between 1 and 200 pixels, at 0.75
  // points each: \fs1 asks for half a point and is raised to 0.75.
  const Case cases[] = {
      {"space after", "{\\rtf1\\sa240333333 y\\par z}", QTextFormat::BlockBottomMargin, 2000.0},
      {"space before", "{\\rtf1\\sb999999999 y\\par z}", QTextFormat::BlockTopMargin, 2000.0},
      {"left indent", "{\\rtf1\\li-999999999 y\\par z}", QTextFormat::BlockLeftMargin, -2000.0},
      {"right indent", "{\\rtf1\\ri31000 y\\par z}", QTextFormat::BlockRightMargin, 2000.0},
      {"first line indent", "{\\rtf1\\fi-30001 y\\par z}", QTextFormat::TextIndent, -2000.0},
      {"within the bounds", "{\\rtf1\\sa29985 y\\par z}", QTextFormat::BlockBottomMargin, 1999.0},
      {"font size too big", "{\\rtf1\\fs99999999 y\\par z}", QTextFormat::FontPointSize, 150.0},  // 200 px
      {"font size too small", "{\\rtf1\\fs1 y\\par z}", QTextFormat::FontPointSize, 0.75},       // 1 px
      {"font size kept", "{\\rtf1\\fs24 y\\par z}", QTextFormat::FontPointSize, 12.0},
      {"found by the fuzzer",
       "{\\rtf1b920\\sa240555555555555 indented\\par {\\colosr\\;blted26g\\5eren0\\[lue0;}\\cf1 red \\u\\ent?}",
       QTextFormat::BlockBottomMargin, 2000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    ASSERT_TRUE(RtfReader::read(c.rtf, &document));
    const QString probe = document.toPlainText().contains("indented") ? "indented" : "y";
    const QTextBlock block = document.findBlock(document.toPlainText().indexOf(probe));
    // Font size belongs to the character format and the other properties to the block format, so
    // the property decides which one is read.
    const double value = c.property == QTextFormat::FontPointSize ? formatAt(document, probe).fontPointSize()
                                                                   : block.blockFormat().doubleProperty(c.property);
    EXPECT_DOUBLE_EQ(value, c.expected);
    // The layout of the whole document ends (it took minutes before the values were held).
    document.setTextWidth(600);
    EXPECT_GT(document.size().height(), 0.0);
  }
}
