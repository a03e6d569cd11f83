#pragma once

#include <QMap>
#include <QString>

namespace Orvan {
namespace UIUtil {

// One HTML tag as a value: name, attributes ordered by name, the plain text it
// encloses and whether it was read without a closing tag. It writes exactly one
// tag and reads exactly one tag (with the text up to its closing tag).
class XMLTag
{
public:
    XMLTag() = default;
    explicit XMLTag(const QString &tagText);
    XMLTag(const XMLTag &) = default;
    XMLTag &operator=(const XMLTag &) = default;
    virtual ~XMLTag() = default;

    // "<name attr="value" >text</name>", "<name />" or, for an opening tag, "<name >".
    virtual QString toString() const;
    // Replaces this tag by the one at the start of tagText; false when no ">" ends it.
    virtual bool fromString(const QString &tagText);
    virtual bool hasNoAttributes() const;

    QString tagName() const { return m_tagName; }
    void setTagName(const QString &name) { m_tagName = name; }
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open) { m_open = open; }

    QMap<QString, QString> attributes() const { return m_attributes; }
    QString attribute(const QString &name) const;
    void setAttribute(const QString &name, const QString &value);
    int removeAttribute(const QString &name);

    // The open flag is not compared: a parsed opening tag equals the same tag built by hand.
    bool operator==(const XMLTag &other) const;
    bool operator!=(const XMLTag &other) const { return !(*this == other); }

protected:
    static QString format(const QString &tagName, const QMap<QString, QString> &attributes,
                          const QString &text, bool open);

    QString m_tagName;
    QString m_text;
    QMap<QString, QString> m_attributes;
    bool m_open = false;
};

} // namespace UIUtil
} // namespace Orvan
