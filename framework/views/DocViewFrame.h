#pragma once

#include "framework/views/PresentationView.h"

#include <QFrame>
#include <QImage>
#include <QPicture>
#include <QPixmap>
#include <QSize>
#include <QPointer>
#include <QString>
#include <QUuid>

class QAbstractScrollArea;
class QMenu;

namespace Orvan {
namespace DocWindowMan {

// The common base of the document views of a window. It tracks whether it is the active
// view (shown by a sunken border when framed) and announces activation; the views supply
// the picture of their content, their edit block and their name, and what they do when the
// presenter drives them.
class DocViewFrame : public QFrame, public PresentationMan::PresentationView
{
    Q_OBJECT
public:
    DocViewFrame(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container, bool framed);
    ~DocViewFrame() override;

    // Sends the frame's log messages to the container's log receiver.
    virtual void connectLogMessages();
    virtual void postStartup();
    virtual void disconnectDocument();
    virtual bool isActive() const;
    virtual void setActive(bool active);
    virtual QImage image() const;
    // image() scaled to fit the size, keeping its proportions; a view may draw it at that
    // size at once.
    virtual QImage imageFitting(const QSize &size) const;
    virtual bool hasImage() const;
    // exportMode: the picture is recorded for an export, not for the screen or the clipboard.
    virtual QPicture picture(bool exportMode) const;
    virtual bool hasPicture() const;
    // The clickable areas a web export lays over image(), as an HTML map element; empty
    // for a view without them.
    virtual QString imageMap() const;
    virtual QString selectedText() const;
    virtual bool hasSelectedText() const;
    // Ends in-place editing so that the document holds what was typed.
    virtual void commitPendingEdits() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual bool isEditBlocked() const = 0;
    // Null for a view without one.
    virtual QAbstractScrollArea *scrollArea() const = 0;
    virtual QString viewName() const = 0;
    virtual QPixmap viewPixmap() const = 0;
    // The screen's scale; kept apart from the camera's zoom factor so that a change of
    // screen never zooms the view.
    virtual void setLogicalDpiScale(double factor) = 0;

    void emitLogMessage(int level, const QString &text);
    // Lets the document-window manager add its entries for this frame.
    void addToContextMenu(QMenu *menu, bool readOnly);
    // Lets the document window that shows this frame append its own entries; nothing when
    // the frame has no such window.
    void addWindowMenuEntries(QMenu *menu);

    QObject *container() const { return m_container.data(); }
    bool isFramed() const { return m_framed; }
    QUuid id() const { return m_id; }

signals:
    void logMessage(int level, const QString &text);
    void hasNewDocument();
    void stateChanged();
    void activated(QObject *frame);
    void deactivated(QObject *frame);

public slots:
    virtual void refresh(bool force);
    virtual void reload();
    // Puts image() on the clipboard.
    virtual void copyImageToClipboard();
    virtual void reset();
    virtual void onDocViewFrameActivated();
    virtual void onDocViewFrameDeactivated();

private:
    QPointer<QObject> m_container;
    bool m_active = false;
    bool m_framed = false;
    QUuid m_id;
};

} // namespace DocWindowMan
} // namespace Orvan
