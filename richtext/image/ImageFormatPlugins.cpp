#include "richtext/image/ImageFormatPlugins.h"

#include <QtPlugin>

// Defined by moc for each of our static image plug-ins.
extern const QStaticPlugin qt_static_plugin_WMFImageIOPlugin();
extern const QStaticPlugin qt_static_plugin_PictImageIOPlugin();
extern const QStaticPlugin qt_static_plugin_SVGXImageIOPlugin();

namespace Orvan {
namespace UIUtil {

void registerImageFormatPlugins()
{
    static const bool registered = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_WMFImageIOPlugin());
        qRegisterStaticPluginFunction(qt_static_plugin_PictImageIOPlugin());
        qRegisterStaticPluginFunction(qt_static_plugin_SVGXImageIOPlugin());
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace UIUtil
} // namespace Orvan
