#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

// The text form the shipped templates and examples are written in: one idea per line, its
// depth given by leading tabs, options in trailing braces ("{fill=#f5c842; shape=ellipse;
// layout=topdown}"); lines starting with ":" add a paragraph to the body of the idea above;
// "=> A -> B" links two ideas by title; "#" lines are comments, "title:" names the document and
// "shape:" gives the shape of every idea without one of its own.
class ContentOutline
{
public:
    struct Idea {
        int depth = 0;
        int parent = -1;
        QString title;
        QStringList paragraphs;
        QColor fill;
        QString shape;
        QString layout;
    };
    struct CrossLink {
        QString from;
        QString to;
    };

    bool parse(const QString &text);
    QString error() const { return m_error; }

    QString documentTitle() const { return m_documentTitle; }
    QString defaultShape() const { return m_defaultShape; }
    const QVector<Idea> &ideas() const { return m_ideas; }
    const QVector<CrossLink> &crossLinks() const { return m_crossLinks; }
    // The idea of that title, or -1.
    int find(const QString &title) const;

private:
    bool fail(int line, const QString &why);

    QString m_documentTitle;
    QString m_defaultShape;
    QVector<Idea> m_ideas;
    QVector<CrossLink> m_crossLinks;
    QString m_error;
};
