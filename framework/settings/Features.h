#pragma once

#include <QBitArray>
#include <QString>

namespace Orvan {
namespace FeatureMan {

// A set of feature switches indexed by feature id, all off when constructed.
class Features
{
public:
    static constexpr int BitCount = 224;

    Features();
    virtual ~Features();

    void setBit(int id, bool on);
    bool testBit(int id) const;          // false for an id outside the set
    // Sets every switch whose key is exactly this text; ids 207 and 208 share a key.
    void setByKey(const QString &key, bool on);

    // True for an id that has a switch (not an unused id, not a matrix heading).
    static bool hasSwitch(int id);
    // The key and display name of a feature id; empty for an id without a row.
    static QString key(int id);
    static QString displayName(int id);

private:
    QBitArray m_bits;
};

} // namespace FeatureMan
} // namespace Orvan
