#pragma once

#include <string_view>
#include <type_traits>

namespace Frame {

// The container's key for a type. A type registered by type declares its own fixed name:
//
//     class Level { public: static constexpr Frame::TypeName<Level> ShortName{"Level"}; ... };
//
// The name is typed by its owner, so a derived class cannot pass off its base's name as its
// own: it must declare one. Types we cannot edit specialise ShortNameTrait instead.
template <class T>
struct TypeName {
    std::string_view value;
};

template <class T>
struct ShortNameTrait;

template <class T>
concept HasShortName = requires {
    ShortNameTrait<T>::Value;
}
|| std::is_same_v<std::remove_cv_t<decltype(T::ShortName)>, TypeName<T>>;

template <class T>
constexpr std::string_view ShortNameOf() {
    if constexpr (requires { ShortNameTrait<T>::Value; }) {
        return ShortNameTrait<T>::Value;
    } else {
        static_assert(HasShortName<T>,
                      "declare static constexpr Frame::TypeName<T> ShortName{\"T\"} in the type");
        return T::ShortName.value;
    }
}

}  // namespace Frame
