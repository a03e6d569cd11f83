/*
 * Reads a dictionary's description from an XML file by walking its elements from the root and
 * copying the known attributes of "dictionary" elements into one record.
 */
#include "language/spelling/options/SpellDictionaryInfo.h"

#include "core/FileUtils.h"

#include <QDomDocument>
#include <QDomElement>

namespace Orvan {
namespace SpellOptionsUI {

namespace {

// A "dictionary" element sets the fields it names; other elements are searched below.
void visit(const QDomElement &element, SpellDictionaryInfo &info)
{
    if (element.tagName() != QLatin1String("dictionary")) {
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            visit(child, info);
        // The search does not go below a "dictionary" element, so one nested in another is not
        // read.
        return;
    }
    const struct
    {
        const char *name;
        QString *field;
    } attributes[] = {
        {"lang", &info.lang},           {"variation", &info.variation},   {"affixfile", &info.affixfile},
        {"dicfile", &info.dicfile},     {"infofile", &info.infofile},     {"shorttitle", &info.shorttitle},
        {"longtitle", &info.longtitle}, {"comment", &info.comment},
    };
    for (const auto &attribute : attributes) {
        const QString name = QLatin1String(attribute.name);
        // An absent attribute keeps the earlier value: if a first element sets lang and comment
        // and a second only lang, the first comment remains.
        if (element.hasAttribute(name))
            *attribute.field = element.attribute(name);
    }
}

} // namespace

SpellDictionaryInfo SpellDictionaryInfo::read(const QString &path)
{
    SpellDictionaryInfo info;
    const QStringList lines = Util::readUtf8TextLines(path);
    QDomDocument document;
    // An empty file and one that does not parse both give a record with empty fields, without an
    // error.
    if (lines.isEmpty() || !document.setContent(lines.join(QLatin1Char('\n'))))
        return info;
    visit(document.documentElement(), info);
    return info;
}

} // namespace SpellOptionsUI
} // namespace Orvan
