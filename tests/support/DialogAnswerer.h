#pragma once

#include <QDialogButtonBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace TestSupport {

// Answers the next modal dialog: once a modal widget is active it presses the
// chosen standard button (or rejects the dialog when it has no such button).
// Arm it before the call that opens the dialog.
class DialogAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit DialogAnswerer(QDialogButtonBox::StandardButton button, QObject *parent = nullptr);

    // How many dialogs were answered so far.
    int answered() const { return m_answered; }
    // Window title and text (of a message box) of the last dialog answered.
    QString lastTitle() const { return m_lastTitle; }
    QString lastText() const { return m_lastText; }

    // Answer every dialog, not only the first.
    void setRepeat(bool repeat) { m_repeat = repeat; }

private:
    void poll();

    QDialogButtonBox::StandardButton m_button;
    QTimer m_timer;
    int m_answered = 0;
    bool m_repeat = false;
    QString m_lastTitle;
    QString m_lastText;
};

} // namespace TestSupport
