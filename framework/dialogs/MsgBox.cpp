/*
 * Builds, shows and evaluates the program's message boxes. The show... functions go to
 * showMessage() with modal off, which displays the box and returns at once, leaving the rest to
 * the button actions. The blocking functions go through runModal(): recordsFor() turns flags into
 * records, showMessage() builds the box without showing it, and answerOf() runs it and returns the
 * clicked value. The box arranges its own deletion when it closes, so callers keep no ownership.
 */
#include "framework/dialogs/MsgBox.h"

#include "core/Exception.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/app/SplashScreen.h"

#include <QGuiApplication>
#include <QPointer>

namespace Orvan {
namespace UIUtil {

QString MsgBox::withLineBreaks(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    QString result = text;
    // "a\nb" becomes "a<br>b". Text without a line feed is returned unchanged above and so gains
    // no tag that would make Qt treat it as rich text.
    result.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return result;
}

// Yes | No gives two records, Yes first, whatever order the flags were written in. No flags give
// an empty list, which showMessage() turns into a single Ok button.
MsgBox::Buttons MsgBox::recordsFor(QMessageBox::StandardButtons buttons)
{
    static const QMessageBox::StandardButton order[] = {
        QMessageBox::Ok, QMessageBox::Open, QMessageBox::Save, QMessageBox::Cancel,
        QMessageBox::Close, QMessageBox::Discard, QMessageBox::Apply, QMessageBox::Reset,
        QMessageBox::RestoreDefaults, QMessageBox::Help, QMessageBox::SaveAll, QMessageBox::Yes,
        QMessageBox::YesToAll, QMessageBox::No, QMessageBox::NoToAll, QMessageBox::Abort,
        QMessageBox::Retry, QMessageBox::Ignore,
    };
    Buttons records;
    for (QMessageBox::StandardButton button : order) {
        if (buttons.testFlag(button))
            records.append(MsgBoxButton(int(button)));
    }
    return records;
}

MessageBox *MsgBox::showMessage(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                const QString &text, const QString &informativeText, bool modal,
                                const Buttons &buttons, int defaultButton)
{
    SplashScreen::hideInstance();
    // Pops one override cursor; if none is set, the call does nothing.
    QGuiApplication::restoreOverrideCursor();

    auto *box = new MessageBox(title, withLineBreaks(text), icon, parent);
    box->setInformativeText(withLineBreaks(informativeText));
    // Without this, closing the box as the last visible window could end the application.
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->raise();

    if (buttons.isEmpty()) {
        // With no records given, Ok is the default button whatever defaultButton says, so a
        // title-bar close counts as Ok.
        box->addButton(MsgBoxButton(int(QMessageBox::Ok)), true);
    } else {
        for (const MsgBoxButton &record : buttons)
            box->addButton(record, record.standardButton() == defaultButton);
    }
    // A modal box is returned hidden; the caller has to run it, as answerOf() does.
    if (!modal)
        box->show();
    return box;
}

void MsgBox::showInformation(QWidget *parent, const QString &title, const QString &text,
                             const Buttons &buttons, int defaultButton)
{
    showMessage(QMessageBox::Information, parent, title, text, QString(), false, buttons, defaultButton);
}

void MsgBox::showWarning(QWidget *parent, const QString &title, const QString &text,
                         const Buttons &buttons, int defaultButton)
{
    showMessage(QMessageBox::Warning, parent, title, text, QString(), false, buttons, defaultButton);
}

void MsgBox::showCritical(QWidget *parent, const QString &title, const QString &text,
                          const Buttons &buttons, int defaultButton)
{
    showMessage(QMessageBox::Critical, parent, title, text, QString(), false, buttons, defaultButton);
}

void MsgBox::showQuestion(QWidget *parent, const QString &title, const QString &text,
                          const Buttons &buttons, int defaultButton)
{
    showMessage(QMessageBox::Question, parent, title, text, QString(), false, buttons, defaultButton);
}

// Returns the box so that the caller can reach it while it is open; the pointer goes stale after
// closing, when the box is deleted.
MessageBox *MsgBox::showQuestionWithDetails(QWidget *parent, const QString &title, const QString &text,
                                            const QString &informativeText, const Buttons &buttons,
                                            int defaultButton)
{
    return showMessage(QMessageBox::Question, parent, title, text, informativeText, false, buttons,
                       defaultButton);
}

void MsgBox::showFatalError(QWidget *parent, const Orvan::Util::Exception &error)
{
    showMessage(QMessageBox::Warning, parent, tr("Fatal Error"), error.message(), QString(), false,
                Buttons(), 0);
}

int MsgBox::answerOf(MessageBox *box)
{
    // A clicked box lets go of itself, and its own loop may delete it before exec returns:
    // the answer is taken as the button is clicked, so a Yes is never read as no answer.
    int clicked = 0;
    // Qt calls slots in the order they were connected, so the handler from the MessageBox
    // constructor has already stored the value read here.
    QObject::connect(box, &QMessageBox::buttonClicked, box, [&clicked, box] { clicked = box->clickedStandardButton(); });
    // Becomes null if the box is deleted while exec() runs, which the test below depends on.
    QPointer<MessageBox> shown = box;
    shown->exec();
    if (shown) {
        // Closed by the title bar, the box chose its default button without a click.
        clicked = shown->clickedStandardButton();
        shown->deleteLater();
    }
    return clicked;
}

// The box pointer goes straight into answerOf() and is not kept, since the box may be gone when
// that returns.
int MsgBox::runModal(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                     const QString &text, QMessageBox::StandardButtons buttons, int defaultButton)
{
    return answerOf(showMessage(icon, parent, title, text, QString(), true, recordsFor(buttons), defaultButton));
}

int MsgBox::information(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons, int defaultButton)
{
    return runModal(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

int MsgBox::warning(QWidget *parent, const QString &title, const QString &text,
                    QMessageBox::StandardButtons buttons, int defaultButton)
{
    return runModal(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

int MsgBox::critical(QWidget *parent, const QString &title, const QString &text,
                     QMessageBox::StandardButtons buttons, int defaultButton)
{
    return runModal(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

// With the default of 0, closing a Yes and No box by its title bar returns 0, not No. Callers
// should compare the result with Yes, or handle 0 as well.
int MsgBox::question(QWidget *parent, const QString &title, const QString &text,
                     QMessageBox::StandardButtons buttons, int defaultButton)
{
    return runModal(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

int MsgBox::fatalError(QWidget *parent, const Orvan::Util::Exception &error)
{
    // Ok is passed as the default button, so a title-bar close also returns Ok (0x400) here,
    // whereas a plain warning() call without a default returns 0.
    return warning(parent, tr("Fatal Error"), error.message(), QMessageBox::Ok, int(QMessageBox::Ok));
}

} // namespace UIUtil
} // namespace Orvan
