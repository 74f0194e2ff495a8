#pragma once
#include "game/RunListener.h"
#include "platform/core/Behaviour.h"

namespace tumbleseat {

/// The menu's sheet of outward links (the maker's pages, rating, sharing) behind one button,
/// so that the menu keeps the play in view. Its scrim takes the presses around it; it closes
/// with the back key and after any of its links.
class LinksSheet : public engine::BehaviourOf<LinksSheet>, public RunListener {
public:
    const char* typeName() const override { return "LinksSheet"; }
    void describe(engine::Fields& f) override;

    void open();
    void close();
    bool onBackKey() override;
};

}  // namespace tumbleseat
