#pragma once

// A row of the closed lobby chat: the sender ("name: ", red; "Admin: " in the administrator's
// colour for the room's own lines) and the line on one row, cut at the end when too long. The
// list fills a row that left the screen again for another line: configure sets the texts,
// colours and the sender's width only.

#include "widgets/Cells.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QPointer>

#include <memory>

struct Message;

class ChatCell : public BaseTableCell {
    Q_OBJECT
public:
    explicit ChatCell(QWidget* parent = nullptr);

    void configure(const std::shared_ptr<Message>& message);

    LabelText* leftLabel() const { return leftLabel_; }
    LabelText* rightLabel() const { return rightLabel_; }
    double playerWidth() const { return playerWidth_; }
    std::shared_ptr<Message> msg() const { return msg_; }

protected:
    void setupView() override;

private:
    QPointer<LabelText> leftLabel_;
    QPointer<LabelText> rightLabel_;
    double playerWidth_ = 0;
    ConstraintPtr playerWidthConstraint_; // the sender's width, once the labels are placed for lines
    std::shared_ptr<Message> msg_;
};
