#pragma once

#include "framework/dialogs/MsgBoxButton.h"

#include <QList>
#include <QMessageBox>
#include <QObject>

namespace Orvan {
namespace Util {
class Exception;
}
namespace UIUtil {

class MessageBox;

// Every message box of the program. Boxes never hide behind the splash screen or under
// a busy cursor, and plain line feeds become line breaks.
class MsgBox : public QObject
{
    Q_OBJECT
public:
    using Buttons = QList<MsgBoxButton>;

    // Runs a box made by showMessage (modal) and returns the standard button clicked, 0 for
    // none. The box lets go of itself once answered.
    static int answerOf(MessageBox *box);

    // Builds the box; shows it at once unless modal. The box deletes itself after a click
    // or when it is closed.
    static MessageBox *showMessage(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                   const QString &text, const QString &informativeText, bool modal,
                                   const Buttons &buttons, int defaultButton);

    // Non-modal boxes: return at once; the buttons' actions run on click.
    static void showInformation(QWidget *parent, const QString &title, const QString &text,
                                const Buttons &buttons = Buttons(), int defaultButton = 0);
    static void showWarning(QWidget *parent, const QString &title, const QString &text,
                            const Buttons &buttons = Buttons(), int defaultButton = 0);
    static void showCritical(QWidget *parent, const QString &title, const QString &text,
                             const Buttons &buttons = Buttons(), int defaultButton = 0);
    static void showQuestion(QWidget *parent, const QString &title, const QString &text,
                             const Buttons &buttons = Buttons(), int defaultButton = 0);
    static MessageBox *showQuestionWithDetails(QWidget *parent, const QString &title,
                                               const QString &text, const QString &informativeText,
                                               const Buttons &buttons = Buttons(),
                                               int defaultButton = 0);
    static void showFatalError(QWidget *parent, const Orvan::Util::Exception &error);

    // Modal boxes: return the standard button clicked, 0 when closed without a choice.
    static int information(QWidget *parent, const QString &title, const QString &text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           int defaultButton = 0);
    static int warning(QWidget *parent, const QString &title, const QString &text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok, int defaultButton = 0);
    static int critical(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok, int defaultButton = 0);
    static int question(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                        int defaultButton = 0);
    static int fatalError(QWidget *parent, const Orvan::Util::Exception &error);

    // One record without action per flag, in the fixed order of the standard buttons.
    static Buttons recordsFor(QMessageBox::StandardButtons buttons);
    // "\n" becomes "<br>" so that line feeds survive rich text.
    static QString withLineBreaks(const QString &text);

private:
    static int runModal(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                        const QString &text, QMessageBox::StandardButtons buttons, int defaultButton);
};

} // namespace UIUtil
} // namespace Orvan
