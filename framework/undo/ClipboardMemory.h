#pragma once

#include <QString>

namespace Orvan {
namespace UIUtil {

// The text the program itself last offered for copying, so that a paste or drop can tell
// whether it came from the program.
void rememberClipboardText(const QString &text);
void forgetClipboardText();
bool isOwnClipboardText(const QString &text);

} // namespace UIUtil
} // namespace Orvan
