#pragma once

#include "widgets/popups/ClickAbsorbView.h"

class QLabel;

// The connection overlay: a dark translucent layer over a screen's whole view, swallowing its
// clicks, with one line of large white text (the engine's description of the connection state)
// on a solid plate, so nothing under it reads through the words.
class OverlayView : public ClickAbsorbView {
    Q_OBJECT
public:
    static constexpr int Tag = 9872;

    explicit OverlayView(QWidget* parent = nullptr);
    explicit OverlayView(const QRect& frame, QWidget* parent = nullptr);

    QLabel* label() const { return label_; }

protected:
    void setupView() override;

private:
    QLabel* label_;
};

// The overlay operations every screen has (BaseController forwards to these with its view).
// At most one overlay per view; showing again only changes the text.
class OverlayManager {
public:
    static constexpr int AutoHideDelayMs = 500;
    static constexpr double FadeSeconds = 0.7;

    // The first child of `view` with the overlay's tag, when it is an OverlayView.
    static OverlayView* findOverlay(QWidget* view);

    // Shows the overlay over `view` with `text`, or changes the text of the one already there.
    // With autoHide the overlay fades out 0.5 s later, whatever is shown in between; the delayed
    // hide is dropped when `context` (default: the view) is gone by then.
    static void showOverlay(QWidget* view, const QString& text, bool autoHide, QObject* context = nullptr);

    // Removes the view's overlay, if any: a 0.7 s fade when animated, else at once.
    static void hideOverlay(QWidget* view, bool animated);
};
