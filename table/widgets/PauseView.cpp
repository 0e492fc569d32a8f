/*
 * Draws a translucent black veil with one rounded label that counts a pause down. updatePause()
 * fetches the table's model, completes the set-up if needed, sets the visibility from showsFor()
 * and writes the label from textFor(). No timer runs here, so the countdown moves only when
 * updatePause() is called again.
 */
#include "table/widgets/PauseView.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

PauseView::PauseView(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("breakView"));
}

void PauseView::setupView()
{
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.6f));
    timeLabel_ = new LabelText(this);
    timeLabel_->setObjectName(QStringLiteral("timeLabel"));
    timeLabel_->setAlignment(Qt::AlignCenter);
    timeLabel_->setTextColor(Qt::white);
    timeLabel_->setText(String::tournamentBreak());
    LayerLook look = timeLabel_->viewLayer();
    look.backgroundColor = Colors::greyDarkBg();
    look.cornerRadius = 10;
    look.masksToBounds = true;
    timeLabel_->setViewLayer(look);
    // 190 x 70, centred across, its bottom 100 above the middle.
    anchors(timeLabel_).width.equalTo(190);
    anchors(timeLabel_).height.equalTo(70);
    anchors(timeLabel_).centerX.equalToSuperview();
    anchors(timeLabel_).bottom.equalTo(anchors(this).centerY).offset(-100);
}

QString PauseView::textFor(const ActiveTableModel& table)
{
    // Without a summary the break title is used; with one, a game still 1 second or more from its
    // start gets the start title.
    const bool starting = table.summary && table.summary->secondsToStart() >= 1;
    const QString title = starting ? String::gameStartsIn() : String::tournamentBreak();
    return title + QLatin1Char('\n') + NumberFormat::countingStringFromSeconds(table.pauseTime);
}

bool PauseView::showsFor(const ActiveTableModel& table) { return table.pauseTime >= 1; }

void PauseView::updatePause(int tableID)
{
    const auto table = TableManager::shared()->getActiveTable(tableID);
    if (!table)
        return;
    // setupView() creates timeLabel_, which is written below, so the set-up has to come first.
    if (!isSetUp())
        finishInit();
    setHidden(!showsFor(*table));
    // isVisible() is also false while a parent is hidden, so raise() is skipped then too.
    if (isVisible())
        raise();
    timeLabel_->setText(textFor(*table));
}
