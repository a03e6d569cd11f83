/*
 * Ties message box buttons to the records whose actions they run. addButton() fills m_buttonTable
 * with one record per button and puts later records for the same button into m_extraActions. A
 * click and a title-bar close with a default button both end in the two-argument
 * handleButtonClicked(), which stores the choice, disables the buttons and runs the actions. An
 * accepted close schedules the box's deletion, so pointers to it must not be kept.
 */
#include "framework/dialogs/MessageBox.h"

#include "framework/dialogs/ButtonActionObject.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPushButton>

namespace Orvan {
namespace UIUtil {

MessageBox::MessageBox(const QString &title, const QString &text, QMessageBox::Icon icon,
                       QWidget *parent, Qt::WindowFlags flags)
    : QMessageBox(icon, title, text, QMessageBox::NoButton, parent, flags)
{
    // Connected in the constructor so that it runs before slots connected later;
    // MsgBox::answerOf() relies on this to find the clicked button already stored.
    connect(this, &QMessageBox::buttonClicked, this,
            qOverload<QAbstractButton *>(&MessageBox::handleButtonClicked), Qt::UniqueConnection);
}

void MessageBox::addButton(const MsgBoxButton &record, bool isDefault)
{
    // If record B shares the button of record A, B gets no button of its own: a click runs A, then
    // B. The isDefault flag of B has no effect.
    for (auto it = m_buttonTable.cbegin(); it != m_buttonTable.cend(); ++it) {
        if (it.value().sharesButtonWith(record)) {
            m_extraActions.append(record);
            return;
        }
    }
    QPushButton *button = nullptr;
    if (record.standardButton() != 0)
        button = QMessageBox::addButton(QMessageBox::StandardButton(record.standardButton()));
    else
        button = QMessageBox::addButton(record.customText(), QMessageBox::AcceptRole);
    if (!button)
        return;
    m_buttonTable.insert(button, record);
    if (isDefault)
        setDefaultButton(button);
}

void MessageBox::handleButtonClicked(QAbstractButton *button)
{
    handleButtonClicked(button, true);
}

void MessageBox::handleButtonClicked(QAbstractButton *button, bool close)
{
    if (!button)
        return;
    // Stored before the actions run, so they can query the choice, and before close(), because
    // closeEvent() tests m_clickedButton.
    m_clickedButton = button;
    m_clickedRole = int(buttonRole(button));
    m_clickedStandardButton = int(standardButton(button));

    const auto allButtons = buttons();
    for (QAbstractButton *each : allButtons)
        each->setEnabled(false);

    // A button that did not come through addButton() has no record: no action runs, but the box
    // can still close.
    const auto it = m_buttonTable.constFind(button);
    if (it != m_buttonTable.cend()) {
        const MsgBoxButton record = it.value();
        // The busy text is for a call that leaves the box open for now; with close set, the box is
        // about to disappear.
        if (!close && !record.busyText().isEmpty()) {
            setText(record.busyText());
            setInformativeText(QString());
        }
        runAction(record);
        // The loop runs over a copy, so an action that adds records to the box does not disturb
        // it.
        const QList<MsgBoxButton> extras = m_extraActions;
        for (const MsgBoxButton &extra : extras) {
            if (extra.sharesButtonWith(record))
                runAction(extra);
        }
    }

    if (close) {
        QMessageBox::close();
        // Deletion waits for the event loop, because the box is still delivering its own signal
        // here. closeEvent() may have requested it already; repeating the request has no further
        // effect.
        deleteLater();
    }
}

void MessageBox::runAction(const MsgBoxButton &record)
{
    if (!record.hasAction())
        return;
    auto *action = new ButtonActionObject(record);
    action->trigger();
    // Deferred too, so the object outlives the return from trigger().
    action->deleteLater();
}

void MessageBox::closeEvent(QCloseEvent *event)
{
    if (!m_clickedButton) {
        // Closing by the title bar counts as choosing the default button.
        if (QPushButton *fallback = defaultButton())
            handleButtonClicked(fallback, false);
    }
    if (m_clickedButton) {
        // A choice was made, so the box closes even without an escape button (the plain
        // message box would refuse and stay open with every button disabled).
        QDialog::closeEvent(event);
    } else {
        QMessageBox::closeEvent(event);
    }
    // A refused close leaves the box on screen, so it must stay alive.
    if (event->isAccepted())
        deleteLater();
}

} // namespace UIUtil
} // namespace Orvan
