#pragma once

#include <QString>

namespace Orvan {
namespace UIUtil {
namespace DmpText {

// A substring that is empty, never null, when it starts at the end of the text: the engine
// treats a null text as a missing argument.
inline QString safeMid(const QString &text, int position, int length = -1)
{
    if (position >= text.length())
        return QStringLiteral("");
    return text.mid(position, length);
}

} // namespace DmpText
} // namespace UIUtil
} // namespace Orvan
