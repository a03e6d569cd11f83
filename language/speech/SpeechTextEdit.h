#pragma once

#include "framework/views/SpeechTextEditIF.h"

#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextEdit>

namespace Orvan {
namespace SpeechLib {

// A text edit read aloud: the job of one chunk, the edit's text, read sentence by sentence
// with the sentence being read selected, the edit read-only meanwhile. With a selection at the
// start only the selection is read.
class SpeechTextEdit : public SpeechTextEditIF
{
    Q_OBJECT
public:
    SpeechTextEdit(QTextEdit *edit, QObject *parent);
    ~SpeechTextEdit() override;

    // Makes the adapters of every rich-text edit from now on.
    static void registerCreator();

    QTextEdit *edit() const { return m_edit.data(); }

    std::pair<QVariant, SpeechChunk *> nextChunk(const QVariant &position) override;
    QVariant startJob() override;
    void finishJob(bool cancelled) override;

    QVariant beginChunk() override;
    void finishChunk() override;
    std::pair<QVariant, QString> nextTextBlock(const QVariant &position) override;
    void selectTextBlock(const QVariant &position) override;
    void leaveTextBlock(const QVariant &position) override;

private:
    QPointer<QTextEdit> m_edit;
    bool m_selectionMode = false;
    QTextCursor m_savedCursor;
    QTextBoundaryFinder m_finder;
    QString m_text;
    // The selection as it stood when the chunk began.
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_savedReadOnly = false;
};

} // namespace SpeechLib
} // namespace Orvan
