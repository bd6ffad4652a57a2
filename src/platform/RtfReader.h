// Reads an RTF document into a QTextDocument: paragraphs, bold/italic/underline, sizes, fonts, colours, alignment.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace RtfReader {

// Replaces the document's content with the formatted text of rtf. Groups, paragraphs, character
// styles, font and colour tables, alignment, indents and spacing, \'hh and \u escapes are read;
// style sheets, document info, pictures, objects and every \* destination are skipped. Input that
// is not RTF is shown as plain text and the result is false.
bool read(const QByteArray& rtf, QTextDocument* document);

}  // namespace RtfReader
