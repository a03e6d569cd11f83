#pragma once

#include "framework/dialogs/MsgBoxButton.h"

#include <QObject>
#include <QVariant>

namespace Orvan {
namespace UIUtil {

// Made for one click: carries the record's data to the receiver's member.
class ButtonActionObject : public QObject
{
    Q_OBJECT
public:
    explicit ButtonActionObject(const MsgBoxButton &record, QObject *parent = nullptr);

    // Emits the signal that matches the record: with the data when it is valid.
    void trigger();

signals:
    void buttonTriggered();
    void buttonTriggered(const QVariant &data);

private:
    QVariant m_data;
};

} // namespace UIUtil
} // namespace Orvan
