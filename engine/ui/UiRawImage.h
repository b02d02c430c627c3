#pragma once
#include <memory>
#include <string_view>

#include "engine/render/SpriteImage.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A picture that does not come from the content folder (an icon downloaded at run time),
// stretched over its rect and tinted by the colour. Without a picture the rect is empty.
class UiRawImage : public UiGraphic {
public:
    void setImage(std::shared_ptr<SpriteImage> image) { image_ = std::move(image); }
    const std::shared_ptr<SpriteImage>& image() const { return image_; }

    // Decodes a PNG (or any format SDL_image reads) from memory, as a download delivers
    // it. Bytes that are not a picture give one log line, the placeholder and false.
    bool loadPicture(std::string_view bytes, std::string_view name = "download");

    void draw(RenderContext& context, const Affine2& world) override;

    static void describe(TypeBuilder<UiRawImage>& t);

private:
    std::shared_ptr<SpriteImage> image_;
};

}  // namespace engine
