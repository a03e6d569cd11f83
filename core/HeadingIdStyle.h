#pragma once

#include "core/HeadingId.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Orvan {
namespace Util {

// How heading numbers are written: a number style per level (nine levels, deeper levels use
// the ninth) and whether the whole path or only the last level is shown.
class HeadingIdStyle
{
public:
    static constexpr int LevelCount = 9;

    HeadingIdStyle();
    explicit HeadingIdStyle(const QString &text);
    HeadingIdStyle(const HeadingIdStyle &other) = default;
    HeadingIdStyle &operator=(const HeadingIdStyle &other) = default;
    virtual ~HeadingIdStyle();

    int levelStyle(int level) const;
    void setLevelStyle(int level, int style);

    bool fullNumbering() const { return m_fullNumbering; }
    void setFullNumbering(bool on) { m_fullNumbering = on; }

    void setFromString(const QString &text);
    QString toString() const;
    QString toStyleString() const;

    QString format(const HeadingId &id, bool omitTrailingDot, bool allLevels) const;
    HeadingId parse(const QString &text) const;

    // Infers a style from a column of written heading numbers, as found in imported tables.
    static HeadingIdStyle detect(const QStringList &samples);

    bool operator==(const HeadingIdStyle &other) const
    {
        return m_levelStyles == other.m_levelStyles && m_fullNumbering == other.m_fullNumbering;
    }
    bool operator!=(const HeadingIdStyle &other) const { return !(*this == other); }

private:
    QVector<int> m_levelStyles;
    bool m_fullNumbering = true;
};

} // namespace Util
} // namespace Orvan
