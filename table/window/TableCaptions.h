#pragma once

// The table window's captions: the window's title, the table's name above the table, the
// hand-strength line under it, and the current and the previous hand number in the bottom corners
// (a click on the previous one asks for its replay: previousHandTapped). Built with the window's
// view, the table view and a lookup of the table's model (a window that left its table finds
// none); the hand numbers are placed with the size class.

#include "table/widgets/TableSizeClass.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <memory>

class HandView;
class LabelText;
class QWidget;
class TableContainerView;
class ActiveTableModel;

class TableCaptions : public QObject {
    Q_OBJECT
public:
    using ModelLookup = std::function<std::shared_ptr<const ActiveTableModel>()>;

    TableCaptions(QWidget* root, TableContainerView* table, const QString& tableName, ModelLookup model, QObject* parent);

    // The current and the previous hand number from the model.
    void refreshHandIDViews();
    void setHandStrength(const QString& text);
    // The window's title: the table's name and its game ("Aurora – Texas Hold'em"), so that
    // several table windows can be told apart.
    static QString windowTitleFor(const ActiveTableModel& table);
    // Titles the window showing `content` after its table; a view put elsewhere (a test's host)
    // keeps its title.
    void titleWindow(QWidget* content);
    // The previous hand number above the chat panel's place (`chat`), the current one above the
    // betting bar.
    void layoutForSize(TableSizeClass size, const QSizeF& chat, QWidget* bettingView);
    void applySizeFonts(TableSizeClass size);

    HandView* currentHandIDView() const;
    HandView* previousHandIDView() const;
    LabelText* handStrengthLabel() const;

signals:
    void previousHandTapped();

private:
    ModelLookup model_;
    QPointer<LabelText> tableNameLabel_;
    QPointer<HandView> currentHandIDView_;
    QPointer<HandView> previousHandIDView_;
    QPointer<LabelText> handStrengthLabel_;
};
