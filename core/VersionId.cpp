/*
 * Keeps a version as three numbers, reads it from text in the manner of sscanf with "%d.%d.%d",
 * and compares versions number by number. Text from either constructor or setter ends in parse,
 * which clears the numbers, calls scanInt up to three times on one shared position and stores how
 * many were read. toString later picks its form from that stored count.
 */
#include "core/VersionId.h"

#include <QByteArray>

#include <limits>

namespace Orvan {
namespace Util {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

enum class ScanResult { Converted, NoMatch, EndOfInput };

// One "%d" conversion as the C scanner does it: leading blanks, optional sign, digits.
// Values beyond the int range saturate instead of overflowing.
ScanResult scanInt(const QByteArray &text, int &pos, int &value)
{
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    if (pos >= text.size())
        return ScanResult::EndOfInput;
    // p runs ahead of pos so that a sign without a digit is not consumed: for "+x" pos stays on
    // the "+".
    int p = pos;
    bool negative = false;
    if (text.at(p) == '+' || text.at(p) == '-') {
        negative = text.at(p) == '-';
        ++p;
    }
    if (p >= text.size() || text.at(p) < '0' || text.at(p) > '9')
        return ScanResult::NoMatch;
    qint64 magnitude = 0;
    // One more than the largest int, so the magnitude of the smallest int still fits. Capping
    // after each digit keeps the 64-bit product small however long the number is; "99999999999"
    // ends as 2147483647.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    while (p < text.size() && text.at(p) >= '0' && text.at(p) <= '9') {
        magnitude = qMin(limit, magnitude * 10 + (text.at(p) - '0'));
        ++p;
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    value = int(qBound(qint64(std::numeric_limits<int>::min()), signedValue,
                       qint64(std::numeric_limits<int>::max())));
    pos = p;
    return ScanResult::Converted;
}

} // namespace

// Numbers given directly carry the count 2, which toString writes in full: VersionId(3) gives
// "3.0.0".
VersionId::VersionId(int major, int minor, int patch)
    : m_major(major)
    , m_minor(minor)
    , m_patch(patch)
    , m_count(2)
{
}

VersionId::VersionId(const QString &text)
{
    setFromText(text);
}

VersionId::VersionId(const char *text)
{
    setFromString(text);
}

VersionId::~VersionId() = default;

void VersionId::setFromText(const QString &text)
{
    parse(text.toLatin1());
}

int VersionId::setFromString(const char *text)
{
    parse(QByteArray(text ? text : ""));
    return m_count;
}

void VersionId::parse(const QByteArray &latin1)
{
    int *const fields[3] = {&m_major, &m_minor, &m_patch};
    // Cleared first because reading may stop early: "4.1" must not keep an earlier patch number.
    for (int *field : fields)
        *field = 0;

    int pos = 0;
    int converted = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The separator must follow the number directly.
            if (pos >= latin1.size() || latin1.at(pos) != '.')
                break;
            ++pos;
        }
        int value = 0;
        // Blanks are skipped here but not before the separator, so "1. 2" gives two numbers and "1
        // .2" only one.
        const ScanResult result = scanInt(latin1, pos, value);
        if (result == ScanResult::EndOfInput && converted == 0) {
            m_count = -1;
            return;
        }
        if (result != ScanResult::Converted)
            break;
        *fields[i] = value;
        ++converted;
    }
    m_count = converted;
}

QString VersionId::toString() const
{
    switch (m_count) {
    case 0:
        return QString::number(m_major);
    case 1:
        return QStringLiteral("%1.%2").arg(m_major).arg(m_minor);
    default:
        return QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_patch);
    }
}

bool VersionId::operator<(const VersionId &other) const
{
    // The first differing number decides, so 1.9.0 orders before 1.10.0.
    if (m_major != other.m_major)
        return m_major < other.m_major;
    if (m_minor != other.m_minor)
        return m_minor < other.m_minor;
    return m_patch < other.m_patch;
}

bool VersionId::operator==(const VersionId &other) const
{
    return m_major == other.m_major && m_minor == other.m_minor && m_patch == other.m_patch;
}

} // namespace Util
} // namespace Orvan
