/*
 * Enciphers and deciphers the token store's older form. Encryption compresses where that saves
 * space, puts a checksum or hash before the payload and a random byte before that, then chains the
 * bytes with the key; decryption undoes these steps in reverse order and returns empty bytes when
 * a check fails. The result begins with two unchained bytes, version and flags, which tell
 * decryption what to undo. A key must be set before either direction works.
 */
#include "references/online/oauth/O0StoreCipher.h"

#include "references/online/oauth/OnlineLogging.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>

namespace {

const char Version = 3;

enum Flag : char {
    FlagCompressed = 0x01,
    FlagChecksum = 0x02,
    FlagHash = 0x04,
};

} // namespace

O0StoreCipher::O0StoreCipher(quint64 key)
{
    setKey(key);
}

void O0StoreCipher::setKey(quint64 key)
{
    m_key = key;
    m_keyParts.clear();
    // Lowest byte first: key 0x0102 gives 02, 01 and six zero bytes. A key of 0 fills all eight
    // parts too, so hasKey() tells whether a key was set, not whether it differs from zero.
    for (int i = 0; i < 8; ++i)
        m_keyParts.append(char((key >> (8 * i)) & 0xff));
}

quint64 O0StoreCipher::keyOfText(const QString &keyText)
{
    return QCryptographicHash::hash(keyText.toLatin1(), QCryptographicHash::Sha1).toULongLong();
}

QString O0StoreCipher::encryptText(const QString &plain) const
{
    return QString::fromLatin1(encryptBytes(plain.toUtf8()).toBase64());
}

QString O0StoreCipher::decryptText(const QString &cipherText) const
{
    return QString::fromUtf8(decryptBytes(QByteArray::fromBase64(cipherText.toLatin1())));
}

QByteArray O0StoreCipher::encryptBytes(const QByteArray &plain) const
{
    if (!hasKey()) {
        qCWarning(lcOnline) << "O0StoreCipher: No key set.";
        return QByteArray();
    }
    QByteArray payload = plain;
    char flags = 0;
    if (m_compressionMode == CompressionAlways) {
        payload = qCompress(payload, 9);
        flags |= FlagCompressed;
    } else if (m_compressionMode == CompressionAuto) {
        const QByteArray compressed = qCompress(payload, 9);
        if (compressed.size() < payload.size()) {
            payload = compressed;
            flags |= FlagCompressed;
        }
    }
    QByteArray integrity;
    // The check value is taken over the payload as compressed, so decryptBytes() has to verify it
    // before unpacking.
    if (m_protectionMode == ProtectionChecksum) {
        flags |= FlagChecksum;
        QDataStream stream(&integrity, QIODevice::WriteOnly);
        stream << qChecksum(payload.constData(), uint(payload.size()));
    } else if (m_protectionMode == ProtectionHash) {
        flags |= FlagHash;
        integrity = QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    }
    QByteArray unchained;
    // The chain carries this random byte into all the bytes after it, so sealing the same text
    // again usually gives a different result.
    unchained.append(char(QRandomGenerator::global()->generate() & 0xff));
    unchained.append(integrity);
    unchained.append(payload);

    QByteArray result;
    result.reserve(unchained.size() + 2);
    result.append(Version);
    result.append(flags);
    char last = 0;
    for (int i = 0; i < unchained.size(); ++i) {
        // In hex, with key bytes 02, 01 and plain bytes 41, 42: 41 ^ 02 ^ 00 = 43, then 42 ^ 01 ^
        // 43 = 00.
        const char chained = char(unchained.at(i) ^ m_keyParts.at(i % 8) ^ last);
        result.append(chained);
        last = chained;
    }
    return result;
}

QByteArray O0StoreCipher::decryptBytes(const QByteArray &cipher) const
{
    if (cipher.isEmpty())
        return QByteArray();
    if (!hasKey()) {
        qCWarning(lcOnline) << "O0StoreCipher: No key set.";
        return QByteArray();
    }
    if (cipher.at(0) != Version || cipher.size() < 2) {
        qCWarning(lcOnline) << "O0StoreCipher: Invalid version or not a cyphertext.";
        return QByteArray();
    }
    const char flags = cipher.at(1);
    QByteArray data;
    data.reserve(cipher.size() - 2);
    char last = 0;
    for (int i = 2; i < cipher.size(); ++i) {
        const char current = cipher.at(i);
        // The chain runs over enciphered bytes, so last takes the byte as read, not the one just
        // recovered. The key index counts from behind the two header bytes, hence i - 2.
        data.append(char(current ^ last ^ m_keyParts.at((i - 2) % 8)));
        last = current;
    }
    // The random byte only served to start the chain.
    data.remove(0, 1);
    if (flags & FlagChecksum) {
        if (data.size() < 2)
            return QByteArray();
        quint16 stored = 0;
        QDataStream stream(data.left(2));
        stream >> stored;
        data.remove(0, 2);
        if (stored != qChecksum(data.constData(), uint(data.size())))
            return QByteArray();
    } else if (flags & FlagHash) {
        if (data.size() < 20)
            return QByteArray();
        const QByteArray stored = data.left(20);
        data.remove(0, 20);
        if (stored != QCryptographicHash::hash(data, QCryptographicHash::Sha1))
            return QByteArray();
    }
    if (flags & FlagCompressed) {
        // A declared size past what a token store ever holds is refused before allocation.
        if (data.size() < 4)
            return QByteArray();
        // qCompress() puts the unpacked size in front as four bytes, highest first: 00 00 01 00
        // means 256.
        const quint32 declared = (quint32(uchar(data.at(0))) << 24) | (quint32(uchar(data.at(1))) << 16)
                                 | (quint32(uchar(data.at(2))) << 8) | quint32(uchar(data.at(3)));
        if (declared > 16u * 1024u * 1024u)
            return QByteArray();
        data = qUncompress(data);
    }
    return data;
}
