/*
 * Supplies the render tests with pictures painted in code and with one fixed scene to draw.
 * SceneContent writes the pictures to a temporary folder and makes it the content root, so it has
 * to exist before buildScene() names any sprite and must outlive the drawing. buildScene() fills a
 * Runtime and steps it; drawAndRead() then draws once through whichever device the render system
 * holds at that moment. Patterns and particle seeds are fixed, so that pictures can be compared
 * between runs and devices.
 */
#include "tests/engine/render/TestScene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace rendertest {
namespace {

// Owns its surface from construction to destruction. The surface starts fully transparent, and
// pixels a painter skips stay that way.
struct Canvas {
    SDL_Surface* s;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which put() relies
    // on when it writes them one by one.
    explicit Canvas(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(s, nullptr, 0);
    }
    ~Canvas() { SDL_FreeSurface(s); }
    void put(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Pixels outside the canvas are dropped, so a pattern may run over the edge.
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
        // Rows are stepped by pitch, the row length in bytes, which may be larger than 4 * w.
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
    void save(const std::filesystem::path& p) { IMG_SavePNG(s, p.string().c_str()); }
};

void writeCrate(const std::filesystem::path& p) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool border = x < 5 || y < 5 || x > 58 || y > 58;
            // Two diagonal bands, each 7 pixels wide in a row: row 20 is dark at x 17 to 23 and,
            // mirrored through 63 - y, at x 40 to 46.
            bool brace = std::abs(x - y) < 4 || std::abs(x - (63 - y)) < 4;
            if (border || brace) c.put(x, y, 120, 70, 30);
            else c.put(x, y, 200, 140, 70);
        }
    c.save(p);
}

void writeBall(const std::filesystem::path& p) {
    Canvas c(50, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            // With 50 pixels the centre falls between pixels 24 and 25, hence 24.5.
            float dx = x - 24.5f, dy = y - 24.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 24.f) continue;
            float hl = std::sqrt((dx + 8) * (dx + 8) + (dy + 8) * (dy + 8));
            // A bright spot of radius 7 sits up and to the left of the centre, which makes
            // mirroring visible. Elsewhere red falls by 3 per pixel of distance: at d = 24 it is
            // 200 - 72 = 128.
            uint8_t shade = static_cast<uint8_t>(hl < 7 ? 255 : 200 - std::min(100.f, d * 3));
            c.put(x, y, shade, 40, 50);
        }
    c.save(p);
}

void writeBrick(const std::filesystem::path& p) {
    Canvas c(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Rows 0 and 1 are a joint across the whole tile. Below it the upright joint is at x 0
            // and 1 down to row 9, then at x 20 and 21, so repeated tiles show courses shifted by
            // half a brick.
            bool mortar = y < 2 || (y < 10 ? x < 2 : (x >= 20 && x < 22));
            if (mortar) c.put(x, y, 220, 220, 210);
            else c.put(x, y, 170, 60 + (x * 3) % 20, 50);
        }
    c.save(p);
}

void writeGrass(const std::filesystem::path& p) {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Green stripes fill only the top six rows, so a tile drawn upside down stands out.
            // Below them the modulus scatters dark specks over about one pixel in 23, without
            // random numbers.
            if (y < 6) c.put(x, y, 70, 170 + (x % 4) * 10, 60);
            else if ((x * 7 + y * 13) % 23 == 0) c.put(x, y, 90, 60, 30);
            else c.put(x, y, 140, 100, 60);
        }
    c.save(p);
}

// The position is local to the parent; without a parent the object's place in the world is the
// same as pos.
GameObject& spriteAt(Runtime& rt, const char* name, const char* sprite, Vec3 pos, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent);
    o.transform().setLocalPosition(pos);
    o.addComponent<SpriteRenderer>().setSprite(sprite);
    return o;
}

TextRenderer& textAt(Runtime& rt, const char* name, const std::string& text, Vec3 pos, int size, Color color) {
    GameObject& o = rt.createObject(name);
    o.transform().setLocalPosition(pos);
    auto& t = o.addComponent<TextRenderer>();
    t.setText(text);
    t.fontSize = size;
    t.color = color;
    // Above the particles at 8, the front ball at 5 and the line at 3, so no other part of the
    // scene covers the text.
    t.sortingOrder = 20;
    return t;
}

}  // namespace

// Creates the parent folder first, so the path may lie in a folder that does not exist yet.
void writeSolid(const std::filesystem::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::filesystem::create_directories(path.parent_path());
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.put(x, y, r, g, b, a);
    c.save(path);
}

void writeSprites(const std::filesystem::path& root) {
    auto dir = root / "sprites";
    std::filesystem::create_directories(dir);
    writeCrate(dir / "crate.png");
    writeBall(dir / "ball.png");
    writeBrick(dir / "brick.png");
    writeGrass(dir / "grass.png");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // when the function returns.
    std::ofstream(dir / "broken.png") << "not a picture at all";
}

SceneContent::SceneContent() {
    writeSprites(dir_.path());
    Resources::setContentRoot(dir_.str());
    // Sprites are looked up by name, so anything kept from an earlier content root must go before
    // the new one is used.
    SpriteLibrary::clear();
}

// The temporary folder is a member and is removed after this body, so it still exists while the
// sprites are dropped and the default roots come back.
SceneContent::~SceneContent() {
    SpriteLibrary::clear();
    Resources::useDefaultRoots();
}

void buildScene(Runtime& rt, int frames) {
    GameObject& cam = rt.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0.f, 0.f, -10.f});
    cam.addComponent<Camera>().backgroundColor = Color::fromBytes(40, 48, 64);

    // A wall of bricks across the top, each copy twice its pixel size.
    GameObject& wall = rt.createObject("Wall");
    wall.transform().setLocalPosition({0.f, 7.6f, 0.f});
    auto& bricks = wall.addComponent<SpriteRenderer>();
    bricks.setSprite("sprites/brick");
    bricks.drawMode = SpriteDrawMode::Tiled;
    bricks.size = {9.f, 1.3f};
    // At 100 pixels per unit a 40 x 20 picture covers 0.4 x 0.2 units; dividing by 0.5 gives 0.8 x
    // 0.4. The 9 x 1.3 area therefore holds 11.25 x 3.25 copies, with partial ones at the edges.
    bricks.tileMultiplier = 0.5f;

    // Terrain: a convex hill along the bottom with a tiled grass texture.
    GameObject& ground = rt.createObject("Terrain");
    ground.transform().setLocalPosition({0.f, -8.9f, 0.f});
    std::vector<Vec2> outline{{-5.2f, 0.f}, {5.2f, 0.f}};
    // Continues the outline from the bottom right corner, going right to left along a parabola: i
    // = 0 gives (5.2, 0.57), i = 6 the top at (0, 3), i = 12 (-5.2, 0.57).
    for (int i = 0; i <= 12; ++i) {
        float x = 5.2f - 10.4f * float(i) / 12.f;
        outline.push_back({x, 3.f - 0.09f * x * x});
    }
    std::vector<int> fan;
    // A fan from point 0 covers the shape only because the outline is convex. Its 15 points give
    // 13 triangles, from (0, 1, 2) to (0, 13, 14).
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    auto& mesh = ground.addComponent<MeshRenderer>();
    mesh.setMesh(outline, fan);
    mesh.setSprite(SpriteRef{"sprites/grass"});
    mesh.setTiled(true);

    // Sprites: a plain crate, a turned one, a mirrored tinted one, a stack where the
    // sorting order beats the tree order, and a missing picture.
    spriteAt(rt, "Crate", "sprites/crate", {-3.f, -3.5f, 0.f});
    GameObject& turned = spriteAt(rt, "Turned", "sprites/crate", {-0.8f, -3.2f, 0.f});
    turned.transform().setLocalEulerAngles({0.f, 0.f, 30.f});
    turned.transform().setLocalScale({1.5f, 1.5f, 1.f});
    GameObject& ghost = spriteAt(rt, "Ghost", "sprites/crate", {1.8f, -3.4f, 0.f});
    auto* ghostSprite = ghost.getComponent<SpriteRenderer>();
    ghostSprite->color = {0.4f, 0.8f, 1.f, 0.6f};
    ghostSprite->flipX = true;
    GameObject& front = spriteAt(rt, "BallFront", "sprites/ball", {-2.6f, 0.4f, 0.f});
    // The ball is created before the crate it overlaps, so tree order alone would put it
    // underneath.
    front.getComponent<SpriteRenderer>()->sortingOrder = 5;
    front.transform().setLocalScale({2.f, 2.f, 1.f});
    spriteAt(rt, "CrateBehind", "sprites/crate", {-2.1f, 0.1f, 0.f});
    GameObject& parent = rt.createObject("Group");
    parent.transform().setLocalPosition({3.f, 0.5f, 0.f});
    // The negative scale mirrors the child and its offset: local x 0.6 lands at 3 - 0.6 = 2.4 in
    // the world.
    parent.transform().setLocalScale({-1.f, 1.f, 1.f});
    spriteAt(rt, "Child", "sprites/ball", {0.6f, 0.f, 0.f}, &parent);
    spriteAt(rt, "Missing", "sprites/nothing-here", {3.6f, -1.3f, 0.f});

    // A zigzag line, green to yellow, getting thinner.
    GameObject& lineObj = rt.createObject("Line");
    auto& line = lineObj.addComponent<LineRenderer>();
    line.positions = {{-4.5f, -1.5f, 0.f}, {-3.f, -0.6f, 0.f}, {-1.5f, -1.8f, 0.f}, {0.f, -0.7f, 0.f}, {1.5f, -1.6f, 0.f}};
    line.startWidth = 0.18f;
    line.endWidth = 0.06f;
    line.startColor = Color::fromBytes(60, 220, 90);
    line.endColor = Color::fromBytes(250, 230, 60);
    line.sortingOrder = 3;

    // Particles at fixed seeds: an explosion and confetti.
    GameObject& boom = rt.createObject("Explosion");
    boom.transform().setLocalPosition({2.3f, 3.2f, 0.f});
    auto& ps = boom.addComponent<ParticleSystem>();
    // The seed is set before play(), so emission starts from it.
    ps.randomSeed = 1234;
    ps.applyPreset(ParticlePresets::explosion());
    ps.sortingOrder = 8;
    ps.play();
    GameObject& party = rt.createObject("Confetti");
    party.transform().setLocalPosition({-2.5f, 2.5f, 0.f});
    auto& conf = party.addComponent<ParticleSystem>();
    conf.randomSeed = 99;
    conf.applyPreset(ParticlePresets::confetti());
    conf.sortingOrder = 8;
    conf.play();

    textAt(rt, "Title", "Ricochet: 3 shots left", {0.f, 5.8f, 0.f}, 56, Color::white());
    textAt(rt, "Goal", kVietnameseGoal, {0.f, 4.9f, 0.f}, 52, Color::fromBytes(255, 220, 120));
    textAt(rt, "Reward", kVietnameseReward, {-2.4f, -5.3f, 0.f}, 80, Color::fromBytes(255, 255, 255));
    auto& block = textAt(rt, "Block", "Level 12\nThree stars, well done", {2.4f, -5.4f, 0.f}, 40, Color::fromBytes(200, 230, 255));
    block.wrapWidth = 4.f;
    block.alignment = TextAlignment::Center;

    // Steps the finished scene, so both particle systems have run equally long: the default 12
    // frames are 0.2 s. With 0 the scene is built but not advanced.
    for (int i = 0; i < frames; ++i) rt.frame(1.f / 60.f);
}

PixelBuffer drawAndRead(Runtime& rt) {
    PixelBuffer out;
    RenderSystem* sys = rt.system<RenderSystem>();
    // Without a render system or a device the result is an empty buffer and no error, so callers
    // check the size first.
    if (!sys || !sys->device()) return out;
    sys->drawFrame(rt);
    sys->device()->readPixels(out);
    return out;
}

std::string referenceDir() {
    // Uses the path this source was compiled under, so the tests have to run where that path still
    // leads to the source tree.
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/reference";
}

}  // namespace rendertest
