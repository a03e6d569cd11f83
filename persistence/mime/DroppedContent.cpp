/*
 * Sorts MIME data into flags and values in two stages. Construction reads what the data itself
 * carries; fetchUrlContent later loads the bytes behind the single local file or web address found
 * then, and passes them to takeFetchedBytes, which tries them as each supported kind. Both stages
 * write the same fields, so a later find replaces an earlier image, picture or title, and several
 * flags can be set together. The CSV functions at the end also work without an object.
 */
#include "persistence/mime/DroppedContent.h"

#include "core/CsvUtils.h"
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "framework/net/DownloadSingleFileHandler.h"
#include "persistence/import/ReferenceSniffing.h"
#include "richtext/HtmlFragments.h"
#include "richtext/image/SvgxPictures.h"
#include "widgets/controls/ImageUtils.h"

#include <QFileInfo>
#include <QMimeData>
#include <QVariant>

namespace Orvan {
namespace NodeMime {

namespace {

// A dropped file is read whole into memory; larger ones are not taken.
constexpr qint64 kMaxDroppedFileSize = 256 * 1024 * 1024;

// A picture can hold drawing commands and still cover no area, so the bounds are checked as well
// as the null state.
bool droppedPictureUsable(const QPicture &picture)
{
    return !picture.isNull() && !picture.boundingRect().size().isEmpty();
}

} // namespace

const char *const kCsvMimeFormat = "application/x-qt-windows-mime;value=\"Csv\"";

DroppedContent::DroppedContent(const QMimeData *data)
{
    readMimeData(data);
}

// The order of the blocks decides which source wins: the URL list and the image come after the
// HTML, and so replace a link or an embedded image found there.
void DroppedContent::readMimeData(const QMimeData *data)
{
    if (!data)
        return;
    if (data->hasHtml()) {
        hasHtml = true;
        html = data->html();
        const UIUtil::ClipboardImage embedded = UIUtil::imageFromClipboardHtml(html);
        if (!embedded.image.isNull()) {
            hasImage = true;
            image = embedded.image;
            hasTitle = true;
            title = embedded.title;
        } else {
            // A link is looked for only when the HTML yields no embedded image.
            const UIUtil::ClipboardImageLink link = UIUtil::imageUrlFromClipboardHtml(html);
            if (!link.url.isEmpty()) {
                hasSingleUrl = true;
                urlFromHtml = true;
                url = link.url;
                hasTitle = true;
                title = link.title;
            }
        }
    }
    if (data->hasText()) {
        hasText = true;
        text = data->text();
    }
    if (data->hasUrls()) {
        hasUrls = true;
        urls = data->urls();
        // Two or more URLs stay in the list only, so url keeps a link taken from the HTML, if
        // there was one.
        if (urls.size() == 1) {
            hasSingleUrl = true;
            url = urls.first();
            if (url.isLocalFile()) {
                isLocalFile = true;
                localFilePath = QFileInfo(url.toLocalFile()).absoluteFilePath();
            }
        }
    }
    if (data->hasImage()) {
        hasImage = true;
        image = qvariant_cast<QImage>(data->imageData());
    }
    const auto takePicture = [this, data](const QPicture &rendered) {
        if (rendered.isNull())
            return;
        hasPicture = true;
        picture = rendered;
        if (!data->text().isEmpty()) {
            hasTitle = true;
            title = data->text();
        }
    };
    if (data->hasFormat(QStringLiteral("image/svg")))
        takePicture(UIUtil::pictureFromSvgData(data->data(QStringLiteral("image/svg"))));
    // Tried after plain SVG, so it wins when both formats give a picture.
    if (data->hasFormat(QStringLiteral("image/svgx")))
        takePicture(UIUtil::pictureFromSvgxData(data->data(QStringLiteral("image/svgx"))));
    if (canDecodeCsv(data))
        hasCsv = decodeCsv(data, &csvRows);
}

// A title already found is kept as the name. Otherwise a local file "map.v2.png" gives "map", as
// baseName stops at the first dot, while a web path ending in "map.v2.png" keeps its full file
// name. Empty bytes change nothing.
void DroppedContent::fetchUrlContent(QWidget *parent)
{
    QString name = title;
    QByteArray bytes;
    if (isLocalFile) {
        bytes = Util::readFileBytes(localFilePath, kMaxDroppedFileSize);
        if (!hasTitle)
            name = QFileInfo(localFilePath).baseName();
    } else if (hasSingleUrl) {
        // Only web addresses are fetched: a dropped link must not reach other schemes' handlers.
        const QString scheme = url.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return;
        bytes = UIUtil::DownloadSingleFileHandler::download(url, parent, nullptr, nullptr, nullptr,
                                                            false, QString());
        if (!hasTitle)
            name = url.fileName();
    } else {
        return;
    }
    if (!bytes.isEmpty())
        takeFetchedBytes(bytes, name);
}

// The tests don't exclude one another: an animated image keeps its raw bytes in animationData and
// can also be decoded as a still image.
void DroppedContent::takeFetchedBytes(const QByteArray &bytes, const QString &name)
{
    isAnimated = UIUtil::isAnimatedImageData(bytes, QString());
    if (isAnimated)
        animationData = bytes;
    QImage decoded = QImage::fromData(bytes);
    if (!decoded.isNull()) {
        title = name;
        hasTitle = true;
        decoded.setText(QStringLiteral("Title"), name);
        hasImage = true;
        image = decoded;
    }
    const auto takePicture = [this, &name](const QPicture &rendered, const QByteArray &svg) {
        if (!droppedPictureUsable(rendered))
            return;
        hasPicture = true;
        picture = rendered;
        if (!name.isEmpty()) {
            title = name;
            hasTitle = true;
        }
        svgData = svg;
    };
    takePicture(UIUtil::pictureFromSvgData(bytes), bytes);
    // For SVGX, svgData receives the decoded form rather than the fetched bytes.
    takePicture(UIUtil::pictureFromSvgxData(bytes), UIUtil::decodeSvgx(bytes));
    const QString asText = QString::fromUtf8(bytes);
    if (Persistence::isReferenceText(asText)) {
        references = Persistence::readReferencesFromText(asText);
        // Text can look like references and still yield none, so the flag follows the parsed list.
        hasReferences = !references.isEmpty();
    }
}

bool canDecodeCsv(const QMimeData *data)
{
    return data && data->hasFormat(QString::fromLatin1(kCsvMimeFormat));
}

bool decodeCsv(const QMimeData *data, QList<QStringList> *rows)
{
    if (!canDecodeCsv(data) || !rows)
        return false;
    // A parse error throws before the assignment, leaving the caller's rows as they were.
    try {
        *rows = Util::csvParseBytes(data->data(QString::fromLatin1(kCsvMimeFormat)));
    } catch (const Util::Exception &) {
        return false;
    }
    return true;
}

} // namespace NodeMime
} // namespace Orvan
