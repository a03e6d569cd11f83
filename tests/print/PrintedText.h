#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextItem>

namespace TestSupport {

// A run of text a page drew, where it drew it.
struct PrintedRun
{
    QString text;
    QPointF at;
};

// Plays a page picture and keeps the text runs it draws with their places on the page, so
// tests can ask what a printed page says where without reading pixels. Painted on directly,
// it also counts the polygons and paths a painter fills.
class PrintedText : public QPaintDevice
{
public:
    explicit PrintedText(const QSize &size = QSize(2000, 3000))
        : m_size(size)
    {
    }

    static QList<PrintedRun> of(const QPicture &page)
    {
        PrintedText device;
        QPainter painter(&device);
        painter.drawPicture(0, 0, page);
        painter.end();
        return device.m_engine.runs;
    }

    // The page's runs inside an area, joined by blanks in the order they were drawn.
    static QString textIn(const QList<PrintedRun> &runs, const QRectF &area)
    {
        QStringList parts;
        for (const PrintedRun &run : runs) {
            if (area.contains(run.at))
                parts.append(run.text);
        }
        return parts.join(QLatin1Char(' '));
    }

    // The first run holding the text; a null point's run when there is none.
    static PrintedRun find(const QList<PrintedRun> &runs, const QString &text)
    {
        for (const PrintedRun &run : runs) {
            if (run.text.contains(text))
                return run;
        }
        return PrintedRun{QString(), QPointF(-1, -1)};
    }

    int fills() const { return m_engine.fills; }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override { ++fills; }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++fills; }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            runs.append({item.text(), painter()->combinedTransform().map(p)});
        }
        Type type() const override { return QPaintEngine::User; }

        QList<PrintedRun> runs;
        int fills = 0;
    };

    QSize m_size;
    mutable Engine m_engine;
};

} // namespace TestSupport
