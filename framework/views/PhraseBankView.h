#pragma once

#include <QPointer>
#include <QString>

class QObject;
class QWidget;

namespace Orvan {
namespace PhraseBankMan {

// Mix-in of the editors that take phrases from the phrase bank.
class PhraseBankView
{
public:
    explicit PhraseBankView(QObject *container);
    virtual ~PhraseBankView();

    virtual bool canInsertPhrase() const = 0;
    // Answers whether the phrase was taken.
    virtual bool insertPhrase(const QString &phrase, const QString &phrasePath) = 0;
    virtual void setPhrasePath(const QString &path) = 0;
    virtual QString phrasePath() const = 0;

    // Reaches the window's phrase-bank manager while the container lives; otherwise nothing.
    void watchFocus(QObject *view, QWidget *widget, bool childFlag);

private:
    QPointer<QObject> m_container;
};

} // namespace PhraseBankMan
} // namespace Orvan
