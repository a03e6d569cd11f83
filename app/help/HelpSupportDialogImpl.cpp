/*
 * Shows the support contact details in a dialog and sends what the user clicks out of the program.
 * The constructor fills the browser once with supportText(), then ties the two buttons and the
 * browser's link signal to the slots. The button opens the support site through UIUtil::openUrl(),
 * while a link in the text goes through openPageLink().
 */
#include "app/help/HelpSupportDialogImpl.h"

#include "app/help/HelpLib.h"
#include "app/startup/ProductIdentity.h"
#include "core/ApplicationStrings.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "richtext/UrlOpening.h"

#include "ui_HelpSupportDialogBase.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QTextBrowser>

namespace Orvan {
namespace HelpLib {

namespace {

QString identity(int kind)
{
    return QString::fromUtf8(Util::ApplicationStrings::get(kind));
}

} // namespace

HelpSupportDialogImpl::HelpSupportDialogImpl(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::HelpSupportDialogBase>())
{
    m_ui->setupUi(this);
    // Has to follow setupUi(), which gives a dialog without a name the name of its form.
    setObjectName(QString());
    m_ui->supportInfoTextBrowser->setReadOnly(true);
    m_ui->supportInfoTextBrowser->setAcceptRichText(true);
    // Links go outside the program; the browser keeps showing the support text.
    m_ui->supportInfoTextBrowser->setOpenLinks(false);
    m_ui->supportInfoTextBrowser->setHtml(supportText());

    connect(m_ui->okPushButton, &QPushButton::clicked, this, &HelpSupportDialogImpl::okClicked);
    connect(m_ui->gotoSupportPushButton, &QPushButton::clicked, this, &HelpSupportDialogImpl::gotoSupportClicked);
    connect(m_ui->supportInfoTextBrowser, &QTextBrowser::anchorClicked, this,
            &HelpSupportDialogImpl::supportInfoAnchorClicked);
}

HelpSupportDialogImpl::~HelpSupportDialogImpl() = default;

QString HelpSupportDialogImpl::supportText()
{
    // The six texts go into one arg() call, which fills the markers in a single pass, so a "%2"
    // inside an identity text stays as it is. Each is escaped first because it lands in HTML; %1
    // serves as both link target and link label.
    return tr("<html><body><b>Support Information:</b><br>support website: <a href=\"%1\">%1</a><br>support "
              "email: %2<br>support phone: %3<br>support opening hours: %4<br><br>Please have the information "
              "displayed in <b>%5->About %6...</b> to hand when contacting our support team.</body></html>")
        .arg(identity(OrvanApp::SupportWebSite).toHtmlEscaped(), identity(OrvanApp::SupportEmail).toHtmlEscaped(),
             identity(OrvanApp::SupportTelephone).toHtmlEscaped(), identity(OrvanApp::SupportHours).toHtmlEscaped(),
             tr("Help").toHtmlEscaped(), QGuiApplication::applicationDisplayName().toHtmlEscaped());
}

void HelpSupportDialogImpl::okClicked()
{
    close();
}

void HelpSupportDialogImpl::gotoSupportClicked()
{
    const UIUtil::MouseCursorHandle busy;
    UIUtil::openUrl(identity(OrvanApp::SupportWebSite));
}

void HelpSupportDialogImpl::supportInfoAnchorClicked(const QUrl &url)
{
    if (url.isEmpty())
        return;
    const UIUtil::MouseCursorHandle busy;
    openPageLink(url);
}

} // namespace HelpLib
} // namespace Orvan
