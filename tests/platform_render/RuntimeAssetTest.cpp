/*
 * Checks that textures and sprites made while running do not pile up, and that a render texture's
 * pixels follow its release and creation. The first two tests take the asset store's count of
 * created assets as a baseline, repeat the work many times and expect the same count. FrameGrabber
 * supplies the per-frame load by replacing its texture and sprite on each update.
 */
#include <gtest/gtest.h>

#include "RenderWorld.h"
#include "platform/core/AssetStore.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace {

/// Copies a render texture into a new texture and sprite every frame, destroying the
/// previous pair, the way a video panel shows its frames.
class FrameGrabber : public Component {
public:
    Ref<RenderTexture> source;
    Ref<Texture2D> texture;
    Ref<Sprite> sprite;

protected:
    void Update() override {
        // Both references are empty on the first update. Later they hold the previous frame's
        // pair, which would add two assets per frame if it were not destroyed.
        if (texture) Object::Destroy(texture.get());
        if (sprite) Object::Destroy(sprite.get());
        Texture2D& copy = AssetStore::Global().Create<Texture2D>(source->width(), source->height());
        // ReadPixels takes its pixels from the active render texture, so the source must be active
        // before the call; it is reset afterwards so later code does not read from it by accident.
        RenderTexture::SetActive(source.get());
        copy.ReadPixels({0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())}, 0, 0);
        copy.Apply();
        RenderTexture::SetActive(nullptr);
        texture = Ref<Texture2D>(copy);
        sprite = Ref<Sprite>(Sprite::Create(copy, {0, 0, 4, 4}, {0.5f, 0.5f}));
    }
};

TEST(RuntimeAssetTest, TexturesMadeAndDestroyedEveryFrameStayBounded) {
    RenderWorld world;
    RenderTexture& screen = AssetStore::Global().Create<RenderTexture>(4, 4, 24);
    screen.Fill(Color::green());
    auto& grabber = world.create("Panel").AddComponent<FrameGrabber>();
    // Has to be set before the first step, because Update dereferences the source without checking
    // it.
    grabber.source = Ref<RenderTexture>(screen);
    world.step();
    // Taken after one frame so that the first texture and sprite are included; from then on each
    // frame removes two assets and makes two.
    const size_t afterFirstFrame = AssetStore::Global().CreatedCount();

    world.step(100);

    EXPECT_EQ(AssetStore::Global().CreatedCount(), afterFirstFrame);
    ASSERT_TRUE(grabber.sprite);
    EXPECT_EQ(grabber.sprite->texture(), grabber.texture.get());
    EXPECT_EQ(grabber.texture->GetPixel(2, 2), Color::green());
}

TEST(RuntimeAssetTest, TemporaryRenderTexturesAreReused) {
    RenderWorld world;
    RenderTexture& first = RenderTexture::GetTemporary(64, 64, 16);
    RenderTexture::ReleaseTemporary(first);
    const size_t created = AssetStore::Global().CreatedCount();
    for (int frame = 0; frame < 50; ++frame) {
        RenderTexture& again = RenderTexture::GetTemporary(64, 64, 16);
        EXPECT_EQ(&again, &first);
        RenderTexture::ReleaseTemporary(again);
    }
    EXPECT_EQ(AssetStore::Global().CreatedCount(), created);
    // The first texture has been released and is free at this point, so only the different size
    // keeps it from being handed out.
    EXPECT_NE(&RenderTexture::GetTemporary(32, 32, 16), &first) << "another size is another texture";
}

TEST(RuntimeAssetTest, ReleasingARenderTextureDropsItsPixelsUntilItIsCreatedAgain) {
    RenderWorld world;
    RenderTexture& movie = AssetStore::Global().Create<RenderTexture>(16, 8, 24);
    movie.hideFlags = HideFlags::HideAndDontSave;
    EXPECT_FALSE(movie.IsCreated());
    movie.Fill(Color::white());
    // 16 * 8 = 128 pixels; filling allocates them without a call to Create().
    EXPECT_EQ(movie.pixels().size(), 128u);
    movie.Release();
    EXPECT_FALSE(movie.IsCreated());
    EXPECT_TRUE(movie.pixels().empty());
    // HideAndDontSave includes this flag, and releasing the pixels leaves the flags alone.
    EXPECT_TRUE(HasFlags(movie.hideFlags, HideFlags::DontUnloadUnusedAsset));
    EXPECT_TRUE(movie.Create());
    EXPECT_EQ(movie.pixels().size(), 128u);
}

}  // namespace
