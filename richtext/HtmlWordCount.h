#pragma once

#include <QString>

#include <optional>

namespace Orvan {
namespace UIUtil {

// The words of rich text as an idea's body holds it: what SharedTextDocument::countWords
// gives for the text a QTextDocument shows of the HTML. Read straight from the HTML where
// directHtmlWordCount can, else through a text document: a document opened counts every body,
// and laying out a text document for each costs many times the walk.
int htmlWordCount(const QString &html);

// The same count read straight from the HTML, for HTML that keeps to the tags, entities and
// nesting that Qt's own writer and the program produce. Nothing where only a text document
// can tell: comments and declarations past the start, tags it does not know, entities but the
// common ones, end tags that close no open element, styles that may hide text, control
// characters.
std::optional<int> directHtmlWordCount(const QString &html);

} // namespace UIUtil
} // namespace Orvan
