/*
 * Builds binary files for tests by appending to one growing byte array. The append calls return
 * the object, so they chain, and fields at known offsets are written over zeros laid down earlier.
 * Payloads for objects, paragraphs and links are made as separate arrays and handed to record(),
 * which puts a record header before them. A picture grows in the same way, and finish() has to be
 * its last call, since it adds the end opcode and fills in the size.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>

// Inspiration files and QuickDraw symbols built byte by byte (big-endian), so each test shows
// the record or opcode it is about.
namespace IsfFixtures {

class Bytes
{
public:
    Bytes &u8(int value)
    {
        data.append(char(value & 0xff));
        return *this;
    }
    Bytes &u16(int value) { return u8(value >> 8).u8(value); }
    Bytes &u32(quint32 value) { return u16(int(value >> 16)).u16(int(value & 0xffff)); }
    Bytes &raw(const QByteArray &bytes)
    {
        data.append(bytes);
        return *this;
    }
    Bytes &zeros(int count) { return raw(QByteArray(count, '\0')); }
    // Writes a big-endian number over bytes already there.
    Bytes &put16(int offset, int value)
    {
        data[offset] = char((value >> 8) & 0xff);
        data[offset + 1] = char(value & 0xff);
        return *this;
    }
    Bytes &put32(int offset, quint32 value)
    {
        put16(offset, int(value >> 16));
        return put16(offset + 2, int(value & 0xffff));
    }

    QByteArray data;
};

// A file: the 128-byte header, then blocks.
class IsfWriter : public Bytes
{
public:
    explicit IsfWriter(const QByteArray &headerText = "application/x-inspiration")
    {
        // Padded or cut to exactly 128 bytes, so the first record starts at offset 128 for any
        // text.
        raw(headerText.leftJustified(128, '\0', true));
    }

    IsfWriter &record(const QByteArray &name, quint32 id, const QByteArray &payload,
                      int version = 1, qint64 declaredLength = -1)
    {
        // The record header takes 60 bytes: marker 8, name 8, version 2, id 4, length 4 and 34
        // zeros. A declared length of 0 or more replaces the true one, which lets a test state a
        // length that does not match the payload.
        raw("$$Reco$$").raw(name.leftJustified(8, ' ', true)).u16(version).u32(id);
        u32(quint32(declaredLength < 0 ? payload.size() : declaredLength)).zeros(34);
        raw(payload);
        return *this;
    }

    static QByteArray object(qint32 top, qint32 left, qint32 width, qint32 height, quint32 kind,
                             quint32 paragraphId, int fill = 0, int line = 0, int pictureId = 0)
    {
        Bytes b;
        b.zeros(286);
        b.put32(32, quint32(top)).put32(36, quint32(left)).put32(88, quint32(height));
        b.put32(92, quint32(width)).put16(128, fill).put16(130, line).put32(160, kind);
        b.put16(164, pictureId).put32(242, paragraphId);
        return b.data;
    }

    static QByteArray paragraph(const QByteArray &text, int fontNumber = 0, int textColor = 0)
    {
        Bytes b;
        b.zeros(106);
        b.put16(90, fontNumber).put16(96, textColor);
        b.raw(text);
        return b.data;
    }

    static QByteArray link(quint32 from, quint32 to, int startArrow, int endArrow, quint32 kind,
                           qint32 pointLength, std::initializer_list<int> points)
    {
        Bytes b;
        b.zeros(154);
        b.put16(16, startArrow).put32(20, from).put16(28, endArrow).put32(32, to);
        b.put32(48, 0x83).put16(58, 7).put32(132, kind).put32(144, 9);
        // The length is written as given and not worked out from the points, so the two can
        // disagree.
        b.put32(148, quint32(pointLength));
        for (int value : points)
            b.u16(value);
        return b.data;
    }
};

// A QuickDraw picture: size word, frame (top, left, bottom, right), version marker, opcodes.
class QdPicture : public Bytes
{
public:
    QdPicture(int top, int left, int bottom, int right, int version = 2)
    {
        u16(0).u16(top).u16(left).u16(bottom).u16(right);
        if (version == 1)
            u8(0x11).u8(0x01);
        else
            u16(0x0011).u16(0x02FF).u16(0x0C00).zeros(24);
        m_version = version;
    }

    QdPicture &op(int opcode)
    {
        // The append calls return Bytes, so the cast brings back the type on which op() and rect()
        // can be chained.
        return m_version == 1 ? static_cast<QdPicture &>(u8(opcode))
                              : static_cast<QdPicture &>(u16(opcode));
    }
    QdPicture &rect(int top, int left, int bottom, int right)
    {
        u16(top).u16(left).u16(bottom).u16(right);
        return *this;
    }
    // Ends the picture and sets its size word.
    QByteArray finish()
    {
        op(0xFF);
        // The size covers the end opcode too, and put16 keeps only its low 16 bits: 70000 bytes
        // are written as 4464.
        put16(0, data.size());
        return data;
    }

private:
    int m_version = 2;
};

} // namespace IsfFixtures
