/*
 * Watches for an active modal widget from a timer and answers it with a chosen button. The timer
 * starts in the constructor and keeps firing in the dialog's own event loop, so poll gets its turn
 * while the call that opened the dialog is still blocked.
 */
#include "tests/support/DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace TestSupport {

DialogAnswerer::DialogAnswerer(QDialogButtonBox::StandardButton button, QObject *parent)
    : QObject(parent)
    , m_button(button)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::poll);
    m_timer.start();
}

void DialogAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // Noted before any button is pressed, since the press may delete the dialog.
    m_lastTitle = modal->windowTitle();
    // Cleared so that a dialog other than a message box does not show the previous one's text.
    m_lastText.clear();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        m_lastText = box->text();
        if (QAbstractButton *b = box->button(QMessageBox::StandardButton(int(m_button)))) {
            b->click();
        } else {
            box->reject();
        }
    } else {
        QAbstractButton *pressed = nullptr;
        const auto boxes = modal->findChildren<QDialogButtonBox *>();
        for (QDialogButtonBox *bb : boxes) {
            if ((pressed = bb->button(m_button)))
                break;
        }
        if (pressed)
            pressed->click();
        else if (auto *dlg = qobject_cast<QDialog *>(modal))
            dlg->reject();
        else
            modal->close();
    }
    ++m_answered;
    if (!m_repeat)
        m_timer.stop();
}

} // namespace TestSupport
