#include "persistence/export/image/SVGExporter.h"

#include "core/CheckedSaveFile.h"
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "shapes/pictures/ShapeImage.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace Orvan {
namespace Persistence {

SVGExporter::SVGExporter(const QString &outputFolder)
    : DocExporter(outputFolder)
{
    setObjectName(QStringLiteral("SVGExporter"));
}

bool SVGExporter::paintInto(QIODevice *device) const
{
    const QPicture picture = mapPicture();
    const QRect bounds = picture.boundingRect();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At the picture's own resolution, so that painting it does not scale the map inside
    // its view box.
    generator.setResolution(picture.logicalDpiX());
    generator.setSize(bounds.size());
    generator.setViewBox(bounds);
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    painter.drawPicture(QPoint(0, 0), picture);
    if (!painter.end())
        return false;
    // The generator gives the size in millimetres, which readers turn back into pixels at
    // differing resolutions and with rounding: the map's size in pixels is what it means.
    const int rootStart = bytes.indexOf("<svg");
    const int rootEnd = rootStart < 0 ? -1 : bytes.indexOf('>', rootStart);
    if (rootEnd > 0) {
        QString root = QString::fromUtf8(bytes.mid(rootStart, rootEnd - rootStart));
        root.replace(QRegularExpression(QStringLiteral(" width=\"[^\"]*\"")),
                     QStringLiteral(" width=\"%1\"").arg(bounds.width()));
        root.replace(QRegularExpression(QStringLiteral(" height=\"[^\"]*\"")),
                     QStringLiteral(" height=\"%1\"").arg(bounds.height()));
        bytes.replace(rootStart, rootEnd - rootStart, root.toUtf8());
    }
    return device->write(bytes) == bytes.size();
}

void SVGExporter::exportToFile(const QString &fileName, Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return;
    // No picture means the caller rendered nothing: an empty file must not pass as the map.
    if (mapPicture().isNull())
        throw Util::Exception(DocExporter::tr("There is no map picture to write to '%1'.").arg(fileName));
    // Written whole or not at all, so a failed export leaves an existing file as it was.
    Util::CheckedSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && !paintInto(&file))
        file.fail(DocExporter::tr("The picture could not be drawn."));
    file.finishOrThrow();
}

void SVGExporter::exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document)
{
    if (!buffer || !document || !document->isValidLayer(layer()) || mapPicture().isNull())
        return;
    QBuffer device(buffer);
    if (!device.open(QIODevice::WriteOnly) || !paintInto(&device))
        throw Util::Exception(DocExporter::tr("Failed to export '%1' to buffer.").arg(fileName));
}

QStringList SVGExporter::extraFiles(const QString &fileName, Document::DocumentObj *document)
{
    QStringList names;
    if (!document || !document->documentNode())
        return names;
    const QString base = Util::removeFileSuffix(fileName);
    for (const auto &child : document->documentNode()->childList()) {
        const Document::IdeaNode *idea = Document::IdeaNode::castFromNode(child.data());
        if (idea && dynamic_cast<const ShapeLib::ShapeImage *>(idea->shape()))
            names.append(QStringLiteral("%1_%2.png").arg(base, QString::number(names.size())));
    }
    return names;
}

} // namespace Persistence
} // namespace Orvan
