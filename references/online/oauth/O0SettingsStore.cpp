/*
 * Seals token values before they go into the user's settings and opens them again on reading.
 * writeValue() passes its text through encryptText(), and readValue() hands the stored text to
 * decryptText(), which sends values of the older form to the store cipher. The sealed form needs
 * loadKeys(), which on first use derives one key for enciphering and one for the MAC from the
 * master key in the key file and the store's key text. An unusable key file shows up as empty
 * text, not as an error.
 */
#include "references/online/oauth/O0SettingsStore.h"

#include "core/CheckedSaveFile.h"
#include "references/online/oauth/ConstantTime.h"
#include "references/online/oauth/OnlineLogging.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <QtEndian>

namespace {

// A sealed value is laid out as version byte, nonce, enciphered text, tag: a text of 5 bytes gives
// 1 + 16 + 5 + 32 = 54 bytes before Base64. The version must stay different from the older
// cipher's 3, since decryptText() tells the two forms apart by the first byte.
const char SealedVersion = 4;
const int NonceSize = 16;
const int TagSize = 32;
const int MasterKeySize = 32;

QString &keyFilePathOverride()
{
    static QString path;
    return path;
}

QByteArray hmac(const QByteArray &key, const QByteArray &message)
{
    // Qt takes the message first and the key second, the reverse of this helper's order.
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// HMAC-SHA256 in counter mode: the same call enciphers and deciphers.
QByteArray applyKeyStream(const QByteArray &key, const QByteArray &nonce, const QByteArray &data)
{
    QByteArray result = data;
    quint32 counter = 0;
    // Each block gives 32 bytes of key stream, so 40 bytes of data use block 0 whole and 8 bytes
    // of block 1. A nonce must not be used twice with one key, or two texts would meet the same
    // stream.
    for (int offset = 0; offset < result.size(); ++counter) {
        uchar counterBytes[4];
        qToBigEndian(counter, counterBytes);
        const QByteArray block = hmac(key, nonce + QByteArray(reinterpret_cast<const char *>(counterBytes), 4));
        for (int i = 0; i < block.size() && offset < result.size(); ++i, ++offset)
            result[offset] = char(result.at(offset) ^ block.at(i));
    }
    return result;
}

QByteArray readMasterKey()
{
    const QString path = O0SettingsStore::keyFilePath();
    QFile file(path);
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly)) {
            // One byte more than needed is asked for, so that a file that is too long gives 33
            // bytes and fails the size check instead of passing as a key cut short.
            const QByteArray key = file.read(MasterKeySize + 1);
            if (key.size() == MasterKeySize)
                return key;
        }
        qCWarning(lcOnline) << "O0SettingsStore: the key file is unreadable; a new one is made";
    }
    // Values sealed under an earlier key no longer pass the tag check once this one replaces it.
    QByteArray key(MasterKeySize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(key.data()), MasterKeySize / 4);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QByteArray();
    Orvan::Util::CheckedSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QByteArray();
    // Only the user may read the key, from the moment it exists.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    if (!out.finish()) {
        qCWarning(lcOnline).noquote() << out.failureMessage();
        return QByteArray();
    }
    return key;
}

} // namespace

O0SettingsStore::O0SettingsStore(const QString &encryptionKey, QObject *parent)
    : O0AbstractStore(parent)
    , m_settings(new QSettings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                               QCoreApplication::applicationName(), this))
    , m_keyText(encryptionKey)
    , m_cipher(O0StoreCipher::keyOfText(encryptionKey))
{
}

O0SettingsStore::~O0SettingsStore() = default;

QString O0SettingsStore::keyFilePath()
{
    if (!keyFilePathOverride().isEmpty())
        return keyFilePathOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/tokenstore.key");
}

void O0SettingsStore::setKeyFilePath(const QString &path)
{
    keyFilePathOverride() = path;
}

void O0SettingsStore::setGroupKey(const QString &groupKey)
{
    if (groupKey == m_groupKey)
        return;
    m_groupKey = groupKey;
    emit groupKeyChanged();
}

QString O0SettingsStore::fullKey(const QString &key) const
{
    return m_groupKey.isEmpty() ? key : m_groupKey + QLatin1Char('/') + key;
}

QString O0SettingsStore::readValue(const QString &key, const QString &defaultValue)
{
    const QString full = fullKey(key);
    if (!m_settings->contains(full))
        return defaultValue;
    // The default stands in for a missing key alone; a value that does not open comes back empty.
    return decryptText(m_settings->value(full).toString());
}

void O0SettingsStore::writeValue(const QString &key, const QString &value)
{
    const QString sealed = encryptText(value);
    // An empty value still seals to 49 bytes, so empty text here means that no key could be
    // loaded.
    if (sealed.isEmpty()) {
        qCWarning(lcOnline) << "O0SettingsStore::writeValue: no key to encipher with; nothing stored for" << key;
        return;
    }
    m_settings->setValue(fullKey(key), sealed);
}

void O0SettingsStore::removeGroup()
{
    // Without a group the whole settings file would go.
    if (m_groupKey.isEmpty())
        return;
    m_settings->remove(m_groupKey);
}

bool O0SettingsStore::loadKeys() const
{
    // Both keys are set together, so the first stands for both. A store that has loaded them is
    // not affected by a later setKeyFilePath().
    if (!m_encKey.isEmpty())
        return true;
    const QByteArray master = readMasterKey();
    if (master.isEmpty())
        return false;
    // Stores made with different key texts cannot read each other's values.
    const QByteArray label = m_keyText.toUtf8();
    m_encKey = hmac(master, QByteArrayLiteral("encipher:") + label);
    m_macKey = hmac(master, QByteArrayLiteral("authenticate:") + label);
    return true;
}

QString O0SettingsStore::encryptText(const QString &plain) const
{
    if (!loadKeys())
        return QString();
    QByteArray nonce(NonceSize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(nonce.data()), NonceSize / 4);
    QByteArray sealed;
    sealed.append(SealedVersion);
    sealed.append(nonce);
    sealed.append(applyKeyStream(m_encKey, nonce, plain.toUtf8()));
    // The tag goes on last because it covers version, nonce and enciphered text.
    sealed.append(hmac(m_macKey, sealed));
    return QString::fromLatin1(sealed.toBase64());
}

QString O0SettingsStore::decryptText(const QString &cipherText) const
{
    const QByteArray data = QByteArray::fromBase64(cipherText.toLatin1());
    if (data.isEmpty())
        return QString();
    if (data.at(0) != SealedVersion)
        return m_cipher.decryptText(cipherText);
    if (data.size() < 1 + NonceSize + TagSize || !loadKeys())
        return QString();
    const QByteArray body = data.left(data.size() - TagSize);
    // Checked before anything is deciphered, so an altered text or another key gives empty text
    // rather than garbage.
    if (!OAuthSupport::sameBytes(hmac(m_macKey, body), data.right(TagSize)))
        return QString();
    return QString::fromUtf8(applyKeyStream(m_encKey, body.mid(1, NonceSize), body.mid(1 + NonceSize)));
}
