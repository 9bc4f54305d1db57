#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Something loaded from the asset folder. Kinds derive from it; a load hands out the base and
// callers ask for the kind they expect.
class Resource {
public:
    virtual ~Resource() = default;
    // The path it was requested by, relative to the asset root.
    const std::string& Name() const { return mName; }

protected:
    explicit Resource(std::string name) : mName(std::move(name)) {}

private:
    std::string mName;
};

// A text file (.txt, .json, .csv, .xml, .yaml, .bytes), read as its raw bytes.
class TextAsset final : public Resource {
public:
    TextAsset(std::string name, std::string text)
        : Resource(std::move(name)), mText(std::move(text)) {}
    const std::string& Text() const { return mText; }

private:
    std::string mText;
};

// A load started on a worker thread. Main thread only; copies share the one load.
class ResourceRequest {
public:
    bool IsDone() const;
    // The loaded resource, or null when nothing loadable is at the path. Waits for the load if
    // it is still running.
    std::shared_ptr<Resource> Asset() const;

private:
    friend class Resources;
    struct Shared;
    explicit ResourceRequest(std::shared_ptr<Shared> shared) : mShared(std::move(shared)) {}
    std::shared_ptr<Shared> mShared;
};

// Loading by path from the asset root. A path names a file relative to the root, with or
// without its extension ("PlayerNames" finds "PlayerNames.txt"). Nothing at the path, or a
// file of a kind nobody loads, gives null without a message.
class Resources {
public:
    // Reads a file into a resource; null when the bytes are not of that kind.
    using Loader = std::function<std::shared_ptr<Resource>(std::string name, std::string bytes)>;

    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    static std::shared_ptr<Resource> Load(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    static ResourceRequest LoadAsync(std::string_view path);

    // Kinds besides text register here, at start-up, by extension with its dot (".wav").
    static void RegisterLoader(std::string extension, Loader loader);
};

}  // namespace Engine
