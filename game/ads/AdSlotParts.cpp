/*
 * Provides the steps shared by clickable app icons: finding named children, playing an animation,
 * fetching a picture and opening a store link. The two routines run over several frames, so they
 * take handles and strings by value and look objects up again after waiting. downloadIcon() goes
 * from address check to download to picture to animation, and leaves at the first step that fails.
 */
#include "game/ads/AdSlotParts.h"

#include <cctype>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpSystem.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRawImage.h"
#include "game/characters/Sevice.h"

namespace game {

void AdSlotParts::playAnimation(engine::GameObject* object) {
    if (!object) return;
    auto* player = object->getComponent<engine::AnimationPlayer>();
    if (!player) return;
    if (!player->defaultClip.empty()) player->play(player->defaultClip);
    else if (!player->clips.empty()) player->play(player->clips.front().name);
}

// Looks at direct children and keeps their order, so childNamed() returns the first match, or null
// when there is none.
std::vector<engine::GameObject*> AdSlotParts::childrenNamed(engine::GameObject& object, std::string_view name) {
    std::vector<engine::GameObject*> out;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (engine::GameObject* c = object.child(i); c && c->name() == name) out.push_back(c);
    return out;
}

engine::GameObject* AdSlotParts::childNamed(engine::GameObject& object, std::string_view name) {
    auto all = childrenNamed(object, name);
    return all.empty() ? nullptr : all.front();
}

// Handlers are held in two places, so both are emptied; clearing just one would leave some clicks
// working.
void AdSlotParts::clearClicks(engine::GameObject& object) {
    if (auto* button = object.getComponent<engine::UiButton>()) {
        button->onClick.removeAllListeners();
        button->onClick.calls().clear();
    }
}

bool AdSlotParts::isFetchableIcon(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// The url is a copy kept in the coroutine's frame, so the caller's string may go away during the
// waits. The runtime is held by reference and has to outlive the routine.
engine::Routine AdSlotParts::downloadIcon(engine::Runtime& runtime, engine::ObjectHandle slot,
                                          engine::ObjectHandle image, std::string url, bool showName) {
    if (!isFetchableIcon(url)) {
        engine::Log::line("icon address refused (only http and https are fetched): " + url.substr(0, 80));
        co_return;
    }
    auto* http = runtime.system<engine::HttpSystem>();
    if (!http) co_return;
    // Lives in the coroutine frame, so the callback can fill it by reference while the routine is
    // suspended. The request handle is declared after it and is therefore destroyed before it.
    std::optional<engine::HttpResponse> answer;
    engine::HttpRequestHandle request =
        http->client().getBytes(url, [&answer](engine::HttpResponse r) { answer = std::move(r); });
    co_await engine::WaitUntil{[&answer] { return answer.has_value(); }};
    // Spreads out pictures whose replies arrive together, so a row of slots does not change all at
    // once.
    co_await engine::WaitSeconds{engine::Random::range(0.f, 0.5f)};
    if (!answer->ok()) {
        engine::Log::line("icon " + url.substr(0, 80) + ": " + engine::httpFailureName(answer->failure) + " " +
                          answer->message);
        co_return;
    }
    // The object may have been destroyed during the waits, which is why a handle was passed and is
    // resolved here rather than at the start.
    engine::GameObject* imageObject = runtime.get(image);
    auto* raw = imageObject ? imageObject->getComponent<engine::UiRawImage>() : nullptr;
    if (!raw) co_return;
    // Remembered before loadPicture() so that bytes which are not a picture can be undone.
    auto before = raw->image();
    if (!raw->loadPicture(answer->body, url)) {
        raw->setImage(before);  // keep what the slot showed
        co_return;
    }
    raw->color = engine::Color::white();
    playAnimation(runtime.get(slot));
    if (!showName) co_return;
    co_await engine::WaitSeconds{1.f};
    // Another second has passed, so the slot is looked up once more.
    if (engine::GameObject* s = runtime.get(slot))
        for (engine::GameObject* text : childrenNamed(*s, "Text")) {
            text->setActive(true);
            playAnimation(text);
        }
}

// The package is taken by value because the caller's string may be gone when the wait ends.
engine::Routine AdSlotParts::openLater(std::string package) {
    co_await engine::WaitSeconds{0.5f};
    Sevice::OpenAppLink(package);
}

}  // namespace game
