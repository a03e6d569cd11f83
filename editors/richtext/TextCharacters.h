#pragma once

#include <QTextCharFormat>

class QTextDocument;

namespace Orvan {
namespace TextEditUI {

// The format of the character at a document position. A paragraph separator, or a position
// outside the text, gives an empty format: separators never belong to a link or an image.
// QTextCursor::charFormat() cannot stand in: at the start of a paragraph it answers the
// format of the character after the cursor.
QTextCharFormat characterFormatAt(const QTextDocument *document, int position);

// Whether the character at the position is part of a link (an anchor with a target).
bool isLinkCharacter(const QTextDocument *document, int position);
// The link target of the character at the position; empty when it is no link character.
QString linkTargetAt(const QTextDocument *document, int position);

// Whether the character at the position is a paragraph separator.
bool isParagraphSeparator(const QTextDocument *document, int position);

} // namespace TextEditUI
} // namespace Orvan
