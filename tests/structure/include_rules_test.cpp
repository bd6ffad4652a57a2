// The include lines under src/ against the rooms' allowed arrows: each area reaches only the areas below it, and no two
// areas include each other.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- the rules: change them here when the design changes ----

// Which rooms a room's files may include besides their own folder. "core" is what every area
// shares of the shell; "app" is the shell on top, and nothing includes it.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"platform", {}},
    {"ui", {"platform"}},
    {"core", {"ui", "platform"}},
    {"link", {"core", "ui", "platform"}},
    {"config", {"link", "core", "ui", "platform"}},
    {"firmware", {"config", "link", "core", "ui", "platform"}},
    {"panel", {"config", "link", "core", "ui", "platform"}},
    {"tester", {"config", "link", "core", "ui", "platform"}},
    {"editor", {"config", "link", "core", "ui", "platform"}},
    {"faultlog", {"config", "link", "core", "ui", "platform"}},
    {"maintenance", {"config", "link", "core", "ui", "platform"}},
    {"app", {"*"}},
};

// ---- reading the tree ----

struct Include {
  // The first part of this path is the including file's room, so it must stay relative for
  // folderOf to work.
  std::string file;  // relative to src/
  int line;
  // The path just as it stands between the quotes; folderOf reads the target's room from it, so
  // "ui/D.h" belongs to ui.
  std::string target;
};

// The text with its comments blanked (line breaks kept, so line numbers stay) and its strings
// left alone: an include in a comment is no include.
QString withoutComments(const QString& text) {
  // One pass with a single character of look-ahead. Each state decides what is copied to out, and
  // the line breaks that end or cross a comment are kept.
  QString out;
  out.reserve(text.size());
  enum { Code, Line, Block, String } state = Code;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // At the last character this is a null QChar, which matches none of the two-character marks.
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    switch (state) {
      case Code:
        if (c == u'/' && next == u'/') { state = Line; ++i; continue; }
        if (c == u'/' && next == u'*') { state = Block; ++i; continue; }
        if (c == u'"') state = String;
        out += c;
        break;
      case Line:
        if (c == u'\n') { state = Code; out += c; }
        break;
      case Block:
        if (c == u'*' && next == u'/') { state = Code; ++i; out += u' '; continue; }
        if (c == u'\n') out += c;
        break;
      case String:
        // An escaped character is copied together with its backslash, so \" doesn't end the
        // string.
        if (c == u'\\' && i + 1 < text.size()) { out += c; out += next; ++i; continue; }
        // A line break ends a string too, so a lone quote, as in the character literal '"',
        // affects the rest of its own line and not the lines below.
        if (c == u'"' || c == u'\n') state = Code;
        out += c;
        break;
    }
  }
  return out;
}

std::vector<Include> includesUnder(const QString& srcDir) {
  // Matches one line at a time and takes the quoted form only; includes in angle brackets are left
  // out. Group 1 is the path between the quotes.
  static const QRegularExpression kInclude(QStringLiteral(R"(^\s*#\s*include\s*"([^"]+)\")"));
  std::vector<Include> found;
  QDirIterator it(srcDir, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QStringList lines = withoutComments(QString::fromUtf8(file.readAll())).split(u'\n');
    const std::string relative = QDir(srcDir).relativeFilePath(path).toStdString();
    for (int i = 0; i < lines.size(); ++i) {
      const QRegularExpressionMatch m = kInclude.match(lines[i]);
      // The loop counts from 0 and the reported line from 1.
      if (m.hasMatch()) found.push_back({relative, i + 1, m.captured(1).toStdString()});
    }
  }
  return found;
}

// The part before the first slash: "ui/D.h" and "ui/x/D.h" both give "ui", while "D.h" gives an
// empty string.
std::string folderOf(const std::string& path) {
  const auto slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A room is a top folder of src/, so the keys of kAllowed must be spelled as the folders are.
std::string roomOf(const std::string& path) { return folderOf(path); }

QString sourceDir() { return QDir(qEnvironmentVariable("QLX_SOURCE_DIR")).filePath(QStringLiteral("src")); }

TEST(IncludeRules, EveryIncludeFollowsAnAllowedArrow) {
  const std::vector<Include> includes = includesUnder(sourceDir());
  // A wrong folder yields an empty list, over which the loop below would pass without checking a
  // single include.
  ASSERT_GT(includes.size(), 100u) << "src/ not found under QLX_SOURCE_DIR";
  for (const Include& inc : includes) {
    const std::string targetFolder = folderOf(inc.target);
    if (targetFolder.empty() || targetFolder == folderOf(inc.file)) continue;  // own folder, generated files
    const std::string from = roomOf(inc.file);
    const std::string to = roomOf(inc.target);
    const auto rule = kAllowed.find(from);
    // A room missing from kAllowed ends the test at once, since rule can't be read; forbidden
    // arrows below are collected and reported one by one.
    ASSERT_NE(rule, kAllowed.end()) << "src/" << inc.file << ": room \"" << from << "\" has no rule";
    const bool allowed = rule->second.count("*") || rule->second.count(to);
    EXPECT_TRUE(allowed) << "src/" << inc.file << ':' << inc.line << ": " << from << " may not include \""
                         << inc.target << "\" (" << to << ')';
  }
}

TEST(IncludeRules, NoTwoAreasIncludeEachOther) {
  std::map<std::pair<std::string, std::string>, Include> arrows;  // first include seen for each arrow
  for (const Include& inc : includesUnder(sourceDir())) {
    if (folderOf(inc.target).empty()) continue;
    const std::string from = roomOf(inc.file);
    const std::string to = roomOf(inc.target);
    if (from == to) continue;
    // emplace leaves an existing key alone, which is what keeps the first include for each arrow.
    arrows.emplace(std::make_pair(from, to), inc);
  }
  for (const auto& [arrow, inc] : arrows) {
    // A mutual pair is in the map twice. Only the alphabetically ordered arrow is followed up, so
    // core and ui are reported from (core, ui) and skipped at (ui, core).
    if (arrow.first > arrow.second) continue;
    const auto back = arrows.find({arrow.second, arrow.first});
    if (back == arrows.end()) continue;
    ADD_FAILURE() << arrow.first << " and " << arrow.second << " include each other: src/" << inc.file << ':'
                  << inc.line << " includes \"" << inc.target << "\", src/" << back->second.file << ':'
                  << back->second.line << " includes \"" << back->second.target << '"';
  }
}

TEST(IncludeRules, CommentsAreNoIncludes) {
  const QString text = QStringLiteral(
      "// #include \"app/A.h\"\n/* #include \"app/B.h\"\n#include \"app/C.h\" */\n#include \"ui/D.h\"\n"
      "const char* s = \"// not a comment\";\n");
  const QStringList lines = withoutComments(text).split(u'\n');
  // Five line breaks split into six parts, the last one empty; a break lost inside the block
  // comment would make this five.
  ASSERT_EQ(lines.size(), 6);
  EXPECT_FALSE(lines[0].contains(u"include"));
  EXPECT_FALSE(lines[1].contains(u"include"));
  EXPECT_FALSE(lines[2].contains(u"include"));
  EXPECT_EQ(lines[3], "#include \"ui/D.h\"");
  EXPECT_TRUE(lines[4].contains(u"// not a comment"));
}

}  // namespace
