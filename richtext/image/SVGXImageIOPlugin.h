#pragma once

#include <QImageIOHandler>
#include <QImageIOPlugin>

namespace Orvan {
namespace UIUtil {

class SVGXImageIOHandler : public QImageIOHandler
{
public:
    bool canRead() const override;
    bool read(QImage *image) override;
};

// Chosen only by format name or file suffix, never by content (see svgx.json for its keys).
class SVGXImageIOPlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "svgx.json")
public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override;
    QImageIOHandler *create(QIODevice *device, const QByteArray &format = QByteArray()) const override;
};

} // namespace UIUtil
} // namespace Orvan
