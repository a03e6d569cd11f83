#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

namespace Orvan {
namespace Persistence {

// Where an XML text stops being well formed: line and column (both from 1) and the parser's
// reason, a sentence. A text that is whole, or empty, has no damage.
struct XmlDamage
{
    int line = 0;
    int column = 0;
    QString reason;

    bool isDamaged() const { return !reason.isEmpty(); }
};

// An XML text read into a DOM tree as far as it is well formed, so that a damaged file still
// gives what came before the damage. The elements the damage cut off stay in the tree, marked
// unfinished, for the readers to leave out the entry they were part of.
class PartialXmlDocument
{
public:
    // Text made only of white space between elements is dropped, as QDomDocument drops it,
    // unless it is kept for readers that collapse white space themselves.
    enum BlankText { DropBlankText, KeepBlankText };

    PartialXmlDocument(const QString &text, bool namespaceProcessing, BlankText blanks = DropBlankText);

    const QDomDocument &document() const { return m_document; }
    const XmlDamage &damage() const { return m_damage; }
    bool isUnfinished(const QDomNode &node) const;
    // Removes the child elements of parent that the damage cut off.
    void removeUnfinishedChildren(const QDomNode &parent) const;

private:
    QDomDocument m_document;
    QList<QDomElement> m_unfinished;
    XmlDamage m_damage;
};

} // namespace Persistence
} // namespace Orvan
