#pragma once

#include "widgets/BaseView.h"
#include "widgets/popups/QivPopup.h"

struct PlayerLevelStatus;
class Button;
class LabelText;
class LobbyFeatureButton;

// The rank popup's bar: a track with a bar in the rank's colour, as wide as the track times
// the status's progress (taken as it comes: a fraction above one runs to the track's end, where
// the track clips it; below zero shows nothing).
class ProgressView : public BaseView {
    Q_OBJECT
public:
    explicit ProgressView(QWidget* parent = nullptr);

    void setProgress(const PlayerLevelStatus& status);
    double fraction() const { return fraction_; }
    BaseView* progressBar() const { return progressBar_; }

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBar();
    BaseView* progressBar_ = nullptr;
    double fraction_ = 0;
};

// Where the player stands in the month's loyalty scheme for the selected currency: rank, rake
// paid, rakeback earned and its rate, the rake still required to keep the rank, the next rank,
// and the rakeback progress. "How it Works" opens the help page in the browser.
class RankView : public QivPopup {
    Q_OBJECT
public:
    explicit RankView(const QSizeF& size = QSizeF(490, 300));

    // Fills every line and the bar from the player's level in the selected currency; without
    // a currency or a level nothing changes.
    void updateRank();

    // "Title: value", the value in its colour (as rich text).
    static QString rankLine(const QString& title, const QString& value, const QColor& color);
    // A percentage always with a decimal point: 10 -> "10.0", 12.5 -> "12.5".
    static QString percentText(double percent);

    LabelText* unrankedLbl() const { return unrankedLbl_; }
    LabelText* rakePaidLbl() const { return rakePaidLbl_; }
    LabelText* rakebackEarnedLbl() const { return rakebackEarnedLbl_; }
    LabelText* rakebackLevelLbl() const { return rakebackLevelLbl_; }
    LabelText* rakeRequiredToKeepRankLbl() const { return rakeRequiredToKeepRankLbl_; }
    LabelText* nextRankLbl() const { return nextRankLbl_; }
    LabelText* rakeBackProgressLbl() const { return rakeBackProgressLbl_; }
    ProgressView* rakeBackView() const { return rakeBackView_; }
    LobbyFeatureButton* howItWorksButton() const { return howItWorksButton_; }
    Button* closeButton() const { return closeButton_; }

    void localize() override;

protected:
    void setupView() override;

private:
    void setupCloseButton();
    void setupViews();
    void setupConstraints();

    LabelText* yourCurrentRankLbl_ = nullptr;
    LabelText* unrankedLbl_ = nullptr;
    LabelText* rakePaidLbl_ = nullptr;
    LabelText* rakebackEarnedLbl_ = nullptr;
    LabelText* rakebackLevelLbl_ = nullptr;
    LabelText* rakeRequiredToKeepRankLbl_ = nullptr;
    LabelText* nextRankLbl_ = nullptr;
    ProgressView* rakeBackView_ = nullptr;
    LabelText* rakeBackProgressLbl_ = nullptr;
    LobbyFeatureButton* howItWorksButton_ = nullptr;
    LabelText* valuesShownInRealtimeLbl_ = nullptr;
    Button* closeButton_ = nullptr;
};
