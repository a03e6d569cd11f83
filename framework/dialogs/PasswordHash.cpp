/*
 * Turns a password into a salted text that describes itself, and checks entries against it. hash
 * writes the iteration count and salt next to the derived key, so verify can split the text,
 * repeat the derivation on the entry and compare. Values without the marker are compared as clear
 * text.
 */
#include "framework/dialogs/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace Orvan {
namespace UIUtil {

namespace {

constexpr int Iterations = 120000;
// Also part of the stored format: verify refuses a key of another length, so a change here
// invalidates saved values.
constexpr int KeyLength = 32;
constexpr int SaltLength = 16;

const QString &marker()
{
    static const QString text = QStringLiteral("pbkdf2$");
    return text;
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Differences pile up over the whole array, so the time taken does not show where the first
    // one lies.
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, KeyLength);
}

} // namespace

QString PasswordHash::hash(const QString &password)
{
    // The salt is new on each call, so hashing one password twice gives different texts; compare
    // through verify.
    QByteArray salt(SaltLength, Qt::Uninitialized);
    QRandomGenerator *random = QRandomGenerator::system();
    for (int i = 0; i < SaltLength; ++i)
        salt[i] = char(random->bounded(256));
    return marker() + QString::number(Iterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
           + QString::fromLatin1(derive(password, salt, Iterations).toBase64());
}

bool PasswordHash::isHashed(const QString &stored)
{
    return stored.startsWith(marker());
}

bool PasswordHash::verify(const QString &stored, const QString &entered)
{
    if (stored.isEmpty())
        return true;
    if (!isHashed(stored)) {
        // Both digests are 32 bytes, so texts of unequal length do not take the early exit in
        // equalInConstantTime.
        const QByteArray a = QCryptographicHash::hash(stored.toUtf8(), QCryptographicHash::Sha256);
        const QByteArray b = QCryptographicHash::hash(entered.toUtf8(), QCryptographicHash::Sha256);
        return equalInConstantTime(a, b);
    }
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    // The count comes from the stored text, so changing Iterations leaves older values verifiable.
    const int iterations = parts.at(1).toInt(&ok);
    // Bounded so that a tampered value cannot stall the program.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (salt.isEmpty() || expected.size() != KeyLength)
        return false;
    return equalInConstantTime(derive(entered, salt, iterations), expected);
}

} // namespace UIUtil
} // namespace Orvan
