/*
 * Shows one shop row from its model and keeps a copy of that model so that OnClick can run the
 * row's action later. The helpers skip null fields, which lets one Initialize serve templates that
 * have only some of the parts. A cloned row gets its own parts through OnCloned and holds no model
 * until Initialize is called on it.
 */
#include "screens/UIShopItem.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Extensions.h"
#include "screens/UIShopItemTimer.h"

namespace Game::Menus {
namespace {

Engine::GameObject* ObjectOf(Engine::Component* component) {
    return component != nullptr ? &component->GetGameObject() : nullptr;
}

}  // namespace

void UIShopItem::Initialize(const ShopModel& model) {
    GetGameObject().SetActive(model.IsVisible);
    mShopModel = model;

    SetSprite(Atlas, model.SpriteTitle, Title);
    SetSprite(Atlas, model.SpriteIcon, Icon);

    // A discount of 20 reads "+20%"; 0 or less hides the badge and clears its text.
    if (model.Discount <= 0) {
        SetEnable(false, Discount);
        SetText("", TextDiscount);
    } else {
        SetEnable(true, Discount);
        SetText("+" + std::to_string(model.Discount) + "%", TextDiscount);
    }

    SetText(model.TextTitle, TextTitle);
    SetText(model.TextDescription, TextDescription);
    SetText(model.TextPrice, TextPriceEnabled);
    SetText(model.TextPrice, TextPriceDisabled);

    // Only the button that will be shown gets its sprite; the four calls below then show one
    // button with its price and hide the other pair.
    if (model.IsEnabled) {
        SetSprite(Atlas, model.SpriteButtonEnabled, ButtonEnabled);
    } else {
        SetSprite(Atlas, model.SpriteButtonDisabled, ButtonDisabled);
    }
    SetEnable(model.IsEnabled, ObjectOf(ButtonEnabled));
    SetEnable(model.IsEnabled, ObjectOf(TextPriceEnabled));
    SetEnable(!model.IsEnabled, ObjectOf(ButtonDisabled));
    SetEnable(!model.IsEnabled, ObjectOf(TextPriceDisabled));

    if (Timer != nullptr) {
        Timer->Initialize(model.Controller);
    }
}

void UIShopItem::OnClick() {
    if (mShopModel.has_value()) {
        mShopModel->OnClick();
    }
}

void UIShopItem::SetText(const std::string& data, Engine::Text* field) {
    if (field != nullptr) {
        field->SetText(data);
    }
}

void UIShopItem::SetSprite(const Engine::SpriteAtlas* atlas, const std::string& name,
                           Engine::Image* field) {
    // An empty name keeps the sprite the image already has, such as the template's own.
    if (name.empty() || field == nullptr || atlas == nullptr) {
        return;
    }
    field->SetSprite(atlas->GetSprite(name));
    Frame::Extensions::SetActualSize(*field);
}

void UIShopItem::SetEnable(bool isEnabled, Engine::GameObject* object) {
    if (object != nullptr) {
        object->SetActive(isEnabled);
    }
}

void UIShopItem::OnCloned(const Engine::CloneMap& map) {
    Title = map.Map(Title);
    Icon = map.Map(Icon);
    Discount = map.Map(Discount);
    ButtonEnabled = map.Map(ButtonEnabled);
    ButtonDisabled = map.Map(ButtonDisabled);
    TextDiscount = map.Map(TextDiscount);
    TextTitle = map.Map(TextTitle);
    TextDescription = map.Map(TextDescription);
    TextPriceEnabled = map.Map(TextPriceEnabled);
    TextPriceDisabled = map.Map(TextPriceDisabled);
    Timer = map.Map(Timer);
    // Without the reset, a model copied from the template would let a click before Initialize run
    // the template's action.
    mShopModel.reset();
}

}  // namespace Game::Menus
