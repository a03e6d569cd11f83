#pragma once

#include <QString>
#include <QVector>

namespace Orvan {
namespace Util {

// The heading number of an idea in outline order: one number per level, level 0 first.
// Empty means the idea has no heading number.
class HeadingId
{
public:
    HeadingId() = default;
    explicit HeadingId(const QVector<int> &levels);
    explicit HeadingId(const QString &text);
    HeadingId(const HeadingId &other) = default;
    HeadingId &operator=(const HeadingId &other) = default;
    virtual ~HeadingId();

    const QVector<int> &levels() const { return m_levels; }
    void setLevels(const QVector<int> &levels) { m_levels = levels; }
    int levelCount() const { return m_levels.size(); }
    bool isEmpty() const { return m_levels.isEmpty(); }
    int level(int index) const { return m_levels.value(index); }

    QString toString() const;

    bool operator==(const HeadingId &other) const { return m_levels == other.m_levels; }
    bool operator!=(const HeadingId &other) const { return m_levels != other.m_levels; }
    // Outline order: the first differing level decides; a prefix comes before its extensions.
    bool operator<(const HeadingId &other) const;
    bool operator>(const HeadingId &other) const { return other < *this; }

private:
    QVector<int> m_levels;
};

} // namespace Util
} // namespace Orvan
