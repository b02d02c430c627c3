#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

// A test component that writes every hook it receives into a shared log as
// "label.hook" (updates as "label.update@frame"), and lets a test plant code in any hook.
// It also checks the one rule no hook may break: it never runs once destroyed. A breach
// is logged as "label.after-destroy.hook", so it shows even after the probe is freed.
class Probe : public engine::Component {
public:
    using Hook = std::function<void(Probe&)>;

    Probe(std::string label, std::vector<std::string>* log) : label_(std::move(label)), log_(log) {}

    Hook onCreateDo, onEnableDo, onStartDo, onUpdateDo, onDisableDo, onDestroyDo;

    bool configured = false;          // set by a test right after attaching
    bool startSawConfigured = false;  // what onStart found
    long long startFrame = -1;
    long long firstUpdateFrame = -1;
    int updates = 0;
    int destroys = 0;
    bool ranWhileDestroyed = false;

    const std::string& label() const { return label_; }
    long long frameNow() const { return runtime().time().frameCount; }
    void note(const std::string& what) {
        if (log_) log_->push_back(label_ + "." + what);
    }

    void onCreate() override { hook("create", onCreateDo); }
    void onEnable() override { hook("enable", onEnableDo); }
    void onStart() override {
        startFrame = frameNow();
        startSawConfigured = configured;
        hook("start", onStartDo);
    }
    void update() override {
        if (firstUpdateFrame < 0) firstUpdateFrame = frameNow();
        ++updates;
        hook("update@" + std::to_string(frameNow()), onUpdateDo);
    }
    void onDisable() override { hook("disable", onDisableDo); }
    void onDestroy() override {
        ++destroys;
        // onDestroy is the one hook that runs with the destroyed flag already set.
        if (log_) log_->push_back(label_ + ".destroy");
        if (onDestroyDo) onDestroyDo(*this);
    }

private:
    void hook(const std::string& what, const Hook& fn) {
        if (isDestroyed()) {
            ranWhileDestroyed = true;
            note("after-destroy." + what);
        }
        note(what);
        if (fn) fn(*this);
    }

    std::string label_;
    std::vector<std::string>* log_;
};

// Adds a Probe to a new object; the object is a root unless a parent is given.
inline Probe& spawnProbe(engine::Runtime& rt, const std::string& name, std::vector<std::string>* log,
                         engine::GameObject* parent = nullptr) {
    return rt.createObject(name, parent).addComponent<Probe>(name, log);
}
