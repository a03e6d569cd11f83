#pragma once

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QSharedData>
#include <QString>

#include <functional>

class QSvgRenderer;

namespace Orvan {
namespace IconDB {

class SVGIconEnginePrivate;

// Draws an icon from an SVG file at any size, with an optional overlay drawn at half
// size in the lower-right quarter. Copies share their files until one of them changes.
class SVGIconEngine : public QIconEngine
{
public:
    explicit SVGIconEngine(const QString &name = QString());
    SVGIconEngine(const SVGIconEngine &other);
    ~SVGIconEngine() override;

    QString name() const;
    int serialNum() const;

    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void addOverlayFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state);
    // Where the base picture has a drawing of its own for a size: a theme draws its small
    // icons apart from its large ones, and a picture of a size, in every mode, is drawn from
    // the file the look-up gives for it (asked once per size), else from the icon's file.
    void setSizedFileResolver(std::function<QString(int)> resolve);
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;

    // Drawn when no file draws the base picture: a framed tile with the label's first
    // letter, so that a command whose picture is missing still shows a sign.
    void setPlaceholder(const QString &label);

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;

    QString key() const override;
    QIconEngine *clone() const override;
    bool read(QDataStream &in) override;
    bool write(QDataStream &out) const override;
    void virtual_hook(int id, void *data) override;

    // The key under which a picture of this size, mode and state lies in QPixmapCache.
    QString pixmapCacheKey(const QSize &size, QIcon::Mode mode, QIcon::State state) const;

    static int modeStateKey(QIcon::Mode mode, QIcon::State state);

private:
    bool isNullIcon() const;
    // The file for mode and state, falling back on related modes and states.
    static QString lookUpFile(const QHash<int, QString> &files, QIcon::Mode mode, QIcon::State state);
    // Empty when the size has no drawing of its own.
    QString sizedFile(const QSize &size);
    static bool isSvgFile(const QString &absolutePath);
    void addFileTo(bool overlay, const QString &fileName, QIcon::Mode mode, QIcon::State state);
    void paintPlaceholder(QPainter &painter, const QSize &size) const;

    QSharedDataPointer<SVGIconEnginePrivate> d;
};

} // namespace IconDB
} // namespace Orvan
