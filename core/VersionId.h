#pragma once

#include <QString>

namespace Orvan {
namespace Util {

// Version of the program, a settings store or a document's content. Remembers how many
// parts its text had, because the text form follows that count.
class VersionId
{
public:
    explicit VersionId(int major = 0, int minor = 0, int patch = 0);
    explicit VersionId(const QString &text);
    explicit VersionId(const char *text);
    VersionId(const VersionId &other) = default;
    VersionId &operator=(const VersionId &other) = default;
    virtual ~VersionId();

    void setFromText(const QString &text);
    // Returns the count of numbers read: 0 to 3, or -1 when the text ends before the first.
    int setFromString(const char *text);

    int major() const { return m_major; }
    int minor() const { return m_minor; }
    int patch() const { return m_patch; }
    int count() const { return m_count; }

    QString toString() const;

    // Ordering and equality look at the three numbers only, never at the count.
    bool operator<(const VersionId &other) const;
    bool operator>(const VersionId &other) const { return other < *this; }
    bool operator<=(const VersionId &other) const { return !(other < *this); }
    bool operator>=(const VersionId &other) const { return !(*this < other); }
    bool operator==(const VersionId &other) const;
    bool operator!=(const VersionId &other) const { return !(*this == other); }

private:
    void parse(const QByteArray &latin1);

    int m_major = 0;
    int m_minor = 0;
    int m_patch = 0;
    int m_count = 2;
};

} // namespace Util
} // namespace Orvan
