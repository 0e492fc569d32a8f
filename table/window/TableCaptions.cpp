/*
 * Builds the labels and hand-number views of a table window once, in the constructor; the other
 * methods change their text, visibility, font and place. The model is not stored: each refresh
 * asks the lookup again, and a null answer counts as nothing to show. The two hand-number views
 * get no constraints at construction, so layoutForSize has to run before they have a place, and
 * again when the chat's size or the size class changes.
 */
#include "table/window/TableCaptions.h"

#include "engine/core/Strings.h"
#include "engine/protocol/Protocol.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameTypes.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/TableInfo.h"
#include "table/widgets/HandView.h"
#include "table/widgets/QuietSetters.h"
#include "table/window/TableContainerView.h"
#include "widgets/BaseView.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QWidget>

#include <array>

TableCaptions::TableCaptions(QWidget* root, TableContainerView* table, const QString& tableName, ModelLookup model,
                             QObject* parent)
    : QObject(parent), model_(std::move(model))
{
    tableNameLabel_ = new LabelText(tableName);
    tableNameLabel_->setObjectName(QStringLiteral("tableNameLabel"));
    tableNameLabel_->setTextColor(Qt::white);
    tableNameLabel_->setParent(root);
    // Centred on the table area, not on the root, so the name stays over the table when the table
    // stands off the window's middle.
    anchors(tableNameLabel_).centerX.equalTo(anchors(table->tableArea()).centerX);
    anchors(tableNameLabel_).top.equalToSuperview().offset(12);

    // Placed with the size class (their neighbours follow it).
    previousHandIDView_ = BaseView::make<HandView>();
    previousHandIDView_->setObjectName(QStringLiteral("previousHandIDView"));
    previousHandIDView_->setParent(root);
    previousHandIDView_->setPositionIsLeft(true);
    previousHandIDView_->updateHandViewLayout();
    // Both hand views stay hidden until refreshHandIDViews finds a number that is not zero.
    previousHandIDView_->hide();
    connect(previousHandIDView_, &HandView::clicked, this, &TableCaptions::previousHandTapped);
    currentHandIDView_ = BaseView::make<HandView>();
    currentHandIDView_->setObjectName(QStringLiteral("currentHandIDView"));
    currentHandIDView_->setParent(root);
    currentHandIDView_->setPositionIsLeft(false);
    currentHandIDView_->updateHandViewLayout();
    currentHandIDView_->hide();

    handStrengthLabel_ = new LabelText(root);
    handStrengthLabel_->setObjectName(QStringLiteral("handStrengthLabel"));
    handStrengthLabel_->setFont(Fonts::customBoldFont(16));
    handStrengthLabel_->setTextColor(Colors::accentText());
    handStrengthLabel_->setAlignment(Qt::AlignCenter);
    handStrengthLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(handStrengthLabel_).centerX.equalToSuperview();
    // The negative offset puts the line's top 18 above the table area's bottom edge, so it
    // overlaps the table; clicks there pass through to what lies beneath.
    anchors(handStrengthLabel_).top.equalTo(anchors(table->tableArea()).bottom).offset(-18);
    // Decided once, here. setHandStrength changes the text alone, so a skin that does not show the
    // strength keeps the line hidden.
    handStrengthLabel_->setHidden(!Skin::current().showsHandStrength());
}

HandView* TableCaptions::currentHandIDView() const { return currentHandIDView_; }
HandView* TableCaptions::previousHandIDView() const { return previousHandIDView_; }
LabelText* TableCaptions::handStrengthLabel() const { return handStrengthLabel_; }

void TableCaptions::setHandStrength(const QString& text)
{
    if (handStrengthLabel_)
        handStrengthLabel_->setText(text);
}

QString TableCaptions::windowTitleFor(const ActiveTableModel& table)
{
    // The lobby's variant serves only until the table's own info has arrived; from then on the
    // current variant counts, which may differ from the lobby's.
    const QString game = table.isTournament()        ? String::tournament()
                         : table.summary && !table.info ? table.summary->variant.getStringName()
                                                        : Variant2(table.currentVariant()).getStringName();
    // A name of nothing but spaces becomes empty here, and the title is then the game alone,
    // without the dash.
    QString name = table.summary ? table.summary->name.trimmed() : QString();
    if (table.tableID == TableIDs::replay)
        name = String::replayer();
    return name.isEmpty() ? game : name + QStringLiteral(" \u2013 ") + game;
}

void TableCaptions::titleWindow(QWidget* content)
{
    const auto table = model_();
    if (!table || !content)
        return;
    // A widget without a window around it is its own window(), and is left untitled.
    QWidget* window = content->window();
    if (window != content && window->isWindow())
        window->setWindowTitle(windowTitleFor(*table));
}

void TableCaptions::refreshHandIDViews()
{
    const auto table = model_();
    // Zero stands for no number, whether the table, its info or the hand is missing.
    const qint64 current = table && table->info ? table->info->handNumber : 0;
    if (currentHandIDView_) {
        currentHandIDView_->setHidden(current == 0);
        quiet::setLabelText(currentHandIDView_->label(), current ? String::handIDNumber().arg(current) : QString());
    }
    const qint64 previous = table && table->info ? table->info->previousHandNumber.value_or(0) : 0;
    if (previousHandIDView_) {
        // A number other than zero proves that table is set, so the order of the two tests
        // matters.
        const bool shows = previous != 0 && table->tableID != TableIDs::replay;
        previousHandIDView_->setHidden(!shows);
        quiet::setLabelText(previousHandIDView_->label(), shows ? String::previousHandNumber().arg(previous) : QString());
    }
}

void TableCaptions::layoutForSize(TableSizeClass size, const QSizeF& chat, QWidget* bettingView)
{
    const double handWidth = bySize(std::array<double, 4>{90, 105, 120, 130}, size);
    Anchors::remakeConstraints(previousHandIDView_, [&](ViewAnchors& a) {
        a.left.equalToSuperview().offset(8);
        a.height.equalTo(40);
        a.width.equalTo(handWidth);
        // With a chat 200 high, the view's bottom edge lies 10 + 200 + 10 = 220 above the root's.
        a.bottom.equalToSuperview().offset(-(10 + chat.height() + 10));
    });
    Anchors::remakeConstraints(currentHandIDView_, [&](ViewAnchors& a) {
        a.height.equalTo(40);
        a.width.equalTo(handWidth);
        a.right.equalTo(anchors(bettingView).right).offset(-8);
        a.bottom.equalTo(anchors(bettingView).top).offset(-20);
    });
}

void TableCaptions::applySizeFonts(TableSizeClass size)
{
    // One font size serves all four captions, and replaces the 16 the strength line was built
    // with.
    const double title = bySize(std::array<double, 4>{9, 11, 13, 14}, size);
    tableNameLabel_->setFont(Fonts::customFont(title));
    handStrengthLabel_->setFont(Fonts::customBoldFont(title));
    for (HandView* hand : {currentHandIDView_.data(), previousHandIDView_.data()})
        if (hand)
            hand->label()->setFont(Fonts::customFont(title));
}
