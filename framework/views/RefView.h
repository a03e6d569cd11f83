#pragma once

#include <QPair>
#include <QPointer>
#include <QUuid>

class QObject;
class QWidget;

namespace Orvan {
namespace RefMan {

// Mix-in of the views that take references: to other ideas, bibliographic reference
// ideas, images and tables. The reference manager enables its commands by the queries and
// the selection dialog hands its choice back through applySelection(). The defaults
// describe a view that takes nothing.
class RefView
{
public:
    explicit RefView(QObject *container);
    virtual ~RefView();

    // Opens the selection dialog for currentIdea(); nothing without one.
    virtual void addReference();
    // The idea references are inserted into.
    virtual QObject *currentIdea() const { return nullptr; }
    virtual bool canRefIdea() const { return false; }
    virtual void refIdea(const QUuid &) {}
    virtual bool canRefBibRef() const { return false; }
    virtual void refBibRef(const QUuid &) {}
    // Makes a new bibliographic reference idea and refers to it; its identity or null.
    virtual QUuid newBibRef() { return QUuid(); }
    virtual bool canNewBibRef() const { return false; }
    virtual bool canRefImage() const { return false; }
    virtual void refImage(const QUuid &) {}
    virtual QUuid newImage() { return QUuid(); }
    virtual bool canNewImage() const { return false; }
    virtual bool canRefTable() const { return false; }
    virtual void refTable(const QUuid &) {}
    virtual QUuid newTable() { return QUuid(); }
    virtual bool canNewTable() const { return false; }
    virtual bool canEditBibRef() const { return false; }
    virtual void editBibRef() {}

    // Reaches the window's reference manager while the container lives; otherwise nothing.
    void watchFocus(QWidget *widget, QObject *reported, bool childFlag);
    // The dialog's choice: an idea kind (1 idea, 16 reference, 32 table, 128 image) and an
    // identity, null for "make a new one".
    void applySelection(const QPair<int, QUuid> &selection);

protected:
    QObject *refViewContainer() const { return m_container.data(); }

private:
    QPointer<QObject> m_container;
};

} // namespace RefMan
} // namespace Orvan
