/*
 * Drives the user's side of an update check on top of the shared UpdateInfoSetting object, which
 * holds the intervals, sends the query and keeps its outcome. A click or a short timer leads to
 * updateNowClicked, which locks the controls; after a pause startCheck sends the query, and
 * updateFinished reads the outcome back from the shared object when its finished signal arrives.
 * The connection to that signal exists only while this dialog waits for its own query. The chosen
 * intervals are stored when the user accepts. The static functions answer questions about the
 * update state without opening a dialog.
 */
#include "app/update/UpdateInfoDialog.h"

#include "app/help/HelpLib.h"
#include "app/update/UpdateInfoSetting.h"
#include "core/DateIntervalUtils.h"
#include "framework/app/GUIAppEnv.h"
#include "framework/dialogs/MsgBox.h"

#include "ui_UpdateInfoDialogBase.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>

namespace Orvan {
namespace UpdateInfoUI {

namespace {

UpdateInfoSetting *updateCheck()
{
    return UpdateInfoSetting::instance();
}

QString productName()
{
    return UIUtil::GUIAppEnv::instance()->productName();
}

// Each entry carries its interval kind as item data, which okClicked reads back, so the displayed
// names can be translated or reordered freely.
void fillIntervals(QComboBox *box, int current)
{
    for (int kind : Util::DateIntervalUtils::intervalValues())
        box->addItem(Util::DateIntervalUtils::intervalName(kind), kind);
    // An interval the list does not know leaves the first entry current.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == current)
            box->setCurrentIndex(i);
    }
}

// The service's message texts are plain text; they must not turn into markup in the box.
QString messageText(const QString &text)
{
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

UIUtil::MsgBox::Buttons okButton()
{
    return UIUtil::MsgBox::recordsFor(QMessageBox::Ok);
}

} // namespace

UpdateInfoDialog::UpdateInfoDialog(bool automatic, QWidget *parent, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_ui(std::make_unique<Ui::UpdateInfoDialogBase>())
    , m_automatic(automatic)
{
    m_ui->setupUi(this);
    // Closing the dialog never ends the program, not even when it is the only window.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Set here because showUpdateInfo relies on exec(), while other callers choose for themselves.
    setModal(modal);
    setWindowTitle(tr("%1 Update Information").arg(productName()));

    UpdateInfoSetting *check = updateCheck();
    fillIntervals(m_ui->automaticUpdateIntervalCB, check->checkInterval());
    fillIntervals(m_ui->reminderIntervalCB, check->remindInterval());

    connect(m_ui->checkUpdateNowPB, &QPushButton::clicked, this, &UpdateInfoDialog::updateNowClicked);
    // Slots run in the order they were connected, so the intervals are stored before accept()
    // closes the dialog.
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &UpdateInfoDialog::okClicked);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // With link opening off the browser still emits anchorClicked but does not navigate, so the
    // result page stays in view and onAnchorClicked decides where the link goes.
    m_ui->updateInfoTB->setOpenLinks(false);
    m_ui->updateInfoTB->setOpenExternalLinks(false);
    connect(m_ui->updateInfoTB, &QTextBrowser::anchorClicked, this, &UpdateInfoDialog::onAnchorClicked);
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the header
// only declares that class.
UpdateInfoDialog::~UpdateInfoDialog() = default;

void UpdateInfoDialog::showUpdateInfo(QWidget *parent, bool checkNow, bool automatic)
{
    UpdateInfoDialog dialog(automatic, parent, true);
    // The timer fires inside exec()'s event loop. Having the dialog as its context drops the call
    // if the dialog is already gone.
    if (checkNow)
        QTimer::singleShot(10, &dialog, &UpdateInfoDialog::updateNowClicked);
    dialog.exec();
}

bool UpdateInfoDialog::canCheckForUpdates()
{
    return updateCheck()->checkNetwork();
}

bool UpdateInfoDialog::isUpdateCheckDue()
{
    return updateCheck()->isCheckDue();
}

// The reminder time is moved on and saved before the caller shows anything, so call this only when
// a reminder will really follow.
bool UpdateInfoDialog::takeUpdateReminder()
{
    UpdateInfoSetting *check = updateCheck();
    if (!check->isReminderDue())
        return false;
    check->markReminded();
    return true;
}

bool UpdateInfoDialog::isUpdateAvailable()
{
    return updateCheck()->updateAvailable();
}

bool UpdateInfoDialog::isUpdateCheckDisabled()
{
    return updateCheck()->checkDisabled();
}

void UpdateInfoDialog::updateNowClicked()
{
    UpdateInfoSetting *check = updateCheck();
    // The setting object is shared, so the running query may have been started elsewhere.
    if (check->inProgress()) {
        UIUtil::MsgBox::showWarning(this, tr("Update in progress"),
                                    tr("Update information retrieval in progress, please wait.."), okButton(),
                                    QMessageBox::Ok);
        return;
    }
    if (!check->checkNetwork()) {
        UIUtil::MsgBox::showWarning(this, tr("Cannot update now"),
                                    tr("Cannot get update information now, %1...").arg(check->errorText()),
                                    okButton(), QMessageBox::Ok);
        return;
    }

    // Locked before the pause, not after it: inProgress() stays false until startCheck runs, so a
    // second click in those 400 ms would otherwise schedule a second query.
    m_ui->checkUpdateNowPB->setEnabled(false);
    m_ui->checkUpdateNowPB->setText(tr("Checking..."));
    m_ui->buttonBox->setEnabled(false);
    m_ui->updateInfoTB->clear();
    m_ui->updateInfoTB->append(tr("<html><body><p>Checking for updates for version %1 of %2...</p></body></html>")
                                   .arg(QCoreApplication::applicationVersion().toHtmlEscaped(),
                                        productName().toHtmlEscaped()));
    // A short pause so that the checking text is seen; the event loop keeps running.
    QTimer::singleShot(CheckingPauseMs, this, &UpdateInfoDialog::startCheck);
}

void UpdateInfoDialog::startCheck()
{
    UpdateInfoSetting *check = updateCheck();
    // Connected before sending so that the result cannot be missed; the unique connection keeps
    // updateFinished from running twice for one signal.
    connect(check, &UpdateInfoSetting::finished, this, &UpdateInfoDialog::updateFinished, Qt::UniqueConnection);
    // On false nothing was sent and no finished signal will come, so the connection and the locked
    // controls are undone here. This error text is plain and gets escaped, unlike the one in
    // updateFinished.
    if (!check->startQuery(QueryTimeoutSeconds)) {
        disconnect(check, &UpdateInfoSetting::finished, this, &UpdateInfoDialog::updateFinished);
        m_ui->updateInfoTB->append(check->errorText().toHtmlEscaped());
        allowCheckAgain();
    }
}

void UpdateInfoDialog::allowCheckAgain()
{
    m_ui->checkUpdateNowPB->setEnabled(true);
    m_ui->checkUpdateNowPB->setText(tr("&Check again..."));
    m_ui->buttonBox->setEnabled(true);
}

void UpdateInfoDialog::updateFinished()
{
    UpdateInfoSetting *check = updateCheck();
    disconnect(check, &UpdateInfoSetting::finished, this, &UpdateInfoDialog::updateFinished);

    // After a failed query errorText() is already HTML with its values escaped by failQuery, so it
    // is appended as it is. A time-out also leaves a line in resultHtml(), which is appended
    // further down.
    if (check->networkError() != 0) {
        m_ui->updateInfoTB->append(check->errorText());
        m_ui->updateInfoTB->append(check->helpHtml());
        allowCheckAgain();
        check->abortQuery();
    }
    if (!check->criticalMessage().isEmpty()) {
        UIUtil::MsgBox::showCritical(this, tr("Critical Error"), messageText(check->criticalMessage()));
        return;
    }
    if (!check->warningMessage().isEmpty()) {
        UIUtil::MsgBox::showInformation(this, tr("Warning Message"), messageText(check->warningMessage()));
        return;
    }
    if (!check->infoMessage().isEmpty()) {
        UIUtil::MsgBox::showInformation(this, tr("Information"), messageText(check->infoMessage()));
        return;
    }
    // An empty append would still add a line, and after the help text a bullet.
    if (!check->resultHtml().isEmpty())
        m_ui->updateInfoTB->append(check->resultHtml());
    // The result is read from its start, not from where the last line left the view.
    m_ui->updateInfoTB->verticalScrollBar()->setValue(0);
    // An automatic dialog closes one second after a check that succeeded and found no update. A
    // failure or an available update keeps it open with the controls unlocked.
    if (!check->queryFailed() && !check->updateAvailable() && m_automatic) {
        QTimer::singleShot(AutomaticCloseMs, this, [this] { close(); });
        return;
    }
    allowCheckAgain();
}

void UpdateInfoDialog::okClicked()
{
    UpdateInfoSetting *check = updateCheck();
    // Ends a query that is still outstanding without a finished signal; when none is running this
    // does nothing.
    check->abortQuery();
    check->setCheckInterval(m_ui->automaticUpdateIntervalCB->currentData().toInt());
    check->setRemindInterval(m_ui->reminderIntervalCB->currentData().toInt());
}

void UpdateInfoDialog::onAnchorClicked(const QUrl &url)
{
    HelpLib::openPageLink(url);
}

void UpdateInfoDialog::closeEvent(QCloseEvent *event)
{
    updateCheck()->abortQuery();
    // Not QDialog's: closing is no rejection.
    QWidget::closeEvent(event);
}

} // namespace UpdateInfoUI
} // namespace Orvan
