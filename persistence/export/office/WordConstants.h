#pragma once

#include <QList>
#include <QVariant>

// Values of Word's automation model and of the program's idea kinds that the Word exporters
// pass or test.
namespace Orvan {
namespace Persistence {
namespace WordConst {

enum IdeaKind {
    TextIdea = 1,
    HyperlinkIdea = 2,
    ContentsIdea = 4,
    BibliographyIdea = 8,
    ReferenceIdea = 16,
    TableIdea = 32,
    TableListIdea = 64,
    ImageIdea = 128,
    ImageListIdea = 256,
};

// Node type bits every idea carries, and those of an image idea.
constexpr int IdeaTypeBits = 0x309;
constexpr int ImageIdeaTypeBits = 0x40309;

constexpr int CitationField = 96;
constexpr int BibliographyField = 97;
constexpr int CaptionBelow = 1;

// Word's bibliography styles that render the program's two citation styles: numbers in the
// order of first citation, and author and year.
constexpr const char NumberedBibliographyStyle[] = "IEEE";
constexpr const char AuthorYearBibliographyStyle[] = "Harvard - Anglia";
constexpr int AuthorYearRefStyle = 2;

// Cross-reference item lists and kinds.
enum ReferenceType { NumberedItems = 0, Headings = 1, Bookmarks = 2, Footnotes = 3, Endnotes = 4, Figures = -1, Tables = -2 };
constexpr int HeadingTextKind = -1;
constexpr int LabelAndNumberKind = 3;

// Save formats.
constexpr int DocFormat = 0;
constexpr int DocxFormat = 12;
constexpr int LinkedPicture = 1;

// The argument lists passed at every run of text and every word of the walk, made once.
inline const QVariantList &collapseToStart()
{
    static const QVariantList arguments{1};
    return arguments;
}
inline const QVariantList &wholeStoryMove()
{
    static const QVariantList arguments{6, 0};
    return arguments;
}
// The argument of a switch set on (1) or off (0), as the font calls of every run pass it.
inline const QVariantList &switchedTo(bool on)
{
    static const QVariantList off{0};
    static const QVariantList onList{1};
    return on ? onList : off;
}
inline const QVariantList &nextWord()
{
    static const QVariantList arguments{2, 1};
    return arguments;
}

} // namespace WordConst
} // namespace Persistence
} // namespace Orvan
