#pragma once

#include <QPointer>
#include <QString>

class QObject;
class QWidget;

namespace Orvan {
namespace SpellMan {

// Mix-in of the editors that the dictionary tools read from and write into.
class DictionaryView
{
public:
    explicit DictionaryView(QObject *container);
    virtual ~DictionaryView();

    virtual bool canUseDictionary() const = 0;
    // Answers whether the text was taken.
    virtual bool insertText(const QString &text) = 0;
    virtual QString selectedText() const = 0;

    // Reaches the window's spelling manager while the container lives; otherwise nothing.
    void watchFocus(QObject *view, QWidget *widget, bool childFlag);

private:
    QPointer<QObject> m_container;
};

} // namespace SpellMan
} // namespace Orvan
