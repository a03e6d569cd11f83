#pragma once

#include <QByteArray>
#include <QVector>

#include <initializer_list>

// Small metafiles and PICT pictures built byte by byte, so each test shows the record or opcode
// it is about.
namespace ImageFixtures {

// A Windows metafile: little-endian words, records of (size in words, function, parameters).
class WmfBuilder
{
public:
    WmfBuilder &u16(int value)
    {
        bytes.append(char(value & 0xff));
        bytes.append(char((value >> 8) & 0xff));
        return *this;
    }
    WmfBuilder &u32(quint32 value) { return u16(int(value & 0xffff)).u16(int(value >> 16)); }

    WmfBuilder &placeable(int left, int top, int right, int bottom, bool validChecksum = true)
    {
        const int words[] = {0xCDD7, 0x9AC6, 0, left, top, right, bottom, 1440, 0, 0};
        int checksum = 0;
        for (int word : words) {
            u16(word);
            checksum ^= word & 0xffff;
        }
        return u16(validChecksum ? checksum : checksum ^ 1);
    }
    WmfBuilder &header(int headerSize = 9, int parameterCount = 0)
    {
        return u16(1).u16(headerSize).u16(0x0300).u32(0).u16(64).u32(0).u16(parameterCount);
    }
    WmfBuilder &record(int function, std::initializer_list<int> params)
    {
        u32(quint32(3 + params.size())).u16(function);
        for (int p : params)
            u16(p);
        return *this;
    }
    WmfBuilder &record(int function, const QVector<int> &params)
    {
        u32(quint32(3 + params.size())).u16(function);
        for (int p : params)
            u16(p);
        return *this;
    }
    WmfBuilder &end() { return record(0, {}); }

    // A solid brush of the colour (0x00BBGGRR) and a pen of the style (5: none).
    WmfBuilder &solidBrush(quint32 rgb) { return record(0x02FC, {0, int(rgb & 0xffff), int(rgb >> 16), 0}); }
    WmfBuilder &pen(int style) { return record(0x02FA, {style, 1, 0, 0, 0}); }

    QByteArray bytes;
};

// A 2 x 2 device-independent bitmap of one colour (24 bits), as metafile records carry it.
inline QVector<int> dibWords(quint8 red, quint8 green, quint8 blue)
{
    QByteArray dib;
    auto put32 = [&dib](quint32 v) {
        for (int i = 0; i < 4; ++i)
            dib.append(char((v >> (8 * i)) & 0xff));
    };
    put32(40);
    put32(2);
    put32(2);
    dib.append(char(1)).append(char(0)).append(char(24)).append(char(0));
    for (int i = 0; i < 6; ++i)
        put32(0);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x)
            dib.append(char(blue)).append(char(green)).append(char(red));
        dib.append(char(0)).append(char(0));
    }
    QVector<int> words;
    for (int i = 0; i < dib.size(); i += 2)
        words.append(quint8(dib.at(i)) | (quint8(dib.at(i + 1)) << 8));
    return words;
}

// A PICT picture: a 512-byte header, then big-endian size, frame and version mark.
class PictBuilder
{
public:
    explicit PictBuilder(int version, int top, int left, int bottom, int right)
        : m_version(version)
    {
        bytes = QByteArray(512, '\0');
        u16(0).u16(top).u16(left).u16(bottom).u16(right);
        if (version == 1)
            u8(0x11).u8(0x01);
        else
            u16(0x0011).u16(0x02FF);
    }
    PictBuilder &u8(int value)
    {
        bytes.append(char(value & 0xff));
        return *this;
    }
    PictBuilder &u16(int value) { return u8(value >> 8).u8(value); }
    PictBuilder &op(int opcode) { return m_version == 1 ? u8(opcode) : u16(opcode); }
    PictBuilder &rect(int top, int left, int bottom, int right) { return u16(top).u16(left).u16(bottom).u16(right); }
    PictBuilder &colour(int red, int green, int blue) { return op(0x1A).u16(red << 8).u16(green << 8).u16(blue << 8); }
    PictBuilder &end() { return op(0x00FF); }

    QByteArray bytes;

private:
    int m_version;
};

} // namespace ImageFixtures
