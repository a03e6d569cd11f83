#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <memory>

class QAction;

namespace Orvan {
namespace RibbonKit {

class RibbonButton;
class RibbonControl;
class RibbonGroup;

// How a control shows in one size stage of its group: image size, label, and for galleries the
// number of items in a row. A control keeps one definition per stage; changing one re-lays the
// control out when its group is at that stage.
class RibbonControlSizeDefinition
{
public:
    // The group's size stages, from the full group to the group folded into one button.
    enum GroupSize { GroupLarge = 0, GroupMedium = 1, GroupSmall = 2, GroupPopup = 3 };
    enum ControlImageSize { ImageNone = 0, ImageLarge = 1, ImageSmall = 2 };
    static constexpr int StageCount = 4;

    ControlImageSize imageSize() const { return m_imageSize; }
    void setImageSize(ControlImageSize size);

    bool isLabelVisible() const { return m_labelVisible; }
    void setLabelVisible(bool visible);

    // Items shown in a row, for galleries; 0 lets the control decide.
    int minimumItemCount() const { return m_minimumItemCount; }
    void setMinimumItemCount(int count);
    int maximumItemCount() const { return m_maximumItemCount; }
    void setMaximumItemCount(int count);

    RibbonControlSizeDefinition(const RibbonControlSizeDefinition &) = delete;
    RibbonControlSizeDefinition &operator=(const RibbonControlSizeDefinition &) = delete;

private:
    friend class RibbonControl;
    RibbonControlSizeDefinition(RibbonControl *control, GroupSize stage);
    void changed();

    RibbonControl *m_control;
    GroupSize m_stage;
    ControlImageSize m_imageSize = ImageSmall;
    bool m_labelVisible = true;
    int m_minimumItemCount = 0;
    int m_maximumItemCount = 0;
};

// One item of a ribbon group: a button, a widget, a row of tool buttons or a gallery. The
// group places its controls in three rows: a control spans one to three of them.
class RibbonControl : public QWidget
{
    Q_OBJECT
public:
    using GroupSize = RibbonControlSizeDefinition::GroupSize;

    explicit RibbonControl(RibbonGroup *parentGroup = nullptr);
    ~RibbonControl() override;

    // The group the control sits in, or was made for; null when neither.
    RibbonGroup *parentGroup() const;
    void setParentGroup(RibbonGroup *group);

    RibbonControlSizeDefinition *sizeDefinition(GroupSize stage) const;

    // The stage the control is shown in; its group sets it.
    GroupSize currentSize() const { return m_currentSize; }
    void setCurrentSize(GroupSize stage);

    // The action the control shows, when it shows one.
    virtual QAction *defaultAction() const;
    // Whether the control shows the action, alone or among others.
    virtual bool showsAction(QAction *action) const;

    // Rows of the group's three that the control takes, and its size, in a stage.
    virtual int stageRowSpan(GroupSize stage) const;
    virtual QSize stageSizeHint(GroupSize stage) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Shows the current stage's definition and places the children in the control's rectangle.
    virtual void updateLayout();
    // The control follows a child's explicit show and hide (an action made invisible hides its
    // button, so the group closes the gap).
    void followVisibility(QWidget *content);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class RibbonControlSizeDefinition;
    void definitionChanged(GroupSize stage);

    std::array<std::unique_ptr<RibbonControlSizeDefinition>, RibbonControlSizeDefinition::StageCount> m_sizes;
    GroupSize m_currentSize = RibbonControlSizeDefinition::GroupLarge;
    QPointer<QWidget> m_followed;
    QPointer<RibbonGroup> m_group;
    bool m_inLayout = false;
};

// A control showing one action as a ribbon button.
class RibbonButtonControl : public RibbonControl
{
    Q_OBJECT
public:
    explicit RibbonButtonControl(RibbonGroup *parentGroup = nullptr);

    // Sets the size definitions of every stage to those of a style: text under the icon is a
    // large button that gets small in the medium and small stages; text beside the icon stays
    // small; icon only has no label.
    void setToolButtonStyle(Qt::ToolButtonStyle style);

    void setDefaultAction(QAction *action);
    QAction *defaultAction() const override;
    bool showsAction(QAction *action) const override;

    QToolButton *toolButton() const;

    int stageRowSpan(GroupSize stage) const override;
    QSize stageSizeHint(GroupSize stage) const override;

protected:
    void updateLayout() override;

private:
    RibbonButton *m_button;
};

// A control showing a widget of its caller (a combo box, a spin box): one row high unless the
// widget is taller.
class RibbonWidgetControl : public RibbonControl
{
    Q_OBJECT
public:
    explicit RibbonWidgetControl(RibbonGroup *parentGroup = nullptr);

    // Takes the widget in as a child; it stays the caller's widget to fill and connect.
    void setContentWidget(QWidget *widget);
    QWidget *contentWidget() const { return m_widget; }

    int stageRowSpan(GroupSize stage) const override;
    QSize stageSizeHint(GroupSize stage) const override;

protected:
    void updateLayout() override;
    void childEvent(QChildEvent *event) override;

private:
    QPointer<QWidget> m_widget;
};

} // namespace RibbonKit
} // namespace Orvan
