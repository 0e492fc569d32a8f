#include "table/widgets/DealerButtonGlint.h"

#include "engine/skin/art/SkinImages.h"
#include "table/widgets/TableBeat.h"
#include "widgets/ImageViews.h"

#include <QEvent>
#include <QHash>
#include <QPair>

#include <algorithm>

DealerButtonGlint::DealerButtonGlint(AspectFitImage* button, QObject* parent) : QObject(parent), button_(button)
{
    button->installEventFilter(this); // the glint runs while the button shows
}

DealerButtonGlint::~DealerButtonGlint()
{
    TableBeat::unfollow(this);
    // The button may outlive the seat (it lives in the table view).
    if (button_)
        button_->removeEventFilter(this);
}

void DealerButtonGlint::loadFrames()
{
    if (!button_)
        return;
    const auto frameName = [](int i) {
        return SkinImages::themed(SkinImages::custom(QStringLiteral("dealer_%1").arg(i)));
    };
    if (!SkinImages::named(frameName(1)).isNull()) {
        QList<QPixmap> frames;
        for (int i = 1; i <= 21; ++i) {
            const QPixmap frame = SkinImages::named(frameName(i));
            if (!frame.isNull()) // a theme without some frames loops over those it has
                frames.append(frame);
        }
        // The glint steps the frames itself: the button's own loop stays off.
        button_->loopingImages = frames;
        button_->setShouldLoop(true);
        frames_ = heldFrames(frames);
        if (frame_ >= frames_.size())
            frame_ = 0;
        button_->setContents(frames_.at(frame_).image); // a running glint goes on in the new frames
        beatsLeft_ = std::min(beatsLeft_, frames_.at(frame_).ms / TableBeat::kBeatMs);
    } else {
        frames_.clear();
        button_->setImage(SkinImages::macDealer());
    }
    glint();
}

QList<DealerButtonGlint::Frame> DealerButtonGlint::heldFrames(const QList<QPixmap>& frames)
{
    // The same two frames are compared once (the seats share the skin's pictures).
    static QHash<QPair<qint64, qint64>, bool> sameFrames;
    const auto same = [](const QPixmap& a, const QPixmap& b) {
        const QPair<qint64, qint64> key(a.cacheKey(), b.cacheKey());
        auto it = sameFrames.constFind(key);
        if (it == sameFrames.cend()) {
            if (sameFrames.size() >= 256)
                sameFrames.clear();
            it = sameFrames.insert(key, a.cacheKey() == b.cacheKey() || a.toImage() == b.toImage());
        }
        return *it;
    };
    QList<Frame> held;
    for (const QPixmap& frame : frames) {
        if (!held.isEmpty() && same(held.last().image, frame))
            held.last().ms += kFrameMs;
        else
            held.append({frame, kFrameMs});
    }
    // The glint loops: where its last picture looks like its first (the button at rest at both
    // ends), the two are one picture, so the loop comes round to the first without a repaint.
    if (held.size() > 1 && same(held.last().image, held.first().image))
        held.last().image = held.first().image;
    return held;
}

bool DealerButtonGlint::isRunning() const { return TableBeat::isFollowedBy(this); }

void DealerButtonGlint::glint()
{
    // Only a button on screen glints, and only when it has more than one picture to show.
    const bool glints = button_ && button_->shouldLoop() && frames_.size() > 1 && button_->isVisible();
    if (!glints)
        return TableBeat::unfollow(this);
    if (!TableBeat::isFollowedBy(this)) {
        beatsLeft_ = std::max(1, frames_.at(frame_).ms / TableBeat::kBeatMs);
        TableBeat::shared()->follow(this, [this] { beat(); });
    }
}

void DealerButtonGlint::beat()
{
    if (frames_.size() < 2 || !button_ || !button_->shouldLoop())
        return TableBeat::unfollow(this);
    if (--beatsLeft_ > 0)
        return;
    frame_ = (frame_ + 1) % int(frames_.size());
    beatsLeft_ = std::max(1, frames_.at(frame_).ms / TableBeat::kBeatMs);
    button_->setContents(frames_.at(frame_).image);
}

bool DealerButtonGlint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == button_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        glint();
    return QObject::eventFilter(watched, event);
}
