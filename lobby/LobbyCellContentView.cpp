/*
 * Shows one line of a lobby tab in seven columns, either as the header with titles or as a row
 * with an entry's data. For a header the owner sets isHeader and gameMode and calls refresh, or
 * updateActiveLabel to mark a title as well; for a row it calls setData, which fills the columns
 * by the entry's kind. Widths come from columnWidths, and resizeEvent places the columns and fits
 * the texts again. Rows are meant to be reused, so the fill methods keep a column's widget when
 * its type suits and must overwrite whatever the last entry left.
 */
#include "lobby/LobbyCellContentView.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/lobby/LobbyNameFilterSelectionDelegate.h"
#include "engine/protocol/TournamentKinds.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "lobby/PlayersCircleImageView.h"
#include "lobby/TwoVerticalLabelView.h"
#include "widgets/ContainerView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFirstColumn = 46;
constexpr double kStackInset = 2;
constexpr double kSpacing = 2;

// The columns a row of a lobby tab shows: a cash table's, or those of the tab's kind of tournament.
enum class Row { ring, sitAndGo, scheduled };
// A tab without a tournament kind is a cash tab; a kind that is not scheduled gets the sit and go
// columns.
Row rowOf(wire::LobbyMode tab)
{
    const wire::TournamentKind* kind = wire::tournamentKind(tab);
    if (!kind)
        return Row::ring;
    return kind->lobbyRow == wire::TournamentRow::scheduled ? Row::scheduled : Row::sitAndGo;
}

// Declared ahead because textCell uses it as a default argument before its definition.
QColor defaultTextColor();

// The content of a column when it is already a T (a reused row), else a new T in its place.
template <class T, class Make>
T* reuse(ContainerView* column, Make make)
{
    // The type decides: a column that held a LabelText for one kind of entry gets a new widget
    // when the next kind needs a TwoVerticalLabelView there.
    if (auto* existing = qobject_cast<T*>(column->view()))
        return existing;
    T* made = make();
    column->setView(made);
    return made;
}

// A reused row's labels mostly keep their text and look, and each of a label's setters lays its
// text out again: only what differs is set.
void setFont(LabelText* label, const QFont& font)
{
    if (label->font() != font)
        label->setFont(font);
}

void setTextColor(LabelText* label, const QColor& color)
{
    if (label->textColor() != color)
        label->setTextColor(color);
}

void setAlignment(LabelText* label, Qt::Alignment alignment)
{
    if (label->alignment() != alignment)
        label->setAlignment(alignment);
}

void showText(LabelText* label, const QString& text, const QFont& font, const QColor& color, Qt::Alignment alignment,
              int lines)
{
    setFont(label, font);
    setTextColor(label, color);
    setAlignment(label, alignment);
    if (label->maximumNumberOfLines() != lines)
        label->setMaximumNumberOfLines(lines);
    // Puts back the word wrap on a label that fitAmount had set to cut its tail.
    if (label->lineBreakMode() != LineBreakMode::WordWrapping)
        label->setLineBreakMode(LineBreakMode::WordWrapping);
    if (label->text() != text)
        label->setText(text);
}

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

// A text cell with the label defaults (12.5 pt, centred, two lines, word wrap).
LabelText* textCell(ContainerView* column, const QString& text, const QFont& font = Fonts::customFont(12.5),
                    const QColor& color = defaultTextColor(), Qt::Alignment alignment = kCentred, int lines = 2)
{
    LabelText* label = reuse<LabelText>(column, [] { return new LabelText(QString()); });
    showText(label, text, font, color, alignment, lines);
    return label;
}

QColor defaultTextColor()
{
    const SkinConfig& skin = Skin::current();
    return skin.labelsUsePaletteText() && skin.palette ? skin.palette->textColor : QColor(Qt::white);
}

QFont nameFont(const LobbyTable& t)
{
    return t.isRegistered ? Fonts::customBoldFont(12.5) : Fonts::customFont(12.5);
}

// Gives no colour when the index lies outside the skin's list: with four colours, 0 to 3 are used,
// while -1 and 4 make the callers fall back to the default text colour.
std::optional<QColor> nameColor(const LobbyTable& t)
{
    const QList<QColor>& colors = Skin::current().nameColors;
    if (t.colorIndex < 0 || t.colorIndex >= colors.size())
        return std::nullopt;
    return colors.at(t.colorIndex);
}

QString limitText(const LobbyTable& t) { return LimitType(t.limitType).getString(); }

// The entry's name over its game: the variant of a mixed game, else the variant and the limit.
void gameLine(ContainerView* column, const LobbyTable& t)
{
    auto* line = reuse<TwoVerticalLabelView>(column, [] { return BaseView::make<TwoVerticalLabelView>(); });
    setAlignment(line->topLabel(), Qt::AlignLeft | Qt::AlignVCenter);
    setAlignment(line->bottomLabel(), Qt::AlignLeft | Qt::AlignVCenter);
    setFont(line->topLabel(), nameFont(t));
    setTextColor(line->topLabel(), nameColor(t).value_or(defaultTextColor()));
    line->setTopText(t.name);
    const QString variant = t.variant.getStringName();
    line->setBottomText(t.isMixed() ? variant : variant + QStringLiteral(", ") + limitText(t));
}

// A scheduled tournament has a picture only once the player is registered; a sit and go has one in
// both states.
QPixmap registrationImage(const LobbyTable& t, bool tournament)
{
    if (tournament)
        return t.isRegistered ? SkinImages::lobbyCheckmark() : QPixmap();
    return t.isRegistered ? SkinImages::registerImage() : SkinImages::unregister();
}

void imageCell(ContainerView* column, const QPixmap& image)
{
    // Set on each fill, because fillRow first resets this column's padding to 0.
    column->setPadding(6);
    if (image.isNull()) {
        column->setView(nullptr);
        return;
    }
    auto* view = reuse<AspectFitImage>(column, [] { return new AspectFitImage(); });
    view->setImage(image);
}

} // namespace

// The columns are made here and not in setupView, so they exist for any later call, whether or not
// the view has a size yet.
LobbyCellContentView::LobbyCellContentView(QWidget* parent)
    : BaseView(parent), separator_(BaseView::make<BaseView>()), backgroundImageView_(new PokerImageView(this))
{
    for (int i = 0; i < 7; ++i) {
        auto* column = BaseView::make<ContainerView>();
        column->setParent(this);
        column->setObjectName(QStringLiteral("view%1").arg(i + 1));
        columns_.append(column);
    }
}

void LobbyCellContentView::setupView()
{
    separator_->setParent(this);
    separator_->setBackgroundColor(Colors::linesDividers());
    backgroundImageView_->hide();
    // Stacking order: the header's background goes beneath the columns, the separator above them.
    backgroundImageView_->lower();
    separator_->raise();
}

// The first column is fixed and the others share w - 64 by percentages that add up to 100. At w =
// 864 the rest is 800, giving 46, 204, 136, 96, 136, 124 and 104. The 18 left of the 64 go to the
// two insets and the six gaps.
QList<double> LobbyCellContentView::columnWidths(double w)
{
    const double rest = w - 64;
    return {kFirstColumn, rest * 25.5 / 100, rest * 17 / 100, rest * 12 / 100, rest * 17 / 100, rest * 15.5 / 100,
            rest * 13 / 100};
}

void LobbyCellContentView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // Comes first because placing the columns and fitting the titles both read widths_.
    installColumns();
    separator_->setGeometry(0, height() - 1, width(), 1);
    backgroundImageView_->setGeometry(rect());
    placeColumns();
    fitHeaderTitles();
    fitAmounts();
}

void LobbyCellContentView::installColumns()
{
    // Without a width there is nothing to share out; installed_ stays as it was and a later resize
    // does the work.
    if (width() == 0)
        return;
    installed_ = true;
    widths_ = columnWidths(width());
}

void LobbyCellContentView::placeColumns()
{
    // widths_ is empty until the first installation, and the loop below reads one width for each
    // column.
    if (!installed_)
        return;
    // A horizontal stack inset by 2 on both sides: fixed widths, equal gaps (at least 2).
    const double available = width() - 2 * kStackInset;
    double used = 0;
    for (double w : widths_)
        used += w;
    // At a width of 864 the columns use 846 of the 860 available, so each of the six gaps is 14 /
    // 6, about 2.33.
    const double gap = qMax(kSpacing, (available - used) / (widths_.size() - 1));
    double x = kStackInset;
    for (int i = 0; i < columns_.size(); ++i) {
        const double w = widths_.at(i);
        // The first column is a square of 46 centred in the height: in a row 60 high it starts at
        // y = 7.
        const double h = i == 0 ? kFirstColumn : height();
        const double y = (height() - h) / 2;
        // Only the placed rectangle is rounded; x keeps its fraction, so rounding errors do not
        // add up along the row.
        columns_[i]->setGeometry(QRectF(x, y, w, h).toRect());
        x += w + gap;
    }
}

// Applies isHeader to the background and the separator and rebuilds the titles. It recalculates
// the widths but does not move the columns, which resizeEvent does.
void LobbyCellContentView::refresh()
{
    separator_->setHidden(isHeader);
    installColumns();
    backgroundImageView_->setVisible(isHeader);
    if (isHeader) {
        LayerLook look = ViewLayer::look(backgroundImageView_);
        look.backgroundColor = Colors::greyDarkBg();
        ViewLayer::setLook(backgroundImageView_, look);
    }
    setupHeader();
}

// Makes new title labels at each call, which also drops any highlight set by updateActiveLabel.
// Without a gameMode only the background is set.
void LobbyCellContentView::setupHeader()
{
    if (!isHeader)
        return;
    setBackgroundColor(Colors::greyDarkBg());
    if (!gameMode)
        return;
    struct Title {
        QString text;
        int tag = -1;
    };
    // One entry for each column, in the order in which the fill methods use them; an empty entry
    // leaves its column without a title. The tag is what a click passes to the delegate and what
    // updateActiveLabel looks for.
    QList<std::optional<Title>> titles;
    switch (rowOf(*gameMode)) {
    case Row::ring:
        titles = {std::nullopt, Title{String::name(), 1}, Title{String::speed(), 11}, Title{String::avgPot(), 5},
                  Title{String::wait(), 7}, Title{String::stakes(), 9}, std::nullopt};
        break;
    case Row::scheduled:
        titles = {std::nullopt, Title{String::name(), 1}, Title{String::players(), 3}, Title{String::buyIn(), 13},
                  Title{String::gtd(), 21}, Title{String::limit(), 17}, Title{String::scheduler(), 19}};
        break;
    case Row::sitAndGo:
        titles = {std::nullopt, Title{String::name(), 1}, Title{String::game(), 3}, Title{String::players(), 3},
                  Title{String::buyIn(), 13}, Title{String::status(), 15}, Title{String::limit(), 17}};
        break;
    }
    for (int i = 0; i < columns_.size(); ++i) {
        ContainerView* column = columns_[i];
        if (!titles.value(i)) {
            column->setView(nullptr);
        } else {
            auto* label = new LabelText(titles.at(i)->text);
            label->setTag(titles.at(i)->tag);
            if (i == 1)
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            column->setView(label);
        }
        // The click handler checks that the header still exists, and reads the delegate at the
        // click, so one set after the titles were made is used too.
        QPointer<LobbyCellContentView> self(this);
        column->onClick = [self](int tag) {
            if (self && self->delegate)
                self->delegate->didSelectFilter(tag);
        };
    }
    fitHeaderTitles();
}

void LobbyCellContentView::fitHeaderTitles()
{
    // The titles are fitted to the widths the columns have once installed (the header may be
    // given its width only after its titles are made), in whole points as the columns are placed.
    if (!isHeader || !installed_)
        return;
    for (int i = 0; i < columns_.size(); ++i)
        if (auto* label = qobject_cast<LabelText*>(columns_[i]->view()))
            fitTitleWords(label, std::floor(widths_.value(i) - 2 * columns_[i]->padding()) - kLabelTextInsets);
}

// The text has to be in the label before fitAmount, which measures what the label holds.
void LobbyCellContentView::amountCell(int column, const QString& text, double size)
{
    textCell(columns_[column], text, Fonts::customFont(size), defaultTextColor(), kCentred, 1);
    fitAmount(column, size);
}

// Chooses a font size, no larger than the given one, at which the whole text fits on one line. It
// starts from the full size each time, so an amount made smaller in a narrow row grows again in a
// wider one.
void LobbyCellContentView::fitAmount(int column, double size)
{
    auto* label = qobject_cast<LabelText*>(columns_[column]->view());
    if (!label || width() == 0)
        return;
    // Calculated from the current width and not from widths_, so a row can be filled before its
    // columns are installed. The column is rounded down to whole points before the label's insets
    // are taken off.
    const double width = std::floor(columnWidths(this->width()).value(column) - 2 * columns_[column]->padding()) - kLabelTextInsets;
    const QString text = label->text();
    const QFont fitting = Fonts::customFontFitting(size, kSmallestTitleSize, [&text, width](const QFont& f) {
        return QFontMetricsF(f).horizontalAdvance(text) <= width;
    });
    if (label->font() != fitting)
        label->setFont(fitting);
    // A text too long even at the smallest size is cut at its end instead of wrapping.
    if (label->lineBreakMode() != LineBreakMode::TruncatingTail)
        label->setLineBreakMode(LineBreakMode::TruncatingTail);
}

// Fits the amounts again after a resize. The columns and sizes here must match the amountCell
// calls of the three fill methods, or an amount keeps the font chosen for the old width.
void LobbyCellContentView::fitAmounts()
{
    if (isHeader || !data_)
        return;
    switch (rowOf(data_->gameType)) {
    case Row::ring: fitAmount(5, kStakesSize); break;
    case Row::scheduled:
        fitAmount(3, kAmountSize);
        fitAmount(4, kAmountSize);
        break;
    case Row::sitAndGo: fitAmount(4, kAmountSize); break;
    }
}

void LobbyCellContentView::fitTitleWords(LabelText* label, double width)
{
    // A title wraps between words on its two lines; a word longer than the column would be cut
    // in the middle ("Schedul-ed"), so the title steps down in size until its longest word fits.
    if (width <= 0)
        return;
    // Each word is measured by itself: "Buy In" needs room for "Buy" and for "In", not for both on
    // one line. An empty title has no words and passes at the first size tried.
    const QStringList words = label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    label->setFont(Fonts::customFontFitting(kTitleSize, kSmallestTitleSize, [&words, width](const QFont& f) {
        const QFontMetricsF fm(f);
        for (const QString& word : words)
            if (fm.horizontalAdvance(word) > width)
                return false;
        return true;
    }));
}

// The titles are rebuilt before the tag is looked at, so clearing activeLabelTag and calling this
// removes the old highlight.
void LobbyCellContentView::updateActiveLabel()
{
    setupHeader();
    if (!activeLabelTag)
        return;
    const SkinConfig& skin = Skin::current();
    for (ContainerView* column : columns_) {
        // Columns without a title have no view to ask for a tag.
        if (!column->view() || ContainerView::tagOf(column->view()) != *activeLabelTag)
            continue;
        if (auto* label = qobject_cast<LabelText*>(column->view()); label && skin.palette)
            label->setTextColor(skin.palette->highlightColor);
        // Only the first column with the tag is highlighted.
        break;
    }
}

// The entry is kept as well as shown, because a later resize needs its kind to know which columns
// hold amounts.
void LobbyCellContentView::setData(const std::shared_ptr<LobbyTable>& data)
{
    data_ = data;
    fillRow();
}

void LobbyCellContentView::fillRow()
{
    if (!data_)
        return;
    // The badge of a cash table uses the whole column; for tournaments imageCell sets its own
    // padding afterwards.
    columns_[0]->setPadding(0);
    // The entry's own gameType picks the columns here, while the header goes by gameMode; the two
    // must agree for titles and values to line up.
    switch (rowOf(data_->gameType)) {
    case Row::ring: fillRing(*data_); break;
    case Row::scheduled: fillTournament(*data_); break;
    case Row::sitAndGo: fillSitAndGo(*data_); break;
    }
}

void LobbyCellContentView::fillRing(const LobbyTable& t)
{
    auto* badge = reuse<PlayersCircleImageView>(columns_[0], [] { return BaseView::make<PlayersCircleImageView>(); });
    badge->configure(t.isRegistered, t.maxPlayers, t.playersCount, t.waitingCount);
    gameLine(columns_[1], t);
    // As the speed filter names it, in the player's language ("Normal" for "Regular" in German).
    const QString speed = t.speed.getName();
    // The name becomes a text key, "Regular" giving "LABEL.REGULAR"; an empty speed stays empty
    // and is not looked up.
    textCell(columns_[2], speed.isEmpty() ? speed : String::clean(QStringLiteral("LABEL.") + speed.toUpper()));
    QString pot;
    // Without a currency the pot column is blank.
    if (t.currencyID) {
        const Currency c = Skin::shared()->currency(t.currencyID);
        // The pot is counted in the currency's small units: 12345 with a multiplier of 100 is
        // 123.45. A multiplier of 0 would mean dividing by zero, so the amount is then taken as it
        // is.
        const double units = c.multiplier > 0 ? double(t.averagePot) / c.multiplier : double(t.averagePot);
        pot = CurrencyManager::manager()->format(units, c, true, false, true); // with its sign, as the stakes beside it
    }
    textCell(columns_[3], pot);
    textCell(columns_[4], QString::number(t.waitingCount));
    amountCell(5, t.stakesText, kStakesSize);
    // A reused row may still have a tournament's limit or countdown here.
    columns_[6]->setView(nullptr);
}

void LobbyCellContentView::fillSitAndGo(const LobbyTable& t)
{
    imageCell(columns_[0], registrationImage(t, false));
    textCell(columns_[1], t.name, nameFont(t), nameColor(t).value_or(defaultTextColor()), Qt::AlignLeft | Qt::AlignVCenter);
    textCell(columns_[2], t.variant.getStringName());
    // Registered players against places, such as "3 / 9".
    textCell(columns_[3], QString::number(t.registeredCount) + QStringLiteral(" / ") + QString::number(t.maxEntries));
    amountCell(4, t.buyInText, kAmountSize);
    // "Open" while it takes registrations (not the button's verb); then where it stands, as its
    // preview says it ("Running", "Finished").
    const bool open = t.status == wire::TournamentStatus::registering;
    // When the entry has no countdown text, the open status stands in for it.
    textCell(columns_[5], open ? String::openStatus() : t.countdownText().value_or(String::openStatus()));
    textCell(columns_[6], limitText(t));
}

void LobbyCellContentView::fillTournament(const LobbyTable& t)
{
    imageCell(columns_[0], registrationImage(t, true));
    gameLine(columns_[1], t);
    // The larger of the two player counts is shown: 120 and 95 with 500 places give "120 / 500".
    textCell(columns_[2], QString::number(qMax(t.totalPlayers, t.playersCount)) + QStringLiteral(" / ")
                              + QString::number(t.maxEntries));
    amountCell(3, t.buyInText, kAmountSize);
    amountCell(4, t.guaranteeText, kAmountSize);
    textCell(columns_[5], limitText(t));
    auto* countdown = reuse<TwoVerticalLabelView>(columns_[6], [] { return BaseView::make<TwoVerticalLabelView>(); });
    setTextColor(countdown->topLabel(), nameColor(t).value_or(defaultTextColor()));
    setAlignment(countdown->topLabel(), Qt::AlignCenter);
    setAlignment(countdown->bottomLabel(), Qt::AlignCenter);
    // The time goes above and the status text below; without a status text the lower label is
    // emptied, so a reused row does not keep the old one.
    countdown->setTopText(NumberFormat::showTickerFormat(t.countdown()));
    countdown->setBottomText(t.countdownText().value_or(QString()));
}
