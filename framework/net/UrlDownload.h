#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QWidget;

namespace Orvan {
namespace UIUtil {

// Downloads a URL into memory behind the loader's progress dialog. Blocks the caller but
// keeps processing events, so other actions may run meanwhile. The user may cancel in the
// dialog; a download past the limits of NetPolicy ends by itself. On failure ok is false and
// errorText (when given) says why.
QByteArray downloadUrl(const QUrl &url, QWidget *parent, bool *ok, QString *errorText,
                       const QString &labelText);
// The same with request headers, which go only to the URL's own host (see
// HttpFileLoaderImpl::setRawHeaders): how a web API key travels without entering the URL.
QByteArray downloadUrl(const QUrl &url, QWidget *parent, bool *ok, QString *errorText,
                       const QString &labelText, const QList<QPair<QByteArray, QByteArray>> &headers);

// downloadUrl, then the bytes are written to fileName; true only when both succeeded, and
// errorText says which failed and why.
bool downloadUrlToFile(const QUrl &url, const QString &fileName, QWidget *parent, QString *errorText);

} // namespace UIUtil
} // namespace Orvan
