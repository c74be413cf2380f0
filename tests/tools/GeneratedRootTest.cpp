#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/AssetStore.h"

// Generated media resolves under the build's generated folder, everything else under the
// root; without a generated folder both go under the root.
TEST(GeneratedRoot, OnlyGeneratedPathsResolveUnderTheGeneratedFolder) {
    AssetStore& store = AssetStore::Global();
    const std::filesystem::path root = store.root(), generated = store.generatedRoot();
    ASSERT_FALSE(generated.empty());
    EXPECT_EQ(store.Resolve("assets/generated/sprites/en/start.png"), generated / "assets/generated/sprites/en/start.png");
    EXPECT_EQ(store.Resolve("assets/scenes/start.json"), root / "assets/scenes/start.json");
    EXPECT_EQ(store.Resolve("assets/generatedness.json"), root / "assets/generatedness.json");
    EXPECT_EQ(store.Resolve("/tmp/assets/generated/x.png"), std::filesystem::path("/tmp/assets/generated/x.png"));

    store.SetGeneratedRoot({});
    EXPECT_EQ(store.Resolve("assets/generated/x.png"), root / "assets/generated/x.png");
    store.SetGeneratedRoot(generated);
}
