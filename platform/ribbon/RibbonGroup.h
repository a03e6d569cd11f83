#pragma once

#include "platform/ribbon/RibbonControl.h"
#include "platform/ribbon/RibbonLayoutWidget.h"

#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QVector>
#include <QWidget>

class QAction;
class QIcon;
class QMenu;
class QPainter;

namespace Orvan {
namespace RibbonKit {

class RibbonButton;
class RibbonPage;
class RibbonPopupFrame;

// A captioned group of controls on a ribbon page. Controls fill three rows, column by column:
// large buttons and galleries take a column of their own, small buttons and widgets stack three
// to a column. The caption sits under the controls, with the dialog-launcher button at its right
// when the group has one. In the pop-up stage the group folds into one button with its title,
// which drops the controls down in a pop-up.
class RibbonGroup : public RibbonLayoutWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(Qt::TextElideMode titleElideMode READ titleElideMode WRITE setTitleElideMode)
    Q_PROPERTY(bool optionButtonVisible READ isOptionButtonVisible WRITE setOptionButtonVisible)
public:
    using GroupSize = RibbonControlSizeDefinition::GroupSize;

    explicit RibbonGroup(RibbonPage *page, const QString &title);
    ~RibbonGroup() override;

    RibbonPage *page() const;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // How the caption is shortened when it is wider than the controls; Qt::ElideNone widens the
    // group to the caption instead.
    Qt::TextElideMode titleElideMode() const { return m_titleElideMode; }
    void setTitleElideMode(Qt::TextElideMode mode);

    // The dialog launcher in the caption's corner.
    bool isOptionButtonVisible() const;
    void setOptionButtonVisible(bool visible = true);
    QAction *optionButtonAction() const;
    void setOptionButtonAction(QAction *action);

    // Adds a button for the action: text under the icon gives a large button, text beside the
    // icon a small one. A menu given here drops down from the button; the popup mode decides
    // whether the button is split (MenuButtonPopup) or only opens the menu (InstantPopup).
    // Returns the action.
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    // A new action of the group, shown as addAction shows an action.
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style,
                       QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    // A button that only drops down a new menu, which the caller fills; the button's action is
    // the menu's menuAction().
    QMenu *addMenu(const QIcon &icon, const QString &text,
                   Qt::ToolButtonStyle style = Qt::ToolButtonFollowStyle);
    // Puts the widget into the group in a control of its own; the widget moves into the group.
    RibbonControl *addWidget(QWidget *widget);
    // Takes the control in (it becomes a child of the group's content) and shows it.
    void addControl(RibbonControl *control);
    void removeControl(RibbonControl *control);

    int controlCount() const;
    RibbonControl *controlByIndex(int index) const;
    // The first control of this group that shows the action; null when none does.
    RibbonControl *controlByAction(QAction *action) const;

    // The size stage the group is shown in; the page sets it when it runs out of room.
    GroupSize currentSize() const { return m_currentSize; }
    void setCurrentSize(GroupSize stage);
    // The group's size in a stage, without changing to it.
    QSize stageSizeHint(GroupSize stage) const;
    // In the small stage the first columns may keep the names their buttons show in the
    // medium stage, as far as the page has room for them; the page sets how many.
    int namedColumns() const { return m_namedColumns; }
    void setNamedColumns(int columns);
    // The group's size in the small stage with so many columns named.
    QSize smallSizeHint(int namedColumns) const;
    // Columns of the small stage, named or not.
    int smallColumnCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Folded (pop-up stage): drops the controls down under the group's button.
    void showPopup();
    bool isFolded() const { return m_currentSize == RibbonControlSizeDefinition::GroupPopup; }

protected:
    void relayout() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Content;
    friend class Content;
    struct Placement
    {
        RibbonControl *control;
        QRect rect;
        // The stage whose look the control takes: the medium one in a named column.
        GroupSize look;
    };
    // Places the visible controls for a stage, the first columns of the small stage named;
    // returns the size they and the caption take.
    QSize arrange(GroupSize stage, int namedColumns, QVector<Placement> *placements, int *columnCount = nullptr) const;
    void placeContent(GroupSize stage);
    void paintCaption(QPainter *painter, const QRect &contentRect) const;
    QSize foldedSize() const;
    void popupHidden();
    int captionWidth() const;
    QRect captionRect(const QRect &contentRect) const;

    QString m_title;
    Qt::TextElideMode m_titleElideMode = Qt::ElideRight;
    QList<QPointer<RibbonControl>> m_controls;
    Content *m_content;
    QToolButton *m_launcher;
    RibbonButton *m_foldButton;
    RibbonPopupFrame *m_popup;
    GroupSize m_currentSize = RibbonControlSizeDefinition::GroupLarge;
    int m_namedColumns = 0;
    bool m_inLayout = false;
};

} // namespace RibbonKit
} // namespace Orvan
