#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "framework/views/DocViewFrameCreator.h"

#include <QPointer>
#include <QString>

namespace Orvan {
namespace TView {

// The text view's manager of one window: it makes the window's text view frames (editable
// with the full feature set) and follows the text view that has focus.
class TextViewManager : public OrvanBase::Manager,
                        public DocLib::DocGuard,
                        public DocWindowMan::DocViewFrameCreator
{
    Q_OBJECT
public:
    static constexpr int ManagerCode = 16;

    explicit TextViewManager(QObject *container);
    ~TextViewManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;

    DocWindowMan::DocViewFrame *createDocViewFrame(QWidget *parent, const char *name, Qt::WindowFlags flags,
                                                   QObject *container, DocLib::Doc *document) override;

    // The focused text view, null when none has focus.
    QObject *currentTextView() const { return m_textView.data(); }

public slots:
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    QPointer<QObject> m_textView;
};

} // namespace TView
} // namespace Orvan
