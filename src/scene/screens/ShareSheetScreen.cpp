/*
 * Shows a share request on a card and reports what came of it. The desktop share sheet calls
 * show() with a request, which fills the card and opens it. The share button runs confirm(), which
 * passes the decision to the sheet and prints its outcome, while close() dismisses the request and
 * hides the card. The widgets are set by the builder before the screen is attached to the sheet.
 */
#include "scene/screens/ShareSheetScreen.h"

#include "game/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

ShareSheetScreen::~ShareSheetScreen() {
    // The sheet outlives scenes: it must not call into a screen that is gone.
    if (sheet_) sheet_->setView({});
}

void ShareSheetScreen::describe(engine::Fields& f) {
    f.add("savedTo", savedTo);
    f.add("saved", saved);
    f.addGetter("open", [this] { return engine::FieldValue(object().activeSelf()); });
}

void ShareSheetScreen::attach(engine::DesktopShareSheet& sheet, main& m) {
    sheet_ = &sheet;
    main_ = &m;
    sheet.setView([this](const engine::DesktopShareSheet::Request& r) { show(r); });
    m.addListener(*this);
}

// Each widget is optional: a null one is skipped and the rest of the card still fills.
void ShareSheetScreen::show(const engine::DesktopShareSheet::Request& request) {
    if (text) text->text = request.text;
    // The picture shared is the controller's last screenshot; without one there is none.
    if (picture) {
        // The request's png only decides whether there is a picture; the texture drawn is the
        // controller's. Texture 0 means none, and the next line then hides the widget.
        picture->texture = request.png.empty() || !main_ ? 0 : main_->screenS;
        picture->object().setActive(picture->texture != 0);
    }
    // Undoes what confirm() left from an earlier request: the hidden button and the old result
    // line.
    if (shareButton) shareButton->setActive(true);
    if (result) result->text = "";
    object().setActive(true);
}

void ShareSheetScreen::confirm() {
    if (!sheet_) return;
    const engine::DesktopShareSheet::Outcome out = sheet_->confirm();
    // Hidden whether or not the save worked, so a request can be confirmed once from the card; the
    // next show() brings the button back.
    if (shareButton) shareButton->setActive(false);
    // The sheet's own message wins. Without one, `where` completes the sentence: the place after a
    // success, the text after "Not saved: " otherwise.
    std::string said = !out.message.empty() ? out.message
                       : out.ok             ? "Saved in " + out.where
                                            : "Not saved: " + out.where;
    if (out.onClipboard) said += "\nThe text is on the clipboard.";
    if (result) result->text = said;
    // A failed share leaves both fields alone, so savedTo holds the place of the last success and
    // saved counts the successes.
    if (out.ok) {
        savedTo = out.where;
        ++saved;
    }
}

void ShareSheetScreen::close() {
    // The sheet is told even after a confirm; with no sheet attached the screen still hides.
    if (sheet_) sheet_->dismiss();
    object().setActive(false);
}

bool ShareSheetScreen::onBackKey() {
    if (!object().activeSelf()) return false;
    close();
    return true;
}

// ------------------------------------------------------------------ the builder

engine::GameObject& buildShareSheet(engine::World& w, engine::GameObject& canvas, main& m) {
    using ui::at;
    engine::GameObject& sheet =
        ui::panel(w, canvas, "ShareSheet", ui::fill(), colours::scrim(0.80f));
    auto& screen = sheet.addComponent<ShareSheetScreen>();
    engine::GameObject& card =
        ui::panel(w, sheet, "Card", at(0.5f, 0.5f, 940, 1320), colours::kPanel, 60);
    ui::label(w, card, "Title", at(0.5f, 0.93f, 860, 120), "Share", 90);
    // A portrait frame of about 9 to 16.
    engine::GameObject& picture = ui::group(w, card, "Picture", at(0.5f, 0.64f, 300, 533));
    screen.picture = &picture.addComponent<engine::RawImage>();
    screen.text = &ui::label(w, card, "Text", at(0.5f, 0.33f, 900, 240), "", 20);
    screen.shareButton = &ui::button(
        w, card, "Share", at(0.3f, 0.1f, 360, 140), colours::kButton, "Share",
        [&screen] { screen.confirm(); }, 60);
    ui::button(
        w, card, "Close", at(0.72f, 0.1f, 300, 140), colours::kButtonAlt, "Close",
        [&screen] { screen.close(); }, 56);
    screen.result = &ui::label(w, card, "Result", at(0.5f, 0.2f, 880, 110), "", 30);
    // With no desktop share sheet the screen stays unattached, and confirm() returns at once.
    if (auto* desktop = w.service<engine::DesktopShareSheet>()) screen.attach(*desktop, m);
    sheet.setActive(false);
    return sheet;
}

}  // namespace tumbleseat
