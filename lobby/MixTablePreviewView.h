#pragma once

#include "engine/core/Currency.h"
#include "widgets/LobbySubView.h"

#include <QList>
#include <QStringList>

#include <memory>

class FiveLabelView;
class LabelText;
class VirtualTableView;
struct LobbyTable;
struct MixTableRotation;

// The side panel's page of a mixed-game table (one whose game changes every few hands): the
// games of the rotation with their variant, limit, blinds, ante and bring-in, and how many hands
// each game lasts. The details are not part of the lobby entry until asked for: every refresh
// without them asks the room again, and they show at the entry's next refresh.
class MixTablePreviewView : public LobbySubView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 21;

    explicit MixTablePreviewView(QWidget* parent = nullptr);

    std::shared_ptr<LobbyTable> table() const { return table_; }
    void setTable(const std::shared_ptr<LobbyTable>& table) { table_ = table; }

    void refreshMixDetails();

    LabelText* rotationLabel() const { return rotationLabel_; }
    VirtualTableView* tableView() const { return tableView_; }
    FiveLabelView* headerRow() const { return headerRow_; }

    // The text of one column (tag 0 variant, 1 limit, 2 blinds, 3 ante, 4 bring-in) of game `row`.
    static QString rotationColumnText(int tag, int row, const MixTableRotation& game, const Currency& currency);

    // How the columns are drawn: the type size and the widths of the first four (the fifth
    // takes the rest). Every text, header included, reads whole: each column is as wide as its
    // widest text, the variant takes what is left over, and where the panel is too narrow the
    // type steps down.
    struct Columns {
        double fontSize = 0;
        QList<double> widths;
    };
    static Columns fitColumns(const QList<QStringList>& rows, double width);

    void localize() override;

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setupMixHeader();
    void setupMixList();
    void setupRotationLabel();
    int gameCount() const;
    QWidget* makeRotationRow(int row, QWidget* reusable);
    QStringList headerTitles() const;
    // Works the columns out again from the texts shown and the panel's width, and lays the
    // header and the rows out by them.
    void refitColumns();
    void applyColumns(FiveLabelView* row) const;

    VirtualTableView* tableView_ = nullptr;
    FiveLabelView* headerRow_ = nullptr;
    LabelText* rotationLabel_;
    std::shared_ptr<LobbyTable> table_;
    Columns columns_;
    int fittedWidth_ = -1;
};
