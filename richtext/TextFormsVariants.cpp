// Whole values as streamed bytes in number text, and the names of their types.
#include "richtext/TextForms.h"

#include "richtext/RichTextLogging.h"

#include <QDataStream>
#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QStringList>

#include <climits>
#include <new>

namespace Orvan {
namespace UIUtil {

namespace {

struct VariantTypeNames
{
    QHash<QString, int> idOfName;
    QHash<int, QString> nameOfId;

    VariantTypeNames()
    {
        for (int id = 1; id < 128; ++id) {
            const char *platformName = QMetaType::typeName(id);
            if (!platformName)
                continue;
            QString name = QString::fromLatin1(platformName);
            if (name.isEmpty())
                continue;
            name[0] = name.at(0).toUpper();
            enter(name, id);
            if (name.startsWith(QLatin1Char('Q')) && name.length() > 1) {
                name.remove(0, 1);
                name[0] = name.at(0).toUpper();
                enter(name, id);
            }
        }
    }

    void enter(const QString &name, int id)
    {
        idOfName.insert(name, id);
        nameOfId.insert(id, name);
    }
};

const VariantTypeNames &typeNames()
{
    static const VariantTypeNames names;
    return names;
}

// Lists and maps inside one another deeper than this are no value the program writes.
constexpr int MaxVariantDepth = 32;

// The types stored values are written as. A document or profile could name any registered
// type instead, and some of those need a display to exist (cursors, pixmaps) or allocate
// whatever their bytes declare, so nothing else is ever built from stored bytes.
bool isPlainValueType(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QUrl:
    case QMetaType::QUuid:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QColor:
        return true;
    default:
        return false;
    }
}

QString typeDescription(quint32 type)
{
    const char *name = type <= quint32(INT_MAX) ? QMetaType::typeName(int(type)) : nullptr;
    return name ? QString::fromLatin1(name) : QStringLiteral("number %1").arg(type);
}

// Reads one streamed value of the plain types, lists and maps of them included, without
// letting the bytes choose any other type or reserve room they do not hold.
class PlainVariantReader
{
public:
    explicit PlainVariantReader(QDataStream &stream)
        : m_stream(stream)
    {
    }

    QString error() const { return m_error; }

    bool read(QVariant &value, int depth)
    {
        if (depth > MaxVariantDepth)
            return fail(QStringLiteral("Stored value is nested too deeply"));
        quint32 type = 0;
        qint8 isNull = 0;
        m_stream >> type >> isNull;
        if (!streamOk())
            return false;
        switch (type) {
        case QMetaType::UnknownType:
            value = QVariant();
            return true;
        case QMetaType::QStringList:
            return readStringList(value);
        case QMetaType::QVariantList:
            return readList(value, depth);
        case QMetaType::QVariantMap:
            return readMap(value, depth);
        case QMetaType::QDateTime:
            return readDateTime(value);
        default:
            break;
        }
        if (type == QMetaType::User) {
            // A type named in the bytes: the name is read only to say what was refused.
            QByteArray name;
            m_stream >> name;
            if (!streamOk())
                return false;
            return fail(QStringLiteral("Stored value of type %1 refused: only plain values are read")
                            .arg(QString::fromLatin1(name.left(100))));
        }
        if (!isPlainValueType(int(type)))
            return fail(QStringLiteral("Stored value of type %1 refused: only plain values are read")
                            .arg(typeDescription(type)));
        QVariant read(int(type), nullptr);
        if (!QMetaType::load(m_stream, int(type), read.data()))
            return fail(QStringLiteral("Stored value of type %1 cannot be read").arg(typeDescription(type)));
        if (!streamOk())
            return false;
        value = read;
        return true;
    }

private:
    bool fail(const QString &error)
    {
        m_error = error;
        return false;
    }

    bool streamOk()
    {
        if (m_stream.status() == QDataStream::Ok)
            return true;
        return fail(QStringLiteral("Stored value declares more data than it holds"));
    }

    // The counts come from the bytes: items are read one by one, so a count larger than the
    // bytes hold ends at the first missing item instead of reserving room for it.
    bool readCount(quint32 &count)
    {
        m_stream >> count;
        return streamOk();
    }

    bool readStringList(QVariant &value)
    {
        quint32 count = 0;
        if (!readCount(count))
            return false;
        QStringList list;
        for (quint32 i = 0; i < count; ++i) {
            QString item;
            m_stream >> item;
            if (!streamOk())
                return false;
            list.append(item);
        }
        value = list;
        return true;
    }

    bool readList(QVariant &value, int depth)
    {
        quint32 count = 0;
        if (!readCount(count))
            return false;
        QVariantList list;
        for (quint32 i = 0; i < count; ++i) {
            QVariant item;
            if (!read(item, depth + 1))
                return false;
            list.append(item);
        }
        value = list;
        return true;
    }

    bool readMap(QVariant &value, int depth)
    {
        quint32 count = 0;
        if (!readCount(count))
            return false;
        QVariantMap map;
        for (quint32 i = 0; i < count; ++i) {
            QString key;
            m_stream >> key;
            if (!streamOk())
                return false;
            QVariant item;
            if (!read(item, depth + 1))
                return false;
            map.insert(key, item);
        }
        value = map;
        return true;
    }

    // A date and time as Qt streams it. One in a named time zone is refused: its name would
    // be looked up as a file.
    bool readDateTime(QVariant &value)
    {
        QDate date;
        QTime time;
        qint8 spec = 0;
        m_stream >> date >> time >> spec;
        if (!streamOk())
            return false;
        switch (spec) {
        case Qt::LocalTime:
        case Qt::UTC:
            value = QDateTime(date, time, Qt::TimeSpec(spec));
            return true;
        case Qt::OffsetFromUTC: {
            qint32 offset = 0;
            m_stream >> offset;
            if (!streamOk())
                return false;
            value = QDateTime(date, time, Qt::OffsetFromUTC, offset);
            return true;
        }
        default:
            return fail(QStringLiteral("Stored date and time in a named time zone refused"));
        }
    }

    QDataStream &m_stream;
    QString m_error;
};

} // namespace

QString variantToString(const QVariant &value)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
    }
    return byteArrayToNumberText(bytes);
}

QVariant variantFromString(const QString &text, QString *error)
{
    const QByteArray bytes = byteArrayFromNumberText(text);
    QDataStream stream(bytes);
    PlainVariantReader reader(stream);
    QVariant value;
    bool ok = false;
    try {
        ok = reader.read(value, 0);
    } catch (const std::bad_alloc &) {
        ok = false;
    }
    if (ok) {
        if (error)
            error->clear();
        return value;
    }
    const QString reason = reader.error().isEmpty()
                               ? QStringLiteral("Stored value declares more data than it holds")
                               : reader.error();
    qCWarning(lcRichText, "%s; ignored", qUtf8Printable(reason));
    if (error)
        *error = reason;
    return QVariant();
}

QString variantTypeToName(int typeId)
{
    return typeNames().nameOfId.value(typeId);
}

int variantTypeFromName(const QString &name)
{
    return typeNames().idOfName.value(name, 0);
}

} // namespace UIUtil
} // namespace Orvan
