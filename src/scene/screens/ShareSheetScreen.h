#pragma once
#include <string>

#include "game/RunListener.h"
#include "platform/core/Behaviour.h"
#include "platform/services/DesktopShareSheet.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

namespace tumbleseat {

class main;

/// The desktop's share sheet as the player sees it: the text and the picture, "Share", which
/// writes them into the data folder and says where, and "Close" (or the back key).
class ShareSheetScreen : public engine::BehaviourOf<ShareSheetScreen>, public RunListener {
public:
    ~ShareSheetScreen() override;
    const char* typeName() const override { return "ShareSheetScreen"; }
    void describe(engine::Fields& f) override;

    void attach(engine::DesktopShareSheet& sheet, main& m);
    void show(const engine::DesktopShareSheet::Request& request);
    /// The player's "share".
    void confirm();
    void close();
    bool onBackKey() override;

    // scene-set
    engine::Text* text = nullptr;
    engine::RawImage* picture = nullptr;
    engine::GameObject* shareButton = nullptr;
    engine::Text* result = nullptr;

    /// Where the last share went (empty: none yet), and how many were written.
    std::string savedTo;
    int saved = 0;

private:
    engine::DesktopShareSheet* sheet_ = nullptr;
    main* main_ = nullptr;
};

}  // namespace tumbleseat
