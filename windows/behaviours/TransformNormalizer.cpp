#include "windows/behaviours/TransformNormalizer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Frame::Behaviours {

Engine::GameObject* TransformNormalizer::mNormalizer = nullptr;

// Forgets the template when the scene that holds it is torn down, so that the next scene makes
// its own. Its copies in the wrappers carry it too and leave the template alone.
class NormalizerTemplateGuard final : public Engine::Component {
public:
    explicit NormalizerTemplateGuard(Engine::GameObject& normalizer) : mTemplate(&normalizer) {}
    NormalizerTemplateGuard(const NormalizerTemplateGuard& other) : Engine::Component(other) {}
    ~NormalizerTemplateGuard() override {
        if (mTemplate != nullptr && TransformNormalizer::mNormalizer == mTemplate) {
            TransformNormalizer::mNormalizer = nullptr;
        }
    }

private:
    Engine::GameObject* mTemplate = nullptr;
};

void TransformNormalizer::Awake() {
    if (mNormalizer == nullptr) {
        Engine::GameObject* normalizer = Engine::GameObject::Create("Normalizer");
        normalizer->SetActive(false);
        Engine::EnsureRectTransform(*normalizer);
        normalizer->AddComponent<NormalizerTemplateGuard>(*normalizer);
        mNormalizer = normalizer;
    }

    Engine::GameObject& element = GetGameObject();
    Engine::GameObject* parent = element.Parent();
    if (parent == nullptr) {
        return;
    }
    Engine::RectTransform& rect = Engine::EnsureRectTransform(element);

    Engine::GameObject* wrapper = Engine::GameObject::Instantiate(*mNormalizer, parent);
    wrapper->SetName("Normalizer");
    wrapper->SetActive(true);
    Engine::RectTransform& wrapperRect = Engine::EnsureRectTransform(*wrapper);
    wrapperRect.SetAnchoredPosition(rect.AnchoredPosition());
    wrapperRect.SetSizeDelta(rect.SizeDelta());
    wrapperRect.SetAnchorMax(rect.AnchorMax());
    wrapperRect.SetAnchorMin(rect.AnchorMin());
    // Last, with the wrapper's own (centred) pivot: the corners land where the element's are.
    wrapperRect.SetOffsetMax(rect.OffsetMax());
    wrapperRect.SetOffsetMin(rect.OffsetMin());
    wrapper->SetSiblingIndex(element.SiblingIndex());

    element.SetParent(wrapper, false);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
}

}  // namespace Frame::Behaviours
