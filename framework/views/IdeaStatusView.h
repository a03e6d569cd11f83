#pragma once

#include <QPointer>

class QObject;
class QWidget;

namespace Orvan {
namespace IdeaStatusMan {

// Mix-in of the views whose selected ideas carry a status mark.
class IdeaStatusView
{
public:
    explicit IdeaStatusView(QObject *container);
    virtual ~IdeaStatusView();

    // The status all selected ideas share; -1 when none is selected or they differ.
    virtual int currentStatus() const { return -1; }
    // Something is selected.
    virtual bool canSetStatus() const { return false; }
    virtual void setStatus(int) {}
    // The document's idea-map style, used to draw the status entries; null by default.
    virtual QObject *ideaMapStyle() const { return nullptr; }

    // Reaches the window's idea-status manager while the container lives; otherwise nothing.
    void watchFocus(QObject *view, QWidget *widget, bool childFlag);

private:
    QPointer<QObject> m_container;
};

} // namespace IdeaStatusMan
} // namespace Orvan
