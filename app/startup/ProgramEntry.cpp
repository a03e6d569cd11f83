#include "app/startup/ProgramEntry.h"

#include "app/startup/AppShellLogging.h"
#include "app/startup/Application.h"
#include "app/startup/CommandLine.h"
#include "app/startup/MainStartup.h"
#include "app/startup/ProductIdentity.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "framework/app/ReferenceServiceClient.h"
#include "framework/app/SplashScreen.h"
#include "framework/icons/CursorDatabaseImpl.h"
#include "framework/icons/IconDatabases.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"

#include <QDir>
#include <QIcon>

#include <memory>

// Q_INIT_RESOURCE must be used outside any namespace. The bundle holds the window icon; a
// static library's resources are only linked in when someone asks for them.
static void initAppShellResources()
{
    Q_INIT_RESOURCE(appshell);
}

namespace Orvan {
namespace OrvanApp {

namespace {

constexpr int kHandOverTimeoutMs = 5000;

// The client credentials of a recognised family come from its installation's global settings;
// an unrecognised product has none.
void applyReferenceServiceClient(const ProductFamily &family)
{
    if (family.kind == ProductFamilyKind::Unrecognised)
        OrvanBase::ReferenceServiceClient::clear();
    else
        OrvanBase::ReferenceServiceClient::loadFrom(Util::Settings::globalSettings());
}

QPixmap entrySplashPixmap(const QColor &accent)
{
    IconDB::SVGDatabaseImpl *pictures = IconDB::SVGDatabaseImpl::Instance();
    const QString name = QStringLiteral("SplashPicture.svg");
    if (!pictures || !pictures->contains(name))
        return QPixmap();
    return UIUtil::SplashScreen::pictureSplashPixmap(pictures->picture(name), accent);
}

void shutDownServices()
{
    Util::Singleton::destroyAll();
    IconDB::SVGIconDatabase::destroyInstance();
    IconDB::PixmapDatabaseImpl::destroyInstance();
    IconDB::CursorDatabaseImpl::destroyInstance();
}

} // namespace

int runProgram(int argc, char **argv)
{
    initAppShellResources();

    const QString programPath = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
    const ProductFamily family = detectProductFamily(programPath);
    applyProductIdentity(family);

    QGuiApplication::setDesktopSettingsAware(true);
    Application app(singleInstanceId(family), argc, argv);
    // Read once the application has taken its own options ("-platform" and the like) out.
    const CommandLine commandLine = CommandLine::parse(QCoreApplication::arguments());

    // Closing the splash screen before any window shows must not end the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    IconDB::IconDatabases::initResources();

    if (commandLine.handOverWanted() && app.isRunning()) {
        const QString message = handOverMessage(commandLine.documentPaths(), QDir::currentPath());
        if (app.sendMessage(message, kHandOverTimeoutMs))
            qCWarning(lcAppShell, "%s: already found %s running, exiting...", programPath.toLocal8Bit().constData(),
                      family.applicationName.toLocal8Bit().constData());
        // Whether or not it was taken, a second start ends here and quietly.
        return 0;
    }

    const QIcon windowIcon(QStringLiteral(":/Product.ico"));
    if (!windowIcon.isNull())
        QApplication::setWindowIcon(windowIcon);

    StartupHandOver handOver;
    handOver.switches = commandLine.switches();
    handOver.productNumber = family.productNumber;
    handOver.documentPaths = commandLine.documentPaths();
    handOver.documentExtension = family.documentExtension;
    handOver.templateExtension = family.templateExtension;

    applyReferenceServiceClient(family);

    // Runs the start-up sequence on the event loop's first turn and stays, hidden, after it.
    auto *splash = new MainStartup(entrySplashPixmap(family.accentColour), handOver);
    splash->setAttribute(Qt::WA_DeleteOnClose, false);
    splash->show();

    qCInfo(lcAppShell, "%s %s started, receiving messages from later starts: %s",
           qUtf8Printable(family.applicationName), qUtf8Printable(versionText()), app.isRunning() ? "no" : "yes");
    const int result = QApplication::exec();

    shutDownServices();
    return result;
}

} // namespace OrvanApp
} // namespace Orvan
