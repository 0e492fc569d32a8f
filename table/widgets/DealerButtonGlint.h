#pragma once

// The glint of a seat's dealer button: the theme's frames ("dealer_1" to "dealer_21") stepped a
// tenth of a second each while the button shows, where a run of equal frames (the button at rest)
// is one frame held as long: nothing new to paint meanwhile, nor when the loop comes round to a
// first frame that looks like the last. A theme without the frames shows the plain button and
// nothing runs. The button's own loop stays off: the glint steps the frames, on the table beat,
// so its steps are drawn in the same frames as the clocks'.

#include "widgets/WatchedPointer.h"

#include <QList>
#include <QObject>
#include <QPixmap>

class AspectFitImage;
class QEvent;

class DealerButtonGlint : public QObject {
    Q_OBJECT
public:
    explicit DealerButtonGlint(AspectFitImage* button, QObject* parent = nullptr);
    ~DealerButtonGlint() override;

    // Takes the theme's frames (again after a change of theme); a running glint goes on in them.
    void loadFrames();
    // The button steps through its glint (only while it shows).
    bool isRunning() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Frame {
        QPixmap image;
        int ms = 0;
    };
    static constexpr int kFrameMs = 100; // a whole number of beats
    static QList<Frame> heldFrames(const QList<QPixmap>& frames);
    void glint();
    void beat();

    WatchedPointer<AspectFitImage> button_;
    QList<Frame> frames_;
    int frame_ = 0;
    int beatsLeft_ = 0; // the beats the frame shown still stays
};
