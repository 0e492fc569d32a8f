/*
 * Drives a hand replay from four buttons and shows its state in their titles and enabled flags. A
 * press queues its work with a zero timer; that work acts on the replayer TableManager holds by
 * then and ends in updateReplayerControls. The view also listens to the replayer's stateChanged,
 * so changes that come from elsewhere reach the same refresh. Because the replayer can be
 * replaced, each refresh first calls followReplayer to move the connection to the current one.
 */
#include "table/window/BottomReplayerView.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandReplayer.h"
#include "engine/table/TableManager.h"
#include "widgets/Buttons.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTimer>

namespace {
constexpr int replayShownDelayMs = 300;
constexpr int placeholderPlayers = 10;

constexpr double titleFontSize = 15;

// 15 points, smaller where the caption would not fit its button ("Überspringen").
void setBarTitle(Button* button, const QString& title)
{
    // Leaves 4 points at each side. A button 8 points wide or less has no room to fit into and
    // keeps the full 15 points. Otherwise the size falls by half points and stops at 8, even if
    // the title is still too wide.
    const double room = button->width() - 8;
    double size = titleFontSize;
    while (room > 0 && size > 8 && QFontMetricsF(Fonts::customFont(size)).horizontalAdvance(title) > room)
        size -= 0.5;
    button->setTitle(title, Qt::white, size, 18);
}
} // namespace

BottomReplayerView::BottomReplayerView(QWidget* parent) : BaseView(parent) {}

void BottomReplayerView::setupView()
{
    setObjectName(QStringLiteral("replayerView"));
    stopBtn_ = new Button(this);
    backBtn_ = new Button(this);
    pauseBtn_ = new Button(this);
    skipBtn_ = new Button(this);
    stopBtn_->setObjectName(QStringLiteral("replayerStop"));
    backBtn_->setObjectName(QStringLiteral("replayerBack"));
    pauseBtn_->setObjectName(QStringLiteral("replayerPause"));
    skipBtn_->setObjectName(QStringLiteral("replayerSkip"));

    // Four equal buttons across the bar, 2 pt inside its top and bottom.
    const QList<Button*> buttons{stopBtn_, backBtn_, pauseBtn_, skipBtn_};
    for (int i = 0; i < buttons.size(); ++i) {
        Button* b = buttons[i];
        b->animate = false;
        anchors(b).top.equalToSuperview().offset(2);
        anchors(b).bottom.equalToSuperview().offset(-2);
        // In a bar 400 points wide each button is 98 wide, with centres at 50, 150, 250 and 350,
        // which leaves 2 points between neighbours.
        anchors(b).width.equalTo(anchors(this).width).multipliedBy(0.25).offset(-2);
        anchors(b).centerX.equalTo(anchors(this).right).multipliedBy((2 * i + 1) / 8.0);
    }
    setBarTitle(stopBtn_, String::start());
    setBarTitle(backBtn_, String::stepBack());
    setBarTitle(pauseBtn_, String::pause());
    setBarTitle(skipBtn_, String::skip());
    for (Button* b : {backBtn_, pauseBtn_, skipBtn_})
        b->setEnabled(false);
    for (Button* b : buttons)
        b->installEventFilter(this);

    stopBtn_->setActionHandler([this] { stopTapped(); });
    backBtn_->setActionHandler([this] { backTapped(); });
    pauseBtn_->setActionHandler([this] { pauseTapped(); });
    skipBtn_->setActionHandler([this] { skipTapped(); });
    applyGradients();
    followReplayer();
    updateReplayerControls();
}

void BottomReplayerView::followReplayer()
{
    HandReplayer* replayer = TableManager::shared()->replayer;
    // A second connection to the same replayer would run the refresh twice per change, so an
    // unchanged one is left alone.
    if (replayer == followed_)
        return;
    if (followed_)
        disconnect(followed_, nullptr, this, nullptr);
    followed_ = replayer;
    if (replayer)
        connect(replayer, &HandReplayer::stateChanged, this, &BottomReplayerView::updateReplayerControls);
}

void BottomReplayerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    applyGradients();
}

// Refits whatever title the button shows now, so the replay state isn't needed here, and passes
// the event on.
bool BottomReplayerView::eventFilter(QObject* watched, QEvent* event)
{
    // A button of a new width: its caption is fitted again.
    if (event->type() == QEvent::Resize)
        for (Button* b : {stopBtn_, backBtn_, pauseBtn_, skipBtn_})
            if (b && watched == b)
                setBarTitle(b, b->attributedTitle().text);
    return BaseView::eventFilter(watched, event);
}

void BottomReplayerView::localize()
{
    // These are the titles of a stopped replay. They stay if there is no replayer; otherwise the
    // refresh below sets them from its state.
    setBarTitle(stopBtn_, String::start());
    setBarTitle(backBtn_, String::stepBack());
    setBarTitle(pauseBtn_, String::pause());
    setBarTitle(skipBtn_, String::skip());
    updateReplayerControls();
}

void BottomReplayerView::applyGradients()
{
    // The pointers are null until setupView has run, and a resize can come before that.
    for (Button* b : {skipBtn_, pauseBtn_, backBtn_, stopBtn_})
        if (b)
            addGradient(b, kGradientName, false);
}

void BottomReplayerView::updateReplayerControls()
{
    followReplayer();
    const HandReplayer* replayer = TableManager::shared()->replayer;
    if (!replayer)
        return;
    const bool playing = replayer->isPlaying();
    setBarTitle(stopBtn_, playing ? String::stop() : String::start());
    pauseBtn_->setEnabled(playing);
    skipBtn_->setEnabled(playing);
    // Stepping back depends on canStepBack alone, not on whether the replay is playing.
    backBtn_->setEnabled(replayer->canStepBack());
    setBarTitle(pauseBtn_, replayer->isPaused() ? String::play() : String::pause());
    setBarTitle(skipBtn_, String::skip());
    setBarTitle(backBtn_, String::stepBack());
}

void BottomReplayerView::replayLoaded(const std::shared_ptr<HandReplayData>& data)
{
    if (!data || data->hands.isEmpty())
        return;
    followReplayer();
    QTimer::singleShot(replayShownDelayMs, this, [this] {
        updateReplayerControls();
        // Looked up now, as the replayer may have changed during the delay. togglePause would
        // resume a paused replay, so it is called only for a running one.
        HandReplayer* replayer = TableManager::shared()->replayer;
        if (replayer && replayer->isPlaying() && !replayer->isPaused()) {
            replayer->togglePause();
            updateReplayerControls();
        }
        emit replayShown();
    });
}

void BottomReplayerView::stopTapped()
{
    const HandReplayer* replayer = TableManager::shared()->replayer;
    // Read at the press, not when the queued call runs, so a replay that ends in between isn't
    // started again by a press meant to stop it.
    const bool wasPlaying = replayer && replayer->isPlaying();
    QTimer::singleShot(0, this, [this, wasPlaying] { toggleReplay(wasPlaying); });
}

void BottomReplayerView::toggleReplay(bool wasPlaying)
{
    TableManager* tables = TableManager::shared();
    // The replay table loses its turn, amounts and players.
    tables->clearReplaySeats(placeholderPlayers);
    // The seats are cleared before this point, so the clearing can't wipe what start() sets up.
    // The reset is announced last, once the replayer has stopped or started.
    if (wasPlaying) {
        tables->resetTable(TableManager::replayerTableID);
        if (tables->replayer)
            tables->replayer->stop();
    } else if (tables->replayer) {
        tables->replayer->start();
    }
    tables->announceTableReset(TableManager::replayerTableID);
    updateReplayerControls();
}

void BottomReplayerView::pauseTapped()
{
    // The replayer is fetched when the queued call runs, so one replaced since the press isn't
    // used.
    QTimer::singleShot(0, this, [this] {
        if (HandReplayer* replayer = TableManager::shared()->replayer)
            replayer->togglePause();
        updateReplayerControls();
    });
}

void BottomReplayerView::skipTapped()
{
    QTimer::singleShot(0, this, [this] {
        if (HandReplayer* replayer = TableManager::shared()->replayer)
            replayer->skip();
        updateReplayerControls();
    });
}

void BottomReplayerView::backTapped()
{
    // canStepBack isn't asked here; updateReplayerControls applies it by disabling the button.
    QTimer::singleShot(0, this, [this] {
        if (HandReplayer* replayer = TableManager::shared()->replayer)
            replayer->stepBack();
        updateReplayerControls();
    });
}
