#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "screens/shop/ShopModel.h"

namespace Engine {
class GameObject;
class Image;
class SpriteAtlas;
class Text;
}  // namespace Engine

namespace Game::Menus {

class UIShopItemTimer;

// The view of one shop row, on the root of its template. A template has only the fields its
// row kind shows; every setter skips an absent one.
class UIShopItem final : public Engine::Component {
public:
    Engine::Image* Title = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::GameObject* Discount = nullptr;
    Engine::Image* ButtonEnabled = nullptr;
    Engine::Image* ButtonDisabled = nullptr;
    Engine::Text* TextDiscount = nullptr;
    Engine::Text* TextTitle = nullptr;
    Engine::Text* TextDescription = nullptr;
    Engine::Text* TextPriceEnabled = nullptr;
    Engine::Text* TextPriceDisabled = nullptr;
    UIShopItemTimer* Timer = nullptr;
    const Engine::SpriteAtlas* Atlas = nullptr;

    UIShopItem() = default;
    UIShopItem(const UIShopItem& other) = default;

    void Initialize(const ShopModel& model);
    // Bound to the row's buttons; a disabled row still forwards the press, its offer decides.
    void OnClick();

    static void SetText(const std::string& data, Engine::Text* field);
    static void SetSprite(const Engine::SpriteAtlas* atlas, const std::string& name,
                          Engine::Image* field);
    static void SetEnable(bool isEnabled, Engine::GameObject* object);

    // The row shown last; null before the first.
    const ShopModel* Model() const { return mShopModel.has_value() ? &*mShopModel : nullptr; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::optional<ShopModel> mShopModel;
};

}  // namespace Game::Menus
