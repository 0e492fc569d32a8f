/*
 * Runs a slot-style reel on four timers: two repeating ones move the rows and swap the frame
 * image, and two single-shot ones end the spin and then hide the popup. setupView() must have
 * built the widgets before spin(), which uses them without a check. spin() stores the value and
 * starts three of the timers; stopScroll() has stopRow() turn that value into a row and starts the
 * fourth. The table's rows and labelOfRow() both wrap around spinValues_ by remainder, so they
 * agree on what a row shows.
 */
#include "tournament/VaziZaReelView.h"

#include "engine/skin/art/SkinImages.h"
#include "tournament/SpinCell.h"
#include "widgets/ImageViews.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"

#include <QScrollBar>

VaziZaReelView::VaziZaReelView(const QSizeF& size) : QivPopup(size), spinValues_(SpinValue::reelValues())
{
    setObjectName(QStringLiteral("spinView"));
    connect(&timer_, &QTimer::timeout, this, &VaziZaReelView::autoScroll);
    connect(&imageTimer_, &QTimer::timeout, this, &VaziZaReelView::tickBackground);
    stopTimer_.setSingleShot(true);
    connect(&stopTimer_, &QTimer::timeout, this, &VaziZaReelView::stopScroll);
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, [this] { hide(); });
}

// Null until setupView() has run. The conversion from QPointer needs the complete widget type,
// which the header only declares.
VirtualTableView* VaziZaReelView::tableView() const { return tableView_; }
AspectFillImage* VaziZaReelView::backgroundImage() const { return backgroundImage_; }

void VaziZaReelView::setupView()
{
    QivPopup::setupView();
    PopupBackgroundView* panel = containerView();

    // The rays glow behind the panel and beyond it.
    backgroundImageCircle_ = new AspectFillImage(SkinImages::named(QStringLiteral("spin_rays")), QRect(), this);
    backgroundImageCircle_->setObjectName(QStringLiteral("backgroundImageCircle"));
    backgroundImageCircle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(backgroundImageCircle_).left.equalTo(anchors(panel).left).offset(-100);
    anchors(backgroundImageCircle_).right.equalTo(anchors(panel).right).offset(100);
    anchors(backgroundImageCircle_).top.equalTo(anchors(panel).top).offset(-100);
    anchors(backgroundImageCircle_).bottom.equalTo(anchors(panel).bottom).offset(100);
    backgroundImageCircle_->lower();

    tableView_ = new VirtualTableView(panel);
    tableView_->setObjectName(QStringLiteral("reel"));
    tableView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tableView_->setRowHeight(kRowHeight);
    tableView_->numberOfRows = [this] { return int(kRepeats * spinValues_.size()); };
    // A row that scrolls out may come back as `reusable`; the cast gives null for none or for
    // another type, and then a cell is made. With nine labels row 12 shows index 3.
    tableView_->viewForRow = [this](int row, QWidget* reusable) -> QWidget* {
        auto* cell = qobject_cast<SpinCell*>(reusable);
        if (!cell)
            cell = BaseTableCell::make<SpinCell>();
        cell->setMultiplier(spinValues_.at(row % spinValues_.size()));
        return cell;
    };
    anchors(tableView_).left.equalToSuperview().offset(20);
    anchors(tableView_).right.equalToSuperview().offset(-20);
    anchors(tableView_).bottom.equalToSuperview().offset(-44);
    anchors(tableView_).height.equalTo(64);
    tableView_->reloadData();

    // Made after the table in the same panel, so Qt stacks the frame above the rows.
    backgroundImage_ = new AspectFillImage(SkinImages::named(QStringLiteral("spin_slot_frame_1")), QRect(), panel);
    backgroundImage_->setObjectName(QStringLiteral("backgroundImage"));
    backgroundImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(backgroundImage_).pinEdgesToSuperview();

    // The logo stands half above the panel, so it lives beside the panel, over it.
    spinLogoView_ = new PokerImageView(this);
    spinLogoView_->setObjectName(QStringLiteral("spinLogoView"));
    spinLogoView_->setImage(SkinImages::named(QStringLiteral("spin_logo")));
    anchors(spinLogoView_).centerY.equalTo(anchors(panel).top).offset(8);
    anchors(spinLogoView_).left.equalTo(anchors(panel).left).offset(20);
    anchors(spinLogoView_).right.equalTo(anchors(panel).right).offset(-20);
    anchors(spinLogoView_).height.equalTo(66);
}

void VaziZaReelView::spin(int value, QWidget* view)
{
    if (!view)
        return;
    // A hide still pending from the previous spin would otherwise close the popup in the middle of
    // this one.
    hideTimer_.stop();
    valueToSelect = value;
    tableView_->verticalScrollBar()->setValue(0);
    containerView()->setAddedStuff(true);
    show(view);
    spinLogoView_->raise();
    timer_.start(timing.stepMs);
    imageTimer_.start(timing.blinkMs);
    stopTimer_.start(timing.spinMs);
}

void VaziZaReelView::autoScroll()
{
    // QScrollBar clamps to its maximum, so steps past the end leave the reel standing at the
    // bottom.
    QScrollBar* bar = tableView_->verticalScrollBar();
    bar->setValue(bar->value() + kStep);
}

void VaziZaReelView::tickBackground()
{
    // Starts at 1, matching the image set in setupView(); a new spin carries on from the last
    // frame.
    backgroundTick_ = backgroundTick_ == 1 ? 2 : 1;
    backgroundImage_->setImage(SkinImages::named(QStringLiteral("spin_slot_frame_") + QString::number(backgroundTick_)));
}

// Works because ten repeats leave remainder 1 over nine labels: index 4 gives row 40, and 40 % 9
// is 4 again. Another repeat count or list length can break this match.
std::optional<int> VaziZaReelView::stopRow(int value) const
{
    for (qsizetype i = 0; i < spinValues_.size(); ++i)
        if (spinValues_.at(i).value == value)
            return int(kRepeats * i);
    return std::nullopt;
}

QString VaziZaReelView::labelOfRow(int row) const
{
    // The empty check also keeps the remainder below from dividing by zero.
    if (row < 0 || spinValues_.isEmpty())
        return {};
    return spinValues_.at(row % spinValues_.size()).label;
}

void VaziZaReelView::stopScroll()
{
    timer_.stop();
    imageTimer_.stop();
    stopTimer_.stop();
    // A value that is not on the reel leaves it where it stopped scrolling; the popup still hides
    // after the delay.
    if (const auto row = stopRow(valueToSelect))
        tableView_->scrollToRow(*row);
    hideTimer_.start(timing.hideDelayMs);
}
