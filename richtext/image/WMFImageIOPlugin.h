#pragma once

#include <QImageIOHandler>
#include <QImageIOPlugin>

namespace Orvan {
namespace UIUtil {

class WMFImageIOHandler : public QImageIOHandler
{
public:
    bool canRead() const override;
    bool read(QImage *image) override;
};

// Chosen only by format name or file suffix, never by content (see wmf.json for its keys).
class WMFImageIOPlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "wmf.json")
public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override;
    QImageIOHandler *create(QIODevice *device, const QByteArray &format = QByteArray()) const override;
};

} // namespace UIUtil
} // namespace Orvan
