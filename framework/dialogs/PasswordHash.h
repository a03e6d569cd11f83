#pragma once

#include <QString>

namespace Orvan {
namespace UIUtil {

// The stored form of the options password: "pbkdf2$<iterations>$<salt>$<hash>" (Base64
// salt and hash, PBKDF2 with SHA-256). An old value in clear text still verifies, so
// that the caller can store the hashed form after the first success.
class PasswordHash
{
public:
    static QString hash(const QString &password);
    static bool isHashed(const QString &stored);
    // Compares in constant time; an empty stored value means there is no password.
    static bool verify(const QString &stored, const QString &entered);
};

} // namespace UIUtil
} // namespace Orvan
