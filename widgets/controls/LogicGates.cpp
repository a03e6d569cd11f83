/*
 * Small signal gates: LogicAND combines two inputs into one output signal, and LogicSPLIT turns a
 * boolean into either on or off. Both stay silent when an input does not change their result.
 */
#include "widgets/controls/LogicGates.h"

namespace Orvan {
namespace UIUtil {

LogicAND::LogicAND(QObject *parent, const char *name, bool input1, bool input2)
    : QObject(parent)
    , m_input1(input1)
    , m_input2(input2)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

// The constructor emits nothing, so this is how receivers connected later get the starting value.
void LogicAND::sendOutput()
{
    emit output(value());
}

void LogicAND::input1(bool v)
{
    // Taken before the input is stored; afterwards the old result could not be compared.
    const bool before = value();
    m_input1 = v;
    if (value() != before)
        emit output(value());
}

void LogicAND::input2(bool v)
{
    const bool before = value();
    m_input2 = v;
    if (value() != before)
        emit output(value());
}

LogicSPLIT::LogicSPLIT(QObject *parent, const char *name, bool state)
    : QObject(parent)
    , m_state(state)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void LogicSPLIT::input(bool v)
{
    if (v == m_state)
        return;
    m_state = v;
    sendOutput();
}

void LogicSPLIT::sendOutput()
{
    if (m_state)
        emit on();
    else
        emit off();
}

} // namespace UIUtil
} // namespace Orvan
