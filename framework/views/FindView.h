#pragma once

#include <QPointer>
#include <QString>

class QObject;
class QWidget;

namespace Orvan {
namespace FindMan {

// Mix-in of the searchable views; the find manager enables its command and find bar by
// canFind(), runs find() and clears the marks with clearFind().
class FindView
{
public:
    explicit FindView(QObject *container);
    virtual ~FindView();

    // The text a new search starts from.
    virtual QString searchText() const = 0;
    virtual bool canFind() const = 0;
    virtual bool canReplace() const = 0;
    virtual bool canFindBackward() const = 0;
    virtual bool canMarkAll() const = 0;
    // flags: 0x1 whole words, 0x2 case sensitive, 0x4 forward, 0x8 mark all. Answers the
    // number of matches.
    virtual int find(const QString &text, int flags) = 0;
    virtual void clearFind() = 0;

    // Reaches the window's find manager while the container lives; otherwise nothing.
    void watchFocus(QObject *view, QWidget *widget, bool childFlag);

private:
    QPointer<QObject> m_container;
};

} // namespace FindMan
} // namespace Orvan
