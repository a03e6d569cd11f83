#pragma once

#include <QString>
#include <QVector>

class QDomElement;
class QXmlStreamWriter;

namespace Orvan {
namespace Document {

// One category of numbered, captioned items (a figure, a diagram, a table, a list ...):
// its words for captions, for references in running text and for the list, and its
// number style. Image and table sets differ only in their element name.
class CaptionSet
{
public:
    // The six words of a set, by id.
    enum StringId {
        InTitle = 0,
        InTextBeginSingular = 1,
        InTextBeginPlural = 2,
        InTextSingular = 3,
        InTextPlural = 4,
        InList = 5,
        StringCount = 6
    };

    CaptionSet();
    CaptionSet(const QString &name, const QString &description, const QVector<QString> &strings, int numberStyle);
    CaptionSet(const CaptionSet &other) = default;
    CaptionSet &operator=(const CaptionSet &other) = default;
    virtual ~CaptionSet();

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    // Empty for an id outside 0 to 5.
    QString string(int id) const;
    // Ignored for an id outside 0 to 5.
    void setString(int id, const QString &text);
    QVector<QString> strings() const { return m_strings; }
    int numberStyle() const { return m_numberStyle; }
    void setNumberStyle(int style) { m_numberStyle = style; }

    bool operator==(const CaptionSet &other) const;
    bool operator!=(const CaptionSet &other) const { return !(*this == other); }

    void writeXML(QXmlStreamWriter &writer, const QString &elementName) const;
    // Name and description as they are; a number style that is no key gives 5; a word
    // attribute that is missing or empty keeps the word.
    void readXML(const QDomElement &element);

private:
    QString m_name;
    QString m_description;
    QVector<QString> m_strings;
    int m_numberStyle = 0;
};

// A category of image ideas, stored as "ImageSet".
class ImageSet : public CaptionSet
{
public:
    using CaptionSet::CaptionSet;
    ImageSet() = default;
    ImageSet(const CaptionSet &set) : CaptionSet(set) {}
};

// A category of table ideas, stored as "TableSet".
class TableSet : public CaptionSet
{
public:
    using CaptionSet::CaptionSet;
    TableSet() = default;
    TableSet(const CaptionSet &set) : CaptionSet(set) {}
};

} // namespace Document
} // namespace Orvan
