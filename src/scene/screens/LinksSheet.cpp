/*
 * Opens and closes a sheet through its object's active flag, the only state it uses.
 */
#include "scene/screens/LinksSheet.h"

#include "platform/core/GameObject.h"

namespace tumbleseat {

void LinksSheet::describe(engine::Fields& f) {
    f.addGetter("open", [this] { return engine::FieldValue(object().activeSelf()); });
}

void LinksSheet::open() { object().setActive(true); }

void LinksSheet::close() { object().setActive(false); }

bool LinksSheet::onBackKey() {
    // Under a hidden parent the sheet's own flag can still be set, so the parents count too.
    if (!object().activeInHierarchy()) return false;
    close();
    return true;
}

}  // namespace tumbleseat
