#pragma once

#include "editors/windows/DocUIWidget.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <memory>

class QBuffer;
class QMovie;
class QRect;

namespace Ui {
class IdeaImageEditBase;
}

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
}

namespace DocUI {

class IdeaBibRefEdit;

// The editor of an image idea: its title, its picture or animation with zoom, its caption,
// image set and number, and on a second tab its bibliographic reference. Pictures come from
// files and the clipboard; animations play on the editor's own frame timer. Every change is
// an undoable step of the idea, and the editor follows the idea's changes. Embedded in the
// text view it has no title line, no zoom controls and no tabs, and fits the view's width.
class IdeaImageEdit : public QWidget, public DocUIWidget
{
    Q_OBJECT
public:
    IdeaImageEdit(Orvan::Document::IdeaNode *idea, QWidget *parent, bool embedded, bool showInformation,
                  bool withReference, Orvan::SpellCheckerLib::SpellChecker *spellChecker);
    ~IdeaImageEdit() override;

    // The editor shows the numbers of layer 0 whatever layer the text view shows.
    void setLayer(int layer) override;
    // Hands the reference editor's pending input to the idea.
    virtual void setSafe();
    virtual void refresh();

    bool isEmbedded() const { return m_embedded; }
    double zoomFactor() const { return m_zoomFactor; }
    // The picture or the animation frame being shown, unscaled.
    QPixmap picture() const { return m_picture; }
    bool hasMovie() const;
    bool isPlaying() const { return m_frameTimer.isActive(); }
    int frameTimerInterval() const { return m_frameTimer.interval(); }
    // -1 without a movie.
    int currentFrame() const;
    int frameCount() const;
    // Null until the reference tab was first shown.
    IdeaBibRefEdit *referenceEditor() const;

public slots:
    void onIdeaNodeContentsChanged();
    void onIdeaNodeIsLockedChanged(const QUuid &id, bool locked);
    void onIdeaNodeTitleChanged(const QUuid &id, const QString &title);
    void onIdeaNodeCaptionChanged(const QUuid &id, const QString &caption);
    void onIdeaNodeImageChanged(const QUuid &id, const QImage &image);
    void onIdeaNodeImageSetChanged(const QUuid &id, int set);
    void onIdeaNodeImageNoChanged(const QUuid &id, int layer, int number);
    void onIdeaNodeMovieChanged(const QUuid &id, const QByteArray &data);
    void onTitleEditingFinished();
    void onCaptionEditingFinished();
    void onDocumentSettingsImageStyleChanged();
    void onImageSetIndexChanged(int index);
    void onLayoutChanged();
    void onSaveAsClicked();
    void onCopyClicked();
    void onPasteClicked();
    void onBrowseClicked();
    void onZoomInClicked();
    void onZoomOutClicked();
    void setZoomFactor(const QString &text);
    void autoZoom();
    void onMovieUpdated(const QRect &rect);
    void onUserFrameNoChanged(int number);
    void onStartStopClicked();
    void onMovieError(QImageReader::ImageReaderError error);
    void startMovie();
    void pauseMovie();
    void nextFrame();

protected:
    // A click on the picture plays or pauses an animation.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void makeReferenceEditor(Orvan::SpellCheckerLib::SpellChecker *spellChecker);
    void fillImageSets(const QStringList &names);
    void selectImageSet(int set);
    void clearMovie();
    void showAnimationControls();
    void updateDisplay();
    void syncZoomList();
    void zoomBy(double factor);
    bool isAutofit() const;
    void setTitleWindowTitle(const QString &title);
    void followLock();
    // Replaces the idea's picture, ending an animation it holds, as one step.
    void replaceImage(const QImage &image);
    void saveMovie(const QString &fileName, const QString &format);
    void saveStill(const QString &fileName, const QString &format);

    std::unique_ptr<Ui::IdeaImageEditBase> m_ui;
    QPixmap m_picture;
    bool m_embedded;
    bool m_showInformation;
    bool m_withReference;
    QPointer<QWidget> m_titleWindow;
    QPointer<IdeaBibRefEdit> m_referenceEditor;
    double m_zoomFactor = 1.0;
    // The animation: a private copy of the idea's bytes, the device over it and the decoder;
    // all three exist together or not at all.
    std::unique_ptr<QByteArray> m_movieData;
    QPointer<QBuffer> m_movieBuffer;
    QPointer<QMovie> m_movie;
    QTimer m_frameTimer;
};

} // namespace DocUI
} // namespace Orvan
