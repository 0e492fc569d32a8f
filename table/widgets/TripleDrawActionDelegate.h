#pragma once

// What the draw bar reports: the user keeps his hand, or exchanges the cards he picked. The table
// window implements it and sends the engine command.
class TripleDrawActionDelegate {
public:
    virtual ~TripleDrawActionDelegate() = default;
    virtual void standPat() = 0;
    virtual void discardSelectedCards() = 0;
};
