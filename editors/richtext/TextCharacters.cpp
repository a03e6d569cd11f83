/*
 * Answers questions about a single character by finding the block that holds its position and
 * walking that block's fragments. The link queries build on the format lookup, so a position
 * without text reads as no link.
 */
#include "editors/richtext/TextCharacters.h"

#include <QTextBlock>
#include <QTextDocument>

namespace Orvan {
namespace TextEditUI {

bool isParagraphSeparator(const QTextDocument *document, int position)
{
    if (!document || position < 0)
        return false;
    const QTextBlock block = document->findBlock(position);
    // A block's length includes its separator: a block at position 10 with length 6 has its
    // separator at 15.
    return block.isValid() && position == block.position() + block.length() - 1;
}

QTextCharFormat characterFormatAt(const QTextDocument *document, int position)
{
    if (!document || position < 0 || position >= document->characterCount() - 1)
        return QTextCharFormat();
    const QTextBlock block = document->findBlock(position);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid() && fragment.contains(position))
            return fragment.charFormat();
    }
    return QTextCharFormat();
}

bool isLinkCharacter(const QTextDocument *document, int position)
{
    return !linkTargetAt(document, position).isEmpty();
}

QString linkTargetAt(const QTextDocument *document, int position)
{
    const QTextCharFormat format = characterFormatAt(document, position);
    return format.isAnchor() ? format.anchorHref() : QString();
}

} // namespace TextEditUI
} // namespace Orvan
