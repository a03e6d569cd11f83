#pragma once

#include "language/phrasebank/PhraseBankTreeItem.h"
#include "language/phrasebank/PhraseBankTreeModel.h"

#include <QItemSelection>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

class QBoxLayout;

namespace Orvan {
namespace PhraseBankMan {

class PhraseBankPhraseView;


// The content of the phrase-bank dock panel: a row of buttons (a column when docked left or
// right) beside the phrase tree. Copy puts the selected entry's title on the clipboard; the
// zoom buttons change the tree's font in steps of 2 pixels; the information button shows or
// hides comments, information, markers and links.
class PhraseBankViewWidget : public QWidget
{
    Q_OBJECT
public:
    PhraseBankViewWidget(QWidget *parent, Qt::DockWidgetArea area, PhraseBankTreeModel *model, QObject *manager);
    ~PhraseBankViewWidget() override;

    void setVisible(bool visible) override;

    PhraseBankPhraseView *phraseView() const { return m_view; }
    QToolButton *copyButton() const { return m_copy; }
    QToolButton *zoomInButton() const { return m_zoomIn; }
    QToolButton *zoomOutButton() const { return m_zoomOut; }
    QToolButton *settingsButton() const { return m_settings; }
    QToolButton *informationButton() const { return m_information; }
    QBoxLayout *buttonLayout() const { return m_buttonLayout; }
    QBoxLayout *mainLayout() const { return m_mainLayout; }

signals:
    void settingsClicked();
    void findToggled(bool on);
    void stopFindClicked();
    void findClicked();
    void stopRefreshClicked();
    void pathChanged(const QString &path);
    void visibilityChanged(bool visible);
    void titleChanged(const QString &title);
    void cancelHasBeenClicked();
    void insertHasBeenPressed(const QString &text, const QString &path);

public slots:
    void init(Qt::DockWidgetArea area);
    void clear() {}
    void setTranslate(bool on);
    void setLanguage(const QString &language);
    void handleCancelClicked();
    void handleCopyClicked();
    void find(bool on) { Q_UNUSED(on) }
    void handleZoomInClicked();
    void handleZoomOutClicked();
    void handleSettingsClicked();
    void setBusyFinding(bool busy) { Q_UNUSED(busy) }
    void handleSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    QToolButton *makeButton(const char *icon, const char *toolTip, const char *whatsThis);
    void createButtons();

    PhraseBankPhraseView *m_view;
    QPointer<QToolButton> m_copy;
    QPointer<QToolButton> m_zoomIn;
    QPointer<QToolButton> m_zoomOut;
    QPointer<QToolButton> m_settings;
    QPointer<QToolButton> m_information;
    QBoxLayout *m_mainLayout = nullptr;
    QBoxLayout *m_buttonLayout = nullptr;
    QPointer<PhraseBankTreeModel> m_model;
    QPointer<QObject> m_manager;
};

} // namespace PhraseBankMan
} // namespace Orvan
