#pragma once

#include "widgets/BaseView.h"

#include <QPointer>

#include <memory>

class Button;
class HandReplayer;
struct HandReplayData;

// The bar under the replay table: start or stop the replay, a step back, pause or play, and a
// step forward (skip). It drives the engine's hand replayer (TableManager::replayer) and shows
// its state, at every step it plays; it keeps none of its own.
class BottomReplayerView : public BaseView {
    Q_OBJECT
public:
    explicit BottomReplayerView(QWidget* parent = nullptr);

    Button* stopBtn() const { return stopBtn_; }
    Button* backBtn() const { return backBtn_; }
    Button* pauseBtn() const { return pauseBtn_; }
    Button* skipBtn() const { return skipBtn_; }

    // Titles and enabled buttons from the replayer's state; nothing without a replayer.
    void updateReplayerControls();
    // A replay was loaded: 0.3 s later the buttons follow the replayer, a playing replay is
    // paused on its first step, and replayShown is emitted for the window to redraw.
    void replayLoaded(const std::shared_ptr<HandReplayData>& data);

    // The captions in the player's language.
    void localize() override;

    // The buttons' work, each queued after the current event.
    void stopTapped();
    void pauseTapped();
    void skipTapped();
    void backTapped();

signals:
    // The loaded replay is ready to be drawn (the delayed half of replayLoaded).
    void replayShown();

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Redraws at each change of the replayer of the moment (a new replay brings a new one).
    void followReplayer();
    void toggleReplay(bool wasPlaying);
    void applyGradients();

    Button* stopBtn_ = nullptr;
    Button* backBtn_ = nullptr;
    Button* pauseBtn_ = nullptr;
    Button* skipBtn_ = nullptr;
    QPointer<HandReplayer> followed_;
};
