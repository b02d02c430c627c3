/*
 * Converts enum members to their names and back through one constexpr table per enumeration.
 * name() and parse() use the same table, so a name that was written out reads back as the same
 * member. A member added to an enumeration needs a row here; without it name() returns "" and
 * parse() does not recognise the text.
 */
#include "game/core/EnumState.h"

#include <array>
#include <utility>

namespace game {
namespace {

// Rows are matched by member, not by position, so numbering need not start at 0: WORKER1 is 1.
template <typename E, size_t N>
using Names = std::array<std::pair<E, std::string_view>, N>;

using MT = EnumState::MapType;
using DT = EnumState::DieType;
using ET = EnumState::EnemyType;
using WT = EnumState::WeaponType;
using SN = EnumState::Snake;
using WI = EnumState::WORKER_ID;
using BA = EnumState::ButtonClickAudio;

// The count must equal the number of rows. A larger one would leave value-initialised rows with an
// empty name, and find would then accept empty text as member 0. Some of these names end up in
// stored keys, so changing a text cuts the link to data already saved.
constexpr Names<MT, 4> kMapType{{{MT::CALSUAL, "CALSUAL"}, {MT::MISSION, "MISSION"}, {MT::SKY, "SKY"},
                                 {MT::HOSTAGE, "HOSTAGE"}}};
constexpr Names<DT, 4> kDieType{{{DT::BULLET, "BULLET"}, {DT::BOMB, "BOMB"}, {DT::COLLIDER, "COLLIDER"},
                                 {DT::HEADSHOT, "HEADSHOT"}}};
constexpr Names<ET, 6> kEnemyType{{{ET::NORMAL, "NORMAL"}, {ET::ZOMBIE, "ZOMBIE"}, {ET::SKELETON, "SKELETON"},
                                   {ET::WOMEN, "WOMEN"}, {ET::HOSTAGE_MEN, "HOSTAGE_MEN"},
                                   {ET::HOSTAGE_WOMEN, "HOSTAGE_WOMEN"}}};
// BULLET is also a DieType name; the type asked of parse decides which table reads it.
constexpr Names<WT, 3> kWeaponType{{{WT::BULLET, "BULLET"}, {WT::GRENADE, "GRENADE"}, {WT::ROCKET, "ROCKET"}}};
constexpr Names<SN, 4> kSnake{{{SN::PlayHit, "PlayHit"}, {SN::GunShot, "GunShot"},
                               {SN::SmallExploer, "SmallExploer"}, {SN::LangerExploer, "LangerExploer"}}};
constexpr Names<WI, 10> kWorker{{{WI::WORKER1, "WORKER1"}, {WI::WORKER2, "WORKER2"}, {WI::WORKER3, "WORKER3"},
                                 {WI::WORKER4, "WORKER4"}, {WI::WORKER5, "WORKER5"}, {WI::WORKER6, "WORKER6"},
                                 {WI::WORKER7, "WORKER7"}, {WI::WORKER8, "WORKER8"}, {WI::WORKER9, "WORKER9"},
                                 {WI::WORKER10, "WORKER10"}}};
constexpr Names<BA, 2> kClick{{{BA::CLICK1, "CLICK1"}, {BA::CLICK2, "CLICK2"}}};

// A number cast to the enum without being a member matches no row and gives an empty view. The
// views point at string literals, so they stay valid for the whole run.
template <typename E, size_t N>
std::string_view lookUp(const Names<E, N>& names, E v) {
    for (const auto& [e, n] : names)
        if (e == v) return n;
    return {};
}

// The comparison is exact: "mission" or "MISSION " gives nullopt.
template <typename E, size_t N>
std::optional<E> find(const Names<E, N>& names, std::string_view text) {
    for (const auto& [e, n] : names)
        if (n == text) return e;
    return std::nullopt;
}

}  // namespace

std::string_view EnumState::name(MapType v) { return lookUp(kMapType, v); }
std::string_view EnumState::name(DieType v) { return lookUp(kDieType, v); }
std::string_view EnumState::name(EnemyType v) { return lookUp(kEnemyType, v); }
std::string_view EnumState::name(WeaponType v) { return lookUp(kWeaponType, v); }
std::string_view EnumState::name(Snake v) { return lookUp(kSnake, v); }
std::string_view EnumState::name(WORKER_ID v) { return lookUp(kWorker, v); }
std::string_view EnumState::name(ButtonClickAudio v) { return lookUp(kClick, v); }

// The header only declares parse, so a type without a specialization here fails to link. A new
// enumeration also has to be listed in EnumStateMember before enumFromName accepts it.
template <> std::optional<MT> EnumState::parse<MT>(std::string_view t) { return find(kMapType, t); }
template <> std::optional<DT> EnumState::parse<DT>(std::string_view t) { return find(kDieType, t); }
template <> std::optional<ET> EnumState::parse<ET>(std::string_view t) { return find(kEnemyType, t); }
template <> std::optional<WT> EnumState::parse<WT>(std::string_view t) { return find(kWeaponType, t); }
template <> std::optional<SN> EnumState::parse<SN>(std::string_view t) { return find(kSnake, t); }
template <> std::optional<WI> EnumState::parse<WI>(std::string_view t) { return find(kWorker, t); }
template <> std::optional<BA> EnumState::parse<BA>(std::string_view t) { return find(kClick, t); }

}  // namespace game
