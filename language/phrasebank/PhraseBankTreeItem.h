#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVector>

namespace Orvan {
namespace PhraseBankMan {

// One node of the phrase-bank tree: a category (an idea) or a phrase (a line of its body).
// Its QObject parent is its parent item, so destroying an item destroys its children.
class PhraseBankTreeItem : public QObject
{
    Q_OBJECT
public:
    PhraseBankTreeItem(const QString &title, PhraseBankTreeItem *parent, QObject *owner = nullptr);
    ~PhraseBankTreeItem() override;

    virtual QString title() const { return m_title; }
    virtual void setTitle(const QString &title) { m_title = title; }
    virtual QUrl url() const { return m_url; }
    virtual void setUrl(const QUrl &url) { m_url = url; }
    virtual bool isComment() const { return m_comment; }
    virtual void setComment(bool on) { m_comment = on; }
    virtual bool isBold() const { return m_bold; }
    virtual void setBold(bool on) { m_bold = on; }
    virtual bool isItalic() const { return m_italic; }
    virtual void setItalic(bool on) { m_italic = on; }
    virtual bool isUnderline() const { return m_underline; }
    virtual void setUnderline(bool on) { m_underline = on; }
    virtual bool isInformation() const { return m_information; }
    virtual void setInformation(bool on) { m_information = on; }
    virtual QString marker() const { return m_marker; }
    virtual void setMarker(const QString &marker) { m_marker = marker; }

    void appendChild(PhraseBankTreeItem *item);
    // The live child at i; null out of range or when it is gone.
    PhraseBankTreeItem *child(int i) const;
    int childCount() const { return m_children.size(); }
    PhraseBankTreeItem *parentItem() const { return m_parent.data(); }
    // Not a comment, not information, no marker, no address.
    bool isPlain() const;
    // Forgets every child, destroying the live ones.
    void clearChildren();

private:
    QVector<QPointer<PhraseBankTreeItem>> m_children;
    QPointer<PhraseBankTreeItem> m_parent;
    QString m_title;
    QUrl m_url;
    bool m_comment = false;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_information = false;
    QString m_marker;
};

} // namespace PhraseBankMan
} // namespace Orvan
