#pragma once

#include "document/styles/DocumentPrintSettings.h"
#include "framework/views/PrintView.h"

#include <QObject>
#include <QPainter>
#include <QPicture>
#include <QStringList>

namespace PrintTest {

// A print view of a given number of pages, each saying its number, over print settings of
// its own; it records what the print service asked of it.
class PagesView : public QObject, public Orvan::PrintMan::PrintView
{
public:
    explicit PagesView(int count, bool allTitles = false)
        : PrintView(nullptr)
        , m_count(count)
        , m_allTitles(allTitles)
    {
    }
    QList<QPicture> printPages(const QRect &page, bool, QProgressDialog *) override
    {
        calls.append(QStringLiteral("pages"));
        pageRect = page;
        QList<QPicture> pages;
        for (int i = 1; i <= m_count; ++i) {
            QPicture picture;
            QPainter painter(&picture);
            // A pen of its own: the painter's default one prints as a hairline, too faint to see.
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(page.adjusted(0, 0, -1, -1));
            painter.drawText(20, 40, QStringLiteral("Page %1").arg(i));
            painter.end();
            pages.append(picture);
        }
        return pages;
    }
    bool needsPageNumbers() override { return numbered; }
    void updatePageNumbers(const QRect &page) override
    {
        calls.append(QStringLiteral("numbers"));
        numberedFor = page;
    }
    QObject *printSettings() override { return hasSettings ? &settings : nullptr; }
    QString printDocName() override { return QStringLiteral("Pages"); }
    void printMessage(int, const QString &text) override { messages.append(text); }
    bool canPrintWithAllTitles() override { return m_allTitles; }

    Orvan::Document::DocumentPrintSettings settings;
    bool hasSettings = true;
    bool numbered = false;
    QStringList calls;
    QStringList messages;
    QRect pageRect;
    QRect numberedFor;

private:
    int m_count;
    bool m_allTitles;
};

} // namespace PrintTest
