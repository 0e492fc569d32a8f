#include "lobby/LobbyPreviewTournamentView.h"

#include "engine/core/Strings.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

namespace {
constexpr int kTourneyPreviewRows = 4;
constexpr double kTourneyPreviewRowHeight = 30;
} // namespace

LobbyPreviewTournamentView::LobbyPreviewTournamentView(QWidget* parent) : LobbySubView(parent) {}

void LobbyPreviewTournamentView::setupView()
{
    LobbySubView::setupView();
    titleLabel_ = new LabelText(topHeaderView());
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setMaximumNumberOfLines(1);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);
    anchors(titleLabel_).centerY.equalToSuperview();
    anchors(titleLabel_).left.equalToSuperview().offset(20);
    anchors(titleLabel_).right.equalToSuperview().offset(-20);

    const SkinConfig& skin = Skin::current();
    for (int i = 0; i < kTourneyPreviewRows; ++i) {
        auto* caption = new LabelText(this);
        caption->setTextColor(Colors::inactiveText());
        caption->setMaximumNumberOfLines(1);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        anchors(caption).left.equalToSuperview().offset(20);
        anchors(caption).top.equalTo(anchors(topHeaderView()).bottom).offset(12 + i * kTourneyPreviewRowHeight);
        auto* value = new LabelText(this);
        value->setObjectName(QStringLiteral("value%1").arg(i));
        value->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
        value->setMaximumNumberOfLines(1);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        anchors(value).right.equalToSuperview().offset(-20);
        anchors(value).centerY.equalTo(anchors(caption).centerY);
        captions_.append(caption);
        values_.append(value);
    }

    openButton_ = new ZeltaButton(this);
    openButton_->setObjectName(QStringLiteral("openButton"));
    openButton_->applyType(ButtonKind::positive);
    openButton_->setTitle(String::openButton(), Qt::white, 12, 18);
    anchors(openButton_).bottom.equalToSuperview().offset(-8);
    anchors(openButton_).left.equalToSuperview().offset(30);
    anchors(openButton_).right.equalToSuperview().offset(-30);
    anchors(openButton_).height.equalTo(34);
    connect(openButton_, &QAbstractButton::clicked, this, [this] {
        if (tourney_)
            emit openTournamentRequested(tourney_->tableID);
    });
    localize();
    refresh();
}

void LobbyPreviewTournamentView::localize()
{
    if (openButton_)
        openButton_->setTitle(String::openButton(), Qt::white, 12, 18);
    const QStringList captions{String::buyIn(), String::gtd(), String::players(), String::start()};
    for (int i = 0; i < captions_.size(); ++i)
        captions_.at(i)->setText(captions.value(i));
    refresh();
}

void LobbyPreviewTournamentView::setTourney(const std::shared_ptr<LobbyTable>& tourney)
{
    tourney_ = tourney;
    refresh();
}

void LobbyPreviewTournamentView::refresh()
{
    if (!openButton_)
        return;
    openButton_->setVisible(tourney_ != nullptr);
    for (LabelText* caption : captions_)
        caption->setVisible(tourney_ != nullptr);
    if (!tourney_) {
        titleLabel_->setText(String::noTableSelected());
        for (LabelText* value : values_)
            value->clear();
        return;
    }
    titleLabel_->setText(tourney_->name);
    const QString players = tourney_->maxEntries > 0
                              ? QStringLiteral("%1 / %2").arg(tourney_->registeredCount).arg(tourney_->maxEntries)
                              : QString::number(tourney_->registeredCount);
    const QString start = tourney_->startTime.isValid() ? QLocale().toString(tourney_->startTime.toLocalTime(), QLocale::ShortFormat)
                                                        : tourney_->countdownText().value_or(QStringLiteral("-"));
    const QStringList values{tourney_->buyInText, tourney_->guaranteeText.isEmpty() ? QStringLiteral("-") : tourney_->guaranteeText,
                             players, start};
    for (int i = 0; i < values_.size(); ++i)
        values_.at(i)->setText(values.value(i));
}
