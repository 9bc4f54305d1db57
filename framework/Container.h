#pragma once

#include <concepts>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/TypeName.h"

namespace Frame {

// A key requested again while its own creation is still running.
class CircularReference : public std::runtime_error {
public:
    explicit CircularReference(const std::string& typeName)
        : std::runtime_error(
              "Recursive reference is not supported during instance creation! "
              "Check type/name '" +
              typeName + "'!") {}
};

// A registered object asked for as a type it is not.
class InvalidConversion : public std::bad_cast {
public:
    explicit InvalidConversion(std::string message) : mMessage(std::move(message)) {}
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    std::string mMessage;
};

// The game's registry of lazily created singletons, keyed by a type's short name or by a given
// name (one key space). Creation and wiring are two phases: a request creates the object and
// whatever its factory asks for; only when the outermost request is done do the wiring
// callbacks run, first requested first, each once in the container's life. Main thread only.
//
// A factory returns std::shared_ptr<T> (the container owns the object) or T* (a scene component
// that the scene owns; the container only hands it out).
class Container {
public:
    using Instance = std::shared_ptr<void>;

    class IResolver {
    public:
        virtual ~IResolver() = default;
        // The existing instance, or a new one from the factory.
        virtual Instance Create() = 0;
        // The wiring step; runs at most once.
        virtual void Resolve() = 0;

        virtual const std::type_info& Type() const = 0;
        // Throws the instance as a pointer to its registered type; see Resolve<T>.
        virtual void ThrowInstance(void* instance) const = 0;
        // The instance as the class target, found from what the object really is (its own type
        // or any other base it has); null when it is not one or the registered type has no
        // virtual functions to tell.
        virtual void* CastTo(void* instance, const std::type_info& target) const = 0;
    };

    template <class T>
    class ResolverSingletone;

    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Constructs a T now, during registration.
    template <class T>
    Container& Register();
    template <class T, class OnCreate>
    requires std::invocable<OnCreate&, Container&> Container& Register(OnCreate onCreate);
    template <class T, class OnCreate, class OnResolve>
    requires std::invocable<OnCreate&, Container&> Container& Register(OnCreate onCreate,
                                                                       OnResolve onResolve);
    template <class T, class OnCreate>
    requires std::invocable<OnCreate&, Container&> Container& Register(std::string name,
                                                                       OnCreate onCreate);

    // The object under key, or null (with the warning "Can't resolve <key>").
    Instance Resolve(std::string_view name);
    template <class T>
    std::shared_ptr<T> Resolve() {
        return Resolve<T>(ShortNameOf<T>());
    }
    // Converts to T: a public base of the registered type (a Parameter<bool> resolves as
    // IParameter<bool>), or what the object really is beyond its registered type (a router
    // registered as IRouter resolves as Router, or as another interface it implements). An
    // object that is not a T throws InvalidConversion.
    template <class T>
    std::shared_ptr<T> Resolve(std::string_view name);

    // Every key in the order of its first registration.
    const std::vector<std::string>& Keys() const { return mKeys; }

private:
    struct Found {
        std::shared_ptr<IResolver> resolver;
        Instance instance;
    };

    template <class T, class OnCreate>
    static std::function<std::shared_ptr<T>(Container&)> Factory(OnCreate onCreate);

    // dynamic_cast with both types known only at run time: object is a source* of a
    // polymorphic class, target a class; the result is null when the object is not a target.
    static void* DynamicCast(const void* object, const std::type_info& source,
                             const std::type_info& target);

    Container& Add(std::string key, std::shared_ptr<IResolver> resolver);
    Found ResolveFound(std::string_view name);

    std::map<std::string, std::shared_ptr<IResolver>, std::less<>> mResolvers;
    std::vector<std::string> mKeys;
    std::set<std::string, std::less<>> mResolveLocker;
    std::deque<std::shared_ptr<IResolver>> mResolveQueue;
};

template <class T>
class Container::ResolverSingletone final : public Container::IResolver {
public:
    using OnCreate = std::function<std::shared_ptr<T>(Container&)>;
    using OnResolve = std::function<void(Container&, T&)>;

    ResolverSingletone(Container& container, std::shared_ptr<T> instance)
        : mContainer(&container), mInstance(std::move(instance)) {}
    ResolverSingletone(Container& container, OnCreate onCreate)
        : mContainer(&container), mOnCreate(std::move(onCreate)) {}
    ResolverSingletone(Container& container, OnCreate onCreate, OnResolve onResolve)
        : mContainer(&container),
          mOnCreate(std::move(onCreate)),
          mOnResolve(std::move(onResolve)) {}

    Instance Create() override {
        if (!mInstance) {
            mInstance = mOnCreate(*mContainer);
        }
        return mInstance;
    }

    void Resolve() override {
        if (mOnResolve && !mWasResolved) {
            mWasResolved = true;
            if (mInstance) {
                mOnResolve(*mContainer, *mInstance);
            }
        }
    }

    const std::type_info& Type() const override { return typeid(T); }
    void ThrowInstance(void* instance) const override { throw static_cast<T*>(instance); }
    void* CastTo(void* instance, const std::type_info& target) const override {
        if constexpr (std::is_polymorphic_v<T>) {
            return DynamicCast(static_cast<T*>(instance), typeid(T), target);
        } else {
            return nullptr;
        }
    }

private:
    Container* mContainer;
    bool mWasResolved = false;
    std::shared_ptr<T> mInstance;
    OnCreate mOnCreate;
    OnResolve mOnResolve;
};

template <class T, class OnCreate>
std::function<std::shared_ptr<T>(Container&)> Container::Factory(OnCreate onCreate) {
    using Made = std::invoke_result_t<OnCreate&, Container&>;
    if constexpr (std::is_pointer_v<Made>) {
        // Scene components live for the whole run and belong to the scene.
        return [onCreate = std::move(onCreate)](Container& container) mutable {
            return std::shared_ptr<T>(std::shared_ptr<T>{}, onCreate(container));
        };
    } else {
        static_assert(std::is_convertible_v<Made, std::shared_ptr<T>>,
                      "a factory returns std::shared_ptr<T> or T*");
        return
            [onCreate = std::move(onCreate)](Container& container) mutable -> std::shared_ptr<T> {
                return onCreate(container);
            };
    }
}

template <class T>
Container& Container::Register() {
    return Add(std::string(ShortNameOf<T>()),
               std::make_shared<ResolverSingletone<T>>(*this, std::make_shared<T>()));
}

template <class T, class OnCreate>
requires std::invocable<OnCreate&, Container&> Container& Container::Register(OnCreate onCreate) {
    return Add(std::string(ShortNameOf<T>()),
               std::make_shared<ResolverSingletone<T>>(*this, Factory<T>(std::move(onCreate))));
}

template <class T, class OnCreate, class OnResolve>
requires std::invocable<OnCreate&, Container&> Container& Container::Register(OnCreate onCreate,
                                                                              OnResolve onResolve) {
    return Add(std::string(ShortNameOf<T>()),
               std::make_shared<ResolverSingletone<T>>(*this, Factory<T>(std::move(onCreate)),
                                                       std::move(onResolve)));
}

template <class T, class OnCreate>
requires std::invocable<OnCreate&, Container&> Container& Container::Register(std::string name,
                                                                              OnCreate onCreate) {
    return Add(std::move(name),
               std::make_shared<ResolverSingletone<T>>(*this, Factory<T>(std::move(onCreate))));
}

template <class T>
std::shared_ptr<T> Container::Resolve(std::string_view name) {
    auto found = ResolveFound(name);
    if (!found.instance) {
        return nullptr;
    }
    if (found.resolver->Type() == typeid(T)) {
        return std::static_pointer_cast<T>(found.instance);
    }
    // The registered type is known only to its resolver and the wanted one only here; the
    // language converts a thrown pointer to any public base in a handler, and that conversion
    // is exactly the one we need. Resolution happens at start-up, so its cost does not matter.
    try {
        found.resolver->ThrowInstance(found.instance.get());
    } catch (T* converted) {
        return std::shared_ptr<T>(found.instance, converted);
    } catch (...) {
    }
    if constexpr (std::is_class_v<T>) {
        if (void* cast = found.resolver->CastTo(found.instance.get(), typeid(T))) {
            return std::shared_ptr<T>(found.instance, static_cast<T*>(cast));
        }
    }
    throw InvalidConversion("'" + std::string(name) + "' is not of the type asked for");
}

}  // namespace Frame
