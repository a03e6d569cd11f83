/*
 * Makes one picture file into a single idea titled from the file name, and names OpenDocument text
 * for the dialogs without reading it. Both working imports take the same path: they return
 * silently without a document or a valid target layer, have the document ensure its structure,
 * start the log, check that the picture can be read, fill one ImportedIdea record and hand it to
 * the document to build. A bitmap travels decoded inside the record, a drawing as the URL of its
 * file. Failures after the first check are thrown as Util::Exception, so logDone() is reached only
 * on success.
 */
#include "persistence/import/PictureImporters.h"

#include "core/Exception.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/DocumentObj.h"
#include "persistence/import/ImportedImages.h"
#include "richtext/image/SvgxPictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPicture>
#include <QUrl>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int kPictureStarLayout = 0;
constexpr int kPictureImageCode = 0x40309;
constexpr int kPictureTitleUnderneath = 1;
// A picture file is read whole; larger ones are refused.
constexpr qint64 kPictureMaxFileSize = 256 * 1024 * 1024;

// These importers have no meta-object of their own; their texts live with the log client.
QString pictureTr(const char *text)
{
    // The context is part of the lookup key: under another one translate() finds no entry and
    // gives back the source text.
    return QCoreApplication::translate("Orvan::UIUtil::LogClient", text);
}

// "holiday.photo.jpg" gives "holiday".
QString pictureTitle(const QString &fileName)
{
    return QFileInfo(fileName).fileName().section(QLatin1Char('.'), 0, 0);
}

bool pictureFileOpens(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly);
}

// The drawing as the document builder will read it: "svg" files as text, "svgx" decoded.
QPicture svgImportPicture(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return UIUtil::pictureFromSvgFile(fileName);
    if (suffix == QLatin1String("svgx"))
        return UIUtil::pictureFromSvgxFile(fileName);
    // "svgz", which isSVGFile() accepts, ends here; the null picture is what makes import() throw.
    return QPicture();
}

} // namespace

ImageImporter::ImageImporter()
{
    setObjectName(QStringLiteral("ImageImporter"));
}

QString ImageImporter::filterText() const
{
    return pictureTr("Image Documents (*.jpeg, *.jpg, *.png, *.gif)");
}

QString ImageImporter::description() const
{
    return pictureTr("Image Document");
}

QStringList ImageImporter::suffixes() const
{
    // The same four endings as the patterns in filterText(); a format added to one belongs in the
    // other.
    return {QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif")};
}

bool ImageImporter::isImageFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Judged by content, not by name: a PNG renamed to "notes.txt" is still image/png and passes.
    return QMimeDatabase().mimeTypeForData(&file).name().toLower().contains(QLatin1String("image"));
}

void ImageImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    // The pointer is only read: the import fills a document the caller already has and creates
    // none.
    if (!document || !*document || !(*document)->isValidLayer(targetLayer()))
        return;
    Document::DocumentObj *target = *document;
    log(3, pictureTr("Reading %1...").arg(fileName));
    target->ensureStructure();
    logStart();
    logStepTitle(pictureTr("Image Importer"));
    QFile file(fileName);
    // The size is tested before readAll() takes the file into memory. A file of exactly 268435456
    // bytes still passes, one byte more is refused with the same message as a file that does not
    // open.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kPictureMaxFileSize)
        throw Util::Exception(pictureTr("Failed to read the picture %1.").arg(fileName));
    // Kept in the member so that image() can give it later. It is set before the null test, so a
    // file that cannot be decoded replaces the picture of an earlier import with a null one.
    m_image = decodeImportedImage(file.readAll());
    file.close();
    // An idea without its picture is no import of the picture: say so instead of making one.
    if (m_image.isNull())
        throw Util::Exception(pictureTr("Failed to read the picture %1.").arg(fileName));
    logMessage(pictureTr("Analysing File..."));
    Document::ImportedIdea record;
    record.title = pictureTitle(fileName);
    record.typeCode = kPictureImageCode;
    record.image = m_image;
    record.titleLocation = kPictureTitleUnderneath;
    record.textColor = Qt::black;
    if (!target->buildFromImport(targetLayer(), {record}, kPictureStarLayout, this))
        throw Util::Exception(pictureTr("Failed to make the image idea."));
    logMessage(pictureTr("Done."));
    logDone();
    log(3, pictureTr("Parsing %1 done.").arg(fileName));
}

SVGImporter::SVGImporter()
{
    setObjectName(QStringLiteral("SVGImporter"));
}

QString SVGImporter::filterText() const
{
    return QString();
}

QString SVGImporter::description() const
{
    return QString();
}

QStringList SVGImporter::suffixes() const
{
    return QStringList();
}

bool SVGImporter::isSVGFile(const QString &fileName)
{
    if (!pictureFileOpens(fileName))
        return false;
    // Judged by the ending alone, unlike ImageImporter::isImageFile(). Without a dot lastIndexOf()
    // gives -1 and the whole string is compared.
    const QString suffix = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toUpper();
    return suffix == QLatin1String("SVG") || suffix == QLatin1String("SVGX") || suffix == QLatin1String("SVGZ");
}

void SVGImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    if (!document || !*document || !(*document)->isValidLayer(targetLayer()))
        return;
    Document::DocumentObj *target = *document;
    log(3, pictureTr("Reading %1...").arg(fileName));
    target->ensureStructure();
    logStart();
    logStepTitle(pictureTr("SVG Importer"));
    logMessage(pictureTr("Analysing File..."));
    // A drawing that does not render (compressed SVG among them) would leave an idea with an
    // empty picture: it is reported instead, and nothing is made.
    if (svgImportPicture(fileName).isNull())
        throw Util::Exception(pictureTr("Failed to read the drawing %1.").arg(fileName));
    Document::ImportedIdea record;
    record.title = pictureTitle(fileName);
    record.typeCode = kPictureImageCode;
    // The picture rendered for the test above is dropped; the record carries only the local URL of
    // the file.
    record.url = QUrl::fromLocalFile(fileName);
    record.titleLocation = kPictureTitleUnderneath;
    if (!target->importSvg(targetLayer(), record, kPictureStarLayout, this))
        throw Util::Exception(pictureTr("Failed to read the drawing %1.").arg(fileName));
    logMessage(pictureTr("Done."));
    logDone();
    log(3, pictureTr("Parsing %1 done.").arg(fileName));
}

ODTImporter::ODTImporter()
{
    setObjectName(QStringLiteral("ODTImporter"));
}

QString ODTImporter::filterText() const
{
    // tr() and not pictureTr(): this class has Q_OBJECT, so its texts are looked up under its own
    // class name.
    return tr("Open Document Text (ODT) Documents (*.odt)");
}

QString ODTImporter::description() const
{
    return tr("Open Document Text (ODT) Document");
}

QStringList ODTImporter::suffixes() const
{
    return {QStringLiteral("odt")};
}

// Leaves the document as it is, with no log entry and no exception.
void ODTImporter::import(const QString &, Document::DocumentObj **, int)
{
}

} // namespace Persistence
} // namespace Orvan
