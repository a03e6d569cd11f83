#pragma once

#include "core/NumberStyle.h"
#include "document/styles/CaptionSet.h"
#include "document/styles/StyleBase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QDomElement;

namespace Orvan {
namespace Document {

// What the image and the table caption styles share: the categories (sets) that ideas
// refer to by index, one shared number style, the seven macros of captions, references
// and list entries, and the default category of new items. The two styles give it their
// names, signals and default texts.
class CaptionStyle : public StyleBase
{
    Q_OBJECT
public:
    enum { MacroCount = 7 };

    ~CaptionStyle() override;

    bool sameNumberStyles() const { return m_sameNumberStyles; }
    // The shared style while the sets share one; 5 otherwise.
    int numberStyle() const;
    QString string(int id) const;
    QVector<QString> strings() const { return m_strings; }

public slots:
    void setSameNumberStyles(bool same);
    // Stores the shared style; whether it reaches the sets depends on the style (see
    // numberStyleReachesSets).
    void setNumberStyle(Orvan::Util::NumberStyle style);
    // With seven texts each macro is set on its own; otherwise the macros are replaced.
    void setStrings(const QVector<QString> &strings);

signals:
    void sameNumberStylesChanged(bool same);
    void numberStyleChanged(int style);
    void stringChanged(int id, const QString &text);

protected:
    CaptionStyle(QObject *parent, const char *const *defaultMacros, const char *macroContext);

    void writeAttributes(QXmlStreamWriter &writer) const override;
    void writeChildElements(QXmlStreamWriter &writer) const override;
    bool readAttributes(const QDomNode &node) override;

    virtual QString setElementName() const = 0;
    virtual QString defaultSetAttribute() const = 0;
    virtual bool numberStyleReachesSets() const = 0;
    virtual void emitSetChanged(int index) = 0;
    virtual void emitDefaultSetNameChanged(const QString &name) = 0;

    // The shared operations behind the typed ones of the two styles.
    QList<CaptionSet> sets() const { return m_sets; }
    int setCount() const { return m_sets.size(); }
    QStringList setNames() const;
    bool hasSet(const QString &name) const;
    CaptionSet setAt(int index) const;
    void addSet(const CaptionSet &set);
    void replaceSet(int index, const CaptionSet &set);
    void removeSet(int index);
    void replaceSets(const QList<CaptionSet> &sets);
    void storeString(int id, const QString &text);
    QString defaultSetName() const { return m_defaultSetName; }
    void storeDefaultSetName(const QString &name);
    void copyCaptionStyle(const CaptionStyle *other);
    // The built-in categories, each row name, description and the six words as source
    // texts translated in the context: the list is cleared and filled without signals.
    void setDefaultSets(const char *const (*rows)[2 + CaptionSet::StringCount], int count, const char *context);

private:
    void readStyleElement(const QDomElement &element);

    bool m_sameNumberStyles = true;
    int m_numberStyle = Util::NumberStyleArabic;
    QList<CaptionSet> m_sets;
    QVector<QString> m_strings;
    QString m_defaultSetName;
};

} // namespace Document
} // namespace Orvan
