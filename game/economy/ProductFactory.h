#pragma once
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// The finished product shown on a machine: one picture per kind of product, and the
// dialog that opens it.
class ProductFactory : public engine::Component {
public:
    engine::ObjectHandle imgMoney{};
    engine::ObjectHandle imgGrenade{};
    engine::ObjectHandle imgRocket{};
    engine::TemplateRef dialogOpen;  // carries DialogOpenProduct

    // Shows the stored product of machine id (none for a product already taken).
    void Show(int id);
    // Opens the product dialog under "UICanvas"; nothing without a product.
    void OpenProduct();

    int machineId() const { return machineId_; }
    int product() const { return product_; }

    static void describe(engine::TypeBuilder<ProductFactory>& t);

private:
    int machineId_ = -1;
    int product_ = -1;
};

}  // namespace game
