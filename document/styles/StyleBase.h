#pragma once

#include "core/VersionId.h"

#include <QObject>
#include <QString>

#include <functional>

class QDomNode;
class QXmlStreamWriter;

namespace Orvan {
namespace Document {

// A complete XML document (declaration included) of what the function writes: the snapshot
// form of styles and print settings.
QString xmlDocumentText(const std::function<void(QXmlStreamWriter &)> &write);

// The common frame of every per-document style: a name and a description, one XML element
// named after the class whose attributes begin with "version", "name" and "description", and
// the snapshots in XML text behind undoable style changes. A setter stores a differing value
// and announces it with a "...Changed" signal; reading and copying go through the setters, so
// they announce every value that changes.
class StyleBase : public QObject
{
    Q_OBJECT
public:
    StyleBase(QObject *parent, const QString &name, const QString &description);
    ~StyleBase() override;

    QString name() const { return m_name; }
    QString description() const { return m_description; }

    // Reads the first element of the style's tag at or below the node, and every later one
    // in document order (later ones win); it does not descend into an element it read.
    virtual void readXML(const QDomNode &node);
    // Switches the writer's auto-formatting on and writes the whole element.
    virtual void writeXML(QXmlStreamWriter &writer) const;
    // True for the style's own element whatever its version; for any other node, true only
    // when it holds an element of the style's tag with a version whose major number is 0.
    virtual bool accepts(const QDomNode &node) const;
    virtual QString elementName() const = 0;
    virtual Util::VersionId version() const = 0;

    // Does nothing for null.
    void copyNameAndDescription(const StyleBase *other);
    // The style as a complete XML document.
    QString toXmlString() const;
    // Reads attributes from the parsed document node itself (for the conversion of old
    // documents); a text that does not parse changes nothing.
    void readXmlString(const QString &text);

    // The version of the first element with the tag at or below the node; 0.0.0 when none
    // carries one.
    static Util::VersionId elementVersion(const QDomNode &node, const QString &tag);

public slots:
    void setName(const QString &name);
    void setDescription(const QString &description);

signals:
    void nameChanged(const QString &name);
    void descriptionChanged(const QString &description);

protected:
    virtual void writeAttributes(QXmlStreamWriter &writer) const;
    virtual void writeChildElements(QXmlStreamWriter &writer) const;
    // Reads "name" and "description" of an element; true.
    virtual bool readAttributes(const QDomNode &node);
    // Hands every child of the node to readAttributes while they answer true.
    bool readChildAttributes(const QDomNode &node);

    // The compare-and-store step of every setter: true when the value changed.
    template <typename T>
    static bool assign(T &member, const T &value)
    {
        if (member == value)
            return false;
        member = value;
        return true;
    }

private:
    QString m_name;
    QString m_description;
};

} // namespace Document
} // namespace Orvan
