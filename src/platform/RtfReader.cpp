// The RTF reader: a tokenizer and a group-state machine that writes runs of text through a QTextCursor.
#include "platform/RtfReader.h"

#include <QColor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace {

// Turns RTF bytes into formatted blocks of a QTextDocument. read() hands the input to
// Parser::run(), which splits it into braces, control words, control symbols and plain bytes and
// passes these to the handlers. Braces push and pop a State, so a format or destination set inside
// a group ends with it. Characters go through text(), which sends them to the font table, the
// colour table or the current run, or drops them. flush() writes the run through the cursor and
// has to come before a paragraph is ended.
constexpr double kTwipsPerPixel = 15.0;  // 1440 twips per inch at 96 pixels per inch
constexpr double kDefaultPointSize = 12.0;
// A damaged file can ask for spacing of millions of pixels, which keeps the text layout busy
// for minutes: spacing and indents stay within what a page can show, and so do font sizes.
constexpr double kMaxSpacingPixels = 2000.0;
constexpr double kMinFontPixels = 1.0;
constexpr double kMaxFontPixels = 200.0;
constexpr double kPointsPerPixel = 0.75;  // 72 points per inch at 96 pixels per inch

double spacingPixels(int twips) { return qBound(-kMaxSpacingPixels, twips / kTwipsPerPixel, kMaxSpacingPixels); }

// \fs counts half points.
double fontPoints(int halfPoints) {
  // \fs24 gives 12 points; the pixel limits come to 0.75 and 150 points.
  return qBound(kMinFontPixels * kPointsPerPixel, halfPoints / 2.0, kMaxFontPixels * kPointsPerPixel);
}

// Windows-1252, the code page of nearly every RTF file; its 0x80-0x9F differ from Latin-1.
const char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Outside 0x80-0x9F a byte's value is already its Unicode code point. Bytes the code page leaves
// undefined become U+FFFD.
QChar fromCodePage(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return QChar(kCp1252High[byte - 0x80]);
  return QChar(byte);
}

// The destinations whose text is not shown.
const QSet<QByteArray>& skippedDestinations() {
  // Matched against the whole control word, case included. \fldinst is listed but \fldrslt is not,
  // so a field shows its result and not its instruction.
  static const QSet<QByteArray> names = {
      "stylesheet", "info",      "pict",       "header",     "headerl",    "headerr",
      "headerf",    "footer",    "footerl",    "footerr",    "footerf",    "footnote",
      "object",     "objdata",   "listtable",  "listoverridetable",        "rsidtbl",
      "generator",  "xmlnstbl",  "themedata",  "colorschememapping",       "datastore",
      "latentstyles", "filetbl", "revtbl",     "pgdsctbl",   "fldinst",    "pn",
      "pntxta",     "pntxtb",    "private",    "template",   "userprops",  "comment",
      "annotation", "atnid",     "atnauthor",  "bkmkstart",  "bkmkend",    "xe",
      "tc",         "shp",       "shpinst",    "nonshppict", "mmathPr",    "operator",
      "author",     "title",     "subject",    "keywords",   "doccomm",    "company"};
  return names;
}

// Swaps these family names for the system's own fixed and general fonts; other names pass through
// unchanged.
QString mappedFamily(const QString& name) {
  if (name.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
      name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  if (name.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0)
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return name;
}

// Good for one run() over one input. state() needs a group on the stack; run() ensures that by
// ignoring everything before the first brace and stopping once the outermost group closes.
class Parser {
public:
  Parser(QByteArray rtf, QTextDocument* document) : m_in(std::move(rtf)), m_cursor(document) {}

  void run();

private:
  enum class Destination { Text, Skip, FontTable, ColorTable };

  struct State {
    QTextCharFormat character;
    QTextBlockFormat block;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;  // \uc: fallback characters after each \u
  };

  void openGroup();
  void closeGroup();
  void controlWord(const QByteArray& word, bool hasParam, int param);
  void controlSymbol(char symbol);
  void text(QChar c);
  void flush();
  void endParagraph();
  void applyFont(int number);
  QColor color(int index) const;
  State& state() { return m_stack.last(); }
  QTextCharFormat plainFormat() const;

  const QByteArray m_in;
  // The next unread byte. \'hh and \bin move it forward from inside their handlers.
  qsizetype m_pos = 0;
  QTextCursor m_cursor;
  QList<State> m_stack;
  // Text collected but not yet in the document. m_runFormat is the format its first character had,
  // so a later change of the state does not restyle it.
  QString m_run;
  QTextCharFormat m_runFormat;
  int m_fallbackLeft = 0;  // fallback characters of the last \u still to skip

  int m_defaultFont = 0;
  QHash<int, QString> m_fonts;
  // The font entry being read: its number from \f and the name gathered so far, stored at the ';'
  // or at the end of the group.
  int m_tableFont = 0;
  QString m_tableName;
  QList<QColor> m_colors;
  // Parts of the colour entry being read; -1 means that the part was not given.
  int m_red = -1, m_green = -1, m_blue = -1;
};

void Parser::run() {
  while (m_pos < m_in.size()) {
    const char c = m_in[m_pos++];
    if (m_stack.isEmpty() && c != '{') continue;
    if (c == '{') {
      openGroup();
    } else if (c == '}') {
      closeGroup();
      if (m_stack.isEmpty()) break;  // the document's own group has ended
    } else if (c == '\\') {
      if (m_pos >= m_in.size()) break;
      const char next = m_in[m_pos];
      if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && ((m_in[m_pos] >= 'a' && m_in[m_pos] <= 'z') ||
                                       (m_in[m_pos] >= 'A' && m_in[m_pos] <= 'Z')))
          ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        bool hasParam = false;
        bool negative = false;
        qint64 param = 0;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
          negative = true;
          ++m_pos;
        }
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
          hasParam = true;
          // Further digits are consumed but dropped, which caps the value at 999999999, so it fits
          // an int with either sign.
          if (param < 100000000) param = param * 10 + (m_in[m_pos] - '0');
          ++m_pos;
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;  // the delimiter belongs to the word
        controlWord(word, hasParam, int(negative ? -param : param));
      } else {
        ++m_pos;
        controlSymbol(next);
      }
    } else if (c == '\r' || c == '\n') {
      // Line breaks of the source carry no meaning.
    } else {
      text(fromCodePage(static_cast<unsigned char>(c)));
    }
  }
  // Input cut short reaches this point with its last run still unwritten.
  flush();
  // A document cut short keeps what was read; its last paragraph keeps the format in effect.
  if (!m_stack.isEmpty()) m_cursor.setBlockFormat(m_stack.last().block);
  // The paragraph mark that ends the last paragraph leaves an empty block behind: drop it.
  QTextBlock last = m_cursor.document()->lastBlock();
  // A block of length 1 holds nothing but its separator. Removing the character before it joins it
  // to the previous block; a document with a single block is left alone.
  if (last.length() <= 1 && last.previous().isValid()) {
    QTextCursor tail(last);
    tail.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    tail.removeSelectedText();
  }
}

// The format of \plain and of the outermost group. While the font table is still unread the family
// is unknown and stays unset; closeGroup() fills it in later.
QTextCharFormat Parser::plainFormat() const {
  QTextCharFormat format;
  format.setFontPointSize(kDefaultPointSize);
  const QString family = m_fonts.value(m_defaultFont);
  if (!family.isEmpty()) format.setFontFamilies({mappedFamily(family)});
  return format;
}

void Parser::openGroup() {
  flush();
  m_fallbackLeft = 0;
  if (m_stack.isEmpty()) {
    m_stack.append(State{});
    state().character = plainFormat();
    return;
  }
  m_stack.append(state());
}

void Parser::closeGroup() {
  flush();
  m_fallbackLeft = 0;
  if (m_stack.isEmpty()) return;
  // Read before the pop, since the destination belongs to the group that is closing.
  const Destination ending = state().destination;
  // The last paragraph may end without a paragraph mark: it takes the format then in effect.
  if (m_stack.size() == 1) m_cursor.setBlockFormat(state().block);
  m_stack.removeLast();
  // An inner group such as {\f0 Arial;} closes back into the font table and does not count as its
  // end.
  if (ending == Destination::FontTable && !m_stack.isEmpty() &&
      state().destination != Destination::FontTable) {
    // The table is complete: the default font can now be applied to the text that follows.
    const QString family = m_fonts.value(m_defaultFont);
    // The outermost state was made before any font was known. States that already carry a family
    // keep it.
    if (!family.isEmpty())
      for (State& s : m_stack)
        if (!s.character.hasProperty(QTextFormat::FontFamilies))
          s.character.setFontFamilies({mappedFamily(family)});
  }
  // Stores an entry that its group ends without a ';'. After a ';' the name is already empty and
  // nothing is stored twice.
  if (ending == Destination::FontTable && !m_tableName.isEmpty()) {
    m_fonts.insert(m_tableFont, m_tableName.trimmed());
    m_tableName.clear();
  }
}

void Parser::controlSymbol(char symbol) {
  switch (symbol) {
    case '\\':
    case '{':
    case '}':
      text(QChar(symbol));
      return;
    case '\'': {
      // Both hex digits must be present; an escape cut off by the end of the input gives no
      // character.
      if (m_pos + 2 > m_in.size()) return;
      bool ok = false;
      const int byte = m_in.mid(m_pos, 2).toInt(&ok, 16);
      m_pos += 2;
      if (ok) text(fromCodePage(static_cast<unsigned char>(byte)));
      return;
    }
    case '*':
      // In the outermost group \* is ignored, as it would otherwise hide the whole document.
      if (m_stack.size() > 1) state().destination = Destination::Skip;
      return;
    case '~':
      text(QChar(0x00A0));
      return;
    case '_':
      text(QChar(0x2011));
      return;
    // A backslash right before a source line break stands for \par.
    case '\r':
    case '\n':
      endParagraph();
      return;
    default:
      return;  // \- (optional hyphen), \| and \: show nothing
  }
}

// The order of the checks matters: pending fallback first, then skipped groups, then the two
// tables, and only then words that affect the shown text.
void Parser::controlWord(const QByteArray& word, bool hasParam, int param) {
  State& s = state();
  // A control word uses up one fallback character, like a letter does, and has no other effect.
  if (m_fallbackLeft > 0 && s.destination == Destination::Text) {
    --m_fallbackLeft;
    return;
  }
  if (s.destination == Destination::Skip) {
    // The bytes after \bin are raw and may contain braces, so they are jumped over even in a
    // skipped group. A count beyond the end simply ends the loop in run().
    if (word == "bin" && hasParam && param > 0) m_pos += param;
    return;
  }
  if (skippedDestinations().contains(word)) {
    flush();
    // Holds to the end of this group, and groups opened inside it inherit it.
    s.destination = Destination::Skip;
    return;
  }
  // \b and \b1 switch on, \b0 switches off.
  const bool on = !hasParam || param != 0;

  if (s.destination == Destination::FontTable) {
    if (word == "f") {
      m_tableFont = param;
      m_tableName.clear();
    }
    // Other words in the table, such as \fnil or \fcharset0, are dropped and do not get into the
    // name.
    return;
  }
  if (s.destination == Destination::ColorTable) {
    if (word == "red") m_red = param;
    else if (word == "green") m_green = param;
    else if (word == "blue") m_blue = param;
    return;
  }

  if (word == "fonttbl") {
    s.destination = Destination::FontTable;
  } else if (word == "colortbl") {
    s.destination = Destination::ColorTable;
    m_colors.clear();
  } else if (word == "deff") {
    m_defaultFont = param;
  } else if (word == "par" || word == "sect" || word == "page" || word == "row") {
    endParagraph();
  } else if (word == "line") {
    text(QChar(QChar::LineSeparator));
  } else if (word == "tab" || word == "cell") {
    text(u'\t');
  } else if (word == "emdash") {
    text(QChar(0x2014));
  } else if (word == "endash") {
    text(QChar(0x2013));
  } else if (word == "bullet") {
    text(QChar(0x2022));
  } else if (word == "lquote") {
    text(QChar(0x2018));
  } else if (word == "rquote") {
    text(QChar(0x2019));
  } else if (word == "ldblquote") {
    text(QChar(0x201C));
  } else if (word == "rdblquote") {
    text(QChar(0x201D));
  } else if (word == "u") {
    text(QChar(char16_t(param < 0 ? param + 65536 : param)));
    // Set after text(), which would otherwise take the new character itself for a fallback and
    // drop it.
    m_fallbackLeft = s.unicodeSkip;
  } else if (word == "uc") {
    s.unicodeSkip = qMax(0, param);
  } else if (word == "bin") {
    if (hasParam && param > 0) m_pos += param;
  } else {
    flush();
    if (word == "plain") {
      // Drops all character formatting, back to the default font at 12 points; the paragraph
      // format stays.
      s.character = plainFormat();
    } else if (word == "b") {
      s.character.setFontWeight(on ? QFont::Bold : QFont::Normal);
    } else if (word == "i") {
      s.character.setFontItalic(on);
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
               word == "ulth" || word == "ulwave") {
      s.character.setFontUnderline(on);
    } else if (word == "ulnone") {
      s.character.setFontUnderline(false);
    } else if (word == "strike") {
      s.character.setFontStrikeOut(on);
    } else if (word == "super") {
      s.character.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (word == "sub") {
      s.character.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    } else if (word == "nosupersub") {
      s.character.setVerticalAlignment(QTextCharFormat::AlignNormal);
    } else if (word == "fs") {
      // \fs without a positive size leaves the current size as it is.
      if (hasParam && param > 0) s.character.setFontPointSize(fontPoints(param));
    } else if (word == "f") {
      applyFont(param);
    } else if (word == "cf") {
      // An invalid colour stands for the automatic one: an empty table entry or an index outside
      // the table removes the colour, so the default shows again.
      const QColor c = color(param);
      if (c.isValid()) s.character.setForeground(c);
      else s.character.clearForeground();
    } else if (word == "cb" || word == "highlight") {
      const QColor c = color(param);
      if (c.isValid()) s.character.setBackground(c);
      else s.character.clearBackground();
    } else if (word == "pard") {
      // Paragraph settings otherwise carry over from one \par to the next; \pard is what resets
      // them.
      s.block = QTextBlockFormat();
    } else if (word == "ql") {
      s.block.setAlignment(Qt::AlignLeft);
    } else if (word == "qc") {
      s.block.setAlignment(Qt::AlignHCenter);
    } else if (word == "qr") {
      s.block.setAlignment(Qt::AlignRight);
    } else if (word == "qj") {
      s.block.setAlignment(Qt::AlignJustify);
    } else if (word == "li") {
      // Twips to pixels: \li720 is a margin of 48 pixels.
      s.block.setLeftMargin(spacingPixels(param));
    } else if (word == "ri") {
      s.block.setRightMargin(spacingPixels(param));
    } else if (word == "fi") {
      s.block.setTextIndent(spacingPixels(param));
    } else if (word == "sb") {
      s.block.setTopMargin(spacingPixels(param));
    } else if (word == "sa") {
      s.block.setBottomMargin(spacingPixels(param));
    }
    // Every other control word changes nothing that is shown.
  }
}

void Parser::text(QChar c) {
  State& s = state();
  if (s.destination == Destination::Skip) return;
  if (m_fallbackLeft > 0 && s.destination == Destination::Text) {
    --m_fallbackLeft;
    return;
  }
  if (s.destination == Destination::FontTable) {
    if (c == u';') {
      m_fonts.insert(m_tableFont, m_tableName.trimmed());
      m_tableName.clear();
    } else {
      m_tableName += c;
    }
    return;
  }
  if (s.destination == Destination::ColorTable) {
    if (c == u';') {
      // With {\colortbl;\red255\green0\blue0;} the first ';' closes an empty entry, stored as an
      // invalid colour at index 0, and red gets index 1. An entry that names just some parts has
      // the missing ones raised from -1 to 0.
      m_colors.append(m_red < 0 && m_green < 0 && m_blue < 0
                          ? QColor()
                          : QColor(qBound(0, m_red, 255), qBound(0, m_green, 255), qBound(0, m_blue, 255)));
      m_red = m_green = m_blue = -1;
    }
    return;
  }
  // Neighbouring characters of equal format stay in one run, even across group borders that
  // changed nothing before flush() was called.
  if (!m_run.isEmpty() && m_runFormat != s.character) flush();
  if (m_run.isEmpty()) m_runFormat = s.character;
  m_run += c;
}

void Parser::flush() {
  if (m_run.isEmpty()) return;
  m_cursor.insertText(m_run, m_runFormat);
  m_run.clear();
}

// Writes the pending text before the new block is inserted, or it would land in the next
// paragraph. The format is applied to the block at its end, because \qc or \li may come anywhere
// before the \par. The new block starts with the same format.
void Parser::endParagraph() {
  if (state().destination != Destination::Text) return;
  flush();
  m_fallbackLeft = 0;
  m_cursor.setBlockFormat(state().block);
  m_cursor.insertBlock(state().block, state().character);
}

// A number missing from the font table leaves the current family in place.
void Parser::applyFont(int number) {
  const QString family = m_fonts.value(number);
  if (!family.isEmpty()) state().character.setFontFamilies({mappedFamily(family)});
}

QColor Parser::color(int index) const {
  return index >= 0 && index < m_colors.size() ? m_colors[index] : QColor();
}

bool startsAsRtf(const QByteArray& rtf) {
  qsizetype i = 0;
  // A UTF-8 byte order mark takes three bytes; blanks and line breaks may follow it before the
  // opening brace.
  if (rtf.startsWith("\xEF\xBB\xBF")) i = 3;
  while (i < rtf.size() && (rtf[i] == ' ' || rtf[i] == '\t' || rtf[i] == '\r' || rtf[i] == '\n')) ++i;
  return rtf.mid(i, 5) == "{\\rtf";
}

}  // namespace

bool RtfReader::read(const QByteArray& rtf, QTextDocument* document) {
  document->clear();
  if (!startsAsRtf(rtf)) {
    document->setPlainText(QString::fromUtf8(rtf));
    return false;
  }
  // Cannot fail here: startsAsRtf() has found a brace with nothing but a byte order mark and
  // blanks before it.
  const qsizetype start = rtf.indexOf('{');
  Parser(rtf.mid(start), document).run();
  return true;
}
