#pragma once

/// How the engine treats an object outside the running scene: whether tools show it,
/// whether it is saved, and whether the unloading of unused assets may drop it.
enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,          // DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset
    HideAndDontSave = 61,   // DontSave | HideInHierarchy | NotEditable
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) { return static_cast<HideFlags>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr HideFlags operator&(HideFlags a, HideFlags b) { return static_cast<HideFlags>(static_cast<int>(a) & static_cast<int>(b)); }
/// True when every flag of `wanted` is set in `flags`.
constexpr bool HasFlags(HideFlags flags, HideFlags wanted) { return (flags & wanted) == wanted; }
