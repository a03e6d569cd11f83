#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The token store's older cipher (form version 3): a 64-bit key chained over the bytes, with
// a checksum and optional compression. It keeps nothing secret from anyone who has the key
// text, so the store writes only its own authenticated form and reads this one to carry older
// values over.
class O0StoreCipher
{
public:
    enum CompressionMode { CompressionAuto, CompressionAlways, CompressionNever };
    enum IntegrityProtectionMode { ProtectionNone, ProtectionChecksum, ProtectionHash };

    O0StoreCipher() = default;
    explicit O0StoreCipher(quint64 key);

    void setKey(quint64 key);
    bool hasKey() const { return !m_keyParts.isEmpty(); }

    QString encryptText(const QString &plain) const;
    QString decryptText(const QString &cipherText) const;
    QByteArray encryptBytes(const QByteArray &plain) const;
    QByteArray decryptBytes(const QByteArray &cipher) const;

    // The key of a key text: its SHA-1 digest's bytes read as decimal digits.
    static quint64 keyOfText(const QString &keyText);

private:
    quint64 m_key = 0;
    QVector<char> m_keyParts;
    CompressionMode m_compressionMode = CompressionAuto;
    IntegrityProtectionMode m_protectionMode = ProtectionChecksum;
};
