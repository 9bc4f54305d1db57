#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine::Tasks {

// A piece of work to run once, later. Move-only, so that it may own what it runs (a suspended
// coroutine frame is destroyed with the work that never ran it).
class Work {
public:
    Work() = default;
    template <class F>
    requires(!std::same_as<std::decay_t<F>, Work> && std::invocable<std::decay_t<F>&>)
        Work(F&& function)  // NOLINT(google-explicit-constructor): any callable is work
        : mModel(std::make_unique<Model<std::decay_t<F>>>(std::forward<F>(function))) {}

    Work(Work&&) noexcept = default;
    Work& operator=(Work&&) noexcept = default;

    explicit operator bool() const { return mModel != nullptr; }
    void operator()() { mModel->Run(); }

private:
    struct Concept {
        virtual ~Concept() = default;
        virtual void Run() = 0;
    };
    template <class F>
    struct Model final : Concept {
        explicit Model(F f) : function(std::move(f)) {}
        void Run() override { function(); }
        F function;
    };

    std::unique_ptr<Concept> mModel;
};

}  // namespace Engine::Tasks
