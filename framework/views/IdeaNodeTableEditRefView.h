#pragma once

#include "framework/views/RefView.h"

namespace Orvan {
namespace RefMan {

// The reference side of an editor of a table idea: references go into its current cell
// as citations.
class IdeaNodeTableEditRefView : public RefView
{
public:
    explicit IdeaNodeTableEditRefView(QObject *container);
    ~IdeaNodeTableEditRefView() override;

    bool canRefIdea() const override;
    void refIdea(const QUuid &id) override;
    bool canRefBibRef() const override;
    void refBibRef(const QUuid &id) override;
    bool canRefImage() const override;
    void refImage(const QUuid &id) override;
    bool canRefTable() const override;
    void refTable(const QUuid &id) override;

    // The editor's part: whether exactly one cell is current.
    virtual bool hasCurrentCell() const = 0;
    virtual void insertCitation(QObject *idea) = 0;
    virtual void setSafe() = 0;

private:
    bool canCite() const;
    void insertReferenceTo(const QUuid &id);
};

} // namespace RefMan
} // namespace Orvan
