#pragma once

#include "framework/views/DocViewFrame.h"
#include "framework/views/DocViewFrameCreator.h"

namespace Orvan {
namespace DocWindowMan {

// Stands in for the map view or the text view while the window manager has no creator
// for it, so a window always has its two panes.
class PlaceholderViewFrame : public DocViewFrame
{
    Q_OBJECT
public:
    PlaceholderViewFrame(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container,
                         const QString &label);

    void commitPendingEdits() override;
    void setReadOnly(bool readOnly) override;
    bool isEditBlocked() const override;
    QAbstractScrollArea *scrollArea() const override;
    QString viewName() const override;
    QPixmap viewPixmap() const override;
    void setLogicalDpiScale(double factor) override;

    double logicalDpiScale() const { return m_scale; }

private:
    QString m_label;
    double m_scale = 1.0;
};

// Makes placeholder panes; the window uses it for a view name nobody registered.
class PlaceholderViewFrameCreator : public DocViewFrameCreator
{
public:
    DocViewFrame *createDocViewFrame(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container,
                                     DocLib::Doc *document) override;
};

} // namespace DocWindowMan
} // namespace Orvan
