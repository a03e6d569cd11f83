#pragma once

#include <QCoreApplication>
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
    Q_DECLARE_TR_FUNCTIONS(Orvan::UIUtil::NetPolicy)
public:
    // A redirect chain longer than this ends the download.
    static constexpr int MaxRedirects = 10;

    // What one download may take before it is cut off: a server that sends without end, or
    // that never answers, must not hold the program or fill its memory.
    struct Limits
    {
        // The most bytes one download takes in, its redirects' bodies apart.
        qint64 maxBytes = 256 * 1024 * 1024;
        // The longest wait for the next bytes: for the answer at all, and between parts of it.
        int silenceMs = 30 * 1000;
        // The longest a whole download may take, redirects included.
        int totalMs = 10 * 60 * 1000;
    };
    static Limits limits();
    // Tests shorten the limits; the next download follows them.
    static void setLimits(const Limits &limits);

    // The message of a download cut off at the size limit, and at either time limit.
    static QString tooLargeText(qint64 maxBytes);
    static QString silentText(int silenceMs);
    static QString tooSlowText(int totalMs);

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
