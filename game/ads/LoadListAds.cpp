/*
 * Turns a cached file or a downloaded JSON feed into a checked, shuffled list of apps held in
 * appdata. onStart starts the fetch routine, which tries the cache first and hands a feed body to
 * Processjson only when it found no list of today. Both paths shuffle the list and then set
 * isListAppLoaded. That flag is the one to poll, because appdata alone may hold a stale list left
 * from the cache after a failed fetch.
 */
#include "game/ads/LoadListAds.h"

#include <cctype>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DateTime.h"
#include "engine/store/Storage.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AppDataCache.h"
#include "game/characters/Sevice.h"

namespace game {
namespace {

// A value through its text form: strings as they are, numbers as JSON writes them.
std::optional<std::string> textOf(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return v.dump();
    return std::nullopt;
}

// A decimal 32-bit integer, surrounding white space allowed ("7", " -3 ", "+12").
std::optional<int> integerOf(const nlohmann::json& v) {
    std::optional<std::string> text = textOf(v);
    if (!text) return std::nullopt;
    // A view into text, so trimming moves its ends without copying; text has to stay alive as long
    // as s is used.
    std::string_view s = *text;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // std::from_chars takes a leading minus but refuses a plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Requiring the parse to reach the end refuses "7.5", which stops at the dot, and also a JSON
    // 7.0, dumped as "7.0"; 2147483648 fails with an out-of-range error.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

std::string shortened(const std::string& text) { return text.size() > 60 ? text.substr(0, 60) + "..." : text; }

}  // namespace

int LoadListAds::today() { return engine::DateTime::nowLocal().day(); }

std::filesystem::path LoadListAds::cachePath() const {
    engine::Storage* storage = engine::Storage::current();
    if (!storage || storage->path().empty()) return {};
    std::string_view name = datafile;
    // The default "/store3.dat" is checked and joined as "store3.dat".
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (!engine::Resources::isSafeName(name)) {
        engine::Log::line("LoadListAds: the cache name \"" + datafile + "\" is not a plain file name: no cache");
        return {};
    }
    return std::filesystem::path(storage->path().parent_path().string() + "/" + std::string(name));
}

void LoadListAds::onStart() { startRoutine(fetch()); }

engine::Routine LoadListAds::fetch() {
    const std::filesystem::path path = cachePath();
    if (!path.empty()) {
        if (std::optional<AppData> cached = AppDataCache::read(path)) {
            // A list's id is the day of the month it was built. It has to be read before the next
            // line moves the list out of cached.
            const bool fresh = cached->id == today();
            appdata = std::move(cached);  // a stale list stays here if the fetch fails
            if (fresh) {
                ShuffleListAPP();
                isListAppLoaded = true;
                co_return;
            }
        }
    }
    AdSettings::ensureLoaded();
    const std::string address = hostName.empty() ? AdSettings::feedAddress : hostName;
    auto* http = runtime().system<engine::HttpSystem>();
    // Lives in the routine's frame, so the reference the callback holds stays valid across the
    // wait; request is declared after it and is therefore destroyed first.
    std::optional<engine::HttpResponse> answer;
    engine::HttpRequestHandle request;
    if (http && !address.empty())
        request = http->client().get(address, [&answer](engine::HttpResponse r) { answer = std::move(r); });
    else {
        engine::HttpResponse nowhere;  // nowhere to ask: the same as a failed request
        nowhere.failure = engine::HttpFailure::BadUrl;
        nowhere.message = "no feed address";
        answer = std::move(nowhere);
    }
    co_await engine::WaitUntil{[&answer] { return answer.has_value(); }};
    if (!answer->ok()) {
        engine::Log::line("LoadListAds: the app feed could not be fetched: " +
                          std::string(engine::httpFailureName(answer->failure)) + " " + answer->message);
        co_return;
    }
    Processjson(answer->body);
}

bool LoadListAds::Processjson(const std::string& jsonString) {
    AppData data;
    data.id = today();
    // The false turns exceptions off: broken text gives a discarded value, for which is_object()
    // is false, so it ends in the same refusal as a wrong shape.
    nlohmann::json feed = nlohmann::json::parse(jsonString, nullptr, false);
    // contains() comes first because operator[] on a non-const object would insert a missing key.
    const nlohmann::json* list = feed.is_object() && feed.contains("appsads") ? &feed["appsads"] : nullptr;
    if (!list || !list->is_array()) {
        engine::Log::line("LoadListAds: the app feed is not an object with an \"appsads\" list: no list");
        return false;
    }
    const std::string& self = engine::AppInfo::identifier();
    size_t index = 0;
    for (const nlohmann::json& element : *list) {
        const std::string where = "LoadListAds: feed element " + std::to_string(index++);
        std::optional<int> id, priority;
        std::optional<std::string> name, package, icon;
        if (element.is_object()) {
            auto at = [&element](const char* key) { return element.contains(key) ? &element[key] : nullptr; };
            if (auto* v = at("id")) id = integerOf(*v);
            if (auto* v = at("name1")) name = textOf(*v);
            if (auto* v = at("packageName")) package = textOf(*v);
            if (auto* v = at("icon")) icon = textOf(*v);
            if (auto* v = at("priority")) priority = integerOf(*v);
        }
        // A null or nested value counts as missing too, since textOf gives nothing for it.
        if (!id || !name || !package || !icon || !priority) {
            engine::Log::line(where + " lacks a key or has an id or priority that is no integer: no list");
            return false;
        }
        if (*package == self) continue;  // an app never advertises itself
        if (!Sevice::isPackageName(*package)) {
            engine::Log::line(where + ": \"" + shortened(*package) + "\" is not a package name: left out");
            continue;
        }
        if (name->size() > AppDataCache::kMaxTextBytes || icon->size() > AppDataCache::kMaxTextBytes) {
            engine::Log::line(where + ": a text is too long: left out");
            continue;
        }
        // Only the apps kept so far count, and the break leaves later elements unread, so a
        // malformed one past the limit does not refuse the list.
        if (data.listApp.size() == AppDataCache::kMaxApps) {
            engine::Log::line("LoadListAds: the app feed lists more than " + std::to_string(AppDataCache::kMaxApps) +
                              " apps: the rest are left out");
            break;
        }
        data.listApp.emplace_back(*id, std::move(*name), std::move(*package), std::move(*icon), *priority);
    }
    appdata = std::move(data);
    ShuffleListAPP();
    isListAppLoaded = true;
    // Saved after the shuffle and with today's id; an empty list is saved and marked loaded as
    // well.
    if (const std::filesystem::path path = cachePath(); !path.empty()) AppDataCache::write(path, *appdata);
    return true;
}

void LoadListAds::ShuffleListAPP() {
    if (!appdata) return;
    auto& list = appdata->listApp;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        // Each place takes one of the apps not yet placed: with three apps, i = 0 draws from 0 to
        // 2, i = 1 from 1 to 2, and i = 2 keeps what is left.
        const int j = engine::Random::range(i, count);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

void LoadListAds::describe(engine::TypeBuilder<LoadListAds>& t) {
    t.field("hostName", &LoadListAds::hostName).field("datafile", &LoadListAds::datafile);
}

}  // namespace game
