#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace Persistence {

// The records of an Inspiration 7 file as far as the import uses them; ids are the file's own.

struct InspirationFontEntry
{
    quint32 textStringId = 0;
    quint32 fontNumber = 0;
};

struct InspirationLink
{
    quint32 id = 0;
    quint32 fromObjectId = 0;
    quint32 toObjectId = 0;
    int startArrow = 0;
    int endArrow = 0;
    quint32 kind = 0;
    quint32 lineWidth = 0;
    int lineColorIndex = 0;
    quint32 labelParagraphId = 0;
    // Alternating vertical and horizontal values in the file's drawing coordinates.
    QList<int> points;
};

struct InspirationNote
{
    quint32 objectId = 0;
    quint32 paragraphId = 0;
};

struct InspirationObject
{
    quint32 id = 0;
    qint32 top = 0;
    qint32 left = 0;
    qint32 height = 0;
    qint32 width = 0;
    quint32 kind = 0;
    int pictureId = 0;
    int fillColorIndex = 0;
    int lineColorIndex = 0;
    quint32 paragraphId = 0;
    // The idea made of the object, once the import has made one.
    Document::IdeaNode *idea = nullptr;
};

struct InspirationParagraph
{
    quint32 id = 0;
    int fontNumber = 0;
    int textColorIndex = 0;
    QString text;
};

struct InspirationTextString
{
    quint32 id = 0;
    QString text;
};

struct InspirationPicture
{
    // A resource no type entry covers keeps kind -1 and id -1 and matches no object.
    int id = -1;
    int kind = -1;
    QImage image;
};

struct InspirationTopicLevel
{
    quint32 objectId = 0;
    quint32 paragraphId = 0;
};

} // namespace Persistence
} // namespace Orvan
