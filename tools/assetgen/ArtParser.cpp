/*
 * Turns one parsed JSON art file into a list of sprite definitions, checking keys, ranges and
 * shapes as it goes. The file-wide defaults are read first, because each sprite falls back on
 * them, and then the sprite table is read once, or once per variant. From there control passes
 * from sprites to shape lists to single shapes, and a group leads back to its own shape list. The
 * parser's only state is a reference to the palette, which must outlive it. The first problem
 * found ends the read, so a caller gets the whole list or none of it.
 */
#include "ArtParser.h"

#include "Variants.h"

#include <memory>

namespace assetgen {
namespace {
constexpr double kBig = 1e5;  // no coordinate of a sane sprite comes near this
}

// Sizes, offsets, steps and scale pairs are read through here too, so they share the same limit of
// kBig either side of zero.
Vec2 readPoint(const JsonNode& n) {
    if (!n.isArray() || n.size() != 2) n.fail("expected a point [x, y]");
    return {n.at(size_t{0}).number(-kBig, kBig), n.at(size_t{1}).number(-kBig, kBig)};
}

// The length is checked before the points are read, so a list that is too short is reported as
// that even when its points are also malformed.
std::vector<Vec2> readPoints(const JsonNode& n, size_t minCount) {
    if (!n.isArray()) n.fail("expected a list of points");
    if (n.size() < minCount) n.fail("expected at least " + std::to_string(minCount) + " points");
    std::vector<Vec2> pts;
    for (size_t i = 0; i < n.size(); ++i) pts.push_back(readPoint(n.at(i)));
    return pts;
}

// Compares against ASCII ranges, so the result does not depend on the locale and accented letters
// are refused. With allowSpaces, "red coin" passes but " coin" does not, since a space may stand
// only inside the name.
bool isValidAssetName(const std::string& name, bool allowSpaces) {
    if (name.empty() || name.size() > 64 || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  (allowSpaces && c == ' ');
        if (!ok) return false;
    }
    return true;
}

std::vector<SpriteDef> ArtParser::parse(const std::string& file, const nlohmann::json& root) const {
    auto fileName = std::make_shared<const std::string>(file);
    JsonNode top(fileName, &root, "");
    top.allowOnly({"ppu", "supersample", "outline", "variants", "sprites", "note"});
    Defaults d;
    d.ppu = top.number("ppu", 1, 0.01, 1000);
    d.supersample = top.has("supersample") ? top.at("supersample").integer(1, 8) : 4;
    // The colour is settled before the outline is read, because parseOutline changes it only when
    // the file names one. A palette without "ink" falls back to opaque black.
    d.outlineColor = palette_.find("ink").value_or(Rgba{0, 0, 0, 1});
    if (auto o = top.find("outline")) parseOutline(*o, d.outlineWidth, d.outlineColor);

    std::vector<SpriteDef> out;
    JsonNode sprites = top.at("sprites");
    if (!sprites.isObject()) sprites.fail("expected an object of sprites by name");
    if (auto variants = top.find("variants")) {
        if (!variants->isObject() || variants->keys().empty()) variants->fail("expected an object of variants by name");
        // The whole sprite table is read again for each variant, with that variant's values filled
        // in. Names are not compared between variants here; ContentSet::load refuses a name that
        // turns up twice.
        for (const std::string& v : variants->keys()) {
            if (!isValidAssetName(v, false)) variants->at(v).fail("bad variant name \"" + v + "\"");
            // Each variant is its own tree, kept alive while its sprites are read.
            auto filled = std::make_shared<nlohmann::json>(
                substituteVariant(sprites.value(), v, variants->at(v).value(), file, sprites.path()));
            // The node takes a plain pointer into the filled tree, so the tree has to live until
            // parseSprites returns. It is given the path of the original table, so errors point to
            // the place in the file that the author can edit.
            JsonNode node(fileName, filled.get(), sprites.path());
            parseSprites(node, d, out);
        }
    } else {
        parseSprites(sprites, d, out);
    }
    return out;
}

void ArtParser::parseSprites(const JsonNode& sprites, const Defaults& d, std::vector<SpriteDef>& out) const {
    for (const std::string& name : sprites.keys()) {
        JsonNode n = sprites.at(name);
        // This comes before the name check, so a sprite that is switched off is dropped with
        // neither its name nor its contents checked.
        if (n.has("if") && !n.at("if").boolean()) continue;
        if (!isValidAssetName(name, false)) n.fail("bad sprite name \"" + name + "\" (letters, digits, '_' and '-')");
        out.push_back(parseSprite(name, n, d));
    }
}

// Both width and color are in-out: the caller fills them with the fallback first. A plain true or
// false sets the width and leaves the color alone. An object without "width" takes the palette's
// width, not the caller's, so a sprite that gives only a color does not keep a width set for the
// whole file.
void ArtParser::parseOutline(const JsonNode& n, double& width, Rgba& color) const {
    if (n.value().is_boolean()) {
        width = n.boolean() ? palette_.outlineWidth() : 0;
        return;
    }
    n.allowOnly({"width", "color"});
    width = n.number("width", palette_.outlineWidth(), 0, 64);
    if (auto c = n.find("color")) color = palette_.color(*c);
}

SpriteDef ArtParser::parseSprite(const std::string& name, const JsonNode& n, const Defaults& d) const {
    n.allowOnly({"size", "ppu", "pivot", "tile", "supersample", "outline", "anchors", "shapes", "note", "if"});
    SpriteDef s;
    s.name = name;
    s.file = n.file();
    s.jsonPath = n.path();
    JsonNode size = n.at("size");
    if (!size.isArray() || size.size() != 2) size.fail("expected [width, height] in pixels");
    s.width = size.at(size_t{0}).integer(1, 4096);
    s.height = size.at(size_t{1}).integer(1, 4096);
    s.ppu = n.number("ppu", d.ppu, 0.01, 1000);
    if (auto p = n.find("pivot")) {
        s.pivot = readPoint(*p);
        // readPoint allows far larger values, so the narrower range for a pivot has to be checked
        // here. Both ends, 0 and 1, are accepted.
        if (s.pivot.x < 0 || s.pivot.x > 1 || s.pivot.y < 0 || s.pivot.y > 1) p->fail("pivot is a fraction in [0, 1]");
    }
    if (auto t = n.find("tile")) {
        if (t->value().is_boolean()) {
            // True tiles both ways, while "x" or "y" turns on one direction and clears the other.
            // Any other value is refused rather than treated as no tiling.
            s.tileX = s.tileY = t->boolean();
        } else if (t->isString() && (t->string() == "x" || t->string() == "y")) {
            s.tileX = t->string() == "x";
            s.tileY = t->string() == "y";
        } else {
            t->fail("tile is true (both ways), \"x\" (left to right) or \"y\" (top to bottom)");
        }
    }
    s.supersample = n.has("supersample") ? n.at("supersample").integer(1, 8) : d.supersample;
    // The file's defaults go in first so that parseOutline can override them. Without an "outline"
    // key the sprite keeps them unchanged.
    s.outlineWidth = d.outlineWidth;
    s.outlineColor = d.outlineColor;
    if (auto o = n.find("outline")) parseOutline(*o, s.outlineWidth, s.outlineColor);
    if (auto a = n.find("anchors")) {
        for (const std::string& k : a->keys()) s.anchors[k] = readPoint(a->at(k));
    }
    // The default stroke width comes from the palette, not from the sprite's own outline setting.
    // Dividing by ppu converts it for this sprite: a palette width of 4 with a ppu of 2 gives 2.
    double strokeUnits = palette_.outlineWidth() / s.ppu;
    parseShapeList(n.at("shapes"), strokeUnits, s.shapes);
    return s;
}

void ArtParser::parseShapeList(const JsonNode& list, double strokeUnits, std::vector<Shape>& out) const {
    if (!list.isArray()) list.fail("expected a list of shapes");
    for (size_t i = 0; i < list.size(); ++i) {
        JsonNode item = list.at(i);
        if (!item.isObject()) item.fail("expected a shape object");
        // A shape is kept only if "if" is absent or true and "unless" is absent or false. The test
        // comes before parseShape, so mistakes inside a skipped shape are not reported, and the
        // list may end up shorter than the JSON array, or empty.
        if (item.has("if") && !item.at("if").boolean()) continue;
        if (item.has("unless") && item.at("unless").boolean()) continue;
        out.push_back(parseShape(item, strokeUnits));
    }
}

Paint ArtParser::parsePaint(const JsonNode& n) const {
    // A bare string is a palette color and gives a solid paint. Anything else has to be a gradient
    // object.
    if (n.isString()) return Paint::solid(palette_.color(n));
    n.allowOnly({"linear", "radial", "stops"});
    Paint p;
    if (auto lin = n.find("linear")) {
        p.kind = Paint::Kind::Linear;
        if (!lin->isArray() || lin->size() != 2) lin->fail("expected [[x0, y0], [x1, y1]]");
        p.from = readPoint(lin->at(size_t{0}));
        p.to = readPoint(lin->at(size_t{1}));
    } else if (auto rad = n.find("radial")) {
        p.kind = Paint::Kind::Radial;
        rad->allowOnly({"center", "r"});
        p.center = rad->has("center") ? readPoint(rad->at("center")) : Vec2{};
        p.radius = rad->at("r").number(1e-6, kBig);
    } else {
        n.fail("a gradient needs \"linear\" or \"radial\"");
    }
    JsonNode stops = n.at("stops");
    if (!stops.isArray() || stops.size() < 2) stops.fail("a gradient needs at least two stops");
    for (size_t i = 0; i < stops.size(); ++i) {
        JsonNode s = stops.at(i);
        ColorStop cs;
        if (s.isString()) {
            // A stop without a position is spaced by its index among all the stops: three plain
            // colors land at 0, 0.5 and 1. The division is sound because at least two stops were
            // required above.
            cs.at = double(i) / double(stops.size() - 1);
            cs.color = palette_.color(s);
        } else {
            if (!s.isArray() || s.size() != 2) s.fail("a stop is a colour or [position, colour]");
            cs.at = s.at(size_t{0}).number(0, 1);
            cs.color = palette_.color(s.at(size_t{1}));
        }
        // Equal positions pass, which allows a hard edge between two colors. Mixing the two forms
        // can fail here: with four stops, a plain color in third place gets 2/3, which is refused
        // after an explicit 0.8.
        if (!p.stops.empty() && cs.at < p.stops.back().at) s.fail("stops must be in increasing order");
        p.stops.push_back(cs);
    }
    return p;
}

// Reads what shapes have in common first (paint, opacity, transform), then branches on the type
// for the rest. Each branch starts by checking the keys, so a misspelt key is reported only after
// the shared values have been read without error. A shape type added here needs its own branch,
// its list of keys and a place in the final error text.
Shape ArtParser::parseShape(const JsonNode& n, double strokeUnits) const {
    const std::string& type = n.at("type").string();
    Shape s;
    // Refuses keys that neither belong to shapes in general nor to this type, which own lists.
    // Without it a typo such as "raduis" would be silently ignored.
    auto common = [&](std::initializer_list<std::string_view> own) {
        std::vector<std::string_view> keys{"type", "fill", "stroke", "opacity", "silhouette", "at", "rotate",
                                           "scale", "symmetric", "if", "unless", "note"};
        keys.insert(keys.end(), own.begin(), own.end());
        for (const std::string& k : n.keys()) {
            bool ok = false;
            for (auto a : keys) ok = ok || k == a;
            if (!ok) n.at(k).fail("unknown key \"" + k + "\" for a " + type);
        }
    };
    auto center = [&] { return n.has("center") ? readPoint(n.at("center")) : Vec2{}; };
    // Looks at the paint already stored in s, so it works only after "fill" and "stroke" have been
    // read.
    auto needFill = [&] {
        if (!s.fill && !s.stroke) n.fail("a " + type + " needs \"fill\" or \"stroke\"");
    };

    if (auto f = n.find("fill")) s.fill = parsePaint(*f);
    if (auto st = n.find("stroke")) {
        // The short form takes a palette color and the default width. The object form goes through
        // parsePaint, so its color may also be a gradient.
        if (st->isString()) {
            s.stroke = Paint::solid(palette_.color(*st));
            s.strokeWidth = strokeUnits;
        } else {
            st->allowOnly({"color", "width"});
            s.stroke = parsePaint(st->at("color"));
            s.strokeWidth = st->number("width", strokeUnits, 0, kBig);
        }
    }
    s.opacity = n.number("opacity", 1, 0, 1);
    s.silhouette = n.boolean("silhouette", true);
    s.symmetric = n.boolean("symmetric", false);
    // Turning and scaling happen about the shape's own centre (the origin for shapes
    // without one), then "at" moves it.
    Vec2 pivot = n.has("center") ? readPoint(n.at("center")) : Vec2{};
    Affine t = Affine::translate(pivot);
    if (auto at = n.find("at")) t = Affine::translate(readPoint(*at)) * t;
    if (auto r = n.find("rotate")) t = t * Affine::rotateDegrees(r->number(-3600, 3600));
    if (auto sc = n.find("scale")) {
        if (sc->isArray()) {
            Vec2 v = readPoint(*sc);
            if (v.x == 0 || v.y == 0) sc->fail("a scale of 0 draws nothing");
            t = t * Affine::scale(v.x, v.y);
        } else {
            double v = sc->number(-100, 100);
            // Negative factors are allowed and mirror the shape; only zero is refused.
            if (v == 0) sc->fail("a scale of 0 draws nothing");
            t = t * Affine::scale(v, v);
        }
    }
    // The rightmost step acts on a point first. With a centre of (10, 0), a scale of 2 and "at" of
    // (5, 0), the point (12, 0) goes to (2, 0), then (4, 0), (14, 0) and finally (19, 0). Changing
    // the order of these products would make shapes turn or scale about the wrong point.
    s.transform = t * Affine::translate({-pivot.x, -pivot.y});

    if (type == "circle") {
        common({"center", "r"});
        s.kind = Shape::Kind::Circle;
        s.center = center();
        s.rx = s.ry = n.at("r").number(0, kBig);
        needFill();
    } else if (type == "ellipse") {
        common({"center", "rx", "ry"});
        s.kind = Shape::Kind::Ellipse;
        s.center = center();
        s.rx = n.at("rx").number(0, kBig);
        s.ry = n.at("ry").number(0, kBig);
        needFill();
    } else if (type == "rect") {
        common({"center", "size", "radius"});
        s.kind = Shape::Kind::Rect;
        s.center = center();
        s.size = readPoint(n.at("size"));
        if (s.size.x < 0 || s.size.y < 0) n.at("size").fail("a size cannot be negative");
        s.corner = n.number("radius", 0, 0, kBig);
        needFill();
    } else if (type == "poly") {
        common({"points", "round", "smooth"});
        s.kind = Shape::Kind::Poly;
        s.points = readPoints(n.at("points"), 3);
        s.corner = n.number("round", 0, 0, kBig);
        s.smooth = n.boolean("smooth", false);
        needFill();
    } else if (type == "line") {
        common({"points", "width", "color", "cap", "smooth", "closed"});
        s.kind = Shape::Kind::Line;
        s.points = readPoints(n.at("points"), 2);
        s.lineWidth = n.at("width").number(0, kBig);
        // A line keeps its color in fill, so code that uses the shape finds the paint of a line
        // where it finds that of a filled shape.
        s.fill = parsePaint(n.at("color"));
        s.smooth = n.boolean("smooth", false);
        s.closed = n.boolean("closed", false);
        std::string cap = n.string("cap", "round");
        if (cap == "butt") s.cap = outlines::Cap::Butt;
        else if (cap != "round") n.at("cap").fail("cap is \"round\" or \"butt\"");
    } else if (type == "arc") {
        common({"center", "r", "from", "to", "width", "color", "pie", "cap"});
        s.kind = Shape::Kind::Arc;
        s.center = center();
        s.rx = s.ry = n.at("r").number(0, kBig);
        s.fromDeg = n.at("from").number(-3600, 3600);
        s.toDeg = n.at("to").number(-3600, 3600);
        s.pie = n.boolean("pie", false);
        // A pie is an area and needs a fill or stroke like other closed shapes. An open arc is
        // drawn like a line instead, so "width" and "color" become required and the color goes
        // into fill.
        if (s.pie) {
            needFill();
        } else {
            s.lineWidth = n.at("width").number(0, kBig);
            s.fill = parsePaint(n.at("color"));
            std::string cap = n.string("cap", "round");
            if (cap == "butt") s.cap = outlines::Cap::Butt;
            else if (cap != "round") n.at("cap").fail("cap is \"round\" or \"butt\"");
        }
    } else if (type == "star") {
        common({"center", "points", "r", "inner", "round"});
        s.kind = Shape::Kind::Star;
        s.center = center();
        s.count = n.has("points") ? n.at("points").integer(3, 64) : 5;
        s.rx = n.at("r").number(0, kBig);
        // Without "inner" the inner radius is half the outer one, so an r of 20 gives 10.
        s.inner = n.number("inner", s.rx * 0.5, 0, kBig);
        s.corner = n.number("round", 0, 0, kBig);
        needFill();
    } else if (type == "ring") {
        common({"center", "r", "inner"});
        s.kind = Shape::Kind::Ring;
        s.center = center();
        s.rx = n.at("r").number(0, kBig);
        s.inner = n.at("inner").number(0, kBig);
        // Equal radii are refused as well, so a ring with an r of 0 cannot pass.
        if (s.inner >= s.rx) n.at("inner").fail("the hole must be smaller than the ring");
        needFill();
    } else if (type == "group") {
        common({"shapes", "layer", "clip", "repeat"});
        s.kind = Shape::Kind::Group;
        s.layer = n.boolean("layer", false);
        s.clip = n.boolean("clip", false);
        if (s.fill || s.stroke) n.fail("a group has no fill or stroke of its own");
        // Children are read with the same default stroke width as the group, whatever scale the
        // group has.
        parseShapeList(n.at("shapes"), strokeUnits, s.children);
        if (auto r = n.find("repeat")) {
            // A grid of copies: rows of windows, bricks, rivets, stripes.
            r->allowOnly({"count", "step"});
            // Repeating wraps the children in groups, while a clipping group must start with a
            // plain shape, so the two cannot be combined on one group.
            if (s.clip) r->fail("a clipping group cannot repeat (put the repeat inside it)");
            JsonNode count = r->at("count");
            if (!count.isArray() || count.size() != 2) count.fail("expected [columns, rows]");
            int nx = count.at(size_t{0}).integer(1, 256), ny = count.at(size_t{1}).integer(1, 256);
            // Each count is at most 256, so the product cannot overflow an int. 256 by 4 is just
            // allowed; 256 by 5 is not.
            if (nx * ny > 1024) count.fail("at most 1024 copies");
            Vec2 step = readPoint(r->at("step"));
            // The shapes read so far become the pattern for one cell. A moved-from vector has no
            // promised contents, so it is cleared before the copies go in.
            std::vector<Shape> cell = std::move(s.children);
            s.children.clear();
            for (int y = 0; y < ny; ++y)
                for (int x = 0; x < nx; ++x) {
                    Shape copy;
                    copy.kind = Shape::Kind::Group;
                    // The first copy stays in place and the others are shifted by whole steps: a
                    // count of [3, 1] with a step of [10, 0] gives offsets 0, 10 and 20. The
                    // group's own transform stays on the outer group and so applies to the grid as
                    // a whole.
                    copy.transform = Affine::translate({step.x * x, step.y * y});
                    copy.children = cell;
                    s.children.push_back(std::move(copy));
                }
        }
        // Checked on the list as read, after "if" and "unless" have dropped shapes. If the first
        // shape in the JSON is switched off, the next one has to qualify as the clip.
        if (s.clip && (s.children.empty() || s.children.front().kind == Shape::Kind::Group ||
                       s.children.front().kind == Shape::Kind::Sprite))
            n.at("shapes").fail("a clipping group starts with the shape that clips (not a group or sprite)");
    } else if (type == "sprite") {
        common({"name"});
        s.kind = Shape::Kind::Sprite;
        s.spriteName = n.at("name").string();
        if (s.fill || s.stroke) n.fail("an included sprite has no fill or stroke of its own");
        // Only the form of the name is checked, since the sprite may be described in another file.
        // ContentSet::checkIncludes looks for it once all files are read.
        if (!isValidAssetName(s.spriteName, false)) n.at("name").fail("bad sprite name \"" + s.spriteName + "\"");
    } else {
        n.at("type").fail("unknown shape type \"" + type +
                          "\" (circle, ellipse, rect, poly, line, arc, star, ring, group, sprite)");
    }
    return s;
}

}  // namespace assetgen
