#pragma once

// The chat panel of a table window: two tabs, the dealer's running log of the game (tab 0) and
// what the players at the table write (tab 1, with a one-line field to write in; only when the
// room allows chat). The table window creates it for its table, gives it its width at each size
// class and hands in the table's two lists whenever the engine reports a change; the panel keeps
// its own copies and draws them. It never adds a sent line itself: the line shows when the
// engine's list comes back with it.
//
// Everything players wrote is shown as plain text: names and lines are escaped before they go
// into the rich text of a row.

#include "engine/table/DealerChatItem.h"
#include "engine/table/Message.h"
#include "widgets/BaseView.h"

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

#include <optional>
#include <utility>

class ChatHeaderView;
class ChatListView;
class CoolEditableTextField;
class QFont;

// One row of the chat panel: a line in runs of their own colours (a name in bold first), set in
// the panel's font, wrapped to the row's width and drawn by the row itself. The list hands a row
// that left the screen back to be filled for another line: filling sets the text and colours
// only. It shows a line as a rich-text label of the same runs would (white space between words
// collapsed, the first strong character setting the direction), set 4 from the left and centred
// in the row below a 1 pt gap; clicks go to the list.
class ChatRowView : public QWidget {
    Q_OBJECT
public:
    struct Run {
        QString text;
        QColor color;
        bool bold = false;
    };

    explicit ChatRowView(QWidget* parent = nullptr);

    void fill(const QList<Run>& runs, const QFont& font);
    // The line as shown.
    QString text() const;
    // The height of the line's lines laid out in `width` (the row's text width).
    double textHeightIn(double width);
    // The text width of a row `rowWidth` wide.
    static double textWidthOf(double rowWidth) { return std::max(0.0, rowWidth - 10); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF textBounds() const;
    void layOut(double width);

    QFont asked_;
    QString text_;
    QList<QTextLayout::FormatRange> formats_;
    QTextLayout layout_;
    QList<std::pair<QGlyphRun, QColor>> glyphs_;
    double laidOutWidth_ = -1; // the width the layout was made for, -1 when it needs making
    double height_ = 0;
};

class ChatView : public BaseView {
    Q_OBJECT
public:
    // Font sizes: narrow panels (up to kNarrowWidth) use the small one.
    static constexpr double kNarrowWidth = 300;
    static constexpr double kSmallFont = 10;
    static constexpr double kLargeFont = 13;
    static constexpr double kFieldHeight = 32;
    static constexpr double kDealerRowHeight = 24;

    explicit ChatView(int tableID, QWidget* parent = nullptr);

    int tableID() const { return tableID_; }
    double currentWidth() const { return currentWidth_; }
    // 10 up to kNarrowWidth, 13 beyond.
    double fontSize() const;
    int stateIndex() const { return stateIndex_; }

    void updateWidth(double width);
    void setChatMessages(const QList<Message>& messages);
    void setDealerChat(const QList<DealerChatItem>& items);
    const QList<Message>& chatMessages() const { return chatMessages_; }
    const QList<DealerChatItem>& dealerChat() const { return dealerChat_; }

    ChatHeaderView* topHeaderView() const { return topHeaderView_; }
    CoolEditableTextField* typeHereTF() const { return typeHereTF_; }
    ChatListView* tableView() const { return tableView_; }

    // The rows as rich text (what the list draws), their runs and their heights; pure, for the
    // list and tests.
    QString rowText(int row) const;
    QList<ChatRowView::Run> rowRuns(int row) const;
    double rowHeight(int row) const;
    int rowCount() const;

    // Sends the field's text when it holds more than spaces and tabs (as typed) and empties the
    // field; otherwise the field gives up the focus and keeps its text.
    void sendTypedMessage();
    void scrollToEnd();

protected:
    void setupView() override;
    void localize() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTabState();
    // The shown tab's lines changed: as a running log (lines dropped at the top, added at the
    // end) only the new ones are drawn, else the list again.
    void showNewLines(std::optional<std::pair<int, int>> shift);
    QColor seatColor(std::optional<int> playerID) const;
    QWidget* rowView(int row, QWidget* reusable) const;
    // The height of a row of `name` and `text` as the Chat tab measures it: the text wrapped in
    // the width the name leaves, and the row's own lines as it draws them, whichever is higher.
    double measuredHeight(int row, const QString& name, const QString& text) const;

    const int tableID_;
    double currentWidth_ = 0;
    QList<DealerChatItem> dealerChat_;
    QList<Message> chatMessages_;
    int stateIndex_ = 0;
    bool linesBehind_ = false; // lines came while the panel was out of sight
    QPointer<QWidget> watchedWindow_; // the window whose restoring draws them
    ChatListView* tableView_ = nullptr;
    // A row never shown that lays out a line to measure it.
    mutable QPointer<ChatRowView> measuringRow_;
    ChatHeaderView* topHeaderView_ = nullptr;
    CoolEditableTextField* typeHereTF_ = nullptr;
};
