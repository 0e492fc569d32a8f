/*
 * Fills a table's chat panel: a two-tab header, a list of log lines and a field for typing. Both
 * logs are kept as own copies, and the tab index decides which one answers the list's questions
 * about row count, height and view. New lines arrive through the setters, which work out whether
 * the log merely moved on and then shift the list or reload it; while the panel is out of sight
 * they only leave a mark, and the show or restore event catches up. Rows draw themselves from
 * prepared glyphs, and a hidden row of the same class measures heights, so both wrap alike. Font
 * size and heights come from the width last given to updateWidth, so a new width reloads the list.
 */
#include "chat/ChatView.h"

#include "chat/ChatHeaderView.h"
#include "chat/ChatListView.h"
#include "engine/protocol/Protocol.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "widgets/Labels.h"
#include "widgets/TextFields.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>
#include <QScrollBar>
#include <QPaintEvent>
#include <QPainter>

#include <optional>
#include <utility>

namespace {

// One run as HTML. The text must arrive escaped, or a "<" in it would be read as markup. The three
// values go into one arg() call, so a "%2" typed in a message is not taken for a placeholder.
QString span(const QString& escapedText, const QColor& color, bool bold)
{
    return QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
        .arg(color.name(QColor::HexRgb), bold ? QStringLiteral("font-weight:bold") : QString(), escapedText);
}

bool sameLine(const Message& a, const Message& b)
{
    return a.playerID == b.playerID && a.sender == b.sender && a.text == b.text && a.time == b.time;
}

bool sameLine(const DealerChatItem& a, const DealerChatItem& b)
{
    if (a.name != b.name || a.playerID != b.playerID || a.text.size() != b.text.size())
        return false;
    for (qsizetype i = 0; i < a.text.size(); ++i)
        if (a.text.at(i).text != b.text.at(i).text || a.text.at(i).color != b.text.at(i).color)
            return false;
    return true;
}

// How a running log moved from `from` to `to`: the lines dropped at the top (a few at most) and
// the lines added at the end, the rest unchanged. Nothing when it changed otherwise.
template <class Line>
std::optional<std::pair<int, int>> logShift(const QList<Line>& from, const QList<Line>& to)
{
    constexpr qsizetype kMostDropped = 16;
    // Tries the smallest drop first and always leaves at least one old line to match; an empty
    // `from` therefore gives nothing and the caller reloads. Example: from A B C to B C D, k = 0
    // fails on C against D, then k = 1 keeps 2 lines, B and C both match, and the answer is 1
    // dropped, 1 added.
    for (qsizetype k = 0; k <= std::min(kMostDropped, from.size() - 1); ++k) {
        const qsizetype kept = from.size() - k;
        // With this few lines dropped, the rest of the old log would not fit in the new one; a
        // larger k may still.
        if (kept > to.size())
            continue;
        bool same = true;
        // Compared from the newest kept line back, where a wrong k usually shows at once.
        for (qsizetype i = kept - 1; i >= 0 && same; --i)
            same = sameLine(from.at(k + i), to.at(i));
        if (same)
            return std::pair<int, int>(int(k), int(to.size() - kept));
    }
    return std::nullopt;
}

// Moves `kept` on as the running log `to` did (`shift`: dropped at the top, added at the end), or
// takes `to` again; either way element by element, so that `kept` never shares the table's list
// (a shared list would be copied whole by the table with its next line).
template <class Line>
void followLog(QList<Line>& kept, const QList<Line>& to, std::optional<std::pair<int, int>> shift)
{
    if (shift) {
        // The shift must have been computed against `kept` as it is now. With (1, 1), A B C loses
        // A and gains the last line of `to`, giving B C D.
        kept.remove(0, shift->first);
        kept.append(to.sliced(to.size() - shift->second));
    } else {
        kept = QList<Line>(to.cbegin(), to.cend());
    }
}

template <class Line>
bool sameLines(const QList<Line>& a, const QList<Line>& b)
{
    if (a.size() != b.size())
        return false;
    // The newest lines differ first.
    for (qsizetype i = a.size() - 1; i >= 0; --i)
        if (!sameLine(a.at(i), b.at(i)))
            return false;
    return true;
}

} // namespace

ChatView::ChatView(int tableID, QWidget* parent) : BaseView(parent), tableID_(tableID)
{
    setObjectName(QStringLiteral("chatView"));
    finishInit();
}

// Read anew at each use, so currentWidth_ has to be set before anything asks for a font or a
// height.
double ChatView::fontSize() const { return currentWidth_ <= kNarrowWidth ? kSmallFont : kLargeFont; }

void ChatView::setupView()
{
    roundCorners(this);
    setBackgroundColor(Colors::greyBgLight());

    topHeaderView_ = BaseView::make<ChatHeaderView>();
    topHeaderView_->setObjectName(QStringLiteral("topHeaderView"));
    QPointer<ChatView> self(this);
    // The header calls this on each tab refresh, not only on a click. It reaches the field and the
    // list, which are created further down, so no refresh may run until this method is through.
    topHeaderView_->selectedIndexChanged = [self](int index) {
        if (!self)
            return;
        self->stateIndex_ = index;
        self->applyTabState();
    };
    addGradient(topHeaderView_, kGradientName, false);
    topHeaderView_->setParent(this);
    anchors(topHeaderView_).left.equalToSuperview();
    anchors(topHeaderView_).top.equalToSuperview();
    anchors(topHeaderView_).right.equalToSuperview();
    anchors(topHeaderView_).height.equalTo(anchors(this).height).multipliedBy(0.15);

    typeHereTF_ = new CoolEditableTextField(this);
    typeHereTF_->setObjectName(QStringLiteral("typeHereTF"));
    typeHereTF_->placeholder = String::typeHere();
    typeHereTF_->applyPlaceholder();
    typeHereTF_->setMaxLength(ChatLimits::maxMessageLength);
    typeHereTF_->setAttribute(Qt::WA_MacShowFocusRect, false);
    LayerLook look = typeHereTF_->viewLayer();
    look.backgroundColor = Colors::greyDarkBg();
    look.cornerRadius = 0;
    typeHereTF_->setViewLayer(look);
    typeHereTF_->setTextColor(Qt::white);
    // Qt emits editingFinished on Return and also when the field loses focus, so the slot has to
    // cope with an empty field.
    connect(typeHereTF_, &QLineEdit::editingFinished, this, &ChatView::sendTypedMessage);
    anchors(typeHereTF_).bottom.equalToSuperview();
    anchors(typeHereTF_).left.equalToSuperview();
    anchors(typeHereTF_).right.equalToSuperview();
    // Only the starting height: the first applyTabState replaces this field's constraints.
    anchors(typeHereTF_).height.equalTo(anchors(this).height).multipliedBy(0.13);
    auto* strip = new BaseView(typeHereTF_);
    strip->setObjectName(QStringLiteral("fieldTopStrip"));
    strip->setBackgroundColor(Colors::greyBgLight());
    anchors(strip).top.equalToSuperview();
    anchors(strip).leading.equalToSuperview();
    anchors(strip).trailing.equalToSuperview();
    anchors(strip).height.equalTo(1.8);

    tableView_ = new ChatListView(this);
    tableView_->setObjectName(QStringLiteral("rnd"));
    tableView_->setContentInsets(QMargins(0, 4, 0, 4));
    ViewLayer::setLook(tableView_, LayerLook{Colors::greyDarkBg()});
    tableView_->setSurfaceColor(Colors::greyDarkBg());
    // The three callbacks read stateIndex_ when called, so a tab change needs no new callbacks,
    // only a reload.
    tableView_->numberOfRows = [this] { return rowCount(); };
    tableView_->heightOfRow = [this](int row) { return rowHeight(row); };
    tableView_->viewForRow = [this](int row, QWidget* reusable) { return rowView(row, reusable); };
    anchors(tableView_).top.equalTo(anchors(topHeaderView_).bottom);
    anchors(tableView_).left.equalToSuperview();
    anchors(tableView_).right.equalToSuperview();
    // Tied to the field and not to the panel, so the list grows to the panel's bottom when the
    // field collapses to no height on the dealer's tab.
    anchors(tableView_).bottom.equalTo(anchors(typeHereTF_).top);
}

void ChatView::localize()
{
    typeHereTF_->setPlaceholderText(String::typeHere());
}

void ChatView::updateWidth(double width)
{
    // First, because fontSize() below and the row heights asked during the refresh are derived
    // from it.
    currentWidth_ = width;
    topHeaderView_->fontSize = fontSize();
    topHeaderView_->refreshTabs(); // applies the tab state
    typeHereTF_->setFont(Fonts::customFont(fontSize()));
    linesBehind_ = false;
    tableView_->reloadData();
    scrollToEnd();
}

void ChatView::setChatMessages(const QList<Message>& messages)
{
    if (sameLines(messages, chatMessages_))
        return; // handed in again unchanged (the window's refreshes)
    // Has to come before followLog, which overwrites the old lines the comparison needs.
    const auto shift = logShift(chatMessages_, messages);
    followLog(chatMessages_, messages, shift);
    // The other tab's log is only stored; switching to it reloads the list from the stored lines.
    if (stateIndex_ == 1)
        showNewLines(shift);
}

void ChatView::setDealerChat(const QList<DealerChatItem>& items)
{
    if (sameLines(items, dealerChat_))
        return;
    const auto shift = logShift(dealerChat_, items);
    followLog(dealerChat_, items, shift);
    if (stateIndex_ == 0)
        showNewLines(shift);
}

void ChatView::showNewLines(std::optional<std::pair<int, int>> shift)
{
    // A panel out of sight (hidden, or in a minimised window) draws its lines when it shows again.
    if (!isVisible() || window()->isMinimized()) {
        // A minimised window still counts as visible in Qt and restoring it need not bring a show
        // event here, so the window itself is watched for its state change. A panel that is really
        // hidden relies on showEvent instead. The filter moves along if the panel has come into
        // another window.
        if (!linesBehind_ && isVisible() && watchedWindow_ != window()) {
            if (watchedWindow_)
                watchedWindow_->removeEventFilter(this);
            watchedWindow_ = window();
            watchedWindow_->installEventFilter(this);
        }
        linesBehind_ = true;
        return;
    }
    // A shift describes the step from the previous log to this one. Once a step has been skipped,
    // the list's rows are older than that, so the shift no longer fits them and everything is
    // asked again.
    if (shift && !linesBehind_) {
        tableView_->rowsShifted(shift->first, shift->second, true);
        return;
    }
    linesBehind_ = false;
    tableView_->reloadData();
    scrollToEnd();
}

bool ChatView::eventFilter(QObject* watched, QEvent* event)
{
    // No shift is passed, as several may have been missed meanwhile; the list reloads and shows
    // its end.
    if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange && linesBehind_
        && !watchedWindow_->isMinimized())
        showNewLines(std::nullopt);
    return BaseView::eventFilter(watched, event);
}

void ChatView::showEvent(QShowEvent* event)
{
    BaseView::showEvent(event);
    if (linesBehind_)
        showNewLines(std::nullopt);
}

void ChatView::applyTabState()
{
    // The reload below takes in whatever was held back, so nothing is left to catch up with.
    linesBehind_ = false;
    tableView_->reloadData();
    if (stateIndex_ == 0)
        typeHereTF_->clearFocus();
    Anchors::remakeConstraints(typeHereTF_, [this](ViewAnchors& a) {
        a.bottom.equalToSuperview();
        a.left.equalToSuperview();
        a.right.equalToSuperview();
        // On the dealer's tab the field keeps its place in the layout with a height of 0. The
        // list's resize that follows corrects its scroll range, so reloading before the layout
        // does no harm.
        a.height.equalTo(stateIndex_ == 1 ? kFieldHeight : 0.0);
    });
    Anchors::layoutIfNeeded(this);
}

void ChatView::scrollToEnd() { tableView_->scrollToEnd(); }

int ChatView::rowCount() const { return int(stateIndex_ == 1 ? chatMessages_.size() : dealerChat_.size()); }

// An invalid colour means no player, no such table or no seat; rowRuns then puts in its own
// fallback, gray for chat and the table event colour for the dealer's log.
QColor ChatView::seatColor(std::optional<int> playerID) const
{
    if (!playerID)
        return {};
    const auto table = TableManager::shared()->getActiveTable(tableID_);
    if (!table || !table->info)
        return {};
    const auto seat = table->info->seatIndex(*playerID);
    return seat ? DealerChatItem::colorForPlayerIndex(*seat) : QColor();
}

QString ChatView::rowText(int row) const
{
    // The row's runs as rich text.
    QString out;
    for (const ChatRowView::Run& run : rowRuns(row))
        out += span(run.text.toHtmlEscaped(), run.color, run.bold);
    return out;
}

double ChatView::rowHeight(int row) const
{
    // While linesBehind_ is set, the list may still work with an older row count than the log has
    // now, so rows out of range are answered and not assumed away.
    if (row < 0 || row >= rowCount())
        return 0;
    if (stateIndex_ == 1) {
        const Message& m = chatMessages_.at(row);
        return measuredHeight(row, m.sender.value_or(QString()), m.text.value_or(QString()));
    }
    // The dealer's log keeps its even rows; a line that wraps (a winner's line, a shown hand
    // in a narrow panel) is as high as its lines.
    const DealerChatItem& item = dealerChat_.at(row);
    QString text;
    for (const DealerChatItem::Run& r : item.text)
        text += r.text;
    return std::max(kDealerRowHeight, measuredHeight(row, item.name, text));
}

double ChatView::measuredHeight(int row, const QString& name, const QString& text) const
{
    // First estimate: the text wraps beside the bold name, not under it. At a width of 300 with a
    // name 60 wide, 66 goes to the name and 16 to the margins, leaving 218. The floor of 1 keeps
    // the width positive in a very narrow panel.
    double nameWidth = 0;
    if (!name.isEmpty())
        nameWidth = QFontMetricsF(Fonts::customBoldFont(fontSize()))
                        .boundingRect(QRectF(0, 0, 1000, 100), Qt::AlignLeft | Qt::AlignTop, name + QStringLiteral(":"))
                        .width()
            + 6;
    const double width = std::max(1.0, currentWidth_ - nameWidth - 16);
    const QRectF bounds = QFontMetricsF(Fonts::customFont(fontSize()))
                              .boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    // A word wider than the row (a pasted address) wraps anywhere as the row draws it: the row
    // is then as high as the lines it draws, in the width the list gives it (scroll bar included).
    if (!measuringRow_) {
        // Made once and filled again for each row asked; it is never shown.
        measuringRow_ = new ChatRowView;
        measuringRow_->setParent(const_cast<ChatView*>(this)); // hidden, as a widget given a parent is
    }
    measuringRow_->fill(rowRuns(row), Fonts::customFont(fontSize()));
    const double rowWidth = currentWidth_ - (tableView_ ? tableView_->verticalScrollBar()->sizeHint().width() : 0);
    // The 2 extra pixels matter because textBounds() begins 1 below the top and gives the text one
    // pixel less than the row's height.
    const double drawn = measuringRow_->textHeightIn(ChatRowView::textWidthOf(rowWidth)) + 2;
    return std::max(bounds.height() + 6, drawn);
}

QList<ChatRowView::Run> ChatView::rowRuns(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (stateIndex_ == 1) {
        const Message& m = chatMessages_.at(row);
        QColor name = seatColor(m.playerID);
        if (!name.isValid())
            name = QColor(Qt::gray);
        // The space after the colon and any leading space of the message become one when the row
        // is filled.
        return {{m.sender.value_or(QString()) + QStringLiteral(": "), name, true},
                {m.text.value_or(QString()), QColor(Qt::white), false}};
    }
    const DealerChatItem& item = dealerChat_.at(row);
    QList<ChatRowView::Run> runs;
    runs.reserve(item.text.size() + 1);
    if (!item.name.isEmpty()) {
        QColor name = seatColor(item.playerID);
        if (!name.isValid())
            name = DealerChatItem::tableEventColor();
        runs.append({item.name + QStringLiteral(": "), name, true});
    }
    for (const DealerChatItem::Run& r : item.text)
        runs.append({r.text, r.color, r.bold});
    return runs;
}

QWidget* ChatView::rowView(int row, QWidget* reusable) const
{
    // A view of another class gives null here and a new row is made; the list deletes a reusable
    // view it does not get back. The new row has no parent, as the list takes it into its
    // viewport.
    auto* view = qobject_cast<ChatRowView*>(reusable);
    if (!view) {
        view = new ChatRowView;
        view->setObjectName(QStringLiteral("chatRow"));
    }
    view->fill(rowRuns(row), Fonts::customFont(fontSize()));
    return view;
}

void ChatView::sendTypedMessage()
{
    const QString typed = typeHereTF_->text();
    // Blank means only spaces and tabs; line breaks count as text.
    QString trimmed = typed;
    while (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char(' ') || trimmed.front() == QLatin1Char('\t')))
        trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == QLatin1Char(' ') || trimmed.back() == QLatin1Char('\t')))
        trimmed.chop(1);
    if (trimmed.isEmpty()) {
        typeHereTF_->clearFocus();
        return;
    }
    // The text goes out as typed, outer spaces included; the trimmed copy only serves the blank
    // test.
    Socket::shared()->sendChatMessage(typed, tableID_);
    // Emptying the field also keeps the next editingFinished, such as the loss of focus after
    // Return, from sending the same line twice.
    typeHereTF_->clear();
}

// ---------------------------------------------------------------------------------------------
// ChatRowView

ChatRowView::ChatRowView(QWidget* parent) : QWidget(parent)
{
    // The layout keeps its shaping: the glyph runs a paint draws are read from it without
    // shaping the line again.
    layout_.setCacheEnabled(true);
}

void ChatRowView::fill(const QList<Run>& runs, const QFont& font)
{
    // Compared with the font last asked for, since font() may answer one merged with inherited
    // settings. A real change reaches changeEvent, which drops the layout, so the early return
    // further down is right even when only the font differs.
    if (font != asked_) {
        asked_ = font;
        setFont(font);
    }
    // White space as rich text shows it: none at the start, a run of it (across runs too) as
    // one space; no-break spaces stay. Colours are opaque, a missing one black.
    QString text;
    QList<QTextLayout::FormatRange> formats;
    // Kept across runs: "Ann: " followed by " hi" becomes "Ann: hi", and the second run's range
    // starts at 5 with length 2. A line break counts as white space too.
    bool dropSpace = true;
    for (const Run& run : runs) {
        const qsizetype start = text.size();
        for (const QChar c : run.text) {
            if (c.isSpace() && c != QChar(QChar::Nbsp)) {
                if (dropSpace)
                    continue;
                dropSpace = true;
                text += QLatin1Char(' ');
            } else {
                dropSpace = false;
                text += c;
            }
        }
        // An empty run, or one whose spaces were all dropped, gets no range.
        if (text.size() == start)
            continue;
        const QColor color = run.color.isValid() ? QColor::fromRgb(run.color.rgb()) : QColor(Qt::black);
        if (!formats.isEmpty() && formats.last().format.foreground().color() == color
            && (formats.last().format.fontWeight() == QFont::Bold) == run.bold) {
            // Runs without text added nothing, so the last range ends exactly where this one
            // starts and can simply grow: lengths 5 and 2 of one look become a single range of 7.
            formats.last().length += int(text.size() - start); // one run, as the same look would be
            continue;
        }
        QTextLayout::FormatRange range;
        range.start = int(start);
        range.length = int(text.size() - start);
        range.format.setForeground(color);
        if (run.bold)
            range.format.setFontWeight(QFont::Bold);
        formats.append(range);
    }
    // The same line filled again, as reloads often do, keeps its layout and needs no paint.
    if (text == text_ && formats == formats_)
        return;
    text_ = std::move(text);
    formats_ = std::move(formats);
    // Marks the layout as stale; the next measurement or paint makes it again.
    laidOutWidth_ = -1;
    // Qualified because the local `text` hides the method, and called after text_ is set because
    // it reads it.
    setAccessibleName(ChatRowView::text());
    update();
}

QString ChatRowView::text() const
{
    QString shown = text_;
    return shown.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
}

QRectF ChatRowView::textBounds() const
{
    // The line sits 1 below the row's top, 4 in from the left and 6 from the right.
    return QRectF(4, 1, textWidthOf(width()), std::max(0, height() - 1));
}

// Lays out only when the width differs from the last one, so repeated questions cost nothing.
double ChatRowView::textHeightIn(double width)
{
    if (laidOutWidth_ != width)
        layOut(width);
    return height_;
}

void ChatRowView::layOut(double width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // One direction for the whole line, taken from its text, so a right-to-left message also
    // aligns right.
    const Qt::LayoutDirection direction = text_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    option.setTextDirection(direction);
    option.setAlignment(direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    layout_.setText(text_);
    layout_.setFont(font());
    layout_.setTextOption(option);
    layout_.setFormats(formats_);
    layout_.beginLayout();
    double y = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        // The width comes first: a line has its height only once it has been broken to a width.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout_.endLayout();
    height_ = y;
    laidOutWidth_ = width;
    // The shaped glyphs of each run, placed, with its colour: a paint draws only those.
    glyphs_.clear();
    for (const QTextLayout::FormatRange& range : std::as_const(formats_)) {
        const QColor color = range.format.foreground().color();
        // Glyph positions are relative to the layout's origin, so painting needs only one
        // translation for all lines.
        for (const QGlyphRun& run : layout_.glyphRuns(range.start, range.length))
            glyphs_.append({run, color});
    }
}

void ChatRowView::paintEvent(QPaintEvent*)
{
    const QRectF bounds = textBounds();
    // Heights are measured on another row, so a shown row makes its own layout on its first paint
    // or after its width changed.
    if (laidOutWidth_ != bounds.width())
        layOut(bounds.width());
    QPainter p(this);
    p.setClipRect(QRect(2, 1, width() - 6, height() - 1));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(Qt::white);
    // Centres the text in the row: at a row height of 24 and a text height of 17, the bounds are
    // 23 high, the offset is 3 and the text starts at y = 4.
    p.translate(bounds.x(), bounds.y() + (bounds.height() - height_) / 2);
    for (const auto& [run, color] : std::as_const(glyphs_)) {
        p.setPen(color);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
}

void ChatRowView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The glyphs belong to the old font, also when the change was inherited from a parent and
        // not asked through fill().
        laidOutWidth_ = -1;
        update();
    }
}
