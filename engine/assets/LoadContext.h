#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class TemplateLibrary;
struct TemplateDef;

// What a field decoder knows while a file is read: where it is (for error messages that
// name the file and the JSON path), the definition tree it belongs to (to check
// references by path), and the libraries for template and type look-ups.
class LoadContext {
public:
    LoadContext(std::string file, ComponentRegistry& registry, TemplateLibrary* library)
        : file_(std::move(file)), registry_(registry), library_(library) {}

    // One error: "<file>: <json path>: <message>".
    void error(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }
    bool failed() const { return !errors_.empty(); }

    void push(std::string key) { path_.push_back(std::move(key)); }
    void push(size_t index) { path_.push_back(std::to_string(index)); }
    void pop() { path_.pop_back(); }
    std::string jsonPath() const;
    // For work deferred until the whole file is read: where in the file it came from.
    std::vector<std::string> savePath() const { return path_; }
    void restorePath(std::vector<std::string> path) { path_ = std::move(path); }
    const std::string& file() const { return file_; }

    ComponentRegistry& registry() const { return registry_; }
    TemplateLibrary* library() const { return library_; }

    // The tree being defined, for "@Path" references; null when decoding loose records.
    const TemplateDef* def = nullptr;
    // References in a scene file are all resolved in the file itself ("@/Canvas/X").
    bool sceneFile = false;

private:
    std::string file_;
    ComponentRegistry& registry_;
    TemplateLibrary* library_;
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
};

// Pushes one JSON path element for the life of a scope.
class JsonPathScope {
public:
    JsonPathScope(LoadContext& ctx, std::string key) : ctx_(ctx) { ctx_.push(std::move(key)); }
    JsonPathScope(LoadContext& ctx, size_t index) : ctx_(ctx) { ctx_.push(index); }
    ~JsonPathScope() { ctx_.pop(); }
    JsonPathScope(const JsonPathScope&) = delete;
    JsonPathScope& operator=(const JsonPathScope&) = delete;

private:
    LoadContext& ctx_;
};

}  // namespace engine
