#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace Orvan {
namespace UIUtil {

// The guard in front of the options and settings dialogs when the user set a password.
class PasswordDialog : public QObject
{
    Q_OBJECT
public:
    // storedPassword is the stored setting (hashed, or an old clear value); empty means
    // no password and answers true without asking. Asks until the entry matches, the user
    // cancels or chooses Abort; attempts must be positive.
    static bool checkPassword(const QString &storedPassword, int attempts, QWidget *parent);
    // The same prompt, with the comparison left to matches (which may, for example, store a
    // better form of the password after a match). Always asks.
    static bool askPassword(const std::function<bool(const QString &)> &matches, int attempts, QWidget *parent);
};

} // namespace UIUtil
} // namespace Orvan
