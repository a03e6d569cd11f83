/*
 * Fills the about box from program data for the label, a local HTML file for the notice and a
 * picture handed in by the caller. The constructor loads the notice and queues a download if the
 * file can't be opened and the caller allowed it; the answer arrives later in a slot and replaces
 * the failure text. The picture is kept in its scalable form and rendered anew on each resize, so
 * setPicture and resizeEvent share one drawing routine. Clicked links go through openPageLink,
 * which decides what may open.
 */
#include "app/help/HelpAboutDialogImpl.h"

#include "app/help/HelpLib.h"
#include "app/startup/ProductIdentity.h"
#include "core/ApplicationStrings.h"
#include "framework/app/GUIAppEnv.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/net/DownloadSingleFileHandlerSingleton.h"
#include "richtext/image/SvgxPictures.h"

#include "ui_HelpAboutDialogBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QSslSocket>
#include <QTextStream>

namespace Orvan {
namespace HelpLib {

namespace {

// Sent with the download request and compared when the answer arrives, so data for another key is
// ignored.
const char kCopyrightKey[] = "copyright";

// Where a missing notice can be fetched from; empty when the product has no web download site.
QUrl copyrightDownloadUrl()
{
    const QString site = QString::fromUtf8(Util::ApplicationStrings::get(OrvanApp::DownloadSite));
    // StrictMode makes a malformed site setting yield an invalid URL instead of a silently
    // corrected one.
    const QUrl url(QStringLiteral("%1/%2").arg(site, QStringLiteral("Copyright.html")), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (site.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return QUrl();
    return url;
}

} // namespace

HelpAboutDialogImpl::HelpAboutDialogImpl(QWidget *parent, bool download)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::HelpAboutDialogBase>())
{
    m_ui->setupUi(this);
    setWindowTitle(tr("About %1").arg(QGuiApplication::applicationDisplayName()));
    // With both settings off the browser emits anchorClicked without loading the target, so
    // infoAnchorClicked is what handles a click.
    m_ui->infoTextBrowser->setOpenExternalLinks(false);
    m_ui->infoTextBrowser->setOpenLinks(false);
    m_ui->infoTextLabel->setText(infoText());
    // The picture follows the dialog's size and never holds it wide or tall: it gets a third
    // of the room the notice and the picture share, and is drawn to fit it.
    m_ui->infoPixmapLabelTop->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_ui->vboxLayout->setStretchFactor(m_ui->infoPixmapLabelTop, 1);
    m_ui->vboxLayout->setStretchFactor(m_ui->infoTextBrowser, 2);

    const QString path = copyrightFilePath();
    // Stays empty when the file can't be opened and no download was allowed.
    QString notice;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        notice = stream.readAll();
    } else if (download) {
        // Stays on show until a download replaces it, so it also remains when there is no download
        // address. The path is escaped because it becomes part of HTML.
        notice = tr("<html><body><b>FAILED TO FIND COPYRIGHT FILE!</b><br>%1</body></html>")
                     .arg(QDir::toNativeSeparators(path).toHtmlEscaped());
        const QUrl url = copyrightDownloadUrl();
        // The slot is named as text: a change to its name or parameters is not caught by the
        // compiler.
        if (!url.isEmpty())
            UIUtil::DownloadSingleFileHandlerSingleton::queueDownload(
                QString::fromLatin1(kCopyrightKey), url, nullptr, this,
                SLOT(onCopyrightFileDownloaded(QVariant, QByteArray)), nullptr, QString());
    }
    m_ui->infoTextBrowser->setHtml(notice);

    connect(m_ui->okPushButton, &QPushButton::clicked, this, &HelpAboutDialogImpl::okClicked);
    connect(m_ui->infoTextBrowser, &QTextBrowser::anchorClicked, this, &HelpAboutDialogImpl::infoAnchorClicked);
}

// Defined here, where the generated Ui class is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
HelpAboutDialogImpl::~HelpAboutDialogImpl() = default;

QString HelpAboutDialogImpl::copyrightFilePath()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString language = UIUtil::GUIAppEnv::instance()->languageCode();
    // The language code comes from the settings: only a bare name may join the folder.
    if (!language.isEmpty() && !language.contains(QLatin1Char('/')) && !language.contains(QLatin1Char('\\'))) {
        const QString own = folder + QLatin1Char('/') + QStringLiteral("Copyright_") + language
                            + QStringLiteral(".html");
        if (QFileInfo::exists(own))
            return own;
    }
    return QDir::cleanPath(folder + QLatin1Char('/') + QStringLiteral("Copyright.html"));
}

QString HelpAboutDialogImpl::infoText()
{
    QString text = QStringLiteral("%1<br>").arg(QGuiApplication::applicationDisplayName().toHtmlEscaped());
    // arg() fills the lowest number left, so the version goes to %2, the build number to %3 and
    // the last call fills %4 and %5.
    text += tr("Version <b>%2</b> (build <b>%3</b>, Qt build version <b>%4</b>, Qt runtime version <b>%5</b>)<br>")
                .arg(QCoreApplication::applicationVersion().toHtmlEscaped())
                .arg(buildNumber(buildDateTime().date()))
                .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
    if (QSslSocket::supportsSsl())
        text += tr("SSL support: %1<br>").arg(QSslSocket::sslLibraryVersionString().toHtmlEscaped());
    text += QStringLiteral("<br><br>%1<br>").arg(UIUtil::GUIAppEnv::instance()->productTitleHtml());
    return text;
}

void HelpAboutDialogImpl::setPicture(const QPicture &picture)
{
    if (picture.isNull())
        return;
    m_picture = picture;
    showPicture();
}

void HelpAboutDialogImpl::okClicked()
{
    close();
}

void HelpAboutDialogImpl::infoAnchorClicked(const QUrl &url)
{
    if (url.isEmpty())
        return;
    const UIUtil::MouseCursorHandle busy;
    openPageLink(url);
}

void HelpAboutDialogImpl::onCopyrightFileDownloaded(const QVariant &key, const QByteArray &data)
{
    if (key.toString() != QLatin1String(kCopyrightKey))
        return;
    m_ui->infoTextBrowser->setHtml(QString::fromUtf8(data));
}

void HelpAboutDialogImpl::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    showPicture();
}

void HelpAboutDialogImpl::showPicture()
{
    if (m_picture.isNull())
        return;
    int side = m_ui->infoTextBrowser->width() - 10;
    // As wide as the notice, as long as it fits the height the picture has.
    const QRect bounds = m_picture.boundingRect();
    const int maxHeight = m_ui->infoPixmapLabelTop->height();
    if (bounds.width() > 0 && bounds.height() > 0) {
        // The side is the length of the longer edge. A 400 by 200 picture in a height of 150 may
        // be 150 * 400 / 200 = 300 wide; one of 200 by 400 is limited to 150, its height.
        const int sideForHeight =
            bounds.width() >= bounds.height() ? maxHeight * bounds.width() / bounds.height() : maxHeight;
        side = qMin(side, sideForHeight);
    }
    // A very narrow dialog can make the side negative, and the unsigned conversion below would
    // turn that into a huge size.
    if (side <= 0)
        return;
    m_ui->infoPixmapLabelTop->setPixmap(QPixmap::fromImage(UIUtil::renderPictureToImage(m_picture, unsigned(side))));
}

} // namespace HelpLib
} // namespace Orvan
