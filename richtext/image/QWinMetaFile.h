#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTransform>
#include <QVector>

#include <memory>

class QIODevice;
class QPaintDevice;

namespace Orvan {
namespace UIUtil {

class WinObjHandle;

// A Windows metafile (16-bit records, with or without the placeable header) read into a record
// list and replayed onto any paint device, its window stretched over the whole target. Only a
// drawing subset is replayed; everything else is skipped. The bytes come from outside: every
// record is read within its own parameters, and odd input ends in a warning, never a crash.
class QWinMetaFile
{
public:
    QWinMetaFile();
    virtual ~QWinMetaFile();

    QWinMetaFile(const QWinMetaFile &) = delete;
    QWinMetaFile &operator=(const QWinMetaFile &) = delete;

    // Reads every byte of the device (opening it read-only when it is closed) and parses it.
    virtual bool load(QIODevice *device);
    virtual bool load(const QString &fileName);
    // False when the last load failed or the painter is already painting.
    virtual bool paint(QPaintDevice *target);

    // The loaded metafile painted onto a transparent image, one pixel per 28.35 logical units
    // of its bounding box (truncated): null when the last load failed or the box is narrower
    // or lower than one pixel.
    QImage toImage();

    // Right and bottom inclusive, in the metafile's logical units.
    QRect bbox() const { return m_bbox; }
    bool isPlaceable() const { return m_isPlaceable; }
    bool isEnhanced() const { return m_isEnhanced; }
    bool isValid() const { return m_valid; }

    // Larger files are refused before they are read.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    static constexpr int ObjectTableSize = 64;

protected:
    virtual bool parse(const QByteArray &data);

private:
    struct Record
    {
        quint16 function;
        int offset;
        int count;
    };

    void playRecord(quint16 function, const qint16 *p, int n);
    void playStateRecord(quint16 function, const qint16 *p, int n);
    void playShapeRecord(quint16 function, const qint16 *p, int n);
    void playObjectRecord(quint16 function, const qint16 *p, int n);

    void setWindowOrg(int x, int y);
    void setWindowExt(int width, int height);
    void arcRecord(quint16 function, const qint16 *p);
    void polyPolygon(const qint16 *p, int n);
    void textOut(const qint16 *p, int n);
    void extTextOut(const qint16 *p, int n);
    void drawText(int x, int y, const QString &text, int options, const qint16 *advances, int advanceCount);
    void drawTextBox(int left, int top, const QString &text);
    void saveDC();
    void restoreDC(int count);

    void dibBitBlt(const qint16 *p, int n);
    void dibStretchBlt(const qint16 *p, int n);
    void stretchDib(const qint16 *p, int n);
    void dibCreatePatternBrush(const qint16 *p, int n);
    void drawBitmap(const QImage &bitmap, const QRect &source, const QPoint &destination, bool scaled,
                    const QSize &scaledSize, bool mirrorX, bool mirrorY);

    void createPenIndirect(const qint16 *p, int n);
    void createBrushIndirect(const qint16 *p, int n);
    void createFontIndirect(const qint16 *p, int n);
    void createPlaceholderObject();
    void addHandle(WinObjHandle *handle);
    void selectObject(int index);
    void deleteObject(int index);

    QPainter m_painter;
    bool m_isPlaceable = false;
    bool m_isEnhanced = false;
    bool m_valid = false;
    QTransform m_internalWorldMatrix;
    QRect m_bbox;
    int m_lastPosX = 0;
    int m_lastPosY = 0;
    QColor m_textColor;
    int m_textAlign = 0;
    int m_rotation = 0;
    bool m_winding = false;
    QVector<Record> m_records;
    QVector<qint16> m_params;
    std::unique_ptr<WinObjHandle> m_objectHandles[ObjectTableSize];
    // Saved painter states, bounded so that a file of SAVEDC records cannot exhaust memory.
    int m_savedStates = 0;
    int m_skippedSaves = 0;
};

} // namespace UIUtil
} // namespace Orvan
