#pragma once

#include "framework/views/RefView.h"

#include <QCoreApplication>

namespace Orvan {
namespace RefMan {

// The reference side of an editor of a text idea: references of every kind go in as
// citations at the cursor, and a new bibliographic reference idea can be made on the spot.
class IdeaNodeTextEditRefView : public RefView
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::RefMan::IdeaNodeTextEditRefView)
public:
    explicit IdeaNodeTextEditRefView(QObject *container);
    ~IdeaNodeTextEditRefView() override;

    bool canRefIdea() const override;
    void refIdea(const QUuid &id) override;
    bool canRefBibRef() const override;
    void refBibRef(const QUuid &id) override;
    // One undo step "Add Bibliographic Reference": a reference idea titled
    // "[Reference Title]", numbered when that title is taken, cited at the cursor.
    QUuid newBibRef() override;
    bool canNewBibRef() const override;
    bool canRefImage() const override;
    void refImage(const QUuid &id) override;
    bool canRefTable() const override;
    void refTable(const QUuid &id) override;

    // The editor's part.
    virtual int cursorPosition() const = 0;
    virtual void setCursorPosition(int position) = 0;
    virtual void insertCitation(QObject *idea) = 0;
    // Makes the idea take over what the editor still holds.
    virtual void setSafe() = 0;


private:
    bool editsTextIdea() const;
    void insertReferenceTo(const QUuid &id);
};

} // namespace RefMan
} // namespace Orvan
