#pragma once

#include <QString>

namespace Orvan {
namespace SpellOptionsUI {

// What a dictionary folder's "info.xml" says of the dictionary; all empty when the file is
// missing, unreadable or not XML.
class SpellDictionaryInfo
{
public:
    SpellDictionaryInfo() = default;
    virtual ~SpellDictionaryInfo() = default;

    // Reads every "dictionary" element of the file, later ones overriding what they set.
    static SpellDictionaryInfo read(const QString &path);

    QString lang;
    QString variation;
    QString affixfile;
    QString dicfile;
    QString infofile;
    QString shorttitle;
    QString longtitle;
    QString comment;
};

} // namespace SpellOptionsUI
} // namespace Orvan
