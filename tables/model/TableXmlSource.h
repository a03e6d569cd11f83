#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <utility>

namespace Orvan {
namespace TableLib {

// The elements of a table's XML as the reader walks them, whether they come from a text
// parsed as it goes (no document tree is built for a sheet of thousands of cells) or from a
// node of a document already parsed (the native file). One reading routine serves both.
//
// The walk is QXmlStreamReader's: readNextStartElement enters the next element inside the
// current one and answers false at the current one's end.
class TableXmlSource
{
public:
    class AttributeVisitor
    {
    public:
        virtual ~AttributeVisitor() = default;
        // The views are valid only during the call.
        virtual void attribute(QStringView name, QStringView value) = 0;
    };

    TableXmlSource() = default;
    virtual ~TableXmlSource();
    TableXmlSource(const TableXmlSource &) = delete;
    TableXmlSource &operator=(const TableXmlSource &) = delete;

    virtual bool readNextStartElement() = 0;
    // Leaves the element just entered, whatever it holds.
    virtual void skipCurrentElement() = 0;
    // The current element's name as written, prefix included.
    virtual QStringView name() const = 0;
    virtual void visitAttributes(AttributeVisitor &visitor) const = 0;
    // The element just entered as a node, for the readers that take one; the walk then
    // stands at the element's end.
    virtual QDomElement takeElement() = 0;

    // An attribute of the current element; false when it is absent.
    bool attribute(QLatin1String name, QString *value) const;
    QString attribute(QLatin1String name) const;

    template<typename Function>
    void forEachAttribute(Function &&function) const
    {
        struct Visitor : AttributeVisitor
        {
            explicit Visitor(Function &f) : m_function(f) {}
            void attribute(QStringView name, QStringView value) override { m_function(name, value); }
            Function &m_function;
        } visitor(function);
        visitAttributes(visitor);
    }
};

// An XML text, parsed as the walk goes.
class TableXmlTextSource : public TableXmlSource
{
public:
    explicit TableXmlTextSource(const QString &text);

    bool readNextStartElement() override;
    void skipCurrentElement() override;
    QStringView name() const override;
    void visitAttributes(AttributeVisitor &visitor) const override;
    QDomElement takeElement() override;

    // Reads what is left of the text; false when it is not well-formed XML.
    bool readToEnd();

private:
    QXmlStreamReader m_reader;
    QStringRef m_name;
    QDomDocument m_fragment;
};

// A node of a parsed document: the node itself when it is an element, else its children.
class TableXmlNodeSource : public TableXmlSource
{
public:
    explicit TableXmlNodeSource(const QDomNode &root);

    bool readNextStartElement() override;
    void skipCurrentElement() override;
    QStringView name() const override;
    void visitAttributes(AttributeVisitor &visitor) const override;
    QDomElement takeElement() override;

private:
    void enter(const QDomNode &node);

    // Before: nothing read yet. Inside: at the start of m_node. After: at its end.
    enum Position { Before, Inside, After };
    QDomNode m_root;
    QDomNode m_node;
    Position m_position = Before;
    QString m_name;
};

} // namespace TableLib
} // namespace Orvan
