#pragma once
#include <string>

namespace game {

// One of the maker's other apps, as the feed lists it.
class App {
public:
    int id = 0;
    std::string name;
    std::string package;  // its identifier on the store
    std::string icon;     // absolute address of its icon picture
    int priority = 0;     // kept; it does not change the order

    App() = default;
    App(int id_, std::string name_, std::string package_, std::string icon_, int priority_)
        : id(id_), name(std::move(name_)), package(std::move(package_)), icon(std::move(icon_)), priority(priority_) {}

    int Id() const { return id; }
    void Id(int value) { id = value; }
    const std::string& Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    const std::string& Package() const { return package; }
    void Package(std::string value) { package = std::move(value); }
    const std::string& Icon() const { return icon; }
    void Icon(std::string value) { icon = std::move(value); }
    int Priority() const { return priority; }
    void Priority(int value) { priority = value; }

    bool operator==(const App&) const = default;
};

}  // namespace game
