#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>

// One parameter of a signed request: a name and a value, both raw (not yet percent-encoded).
struct O0RequestParameter
{
    O0RequestParameter() = default;
    O0RequestParameter(const QByteArray &n, const QByteArray &v)
        : name(n)
        , value(v)
    {
    }

    QByteArray name;
    QByteArray value;

    // By name, then by value, byte by byte (unsigned), a shorter prefix first.
    bool operator<(const O0RequestParameter &other) const;
    bool operator==(const O0RequestParameter &other) const { return name == other.name && value == other.value; }
};

Q_DECLARE_METATYPE(O0RequestParameter)
Q_DECLARE_METATYPE(QList<O0RequestParameter>)
