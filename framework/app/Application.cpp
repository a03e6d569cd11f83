/*
 * Registers the image formats when the application object is built and changes the look of the
 * running program. The skin functions are static and work on whichever QApplication exists, so
 * callers need no Application pointer.
 */
#include "framework/app/Application.h"

#include "richtext/image/ImageFormatPlugins.h"

#include <QStyleFactory>

namespace Orvan {
namespace OrvanUtil {

Application::Application(const QString &appId, int &argc, char **argv)
    : Orvan::UIUtil::SingleApplication(appId, argc, argv)
{
    // Before the first image is read: documents, shapes and clip art use these formats.
    Orvan::UIUtil::registerImageFormatPlugins();
}

void Application::setSkin(const QString &name)
{
    // The cast gives null before an application exists or when it has no widgets; the call then
    // does nothing.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // Cleared before the name is tested, so going from "PinkSky" to a plain Qt style leaves no
    // background image behind.
    app->setStyleSheet(QString());
    if (name == QLatin1String("Kids"))
        return;
    if (name == QLatin1String("CalmBlue")) {
        app->setStyleSheet(QStringLiteral(
            "QToolBar, QDialog { background-image: url(:/Images/Bluehills.png); background-repeat: "
            "repeat-xy; background-origin: border; } QPushButton { background-color: rgb(222,250,251); }"));
        return;
    }
    if (name == QLatin1String("PinkSky")) {
        app->setStyleSheet(QStringLiteral(
            "QToolBar, QDialog, QSplitter { background-image: url(:/Images/PinkSky.png); "
            "background-repeat: repeat-xy; background-origin: border; } QPushButton { "
            "background-color: rgb(222,250,251); }"));
        return;
    }
    // A name the style factory does not know leaves the style as it was, though the sheet is
    // already gone.
    QApplication::setStyle(name);
}

QStringList Application::skinNames()
{
    QStringList names = QStyleFactory::keys();
    names << QStringLiteral("Kids") << QStringLiteral("CalmBlue") << QStringLiteral("PinkSky");
    return names;
}

} // namespace OrvanUtil
} // namespace Orvan
