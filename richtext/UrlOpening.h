#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace Orvan {
namespace UIUtil {

// Replaces line feeds by "%0D%0A", tabs by "%09" and spaces by "%20" (in that
// order); carriage returns stay as they are.
QString encodeUrlWhitespace(const QString &text);

// Opens a web address or a local file with the desktop's default handler.
// http, https and mailto open at once; every other target (local files and
// folders, other schemes) is shown to the user first through the open question,
// and executables are never handed to the desktop. Returns whether the target
// was opened. On failure or refusal *error (when given) is set to -1; when the
// user declines the question the result is false and *error is left untouched.
bool openUrl(const QString &target, int *error = nullptr);

// openUrl of the URL's default (pretty-decoded) text with its whitespace encoded.
bool openQUrl(const QUrl &url, int *error = nullptr);

// Asked before a target other than http, https or mailto is opened; true opens it.
using UrlOpenQuestion = std::function<bool(const QUrl &target)>;

// Replaces the open question (tests answer it); an empty function restores the
// default, a message box showing the target.
void setUrlOpenQuestion(const UrlOpenQuestion &question);

} // namespace UIUtil
} // namespace Orvan
