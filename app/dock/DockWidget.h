#pragma once

#include <QDockWidget>
#include <QString>

namespace Orvan {
namespace DockWidgetMan {

class DockWidgetManager;

// One panel of a document window, known by its key.
class DockWidget : public QDockWidget
{
    Q_OBJECT
public:
    DockWidget(DockWidgetManager *manager, int key, const QString &title, QWidget *parent);
    ~DockWidget() override;

    int key() const { return m_key; }
    QString title() const { return m_title; }

    void saveState();
    void restoreState();

protected:
    // The presentation control ends a presentation through its own buttons only.
    void closeEvent(QCloseEvent *event) override;

private:
    DockWidgetManager *m_manager;
    int m_key;
    QString m_title;
};

} // namespace DockWidgetMan
} // namespace Orvan
