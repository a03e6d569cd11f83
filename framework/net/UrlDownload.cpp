/*
 * Turns the polling interface of HttpFileLoaderImpl into calls that wait and return. The overload
 * with headers does the work: it runs the event loop until the loader leaves its Running state,
 * then copies out the data or builds the error text. The other two functions go through it, so
 * errors read the same for each.
 */
#include "framework/net/UrlDownload.h"

#include "core/FileUtils.h"
#include "framework/net/HttpFileLoaderImpl.h"
#include "framework/net/NetPolicy.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace Orvan {
namespace UIUtil {

QByteArray downloadUrl(const QUrl &url, QWidget *parent, bool *ok, QString *errorText,
                       const QString &labelText)
{
    return downloadUrl(url, parent, ok, errorText, labelText, {});
}

QByteArray downloadUrl(const QUrl &url, QWidget *parent, bool *ok, QString *errorText,
                       const QString &labelText, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    bool success = false;
    QByteArray result;
    if (!url.isValid()) {
        if (errorText)
            *errorText = QStringLiteral("URL '%1' is not valid").arg(NetPolicy::displayText(url));
    } else {
        // On the heap: the parent may be deleted while the loop below runs (its window closed),
        // and takes the loader with it; the download then counts as cancelled.
        QPointer<HttpFileLoaderImpl> loader = new HttpFileLoaderImpl(parent);
        // Both must be set before startDownload, which reads them while building the request.
        loader->setLabel(labelText);
        loader->setRawHeaders(headers);
        if (loader->startDownload(url, QString())) {
            // The pointer is tested on each round because processEvents() can delete the loader;
            // the 10 ms sleep keeps the wait from using a whole processor core.
            while (loader && !loader->isFinished()) {
                QCoreApplication::processEvents();
                QThread::msleep(10);
            }
        }
        if (loader && loader->status() == HttpFileLoaderImpl::Finished) {
            success = true;
            result = loader->data();
        } else if (errorText) {
            *errorText = QStringLiteral("Failed to download URL '%1'. %2")
                             .arg(NetPolicy::displayText(url),
                                  loader ? loader->statusText() : QStringLiteral("Download cancelled."));
        }
        delete loader.data();
    }
    if (ok)
        *ok = success;
    return result;
}

bool downloadUrlToFile(const QUrl &url, const QString &fileName, QWidget *parent, QString *errorText)
{
    bool ok = false;
    // The whole content is held in memory before the file is touched, so a failed download leaves
    // whatever is under fileName as it was.
    const QByteArray bytes = downloadUrl(url, parent, &ok, errorText, QString());
    if (!ok)
        return false;
    return Orvan::Util::writeFileBytes(fileName, bytes, errorText);
}

} // namespace UIUtil
} // namespace Orvan
