/*
 * Fills the form with the caller's texts, icon and buttons and records which button ends the
 * dialog. A click stores its value in m_chosenButton and then calls close(), which reaches
 * closeEvent(); the dialog result is 0 on that path too, so callers read chosenButton() and not
 * the return value of exec(). Links in the long text go to openQUrl() and leave the dialog open.
 */
#include "framework/dialogs/LongMessageDialogImpl.h"

#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/app/SplashScreen.h"
#include "richtext/UrlOpening.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace Orvan {
namespace UIUtil {

LongMessageDialogImpl::LongMessageDialogImpl(int icon, const QString &title, const QString &message,
                                             const QString &longText, const QString &question,
                                             QDialogButtonBox::StandardButtons buttons,
                                             int defaultButton, QWidget *parent, bool modal,
                                             Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    // Each value maps to itself. NoButton is included, so a lookup of 0 succeeds and still yields
    // no button.
    static const QDialogButtonBox::StandardButton known[] = {
        QDialogButtonBox::Ok, QDialogButtonBox::Open, QDialogButtonBox::Save,
        QDialogButtonBox::Cancel, QDialogButtonBox::Close, QDialogButtonBox::Discard,
        QDialogButtonBox::Apply, QDialogButtonBox::Reset, QDialogButtonBox::RestoreDefaults,
        QDialogButtonBox::Help, QDialogButtonBox::SaveAll, QDialogButtonBox::Yes,
        QDialogButtonBox::YesToAll, QDialogButtonBox::No, QDialogButtonBox::NoToAll,
        QDialogButtonBox::Abort, QDialogButtonBox::Retry, QDialogButtonBox::Ignore,
        QDialogButtonBox::NoButton,
    };
    for (QDialogButtonBox::StandardButton button : known)
        m_buttonMap.insert(int(button), int(button));

    setModal(modal);
    // Creates the widgets used below and sets placeholder texts, so it must come before the real
    // title and message.
    setupUi(this);
    longMessageTB->setReadOnly(true);
    // Links are handled here, so the message never navigates away.
    longMessageTB->setOpenLinks(false);

    setWindowTitle(title);
    messageTL->setText(message);
    longMessageTB->setText(longText);

    if (question.isEmpty())
        questionTL->hide();
    else
        questionTL->setText(question);

    // The number is a QMessageBox::Icon, where 0 is NoIcon: 2, for example, shows the warning
    // icon.
    if (icon != 0) {
        const QPixmap pixmap = QMessageBox::standardIcon(QMessageBox::Icon(icon));
        messageTypeIconPL->setPixmap(pixmap);
        messageTypeIconPL->resize(pixmap.size());
    } else {
        messageTypeIconPL->hide();
    }

    // Removes the Ok and Cancel buttons that the form put in.
    buttonBox->clear();
    for (auto it = m_buttonMap.cbegin(); it != m_buttonMap.cend(); ++it) {
        const int value = it.key();
        // Yes | No is 0x14000; masked with Yes (0x4000) it gives 0x4000, so Yes is added, while Ok
        // (0x400) gives 0 and is skipped.
        if (value != 0 && (int(buttons) & value) == value)
            buttonBox->addButton(QDialogButtonBox::StandardButton(value));
    }
    if (m_buttonMap.contains(defaultButton)) {
        // button() returns null for a default that is not among the buttons shown, such as Retry
        // in an Ok and Cancel box; no default is set here then.
        if (QPushButton *button = buttonBox->button(
                QDialogButtonBox::StandardButton(m_buttonMap.value(defaultButton)))) {
            button->setDefault(true);
        }
    }

    connect(buttonBox, &QDialogButtonBox::clicked, this, &LongMessageDialogImpl::handleButtonClicked);
    connect(longMessageTB, &QTextBrowser::anchorClicked, this, &LongMessageDialogImpl::handleAnchorClicked);
}

void LongMessageDialogImpl::handleButtonClicked(QAbstractButton *button)
{
    const int value = int(buttonBox->standardButton(button));
    for (auto it = m_buttonMap.cbegin(); it != m_buttonMap.cend(); ++it) {
        if (it.value() == value) {
            // Must be stored before close(), because the dialog's event loop may end there and the
            // caller then reads the choice.
            m_chosenButton = it.key();
            close();
            return;
        }
    }
}

void LongMessageDialogImpl::handleAnchorClicked(const QUrl &url)
{
    if (url.isEmpty())
        return;
    MouseCursorHandle busy(Qt::WaitCursor);
    // The text is saved before the link is opened and put back afterwards, whether or not opening
    // it succeeded.
    const QString html = longMessageTB->toHtml();
    if (!openQUrl(url)) {
        SplashScreen::warning(nullptr, tr("Failed to launch hyperlink"),
                              tr("Failed to launch hyperlink '%1'.").arg(url.toDisplayString()),
                              QMessageBox::Ok);
    }
    longMessageTB->setHtml(html);
}

// QDialog sends Escape here. The base version, which would hide the dialog, is not called, so the
// dialog stays open with its choice reset to 0.
void LongMessageDialogImpl::reject()
{
    m_chosenButton = 0;
    setResult(0);
}

// Does not call QDialog::closeEvent(): that goes through reject(), which here would wipe the
// stored choice and leave the dialog visible, and the event would then be ignored. m_chosenButton
// is left alone so that a clicked value survives the close.
void LongMessageDialogImpl::closeEvent(QCloseEvent *event)
{
    setResult(0);
    event->accept();
}

} // namespace UIUtil
} // namespace Orvan
