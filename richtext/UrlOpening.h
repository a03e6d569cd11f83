#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace Orvan {
namespace UIUtil {

// Replaces line feeds by "%0D%0A", tabs by "%09" and spaces by "%20" (in that
// order); carriage returns stay as they are.
QString encodeUrlWhitespace(const QString &text);

// The error of openUrl for a local file that no program of the desktop opens.
constexpr int NoProgramError = -2;

// Opens a web address or a local file with the desktop's default handler.
// http, https and mailto open at once; every other target (local files and
// folders, other schemes) is shown to the user first through the open question,
// and executables are never handed to the desktop. Returns whether the target
// was opened. On failure or refusal *error (when given) is set to -1; when the
// user declines the question the result is false and *error is left untouched. A local
// file that no program opens is not offered at all: *error is NoProgramError.
bool openUrl(const QString &target, int *error = nullptr);

// openUrl of the URL's default (pretty-decoded) text with its whitespace encoded.
bool openQUrl(const QUrl &url, int *error = nullptr);

// Asked before a target other than http, https or mailto is opened; true opens it.
using UrlOpenQuestion = std::function<bool(const QUrl &target)>;

// Replaces the open question (tests answer it); an empty function restores the
// default, a message box showing the target.
void setUrlOpenQuestion(const UrlOpenQuestion &question);

// Whether some program of the desktop opens the local file.
using FileOpenerQuery = std::function<bool(const QString &path)>;
// Replaces the query (tests answer it); an empty function restores the default, which asks
// the desktop's file type associations (xdg-mime) and answers yes when it cannot tell.
void setFileOpenerQuery(const FileOpenerQuery &query);

} // namespace UIUtil
} // namespace Orvan
