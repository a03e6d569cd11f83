#pragma once

#include <QList>
#include <QString>

class QSslError;
class QUrl;

namespace Orvan {
namespace UIUtil {

// The rules every download of the program follows: which redirects it takes, how URLs
// are shown and logged, and how certificate problems are described.
class NetPolicy
{
public:
    // A redirect chain longer than this ends the download.
    static constexpr int MaxRedirects = 10;

    // Only web URLs are followed, and never from https down to plain http.
    static bool isAllowedRedirect(const QUrl &from, const QUrl &to);

    // The URL as shown to the user or written to a log: never with its password.
    static QString displayText(const QUrl &url);

    // Where a file named by a URL goes in a folder: the URL's last path segment reduced
    // to a bare name. Empty when no usable name remains ("", ".", "..", control
    // characters) or when the result would not lie directly inside the folder.
    static QString targetPathInFolder(const QString &folder, const QUrl &url);

    // Whether what is sent to the URL travels encrypted.
    static bool isEncrypted(const QUrl &url);

    // The descriptions of the errors joined with ", ", in their order.
    static QString sslErrorsText(const QList<QSslError> &errors);
};

} // namespace UIUtil
} // namespace Orvan
