#include "framework/dialogs/ButtonActionObject.h"

namespace Orvan {
namespace UIUtil {

ButtonActionObject::ButtonActionObject(const MsgBoxButton &record, QObject *parent)
    : QObject(parent)
    , m_data(record.data())
{
    if (!record.hasAction())
        return;
    // Callers name their member as a SLOT()/SIGNAL() text, so only the string form fits.
    const QByteArray member = record.member();
    if (m_data.isValid())
        connect(this, SIGNAL(buttonTriggered(QVariant)), record.receiver(), member.constData(),
                Qt::UniqueConnection);
    else
        connect(this, SIGNAL(buttonTriggered()), record.receiver(), member.constData(),
                Qt::UniqueConnection);
}

void ButtonActionObject::trigger()
{
    if (m_data.isValid())
        emit buttonTriggered(m_data);
    else
        emit buttonTriggered();
}

} // namespace UIUtil
} // namespace Orvan
