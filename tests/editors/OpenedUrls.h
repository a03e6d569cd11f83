#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace EditorTest {

// Takes the web addresses the desktop would have opened, and answers the program's question
// before opening anything else with no, noting what was asked about.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
    QList<QUrl> asked;

    // askedAsOpened: what the program asks about is noted among the opened addresses.
    void catchOpening(bool askedAsOpened);
    void release();

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace EditorTest
