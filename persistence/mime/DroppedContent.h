#pragma once

#include "references/model/BibRefStruct.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPicture>
#include <QString>
#include <QStringList>
#include <QUrl>

class QMimeData;
class QWidget;

namespace Orvan {
namespace NodeMime {

// What a drag or paste onto the map offers, sorted out at once from its MIME data; the bytes
// behind its one URL or local file are read later, on request, by fetchUrlContent.
class DroppedContent
{
public:
    explicit DroppedContent(const QMimeData *data);

    void readMimeData(const QMimeData *data);
    // Reads the file or downloads the URL (http and https only) and recognises an image, an
    // animated image, an SVG or SVGX picture, or references in the bytes.
    void fetchUrlContent(QWidget *parent);

    bool hasImage = false;
    bool hasPicture = false;
    bool hasHtml = false;
    bool hasText = false;
    bool hasSingleUrl = false;
    bool urlFromHtml = false;
    bool hasUrls = false;
    bool hasTitle = false;
    bool isLocalFile = false;
    bool hasReferences = false;
    bool hasCsv = false;
    bool isAnimated = false;
    QImage image;
    QByteArray animationData;
    QByteArray svgData;
    QPicture picture;
    QString html;
    QString text;
    QUrl url;
    QList<QUrl> urls;
    QString title;
    QString localFilePath;
    QList<BibRefLib::BibRefStruct> references;
    QList<QStringList> csvRows;

private:
    void takeFetchedBytes(const QByteArray &bytes, const QString &name);
};

// The spreadsheet rows of the clipboard format named "Csv".
extern const char *const kCsvMimeFormat;
bool canDecodeCsv(const QMimeData *data);
bool decodeCsv(const QMimeData *data, QList<QStringList> *rows);

} // namespace NodeMime
} // namespace Orvan
