#pragma once

// The user's own hole cards, shown over the table after he has folded, under a "Folded" label.

#include "table/widgets/FoldedHandDataSource.h"
#include "widgets/Cells.h"
#include "widgets/Labels.h"

#include <QPointer>

#include <memory>

// Original name: FoldCardsCV.
class FoldedHandView : public CollectionView {
    Q_OBJECT
public:
    explicit FoldedHandView(QWidget* parent = nullptr);

    // Once, after the view is made: hidden, the overlapping layout (42.5 x 85 cards), the label.
    virtual void configureFoldedCards();
    // On every refresh of the table's controls: shown while the user has folded (never on the
    // replay table), with his cards.
    virtual void updateFoldedCards(const std::shared_ptr<const ActiveTableModel>& table);
    virtual void configureLabel();
    // Titles the label in the current language (the table window calls it on a change).
    void localize();

    LabelText* label() const { return label_; }
    FoldedHandDataSource& dataSourceObject() { return dataSourceObject_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<LabelText> label_;
    FoldedHandDataSource dataSourceObject_;
};
