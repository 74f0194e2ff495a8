#pragma once
#include "game/RunListener.h"
#include "platform/core/Behaviour.h"

namespace tumbleseat {

/// The menu's sheet of outward links (the maker's pages, rating, sharing) behind one button,
/// so that the menu keeps the play in view. It closes with the back key, after any of its
/// links, and when a run starts or ends.
class LinksSheet : public engine::BehaviourOf<LinksSheet>, public RunListener {
public:
    const char* typeName() const override { return "LinksSheet"; }
    void describe(engine::Fields& f) override;

    void open();
    void close();
    bool onBackKey() override;
    void onPlayPress() override { close(); }
    void onRestart() override { close(); }
};

}  // namespace tumbleseat
