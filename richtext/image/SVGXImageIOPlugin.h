/*
 * Makes SVGX a format that Qt's image reader can load: the plugin creates the handler and the
 * handler decodes, each filling in the steps its keyed base class leaves open.
 */
#pragma once

#include "richtext/image/ImageFormatPlugins.h"

namespace Orvan {
namespace UIUtil {

class SVGXImageIOHandler : public KeyedImageIOHandler
{
protected:
    bool hasKey(const QByteArray &format) const override;
    bool readImage(QImage &image) override;
};

// Keys and MIME types in svgx.json.
class SVGXImageIOPlugin : public KeyedImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "svgx.json")

protected:
    bool hasKey(const QByteArray &format) const override;
    QImageIOHandler *newHandler() const override;
};

} // namespace UIUtil
} // namespace Orvan
