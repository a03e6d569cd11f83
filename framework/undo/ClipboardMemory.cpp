/*
 * Keeps one process-wide string of the text last remembered and compares pasted text with it,
 * turning to the clipboard itself when the two differ.
 */
#include "framework/undo/ClipboardMemory.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Orvan {
namespace UIUtil {

namespace {
QString &memory()
{
    static QString text;
    return text;
}
} // namespace

void rememberClipboardText(const QString &text)
{
    memory() = text;
}

void forgetClipboardText()
{
    memory().clear();
}

bool isOwnClipboardText(const QString &text)
{
    // An empty memory means nothing is remembered, so it must not match an empty text.
    if (!memory().isEmpty() && memory() == text)
        return true;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard && clipboard->ownsClipboard())
        return clipboard->text() == text;
    return false;
}

} // namespace UIUtil
} // namespace Orvan
