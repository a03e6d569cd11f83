#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <memory>

namespace Ui {
class IdeaProjectItemEditBase;
}

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace DocUI {

// The project data of one idea: its item type, start, end, duration, completion and
// resources. The type, the start, the automatic-start flag, the duration and the completion
// are written through the idea's undoable setters; the duration is given in the unit chosen
// beside it and kept in seconds, and the end is shown as start plus duration. An idea made a
// task or an event without a start starts now. The form follows the idea's changes and is
// read-only while the idea is locked.
class IdeaProjectItemEditWidget : public QWidget
{
    Q_OBJECT
public:
    IdeaProjectItemEditWidget(Orvan::Document::IdeaNode *idea, QWidget *parent);
    ~IdeaProjectItemEditWidget() override;

public slots:
    void regetValues();
    void onProjectItemTypeChanged(const QUuid &id, int type);
    void onProjectItemAutoStartChanged(const QUuid &id, bool autoStart);
    void onProjectItemStartChanged(const QUuid &id, const QDateTime &start);
    void onProjectItemEndChanged(const QUuid &id, const QDateTime &end);
    void onProjectItemDurationChanged(const QUuid &id, int duration);
    void onProjectItemCompletionChanged(const QUuid &id, double completion);
    void onProjectItemResourcesChanged(const QUuid &id);
    void onProjectItemResourceAdded(const QUuid &id, const QUuid &resourceId, double percentage);
    void onProjectItemResourceRemoved(const QUuid &id, const QUuid &resourceId);
    void onProjectItemResourcePercentageChanged(const QUuid &id, const QUuid &resourceId, double percentage);
    void onIdeaTitleChanged(const QString &title);
    void onIdeaIsLockedChanged(const QUuid &id, bool locked);
    void onIdeaAdded(const QUuid &id);
    void onIdeaDeleted(const QUuid &id);
    void onTitleChanged(const QString &title);
    void onTypeComboIndexChanged(int index);
    void onStartDateTimeChanged(const QDateTime &dateTime);
    void onEndDateTimeChanged(const QDateTime &dateTime);
    void onDurationChanged(double duration);

private:
    void showTypePage(int type);
    void followLock();
    // The duration in the chosen unit.
    void showDuration();
    void onDurationUnitChosen(int index);

    std::unique_ptr<Ui::IdeaProjectItemEditBase> m_ui;
    QPointer<Orvan::Document::IdeaNode> m_idea;
    // Set while the controls are filled from the idea, so that filling writes nothing back.
    bool m_refreshing = false;
    // The unit the duration is shown and typed in (a TimeUnit).
    int m_durationUnit = 0;
};

} // namespace DocUI
} // namespace Orvan
