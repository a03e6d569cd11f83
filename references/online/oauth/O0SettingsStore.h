#pragma once

#include "references/online/oauth/O0AbstractStore.h"
#include "references/online/oauth/O0StoreCipher.h"

#include <QByteArray>
#include <QString>

class QSettings;

// The token store in the user's native settings: each value enciphered and kept as Base64
// text under "group key/key". Values are written in an authenticated form (a stream cipher
// and a MAC, both HMAC-SHA256, under a random key of 32 bytes kept in a file of the user's
// own that only the user may read); values of the older chained form are still read. Without
// a usable key file nothing is written, so a token never lands in the settings in the clear.
class O0SettingsStore : public O0AbstractStore
{
    Q_OBJECT
    Q_PROPERTY(QString groupKey READ groupKey WRITE setGroupKey NOTIFY groupKeyChanged)
public:
    O0SettingsStore(const QString &encryptionKey, QObject *parent = nullptr);
    ~O0SettingsStore() override;

    QString groupKey() const { return m_groupKey; }
    void setGroupKey(const QString &groupKey);

    QString readValue(const QString &key, const QString &defaultValue = QString()) override;
    void writeValue(const QString &key, const QString &value) override;
    // Removes every value under the group key (an account forgotten); nothing without one.
    void removeGroup();

    // The file holding the store's random key (in the user's application data folder).
    static QString keyFilePath();
    // Another file for the key (tests keep it in their sandbox); empty restores the default.
    static void setKeyFilePath(const QString &path);

    // The enciphered text of a value and back; empty when the key file is unusable or the
    // text does not decipher.
    QString encryptText(const QString &plain) const;
    QString decryptText(const QString &cipherText) const;

signals:
    void groupKeyChanged();

private:
    QString fullKey(const QString &key) const;
    bool loadKeys() const;

    QSettings *m_settings;
    QString m_groupKey;
    QString m_keyText;
    O0StoreCipher m_cipher;
    mutable QByteArray m_encKey;
    mutable QByteArray m_macKey;
};
