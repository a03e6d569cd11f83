/*
 * Reads an outline line by line into a flat list of ideas, where each idea stores its parent as an
 * index into that list. Parents therefore always come before their children. Links are kept as
 * title pairs and checked once all lines are read; the first error stops the parse with a message.
 */
#include "tools/contentmaker/ContentOutline.h"

#include <QRegularExpression>

bool ContentOutline::fail(int line, const QString &why)
{
    // Always returns false, so parse() can record the message and leave in one statement.
    m_error = QStringLiteral("line %1: %2").arg(line).arg(why);
    return false;
}

int ContentOutline::find(const QString &title) const
{
    for (int i = 0; i < m_ideas.size(); ++i) {
        // Matching is exact and case-sensitive; among ideas with equal titles the first one wins.
        if (m_ideas.at(i).title == title)
            return i;
    }
    return -1;
}

bool ContentOutline::parse(const QString &text)
{
    static const QRegularExpression options(QStringLiteral("\\s*\\{([^}]*)\\}\\s*$"));
    // Holds the index of the latest idea at each depth, along the path down to the idea read last.
    QVector<int> openAtDepth;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString raw = lines.at(n);
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("title:"))) {
            m_documentTitle = line.mid(6).trimmed();
            continue;
        }
        if (line.startsWith(QLatin1String("shape:"))) {
            m_defaultShape = line.mid(6).trimmed();
            continue;
        }
        if (line.startsWith(QLatin1Char(':'))) {
            if (m_ideas.isEmpty())
                return fail(n + 1, QStringLiteral("a body paragraph before any idea"));
            // The paragraph goes to the idea read last, whatever the indentation of this line.
            m_ideas.last().paragraphs.append(line.mid(1).trimmed());
            continue;
        }
        if (line.startsWith(QLatin1String("=>"))) {
            const QStringList ends = line.mid(2).split(QLatin1String("->"));
            if (ends.size() != 2)
                return fail(n + 1, QStringLiteral("a link needs two ends"));
            m_crossLinks.append({ends.at(0).trimmed(), ends.at(1).trimmed()});
            continue;
        }
        // Counted on the raw line because trimming has removed the tabs. Leading spaces add no
        // depth.
        int depth = 0;
        while (depth < raw.size() && raw.at(depth) == QLatin1Char('\t'))
            ++depth;
        if (depth > openAtDepth.size())
            return fail(n + 1, QStringLiteral("indented more than one step below its parent"));
        Idea idea;
        idea.depth = depth;
        idea.parent = depth > 0 ? openAtDepth.at(depth - 1) : -1;
        QString title = line;
        const QRegularExpressionMatch match = options.match(title);
        if (match.hasMatch()) {
            // Cuts the options and the space before them: "Fuel {shape=ellipse}" leaves "Fuel".
            title.truncate(match.capturedStart());
            for (const QString &option : match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString key = option.section(QLatin1Char('='), 0, 0).trimmed();
                // Takes everything after the first equals sign, so a value may contain more of
                // them.
                const QString value = option.section(QLatin1Char('='), 1).trimmed();
                if (key == QLatin1String("fill"))
                    idea.fill = QColor(value);
                else if (key == QLatin1String("shape"))
                    idea.shape = value;
                else if (key == QLatin1String("layout"))
                    idea.layout = value;
                else
                    return fail(n + 1, QStringLiteral("unknown option \"%1\"").arg(key));
                if (key == QLatin1String("fill") && !idea.fill.isValid())
                    return fail(n + 1, QStringLiteral("not a colour: \"%1\"").arg(value));
            }
        }
        idea.title = title.trimmed();
        // Drops deeper and equal entries before adding this idea. With A at depth 0 and B at depth
        // 1 the list is [0, 1]; a second child C takes parent 0, the list shrinks to [0] and
        // becomes [0, 2].
        openAtDepth.resize(depth);
        openAtDepth.append(m_ideas.size());
        m_ideas.append(idea);
    }
    // Checked last so that a link may stand above the ideas it names.
    for (const CrossLink &link : qAsConst(m_crossLinks)) {
        if (find(link.from) < 0 || find(link.to) < 0)
            return fail(0, QStringLiteral("a link names an idea that does not exist: %1 -> %2").arg(link.from, link.to));
    }
    return true;
}
