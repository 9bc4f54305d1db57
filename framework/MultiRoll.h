#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/Instantiate.h"

namespace Frame {

// Shows a list of models as scene views, one view per model, reusing views: a view stays in
// place while its model still wants the same template; released views wait, inactive, in a
// queue per template name and are taken before any new copy is made. All views live under the
// parent of the first template; the templates themselves are the first views reused. V is a
// component type.
template <class M, class V>
class MultiRoll {
public:
    using OnInitialize = std::function<void(const M& model, V& view)>;
    using OnSelectView = std::function<std::string(const M& model)>;

    MultiRoll(std::span<V* const> views, OnInitialize onInitialize, OnSelectView onSelectView)
        : mOnInitialize(std::move(onInitialize)), mOnSelectView(std::move(onSelectView)) {
        for (V* view : views) {
            mViews[view->GetGameObject().Name()] = view;
        }
        if (!views.empty()) {
            mViewParent = views.front()->GetGameObject().Parent();
        }
        if (mViewParent != nullptr) {
            for (std::size_t i = 0; i < mViewParent->ChildCount(); ++i) {
                Dispose(mViewParent->Child(i)->template GetComponent<V>());
            }
        }
    }

    MultiRoll(std::span<const M> models, std::span<V* const> views, OnInitialize onInitialize,
              OnSelectView onSelectView)
        : MultiRoll(views, std::move(onInitialize), std::move(onSelectView)) {
        Refresh(models);
    }

    void Refresh(std::span<const M> models) {
        const std::size_t count = std::max(models.size(), mViewsActive.size());
        for (std::size_t index = 0; index < count; ++index) {
            if (index >= models.size()) {
                Dispose(mViewsActive[index]);
            } else if (index < mViewsActive.size()) {
                V* view = mViewsActive[index];
                if (view != nullptr &&
                    view->GetGameObject().Name() == mOnSelectView(models[index])) {
                    Place(*view, index, models[index]);
                } else {
                    Dispose(view);
                    mViewsActive[index] = Show(models[index], index);
                }
            } else {
                mViewsActive.push_back(Show(models[index], index));
            }
        }
        mViewsActive.resize(models.size());
    }

    // A released view of that template, else a new copy of it; active and named after the
    // template. Null when there is no such template.
    V* CreateView(const std::string& name) {
        V* view = nullptr;
        if (auto cached = mViewsChache.find(name);
            cached != mViewsChache.end() && !cached->second.empty()) {
            view = cached->second.front();
            cached->second.pop_front();
        } else if (auto found = mViews.find(name); found != mViews.end()) {
            view = InstantiateComponent(*found->second, mViewParent);
        }
        if (view != nullptr) {
            view->GetGameObject().SetActive(true);
            view->GetGameObject().SetName(name);
        }
        return view;
    }

    void Dispose(V* view) {
        if (view == nullptr) {
            return;
        }
        mViewsChache[view->GetGameObject().Name()].push_back(view);
        view->GetGameObject().SetActive(false);
    }

    // The views shown, in model order.
    const std::vector<V*>& ActiveViews() const { return mViewsActive; }

private:
    V* Show(const M& model, std::size_t index) {
        const std::string name = mOnSelectView(model);
        V* view = CreateView(name);
        if (view == nullptr) {
            // Left empty; the next refresh tries again.
            Engine::Log::Error("[MultiRoll.Refresh] No view template '" + name + "'");
            return nullptr;
        }
        Place(*view, index, model);
        return view;
    }

    void Place(V& view, std::size_t index, const M& model) {
        view.GetGameObject().SetSiblingIndex(static_cast<int>(index));
        mOnInitialize(model, view);
    }

    std::map<std::string, V*> mViews;
    OnInitialize mOnInitialize;
    OnSelectView mOnSelectView;
    Engine::GameObject* mViewParent = nullptr;
    std::map<std::string, std::deque<V*>> mViewsChache;
    std::vector<V*> mViewsActive;
};

}  // namespace Frame
