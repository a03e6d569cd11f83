/*
 * Prompts for a password in a modal dialog and reports whether the entry was accepted.
 * checkPassword hands askPassword a comparison against the stored value, and askPassword runs the
 * cycle of prompt, comparison and warning. Nothing is remembered between calls.
 */
#include "framework/dialogs/PasswordDialog.h"

#include "framework/dialogs/PasswordHash.h"
#include "framework/app/SplashScreen.h"

#include <QInputDialog>
#include <QLineEdit>

namespace Orvan {
namespace UIUtil {

bool PasswordDialog::checkPassword(const QString &storedPassword, int attempts, QWidget *parent)
{
    if (storedPassword.isEmpty())
        return true;
    // Holding storedPassword by reference works because askPassword finishes its dialogs before it
    // returns.
    return askPassword([&storedPassword](const QString &entered) { return PasswordHash::verify(storedPassword, entered); },
                       attempts, parent);
}

bool PasswordDialog::askPassword(const std::function<bool(const QString &)> &matches, int attempts, QWidget *parent)
{
    // An empty matches would throw when called, so it is refused before the prompt.
    if (attempts <= 0 || !matches)
        return false;
    for (;;) {
        QInputDialog input(parent);
        input.setWindowTitle(tr("Enter Password"));
        input.setLabelText(tr("Password:"));
        input.setTextEchoMode(QLineEdit::Password);
        input.setTextValue(QString());
        if (input.exec() != QDialog::Accepted)
            return false;
        if (matches(input.textValue()))
            return true;
        const auto answer = SplashScreen::warning(
            parent, tr("Incorrect Password"),
            tr("Incorrect password entered, please enter the correct password"),
            QMessageBox::Abort | QMessageBox::Retry, QMessageBox::NoButton);
        // Only Abort leaves from here; Retry goes round to a new prompt.
        if (answer == QMessageBox::Abort)
            return false;
    }
}

} // namespace UIUtil
} // namespace Orvan
