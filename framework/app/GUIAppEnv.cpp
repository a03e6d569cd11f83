/*
 * Holds the GUI state that the whole process shares: one printer, the application fonts, the
 * product texts and a few user switches. The printer is made on first need and itself keeps the
 * page size and orientation, so the setters write to it and then emit printOptionsChanged(). The
 * splash switch and language are looked up in the user store on each call, while the double-click
 * interval and tool-tip switch are remembered after reading. Setting variables go through the
 * proxy base to the container singleton given in the constructor.
 */
#include "framework/app/GUIAppEnv.h"

#include "core/FileUtils.h"
#include "core/Settings.h"
#include "framework/settings/SettingsVariableContainerSingleton.h"
#include "richtext/TextForms.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QStyleHints>

namespace Orvan {
namespace UIUtil {

namespace {

const QLatin1String showSplashScreenKey("ShowSplashScreen");
const QLatin1String doubleClickIntervalKey("DoubleClickInterval");
const QLatin1String showToolTipsKey("ShowToolTips");
const QLatin1String languageCodeKey("LanguageCode");

QSettings *userStore()
{
    return Orvan::Util::Settings::userSettings();
}

} // namespace

GUIAppEnv *GUIAppEnv::s_instance = nullptr;

GUIAppEnv *GUIAppEnv::instance()
{
    if (!s_instance)
        s_instance = new GUIAppEnv;
    return s_instance;
}

GUIAppEnv::GUIAppEnv()
    : SettingsVariableContainerProxy(SettingsVariableContainerSingleton::instance())
    , m_productTitle(QStringLiteral("Unknown"))
    , m_productName(QStringLiteral("Unknown"))
    , m_creatorText(QStringLiteral("Unknown"))
{
}

GUIAppEnv::~GUIAppEnv()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// Nothing of this class waits to be written: setLanguageCode() stores its value at once, and the
// printer, fonts and product texts live in memory.
void GUIAppEnv::shutdown()
{
}

QPrinter *GUIAppEnv::printer()
{
    // The result of createPrinter() is not needed here, because a printer object that names no
    // device is kept as well and can still be asked for its page layout.
    if (!m_printer)
        createPrinter();
    return m_printer.get();
}

QFontDatabase *GUIAppEnv::fontDatabase()
{
    return m_fontDatabase.get();
}

bool GUIAppEnv::createPrinter()
{
    // The assignment deletes the earlier printer, so pointers taken from printer() before this
    // call must not be used again, and the page settings become those of the new object.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printerAvailable = !m_printer->printerName().isEmpty();
    return m_printerAvailable;
}

void GUIAppEnv::loadFonts(const QString &folder)
{
    // Made before the folder is checked, so fontDatabase() is not null afterwards even when the
    // folder is missing.
    m_fontDatabase = std::make_unique<QFontDatabase>();
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &entry : entries) {
        // Files are tried whatever their suffix; data that is no font registers nothing and the
        // loop goes on. Subfolders are not searched.
        const QByteArray data = Orvan::Util::readFileBytes(dir.filePath(entry));
        if (!data.isEmpty())
            QFontDatabase::addApplicationFontFromData(data);
    }
}

bool GUIAppEnv::printerAvailable()
{
    // False until a printer was made, since unlike printer() this does not create one.
    return m_printerAvailable;
}

int GUIAppEnv::pageSize()
{
    return int(printer()->pageLayout().pageSize().id());
}

void GUIAppEnv::setPageSize(int pageSize)
{
    // Setting the present size emits nothing, so a listener that writes the same value back starts
    // no loop.
    if (pageSize == this->pageSize())
        return;
    printer()->setPageSize(QPageSize(QPageSize::PageSizeId(pageSize)));
    emit printOptionsChanged();
}

int GUIAppEnv::orientation()
{
    return printer()->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
}

void GUIAppEnv::setOrientation(int orientation)
{
    // Both sides are reduced to landscape or not, so 2 means the same as 1 and changing from 1 to
    // 2 emits nothing.
    if ((orientation != 0) == (this->orientation() != 0))
        return;
    printer()->setPageOrientation(orientation != 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
    emit printOptionsChanged();
}

bool GUIAppEnv::showSplashScreen()
{
    QSettings *store = userStore();
    if (store && store->contains(showSplashScreenKey))
        return store->value(showSplashScreenKey).toBool();
    return true;
}

int GUIAppEnv::doubleClickInterval()
{
    // Zero marks a value not read yet. The user's own setting wins over the platform's interval,
    // and 400 serves when no GUI application exists to ask.
    if (m_doubleClickInterval == 0) {
        QSettings *store = userStore();
        if (store && store->contains(doubleClickIntervalKey))
            m_doubleClickInterval = store->value(doubleClickIntervalKey).toInt();
        else if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            m_doubleClickInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        else
            m_doubleClickInterval = 400;
    }
    return m_doubleClickInterval;
}

bool GUIAppEnv::showToolTips()
{
    // A separate flag is needed because false is a valid remembered answer. Later changes in the
    // store are not seen by this object.
    if (!m_toolTipsRead) {
        m_toolTipsRead = true;
        QSettings *store = userStore();
        m_showToolTips = store && store->contains(showToolTipsKey)
                             ? boolFromString(store->value(showToolTipsKey).toString())
                             : true;
    }
    return m_showToolTips;
}

QString GUIAppEnv::productCode()
{
    return m_productCode;
}

void GUIAppEnv::setProductCode(const QString &code)
{
    m_productCode = code;
}

QString GUIAppEnv::productTitleHtml()
{
    // replace() edits in place, so it works on a copy and productTitle() keeps its "(c)".
    QString title = m_productTitle;
    return title.replace(QLatin1String("(c)"), QLatin1String("&copy;"));
}

QString GUIAppEnv::productTitle()
{
    return m_productTitle;
}

void GUIAppEnv::setProductTitle(const QString &title)
{
    m_productTitle = title;
}

QString GUIAppEnv::productName()
{
    return m_productName;
}

void GUIAppEnv::setProductName(const QString &name)
{
    m_productName = name;
}

QString GUIAppEnv::creatorText()
{
    return m_creatorText;
}

void GUIAppEnv::setCreatorText(const QString &text)
{
    m_creatorText = text;
}

QString GUIAppEnv::languageCode()
{
    QSettings *store = userStore();
    if (store && store->contains(languageCodeKey))
        return store->value(languageCodeKey).toString();
    return QStringLiteral("en");
}

void GUIAppEnv::setLanguageCode(const QString &code)
{
    // Nothing is cached, so language() and languageFallbacks() follow the new code on their next
    // call.
    if (QSettings *store = userStore())
        store->setValue(languageCodeKey, code);
}

QString GUIAppEnv::language()
{
    const QString code = languageCode();
    return code.size() > 2 ? code.left(2) : code;
}

QStringList GUIAppEnv::languageFallbacks()
{
    // "de_AT" gives "de_AT", "de", "en"; "en_GB" gives "en_GB", "en"; "en" gives just itself. The
    // most specific entry comes first, as callers take the first one that fits.
    const QString code = languageCode();
    QStringList fallbacks{code};
    const QString two = code.left(2);
    if (code.size() > 2)
        fallbacks << two;
    if (two != QLatin1String("en"))
        fallbacks << QStringLiteral("en");
    fallbacks.removeDuplicates();
    return fallbacks;
}

} // namespace UIUtil
} // namespace Orvan
