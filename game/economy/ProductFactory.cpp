/*
 * Shows which product a machine holds and opens the dialog for it. Show must run first: it stores
 * the machine id and product that OpenProduct later hands to the dialog, and until then both are
 * -1 and opening does nothing.
 */
#include "game/economy/ProductFactory.h"

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/Const.h"
#include "game/core/StoredKeys.h"
#include "game/economy/DialogOpenProduct.h"

namespace game {

void ProductFactory::Show(int id) {
    machineId_ = id;
    product_ = StoredKeys::product(id).get();
    const engine::ObjectHandle pictures[] = {imgMoney, imgGrenade, imgRocket};
    // Exactly the picture whose position equals the product is switched on: product 1 shows
    // imgGrenade and hides the other two. A stored -1 matches none, so all go dark.
    for (int kind = 0; kind < Const::PRODUCT_TOTAL; ++kind)
        if (engine::GameObject* picture = runtime().get(pictures[kind])) picture->setActive(kind == product_);
}

void ProductFactory::OpenProduct() {
    if (product_ == -1 || machineId_ == -1) return;
    engine::GameObject* canvas = runtime().find("UICanvas");
    if (!canvas || !dialogOpen.valid()) {
        engine::Log::line(std::string("cannot open the product dialog: ") + (canvas ? "no template" : "no UICanvas"));
        return;
    }
    engine::GameObject* dialog = engine::Instantiator::instantiate(runtime(), *dialogOpen.def, canvas);
    if (!dialog) return;
    // The dialog learns its machine and product only here, after it has been created.
    if (auto* opened = dialog->getComponent<DialogOpenProduct>()) opened->SetProductId(machineId_, product_);
}

void ProductFactory::describe(engine::TypeBuilder<ProductFactory>& t) {
    using P = ProductFactory;
    t.field("imgMoney", &P::imgMoney)
        .field("imgGrenade", &P::imgGrenade)
        .field("imgRocket", &P::imgRocket)
        .field("dialogOpen", &P::dialogOpen);
    t.op("Show", &P::Show).op("OpenProduct", &P::OpenProduct);
}

}  // namespace game
