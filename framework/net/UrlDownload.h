#pragma once

#include <QByteArray>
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

// downloadUrl, then the bytes are written to fileName; true only when both succeeded.
bool downloadUrlToFile(const QUrl &url, const QString &fileName, QWidget *parent, QString *errorText);

} // namespace UIUtil
} // namespace Orvan
