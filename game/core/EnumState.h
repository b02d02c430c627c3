#pragma once
#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

// The game's shared enumerations. Several are also used by member name, as text, in
// stored keys and event payloads ("hostage" + "HOSTAGE_MEN", "EnemyKilled" with "HEADSHOT"),
// so each has name() giving the exact member name and parse() for the way back.
struct EnumState {
    enum class MapType { CALSUAL = 0, MISSION = 1, SKY = 2, HOSTAGE = 3 };
    enum class DieType { BULLET = 0, BOMB = 1, COLLIDER = 2, HEADSHOT = 3 };
    enum class EnemyType { NORMAL = 0, ZOMBIE = 1, SKELETON = 2, WOMEN = 3, HOSTAGE_MEN = 4, HOSTAGE_WOMEN = 5 };
    enum class WeaponType { BULLET = 0, GRENADE = 1, ROCKET = 2 };
    enum class Snake { PlayHit = 0, GunShot = 1, SmallExploer = 2, LangerExploer = 3 };
    enum class WORKER_ID {
        WORKER1 = 1, WORKER2, WORKER3, WORKER4, WORKER5, WORKER6, WORKER7, WORKER8, WORKER9, WORKER10
    };
    enum class ButtonClickAudio { CLICK1 = 0, CLICK2 = 1 };

    // The member name, or "" for a number that is no member.
    static std::string_view name(MapType v);
    static std::string_view name(DieType v);
    static std::string_view name(EnemyType v);
    static std::string_view name(WeaponType v);
    static std::string_view name(Snake v);
    static std::string_view name(WORKER_ID v);
    static std::string_view name(ButtonClickAudio v);

    // The member of that exact name.
    template <typename E>
    static std::optional<E> parse(std::string_view text);
};

// Template files may name a member instead of its number ("type": "MISSION").
template <typename E>
concept EnumStateMember =
    std::is_same_v<E, EnumState::MapType> || std::is_same_v<E, EnumState::DieType> ||
    std::is_same_v<E, EnumState::EnemyType> || std::is_same_v<E, EnumState::WeaponType> ||
    std::is_same_v<E, EnumState::Snake> || std::is_same_v<E, EnumState::WORKER_ID> ||
    std::is_same_v<E, EnumState::ButtonClickAudio>;

template <EnumStateMember E>
bool enumFromName(std::string_view name, E& out) {
    std::optional<E> value = EnumState::parse<E>(name);
    if (value) out = *value;
    return value.has_value();
}

}  // namespace game
