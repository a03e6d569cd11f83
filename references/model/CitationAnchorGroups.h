#pragma once

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Orvan {
namespace BibRefLib {

// The complete anchor texts of one group, in text order, and whether the group
// stands inside brackets.
using CitationAnchorGroup = QPair<QStringList, bool>;

// Groups the citation anchors of an idea's HTML: anchors separated only by
// whitespace and separator characters form one group. plainText is the same
// text as plain text, in which the anchors' labels are looked up in order.
// Nothing is formatted and the links are not checked.
QList<CitationAnchorGroup> groupCitationAnchors(const QString &html, const QString &plainText,
                                                const QList<QChar> &separators,
                                                const QList<QPair<QChar, QChar>> &brackets);

} // namespace BibRefLib
} // namespace Orvan
