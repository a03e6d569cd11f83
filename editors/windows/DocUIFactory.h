#pragma once

#include "core/Singleton.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUuid>
#include <QVariant>

class QWidget;

namespace Orvan {
namespace Document {
class IdeaNode;
}
namespace OrvanBase {
class Container;
}
namespace UIUtil {
class ResourceContainer;
}
namespace DocUI {

class DocUISubWindowWidget;
class HyperlinkIdeaEdit;
class HyperlinkIdeaEditSubWindowWidget;
// List views.
class IdeaBibView;
class IdeaBibViewSubWindowWidget;
class IdeaLOIView;
class IdeaLOIViewSubWindowWidget;
class IdeaLOTView;
class IdeaLOTViewSubWindowWidget;
class IdeaTOCView;
class IdeaTOCViewSubWindowWidget;
class IdeaBibRefEditSubWindowWidget;
class IdeaImageEdit;
class IdeaImageEditSubWindowWidget;
class IdeaTableEditSubWindowWidget;
class IdeaTextEditSubWindowWidget;

// Where a floating idea window stood when it closed.
struct SubWindowGeometry
{
    // The window's position minus its document window's.
    QPoint offset;
    QSize size;
    QVariant state;
};

// The one place that makes the idea editors and their floating windows. It remembers, for
// as long as the program runs, each floating window's geometry, title and editor state per
// document window and idea. Nothing is saved: a document window has a new identity every
// time, so a document opened again starts without records.
class DocUIFactory : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    static DocUIFactory *instance();
    ~DocUIFactory() override;

    void shutdown() override;

    // Puts a new, not yet shown window where its record says, relative to where its
    // document window stands now. False when there is no record (or no document window
    // or idea): the caller then applies its own size.
    bool restoreSubWindowGeometry(DocUISubWindowWidget *window);
    // Records the window under its document window and idea, replacing an older record.
    void storeSubWindowGeometry(DocUISubWindowWidget *window);

    // Floating windows of one idea, not yet shown: each stands where its record says, or
    // gets its kind's first size. The caller picks the creator for the idea's kind; parent
    // is the document window and resources the document's resource container.
    static IdeaTextEditSubWindowWidget *createIdeaTextEditSubWindow(OrvanBase::Container *container, QWidget *parent,
                                                                    Document::IdeaNode *idea,
                                                                    UIUtil::ResourceContainer *resources,
                                                                    const QString &title);
    // Hyperlink ideas: the editor embedded under the text view's heading (no title field of
    // its own), and the floating window.
    static HyperlinkIdeaEdit *createHyperlinkIdeaEdit(Document::IdeaNode *idea, OrvanBase::Container *container,
                                                      QWidget *parent);
    static HyperlinkIdeaEditSubWindowWidget *createHyperlinkIdeaEditSubWindow(OrvanBase::Container *container,
                                                                              QWidget *parent, Document::IdeaNode *idea,
                                                                              UIUtil::ResourceContainer *resources,
                                                                              const QString &title);
    static IdeaBibRefEditSubWindowWidget *createIdeaBibRefEditSubWindow(OrvanBase::Container *container,
                                                                        QWidget *parent, Document::IdeaNode *idea,
                                                                        UIUtil::ResourceContainer *resources,
                                                                        const QString &title);
    // List views: the views of the list ideas (references, contents, images, tables), made
    // as children of parent for the text view (without title line, for the text view's
    // layer; references always show layer 0) and as floating windows.
    static IdeaBibView *createIdeaBibView(Document::IdeaNode *idea, QWidget *parent);
    static IdeaTOCView *createIdeaTOCView(Document::IdeaNode *idea, QWidget *parent, int layer);
    static IdeaLOIView *createIdeaLOIView(Document::IdeaNode *idea, QWidget *parent, int layer);
    static IdeaLOTView *createIdeaLOTView(Document::IdeaNode *idea, QWidget *parent, int layer);
    static IdeaBibViewSubWindowWidget *createIdeaBibViewSubWindow(OrvanBase::Container *container, QWidget *parent,
                                                                  Document::IdeaNode *idea,
                                                                  UIUtil::ResourceContainer *resources,
                                                                  const QString &title);
    static IdeaTOCViewSubWindowWidget *createIdeaTOCViewSubWindow(OrvanBase::Container *container, QWidget *parent,
                                                                  Document::IdeaNode *idea,
                                                                  UIUtil::ResourceContainer *resources,
                                                                  const QString &title);
    static IdeaLOIViewSubWindowWidget *createIdeaLOIViewSubWindow(OrvanBase::Container *container, QWidget *parent,
                                                                  Document::IdeaNode *idea,
                                                                  UIUtil::ResourceContainer *resources,
                                                                  const QString &title);
    static IdeaLOTViewSubWindowWidget *createIdeaLOTViewSubWindow(OrvanBase::Container *container, QWidget *parent,
                                                                  Document::IdeaNode *idea,
                                                                  UIUtil::ResourceContainer *resources,
                                                                  const QString &title);
    // Image ideas: the editor embedded in the text view, and the floating window.
    static IdeaImageEdit *createIdeaImageEdit(Document::IdeaNode *idea, QWidget *parent);
    static IdeaImageEditSubWindowWidget *createIdeaImageEditSubWindow(OrvanBase::Container *container,
                                                                      QWidget *parent, Document::IdeaNode *idea,
                                                                      UIUtil::ResourceContainer *resources,
                                                                      const QString &title);

    // A window without a record that wants one gets the text editor's initial size from the
    // options, read now, or its size hint where that is larger.
    static void applyInitialTextEditSize(DocUISubWindowWidget *window);

    // Table ideas: the floating window, which without a record opens at the table
    // editor's first size (or its size hint where larger).
    static IdeaTableEditSubWindowWidget *createIdeaTableEditSubWindow(OrvanBase::Container *container,
                                                                      QWidget *parent, Document::IdeaNode *idea,
                                                                      UIUtil::ResourceContainer *resources,
                                                                      const QString &title);
    static void applyInitialTableEditSize(DocUISubWindowWidget *window);

private:
    using Key = QPair<QUuid, QUuid>;

    DocUIFactory();
    // False when the window lacks a document window or an idea.
    static bool keyOf(const DocUISubWindowWidget *window, Key *key);

    static DocUIFactory *s_instance;
    QMap<Key, SubWindowGeometry> m_geometries;
};

} // namespace DocUI
} // namespace Orvan
