#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Orvan {
namespace UIUtil {

// One button of a message box and the action its click runs: a slot or signal of a
// receiver, in Qt's string form ("1slot()"), with an optional data argument.
class MsgBoxButton
{
public:
    MsgBoxButton(int standardButton = 0, QObject *receiver = nullptr, const char *member = nullptr,
                 const QVariant &data = QVariant(), const QString &busyText = QString())
        : m_standardButton(standardButton)
        , m_receiver(receiver)
        , m_member(member)
        , m_data(data)
        , m_busyText(busyText)
    {
    }

    int standardButton() const { return m_standardButton; }
    // Used when the standard button is 0.
    QString customText() const { return m_customText; }
    void setCustomText(const QString &text) { m_customText = text; }
    QObject *receiver() const { return m_receiver.data(); }
    QByteArray member() const { return m_member; }
    QVariant data() const { return m_data; }
    // Shown in place of the box's text while the action runs.
    QString busyText() const { return m_busyText; }

    bool hasAction() const { return m_receiver && !m_member.isEmpty(); }
    // Two records share one button when both the standard button and the text agree.
    bool sharesButtonWith(const MsgBoxButton &other) const
    {
        return m_standardButton == other.m_standardButton && m_customText == other.m_customText;
    }

private:
    int m_standardButton = 0;
    QString m_customText;
    // A receiver that goes away while its box is open only loses its action.
    QPointer<QObject> m_receiver;
    QByteArray m_member;
    QVariant m_data;
    QString m_busyText;
};

} // namespace UIUtil
} // namespace Orvan
