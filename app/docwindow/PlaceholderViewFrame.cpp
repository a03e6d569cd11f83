/*
 * Builds a pane that shows nothing but a centred, greyed caption where a real view would stand.
 * The creator picks the caption from the requested view name and hands it to the frame, which
 * displays it and later returns it as its view name. The editing calls do nothing here.
 */
#include "app/docwindow/PlaceholderViewFrame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Orvan {
namespace DocWindowMan {

PlaceholderViewFrame::PlaceholderViewFrame(QWidget *parent, const char *name, Qt::WindowFlags flags,
                                           QObject *container, const QString &label)
    : DocViewFrame(parent, name, flags, container, true)
    , m_label(label)
{
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(label, this);
    text->setAlignment(Qt::AlignCenter);
    text->setEnabled(false);
    layout->addWidget(text);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void PlaceholderViewFrame::commitPendingEdits()
{
}

void PlaceholderViewFrame::setReadOnly(bool)
{
}

bool PlaceholderViewFrame::isEditBlocked() const
{
    return false;
}

QAbstractScrollArea *PlaceholderViewFrame::scrollArea() const
{
    // The caption sits in a plain layout, so callers must be ready for null.
    return nullptr;
}

QString PlaceholderViewFrame::viewName() const
{
    return m_label;
}

QPixmap PlaceholderViewFrame::viewPixmap() const
{
    // QWidget::grab() is not const, hence the cast in this const override.
    return const_cast<PlaceholderViewFrame *>(this)->grab();
}

void PlaceholderViewFrame::setLogicalDpiScale(double factor)
{
    m_scale = factor;
}

DocViewFrame *PlaceholderViewFrameCreator::createDocViewFrame(QWidget *parent, const char *name,
                                                              Qt::WindowFlags flags, QObject *container,
                                                              DocLib::Doc *)
{
    // qstrcmp accepts a null name, so null, like a name other than "tview", gets the map caption.
    const QString label = qstrcmp(name, "tview") == 0 ? PlaceholderViewFrame::tr("Text view")
                                                      : PlaceholderViewFrame::tr("Map view");
    return new PlaceholderViewFrame(parent, name, flags, container, label);
}

} // namespace DocWindowMan
} // namespace Orvan
