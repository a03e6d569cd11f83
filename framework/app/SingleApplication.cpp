/*
 * Guards event delivery and checks the text that another start of the program sends. Events pass
 * through notify(), which drops some, forwards the rest to the base class and reports what is
 * thrown. The translation folder and pattern must be set before loadLanguage() is called,
 * otherwise it does nothing.
 */
#include "framework/app/SingleApplication.h"

#include "core/Exception.h"
#include "framework/FrameworkLogging.h"
#include "framework/dialogs/MsgBox.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>

#include <exception>

namespace Orvan {
namespace UIUtil {

SingleApplication::SingleApplication(const QString &appId, int &argc, char **argv)
    : Platform::SingleInstanceApplication(appId, argc, argv)
{
    // Installed while still empty; loadLanguage() later fills this same object.
    installTranslator(&m_translator);
}

SingleApplication::~SingleApplication()
{
    removeTranslator(&m_translator);
}

void SingleApplication::loadLanguage(const QString &code)
{
    if (m_translationFolder.isEmpty() || m_translationPattern.isEmpty())
        return;
    const QString name = m_translationPattern.arg(code);
    const QString path = QDir::toNativeSeparators(m_translationFolder + QDir::separator() + name
                                                  + QStringLiteral(".qm"));
    // A language without a file is passed over silently; the warning below is for a file that
    // exists but cannot be loaded. With pattern app_%1 and code de, the file looked for is
    // app_de.qm.
    if (!QFileInfo::exists(path))
        return;
    if (!m_translator.load(name, m_translationFolder)) {
        MsgBox::showWarning(nullptr, tr("Failed to find translation"),
                            tr("Failed to load translation %1 in folder %2").arg(name, m_translationFolder));
    }
}

bool SingleApplication::notify(QObject *receiver, QEvent *event)
{
    if (!receiver || !event)
        return true;
    if (m_toolTipsSuppressed && event->type() == QEvent::ToolTip)
        return true;
    // Qt does not support exceptions passing through its event loop, so everything is caught here.
    try {
        return Platform::SingleInstanceApplication::notify(receiver, event);
    } catch (const Orvan::Util::Exception &error) {
        MsgBox::critical(nullptr, tr("Error"), error.message(), QMessageBox::Ok, int(QMessageBox::Ok));
    } catch (const std::exception &error) {
        MsgBox::critical(nullptr, tr("Error"),
                         tr("Exception occured: %1").arg(QString::fromLocal8Bit(error.what())),
                         QMessageBox::Ok, int(QMessageBox::Ok));
    } catch (...) {
        MsgBox::critical(nullptr, tr("Error"), tr("Fatal Exception Occured"), QMessageBox::Ok,
                         int(QMessageBox::Ok));
    }
    // An event whose handler threw counts as handled.
    return true;
}

bool SingleApplication::isWellFormedMessage(const QString &message)
{
    if (message == QLatin1String("show"))
        return true;
    if (!message.startsWith(QLatin1String("open ")))
        return false;
    const QStringList paths = message.mid(5).split(QLatin1Char('?'));
    for (const QString &path : paths) {
        if (path.trimmed().isEmpty())
            return false;
        for (const QChar c : path) {
            if (c.category() == QChar::Other_Control)
                return false;
        }
    }
    return true;
}

bool SingleApplication::acceptMessage(const QString &message) const
{
    return isWellFormedMessage(message);
}

} // namespace UIUtil
} // namespace Orvan
