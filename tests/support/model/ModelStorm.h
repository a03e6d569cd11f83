#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
class LinkNode;
} // namespace Document
namespace MMView {
class Canvas;
class MindmapViewImpl;
} // namespace MMView
} // namespace Orvan

namespace TestSupport {

// Random editing of a map as a person does it: the map's commands on a random selection, the
// canvas's creation, linking and dragging, the clipboard, layers, and undo and redo as the
// program's undo command runs them. Each step is one command; its choices come from the given
// source, a seeded generator in tests and the input's bytes in a fuzzer.
class ModelStorm
{
public:
    // A number below the bound (which is at least 1).
    using Choose = std::function<quint32(quint32 bound)>;

    ModelStorm(Orvan::MMView::MindmapViewImpl *frame, Choose choose);

    // One command; what it did, for a failure message.
    QString step();
    // A whole session: up to that many steps (fewer when goOn says stop), the model's
    // promises checked after each (its saved form every readBackEvery steps and at the end),
    // then everything undone, which must give back the document of the start, and redone,
    // which must give back the one of the end. The first failure with the steps before it;
    // empty when all held.
    QString session(int steps, const std::function<bool()> &goOn, int readBackEvery, int checks = AllChecks);
    // What a session checks beyond the model's promises after every step and the undo of
    // everything back to the start.
    enum Check {
        // Redoing everything gives back the saved document of the end.
        RedoGivesTheEnd = 0x1,
        AllChecks = 0x1
    };
    // Whether steps change subtree layouts (they do unless told).
    void setRelayouts(bool on) { m_relayouts = on; }
    // Whether steps also make images and tables and change their captions and sets (they do
    // not unless told, so that the sessions of a seed stay what they were).
    void setFigures(bool on) { m_figures = on; }
    // The program's undo and redo: the stack marked busy, the step, then the structure
    // repaired around what it changed. False when there was nothing to undo or redo.
    bool undo();
    bool redo();

    Orvan::Document::DocumentObj *document() const;
    QString log() const { return m_log.join(QLatin1Char('\n')); }

private:
    QString newIdea();
    QString newChild();
    QString link();
    QString changeReference(bool toReference);
    QString deleteIdeas();
    QString deleteLink();
    QString move();
    QString makeCentral();
    QString changeLayout();
    QString fold(bool collapse);
    QString hide();
    QString showAll();
    QString convert();
    QString cut();
    QString copy();
    QString paste();
    QString addLayer();
    QString switchLayer();
    QString newFigure();
    QString caption();
    QString figureSet();
    QString figureAmongSiblings();

    QVector<Orvan::Document::IdeaNode *> ideas() const;
    QVector<Orvan::Document::LinkNode *> links() const;
    Orvan::Document::IdeaNode *anyIdea();
    // The images and tables in view, or those of them that hang below another idea.
    QVector<Orvan::Document::IdeaNode *> figures(bool belowAnother) const;
    // One of the images and tables in view; null when there is none.
    Orvan::Document::IdeaNode *anyFigure();
    // Clears the selection and selects up to that many ideas; the ones selected.
    QVector<Orvan::Document::IdeaNode *> selectIdeas(int most);
    Orvan::Document::LinkNode *selectLink();
    QString words();
    int layer() const;
    Orvan::MMView::Canvas *canvas() const;

    // The failure with the steps that led to it.
    QString failed(const QString &what) const;

    Orvan::MMView::MindmapViewImpl *m_frame;
    Choose m_choose;
    int m_made = 0;
    bool m_relayouts = true;
    bool m_figures = false;
    QStringList m_done;
    QStringList m_log;
};

// A fuzzer's bytes as the storm's choices: one byte for a choice among at most 256, two for
// a larger one. Once they run out every choice is 0.
class StormBytes
{
public:
    explicit StormBytes(const QByteArray &bytes) : m_bytes(bytes) {}

    quint32 choose(quint32 bound)
    {
        quint32 value = next();
        if (bound > 256)
            value = (value << 8) | next();
        return bound ? value % bound : 0;
    }
    bool exhausted() const { return m_at >= m_bytes.size(); }

private:
    quint32 next() { return m_at < m_bytes.size() ? quint8(m_bytes.at(m_at++)) : 0; }

    QByteArray m_bytes;
    int m_at = 0;
};

} // namespace TestSupport
